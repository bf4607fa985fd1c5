// The StarScope's star files: the input as the star list (its stars' value files a sound
// pair), and as both value files of a sound list's star; every star read is placed over
// five centuries and its place must be finite, its longitude within [0, 360).
//
// The list is read from memory, as the reader takes the list's lines; a star's value files
// are read from the folder, so the input is written once per input as "Testl.eph", which
// "Testd.eph" links to (a list may name "Test" too).
#include "fuzz/FuzzSupport.h"
#include "platform/TextFile.h"
#include "unionscalc/FixedStars.h"

#include <QFile>
#include <cmath>

namespace {

void placeAll(const std::vector<unionscalc::FixedStar>& stars)
{
    for (const unionscalc::FixedStar& star : stars)
        for (const double days : { -80000.0, -1.0, 0.0, 36525.0, 80000.0 }) {
            double longitude = 0, declination = 0;
            unionscalc::Star_Place(star, days, longitude, declination);
            fuzz::require(std::isfinite(longitude) && std::isfinite(declination) && longitude >= 0 && longitude < 360,
                "a star's place is finite and its longitude within [0, 360)");
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QString folder = [] {
        const QString stars = fuzz::programFolder() + QStringLiteral("/FixedStars");
        // A star named "Sound" has sound files; "Test" reads the input twice.
        fuzz::placeProgramFile(QStringLiteral("FixedStars/Soundl.eph"), QByteArray("100.5\r\n101.9\r\n"));
        fuzz::placeProgramFile(QStringLiteral("FixedStars/Soundd.eph"), QByteArray("10\r\n9.5\r\n"));
        fuzz::placeProgramFile(QStringLiteral("FixedStars/Testl.eph"), QByteArray());
        QFile::link(stars + QStringLiteral("/Testl.eph"), stars + QStringLiteral("/Testd.eph"));
        return stars;
    }();
    const QByteArray bytes = fuzz::bytesOf(data, size);
    fuzz::placeProgramFile(QStringLiteral("FixedStars/Testl.eph"), bytes);
    // The input as the list.
    placeAll(unionscalc::Read_Fixed_Stars(platform::splitLines(platform::fromSingleByte(bytes)), folder));
    // The input as both value files of the list's star.
    static const QStringList list { QStringLiteral("Tst r Test"), QStringLiteral("Snd r Sound") };
    placeAll(unionscalc::Read_Fixed_Stars(list, folder));
    return 0;
}

// The StarScope's star files: the input as the star list (its stars' value files a sound
// pair), and as both value files of a sound list's star; every star read is placed over
// five centuries and its place must be finite.
#include "fuzz/FuzzSupport.h"
#include "unions/StarScope_routines.h"

#include <cmath>

namespace {

void placeAll()
{
    for (const unions::FixedStar& star : unions::Read_Fixed_Stars())
        for (const double days : { -80000.0, -1.0, 0.0, 36525.0, 80000.0 }) {
            double longitude = 0, declination = 0;
            unions::Star_Place(star, days, longitude, declination);
            fuzz::require(std::isfinite(longitude) && std::isfinite(declination) && longitude >= 0 && longitude < 360,
                "a star's place is finite and its longitude within 0..360");
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    (void)fuzz::programFolder(); // messages answered silently
    fuzz::resetState();
    // The input as the list; a star named "Test" has sound files.
    fuzz::placeProgramFile(QStringLiteral("FixedStars/Testl.eph"), QByteArray("100.5\r\n101.9\r\n"));
    fuzz::placeProgramFile(QStringLiteral("FixedStars/Testd.eph"), QByteArray("10\r\n9.5\r\n"));
    fuzz::placeProgramFile(QStringLiteral("FixedStars/fixed star list.txt"), data, size);
    placeAll();
    // The input as both value files of the list's star.
    fuzz::placeProgramFile(QStringLiteral("FixedStars/fixed star list.txt"), QByteArray("Tst r Test\r\n"));
    fuzz::placeProgramFile(QStringLiteral("FixedStars/Testl.eph"), data, size);
    fuzz::placeProgramFile(QStringLiteral("FixedStars/Testd.eph"), data, size);
    placeAll();
    return 0;
}

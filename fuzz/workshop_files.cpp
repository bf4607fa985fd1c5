// The ephemeris workshop's day-file tools, one per input: the first byte picks the tool and
// the rest is its file. The text file is the first file of the converter or of a midpoint
// step (against a short partner); the binary file is read by the binary-to-text step, the
// harmonic or the merge. Whatever the bytes, the converter writes a whole series or
// nothing, the text files hold one line per whole record and a merged file whole records.
//
// Each tool reads and writes files whole, as the workshop does; one tool per input, not
// all five, keeps the harness near a thousand inputs a second.
#include "core/AppState.h"
#include "dayfiles/DayFiles.h"
#include "ephemtoolscalc/EphemToolsCalcState.h"
#include "ephemtoolscalc/WorkshopRoutines.h"
#include "ephemtoolscalc/WorkshopTools.h"
#include "fuzz/FuzzSupport.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

enum Tool { Converter, Midpoints, BinaryToText, Harmonic, Merge, Tools };

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace ephemtoolscalc;
    using namespace ephemtoolscalc;
    static const QString out = [] {
        fuzz::programFolder();
        QByteArray latitudes;
        for (int k = 0; k < dayfiles::Series_1900.days; ++k)
            latitudes += "1.2345\r\n";
        fuzz::placeProgramFile(QStringLiteral("ws/venus1900lat.eph"), latitudes);
        fuzz::placeProgramFile(QStringLiteral("ws/jupiter1900h.eph"), "10\r\n350\r\n0\r\n180\r\n");
        const QString folder = platform::programFile(QStringLiteral("wsout"));
        QDir().mkpath(folder);
        core::Settings.DataDirectory = platform::programFile(QStringLiteral("ws")) + '/';
        Workshop.Workshop_Folder = folder;
        Workshop.Output_Ephem_Folder = folder + '/';
        Workshop.Output_Ephem_Name = QStringLiteral("ven_jup");
        Workshop.Harmonic_Number = 7;
        return folder;
    }();
    if (size == 0)
        return 0;
    const QByteArray bytes = fuzz::bytesOf(data + 1, size - 1);

    switch (Tool(data[0] % Tools)) {
    case Converter:
        QFile::remove(out + QStringLiteral("/venus1900helio.eph"));
        fuzz::placeProgramFile(QStringLiteral("ws/venus1900h.eph"), bytes);
        if (Make_Binary_from_ASCII(QStringLiteral("venus1900h.eph")))
            fuzz::require(
                QFileInfo(out + QStringLiteral("/venus1900helio.eph")).size() == binaryFileBytes(dayfiles::Series_1900),
                "a converted file holds the whole series");
        else
            fuzz::require(
                !QFile::exists(out + QStringLiteral("/venus1900helio.eph")), "a refused conversion writes nothing");
        break;
    case Midpoints:
        fuzz::placeProgramFile(QStringLiteral("ws/venus1900h.eph"), bytes);
        GetDataFromFiles(QStringLiteral("venus1900h.eph"), QStringLiteral("jupiter1900h.eph"));
        break;
    case BinaryToText: {
        QFile::remove(platform::programFile(QStringLiteral("ASCII_ephems/mars1750l.eph")));
        fuzz::placeProgramFile(QStringLiteral("ws/mars1750geo.eph"), bytes);
        fuzz::placeProgramFile(QStringLiteral("ws/mars1900geo.eph"), bytes);
        Make_ASCII_from_Binary(core::Settings.DataDirectory, QStringLiteral("mars1750geo.eph"));
        const QByteArray text = readAll(platform::programFile(QStringLiteral("ASCII_ephems/mars1750l.eph")));
        fuzz::require(text.count("\r\n") == qsizetype(bytes.size() / 8), "one text line per whole record");
        break;
    }
    case Harmonic:
        fuzz::placeProgramFile(QStringLiteral("ws/mars1750geo.eph"), bytes);
        Make_Harmonic_from_Binary(QStringLiteral("mars1750geo.eph"));
        break;
    case Merge:
        QFile::remove(out + QStringLiteral("/mars_geo.eph"));
        fuzz::placeProgramFile(QStringLiteral("ws/mars1750geo.eph"), bytes);
        fuzz::placeProgramFile(QStringLiteral("ws/mars1900geo.eph"), bytes);
        MergeDataFromTwoBinaryFiles(QStringLiteral("mars1750geo.eph"));
        fuzz::require(QFileInfo(out + QStringLiteral("/mars_geo.eph")).size() == 2 * (qint64(bytes.size()) / 8) * 8,
            "a merged file holds the whole records of both");
        break;
    default:
        break;
    }
    return 0;
}

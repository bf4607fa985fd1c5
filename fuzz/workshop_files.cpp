// The ephemeris workshop's day-file tools on one input: as the first text file of the
// converter and of a midpoint step (against a short partner), and as the binary file of the binary-to-text step, the
// harmonic and the merge. Whatever the bytes, the converter writes a whole series or
// nothing, the text files hold one line per whole record and a merged file whole records.
#include "core/AppState.h"
#include "ephemtools/EphemToolsState.h"
#include "ephemtools/WorkshopRoutines.h"
#include "ephemtools/WorkshopTools.h"
#include "ephemtools/dayfiles/DayFiles.h"
#include "fuzz/FuzzSupport.h"
#include "platform/ProgramFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The tools show the wait cursor, which needs the application object.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace ephemtools;
    static const bool placed = [] {
        fuzz::programFolder();
        QByteArray latitudes;
        for (int k = 0; k < Series_1900.days; ++k)
            latitudes += "1.2345\r\n";
        fuzz::placeProgramFile(QStringLiteral("ws/venus1900lat.eph"), latitudes);
        fuzz::placeProgramFile(QStringLiteral("ws/jupiter1900h.eph"), "10\r\n350\r\n0\r\n180\r\n");
        QDir().mkpath(platform::programFile(QStringLiteral("wsout")));
        return true;
    }();
    (void)placed;
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString out = platform::programFile(QStringLiteral("wsout"));
    for (const QString& name : QDir(out).entryList(QDir::Files))
        QFile::remove(out + '/' + name);
    app::Settings.DataDirectory = platform::programFile(QStringLiteral("ws")) + '/';
    Workshop.Workshop_Folder = out;
    Workshop.Output_Ephem_Folder = out + '/';
    Workshop.Output_Ephem_Name = QStringLiteral("ven_jup");
    Workshop.Harmonic_Number = 7;

    fuzz::placeProgramFile(QStringLiteral("ws/venus1900h.eph"), bytes);
    if (Make_Binary_from_ASCII(QStringLiteral("venus1900h.eph")))
        fuzz::require(QFileInfo(out + QStringLiteral("/venus1900helio.eph")).size() == binaryFileBytes(Series_1900),
            "a converted file holds the whole series");
    else
        fuzz::require(!QFile::exists(out + QStringLiteral("/venus1900helio.eph")), "a refused conversion writes nothing");
    GetDataFromFiles(QStringLiteral("venus1900h.eph"), QStringLiteral("jupiter1900h.eph"));

    fuzz::placeProgramFile(QStringLiteral("ws/mars1750geo.eph"), bytes);
    fuzz::placeProgramFile(QStringLiteral("ws/mars1900geo.eph"), bytes);
    Make_ASCII_from_Binary(app::Settings.DataDirectory, QStringLiteral("mars1750geo.eph"));
    const QByteArray text = readAll(platform::programFile(QStringLiteral("ASCII_ephems/mars1750l.eph")));
    fuzz::require(text.count("\r\n") == qsizetype(bytes.size() / 8), "one text line per whole record");
    Make_Harmonic_from_Binary(QStringLiteral("mars1750geo.eph"));
    MergeDataFromTwoBinaryFiles(QStringLiteral("mars1750geo.eph"));
    fuzz::require(QFileInfo(out + QStringLiteral("/mars_geo.eph")).size() == 2 * (qint64(bytes.size()) / 8) * 8,
        "a merged file holds the whole records of both");
    return 0;
}

// fuzz_seeds <folder>: writes seeds for the harnesses with the program's own writers, as
// <folder>/<harness>/<file>: the settings file of a first start, arrays.txt and
// datestyle.key as start-up writes them, the default group and priority files and a chart
// file, interpretation stores of both forms and a research-database record. make_corpus.py adds the shipped files and
// the hand-made seeds.
#include "chartfiles/ChartFileFormat.h"
#include "chartfiles/GroupFiles.h"
#include "core/AppState.h"
#include "core/ConfigFiles.h"
#include "core/SettingsFile.h"
#include "fuzz/FuzzSupport.h"
#include "interpstore/NotesFile.h"
#include "interpstore/StoreState.h"
#include "interpstore/StringMap.h"
#include "platform/TextFile.h"
#include "recordfiles/ApdRecord.h"

#include <QDir>
#include <QFile>
#include <cstdio>

namespace {

// Root of the seed tree, set from the command line in main before the first put, which builds each
// harness folder under it.
QString outFolder;

// Creates the harness folder if absent and replaces a file of the same name, so a rerun overwrites
// its seeds. A failed open or short write ends the process with status 1 rather than going on with
// a seed missing.
void put(const char* harness, const QString& name, const QByteArray& bytes)
{
    const QString folder = outFolder + u'/' + QLatin1String(harness);
    QDir().mkpath(folder);
    QFile file(folder + u'/' + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "fuzz_seeds: cannot write %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
}

// A file the program wrote into the harness's program folder, as a seed.
void take(const char* harness, const QString& name)
{
    // The open fails if the writer produced no such file, so each take must follow the call that
    // writes its file.
    QFile file(fuzz::programFolder() + u'/' + name);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "fuzz_seeds: the program wrote no %s\n", qPrintable(name));
        std::exit(1);
    }
    put(harness, name, file.readAll());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <folder>\n");
        return 2;
    }
    outFolder = QString::fromLocal8Bit(argv[1]);
    (void)fuzz::programFolder();
    fuzz::resetState();
    // Comes after the reset and before the writers: settingsFileBytes and the default group
    // writers get no arguments, so what they write rests on shared state.
    core::Set_Global_Defaults();

    // Start-up writes arrays.txt and datestyle.key when they are missing.
    core::Read_Arrays_File();
    take("arrays_file", QLatin1String(core::Arrays_File_Name));
    (void)core::Read_Date_Style_File();
    take("date_style_file", QLatin1String(core::Date_Style_File_Name));

    // These bytes are built in memory, so they go through put; there is no file in the program
    // folder to take.
    put("settings_file", QLatin1String(core::Settings_File_Name), core::settingsFileBytes());

    chartfiles::Write_Default_Select_Group_File();
    chartfiles::Write_Default_Crucial_Group_File();
    chartfiles::Write_Default_Synch_Group_File();
    chartfiles::Write_Default_Priorities_File();
    // The names must match those the four writers above use, or take stops the run.
    for (const char* name : { "group1.sel", "group1.cru", "group1.syn", "GeneralUse.ord" })
        take("group_files", QLatin1String(name));
    take("selection_files", QStringLiteral("group1.sel"));

    chartfiles::ChartFileChart natal;
    natal.name = QStringLiteral("Ada Example");
    natal.place = QStringLiteral("New York, NY");
    natal.year = QStringLiteral("1961");
    natal.month = QStringLiteral("8");
    natal.day = QStringLiteral("4");
    natal.hour = QStringLiteral("7");
    // With hour 7 and minute 24 this makes the birth time 7:24 PM, or 19:24.
    natal.am = false;
    natal.minute = QStringLiteral("24");
    natal.tz = QStringLiteral("10");
    natal.longDeg = QStringLiteral("157");
    natal.longMin = QStringLiteral("51");
    natal.latDeg = QStringLiteral("21");
    natal.latMin = QStringLiteral("18");
    // The copy keeps the natal time, zone and coordinates (7:24 PM, 10, 157°51' and 21°18'); only
    // the name, date and hemisphere flags are changed below.
    chartfiles::ChartFileChart transit = natal;
    transit.name = QStringLiteral("Now");
    transit.year = QStringLiteral("2024");
    transit.month = QStringLiteral("3");
    transit.day = QStringLiteral("5");
    transit.east = transit.south = true;
    platform::TextWriter chart;
    chartfiles::writeChartFileLines(chart, natal, transit);
    put("chart_file", QStringLiteral("example.opt"), chart.bytes());
    // Set before Notes_File_Bytes scrambles the text. The notes harness tries alphabets 0 and 7,
    // so its second pass reads this seed with the alphabet that wrote it.
    interpstore::Scrambler.Scrambler_Alphabet_Index = 7;
    put("notes_file", QStringLiteral("lesson.x07"),
        interpstore::Notes_File_Bytes(
            interpstore::Notes_Plain_Content(chart.content(), QStringLiteral("A note, (with) marks.\r\nMore."))));
    // The index is shared state, so it is put back before anything else is written.
    interpstore::Scrambler.Scrambler_Alphabet_Index = 0;

    for (bool indexed : { false, true }) {
        const QString name = indexed ? QStringLiteral("indexed.dat") : QStringLiteral("plain.dat");
        {
            // The inner block ends the map's life before take reads the file it wrote.
            interpstore::StringMap map;
            map.setFileName(fuzz::programFolder() + u'/' + name);
            // The interp_store harness asks for this key and the next whatever the store's own
            // keys are, so on an unchanged seed both are present.
            map.SetAt(
                QStringLiteral("Tsun000sun"), QStringLiteral("[SUN CONJUNCT YOUR SUN]\r\nA new start = 1\r\n( )"));
            map.SetAt(
                QStringLiteral("Tmoo090sun"), QStringLiteral("[MOON SQUARE YOUR SUN]\r\nMoods and will = 2\r\n( )"));
            map.SetAt(
                QStringLiteral("Tmar120jup"), QStringLiteral("[MARS TRINE YOUR JUPITER]\r\nBold plans = 3\r\n( )"));
            // No WriteFile follows in this branch: the take below relies on setIndexed itself
            // having written the file.
            if (indexed)
                map.setIndexed(true);
            else
                map.WriteFile();
        }
        take("interp_store", name);
    }

    recordfiles::ApdRecord record;
    record.PrimaryName = QStringLiteral("Ann Lee");
    record.FirstName = QStringLiteral("Ann");
    record.LastName = QStringLiteral("Lee");
    record.ChartData[0].BirthDate_for_Sorting = QStringLiteral("1950-03-15");
    // Day serial counted from 30 December 1899: 18337 is 15 March 1950, and 0.6 of a day is 14.4
    // hours, or 14:24. It agrees with the sorting text above and the 2:24 PM below, which must
    // change with it.
    record.ChartData[0].BirthDate = 18337.6;
    record.ChartData[0].BirthHour = 2;
    record.ChartData[0].BirthMinute = 24;
    record.ChartData[0].BirthAM_PM = QStringLiteral("PM");
    record.ChartData[0].BirthTZ = 5.0f;
    record.ChartData[0].BirthPlace = QStringLiteral("Boston, MA");
    record.Email[0].Address = QStringLiteral("ann@example.org");
    record.Email[0].EmailDate = 43000.0;
    record.HistoricalDates[0].DateText = QStringLiteral("3/5/2008");
    record.HistoricalDates[0].Comment = QStringLiteral("Moved");
    record.NumericData[0].Data = QStringLiteral("12.5");
    record.NumericData[0].Comment = QStringLiteral("Height");
    // A filled record followed by a blank one, 2 x 9349 = 18698 bytes, so the harness's loop goes
    // round twice and also meets empty fields.
    put("record_database", QStringLiteral("people.apd"), record.toBytes() + recordfiles::ApdRecord().toBytes());
    return 0;
}

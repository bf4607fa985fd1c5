// Research databases at the size users keep: opening a 15,000-record .apd database and
// showing one record in all nine record windows (nine whole-record reads and fills),
// writing a master file of 15,000 blank records (140 MB, with the progress window), and a
// database creator over a 15,000-row pitchers' export (the whole run: counting pass, blank
// file, fill pass, personal window), with the export's reading and record building alone;
// a name search (a new name at every iteration) and the alphabetical name list over 15,000
// and over 60,000 records, and the export of 1,000 scrambled search files.
//
// Instructions of one name search over 60,000 records (divide by the iterations printed):
//
//     valgrind --tool=callgrind --toggle-collect='database::frmSearch::cmdSearch_Click*' \
//         build/bench/bench_database --benchmark_filter='BM_NameSearch/60000'
//
// and of the name list, 'database::Show_Names*' with 'BM_NameList/60000'.
#include "bench/BenchApplication.h"
#include "chartdata/ChartDataState.h"
#include "database/DatabaseCreators.h"
#include "database/DatabaseDialogs.h"
#include "database/NameSearch.h"
#include "database/RecordDetailWindows.h"
#include "database/SearchFileExport.h"
#include "database/display_personal.h"
#include "forms/Forms.h"
#include "platform/UiServices.h"
#include "platform/ui/ListBox.h"
#include "recordfiles/DatabaseFiles.h"
#include "recordfiles/ExportRecords.h"
#include "recordfiles/RecordFilesState.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>

namespace {

constexpr int Records = 15000;

void application()
{
    benchsetup::startOffscreenApplication("bench_database");
}

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// A database of filled records, "Person 1" to "Person <records>" (15,000 unless given).
QString sampleDatabase(int records = Records)
{
    static std::map<int, QString> paths;
    QString& path = paths[records];
    if (!path.isEmpty())
        return path;
    path = folder().filePath(QStringLiteral("people_%1.apd").arg(records));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    for (int i = 1; i <= records; ++i) {
        recordfiles::ApdRecord r;
        r.PrimaryName = QStringLiteral("Person %1").arg(i);
        r.ChartData[0].BirthDate = 18000 + i;
        for (auto& e : r.Email)
            e.Address = QStringLiteral("p%1@example.org").arg(i);
        for (auto& c : r.Comments)
            c = QStringLiteral("comment of record %1").arg(i);
        for (auto& d : r.NumericData)
            d.Data = QString::number(i * 0.25);
        f.write(r.toBytes());
    }
    return path;
}

void BM_OpenAndShowInAllNineWindows(benchmark::State& state)
{
    application();
    using namespace database;
    recordfiles::Current.Database_Path = sampleDatabase();
    recordfiles::openCurrentDatabase();
    display_personal* p = forms::form<display_personal>();
    for (QPushButton* b : { p->cmdGotoNameChange, p->cmdGotoEmailChange, p->cmdGotoComments, p->cmdGotoPhoneChange,
             p->cmdGotoAddressChange, p->cmdGotoBirthData, p->cmdGotoHistoricalDates, p->cmdGotoNumericHistoricalData })
        b->click();
    int n = 0;
    for (auto _ : state) {
        recordfiles::openCurrentDatabase();
        // Each change of the record number runs one Display_Database_Record.
        p->txtRecordNumber->setText(QString::number(1 + (n++ * 7919) % Records));
    }
    benchmark::DoNotOptimize(recordfiles::Current.Database_Record);
    state.counters["records"] = recordfiles::Current.Database_Record_Count;
    forms::unloadForm<display_personal>();
}
BENCHMARK(BM_OpenAndShowInAllNineWindows)->Unit(benchmark::kMicrosecond);

void BM_CreateBlankRecords(benchmark::State& state)
{
    application();
    const QString path = folder().filePath(QStringLiteral("master.apd"));
    platform::UiHandlers saved = platform::uiHandlers();
    platform::uiHandlers().inputBox = [](const QString&, const QString&, const QString&) {
        return std::optional<QString>(QString::number(Records));
    };
    platform::uiHandlers().commonDialog = [path](platform::DialogKind, platform::CommonDialog& d) {
        d.FileName = path;
        return true;
    };
    for (auto _ : state)
        database::Create_Blank_Database_Records(Records);
    state.counters["MB"] = double(QFile(path).size()) / 1e6;
    platform::uiHandlers() = saved;
    QFile::remove(path);
}
BENCHMARK(BM_CreateBlankRecords)->Unit(benchmark::kMillisecond)->Iterations(3);

// A pitchers' export of 15,000 games.
QByteArray pitchersExport()
{
    static QByteArray text;
    if (!text.isEmpty())
        return text;
    text = "Last,First,Birth date,Game date,Team,Opponent,GS,CG,GF,W,L,Sv,Sho,IP,H,R,ER,HR,BB,K,HBP,BK,WP\r\n";
    for (int i = 0; i < Records; ++i)
        text += QStringLiteral("Pitcher%1,Arlo,19%2-0%3-1%4,2023-0%5-1%6,Harbor Gulls,\"Mesa Comets, "
                               "Away\",1,0,0,1,0,0,0,6.%7,5,2,2,1,2,7,0,0,1\r\n")
                    .arg(i / 30)
                    .arg(60 + i % 40)
                    .arg(1 + i % 9)
                    .arg(i % 10)
                    .arg(4 + i % 5)
                    .arg(i % 10)
                    .arg(i % 3)
                    .toLatin1();
    return text;
}

void BM_BuildRecordsFromExport(benchmark::State& state)
{
    using namespace database;
    const QByteArray text = pitchersExport();
    recordfiles::ApdRecord r;
    for (auto _ : state) {
        const std::int32_t count = recordfiles::countExportRecords(text, recordfiles::ExportKind::BaseballPitchers);
        recordfiles::ExportReader reader(text, recordfiles::ExportKind::BaseballPitchers);
        QStringList fields;
        reader.next(fields);
        for (std::int32_t n = 1; reader.next(fields) == recordfiles::ExportReader::Result::Record; ++n)
            recordfiles::buildExportRecord(recordfiles::ExportKind::BaseballPitchers, fields, n, r);
        benchmark::DoNotOptimize(count);
    }
    state.counters["rows"] = Records;
}
BENCHMARK(BM_BuildRecordsFromExport)->Unit(benchmark::kMillisecond);

void BM_CreatorOverExport(benchmark::State& state)
{
    application();
    const QString exportPath = folder().filePath(QStringLiteral("pitchers.csv"));
    const QString apd = folder().filePath(QStringLiteral("pitchers.apd"));
    {
        QFile f(exportPath);
        f.open(QIODevice::WriteOnly);
        f.write(pitchersExport());
    }
    platform::UiHandlers saved = platform::uiHandlers();
    platform::uiHandlers().inputBox
        = [](const QString&, const QString&, const QString& proposed) { return std::optional<QString>(proposed); };
    // The export in the open dialog, the new database in the save dialog.
    platform::uiHandlers().commonDialog = [=](platform::DialogKind kind, platform::CommonDialog& d) {
        d.FileName = kind == platform::DialogKind::Open ? exportPath : apd;
        return true;
    };
    platform::uiHandlers().msgBox = [](const QString&, int, const QString&) { return int(platform::vbOK); };
    for (auto _ : state) {
        database::Create_Database_From_Export(recordfiles::ExportKind::BaseballPitchers);
        forms::unloadForm<database::display_personal>();
    }
    state.counters["records"] = recordfiles::Current.Database_Record_Count;
    platform::uiHandlers() = saved;
    recordfiles::Close_Database_Files();
    QFile::remove(apd);
}
BENCHMARK(BM_CreatorOverExport)->Unit(benchmark::kMillisecond)->Iterations(3);

// A search for "person <n>" with a new n of four or five digits at every iteration: every
// name that begins with it is a hit (1 or 11 of them). A fixed number of iterations, so
// that callgrind's count divides by it.
void BM_NameSearch(benchmark::State& state)
{
    application();
    using namespace database;
    const int records = int(state.range(0));
    recordfiles::Current.Database_Path = sampleDatabase(records);
    recordfiles::openCurrentDatabase();
    frmSearch* s = forms::form<frmSearch>();
    platform::UiHandlers saved = platform::uiHandlers();
    platform::uiHandlers().msgBox = [](const QString&, int, const QString&) { return int(platform::vbOK); };
    std::int64_t hits = 0, k = 0;
    for (auto _ : state) {
        s->txtSearchTerm->setText(QStringLiteral("person %1").arg(1000 + (k++ * 7919) % (records - 1000)));
        s->cmdSearch_Click();
        hits += s->hitCount();
    }
    state.counters["records"] = recordfiles::Current.Database_Record_Count;
    state.counters["hits_per_search"] = double(hits) / double(std::max<std::int64_t>(k, 1));
    platform::uiHandlers() = saved;
    forms::unloadForm<frmSearch>();
    forms::unloadForm<display_personal>();
}
BENCHMARK(BM_NameSearch)->Arg(Records)->Arg(60000)->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_NameList(benchmark::State& state)
{
    application();
    using namespace database;
    recordfiles::Current.Database_Path = sampleDatabase(int(state.range(0)));
    recordfiles::openCurrentDatabase();
    int lines = 0;
    for (auto _ : state) {
        Show_Names();
        lines = forms::loadedForm<Names>()->NamesOnFile->ListCount();
        Unload_Names();
    }
    state.counters["lines"] = lines;
}
BENCHMARK(BM_NameList)->Arg(Records)->Arg(60000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExportSearchFiles(benchmark::State& state)
{
    application();
    using namespace database;
    constexpr int Exported = 1000;
    const QString path = folder().filePath(QStringLiteral("thousand.apd"));
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        for (int i = 1; i <= Exported; ++i) {
            recordfiles::ApdRecord r;
            r.PrimaryName = QStringLiteral("Member %1").arg(i);
            r.ChartData[0].BirthDate = 18000 + i;
            f.write(r.toBytes());
        }
    }
    QTemporaryDir out;
    platform::UiHandlers saved = platform::uiHandlers();
    platform::uiHandlers().inputBox
        = [](const QString&, const QString&, const QString&) { return std::optional<QString>(QStringLiteral("5")); };
    platform::uiHandlers().commonDialog = [&](platform::DialogKind kind, platform::CommonDialog& d) {
        d.FileName = kind == platform::DialogKind::Open ? path : out.filePath(QStringLiteral("auto-name.x05"));
        return true;
    };
    for (auto _ : state)
        mnuVeskOracleCreateVeskianSearchFiles_Click();
    state.counters["files"] = double(QDir(out.path()).entryList(QDir::Files).size());
    platform::uiHandlers() = saved;
    recordfiles::Close_Database_Files();
}
BENCHMARK(BM_ExportSearchFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

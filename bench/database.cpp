// Research databases at the size users keep: opening a 15,000-record .apd database and
// showing one record in all nine record windows (nine whole-record reads and fills), and
// writing a master file of 15,000 blank records (140 MB, with the progress window).
#include "app/Forms.h"
#include "database/DatabaseDialogs.h"
#include "database/DatabaseFiles.h"
#include "database/DatabaseState.h"
#include "database/RecordDetailWindows.h"
#include "database/display_personal.h"
#include "platform/UiServices.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Records = 15000;

QApplication& application()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_database";
    static char* argv[] = { name, nullptr };
    static QApplication instance(argc, argv);
    return instance;
}

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// A database of 15,000 filled records.
QString sampleDatabase()
{
    static QString path;
    if (!path.isEmpty())
        return path;
    path = folder().filePath(QStringLiteral("people.apd"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    for (int i = 1; i <= Records; ++i) {
        database::ApdRecord r;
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
    Current.Database_Path = sampleDatabase();
    openCurrentDatabase();
    display_personal* p = app::form<display_personal>();
    for (QPushButton* b : { p->cmdGotoNameChange, p->cmdGotoEmailChange, p->cmdGotoComments, p->cmdGotoPhoneChange,
             p->cmdGotoAddressChange, p->cmdGotoBirthData, p->cmdGotoHistoricalDates, p->cmdGotoNumericHistoricalData })
        b->click();
    int n = 0;
    for (auto _ : state) {
        openCurrentDatabase();
        // Each change of the record number runs one Display_Database_Record.
        p->txtRecordNumber->setText(QString::number(1 + (n++ * 7919) % Records));
    }
    benchmark::DoNotOptimize(Current.Database_Record);
    state.counters["records"] = Current.Database_Record_Count;
    app::unloadForm<display_personal>();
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

} // namespace

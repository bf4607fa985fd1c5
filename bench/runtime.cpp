// Costs of the runtime layer's services used in hot loops: number formatting and
// parsing, print lines, item reading, record fields and dialog filters.
#include "platform/BinaryFile.h"
#include "platform/Conversions.h"
#include "platform/Format.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"

#include <benchmark/benchmark.h>

static void BM_FilterMatch(benchmark::State& state)
{
    const QStringList patterns { "*.opt", "*.txt" };
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::filterMatches(patterns, QStringLiteral("CHART.OPT")));
}
BENCHMARK(BM_FilterMatch);

// Format with a fixed-decimals pattern, as the grids and ephemeris tables format every cell.
static void BM_FormatNumber(benchmark::State& state)
{
    const QString pattern = QStringLiteral("000.0000");
    double v = 123.456789;
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::Format(v, pattern));
        v += 0.0001;
    }
}
BENCHMARK(BM_FormatNumber);

static void BM_FormatDate(benchmark::State& state)
{
    const QDate date(1990, 3, 5);
    const QString pattern = QStringLiteral("dd mmm yyyy");
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::Format(date, pattern));
}
BENCHMARK(BM_FormatDate);

static void BM_Str(benchmark::State& state)
{
    double v = 73.98334;
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::Str(v));
        v += 0.001;
    }
}
BENCHMARK(BM_Str);

static void BM_Val(benchmark::State& state)
{
    const QString text = QStringLiteral("  -73.98334 W");
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::Val(text));
}
BENCHMARK(BM_Val);

// One chart-file line: ten items in print zones.
static void BM_PrintZonesLine(benchmark::State& state)
{
    for (auto _ : state) {
        platform::TextWriter w;
        w.printZones({ platform::quoted("Jones"), "1960", "5", "17", "15", "30", 0, "5", 1, 0 });
        benchmark::DoNotOptimize(w.bytes());
    }
}
BENCHMARK(BM_PrintZonesLine);

// Reading numbers item by item from a text of 1000 lines of four numbers (an ephemeris
// text day file's shape).
static void BM_InputNumbers(benchmark::State& state)
{
    platform::TextWriter w;
    for (int i = 0; i < 1000; ++i)
        w.printZones({ i * 0.359, -i * 0.0231, i * 1.0001, 0.5 });
    const QByteArray bytes = w.bytes();
    for (auto _ : state) {
        platform::TextReader r(bytes);
        double sum = 0;
        while (!r.atEnd())
            sum += r.inputNumber();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 4000);
}
BENCHMARK(BM_InputNumbers);

// Reading a 9349-byte record's leading fields, as a database scan does per record.
static void BM_RecordFields(benchmark::State& state)
{
    platform::ByteWriter w;
    w.fixedString("Jones", 40).int16(1960).int16(5).int16(17).single(15.5f).real(73.98334).padTo(9349);
    const QByteArray record = w.bytes();
    for (auto _ : state) {
        platform::ByteReader r(record);
        benchmark::DoNotOptimize(r.fixedString(40));
        benchmark::DoNotOptimize(r.int16() + r.int16() + r.int16());
        benchmark::DoNotOptimize(r.single() + r.real());
    }
}
BENCHMARK(BM_RecordFields);

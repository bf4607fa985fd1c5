// The interpretation lookups as the grid clicks and the reports make them: each lookup
// opens the data file afresh (Open_Interp_File), asks for one text and closes it. Also the
// decoder alone on a typical text, and the scrambling of a research-notes page.
#include "interpstore/InterpFiles.h"
#include "interpstore/Scrambler.h"
#include "interpstore/StoreState.h"
#include "interpstore/StringMap.h"
#include "platform/ProgramFolder.h"

#include <benchmark/benchmark.h>

namespace {

const QString longitudeFile = QStringLiteral(CALVORIN_BENCH_PROGRAM_DIR "/interps/coded_interp41.dat");

} // namespace

// Open_Interp_File on a shipped longitude file (4,851 texts), one lookup, close.
static void BM_OpenInterpFileAndLookup(benchmark::State& state)
{
    const QString keys[] = { QStringLiteral("Tsun120mer"), QStringLiteral("Tmid090ven"), QStringLiteral("Tplu180asc") };
    std::size_t k = 0;
    for (auto _ : state) {
        interpstore::Open_Interp_File(longitudeFile);
        const QString text = interpstore::InterpStore.Interp_Maps[0]->Interpretation_Decrypt_RTF(keys[k++ % 3], 0);
        interpstore::Close_Interp_File();
        if (text.isEmpty())
            state.SkipWithError("no text: is the program folder built?");
        benchmark::DoNotOptimize(text);
    }
    interpstore::InterpStore = {};
}
BENCHMARK(BM_OpenInterpFileAndLookup)->Unit(benchmark::kMicrosecond);

// A lookup in a file already open: the part of the above that is not the opening.
static void BM_LookupInOpenFile(benchmark::State& state)
{
    interpstore::StringMap map;
    if (!map.OpenFile(longitudeFile, interpstore::StringMap::Access::ReadOnly)) {
        state.SkipWithError("no shipped file");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(map.GetAt_Decrypt(QStringLiteral("Tsun120mer")));
}
BENCHMARK(BM_LookupInOpenFile)->Unit(benchmark::kMicrosecond);

// Scrambling and unscrambling a 4,000-character notes page.
static void BM_EncryptDecryptPage(benchmark::State& state)
{
    QString page;
    while (page.size() < 4000)
        page += QStringLiteral("Mars square Saturn 090 in the natal chart of the company.\r\n");
    for (auto _ : state) {
        const QString s = interpstore::Encrypt_Decrypt_Text(page, QStringLiteral("Ab3+xYz-9QrT"), 0);
        benchmark::DoNotOptimize(interpstore::Encrypt_Decrypt_Text(s + "\r\n", QStringLiteral("Ab3+xYz-9QrT"), 1));
    }
}
BENCHMARK(BM_EncryptDecryptPage)->Unit(benchmark::kMicrosecond);

// The natal interpretation of one point-aspect row at the full phrase limit: 250 clash
// statements of each point against 250 symbols of the other, both ways round (125,000
// lines, about 9 MB of text), composed and appended to natal_interps' text pane; and the
// same for the few phrases the shipped symbol files hold.
#include "interp/natal_interps.h"

#include "aspectgrids/AspectGridWindows.h"
#include "bench/BenchApplication.h"
#include "forms/Forms.h"
#include "interp/InterpState.h"
#include "interpstore/SymbolFiles.h"
#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <QScrollBar>
#include <benchmark/benchmark.h>

namespace {

void prepare()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    benchsetup::startOffscreenApplication("bench_natal_interps");
    aspectgrids::showGridWindow(aspectgrids::GridWindowKind::Point);
    platform::ui::FlexGrid* grid = aspectgrids::loadedGridWindow(aspectgrids::GridWindowKind::Point)->grdOutput;
    grid->setRows(2);
    grid->setTextMatrix(1, 2, QStringLiteral("sun"));
    grid->setTextMatrix(1, 3, QStringLiteral("090"));
    grid->setTextMatrix(1, 4, QStringLiteral("moon"));
    interp::NatalInterp.Natal_Interp_Row = 1;
}

// Every table of the general group with `count` phrases for the Sun and the Moon.
void fillTables(int count)
{
    for (int table = 0; table < 6; ++table) {
        QByteArray text;
        for (const char* point : { "sun", "moon" }) {
            text += QByteArray("[") + point + "]\r\n";
            for (int k = 1; k <= count; ++k)
                text += QByteArray("Phrase number ") + QByteArray::number(k) + " of the " + point + " in table "
                    + QByteArray::number(table) + "\r\n";
        }
        interpstore::readSymbolsText(table, text);
    }
}

void compose(benchmark::State& state)
{
    natal_interps* window = forms::form<natal_interps>();
    window->show();
    for (auto _ : state) {
        state.PauseTiming();
        window->RichText1->setText(QString());
        state.ResumeTiming();
        interp::Display_Natal_Interps();
        // The pane is usable once it has laid out what it shows: scroll to the end.
        window->RichText1->verticalScrollBar()->setValue(window->RichText1->verticalScrollBar()->maximum());
        QApplication::processEvents();
    }
    state.counters["lines"] = double(window->RichText1->document()->blockCount());
}

void BM_NatalInterpsAtTheLimit(benchmark::State& state)
{
    prepare();
    fillTables(interpstore::Natal_Interp_Limit);
    compose(state);
}
BENCHMARK(BM_NatalInterpsAtTheLimit)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NatalInterpsOfTwoPhrases(benchmark::State& state)
{
    prepare();
    fillTables(2);
    compose(state);
}
BENCHMARK(BM_NatalInterpsOfTwoPhrases)->Unit(benchmark::kMicrosecond);

} // namespace

// Cost of "Save" in the ephemeris tables window: ten points (the Sun to Pluto) with all
// four components, 10,000 daily lines, written as tab-separated text. The whole program is
// started offscreen on a copy of the build's program folder; the save dialog is answered
// with a file in a temporary folder.
#include "bench/BenchApplication.h"
#include "platform/forms/Forms.h"
#include "ephemtools/EphemPl.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TextBox.h"
#include "tests/kit/Kit.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct RunningProgram {
    RunningProgram()
    {
        kit::trigger(QStringLiteral("mnuAdvancedEphemGenerator"));
        window = app::loadedForm<ephemtools::EphemPl>();
        for (int i = 0; i < 10; ++i)
            window->PlanetsX->setSelected(i, true);
        for (int c = 0; c < 4; ++c)
            window->Components->setSelected(c, true);
        window->edtStart->setText(QStringLiteral("1/1/1990"));
        window->edtInterval->setText(QStringLiteral("1"));
        window->edtDuration->setText(QStringLiteral("10000"));
    }
    kit::ProgramFolder folder;
    kit::UiScript ui;
    kit::Program program { folder.path() };
    QTemporaryDir temp;
    ephemtools::EphemPl* window = nullptr;
};

void BM_SaveTenPointsFourComponents(benchmark::State& state)
{
    benchsetup::startOffscreenApplication("bench_ephem_tables");
    static auto* running = new RunningProgram;
    const QString path = running->temp.filePath(QStringLiteral("table.txt"));
    for (auto _ : state) {
        running->ui.answerFileDialog(path);
        running->window->btnSave->click();
    }
    state.counters["bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(BM_SaveTenPointsFourComponents)->Unit(benchmark::kMillisecond);

} // namespace

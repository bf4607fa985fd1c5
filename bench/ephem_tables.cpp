// Cost of "Save" in the ephemeris tables window: ten points (the Sun to Pluto) with all
// four components, 10,000 daily lines from a new start at every iteration, written as
// tab-separated text. The whole program is started offscreen on a copy of the build's
// program folder; the save dialog is answered with a file in a temporary folder.
#include "bench/RunningProgram.h"
#include "ephemtools/EphemPl.h"
#include "forms/Forms.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TextBox.h"

#include <QDate>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The program with the ephemeris tables window open on the Sun to Pluto, all four
// components, daily for 10,000 days.
benchsetup::RunningProgram& program()
{
    return benchsetup::runningProgram("bench_ephem_tables", [] {
        kit::trigger(QStringLiteral("mnuAdvancedEphemGenerator"));
        auto* window = forms::loadedForm<ephemtools::EphemPl>();
        for (int i = 0; i < 10; ++i)
            window->PlanetsX->setSelected(i, true);
        for (int c = 0; c < 4; ++c)
            window->Components->setSelected(c, true);
        window->edtInterval->setText(QStringLiteral("1"));
        window->edtDuration->setText(QStringLiteral("10000"));
    });
}

void BM_SaveTenPointsFourComponents(benchmark::State& state)
{
    benchsetup::RunningProgram& running = program();
    auto* window = forms::loadedForm<ephemtools::EphemPl>();
    const QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("table.txt"));
    // A new table every iteration: the start moves on by 37 days and 5 years, within
    // 1900-2020 so that the 10,000 days stay inside the ephemeris.
    int next = 0;
    for (auto _ : state) {
        const QDate start = QDate(1900, 1, 1).addDays((next++ * (5 * 365 + 37)) % (120 * 365));
        window->edtStart->setText(start.toString(QStringLiteral("M/d/yyyy")));
        running.ui.answerFileDialog(path);
        window->btnSave->click();
    }
    state.counters["bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(BM_SaveTenPointsFourComponents)->Unit(benchmark::kMillisecond);

} // namespace

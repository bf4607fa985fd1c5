// A chart pair computed from a request with no window and no application object: the
// program folder as the first argument, the request's lines (tests/engine/ChartDump.h) on
// standard input; computes it twice, in a pair and a context of its own, and prints every
// value the second computation leaves. The data-entry window's tests run it and compare its
// dump with the chart their window computed.
#include "core/ConfigFiles.h"
#include "engine/ChartComputation.h"
#include "engine/DayFileLoaders.h"
#include "engine/EphemerisAccess.h"
#include "platform/ProgramFolder.h"
#include "tests/engine/ChartDump.h"

#include <QCoreApplication>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2 || QCoreApplication::instance())
        return 2;
    const std::string input((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    platform::setProgramFolder(QString::fromLocal8Bit(argv[1]));
    core::Set_Global_Defaults();
    engine::dimensionEphemDayArrays();
    engine::Open_Ephem_Files();
    const engine::ChartRequest request = chartdump::requestFromText(QString::fromUtf8(input));
    // Twice, each from the chart before and its natal chart placed for display, as the dump
    // wants it (ChartDump.h).
    engine::Context context;
    engine::ChartPair chart;
    for (int time = 0; time < 2; ++time) {
        if (!engine::computeChartPair(request, context, chart).natalComputed)
            return 1;
        engine::placeDisplayedNatalChart(chart, request.helio, context.selections.of(request.pointSelection));
    }
    const QByteArray dump = chartdump::chartDump(chart, request.pointSelection).toUtf8();
    std::fwrite(dump.constData(), 1, std::size_t(dump.size()), stdout);
    return 0;
}

#pragma once
// The aspectarian run without its window, on the ephemeris tables the build generated: the
// chart-state fixture of the engine tests plus a request and a run state of its own.
#include "aspectariancalc/AspectarianRun.h"
#include "engine/EngineState.h"
#include "tests/engine/ChartStateFixture.h"

#include <initializer_list>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace runtest {

// A request and a state of the fixture's own; run() snapshots the natal chart in hand.
class AspectarianRunTest : public charttest::ChartStateTest {
protected:
    void SetUp() override
    {
        ChartStateTest::SetUp();
        openBuildTables();
        core::Run.Day_Month_Order = 0;
    }

    void chooseTransit(std::initializer_list<int> points)
    {
        for (int p : points)
            request_.Transit_Selection[p - 1] = QLatin1Char('1');
    }
    // Reads the range into the request.
    aspectariancalc::RangeCheck readRange(const aspectariancalc::RangeBoxes& boxes)
    {
        const aspectariancalc::RangeCheck check = aspectariancalc::Read_Range(boxes, core::Run.Day_Month_Order);
        request_.Range = check.range;
        return check;
    }
    aspectariancalc::RangeCheck range(
        const char* m, const char* d, const char* y, const char* em, const char* ed, const char* ey)
    {
        return readRange({ QString::fromLatin1(m), QString::fromLatin1(d), QString::fromLatin1(y),
            QString::fromLatin1(em), QString::fromLatin1(ed), QString::fromLatin1(ey) });
    }
    // Both passes of the request, against the natal chart the test's pair holds now,
    // with the points' names as they stand.
    aspectariancalc::RunStatus run(const aspectariancalc::RunCalls& calls = {})
    {
        request_.Natal = aspectariancalc::natalPlacesOf(chart_.Results);
        request_.Planet_Names = core::Tables.Planet_Names;
        return aspectariancalc::Run_Aspectarian_Passes(context_, request_, state_, chart_.Positions, calls);
    }
    const aspectariancalc::EventListState& lists() const { return state_.Lists; }

    aspectariancalc::AspectarianRequest request_;
    aspectariancalc::AspectarianRunState state_;
};

} // namespace runtest

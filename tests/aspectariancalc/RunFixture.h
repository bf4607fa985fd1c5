#pragma once
// The aspectarian run without its window, on the ephemeris tables the build generated: the
// chart-state fixture of the engine tests plus the aspectarian's own state and the
// engine's hourly tables, saved and restored.
#include "aspectariancalc/AspectarianCalcState.h"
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

class AspectarianRunTest : public charttest::ChartStateTest {
protected:
    void SetUp() override
    {
        ChartStateTest::SetUp();
        savedSelection_ = aspectariancalc::Selection;
        savedLists_ = aspectariancalc::Lists;
        savedRange_ = aspectariancalc::Range;
        savedStations_ = engine::Stations;
        aspectariancalc::Selection = {};
        aspectariancalc::Lists = {};
        aspectariancalc::Range = {};
        openBuildTables();
        core::Run.Day_Month_Order = 0;
    }
    void TearDown() override
    {
        aspectariancalc::Selection = savedSelection_;
        aspectariancalc::Lists = savedLists_;
        aspectariancalc::Range = savedRange_;
        engine::Stations = savedStations_;
        ChartStateTest::TearDown();
    }

    static void chooseTransit(std::initializer_list<int> points)
    {
        for (int p : points)
            aspectariancalc::Selection.Transit_Selection[p - 1] = QLatin1Char('1');
    }
    static aspectariancalc::RangeCheck range(
        const char* m, const char* d, const char* y, const char* em, const char* ed, const char* ey)
    {
        return aspectariancalc::Read_Range({ QString::fromLatin1(m), QString::fromLatin1(d), QString::fromLatin1(y),
            QString::fromLatin1(em), QString::fromLatin1(ed), QString::fromLatin1(ey) });
    }

private:
    aspectariancalc::AspectarianSelection savedSelection_;
    aspectariancalc::EventListState savedLists_;
    aspectariancalc::RangeValues savedRange_;
    engine::StationTables savedStations_;
};

} // namespace runtest

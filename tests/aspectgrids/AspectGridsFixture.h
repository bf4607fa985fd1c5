#pragma once
// Fixture of the aspect-grid tests: the chart-state fixture of the engine tests (temporary
// program folder, day arrays, the settings saved and restored) plus the windows' current
// chart (both charts' moments at Noon to start with), the state of the aspect grids, the
// display flags and the time-orb filter switches, each saved and restored.
#include "aspectgrids/AspectGridsState.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/CurrentChart.h"
#include "engine/EngineState.h"
#include "tests/engine/ChartStateFixture.h"
#include "tests/engine/LineMotion.h"

#include <cmath>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <tuple>

// Texts print as text in failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace gridtest {

using charttest::lineMotion;
using charttest::Noon;

// The within-time family holds exactly these rows (points, code, orb, time, text) from row 0.
inline void fillWithinTime(aspectgrids::WithinTimeFamily& f,
    std::initializer_list<std::tuple<double, double, double, double, double, const char*>> rows)
{
    f.reset(core::Config.Num_Aspects);
    std::size_t k = 0;
    for (const auto& [p1, p2, code, orb, time, text] : rows) {
        f.Planet1[k] = p1;
        f.Planet2[k] = p2;
        f.AspCode[k] = code;
        f.Orb[k] = orb;
        f.Time[k] = time;
        f.Text[k] = QString::fromLatin1(text);
        ++k;
    }
}

class AspectGridsTest : public charttest::ChartStateTest {
protected:
    void SetUp() override
    {
        ChartStateTest::SetUp();
        savedCurrent_ = std::make_unique<chartdata::CurrentChart>(chartdata::session().Current);
        auto& current = chartdata::session().Current;
        current.Results = {};
        current.ChartRun = {};
        current.Aspects = {};
        current.Predictive = {};
        current.LastDate = {};
        current.Angles = {};
        current.Positions = {};
        current.Angles.Natal_JD = Noon;
        current.Angles.Transit_JD = Noon;
        savedWithinTime_ = aspectgrids::WithinTime;
        savedHooks_ = aspectgrids::GridHooks;
        savedClicked_ = aspectgrids::Clicked;
        savedSwitches_ = chartdata::Switches;
        aspectgrids::WithinTime = {};
        aspectgrids::GridHooks = {};
        aspectgrids::Clicked = {};
        chartdata::Switches = {};
        core::Display = {};
        for (auto* f : families())
            clear(*f);
    }
    void TearDown() override
    {
        aspectgrids::WithinTime = savedWithinTime_;
        aspectgrids::GridHooks = savedHooks_;
        aspectgrids::Clicked = savedClicked_;
        chartdata::Switches = savedSwitches_;
        chartdata::session().Current = std::move(*savedCurrent_);
        ChartStateTest::TearDown();
    }

    static std::vector<engine::AspectFamily*> families()
    {
        auto& a = chartdata::session().Current.Aspects;
        return { &a.NN_Long, &a.NN_Decl, &a.NN_HLong, &a.NN_HLat, &a.TN_Long, &a.TN_Decl, &a.TN_HLong, &a.TN_HLat };
    }
    static void clear(engine::AspectFamily& f)
    {
        const std::size_t rows = std::size_t(core::Config.Num_Aspects) + 1;
        for (auto* c : { &f.Planet1, &f.Planet2, &f.AspCode, &f.Orb })
            c->assign(rows, 0.0);
        f.stored = 0;
    }
    struct Row {
        double p1, p2, code, orb;
    };
    // The family holds exactly these rows from row 0.
    static void fill(engine::AspectFamily& f, std::initializer_list<Row> rows)
    {
        clear(f);
        std::size_t k = 0;
        for (const Row& r : rows) {
            f.Planet1[k] = r.p1;
            f.Planet2[k] = r.p2;
            f.AspCode[k] = r.code;
            f.Orb[k] = r.orb;
            ++k;
        }
        f.stored = int(k);
    }

private:
    std::unique_ptr<chartdata::CurrentChart> savedCurrent_;
    aspectgrids::WithinTimeResults savedWithinTime_;
    aspectgrids::AspectGridCalls savedHooks_;
    aspectgrids::ClickedGlyph savedClicked_;
    chartdata::DisplaySwitches savedSwitches_;
};

} // namespace gridtest

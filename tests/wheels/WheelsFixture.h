/*
 * Lets a wheel test change program-wide state and stage a chart by hand. SetUp copies the shared
 * settings, the chart session and the wheel state into private members, then resets the wheel
 * state, switches and hooks and deselects the points. TearDown closes the wheel windows and writes
 * the copies back. In between, tests fill the globals directly, with stageNatal as a shortcut for
 * a single natal wheel. A derived fixture with its own SetUp and TearDown has to call the base
 * SetUp first and the base TearDown last.
 */
#pragma once
// Shared state of the wheel tests, saved before and restored after each test, and a
// chart set directly into the engine's results (no ephemeris needed).
#include "chartdata/ChartDataState.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/InputD.h"
#include "chartfiles/ChartFilesState.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "engine/HouseRoutines.h"
#include "interp/InformationWindows.h"
#include "platform/ui/GlyphFont.h"
#include "tests/kit/Kit.h"
#include "wheels/WheelFrame.h"
#include "wheels/WheelModes.h"
#include "wheels/WheelWindows.h"
#include "wheels/WheelsState.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <map>

namespace wheels_test {

// Selection strings hold 2 * N characters: natal point p at index p - 1, the transit point of the
// same number at N + p - 1.
inline constexpr int N = core::Num_Points;

class WheelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each copy has to be taken before the resets below and needs its counterpart in TearDown,
        // or a change leaks into the next test.
        settings_ = core::Settings;
        display_ = core::Display;
        run_ = core::Run;
        options_ = core::Options;
        config_ = core::Config;
        results_ = chartdata::session().Current.Results;
        chartRun_ = chartdata::session().Current.ChartRun;
        positions_ = chartdata::session().Current.Positions;
        houses_ = chartdata::session().Current.Houses;
        aspects_ = chartdata::session().Current.Aspects;
        hooks_ = engine::hooks;
        input_ = chartdata::session().Current.Input;
        lineLists_ = chartdata::session().Current.LineLists;
        dates_ = chartfiles::DateTexts;
        staging_ = wheels::Staging;
        draw_ = wheels::Draw;
        placement_ = wheels::Placement;

        wheels::Staging = {};
        wheels::Draw = {};
        wheels::Placement = {};
        engine::hooks = {};
        // Saved ahead of the install call, so that TearDown brings back the calls that stood
        // before this test.
        infoHooks_ = wheels::InfoHooks;
        interp::installWheelInfoHooks();
        switches_ = chartdata::Switches;
        chartdata::Switches = {};
        core::Settings.Geo_Opts = QString(2 * N, QLatin1Char('0'));
        core::Run.Screen_Width_Px = 1024;
        platform::ui::addGlyphFont(kit::buildProgramFolder() + QStringLiteral("/VeskGeo.ttf"));
    }
    void TearDown() override
    {
        // The windows go first, while the state they were drawn from is still in place. Objects
        // released with deleteLater wait for an event loop, so their deletion is forced here,
        // before the globals change under them.
        wheels::Unload_Wheels();
        wheels::Unload_Wheels_2();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::Settings = settings_;
        core::Display = display_;
        core::Run = run_;
        core::Options = options_;
        core::Config = config_;
        chartdata::session().Current.Results = results_;
        chartdata::session().Current.ChartRun = chartRun_;
        chartdata::session().Current.Positions = positions_;
        chartdata::session().Current.Houses = houses_;
        chartdata::session().Current.Aspects = aspects_;
        engine::hooks = hooks_;
        chartdata::Switches = switches_;
        chartdata::session().Current.Input = input_;
        chartdata::session().Current.LineLists = lineLists_;
        chartfiles::DateTexts = dates_;
        wheels::Staging = staging_;
        wheels::Draw = draw_;
        wheels::Placement = placement_;
        wheels::InfoHooks = infoHooks_;
    }

    // Selects natal point p (and the transit point of the same number when both is true).
    static void select(int p, bool both = false)
    {
        core::Settings.Geo_Opts[p - 1] = QLatin1Char('1');
        if (both)
            core::Settings.Geo_Opts[N + p - 1] = QLatin1Char('1');
    }

    // Natal longitudes straight into the single wheel's arrays, with the fixed cusps and
    // the house texts the set-ups would stage.
    static void stageNatal(const std::map<int, double>& longitudes)
    {
        auto& d = wheels::Draw;
        d.Wheel_Cusps = {};
        // The first cusp is at 90 and each next one 30 further: the tenth reaches 360 and wraps to
        // 0, the twelfth ends at 60.
        for (int k = 1; k <= 12; ++k)
            d.Wheel_Cusps[k] = std::fmod(90.0 + 30 * (k - 1), 360.0);
        for (const auto& [p, l] : longitudes) {
            select(p);
            d.Wheel_Long[p] = l;
            chartdata::session().Current.Positions.Planet_Long[p] = l;
        }
        // Has to follow the loop, because the labels are worked out from the longitudes and the
        // selection it has just written.
        wheels::Staging.House_Numbers = engine::houseLabels(wheels::fixedSectorCusps(),
            chartdata::session().Current.Positions.Planet_Long, core::Settings.Geo_Opts, core::Tables.House_Names_Text);
        wheels::Calc_House_Widths();
    }

private:
    // Private, so a derived fixture cannot overwrite them; a member of the same name there, such
    // as switches_ in AspectLinesTest, is a separate copy.
    core::SettingsValues settings_;
    core::DisplayState display_;
    core::RunFlags run_;
    core::OptionsState options_;
    core::GlobalDefaults config_;
    engine::ChartResults results_;
    engine::ChartRunState chartRun_;
    engine::PointPositions positions_;
    engine::HouseState houses_;
    engine::AspectResults aspects_;
    engine::Hooks hooks_;
    chartdata::DisplaySwitches switches_;
    engine::ChartInput input_;
    engine::LineListState lineLists_;
    chartfiles::ChartDateTexts dates_;
    wheels::WheelStaging staging_;
    wheels::WheelDrawState draw_;
    wheels::GlyphPlacement placement_;
    wheels::WheelInfoCalls infoHooks_;
};

} // namespace wheels_test

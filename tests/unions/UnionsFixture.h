#pragma once
// Shared state of the union view tests, saved before and restored after each test (the
// settings and point tables by tests/unionscalc/UnionCalcFixture.h, the windows' current
// chart and the rest here); a chart set straight into the current chart's results (no
// ephemeris needed); the "Helio" box of the data-entry window answered by the fixture; the
// windows opened on their own (no main window) and their drawing recorded in plane units.
#include "chartdata/ChartDataState.h"
#include "chartdata/CurrentChart.h"
#include "chartfiles/ChartFilesState.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "engine/HouseSystems.h"
#include "forms/Forms.h"
#include "platform/UiServices.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DrawSurface.h"
#include "platform/ui/GlyphFont.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "tests/kit/Kit.h"
#include "tests/unionscalc/UnionCalcFixture.h"
#include "unions/UnionView.h"
#include "unions/UnionsState.h"
#include "unions/frmEclipses.h"
#include "unions/frmEclipses_houses.h"
#include "unions/frmVUZEclipses.h"
#include "unions/frmVUZEclipses_houses.h"
#include "unionscalc/UnionGeometry.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace uniontest {

using platform::ui::DrawCall;

class UnionsTest : public UnionCalcTest {
protected:
    void SetUp() override
    {
        UnionCalcTest::SetUp();
        run_ = core::Run;
        config_ = core::Config;
        chartRun_ = chartdata::session().Current.ChartRun;
        positions_ = chartdata::session().Current.Positions;
        houses_ = chartdata::session().Current.Houses;
        angles_ = chartdata::session().Current.Angles;
        input_ = chartdata::session().Current.Input;
        lastDate_ = chartdata::session().Current.LastDate;
        hooks_ = engine::hooks;
        dates_ = chartfiles::DateTexts;
        states_ = { unions::Eclipses, unions::EclipsesHouses, unions::VUZEclipses, unions::VUZEclipsesHouses };

        engine::hooks = {};
        switches_ = chartdata::Switches;
        chartdata::Switches = {};
        unions::Eclipses = unions::EclipsesHouses = unions::VUZEclipses = unions::VUZEclipsesHouses = {};
        // The chart set straight into the slots counts as computed, every point of it.
        computedBefore_ = chartdata::session().Current.Computed;
        chartdata::session().Current.Computed = engine::everyPointComputed();
        chartdata::session().Current.Houses = {};
        chartdata::session().Current.Houses.House_System = QStringLiteral("Natural");
        // A natal chart of New York, 5 March 1990, 10.30 A.M. (the house routines read it).
        auto& in = chartdata::session().Current.Input;
        in.Natal_Year = 1990;
        in.Natal_Month = 3;
        in.Natal_Day = 5;
        in.Natal_Hour = 10.30f;
        in.Natal_AMPM = QStringLiteral("A.M.");
        in.Natal_TZ = 5;
        in.Natal_Longitude = 73.59f;
        in.Natal_EastWest = QStringLiteral("West");
        in.Natal_Latitude = 40.46f;
        in.Natal_NorthSouth = QStringLiteral("North");
        in.Transit_Hour = 3.05f;
        in.Transit_AMPM = QStringLiteral("P.M.");
        in.Transit_TZ = -3.5f;
        in.Transit_Longitude = -51.3f;
        in.Transit_EastWest = QStringLiteral("East");
        in.Transit_Latitude = 35.41f;
        in.Transit_NorthSouth = QStringLiteral("North");
        chartfiles::DateTexts.Transit_Date_Text = QStringLiteral("6/21/2024");
        chartdata::session().Current.ChartRun.Transit_Chart_Name = QStringLiteral("Solstice");
        chartdata::session().Current.ChartRun.Chart_Header_Lines = QStringList { QString(),
            QStringLiteral("Natal Name"), QStringLiteral("05 Mar 1990"), QStringLiteral("10.30 A.M. (5)"),
            QStringLiteral("73.59 West"), QStringLiteral("40.46 North"), QString(), QString() };
        core::Run.Day_Month_Order = 0;
        platform::ui::addGlyphFont(kit::buildProgramFolder() + QStringLiteral("/VeskGeo.ttf"));
    }
    void TearDown() override
    {
        forms::unloadForm<unions::frmEclipses>();
        forms::unloadForm<unions::frmEclipses_houses>();
        forms::unloadForm<unions::frmVUZEclipses>();
        forms::unloadForm<unions::frmVUZEclipses_houses>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::Run = run_;
        core::Config = config_;
        chartdata::session().Current.Results = results_;
        chartdata::session().Current.Computed = computedBefore_;
        chartdata::session().Current.ChartRun = chartRun_;
        chartdata::session().Current.Positions = positions_;
        chartdata::session().Current.Houses = houses_;
        chartdata::session().Current.Angles = angles_;
        chartdata::session().Current.Input = input_;
        chartdata::session().Current.LastDate = lastDate_;
        engine::hooks = hooks_;
        chartdata::Switches = switches_;
        chartfiles::DateTexts = dates_;
        unions::Eclipses = states_[0];
        unions::EclipsesHouses = states_[1];
        unions::VUZEclipses = states_[2];
        unions::VUZEclipsesHouses = states_[3];
        UnionCalcTest::TearDown();
    }

    // natal() and transit() set the windows' current chart, which the windows show.
    engine::ChartResults& results() override { return chartdata::session().Current.Results; }

    template <class W> static W* open() { return forms::openForm<W>(); }

    // The drawing calls of f on the window's picture (or on another surface), in plane units.
    static std::vector<DrawCall> record(platform::ui::DrawSurface& surface, const std::function<void()>& f)
    {
        std::vector<DrawCall> calls;
        surface.recorder = [&calls](const DrawCall& c) { calls.push_back(c); };
        f();
        surface.recorder = nullptr;
        return calls;
    }
    static std::vector<DrawCall> redrawn(unions::UnionView* w)
    {
        return record(*w->picture(), [w] { w->cmdClearPerimeters_Click(); });
    }

    static std::vector<DrawCall> ofKind(const std::vector<DrawCall>& calls, DrawCall::Kind kind)
    {
        std::vector<DrawCall> out;
        for (const DrawCall& c : calls)
            if (c.kind == kind)
                out.push_back(c);
        return out;
    }
    // The text calls whose text is exactly `text` (nullptr-like empty result when none).
    static std::vector<DrawCall> texts(const std::vector<DrawCall>& calls, const QString& text)
    {
        std::vector<DrawCall> out;
        for (const DrawCall& c : calls)
            if (c.kind == DrawCall::Text && c.text == text)
                out.push_back(c);
        return out;
    }
    // The first lines drawn, each from (x, y) to (x2, y2) as the table gives them, in one
    // colour.
    static void expectLines(
        const std::vector<DrawCall>& calls, const std::vector<std::array<double, 4>>& lines, std::uint32_t colour)
    {
        const auto drawn = ofKind(calls, DrawCall::Line);
        ASSERT_GE(drawn.size(), lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(drawn[i].x, lines[i][0], 1e-9);
            EXPECT_NEAR(drawn[i].y, lines[i][1], 1e-9);
            EXPECT_NEAR(drawn[i].x2, lines[i][2], 1e-9);
            EXPECT_NEAR(drawn[i].y2, lines[i][3], 1e-9);
            EXPECT_EQ(drawn[i].color, colour);
        }
    }
    // Centre of a text call's box.
    static double centreX(const DrawCall& c) { return c.x + c.width / 2; }
    static double centreY(const DrawCall& c) { return c.y - c.height / 2; }

    // Centre of a drawn glyph's box from the window's glyph tables.
    static QPointF glyphCentre(const unions::UnionViewState& s, int slot)
    {
        return { double(s.Glyph_X[slot]) + double(s.Glyph_Width[slot]) / 2,
            double(s.Glyph_Y[slot]) - double(s.Glyph_Height[slot]) / 2 };
    }

private:
    core::RunFlags run_;
    core::GlobalDefaults config_;
    // Saved before UnionCalcTest's set-up empties it.
    engine::ChartResults results_ = chartdata::session().Current.Results;
    engine::ComputedPoints computedBefore_;
    engine::ChartRunState chartRun_;
    engine::PointPositions positions_;
    engine::HouseState houses_;
    engine::ChartAngles angles_;
    engine::ChartInput input_;
    engine::DateConversion lastDate_;
    engine::Hooks hooks_;
    chartdata::DisplaySwitches switches_;
    chartfiles::ChartDateTexts dates_;
    std::array<unions::UnionViewState, 4> states_;
};

} // namespace uniontest

// Chart time stepping on the data-entry window of a started program: the step texts and
// their units, the rolls of impossible dates, the carry of a minute that rounds to 60, the
// chart marker, a refused date box; each step followed by the chart computation on the
// build's tables, which reads the boxes back.
#include "InputDFixture.h"
#include "chartdata/CalculateCharts.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/ChartTimeStepping.h"
#include "chartdata/CurrentChart.h"
#include "engine/Calendar.h"
#include "engine/EngineState.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"

#include <QApplication>
#include <array>
#include <optional>
#include <string>

using chartdata_test::InputDTest;

namespace {

// The date and clock time shown by one chart's boxes, on the twelve-hour clock. The defaulted
// comparison takes in ampm, so a wrong half day fails a test even when the hour matches.
struct ChartTime {
    int year, month, day, hour, minute;
    std::string ampm;
    bool operator==(const ChartTime&) const = default;
};

std::string text(const ChartTime& t)
{
    return std::to_string(t.month) + "/" + std::to_string(t.day) + "/" + std::to_string(t.year) + " "
        + std::to_string(t.hour) + ":" + std::to_string(t.minute) + " " + t.ampm;
}

} // namespace

class ChartTimeSteppingTest : public InputDTest {
protected:
    void SetUp() override
    {
        InputDTest::SetUp();
        auto* w = input_;
        w->txtDelta->setText("1.0 d");
        // n aims the steps at the natal boxes; a test that wants the transit chart has to write t
        // itself before it steps.
        w->txtNatTran->setText("n");
        w->txtTZ->setText("5");
        w->txtDiurnalTZ->setText("-1");
        w->optDiurnalEast->setValue(true);
        w->txtLongDeg->setText("74");
        w->txtLatDeg->setText("40");
        w->txtDiurnalLongDeg->setText("0");
        w->txtDiurnalLatDeg->setText("51");
        // Each computation shows the chart menus once.
        chartdata::ChartDataHooks.showChartMenus = [this] { ++computations_; };
    }

    using Boxes = std::array<platform::ui::TextBox*, 5>;
    // setChart and chart use these boxes by index, so the order year, month, day, hour, minute
    // must stay the same in all three places.
    Boxes boxes(bool transit) const
    {
        auto* w = input_;
        if (transit)
            return { w->txtDiurnalYear, w->txtDiurnalMonth, w->txtDiurnalDay, w->txtDiurnalHour, w->txtDiurnalMinute };
        return { w->txtYear, w->txtMonth, w->txtDay, w->txtBirthHour, w->txtBirthMinute };
    }
    void setChart(bool transit, const ChartTime& t)
    {
        const Boxes b = boxes(transit);
        const int values[] = { t.year, t.month, t.day, t.hour, t.minute };
        for (int k = 0; k < 5; ++k)
            b[std::size_t(k)]->setText(QString::number(values[k]));
        const bool pm = t.ampm == "P.M.";
        (transit ? (pm ? input_->optDiurnalPM : input_->optDiurnalAM) : (pm ? input_->optPM : input_->optAM))
            ->setValue(true);
    }
    // Reads the boxes back as numbers. toInt gives 0 for text that is no number, so a comparison
    // made here can't tell one bad text from another; boxTexts is for that.
    ChartTime chart(bool transit) const
    {
        const Boxes b = boxes(transit);
        const auto n = [&](int k) { return b[std::size_t(k)]->text().toInt(); };
        const bool pm = (transit ? input_->optDiurnalPM : input_->optPM)->Value();
        return { n(0), n(1), n(2), n(3), n(4), pm ? "P.M." : "A.M." };
    }
    // The raw texts of the natal boxes, then of the transit boxes. The half-day buttons are not
    // included.
    QStringList boxTexts() const
    {
        QStringList texts;
        for (bool transit : { false, true })
            for (const auto* box : boxes(transit))
                texts << box->text();
        return texts;
    }

    // Raised by the menu hook. Tests that check it set it back to 0 just before the step, because
    // the first CalculateCharts raises it too.
    int computations_ = 0;
};

TEST_F(ChartTimeSteppingTest, StepsByEveryUnitAndRecomputesFromTheBoxes)
{
    struct Case {
        ChartTime from;
        const char* delta;
        int direction;
        ChartTime to;
        std::optional<double> days; // the chart's move, when it is a whole number of days or a part of one
    };
    // A month step keeps the day number and lets the surplus run on: 31 January 2001 plus 1m is 31
    // February, three days past the 28th, so 3 March, 31 days later; in 2000 February has 29 days
    // and the result is 2 March. The rows "2 days" and "10min" move by years and by months,
    // whatever the words suggest. A bare number counts days, and abc moves nothing. Fractions
    // become days: 1.5y is 547.5 and 0.5m is 15.
    const Case cases[] = {
        { { 2001, 1, 31, 10, 15, "A.M." }, "1m", 1, { 2001, 3, 3, 10, 15, "A.M." }, 31 },
        { { 2000, 1, 31, 10, 15, "A.M." }, "1m", 1, { 2000, 3, 2, 10, 15, "A.M." }, 31 },
        { { 2001, 3, 15, 4, 0, "P.M." }, "1m", -1, { 2001, 2, 15, 4, 0, "P.M." }, -28 },
        { { 2001, 12, 10, 9, 5, "P.M." }, "1m", 1, { 2002, 1, 10, 9, 5, "P.M." }, 31 },
        { { 2001, 1, 10, 9, 5, "P.M." }, "1m", -1, { 2000, 12, 10, 9, 5, "P.M." }, -31 },
        { { 2000, 2, 29, 12, 0, "P.M." }, "2y", 1, { 2002, 3, 1, 12, 0, "P.M." }, 731 },
        { { 2001, 12, 31, 11, 30, "P.M." }, "1.0 d", 1, { 2002, 1, 1, 11, 30, "P.M." }, 1 },
        { { 2001, 6, 1, 11, 45, "A.M." }, "30n", 1, { 2001, 6, 1, 12, 15, "P.M." }, 30.0 / 1440 },
        { { 2001, 6, 1, 10, 15, "A.M." }, "90n", 1, { 2001, 6, 1, 11, 45, "A.M." }, 90.0 / 1440 },
        { { 2001, 3, 1, 1, 10, "A.M." }, "2h", -1, { 2001, 2, 28, 11, 10, "P.M." }, -2.0 / 24 },
        { { 2001, 6, 10, 3, 0, "P.M." }, "-2", 1, { 2001, 6, 8, 3, 0, "P.M." }, -2 },
        { { 2001, 6, 10, 3, 0, "P.M." }, "2", -1, { 2001, 6, 8, 3, 0, "P.M." }, -2 },
        { { 2001, 6, 10, 3, 0, "P.M." }, "2 days", 1, { 2003, 6, 10, 3, 0, "P.M." }, 730 },
        { { 2001, 1, 10, 3, 0, "P.M." }, "10min", 1, { 2001, 11, 10, 3, 0, "P.M." }, 304 },
        { { 2001, 1, 1, 12, 0, "P.M." }, "1.5y", 1, { 2002, 7, 3, 12, 0, "A.M." }, 547.5 },
        { { 2001, 1, 1, 12, 0, "P.M." }, "0.5m", 1, { 2001, 1, 16, 12, 0, "P.M." }, 15 },
        { { 2001, 1, 1, 12, 0, "P.M." }, "abc", 1, { 2001, 1, 1, 12, 0, "P.M." }, 0 },
        // A minute that rounds to 60 carries into the hour, the half day and the date.
        { { 2001, 6, 1, 12, 59, "P.M." }, "0.99n", 1, { 2001, 6, 1, 1, 0, "P.M." }, 0.99 / 1440 },
        { { 2001, 6, 1, 11, 59, "A.M." }, "0.99n", 1, { 2001, 6, 1, 12, 0, "P.M." }, 0.99 / 1440 },
        { { 2001, 12, 31, 11, 59, "P.M." }, "0.995n", 1, { 2002, 1, 1, 12, 0, "A.M." }, 0.995 / 1440 },
    };
    for (const Case& c : cases) {
        setChart(false, c.from);
        setChart(true, { 2010, 5, 5, 5, 5, "A.M." });
        // Natal_JD is computed from the boxes, so the starting value has to be taken after they
        // are filled and before the step.
        chartdata::CalculateCharts();
        const double before = chartdata::session().Current.Angles.Natal_JD;
        input_->txtDelta->setText(c.delta);
        computations_ = 0;
        chartdata::Step_Chart_Time(c.direction);
        const std::string what = text(c.from) + " by " + c.delta + " x " + std::to_string(c.direction);
        EXPECT_EQ(chart(false), c.to) << what << " gives " << text(chart(false));
        EXPECT_EQ(chart(true), (ChartTime { 2010, 5, 5, 5, 5, "A.M." })) << what << ": the transit boxes stay";
        EXPECT_EQ(computations_, 1) << what;
        EXPECT_FALSE(QApplication::overrideCursor()) << "the pointer is restored: " << what;
        // The boxes hold whole minutes, so rounding can shift the chart by up to half a minute,
        // 0.5/1440 of a day; 0.51 leaves a little room for floating-point error. With 0.99n the
        // boxes move a full minute, 0.01 minute more than asked.
        if (c.days) {
            // Recomputed from the boxes: moved by the step, to the minute, never half a day off.
            EXPECT_NEAR(chartdata::session().Current.Angles.Natal_JD - before, *c.days, 0.51 / 1440) << what;
        }
    }
    // Messages are not cleared between the cases, so this one check covers the whole table.
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

// Two steps in a row on the transit chart: 31 December 2001 plus a day is 1 January 2002, and a
// month more is 1 February, 1 + 31 = 32 days in all.
TEST_F(ChartTimeSteppingTest, TheMarkerChoosesTheTransitBoxes)
{
    setChart(false, { 2001, 1, 31, 10, 15, "A.M." });
    setChart(true, { 2001, 12, 31, 11, 30, "P.M." });
    chartdata::CalculateCharts();
    const double natal = chartdata::session().Current.Angles.Natal_JD,
                 transit = chartdata::session().Current.Angles.Transit_JD;
    for (const char* delta : { "1.0 d", "1m" }) {
        // The natal wheel's set-up puts the marker back to "n" at every computation.
        input_->txtNatTran->setText("t");
        input_->txtDelta->setText(delta);
        chartdata::Step_Chart_Time(1);
        EXPECT_EQ(chart(false), (ChartTime { 2001, 1, 31, 10, 15, "A.M." })) << delta << ": the natal boxes stay";
    }
    EXPECT_EQ(chart(true), (ChartTime { 2002, 2, 1, 11, 30, "P.M." }));
    EXPECT_EQ(chart(false), (ChartTime { 2001, 1, 31, 10, 15, "A.M." }));
    EXPECT_NEAR(chartdata::session().Current.Angles.Transit_JD - transit, 32, 1e-6);
    EXPECT_NEAR(chartdata::session().Current.Angles.Natal_JD, natal, 1e-9);
}

TEST_F(ChartTimeSteppingTest, WritesTheClockTimeOfAnInstantOnTheTwelveHourClock)
{
    // Julian days change at noon, so a civil midnight ends in .5 and adding 0.5 gives noon.
    const double midnight = 2451544.5; // 1 January 2000, 0h
    struct Case {
        double jd;
        ChartTime boxes;
    };
    // Midnight and noon both read 12 and are told apart by the button. A minute that rounds to 60
    // carries on: 59.995 minutes past noon gives 1:00 P.M., and 0.005 minute before midnight gives
    // 12:00 A.M. of the next day.
    const Case cases[] = {
        { midnight + 0.5, { 2000, 1, 1, 12, 0, "P.M." } }, { midnight, { 2000, 1, 1, 12, 0, "A.M." } },
        { midnight + 0.5 + 65.0 / 1440, { 2000, 1, 1, 1, 5, "P.M." } },
        { midnight + 0.5 + 59.995 / 1440, { 2000, 1, 1, 1, 0, "P.M." } },
        { midnight + 0.5 - 0.005 / 1440, { 2000, 1, 1, 12, 0, "P.M." } },
        { midnight - 0.005 / 1440, { 2000, 1, 1, 12, 0, "A.M." } },
        { midnight - 30.0 / 1440, { 1999, 12, 31, 11, 30, "P.M." } },
        { midnight + 7.0 / 24 + 7.0 / 1440, { 2000, 1, 1, 7, 7, "A.M." } },
        { 2451969.5 - 0.004 / 1440, { 2001, 3, 1, 12, 0, "A.M." } }, // 28 February 2001 rolls into March
    };
    for (const Case& c : cases) {
        const QString date = engine::JD_To_Date_Text(c.jd, engine::dateOrderOf(core::Run.Day_Month_Order));
        // Emptied after the expected text is made, so that a match can come only from
        // Write_Chart_Time_Boxes.
        chartdata::session().Current.LastDate = {};
        chartdata::Write_Chart_Time_Boxes(c.jd);
        EXPECT_EQ(chart(false), c.boxes) << std::to_string(c.jd) << " gives " << text(chart(false));
        EXPECT_EQ(chartdata::session().Current.LastDate.Date_Text, date)
            << "the date of the instant is the last date conversion";
    }
}

// A month step needs the date in the boxes, so a day that is empty, no number or only partly a
// number stops it with one message and no computation.
TEST_F(ChartTimeSteppingTest, ADateBoxThatHoldsNoNumberIsRefusedAndNothingChanges)
{
    setChart(false, { 2001, 1, 31, 10, 15, "A.M." });
    setChart(true, { 2010, 5, 5, 5, 5, "A.M." });
    chartdata::CalculateCharts();
    for (const char* bad : { "ab", "", "3x", ".." }) {
        input_->txtDay->setText(bad);
        input_->txtDelta->setText("1m");
        // Taken after the bad text is written, so the check shows that the refused text itself
        // stays in the box.
        const QStringList before = boxTexts();
        computations_ = 0;
        ui_.clear();
        chartdata::Step_Chart_Time(1);
        EXPECT_EQ(boxTexts(), before) << bad;
        ASSERT_EQ(ui_.messages().size(), 1) << bad;
        EXPECT_EQ(ui_.messages()[0].title, "Invalid date");
        EXPECT_EQ(computations_, 0) << bad;
        EXPECT_FALSE(QApplication::overrideCursor()) << "the pointer is restored";
    }
    // A day step does not read the date boxes.
    input_->txtDelta->setText("1 d");
    ui_.clear();
    // The day box still holds the last bad text, so the result, 31 January plus one day, must
    // start from the chart computed before the loop.
    chartdata::Step_Chart_Time(1);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    EXPECT_EQ(chart(false), (ChartTime { 2001, 2, 1, 10, 15, "A.M." }));
}

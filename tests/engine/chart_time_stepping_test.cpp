// Chart time stepping on a stand-in for InputD's boxes (the hooks the data-entry window
// installs): the step texts and their units, the rolls of impossible dates, the carry of a
// minute that rounds to 60, the chart marker, a refused date box; each step followed by
// the real chart computation on the build's tables, which reads the boxes back.
#include "ChartStateFixture.h"
#include "engine/Calendar.h"
#include "engine/ChartComputation.h"
#include "engine/ChartTimeStepping.h"
#include "engine/EngineState.h"
#include "platform/Conversions.h"

#include <QHash>
#include <cmath>
#include <optional>
#include <string>

using namespace charttest;

namespace {

// These tests keep the data-entry boxes in two maps, texts by control name and button states by
// control name, and the hooks set in SetUp let the engine read and write them. Most tests fill the
// boxes with setChart, run CalculateCharts once for a starting Julian date, step the chart, and
// then compare the boxes and the recomputed date with hand-worked values. The clock test writes
// the boxes straight from a Julian date instead. What the engine did on the way is left in a log
// of calls and a list of written controls, which a test clears just before the call it checks.
struct ChartTime {
    int year, month, day, hour, minute;
    std::string ampm;
    // Compares the half-day text too, so chart() and the expected values must spell it alike, as
    // "A.M." or "P.M.".
    bool operator==(const ChartTime&) const = default;
};

// Used in failure messages. Nothing is padded, so 5 past 1 on 31 January 2001 prints as 1/31/2001
// 1:5 A.M.
std::string text(const ChartTime& t)
{
    return std::to_string(t.month) + "/" + std::to_string(t.day) + "/" + std::to_string(t.year) + " "
        + std::to_string(t.hour) + ":" + std::to_string(t.minute) + " " + t.ampm;
}

} // namespace

class ChartTimeSteppingTest : public ChartStateTest {
protected:
    void SetUp() override
    {
        ChartStateTest::SetUp();
        openBuildTables();
        // The place, zone, step text and marker, which setChart does not touch. The tests change
        // the step text and marker here and leave the rest alone.
        boxes_ = { { "txtDelta", "1.0 d" }, { "txtNatTran", "n" }, { "txtTZ", "5" }, { "txtDiurnalTZ", "-1" },
            { "txtLongDeg", "74" }, { "txtLatDeg", "40" }, { "txtDiurnalLongDeg", "0" }, { "txtDiurnalLatDeg", "51" } };
        auto& h = engine::hooks;
        // A control nobody has filled reads as an empty text, and a button as 0, without an entry
        // being added to the map.
        h.inputDText = [this](const QString& control, int) { return boxes_.value(control); };
        h.inputDValue = [this](const QString& control) { return values_.value(control); };
        h.setInputDText = [this](const QString& control, const QString& text) {
            boxes_[control] = text;
            written_ << control;
        };
        h.setInputDValue = [this](const QString& control, int value) {
            // The A.M. and P.M. buttons of a chart are one group.
            values_[control] = value;
            written_ << control;
            static const QHash<QString, QString> partner { { "optAM", "optPM" }, { "optPM", "optAM" },
                { "optDiurnalAM", "optDiurnalPM" }, { "optDiurnalPM", "optDiurnalAM" } };
            // Pressing optAM therefore sets optPM to 0, and the P.M. button is the one read() and
            // chart() look at. Writing 0 leaves the partner as it was.
            if (value == 1)
                values_[partner.value(control)] = 0;
        };
        h.refreshInputD = [this] { log_ << "refresh"; };
        h.hourglass = [this](bool busy) { log_ << (busy ? "hourglass" : "pointer"); };
        // Only the natal hook logs. The transit hook stays silent, so a run that asks for both
        // charts adds one "compute".
        h.Get_Natal_Input = [this] {
            log_ << "compute";
            read(false);
        };
        h.Get_Transit_Input = [this] { read(true); };
    }

    // Get_Natal_Input / Get_Transit_Input as the data-entry window reads the boxes.
    void read(bool transit)
    {
        // The clock time goes in packed as hour plus minute / 100, so 10:15 becomes 10.15 and not
        // 10.25, with the half of the day in its own field. Latitude is always passed as north.
        auto& in = engine::Input;
        const QString p = transit ? "txtDiurnal" : "txt";
        const auto v = [&](const QString& box) { return platform::Val(boxes_.value(box)); };
        // Rounds before narrowing to 16 bits, because the cast alone would cut off a fraction.
        const auto whole = [&](const QString& box) { return std::int16_t(platform::roundHalfEven(v(box))); };
        (transit ? in.Transit_Year : in.Natal_Year) = whole(p + "Year");
        (transit ? in.Transit_Month : in.Natal_Month) = whole(p + "Month");
        (transit ? in.Transit_Day : in.Natal_Day) = whole(p + "Day");
        (transit ? in.Transit_Hour : in.Natal_Hour) = float(
            v(transit ? "txtDiurnalHour" : "txtBirthHour") + v(transit ? "txtDiurnalMinute" : "txtBirthMinute") / 100);
        (transit ? in.Transit_AMPM : in.Natal_AMPM)
            = values_.value(transit ? "optDiurnalPM" : "optPM") == 1 ? "P.M." : "A.M.";
        (transit ? in.Transit_TZ : in.Natal_TZ) = float(v(p + "TZ"));
        (transit ? in.Transit_Longitude : in.Natal_Longitude) = float(v(p + "LongDeg"));
        (transit ? in.Transit_Latitude : in.Natal_Latitude) = float(v(p + "LatDeg"));
        (transit ? in.Transit_NorthSouth : in.Natal_NorthSouth) = "North";
    }

    // Writes the maps directly and not through the hooks, so written_ and log_ stay untouched. The
    // pairing of the buttons does not run here either, which is why both are set.
    void setChart(bool transit, const ChartTime& t)
    {
        // The prefix fits the date boxes of both charts but not the natal clock boxes, which are
        // txtBirthHour and txtBirthMinute, so those names are spelled out.
        const QString p = transit ? "txtDiurnal" : "txt";
        boxes_[p + "Year"] = QString::number(t.year);
        boxes_[p + "Month"] = QString::number(t.month);
        boxes_[p + "Day"] = QString::number(t.day);
        boxes_[transit ? "txtDiurnalHour" : "txtBirthHour"] = QString::number(t.hour);
        boxes_[transit ? "txtDiurnalMinute" : "txtBirthMinute"] = QString::number(t.minute);
        const bool pm = t.ampm == "P.M.";
        values_[transit ? "optDiurnalPM" : "optPM"] = pm ? 1 : 0;
        values_[transit ? "optDiurnalAM" : "optAM"] = pm ? 0 : 1;
    }
    ChartTime chart(bool transit) const
    {
        const QString p = transit ? "txtDiurnal" : "txt";
        // A padded "05" still reads as 5, but a text that is no whole number, such as "1.0", reads
        // as 0 and fails the comparison.
        const auto n = [&](const QString& box) { return boxes_.value(box).toInt(); };
        return { n(p + "Year"), n(p + "Month"), n(p + "Day"), n(transit ? "txtDiurnalHour" : "txtBirthHour"),
            n(transit ? "txtDiurnalMinute" : "txtBirthMinute"),
            values_.value(transit ? "optDiurnalPM" : "optPM") == 1 ? "P.M." : "A.M." };
    }

    QHash<QString, QString> boxes_;
    QHash<QString, int> values_;
    // Controls written through the hooks, in order, and the refresh, pointer and compute calls, in
    // order.
    QStringList written_, log_;
};

TEST_F(ChartTimeSteppingTest, StepsByEveryUnitAndRecomputesFromTheBoxes)
{
    struct Case {
        ChartTime from;
        const char* delta;
        // 1 steps forward and -1 back. It combines with the sign of the text, so "-2" forward and
        // "2" back both go two days back.
        int direction;
        ChartTime to;
        std::optional<double> days; // the chart's move, when it is a whole number of days or a part of one
    };
    // A whole month keeps the day number: 31 January 2001 becomes 31 February, which runs 3 days
    // past the 28th to 3 March. Fractions go by days instead, with 30 to a month and 365 to a
    // year, so "0.5m" is 15 days and "1.5y" is 547.5. A bare number counts days. The unit is found
    // by letter, not word: "2 days" moves two years and "10min" ten months.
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
        // A fixed transit chart, set afresh for each case, so that a natal step that spills into
        // its boxes shows up.
        setChart(true, { 2010, 5, 5, 5, 5, "A.M." });
        engine::CalculateCharts();
        const double before = engine::Angles.Natal_JD;
        boxes_["txtDelta"] = c.delta;
        // The computation above has logged its own calls, which must not count towards the step.
        log_.clear();
        engine::Step_Chart_Time(c.direction);
        const std::string what = text(c.from) + " by " + c.delta + " x " + std::to_string(c.direction);
        EXPECT_EQ(chart(false), c.to) << what << " gives " << text(chart(false));
        EXPECT_EQ(chart(true), (ChartTime { 2010, 5, 5, 5, 5, "A.M." })) << what << ": the transit boxes stay";
        // The refresh comes before the computation, and each of the two hourglass calls is matched
        // by a pointer call.
        EXPECT_EQ(log_, (QStringList { "hourglass", "refresh", "hourglass", "compute", "pointer", "pointer" })) << what;
        // The boxes hold whole minutes, so the recomputed date may lie up to half a minute from
        // the exact step. "0.99n" moves the boxes by 1 minute, 0.01 off.
        if (c.days) {
            // Recomputed from the boxes: moved by the step, to the minute, never half a day off.
            EXPECT_NEAR(engine::Angles.Natal_JD - before, *c.days, 0.51 / 1440) << what;
        }
    }
    // Even the step text "abc" passes without a message and moves nothing.
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

TEST_F(ChartTimeSteppingTest, TheMarkerChoosesTheTransitBoxes)
{
    setChart(false, { 2001, 1, 31, 10, 15, "A.M." });
    setChart(true, { 2001, 12, 31, 11, 30, "P.M." });
    engine::CalculateCharts();
    const double natal = engine::Angles.Natal_JD, transit = engine::Angles.Transit_JD;
    boxes_["txtNatTran"] = "t";
    // The second step starts where the first ended: 31 December plus a day is 1 January 2002, and
    // a month more is 1 February, 1 + 31 = 32 days in all.
    for (const char* delta : { "1.0 d", "1m" }) {
        boxes_["txtDelta"] = delta;
        written_.clear();
        engine::Step_Chart_Time(1);
        for (const QString& control : written_)
            EXPECT_TRUE(control.startsWith("txtDiurnal") || control.startsWith("optDiurnal")) << control.toStdString();
    }
    EXPECT_EQ(chart(true), (ChartTime { 2002, 2, 1, 11, 30, "P.M." }));
    EXPECT_EQ(chart(false), (ChartTime { 2001, 1, 31, 10, 15, "A.M." }));
    EXPECT_NEAR(engine::Angles.Transit_JD - transit, 32, 1e-6);
    EXPECT_NEAR(engine::Angles.Natal_JD, natal, 1e-9);
}

TEST_F(ChartTimeSteppingTest, WritesTheClockTimeOfAnInstantOnTheTwelveHourClock)
{
    // Julian days begin at noon, so midnight falls on a half and noon is midnight + 0.5.
    const double midnight = 2451544.5; // 1 January 2000, 0h
    struct Case {
        double jd;
        ChartTime boxes;
    };
    // 59.995 minutes past noon rounds to 60 and must read 1:00, not 12:60. Just before midnight
    // the same carry also moves the date, from 31 December 1999 to 1 January 2000.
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
        const QString date = engine::JD_To_Date_Text(c.jd);
        // Clears whatever an earlier conversion left, so that only the write below can satisfy the
        // check on the date text.
        engine::LastDate = {};
        engine::Write_Chart_Time_Boxes(c.jd);
        EXPECT_EQ(chart(false), c.boxes) << std::to_string(c.jd) << " gives " << text(chart(false));
        EXPECT_EQ(engine::LastDate.Date_Text, date) << "the date of the instant is the last date conversion";
    }
}

TEST_F(ChartTimeSteppingTest, ADateBoxThatHoldsNoNumberIsRefusedAndNothingChanges)
{
    setChart(false, { 2001, 1, 31, 10, 15, "A.M." });
    setChart(true, { 2010, 5, 5, 5, 5, "A.M." });
    engine::CalculateCharts();
    // No number, nothing at all, digits followed by a letter, and a number too large for a 32-bit
    // integer.
    for (const char* bad : { "abc", "", "3x", "99999999999" }) {
        boxes_["txtDay"] = bad;
        boxes_["txtDelta"] = "1m";
        // A copy taken after the bad text went in, so the refused box must keep that text as well.
        const auto before = boxes_;
        log_.clear();
        ui_.clear();
        engine::Step_Chart_Time(1);
        EXPECT_EQ(boxes_, before) << bad;
        // Ends the test here if there is no message, since the next line reads the first one.
        ASSERT_EQ(ui_.messages().size(), 1) << bad;
        EXPECT_EQ(ui_.messages()[0].title, "Invalid date");
        EXPECT_FALSE(log_.contains("compute")) << bad;
        EXPECT_EQ(log_.count("hourglass"), log_.count("pointer")) << "the pointer is restored";
    }
    // A day step does not read the date boxes.
    boxes_["txtDelta"] = "1 d";
    ui_.clear();
    // txtDay still holds 99999999999, yet the step lands on 1 February: it starts from the chart
    // last computed, 31 January, and overwrites the bad box.
    engine::Step_Chart_Time(1);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    EXPECT_EQ(chart(false), (ChartTime { 2001, 2, 1, 10, 15, "A.M." }));
}

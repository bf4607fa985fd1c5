// The chart computation from the data-entry window: the request its fields make, the
// windows shown in their order after the computation, typed harmonics and lens numbers, a
// natal date outside the ephemeris, a computation asked for during the one yield, and the
// same chart computed from the same request by a process with no window at all.
#include "InputDFixture.h"
#include "chartdata/CalculateCharts.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/ChartInput.h"
#include "chartdata/CurrentChart.h"
#include "chartfiles/ChartFilesState.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/TextBox.h"
#include "tests/engine/ChartDump.h"

#include <QProcess>
#include <QTimer>
#include <functional>
#include <vector>

using chartdata_test::InputDTest;

namespace {

// Adds a log of the view steps to the started program, so that a test can tell which steps a
// computation ran and in what order, or that it ran none.
class CalculateChartsTest : public InputDTest {
protected:
    void SetUp() override
    {
        // The start has to come first: the wrappers below keep whatever hook is installed when
        // they are made, and one installed later would replace them.
        InputDTest::SetUp();
        // Each view step logged, then run as the program installed it.
        auto& v = chartdata::ChartDataHooks;
        // Each step is a pointer to the hook and its name. The wrapper keeps a copy of the old
        // function, not the pointer, which would lead it back to itself.
        for (auto [step, name] : { std::pair { &v.Reset_Text_Windows, "Reset_Text_Windows" },
                 { &v.Find_All_Aspects_Within_Time, "Find_All_Aspects_Within_Time" },
                 { &v.Redisplay_Chartwheels, "Redisplay_Chartwheels" }, { &v.showChartMenus, "showChartMenus" },
                 { &v.Refresh_Open_Windows, "Refresh_Open_Windows" } }) {
            *step = [this, inner = *step, name = QString::fromLatin1(name)] {
                log_ << name;
                // A hook may be empty and cannot be called then; its name is logged all the same.
                if (inner)
                    inner();
            };
        }
    }
    void TearDown() override
    {
        // The hooks go back before the program ends, so nothing it does while closing runs a
        // wrapper. That also drops hooks set inside a test, which may refer to its local
        // variables.
        chartdata::ChartDataHooks = saved_;
        InputDTest::TearDown();
    }
    void setNatal(const char* year, const char* month, const char* day)
    {
        input_->txtYear->setText(QLatin1String(year));
        input_->txtMonth->setText(QLatin1String(month));
        input_->txtDay->setText(QLatin1String(day));
    }

    // Taken when the fixture is constructed, before the program starts, so TearDown puts back the
    // hooks from before the start, not those the program installed.
    chartdata::ChartDataCalls saved_ = chartdata::ChartDataHooks;
    QStringList log_;
};

} // namespace

TEST_F(CalculateChartsTest, TheWindowsFollowTheComputationInTheirOrder)
{
    input_->chkExact->setValue(1);
    // A value the computation has to replace: it is 3 afterwards.
    core::Settings.TimeOrbValue = 7;
    log_.clear();
    chartdata::CalculateCharts();
    EXPECT_EQ(log_,
        QStringList({ "Reset_Text_Windows", "Find_All_Aspects_Within_Time", "Redisplay_Chartwheels", "showChartMenus",
            "Refresh_Open_Windows" }));
    EXPECT_EQ(core::Display.Exact_Aspects_On, 1);
    EXPECT_EQ(chartdata::session().Current.ChartRun.Within_Time_Done, 1);
    EXPECT_EQ(core::Settings.TimeOrbValue, 3.0f);
    EXPECT_FALSE(kit::gridCell(QStringLiteral("grdDataOutput"), 1, 2).trimmed().isEmpty()) << "the grid is filled";

    // "Helio" puts the natal heliocentric chart into the display arrays.
    input_->chkExact->setValue(0);
    input_->chkHelio->setValue(1);
    log_.clear();
    chartdata::CalculateCharts();
    // With chkExact off the step is left out altogether, not called to do nothing.
    EXPECT_FALSE(log_.contains("Find_All_Aspects_Within_Time"));
    EXPECT_EQ(core::Display.Exact_Aspects_On, 0);
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(chartdata::session().Current.Positions.Planet_Long[k],
            chartdata::session().Current.Results.Natal_Helio_Long[k])
            << k;
    EXPECT_FALSE(QApplication::overrideCursor()) << "the pointer is restored";
}

// What making a pair current is, in its one step: the data and overflow lists emptied, the
// pair computed in the current chart, the transit date text the last date conversion; and
// the displayed natal chart placed after it.
TEST_F(CalculateChartsTest, TheCurrentChartStepEmptiesTheListsAndKeepsTheTransitDate)
{
    auto& lists = chartdata::session().Current.LineLists;
    lists.Output_Lines = QStringList { "a", "b", "" };
    lists.Output_Lines_Count = 2;
    lists.Overflow_Points = QStringList { "c", "" };
    lists.Overflow_Point_Count = 1;
    // A date this request does not produce, so the check below shows that the transit's text took
    // its place.
    chartdata::session().Current.LastDate.Date_Text = QStringLiteral("01/02/1903");
    engine::ChartRequest request = chartdata::chartRequest();
    request.transit.dateText = QStringLiteral("12/14/2026");
    request.helio = true;
    const engine::ChartOutcome outcome = chartdata::computeCurrentChart(request);
    // The checks below read what the computation stored, so they mean nothing if it was refused.
    ASSERT_TRUE(outcome.natalComputed);
    EXPECT_EQ(lists.Output_Lines_Count, 0);
    // Emptied does not mean length 0: the lists of three and two entries both end as two blank
    // texts with a count of 0.
    EXPECT_EQ(lists.Output_Lines, QStringList(2));
    EXPECT_EQ(lists.Overflow_Point_Count, 0);
    EXPECT_EQ(lists.Overflow_Points, QStringList(2));
    EXPECT_EQ(chartdata::session().Current.LastDate.Date_Text, "12/14/2026");
    EXPECT_EQ(chartdata::session().Current.Input.Natal_Year, request.natal.year);
    // Must follow the computation, as it takes its longitudes from the results just stored; helio
    // in the request makes it choose the heliocentric ones.
    chartdata::placeDisplayedNatalChart(request);
    const engine::PointSelection selection = engine::selectionOf(request.pointSelection);
    // Points the request does not select are passed over, as the two arrays need not agree there.
    for (int k = 1; k <= 10; ++k)
        if (selection.natal[std::size_t(k)])
            EXPECT_EQ(chartdata::session().Current.Positions.Planet_Long[k],
                chartdata::session().Current.Results.Natal_Helio_Long[k])
                << k;
}

TEST_F(CalculateChartsTest, ProgressionBaseTakesThePreviousTransitMomentOnce)
{
    // InputDTest does not put the predictive modes back, so this test saves and restores them
    // itself.
    const engine::PredictiveMode savedPredictive = chartdata::session().Current.Predictive;
    chartdata::session().Current.Predictive = {};
    chartdata::session().Current.Predictive.Progressions_On = -1;
    chartdata::CalculateCharts();
    const double firstTransit = chartdata::session().Current.Angles.Transit_JD;
    // Gives another day that exists in every month: 5 becomes 6, 28 becomes 1, 31 becomes 4. No
    // day maps to itself.
    input_->txtDiurnalDay->setText(QString::number(input_->txtDiurnalDay->text().toInt() % 28 + 1));
    // Asked before the computation, when Transit_JD still holds the earlier moment although the
    // box already shows a new day.
    EXPECT_EQ(chartdata::progressionBase(), firstTransit) << "none set: the last transit moment";
    chartdata::CalculateCharts();
    EXPECT_EQ(chartdata::session().Current.Predictive.Progression_Base_JD, firstTransit);
    // If the transit moment had not moved, the old and the new one could not be told apart and the
    // next check would prove nothing.
    ASSERT_NE(chartdata::session().Current.Angles.Transit_JD, firstTransit);
    // By now the previous transit is the second moment, so a base taken anew at each computation
    // would change here.
    chartdata::CalculateCharts();
    EXPECT_EQ(chartdata::session().Current.Predictive.Progression_Base_JD, firstTransit) << "once set, it stays";
    chartdata::session().Current.Predictive.Progressions_On = 0;
    chartdata::session().Current.Predictive.Progression_Base_JD = 0;
    EXPECT_EQ(chartdata::progressionBase(), 0) << "no progressions: none";
    chartdata::session().Current.Predictive = savedPredictive;
}

TEST_F(CalculateChartsTest, HarmonicAndLensNumbersAsTyped)
{
    // The boxes take two characters.
    struct Case {
        const char* text;
        int harmonic, lens;
    };
    // Leading digits count and the rest is dropped: "5a" gives 5 and "1e" gives 1. A blank, zero
    // or negative text falls back to harmonic 1 and lens 12.
    const Case cases[] = { { "", 1, 12 }, { "0", 1, 12 }, { "-3", 1, 12 }, { "5a", 5, 5 }, { "7", 7, 7 },
        { "12", 12, 12 }, { "00", 1, 12 }, { "1e", 1, 1 }, { " 7", 7, 7 } };
    for (const Case& c : cases) {
        // The three boxes share each text, so one row also shows that the fallback differs between
        // a harmonic and a lens box.
        for (platform::ui::TextBox* box :
            { input_->txtTraditionalHarmonic[0], input_->txtTraditionalHarmonic[1], input_->txtVeskianLens })
            box->setText(QLatin1String(c.text));
        const engine::ChartRequest request = chartdata::chartRequest();
        EXPECT_EQ(request.natalHarmonic, c.harmonic) << "'" << c.text << "'";
        EXPECT_EQ(request.transitHarmonic, c.harmonic) << "'" << c.text << "'";
        EXPECT_EQ(request.lensNumber, c.lens) << "'" << c.text << "'";
        // The request is checked first and then the chart's stored state, so a failure tells
        // whether reading the box or the computation went wrong.
        chartdata::CalculateCharts();
        EXPECT_EQ(chartdata::session().Current.ChartRun.Natal_Harmonic, c.harmonic) << "'" << c.text << "'";
        EXPECT_EQ(chartdata::session().Current.ChartRun.Veskian_Lens_Number, c.lens) << "'" << c.text << "'";
    }
}

TEST_F(CalculateChartsTest, ANatalDateOutsideTheEphemerisKeepsThePreviousChart)
{
    // A good chart has to be there first; without it "unchanged" would say nothing.
    EXPECT_TRUE(chartdata::CalculateCharts());
    const engine::ChartResults before = chartdata::session().Current.Results;
    const engine::ChartInput input = chartdata::session().Current.Input;
    const QString name = chartdata::session().Current.ChartRun.Natal_Chart_Name,
                  date = chartfiles::DateTexts.Natal_Date_Text;
    const QStringList header = chartdata::session().Current.ChartRun.Chart_Header_Lines;
    // Changed so that a name or header taken over too early would differ from the saved one.
    input_->txtName->setText("Refused");
    setNatal("1800", "1", "1"); // the 1750 set is not loaded
    log_.clear();
    ui_.clear();
    EXPECT_FALSE(chartdata::CalculateCharts());
    ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
    EXPECT_EQ(ui_.messages()[0].title, "Error - Some Data Produced Is Inaccurate");
    // Reset_Text_Windows is the first view step of a computation, so an empty log means that the
    // refusal came before the windows were reached.
    EXPECT_TRUE(log_.isEmpty()) << "no window changes, the text windows are not closed: "
                                << log_.join(", ").toStdString();
    // The current chart stays whole: what a window painting or shown later reads of it.
    EXPECT_EQ(chartdata::session().Current.Results.Natal_Geo_Long, before.Natal_Geo_Long);
    EXPECT_EQ(chartdata::session().Current.Input.Natal_Year, input.Natal_Year);
    EXPECT_EQ(chartdata::session().Current.ChartRun.Natal_Chart_Name, name);
    EXPECT_EQ(chartdata::session().Current.ChartRun.Chart_Header_Lines, header);
    EXPECT_EQ(chartfiles::DateTexts.Natal_Date_Text, date);
    EXPECT_FALSE(QApplication::overrideCursor()) << "the pointer is restored";
    // The refusal has to clear the flag too: a call made while it is set is put off, so later
    // requests would no longer compute.
    EXPECT_FALSE(chartdata::InputDRun.Chart_Computation_Running);
}

// Recalc checks the fields as Save As does (coordinate minutes below 60), and the dates and
// the time's minutes: a field no chart can be computed from is named in one message before
// anything is computed, closed or redrawn; the chart, its header and its date stay.
TEST_F(CalculateChartsTest, RecalcRefusesFieldsNoChartIsComputedFrom)
{
    const struct {
        // Typed in the order given, after the boxes have been set back to a valid chart. A field
        // not named keeps its valid value, so month 1 with day 0 is reported as January 2024.
        std::vector<std::pair<const char*, const char*>> fields; // typed over a valid chart
        const char* message; // empty: computed
    } cases[] = {
        { { { "txtMonth", "2" }, { "txtDay", "30" }, { "txtYear", "1990" } },
            "The natal day (30) is not a day of February 1990, which has 28 days. Please correct it." },
        { { { "txtMonth", "4" }, { "txtDay", "31" }, { "txtYear", "2001" } },
            "The natal day (31) is not a day of April 2001, which has 30 days. Please correct it." },
        { { { "txtMonth", "2" }, { "txtDay", "29" }, { "txtYear", "2001" } },
            "The natal day (29) is not a day of February 2001, which has 28 days. Please correct it." },
        { { { "txtMonth", "2" }, { "txtDay", "29" }, { "txtYear", "2000" } }, "" },
        { { { "txtMonth", "1" }, { "txtDay", "0" } },
            "The natal day (0) is not a day of January 2024, which has 31 days. Please correct it." },
        { { { "txtMonth", "13" } }, "The natal month (13) must be from 1 to 12. Please correct it." },
        { { { "txtMonth", "" } }, "The natal month must be from 1 to 12. Please correct it." },
        { { { "txtDiurnalMonth", "6" }, { "txtDiurnalDay", "31" } },
            "The transit day (31) is not a day of June 2024, which has 30 days. Please correct it." },
        { { { "txtLongMin", "60" } }, "The natal longitude minutes (60) must be less than 60. Please correct them." },
        { { { "txtDiurnalLatMin", "75" } },
            "The transit latitude minutes (75) must be less than 60. Please correct them." },
        { { { "txtBirthMinute", "60" } }, "The natal time minutes (60) must be from 0 to 59. Please correct them." },
        { { { "txtDiurnalMinute", "99" } },
            "The transit time minutes (99) must be from 0 to 59. Please correct them." },
    };
    // Sets back each box that a row of the table changes, so one row's refused text does not reach
    // the next.
    const auto valid = [this] {
        for (auto [name, text] : { std::pair { "txtMonth", "3" }, { "txtDay", "5" }, { "txtYear", "2024" },
                 { "txtBirthMinute", "7" }, { "txtLongMin", "0" }, { "txtDiurnalMonth", "3" }, { "txtDiurnalDay", "5" },
                 { "txtDiurnalYear", "2024" }, { "txtDiurnalMinute", "7" }, { "txtDiurnalLatMin", "0" } })
            input_->findChild<platform::ui::TextBox*>(QLatin1String(name))->setText(QLatin1String(text));
    };
    for (const auto& c : cases) {
        QString typed;
        for (auto [name, text] : c.fields)
            typed += QStringLiteral("%1=%2 ").arg(QLatin1String(name), QLatin1String(text));
        SCOPED_TRACE(typed.toStdString());
        valid();
        // Computes the valid chart, so that the copies below belong to it and not to the row
        // before.
        kit::click(QStringLiteral("cmdOK"));
        const engine::ChartResults before = chartdata::session().Current.Results;
        const engine::ChartInput input = chartdata::session().Current.Input;
        const QString dateText = chartfiles::DateTexts.Natal_Date_Text;
        // The header is rebuilt here and again after the refusal, so the two differ only if the
        // state it is made from has changed.
        chartdata::Set_Chart_Header_Lines();
        const QStringList header = chartdata::session().Current.ChartRun.Chart_Header_Lines;
        for (auto [name, text] : c.fields) {
            kit::typeInto(QLatin1String(name), QLatin1String(text));
            // With an empty text there is nothing to type, so Delete is what empties the box.
            if (!*text)
                kit::pressKey(QLatin1String(name), Qt::Key_Delete);
        }
        // Stops the test if the last box holds something else than the row says, since the message
        // checked below would then belong to another input.
        ASSERT_EQ(input_->findChild<platform::ui::TextBox*>(QLatin1String(c.fields.back().first))->text(),
            QLatin1String(c.fields.back().second));
        log_.clear();
        ui_.clear();
        kit::click(QStringLiteral("cmdOK"));
        // The row for 29 February 2000 comes here: 2000 divides by 400 and is a leap year, while
        // the same day of 2001 is refused.
        if (!*c.message) {
            EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
            EXPECT_EQ(chartdata::session().Current.Input.Natal_Day, 29);
            continue;
        }
        ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
        EXPECT_EQ(ui_.messages()[0].prompt, QLatin1String(c.message));
        EXPECT_EQ(ui_.messages()[0].title, QStringLiteral("Chart not computed"));
        EXPECT_TRUE(log_.isEmpty()) << "nothing closed or redrawn: " << log_.join(u' ').toStdString();
        EXPECT_EQ(chartdata::session().Current.Results.Natal_Geo_Long, before.Natal_Geo_Long);
        EXPECT_EQ(chartdata::session().Current.Results.Transit_Geo_Long, before.Transit_Geo_Long);
        EXPECT_EQ(chartdata::session().Current.Input.Natal_Day, input.Natal_Day);
        EXPECT_EQ(chartdata::session().Current.Input.Transit_Day, input.Transit_Day);
        EXPECT_EQ(chartdata::session().Current.Input.Natal_Longitude, input.Natal_Longitude);
        EXPECT_EQ(chartfiles::DateTexts.Natal_Date_Text, dateText);
        chartdata::Set_Chart_Header_Lines();
        EXPECT_EQ(chartdata::session().Current.ChartRun.Chart_Header_Lines, header);
    }

    // The spin buttons keep stepping past a month's end into the next month: 28 February
    // 2023 and one day up is 1 March, which computes.
    valid();
    for (auto [name, text] : { std::pair { "txtMonth", "2" }, { "txtDay", "28" }, { "txtYear", "2023" } })
        kit::typeInto(QLatin1String(name), QLatin1String(text));
    // 2023 is no leap year, so the step from 28 has to carry into the month box as well. Stopping
    // at 29 February would leave a date that Recalc refuses.
    input_->udDay->stepUp();
    EXPECT_EQ(input_->txtMonth->text(), QStringLiteral("3"));
    EXPECT_EQ(input_->txtDay->text(), QStringLiteral("1"));
    ui_.clear();
    kit::click(QStringLiteral("cmdOK"));
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    EXPECT_EQ(chartdata::session().Current.Input.Natal_Month, 3);
    EXPECT_EQ(chartdata::session().Current.Input.Natal_Day, 1);
}

// Recalc reads the hours on the 12-hour clock and refuses one outside 1 to 12 itself, naming
// it, for a path that skips the boxes' own rule (here the rule is disconnected): "13 A.M."
// was computed as 13:xx, 0 as midnight, 24 as noon of the next day.
TEST_F(CalculateChartsTest, RecalcRefusesAnHourOutsideTheTwelveHourClock)
{
    // The null receiver and slot cut every connection of this signal, so the hours set below stay
    // in the box as given. This lasts for one test, since each test starts its own program.
    QObject::disconnect(input_->txtBirthHour, &platform::ui::TextBox::Change, nullptr, nullptr);
    QObject::disconnect(input_->txtDiurnalHour, &platform::ui::TextBox::Change, nullptr, nullptr);
    const struct {
        const char* box;
        const char* text;
        const char* message; // empty: computed
    } cases[] = {
        { "txtBirthHour", "13", "The natal hour (13) must be from 1 to 12. Please correct it." },
        { "txtBirthHour", "0", "The natal hour (0) must be from 1 to 12. Please correct it." },
        { "txtBirthHour", "24", "The natal hour (24) must be from 1 to 12. Please correct it." },
        { "txtBirthHour", "", "The natal hour must be from 1 to 12. Please correct it." },
        { "txtDiurnalHour", "13", "The transit hour (13) must be from 1 to 12. Please correct it." },
        { "txtDiurnalHour", "0", "The transit hour (0) must be from 1 to 12. Please correct it." },
        { "txtBirthHour", "12", "" },
        { "txtDiurnalHour", "1", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + "=" + c.text);
        // Both hours go back to 10 A.M., so that only the box under test can cause a refusal.
        input_->txtBirthHour->setText(QStringLiteral("10"));
        input_->txtDiurnalHour->setText(QStringLiteral("10"));
        input_->optAM->setValue(true);
        input_->optDiurnalAM->setValue(true);
        kit::click(QStringLiteral("cmdOK"));
        const engine::ChartResults before = chartdata::session().Current.Results;
        const engine::ChartInput input = chartdata::session().Current.Input;
        // The stored hour carries the minutes as hundredths: 10:07 is 10.07, not 10 + 7/60. The
        // assertion makes sure the valid chart is the stored one before the box is changed.
        ASSERT_FLOAT_EQ(input.Natal_Hour, 10 + input_->txtBirthMinute->text().toFloat() / 100);
        input_->findChild<platform::ui::TextBox*>(QLatin1String(c.box))->setText(QLatin1String(c.text));
        log_.clear();
        ui_.clear();
        kit::click(QStringLiteral("cmdOK"));
        // Both ends of the clock are accepted, 12 tried in the natal box and 1 in the transit box.
        if (!*c.message) {
            EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
            EXPECT_FALSE(log_.isEmpty()) << "computed and shown";
            continue;
        }
        ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
        EXPECT_EQ(ui_.messages()[0].prompt, QLatin1String(c.message));
        EXPECT_EQ(ui_.messages()[0].title, QStringLiteral("Chart not computed"));
        EXPECT_TRUE(log_.isEmpty()) << "nothing closed or redrawn: " << log_.join(u' ').toStdString();
        EXPECT_EQ(chartdata::session().Current.Results.Natal_Geo_Long, before.Natal_Geo_Long);
        EXPECT_EQ(chartdata::session().Current.Results.Transit_Geo_Long, before.Transit_Geo_Long);
        EXPECT_EQ(chartdata::session().Current.Input.Natal_Hour, input.Natal_Hour);
        EXPECT_EQ(chartdata::session().Current.Input.Transit_Hour, input.Transit_Hour);
    }
}

TEST_F(CalculateChartsTest, AComputationAskedForDuringTheYieldRunsAfterTheFirst)
{
    input_->txtDiurnalYear->setText("2026");
    input_->txtDiurnalMonth->setText("12");
    input_->txtDiurnalDay->setText("14");
    bool asked = false;
    // A queued "Recalc" of another date, run by the computation's one yield.
    QTimer::singleShot(0, [&] {
        input_->txtDiurnalDay->setText("15");
        // Does not compute here: it notes that another computation is wanted and returns, with the
        // first one still running.
        chartdata::CalculateCharts();
        asked = true;
        EXPECT_TRUE(chartdata::InputDRun.Chart_Computation_Running);
    });
    log_.clear();
    chartdata::CalculateCharts();
    // Shows that the computation did yield; otherwise the timer would not have fired before this
    // line.
    EXPECT_TRUE(asked);
    // The menus are shown once for each finished computation, so their log entries count the
    // computations.
    EXPECT_EQ(log_.count("showChartMenus"), 2) << "the second ran after the first";
    // The second computation reads the fields anew instead of repeating the request for the 14th.
    EXPECT_EQ(chartdata::session().Current.Input.Transit_Day, 15) << "and saw the new date";
    EXPECT_FALSE(chartdata::InputDRun.Chart_Computation_Running);
    EXPECT_FALSE(chartdata::InputDRun.Chart_Computation_Pending);
}

// The same chart computed through InputD and by a process with no window, in the default
// modes and in each mode another window sets: the sidereal zodiac (each offset), the solar
// arc and the Vertex as point 20. (The progression base is the windows', not the chart's.)
TEST_F(CalculateChartsTest, ARequestComputedWithNoWindowGivesTheSameChart)
{
    // Every core point and the Vertex in both charts; two charts of many aspects.
    QString opts(2 * core::Num_Points, QLatin1Char('0'));
    // The text holds a flag for each natal point and then one for each transit point, so point p
    // is at p - 1 and at Num_Points + p - 1: point 20 is at 19 and Num_Points + 19.
    for (int p = 1; p <= 20; ++p)
        opts[p - 1] = opts[core::Num_Points + p - 1] = QLatin1Char('1');
    core::Settings.Geo_Opts = opts;
    setNatal("1987", "6", "21");
    input_->txtBirthHour->setText("9");
    input_->txtBirthMinute->setText("45");
    input_->txtTZ->setText("5");
    input_->txtLongDeg->setText("87");
    input_->txtLongMin->setText("38");
    input_->txtLatDeg->setText("41");
    input_->txtLatMin->setText("50");
    input_->txtTraditionalHarmonic[1]->setText("2");
    input_->txtOrb_gl->setText("4.5");
    // The chart as the computation leaves it, before the wheels draw (their set-ups place
    // the displayed chart in houses again); the second of two, as the dump wants it.
    QString windowDump;
    auto& wheels = chartdata::ChartDataHooks.Redisplay_Chartwheels;
    // The capture copies the present hook before the assignment replaces it, so the drawing still
    // happens, after the dump. Each computation overwrites windowDump and the last one stays.
    wheels = [&, inner = wheels] {
        windowDump = chartdump::chartDump(chartdata::session().Current, opts);
        inner();
    };
    // These modes are not among the state that the fixtures put back, so the test saves them
    // itself.
    const engine::SiderealMode savedSidereal = chartdata::session().Current.Sidereal;
    const engine::PredictiveMode savedPredictive = chartdata::session().Current.Predictive;
    const int savedToggle = core::Run.PoF_Vertex_Toggle;
    // Run before each case, so that the modes do not add up from one case to the next.
    const auto defaults = [&] {
        chartdata::session().Current.Sidereal = {};
        chartdata::session().Current.Predictive = {};
        core::Run.PoF_Vertex_Toggle = -1;
    };
    struct Case {
        const char* name;
        std::function<void()> modes;
    };
    // The default case must stay first, as the others are compared with dumps[0], and the failure
    // texts look up the name by the same index.
    const Case cases[] = {
        { "default modes", [] {} },
        { "sidereal by the SVP", [] { chartdata::session().Current.Sidereal.Sidereal_On = -1; } },
        { "sidereal by the true ayanamsa",
            [] {
                chartdata::session().Current.Sidereal.Sidereal_On = -1;
                chartdata::session().Current.Sidereal.SVP_Selected = false;
            } },
        { "solar arc",
            [] {
                chartdata::session().Current.Predictive.Solar_Arc_On = -1;
                // The two arcs differ, so that mixing them up would change the chart. Both values
                // are exact as floats.
                chartdata::session().Current.Predictive.Solar_Arc_Geo = 31.25f;
                chartdata::session().Current.Predictive.Solar_Arc_Helio = 30.5f;
            } },
        { "the Vertex as point 20", [] { core::Run.PoF_Vertex_Toggle = 0; } },
    };
    QStringList dumps;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        defaults();
        c.modes();
        chartdata::CalculateCharts();
        chartdata::CalculateCharts();

        // Made after the modes are set: the other process shares no memory with this one and has
        // to learn them from the request.
        const engine::ChartRequest request = chartdata::chartRequest();
        QProcess headless;
        headless.start(QStringLiteral(CALVORIN_CHART_FROM_REQUEST), { platform::App_Path() });
        ASSERT_TRUE(headless.waitForStarted());
        headless.write(chartdump::requestText(request).toUtf8());
        // Ends the input, so that a reader waiting for the rest of the request can go on.
        headless.closeWriteChannel();
        // A process that hangs fails the test after 60 seconds instead of holding up the whole
        // run.
        ASSERT_TRUE(headless.waitForFinished(60000));
        ASSERT_EQ(headless.exitCode(), 0) << headless.readAllStandardError().toStdString();
        const QString headlessDump = QString::fromUtf8(headless.readAllStandardOutput());
        const QStringList ours = windowDump.split(u'\n'), theirs = headlessDump.split(u'\n');
        // Must hold before the loop, which indexes both lists by the same k.
        ASSERT_EQ(theirs.size(), ours.size());
        for (qsizetype k = 0; k < ours.size(); ++k)
            EXPECT_EQ(theirs[k], ours[k]) << "line " << k;
        // Charts with hardly any aspects would agree too easily; more than five transit-to-natal
        // rows give the comparison something to compare.
        EXPECT_GT(chartdata::session().Current.Aspects.TN_Long.count(), 5);
        dumps << windowDump;
    }
    // The modes reached the charts: each differs from the default one.
    for (qsizetype k = 1; k < dumps.size(); ++k)
        EXPECT_NE(dumps[k], dumps[0]) << cases[k].name;
    defaults();
    chartdata::session().Current.Sidereal = savedSidereal;
    chartdata::session().Current.Predictive = savedPredictive;
    core::Run.PoF_Vertex_Toggle = savedToggle;
}

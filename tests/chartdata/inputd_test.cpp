// The data-entry window in the started program: its load, the chart input readers, the
// point switches, the display switches, the grid click, "Load As Transit" and stepping
// the fields with the spin buttons.
#include "InputDFixture.h"
#include "aspectgrids/AspectGridsState.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/ChartInput.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/PositionGrids.h"
#include "chartdata/SmallWindows.h"
#include "chartfiles/ChartFilesState.h"
#include "core/AppState.h"
#include "engine/ChartComputation.h"
#include "engine/ChartRequest.h"
#include "engine/EngineState.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/TextBox.h"
#include "wheels/WheelsState.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QPushButton>

using chartdata_test::control;
using chartdata_test::InputDTest;
using platform::ui::CheckBox;
using platform::ui::OptionButton;
using platform::ui::SpinButton;
using platform::ui::TextBox;

namespace {

QString txt(const char* name)
{
    return control<TextBox>(QString::fromLatin1(name))->text();
}
// Reads an option button by its object name, as txt() reads a text box.
bool opt(const char* name)
{
    return control<OptionButton>(QString::fromLatin1(name))->Value();
}

// The natal fields as "month/day/year hour:minute AM|PM".
QString natalMoment()
{
    // The half is read from the P.M. button alone, so "AM" here means that P.M. is not selected.
    // Minutes come as the box shows them: seven minutes past three reads "3:7".
    return txt("txtMonth") + u'/' + txt("txtDay") + u'/' + txt("txtYear") + u' ' + txt("txtBirthHour") + u':'
        + txt("txtBirthMinute") + (opt("optPM") ? QStringLiteral(" PM") : QStringLiteral(" AM"));
}
QString transitMoment()
{
    return txt("txtDiurnalMonth") + u'/' + txt("txtDiurnalDay") + u'/' + txt("txtDiurnalYear") + u' '
        + txt("txtDiurnalHour") + u':' + txt("txtDiurnalMinute")
        + (opt("optDiurnalPM") ? QStringLiteral(" PM") : QStringLiteral(" AM"));
}

// Tab into a field (its text is selected) and type over it, as a user does.
void typeOver(const char* name, const QString& text)
{
    // Focus goes to another control first, so that entering the field is a real focus-in that
    // selects the old text. If the field already had the focus, the keys would be added to what
    // stands there.
    if (chartdata::InputD* w = chartdata::loadedInputD())
        w->cmdOK->setFocus(Qt::OtherFocusReason);
    kit::typeInto(QString::fromLatin1(name), text, false);
}

// Takes one step on the named spin button, up for a positive direction and down otherwise. The
// assertion leaves this helper alone, not the calling test, and records the missing name.
void spin(const char* name, int direction)
{
    auto* s = control<SpinButton>(QString::fromLatin1(name));
    ASSERT_NE(s, nullptr) << name;
    if (direction > 0)
        s->stepUp();
    else
        s->stepDown();
}

// Recreates InputD (closing it first), which runs its loading again.
chartdata::InputD* reloadInputD()
{
    if (chartdata::InputD* w = chartdata::loadedInputD()) {
        // In the main window the form sits in an MDI frame, and closing the frame takes the form
        // with it. A form without a frame is deleted directly.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            sub->close();
        else
            delete w;
    }
    // Closing leaves the deletion waiting as an event. It is carried out here so that the old
    // window is gone before inputD() is asked, and a new one has to be built and loaded.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return chartdata::inputD();
}

} // namespace

// The fixture sets the clock, so "now" is a known moment: 15:07 on 5 March 2024, shown as 3:7 PM.
// Natal and transit fields both start from it and from the same place.
TEST_F(InputDTest, LoadShowsThePresentMomentAndTheDefaultPlace)
{
    EXPECT_EQ(input_->windowTitle(), "Data Input");
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(input_->parentWidget()), nullptr) << "InputD is an MDI child";
    EXPECT_EQ(txt("txtName"), "Now");
    EXPECT_EQ(natalMoment(), "3/5/2024 3:7 PM");
    EXPECT_EQ(txt("txtDiurnalName"), "Transits");
    EXPECT_EQ(transitMoment(), "3/5/2024 3:7 PM");
    // The transit boxes carry the natal names with a longer prefix, txtTZ and txtDiurnalTZ for
    // example, so one loop checks both places.
    for (const char* prefix : { "txt", "txtDiurnal" }) {
        const QString p = QString::fromLatin1(prefix);
        EXPECT_EQ(control<TextBox>(p + "TZ")->text(), "5");
        EXPECT_EQ(control<TextBox>(p + "LongDeg")->text(), "73");
        EXPECT_EQ(control<TextBox>(p + "LongMin")->text(), "59");
        EXPECT_EQ(control<TextBox>(p + "LatDeg")->text(), "40");
        EXPECT_EQ(control<TextBox>(p + "LatMin")->text(), "46");
    }
    EXPECT_TRUE(opt("optWest") && opt("optNorth") && opt("optDiurnalWest") && opt("optDiurnalNorth"));
    EXPECT_EQ(txt("txtPlace"), "");
    const std::pair<const char*, const char*> starts[]
        = { { "txtOrb_gl", "3.00" }, { "txtOrb_gd", "1.20" }, { "txtOrb_hl", "3.00" }, { "txtOrb_hlat", "0.30" },
              { "txtDelta", "1.0 d" }, { "txtNatTran", "n" }, { "txtVeskianLens", "12" } };
    for (auto [name, start] : starts)
        EXPECT_EQ(txt(name), start) << name;
    EXPECT_EQ(input_->txtTraditionalHarmonic[0]->text(), "1");
    EXPECT_EQ(input_->txtTraditionalHarmonic[1]->text(), "1");
    for (const char* box : { "chkHelio", "chkExact", "chkShowGrids", "chkAspectsOnly", "chkDrgs", "chkApplyingOnly" })
        EXPECT_EQ(control<CheckBox>(QString::fromLatin1(box))->Value(), 0) << box;
    // isHidden() tells whether the box itself was hidden, whatever the state of its parents. These
    // boxes still exist and work, as the point switch test shows by ticking one from code.
    for (int i = 6; i <= 9; ++i)
        EXPECT_TRUE(control<CheckBox>(QStringLiteral("Check%1").arg(i))->isHidden());
    for (const char* caption : { "cmdOK", "cmdNow", "cmdNowTransit", "cmdPrev", "cmdNext", "cmdLoadAsTransit" })
        EXPECT_NE(control<QPushButton>(QString::fromLatin1(caption)), nullptr) << caption;
    EXPECT_EQ(control<QPushButton>(QStringLiteral("cmdOK"))->text(), "Recalc");
    // The trailing blanks belong to the heading, so the comparison includes them.
    EXPECT_EQ(kit::gridCell(QStringLiteral("grdDataOutput"), 0, 2), "G Long   ");
    // The request the fields make.
    const engine::ChartRequest request = chartdata::chartRequest();
    // The request holds numbers read from the boxes: "1.20" becomes 1.2 and "0.30" becomes 0.3.
    EXPECT_EQ(request.orbs.geoDecl, 1.2);
    EXPECT_EQ(request.orbs.helioLat, 0.3);
    // The boxes start with the default orbs, so the request holds them.
    const engine::AspectOrbs defaults;
    EXPECT_EQ(request.orbs.geoLong, defaults.geoLong);
    EXPECT_EQ(request.orbs.geoDecl, defaults.geoDecl);
    EXPECT_EQ(request.orbs.helioLong, defaults.helioLong);
    EXPECT_EQ(request.orbs.helioLat, defaults.helioLat);
    EXPECT_EQ(request.transitHarmonic, 1);
    EXPECT_EQ(request.lensNumber, 12);
}

// Zones count hours west of Greenwich (New York 5, Paris -1): every zone box says so when
// the mouse rests on it, and the help file says it with the data-entry window.
TEST_F(InputDTest, ZoneBoxesAndHelpSayZonesAreHoursWestOfGreenwich)
{
    // The data-entry window is open already through the fixture; the other two windows with zone
    // boxes are opened by their menu commands before the search.
    kit::trigger(QStringLiteral("mnuAPDOpenXferDataWindow"));
    kit::trigger(QStringLiteral("mnuConvert3FieldsCSV_to_OPT"));
    // The count guards the loops: if the boxes were renamed, nothing would match the "TZ" ending
    // and the tooltip checks would pass without having run.
    int boxes = 0;
    for (const char* window : { "InputD", "frmDB_Transfer_Form", "frmCSV_to_OPT_Form" }) {
        QWidget* w = kit::findWidget(QLatin1String(window));
        ASSERT_NE(w, nullptr) << window;
        for (auto* box : w->findChildren<TextBox*>()) {
            if (!box->objectName().endsWith(QLatin1String("TZ")))
                continue;
            ++boxes;
            const QString tip = box->toolTip();
            for (const char* says :
                { "hours WEST of Greenwich", "New York 5", "Paris -1", "east of Greenwich are negative" })
                EXPECT_TRUE(tip.contains(QLatin1String(says)))
                    << window << "." << box->objectName().toStdString() << ": " << tip.toStdString();
        }
    }
    EXPECT_EQ(boxes, 5) << "InputD's two, the transfer window's two, the list import's one";
    const QString help = QString::fromLatin1(folder_.read(QStringLiteral("help.txt")));
    EXPECT_TRUE(help.contains(QLatin1String("Time zones are hours WEST of Greenwich")));
    EXPECT_TRUE(help.contains(QLatin1String("New York is 5")));
    EXPECT_TRUE(help.contains(QLatin1String("Paris -1")));
}

// Both setters turn the clock's 24-hour time into an hour and a half of the day. The cases stand
// on both sides of the change: 0:30 is 12:30 A.M., 11:59 stays A.M., 12:00 is 12 P.M. and 23:05
// becomes 11:5 P.M.
TEST_F(InputDTest, NowSettersTakeAmPmFromTheHour)
{
    struct Case {
        QTime time;
        const char* shown;
    };
    const Case cases[] = { { QTime(0, 30), "3/5/2024 12:30 AM" }, { QTime(12, 0), "3/5/2024 12:0 PM" },
        { QTime(11, 59), "3/5/2024 11:59 AM" }, { QTime(23, 5), "3/5/2024 11:5 PM" },
        { QTime(9, 0), "3/5/2024 9:0 AM" } };
    for (const Case& c : cases) {
        // now_ is the fixture's clock. It has to be changed before the setters are called, as they
        // read the time from it.
        now_ = inZone(QDate(2024, 3, 5), c.time);
        chartdata::Set_Natal_Time_Now();
        chartdata::Set_Transit_Time_Now();
        EXPECT_EQ(natalMoment(), c.shown) << c.time.toString().toStdString();
        EXPECT_EQ(transitMoment(), c.shown) << c.time.toString().toStdString();
    }
    // The setters write into hour boxes that have the hour rule attached, so this also shows that
    // filling them by code raises no warning.
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

// Separates the time from the rest of the entry: the "Now" buttons replace the moment and the name
// but leave the place, while Set_Transit_Time_Now, called directly, leaves the transit name as
// well.
TEST_F(InputDTest, NowButtonsLeaveThePlaceAndTheTransitName)
{
    typeOver("txtPlace", QStringLiteral("Paris"));
    typeOver("txtDiurnalName", QStringLiteral("Smith"));
    typeOver("txtDiurnalLongDeg", QStringLiteral("2"));
    // The clock moves on after the window has loaded, so a moment of 7/1/2025 can only come from
    // the button and not from the load.
    now_ = inZone(QDate(2025, 7, 1), QTime(8, 15));
    typeOver("txtName", QStringLiteral("Jones"));
    kit::click(QStringLiteral("cmdNow"));
    EXPECT_EQ(txt("txtName"), "Now");
    EXPECT_EQ(txt("txtPlace"), "Paris");
    EXPECT_EQ(natalMoment(), "7/1/2025 8:15 AM");
    // Called directly this writes the time and keeps "Smith"; the button clicked below writes
    // "Now" over that name.
    chartdata::Set_Transit_Time_Now();
    EXPECT_EQ(txt("txtDiurnalName"), "Smith");
    EXPECT_EQ(txt("txtDiurnalLongDeg"), "2");
    kit::click(QStringLiteral("cmdNowTransit"));
    EXPECT_EQ(txt("txtDiurnalName"), "Now");
    EXPECT_EQ(transitMoment(), "7/1/2025 8:15 AM");
}

// Follows one typed chart from the boxes to the moment read from them, then through Recalc into
// the session's input, and from there into the header lines. Later parts change single fields and
// build on what the earlier ones left.
TEST_F(InputDTest, TypedChartReachesTheChartInput)
{
    typeOver("txtMonth", QStringLiteral("05"));
    typeOver("txtDay", QStringLiteral("17"));
    typeOver("txtYear", QStringLiteral("1960"));
    typeOver("txtBirthHour", QStringLiteral("3"));
    kit::click(QStringLiteral("optPM"));
    typeOver("txtBirthMinute", QStringLiteral("45"));
    typeOver("txtTZ", QStringLiteral("-5.5"));
    typeOver("txtLongDeg", QStringLiteral("73"));
    typeOver("txtLongMin", QStringLiteral("59"));
    kit::click(QStringLiteral("optEast"));
    typeOver("txtLatDeg", QStringLiteral("40"));
    typeOver("txtLatMin", QStringLiteral("46"));
    kit::click(QStringLiteral("optSouth"));
    const engine::ChartMoment m = chartdata::Get_Natal_Input();
    EXPECT_EQ(m.year, 1960);
    EXPECT_EQ(m.month, 5);
    EXPECT_EQ(m.day, 17);
    // Hours and minutes are packed as hour.minutes, not as a decimal fraction: 3 hours 45 minutes
    // is 3 + 45/100 = 3.45. Degrees and minutes are packed the same way.
    EXPECT_FLOAT_EQ(m.hour, 3.45f);
    EXPECT_EQ(m.ampm, "P.M.");
    EXPECT_FLOAT_EQ(m.zone, -5.5f);
    // East is negative, in line with zones counted westward: 73 degrees 59 minutes East is -73.59.
    // South is negative in the latitude.
    EXPECT_FLOAT_EQ(m.longitude, -73.59f);
    EXPECT_EQ(m.eastWest, "East");
    EXPECT_FLOAT_EQ(m.latitude, -40.46f);
    EXPECT_EQ(m.northSouth, "South");
    // The date text is joined from the boxes as typed, so the leading zero of "05" stays, while
    // the month number above is plain 5.
    EXPECT_EQ(m.dateText, "05/17/1960");
    // A computation takes the chart into the chart input and the date texts.
    kit::click(QStringLiteral("cmdOK"));
    const auto& in = chartdata::session().Current.Input;
    EXPECT_EQ(in.Natal_Year, 1960);
    EXPECT_FLOAT_EQ(in.Natal_Hour, 3.45f);
    EXPECT_EQ(in.Natal_AMPM, "P.M.");
    EXPECT_FLOAT_EQ(in.Natal_Longitude, -73.59f);
    EXPECT_EQ(in.Natal_NorthSouth, "South");
    EXPECT_EQ(chartfiles::DateTexts.Natal_Date_Text, "05/17/1960");

    // 0 degrees 0 minutes East reads as West; day-month order joins day first.
    typeOver("txtLongDeg", QStringLiteral("0"));
    // The East button is still selected from above, so the "West" read below comes from the zero
    // longitude and not from the buttons.
    typeOver("txtLongMin", QStringLiteral("0"));
    // A switch of the whole program, so it is put back to 0 once the header lines are made. The
    // transit date read further down relies on that and comes out month first.
    core::Run.Day_Month_Order = 1;
    const engine::ChartMoment west = chartdata::Get_Natal_Input();
    EXPECT_EQ(west.eastWest, "West");
    EXPECT_EQ(west.dateText, "17/05/1960");

    // Stands in for Recalc: the header lines are built from the session's input and the date text,
    // so both have to be filled before Set_Chart_Header_Lines is called.
    engine::setChartInput(west, false, chartdata::session().Current.Input);
    chartfiles::DateTexts.Natal_Date_Text = west.dateText;
    chartdata::Set_Chart_Header_Lines();
    core::Run.Day_Month_Order = 0;
    const QStringList& lines = chartdata::session().Current.ChartRun.Chart_Header_Lines;
    // Asserted before the lines are indexed, since a shorter list would make the reads below run
    // past its end.
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[2], "17 May 1960");
    EXPECT_EQ(lines[3], "3.45 P.M. (-5.5)");
    EXPECT_EQ(lines[4], "0.00 West");
    EXPECT_EQ(lines[5], "40.46 South");
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[7], "");

    const engine::ChartMoment transit = chartdata::Get_Transit_Input();
    EXPECT_EQ(transit.year, 2024);
    // Minute 7 packs as 3 + 7/100 = 3.07, not as 3.7.
    EXPECT_FLOAT_EQ(transit.hour, 3.07f);
    EXPECT_EQ(transit.dateText, "3/5/2024");

    // Numbers no field can hold (a damaged chart file puts them there) are held at the
    // bounds of their types, also in the header lines.
    kit::find<platform::ui::TextBox>(QStringLiteral("txtYear"))->setText(QStringLiteral("9e99"));
    // Set directly, because a typed "e" would be swallowed by a key filter. 9e9 is beyond a 16-bit
    // integer, so the month is held at 32767; having no name, it appears as a number in the header
    // line.
    kit::find<platform::ui::TextBox>(QStringLiteral("txtMonth"))->setText(QStringLiteral("9e9"));
    const engine::ChartMoment big = chartdata::Get_Natal_Input();
    EXPECT_EQ(big.year, 32767);
    EXPECT_EQ(big.month, 32767);
    engine::setChartInput(big, false, chartdata::session().Current.Input);
    chartfiles::DateTexts.Natal_Date_Text = big.dateText;
    chartdata::Set_Chart_Header_Lines();
    EXPECT_EQ(chartdata::session().Current.ChartRun.Chart_Header_Lines[2], "17 32767 32767");
}

// Here the keys go through the real window one by one, so filters and the hour rule work together:
// "1" stands as an hour, then "15" turns into 3 and selects P.M.
TEST_F(InputDTest, HourFieldTypedAsUserKeepsTwelveHourForm)
{
    typeOver("txtBirthHour", QStringLiteral("15"));
    EXPECT_EQ(txt("txtBirthHour"), "3");
    EXPECT_TRUE(opt("optPM"));
    kit::click(QStringLiteral("optAM"));
    typeOver("txtBirthHour", QStringLiteral("0"));
    EXPECT_EQ(txt("txtBirthHour"), "12");
    EXPECT_TRUE(opt("optAM"));
    // Backspace empties the field: the warning names the transit hour there.
    kit::typeInto(QStringLiteral("txtDiurnalHour"), QString(), false);
    kit::pressKey(QStringLiteral("txtDiurnalHour"), Qt::Key_Backspace);
    ASSERT_FALSE(ui_.messages().isEmpty());
    EXPECT_EQ(ui_.messages().back().prompt, "Please fill in a value for transit hour.");
    EXPECT_EQ(txt("txtDiurnalHour"), "");
    // Filters: letters never reach a digits field; the zone takes "-" and ".".
    typeOver("txtDay", QStringLiteral("1a-.2"));
    EXPECT_EQ(txt("txtDay"), "12");
    typeOver("txtTZ", QStringLiteral("-5.5/"));
    EXPECT_EQ(txt("txtTZ"), "-5.5");
    // An orb box takes a point but no minus, so the same kind of input that the zone box keeps
    // negative comes out positive here.
    typeOver("txtOrb_gl", QStringLiteral("-1.20"));
    EXPECT_EQ(txt("txtOrb_gl"), "1.20");
}

// An hour of the 24-hour clock typed into either hour box becomes its 12-hour form, as the
// box's own message says, whichever half was selected: 0 is midnight, 12 A.M. (from P.M.
// it once gave noon, a chart twelve hours off), 13 to 23 their P.M. hour; 12 keeps its
// half. Recalc computes that hour.
TEST_F(InputDTest, TypedHoursOfTheDayBecomeTheirTwelveHourForm)
{
    struct Case {
        const char* typed;
        bool pmBefore;
        float hour; // as the chart takes it: the 12-hour clock with its half
        bool pm;
    };
    // Each chart has minute 30, so the expected hour is the shown hour plus .30: 0 typed with P.M.
    // selected gives 12.30 with A.M., half past midnight.
    const Case cases[] = {
        { "0", false, 12.30f, false },
        { "0", true, 12.30f, false },
        { "12", false, 12.30f, false },
        { "12", true, 12.30f, true },
        { "13", false, 1.30f, true },
        { "13", true, 1.30f, true },
        { "23", false, 11.30f, true },
        { "23", true, 11.30f, true },
    };
    for (const bool transit : { false, true }) {
        const char* hourBox = transit ? "txtDiurnalHour" : "txtBirthHour";
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(hourBox) + " " + c.typed + (c.pmBefore ? " from P.M." : " from A.M."));
            typeOver(transit ? "txtDiurnalMinute" : "txtBirthMinute", QStringLiteral("30"));
            // The half is clicked before the hour is typed. The other way round, the click would
            // overwrite the half the rule has just chosen.
            kit::click(QLatin1String(
                transit ? (c.pmBefore ? "optDiurnalPM" : "optDiurnalAM") : (c.pmBefore ? "optPM" : "optAM")));
            typeOver(hourBox, QString::fromLatin1(c.typed));
            // Recalc copies the boxes into the session's input, which is what the checks below
            // read.
            kit::click(QStringLiteral("cmdOK"));
            const auto& in = chartdata::session().Current.Input;
            EXPECT_FLOAT_EQ(transit ? in.Transit_Hour : in.Natal_Hour, c.hour);
            EXPECT_EQ(transit ? in.Transit_AMPM : in.Natal_AMPM, c.pm ? "P.M." : "A.M.");
        }
    }
    // A warning in an earlier pass would still be in the list, so this one check at the end covers
    // both boxes and each typed hour.
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

// Hour 24 (or more) typed into an hour box is refused with a message naming the box, which
// keeps the hour it had; Recalc then computes that hour. (24 used to become 12 P.M.
// without a word: a chart twelve hours off.)
TEST_F(InputDTest, HourPastTheDayIsRefusedNamingTheBox)
{
    const struct {
        const char* box;
        const char* am;
        const char* pm;
        const char* typed;
        const char* field;
        const char* left; // typed key by key: the first digit stood
    } cases[] = {
        { "txtBirthHour", "optAM", "optPM", "24", "birth hour", "2" },
        { "txtDiurnalHour", "optDiurnalAM", "optDiurnalPM", "24", "transit hour", "2" },
        { "txtBirthHour", "optAM", "optPM", "36", "birth hour", "3" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        typeOver(c.box, QStringLiteral("9"));
        // The 9 is typed and its half chosen first, then the message list is emptied, so that the
        // single message expected below comes from the refused hour.
        kit::click(QLatin1String(c.am));
        ui_.clear();
        // The first key replaces the selected 9 and "2" is a good hour, so 2 is what the box held
        // when "24" was refused. That is why the box ends at 2 and not at 9.
        typeOver(c.box, QLatin1String(c.typed));
        ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
        EXPECT_EQ(ui_.messages()[0].prompt,
            QStringLiteral("The %1 (%2) is not an hour of the day. Please type an hour from 1 to 12, or from 0 to 23 "
                           "(0 and 13 to 23 are turned into A.M. and P.M.).")
                .arg(QLatin1String(c.field), QLatin1String(c.typed)));
        EXPECT_EQ(ui_.messages()[0].title, "Warning!");
        EXPECT_EQ(txt(c.box), c.left);
        EXPECT_TRUE(opt(c.am)) << "A.M./P.M. unchanged";
        EXPECT_FALSE(opt(c.pm));
    }
    // Pasted whole over 9 A.M., 24 leaves 9 A.M., which Recalc computes.
    typeOver("txtBirthHour", QStringLiteral("9"));
    ui_.clear();
    // Setting the text raises one change with the whole "24", so the last good hour is still 9.
    control<TextBox>(QStringLiteral("txtBirthHour"))->setText(QStringLiteral("24"));
    EXPECT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(txt("txtBirthHour"), "9");
    ui_.clear();
    kit::click(QStringLiteral("cmdOK"));
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    // The hour is packed with its minutes as decimals; cutting them off leaves the hour to
    // compare.
    EXPECT_EQ(int(chartdata::session().Current.Input.Natal_Hour), 9);
    EXPECT_EQ(chartdata::session().Current.Input.Natal_AMPM, "A.M.");
    // 0 and 13 to 23 are still turned into the 12-hour clock.
    typeOver("txtBirthHour", QStringLiteral("23"));
    EXPECT_EQ(txt("txtBirthHour"), "11");
    EXPECT_TRUE(opt("optPM"));
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

// Steps the fields of the real window, where natal and transit each have their own boxes and spin
// buttons, and checks the whole moment after each step.
TEST_F(InputDTest, SpinButtonsStepTheChartAcrossMidnightAndMonthEnds)
{
    struct Step {
        const char* spin;
        int direction;
        int times;
        const char* natal; // expected natal moment after the steps
    };
    typeOver("txtMonth", QStringLiteral("2"));
    typeOver("txtDay", QStringLiteral("28"));
    typeOver("txtYear", QStringLiteral("2023"));
    typeOver("txtBirthHour", QStringLiteral("11"));
    kit::click(QStringLiteral("optPM"));
    typeOver("txtBirthMinute", QStringLiteral("58"));
    // The steps build on each other: each row starts from the moment the row before it left, so a
    // wrong carry also spoils the rows that follow. For example, four day steps from 28 January
    // pass 29, 30 and 31 and end on 1 February, and sixty minute steps from 12:0 A.M. end on 1:0
    // A.M.
    const Step steps[] = {
        { "udBirthMinute", +1, 1, "2/28/2023 11:59 PM" },
        { "udBirthMinute", +1, 1, "3/1/2023 12:0 AM" },
        { "udBirthMinute", -1, 1, "2/28/2023 11:59 PM" },
        { "udDay", +1, 1, "3/1/2023 11:59 PM" },
        { "udDay", -1, 1, "2/28/2023 11:59 PM" },
        { "udMonth", +1, 10, "12/28/2023 11:59 PM" },
        { "udMonth", +1, 1, "1/28/2024 11:59 PM" },
        { "udDay", +1, 4, "2/1/2024 11:59 PM" },
        { "udDay", -1, 1, "1/31/2024 11:59 PM" },
        { "udMonth", +1, 1, "2/29/2024 11:59 PM" },
        { "udBirthMinute", +1, 1, "3/1/2024 12:0 AM" },
        { "udBirthMinute", +1, 60, "3/1/2024 1:0 AM" },
    };
    for (const Step& s : steps) {
        for (int i = 0; i < s.times; ++i)
            spin(s.spin, s.direction);
        EXPECT_EQ(natalMoment(), s.natal) << s.spin << " " << s.direction << " x" << s.times;
    }
    // The transit twins carry the same way.
    typeOver("txtDiurnalMonth", QStringLiteral("12"));
    typeOver("txtDiurnalDay", QStringLiteral("31"));
    typeOver("txtDiurnalYear", QStringLiteral("1999"));
    typeOver("txtDiurnalHour", QStringLiteral("11"));
    kit::click(QStringLiteral("optDiurnalPM"));
    typeOver("txtDiurnalMinute", QStringLiteral("59"));
    // One step moves each part of the date and time at once, from the last minute of 1999 to the
    // first of 2000; the step back must restore them.
    spin("udDiurnalMinute", +1);
    EXPECT_EQ(transitMoment(), "1/1/2000 12:0 AM");
    spin("udDiurnalMinute", -1);
    EXPECT_EQ(transitMoment(), "12/31/1999 11:59 PM");
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

// A point switch stands for the same points in the natal and the transit half of the selection
// string. Loading ticks a box when it finds a point of it selected and completes the other
// positions; a click writes them together.
TEST_F(InputDTest, PointSwitchesMirrorGeoOptsOnLoadAndClick)
{
    constexpr int N = core::Num_Points;
    QString& opts = core::Settings.Geo_Opts;
    // Turns the 1-based point number into a string index. It reads the settings string through a
    // reference, so it sees the changes made by each later click.
    const auto at = [&](int pos) { return opts.at(pos - 1); };

    // Node and MC are set in the natal half alone, an uneven selection that the load has to even
    // out. The string must be ready before the window is recreated, because the boxes are filled
    // while it loads.
    opts = core::SettingsValues::defaultOpts({ 1, 2, 3 });
    opts[13 - 1] = u'1'; // natal Node only
    opts[19 - 1] = u'1'; // natal MC only
    chartdata::InputD* w = reloadInputD();
    EXPECT_EQ(w->Check1->Value(), 1);
    EXPECT_EQ(at(13), u'1');
    EXPECT_EQ(at(N + 13), u'1');
    // This box covers two points, 18 and 19. MC alone is enough to tick it, and point 18 is then
    // selected along with it, in both halves.
    EXPECT_EQ(w->Check2->Value(), 1);
    for (int pos : { 18, 19, N + 18, N + 19 })
        EXPECT_EQ(at(pos), u'1') << pos;
    EXPECT_EQ(w->Check4->Value(), 0) << "Chiron not selected";
    EXPECT_EQ(at(12), u'0');
    EXPECT_EQ(at(N + 12), u'0');

    // "PF" selects the Moon too while point 20 is the Part of Fortune; unticking keeps it.
    core::Run.PoF_Vertex_Toggle = -1;
    kit::click(QStringLiteral("Check3"));
    EXPECT_EQ(at(20), u'1');
    EXPECT_EQ(at(N + 20), u'1');
    EXPECT_EQ(at(4), u'1');
    EXPECT_EQ(at(N + 4), u'1');
    kit::click(QStringLiteral("Check3"));
    EXPECT_EQ(at(20), u'0');
    EXPECT_EQ(at(4), u'1');
    // As the Vertex it leaves the Moon alone.
    opts[4 - 1] = u'0';
    opts[N + 4 - 1] = u'0';
    core::Run.PoF_Vertex_Toggle = 0;
    kit::click(QStringLiteral("Check3"));
    EXPECT_EQ(at(20), u'1');
    EXPECT_EQ(at(4), u'0');
    core::Run.PoF_Vertex_Toggle = -1;
    // Code that ticks a hidden box writes its points as a click does.
    w->Check7->setValue(1);
    // Setting the value from code runs the same handler as a click, which matters for hidden boxes
    // that cannot be clicked.
    EXPECT_EQ(at(15), u'1');
    EXPECT_EQ(at(N + 15), u'1');
}

// Ticking the box copies positions already computed, heliocentric or geocentric, into the ones the
// wheel draws. The results are filled by hand with values that tell the two sets apart, so a
// recalculation would show at once.
TEST_F(InputDTest, HelioSwitchesTheNatalWheelPositionsWithoutRecomputing)
{
    auto& r = chartdata::session().Current.Results;
    auto& p = chartdata::session().Current.Positions;
    core::Settings.Geo_Opts = core::SettingsValues::defaultOpts({ 1, 2 });
    // Geocentric longitudes are 10, 20, 30 and heliocentric ones 101, 102, 103; the wheel's own
    // positions start at -1 to mark them untouched. Point 3 is filled but not selected, so its -1
    // has to survive.
    for (int i = 1; i <= 3; ++i) {
        r.Natal_Geo_Long[i] = 10 * i;
        r.Natal_Geo_Decl[i] = i;
        r.Natal_Helio_Long[i] = 100 + i;
        r.Natal_Helio_Lat[i] = -i;
        p.Planet_Long[i] = -1;
        p.Planet_Decl[i] = -1;
    }
    int redraws = 0, refreshes = 0;
    // The hooks are replaced by counters, so the test sees how often a redraw is asked for without
    // drawing.
    chartdata::ChartDataHooks.Redisplay_Chartwheels = [&] { ++redraws; };
    chartdata::ChartDataHooks.Refresh_Open_Windows = [&] { ++refreshes; };
    kit::click(QStringLiteral("chkHelio"));
    EXPECT_EQ(p.Planet_Long[1], 101);
    // Heliocentric latitude takes the place of declination: point 2 goes to -2 here and back to 2
    // when the box is unticked.
    EXPECT_EQ(p.Planet_Decl[2], -2);
    EXPECT_EQ(p.Planet_Long[3], -1) << "unselected point kept";
    kit::click(QStringLiteral("chkHelio"));
    EXPECT_EQ(p.Planet_Long[1], 10);
    EXPECT_EQ(p.Planet_Decl[2], 2);
    EXPECT_EQ(redraws, 2);
    EXPECT_EQ(refreshes, 2) << "the single wheel in use: the result windows follow";

    // With the duo wheel window in use, only the wheels are redrawn.
    const auto keptStaging = wheels::Staging;
    // The wheel staging is shared program state, so a copy is taken before this change and put
    // back right after the click.
    wheels::Staging.Duo_Wheel_Shown = 1;
    kit::click(QStringLiteral("chkHelio"));
    wheels::Staging = keptStaging;
    EXPECT_EQ(redraws, 3);
    EXPECT_EQ(refreshes, 2);
}

TEST_F(InputDTest, ExactAndShowGridsSwitches)
{
    int timings = 0;
    // A counter in place of the real search shows that both ticking and unticking ask for the
    // aspect times.
    chartdata::ChartDataHooks.Find_All_Aspects_Within_Time = [&] { ++timings; };
    kit::click(QStringLiteral("chkExact"));
    EXPECT_EQ(timings, 1);
    EXPECT_EQ(core::Display.Exact_Aspects_On, 1);
    kit::click(QStringLiteral("chkExact"));
    EXPECT_EQ(timings, 2) << "unticking still times the aspects";
    EXPECT_EQ(core::Display.Exact_Aspects_On, 0);

    // The session marks an open solar-arc window with -1. While it is set, the box unticks itself
    // and no grid opens.
    chartdata::session().Current.Predictive.Solar_Arc_On = -1;
    kit::click(QStringLiteral("chkShowGrids"));
    EXPECT_EQ(input_->chkShowGrids->Value(), 0) << "refused while the solar-arc window is open";
    EXPECT_EQ(aspectgrids::GridFlags.LongGrid_Open, 0);
    chartdata::session().Current.Predictive.Solar_Arc_On = 0;
    kit::click(QStringLiteral("chkShowGrids"));
    EXPECT_EQ(input_->chkShowGrids->Value(), 1);
    EXPECT_EQ(aspectgrids::GridFlags.LongGrid_Open, 1) << "ticking it opens the aspect grids";
    EXPECT_EQ(aspectgrids::GridFlags.DeclGrid_Open, 1);
}

TEST_F(InputDTest, PlusAndMinusStepTheChartNamedByTheToggleField)
{
    // Each recomputation redraws the wheel, and the natal wheel puts the toggle back to "n"
    // (the combined wheel to "t"): step with the combined wheel in use.
    const core::DisplayState display = core::Display;
    // The display state was copied above and is put back at the end, since it is shared by the
    // whole program.
    core::Display.VUZ_Mode = 1;
    core::Display.Chart_Kind_Name = QStringLiteral("NatalTransit");
    // "t" sends the step to the transit chart and "2 h" gives its size: 3:07 P.M. plus two hours
    // is 5:07 P.M. The step is read at each click, so the boxes can be changed in between.
    input_->txtNatTran->setText(QStringLiteral("t"));
    input_->txtDelta->setText(QStringLiteral("2 h"));
    const QString natal = natalMoment();
    kit::click(QStringLiteral("cmdNext"));
    EXPECT_EQ(transitMoment(), "3/5/2024 5:7 PM");
    EXPECT_EQ(core::Run.Time_Step_Direction, 1);
    input_->txtDelta->setText(QStringLiteral("1 d"));
    kit::click(QStringLiteral("cmdPrev"));
    EXPECT_EQ(transitMoment(), "3/4/2024 5:7 PM");
    EXPECT_EQ(core::Run.Time_Step_Direction, -1);
    // Two steps of the transit chart must leave the natal fields as they were.
    EXPECT_EQ(natalMoment(), natal);
    input_->txtNatTran->setText(QStringLiteral("n"));
    // 3:07 P.M. is 15:07, and nine hours later it is 24:07, that is 12:07 A.M. of the next day.
    input_->txtDelta->setText(QStringLiteral("9 h"));
    kit::click(QStringLiteral("cmdNext"));
    EXPECT_EQ(natalMoment(), "3/6/2024 12:7 AM") << "across midnight";
    core::Display = display;
}

TEST_F(InputDTest, ToggleFieldSwapsNatalAndTransit)
{
    // A "t" in either case turns into "n", and whatever else stands there, even nothing, turns
    // into "t".
    const std::pair<const char*, const char*> cases[]
        = { { "n", "t" }, { "t", "n" }, { "T", "n" }, { "x", "t" }, { "", "t" } };
    for (auto [before, after] : cases) {
        input_->txtNatTran->setText(QString::fromLatin1(before));
        kit::click(QStringLiteral("txtNatTran"));
        EXPECT_EQ(txt("txtNatTran"), after) << "from " << before;
    }
}

// A click on a value copies a label and the number. The label is a prefix of eight characters and
// the body's name cut or padded to five, so "mercury" gives "hel_nat_mercu"; the number has four
// decimals, 1.23456 becoming 1.2346.
TEST_F(InputDTest, GridClickCopiesTheNatalValue)
{
    auto& r = chartdata::session().Current.Results;
    r.Natal_Geo_Long[1] = 123.45671;
    r.Natal_Geo_Decl[1] = -7.5;
    r.Natal_Helio_Long[2] = 5;
    r.Natal_Helio_Lat[1] = 1.23456;
    chartdata::Setup_Input_Data_Grid();
    chartdata::Fill_Input_Data_Grid();
    const struct {
        int row, col;
        const char* text;
    } cases[] = {
        { 1, 2, "geo_nat_sun  123.4567" },
        { 1, 0, "geo_nat_sun  0.0000" },
        { 1, 3, "geo_nat_sun  -7.5000" },
        { 1, 5, "hel_nat_sun  1.2346" },
        { 2, 4, "hel_nat_mercu5.0000" },
        { 0, 2, "geo_nat_     0.0000" },
    };
    for (const auto& c : cases) {
        // A cell without a value of its own, such as column 0 or the heading row, still copies a
        // text, with 0.0000 as its number.
        input_->grdDataOutput->clickCell(c.row, c.col);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.text) << c.row << "," << c.col;
    }
    // The name column picks the single-planet point only while that window is open.
    int redraws = 0;
    chartdata::ChartDataHooks.Redisplay_Chartwheels = [&] { ++redraws; };
    chartdata::InputDRun.Single_Planet_Point = 0;
    // With the single-planet window closed the click leaves the point at 0 and the redraw count
    // untouched, so the one redraw below belongs to the second click.
    input_->grdDataOutput->clickCell(5, 1);
    EXPECT_EQ(chartdata::InputDRun.Single_Planet_Point, 0);
    chartdata::InputDRun.Single_Planet_Aspects_On = -1;
    input_->grdDataOutput->clickCell(5, 1);
    EXPECT_EQ(chartdata::InputDRun.Single_Planet_Point, 5);
    EXPECT_EQ(redraws, 1);
    chartdata::InputDRun.Single_Planet_Aspects_On = 0;
}

TEST_F(InputDTest, LoadAsTransitReadsTheNatalPartIntoTheTransitFields)
{
    // Line 1 hour 0, longitude 2.5 East, latitude 40.76667 North; a temp3.txt stays.
    folder_.write(QStringLiteral("temp3.txt"), "keep");
    // Longitude is negative to the East in this file as well: -2.5 becomes 2 degrees 30 minutes
    // East. Latitude 40.76667 becomes 40 degrees and 0.76667 x 60 = 46 minutes North.
    folder_.write(QStringLiteral("chart.opt"),
        "\"Jones\"       1960          5             17            0             7             0 "
        "            5             1             0\r\n"
        "\"Paris\"      -2.5           40.76667      3             4\r\n"
        " 99           99            3             1             1             1            False\r\n");
    const QString before = natalMoment();
    // The answer is queued before the click, because the file dialog opens within the click and
    // takes its answer there.
    ui_.answerFileDialog(folder_.file(QStringLiteral("chart.opt")));
    kit::click(QStringLiteral("cmdLoadAsTransit"));
    EXPECT_EQ(txt("txtDiurnalName"), "Jones");
    EXPECT_EQ(txt("txtDiurnalPlace"), "Paris");
    EXPECT_EQ(transitMoment(), "5/17/1960 12:7 AM");
    EXPECT_EQ(txt("txtDiurnalTZ"), "5");
    EXPECT_EQ(txt("txtDiurnalLongDeg"), "2");
    EXPECT_EQ(txt("txtDiurnalLongMin"), "30");
    EXPECT_TRUE(opt("optDiurnalEast"));
    EXPECT_EQ(txt("txtDiurnalLatDeg"), "40");
    EXPECT_EQ(txt("txtDiurnalLatMin"), "46");
    EXPECT_TRUE(opt("optDiurnalNorth"));
    EXPECT_EQ(natalMoment(), before) << "natal fields untouched";
    EXPECT_TRUE(folder_.exists(QStringLiteral("temp3.txt")));
    ASSERT_FALSE(ui_.dialogs().isEmpty());
    EXPECT_EQ(ui_.dialogs().back().dialog.DialogTitle, "Load natal data into transit section");
    EXPECT_EQ(ui_.dialogs().back().dialog.Flags, 2050);

    // Hour 23 is 11 P.M.
    EXPECT_TRUE(input_->Read_OPT_As_Transit("\"A\" 2001 1 2 23 5 0 -3 1 0\r\n\"B\" 10.5 -33.5 0 0\r\n"));
    EXPECT_EQ(transitMoment(), "1/2/2001 11:5 PM");
    EXPECT_TRUE(opt("optDiurnalWest"));
    EXPECT_TRUE(opt("optDiurnalSouth"));
    EXPECT_EQ(txt("txtDiurnalLatMin"), "30");

    // A file that ends early is an error; what was read stays.
    EXPECT_FALSE(input_->Read_OPT_As_Transit("\"Short\" 1999 4\r\n"));
    EXPECT_EQ(txt("txtDiurnalName"), "Short");

    // Cancelling changes nothing.
    const QString transit = transitMoment();
    ui_.cancelDialog();
    kit::click(QStringLiteral("cmdLoadAsTransit"));
    EXPECT_EQ(transitMoment(), transit);
}

// Applying_Only holds 0 for off, 1 for single thickness and 2 for variable thickness. The box, the
// small window and this value have to agree whichever way the window is closed: by its button, the
// box, the menu or its frame.
TEST_F(InputDTest, ApplyingOnlyWindowFollowsTheBox)
{
    kit::click(QStringLiteral("chkApplyingOnly"));
    ASSERT_NE(kit::findWidget(QStringLiteral("frmApplyingOnly")), nullptr);
    EXPECT_EQ(chartdata::Switches.Applying_Only, 1);
    kit::click(QStringLiteral("optVariableThickness"));
    EXPECT_EQ(chartdata::Switches.Applying_Only, 2);
    kit::click(QStringLiteral("cmdClose"));
    // The closed window goes away through the event loop, so events are run before the search
    // expects to find nothing.
    kit::processEvents();
    EXPECT_EQ(kit::findWidget(QStringLiteral("frmApplyingOnly")), nullptr);
    EXPECT_EQ(input_->chkApplyingOnly->Value(), 0);
    EXPECT_EQ(chartdata::Switches.Applying_Only, 0);
    // Reopened: single thickness again; unticking the box closes it.
    kit::click(QStringLiteral("chkApplyingOnly"));
    EXPECT_TRUE(kit::checked(QStringLiteral("optSingleLineThickness")));
    EXPECT_EQ(chartdata::Switches.Applying_Only, 1);
    kit::click(QStringLiteral("chkApplyingOnly"));
    kit::processEvents();
    EXPECT_EQ(kit::findWidget(QStringLiteral("frmApplyingOnly")), nullptr);
    EXPECT_EQ(chartdata::Switches.Applying_Only, 0);
    // Checking "Display as variable lines" closes it.
    kit::click(QStringLiteral("chkApplyingOnly"));
    kit::trigger(QStringLiteral("mnuDataVariableLines"));
    kit::processEvents();
    EXPECT_EQ(kit::findWidget(QStringLiteral("frmApplyingOnly")), nullptr);
    EXPECT_EQ(input_->chkApplyingOnly->Value(), 0);
    EXPECT_EQ(chartdata::Switches.Applying_Only, 0);
    // The menu command is a toggle; the second trigger switches the variable lines off again, so
    // that the last case starts without them.
    kit::trigger(QStringLiteral("mnuDataVariableLines"));
    // Its close box unticks the box too.
    kit::click(QStringLiteral("chkApplyingOnly"));
    kit::findWidget(QStringLiteral("frmApplyingOnly"))->close();
    kit::processEvents();
    EXPECT_EQ(input_->chkApplyingOnly->Value(), 0);
    EXPECT_EQ(chartdata::Switches.Applying_Only, 0);
}

TEST_F(InputDTest, TimeOrbFilterWindow)
{
    core::Settings.TimeOrbFilter_days = 1;
    core::Settings.TimeOrbFilter_hours = 12;
    core::Settings.TimeOrbFilter_minutes = 0;
    // The window takes its fields from the settings when it opens, so they are set first. One day
    // and twelve hours make 1 + 12/24 = 1.5 days.
    kit::trigger(QStringLiteral("mnuDataTimeOrbFilter"));
    auto* w = qobject_cast<chartdata::frmTimeOrbFilter*>(kit::findWidget(QStringLiteral("frmTimeOrbFilter")));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Time Orb Filter");
    EXPECT_EQ(chartdata::Switches.TimeOrbFilter_On, -1);
    EXPECT_DOUBLE_EQ(chartdata::Switches.TimeOrbFilter_Orb, 1.5);
    EXPECT_TRUE(w->optOnOff[0]->Value());
    EXPECT_FALSE(chartdata::timeOrbFilterApplies()) << "Exact is not ticked";
    // The filter needs two things at once: its window open and switched on, and the Exact box
    // ticked.
    input_->chkExact->setValue(1);
    EXPECT_TRUE(chartdata::timeOrbFilterApplies());

    w->txtDay->setText(QStringLiteral("0"));
    w->txtHour->setText(QStringLiteral("0"));
    w->txtMinute->setText(QStringLiteral("30"));
    // The orb is kept in days and follows each change of the text: 30 minutes of the 1440 in a
    // day. An emptied box counts as 0.
    EXPECT_DOUBLE_EQ(chartdata::Switches.TimeOrbFilter_Orb, 30.0 / 1440);
    w->txtMinute->setText(QString());
    EXPECT_DOUBLE_EQ(chartdata::Switches.TimeOrbFilter_Orb, 0);
    w->udHour->stepDown(); // day 0, hour 0 -> day -1, hour 23: a negative span
    EXPECT_EQ(w->txtDay->text(), "-1");
    EXPECT_EQ(w->txtHour->text(), "23");
    EXPECT_DOUBLE_EQ(chartdata::Switches.TimeOrbFilter_Orb, -1 + 23.0 / 24);
    // The stepped value goes back to the settings as well, sign included, so it is there when the
    // window is opened again.
    EXPECT_EQ(core::Settings.TimeOrbFilter_days, -1);

    w->close();
    kit::processEvents();
    EXPECT_EQ(chartdata::Switches.TimeOrbFilter_On, 0);
    EXPECT_EQ(kit::findWidget(QStringLiteral("frmTimeOrbFilter")), nullptr);
    EXPECT_FALSE(chartdata::timeOrbFilterApplies());
}

// Runs the same window with another start: an options file with an eastern zone and a southern
// place, and day-month order. The folder is prepared before the program starts, since the defaults
// are read during start-up.
class InputDEastSouthTest : public InputDTest {
protected:
    void prepareFolder(kit::ProgramFolder& folder) override
    {
        QByteArray lines;
        for (int k = 1; k <= 60; ++k) {
            // The options file has one number to a line, so k is both the option's number and its
            // line. Each line is written, defaults included, because leaving one out would shift
            // those after it.
            float v = core::OptionsState::defaultOptionsValues()[k];
            // Option 18 is the default zone, -5.5 being five and a half hours east of Greenwich.
            // Options 21 and 24 set to 1 turn the default place to East and South.
            if (k == 18)
                v = -5.5f;
            if (k == 21 || k == 24)
                v = 1;
            lines += QByteArray::number(double(v)) + "\r\n";
        }
        folder.write(QStringLiteral("OPTIONS.DAT"), lines);
        options_.forceDayMonthOrder = true;
        // The clock is given in the same zone as the default place, so the hour shown is the 13:20
        // written here and not one converted between zones.
        now_ = inZone(QDate(2024, 11, 9), QTime(13, 20), -5.5);
    }
};

TEST_F(InputDEastSouthTest, DefaultPlaceFromTheOptionsFileAndDayMonthOrder)
{
    EXPECT_EQ(core::Run.Day_Month_Order, 1);
    EXPECT_EQ(txt("txtTZ"), "-5.5");
    EXPECT_TRUE(opt("optEast"));
    EXPECT_TRUE(opt("optSouth"));
    EXPECT_TRUE(opt("optDiurnalEast"));
    EXPECT_TRUE(opt("optDiurnalSouth"));
    // natalMoment() names the month box first whatever the order in use, so 9 November reads
    // "11/9" here too.
    EXPECT_EQ(natalMoment(), "11/9/2024 1:20 PM") << "P.M. from the hour in day-month order";
    // The copy has to take the half along with the hour; 1:20 without it would be a chart twelve
    // hours off.
    chartdata::Copy_Natal_Time_Place_To_Transit();
    EXPECT_TRUE(opt("optDiurnalPM"));
}

// "Now" is now wherever the computer is: the clock time written is the present moment in
// the zone of the chart's zone box (hours west of Greenwich), across day boundaries and in
// fractional zones; a box without a usable zone leaves the computer's clock time.
TEST(MomentInZone, ClockTimeOfThePresentMomentInTheChartsZone)
{
    const QDateTime utc(QDate(2024, 3, 5), QTime(20, 7), QTimeZone::utc());
    const QDateTime early(QDate(2024, 3, 5), QTime(2, 0), QTimeZone::utc());
    struct Case {
        QDateTime moment;
        const char* zone;
        QDateTime shown;
    };
    // The zone is subtracted from universal time: 20:07 less 5 is 15:07, while -5.5 adds five and
    // a half hours and gives 1:37 on the next day. 2:00 less 5 falls on the day before, at 21:00.
    const Case cases[] = {
        { utc, "5", QDateTime(QDate(2024, 3, 5), QTime(15, 7)) },
        { utc, "0", QDateTime(QDate(2024, 3, 5), QTime(20, 7)) },
        { utc, "-5.5", QDateTime(QDate(2024, 3, 6), QTime(1, 37)) },
        { early, "5", QDateTime(QDate(2024, 3, 4), QTime(21, 0)) },
        { early, "-13", QDateTime(QDate(2024, 3, 5), QTime(15, 0)) },
        { utc.toTimeZone(QTimeZone(3600)), "5", QDateTime(QDate(2024, 3, 5), QTime(15, 7)) },
        { utc, "", QDateTime(QDate(2024, 3, 5), QTime(20, 7)) }, // an empty box counts 0, as the chart does
    };
    for (const Case& c : cases) {
        const QDateTime shown = chartdata::momentInZone(c.moment, QString::fromLatin1(c.zone));
        // Date and time are compared apart because the expected values are plain clock readings.
        // Comparing whole QDateTime values would compare instants and bring in the zone of the
        // computer running the test.
        EXPECT_EQ(shown.date(), c.shown.date()) << c.zone;
        EXPECT_EQ(shown.time(), c.shown.time()) << c.zone;
    }
    // No zone within a day of Greenwich: the moment as the computer's clock gives it.
    for (const char* zone : { "99", "1e300", "-25" })
        EXPECT_EQ(chartdata::momentInZone(utc, QString::fromLatin1(zone)), utc) << zone;
}

// Closing the data-entry window unloads it; the first menu command that works on the chart
// data loads it again and shows it (its fields start over, as a fresh load sets them).
TEST_F(InputDTest, ClosedDataEntryWindowComesBackWithTheNextChartCommand)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(input_->parentWidget());
    ASSERT_NE(sub, nullptr);
    sub->close();
    // Runs the waiting deletion now, so that the two checks below see the window really gone and
    // not merely hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(chartdata::loadedInputD(), nullptr);
    EXPECT_EQ(kit::findWidget(QStringLiteral("InputD")), nullptr);
    kit::trigger(QStringLiteral("mnuWheelsSingleNatal"));
    chartdata::InputD* again = chartdata::loadedInputD();
    ASSERT_NE(again, nullptr);
    // Both the form and its MDI frame have to be visible: a form shown inside a hidden frame would
    // not appear on the screen.
    EXPECT_TRUE(again->isVisible());
    EXPECT_TRUE(again->parentWidget()->isVisible()) << "its frame in the main window";
    EXPECT_EQ(txt("txtName"), "Now");
}

// The position grids: the declination/latitude formatters, the longitude texts, the blank
// rules, the bisect chart kind, the transit grid window, and a typed chart recalculated
// into InputD's grid.
#include "InputDFixture.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/PositionGrids.h"
#include "core/AppState.h"
#include "forms/Forms.h"
#include "platform/Conversions.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using chartdata_test::control;
using chartdata_test::InputDTest;

namespace {

// Points are numbered from 1 to N, while the flag strings and Geo_Opts are indexed from 0, so
// point p has its entry at p - 1. N is also the offset to the transit points, which makes N + 2
// the second transit point.
constexpr int N = core::Num_Points;
// Ends a declination or latitude text when the point's flag is 'f'; in the degree form a blank
// stands in that place otherwise.
const QChar Mark(240);
// Maps signs 1 to 12 to the character codes 129 to 140, so sign 10 is expected as code 138.
QChar signGlyph(int sign)
{
    return QChar(128 + sign);
}

// Reads InputD's grid by control name. Row 0 is the header and row p belongs to point p. The
// columns are number, name, geocentric longitude, declination, heliocentric longitude and
// heliocentric latitude.
QString cell(int row, int col)
{
    return kit::gridCell(QStringLiteral("grdDataOutput"), row, col);
}

} // namespace

// Checks the formatters directly, without a grid. Each one looks up the flag string of its own
// chart and coordinate, so the natal and the transit flags are given different contents.
TEST_F(InputDTest, DeclinationFormattersRoundMinutesAndMarkFallingPoints)
{
    chartdata::session().Current.ChartRun.Natal_Geo_Decl_Flags = QString(N, QLatin1Char('r'));
    chartdata::session().Current.ChartRun.Natal_Geo_Decl_Flags[2] = u'f'; // point 3 falling
    // One character is enough here, because the transit heliocentric formatter is called for point
    // 1 alone.
    chartdata::session().Current.ChartRun.Transit_Helio_Lat_Flags = QStringLiteral("f");
    struct Case {
        QString (*formatter)(double, int);
        double value;
        int point;
        QString text;
    };
    // Minutes round to the nearest but never carry into the degree: 0.9999 * 60 is 59.994, which
    // would round to 60 and yet is expected as 59. Point numbers 0 and N + 1 lie just outside the
    // flag string and must give an unmarked text.
    const Case cases[] = {
        { &chartdata::Format_Natal_Geo_Position, 23.9999, 1, QStringLiteral("23N59  ") },
        { &chartdata::Format_Natal_Geo_Position, -0.5, 1, QStringLiteral("00S30  ") },
        { &chartdata::Format_Natal_Geo_Position, 5.3833333, 3, QStringLiteral("05N23 ") + Mark },
        { &chartdata::Format_Natal_Geo_Position, 0, 1, QStringLiteral("00N00  ") },
        { &chartdata::Format_Natal_Geo_Position, 3.125, 1, QStringLiteral("03N08  ") }, // 7.5' rounds up
        { &chartdata::Format_Natal_Geo_Position, 5, 0, QStringLiteral("05N00  ") }, // no point, no flag
        { &chartdata::Format_Natal_Geo_Position, 5, N + 1, QStringLiteral("05N00  ") },
        { &chartdata::Format_Transit_Helio_Position, -1.25, 1, QStringLiteral("01S15 ") + Mark },
        { &chartdata::Format_Transit_Geo_Position, 45.5, 1, QStringLiteral("45N30  ") },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.formatter(c.value, c.point), c.text) << c.value << " point " << c.point;
}

TEST_F(InputDTest, LongitudeTextsFollowTheDegreesBox)
{
    struct Case {
        double value;
        QString decimal, degrees;
    };
    const Case cases[] = {
        { 15.75, QStringLiteral("15.75") + signGlyph(1), QStringLiteral("15") + signGlyph(1) + QStringLiteral("45") },
        { 280.37, QStringLiteral("10.37") + signGlyph(10),
            QStringLiteral("10") + signGlyph(10) + QStringLiteral("22") },
        { 0, QStringLiteral("00.00") + signGlyph(1), QStringLiteral("00") + signGlyph(1) + QStringLiteral("00") },
        { 359.5, QStringLiteral("29.50") + signGlyph(12), QStringLiteral("29") + signGlyph(12) + QStringLiteral("30") },
    };
    for (const Case& c : cases) {
        // longitudeText takes no format argument; it follows the state of this box, so the box is
        // set before each call.
        input_->chkDrgs->setValue(0);
        EXPECT_EQ(chartdata::longitudeText(c.value), c.decimal) << c.value;
        input_->chkDrgs->setValue(1);
        EXPECT_EQ(chartdata::longitudeText(c.value), c.degrees) << c.value;
    }
}

// One filled grid goes through several states in turn: the plain fill, missing values, the degree
// form and the bisect kind. Later steps rely on the values and the selection set at the start.
TEST_F(InputDTest, GridRowsFollowTheSelectionAndTheBlankRules)
{
    auto& r = chartdata::session().Current.Results;
    auto& run = chartdata::session().Current.ChartRun;
    // The bases 10, 100 and 200 keep the three longitude sources apart: point 1 has 11, 101 and
    // 201, which fall in signs 1, 4 and 7. A cell filled from the wrong array therefore shows a
    // wrong glyph.
    for (int i = 1; i <= N; ++i) {
        r.Natal_Geo_Long[i] = 10 + i;
        r.Natal_Geo_Decl[i] = i / 10.0;
        r.Natal_Helio_Long[i] = 100 + i;
        r.Natal_Helio_Lat[i] = -i / 10.0;
        r.Transit_Geo_Long[i] = 200 + i;
    }
    run.Natal_Geo_Retro_Flags = QString(N, QLatin1Char(' '));
    run.Natal_Geo_Retro_Flags[2] = u'R'; // Venus retrograde
    run.Natal_Geo_Decl_Flags = QString(N, QLatin1Char('f'));
    run.Natal_Helio_Lat_Flags = QString(N, QLatin1Char(' '));
    // Point 5 is left out on purpose, as the example of an unselected row.
    core::Settings.Geo_Opts = core::SettingsValues::defaultOpts({ 1, 2, 3, 4, 11, 13 });
    chartdata::Setup_Input_Data_Grid();
    chartdata::Fill_Input_Data_Grid();

    EXPECT_EQ(cell(0, 0), "#  ");
    // The number shown is the row less one: row 1 shows 00, row 5 shows 04 and row 18 shows 17.
    EXPECT_EQ(cell(1, 0), "00");
    EXPECT_EQ(cell(18, 0), "17");
    EXPECT_EQ(cell(1, 1), "sun");
    EXPECT_EQ(cell(2, 1), "mer");
    // The geocentric longitude ends with the point's retrograde flag, so a direct point keeps a
    // trailing blank where point 3 has its R.
    EXPECT_EQ(cell(1, 2), QStringLiteral("11.00") + signGlyph(1) + u' ');
    EXPECT_EQ(cell(3, 2), QStringLiteral("13.00") + signGlyph(1) + u'R');
    EXPECT_EQ(cell(2, 3), QStringLiteral("00.20N") + Mark);
    // Point 2 has heliocentric longitude 102, and 102 - 90 is 12 in sign 4. No retrograde
    // character follows in this column.
    EXPECT_EQ(cell(2, 4), QStringLiteral("12.00") + signGlyph(4));
    // The sign of the value becomes the letter: -0.2 is written as 00.20 with S, and the blank
    // flag adds no mark.
    EXPECT_EQ(cell(2, 5), QStringLiteral("00.20S"));
    // Earth: no geocentric columns; Sun, Moon, Node: no heliocentric ones.
    EXPECT_EQ(cell(11, 2), "");
    EXPECT_EQ(cell(11, 3), "");
    EXPECT_NE(cell(11, 4), "");
    for (int point : { 1, 4, 13 }) {
        EXPECT_EQ(cell(point, 4), "") << point;
        EXPECT_EQ(cell(point, 5), "") << point;
        EXPECT_NE(cell(point, 2), "") << point;
    }
    // An unselected point shows its number only.
    for (int col = 1; col <= 5; ++col)
        EXPECT_EQ(cell(5, col), "") << col;
    EXPECT_EQ(cell(5, 0), "04");

    // A value the ephemeris cannot give leaves its own cell blank (it showed as 0 Aries).
    r.Natal_Geo_Long[2] = engine::No_Value;
    // The two missing values belong to different points and columns, so the neighbouring cells can
    // show that the rest of the row stays filled.
    r.Natal_Helio_Lat[3] = engine::No_Value;
    chartdata::Fill_Input_Data_Grid();
    EXPECT_EQ(cell(2, 2), "");
    EXPECT_EQ(cell(2, 3), QStringLiteral("00.20N") + Mark);
    EXPECT_EQ(cell(3, 5), "");
    EXPECT_NE(cell(3, 4), "");
    // Puts back what the loop had stored, 10 + 2 and -3 / 10, so that the following checks start
    // from a complete chart.
    r.Natal_Geo_Long[2] = 12;
    r.Natal_Helio_Lat[3] = -0.3;
    chartdata::Fill_Input_Data_Grid();

    // "Degrees" refills the grid in degree-sign-minute form.
    kit::click(QStringLiteral("chkDrgs"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("11") + signGlyph(1) + QStringLiteral("00 "));
    // 0.2 of a degree is 12 minutes. No fill is called between the click and this check, so the
    // click itself must have redrawn the cells.
    EXPECT_EQ(cell(2, 3), QStringLiteral("00N12 ") + Mark);

    // The bisect chart kind shows the transit positions under the natal selection.
    core::Display.Chart_Kind_Name = QStringLiteral("NatalBisect");
    chartdata::Fill_Input_Data_Grid();
    // The kind is global state and is put back at once; the cells keep the texts of the fill just
    // made, so they can still be checked.
    core::Display.Chart_Kind_Name = QStringLiteral("Natal");
    // Transit point 1 is at 201, and 201 - 180 is 21 in sign 7. Taking five characters leaves the
    // trailing retrograde character out of the comparison.
    EXPECT_EQ(cell(1, 2).left(5), "21" + QString(signGlyph(7)) + "00");
    EXPECT_EQ(cell(5, 2), "");
}

// Covers the separate transit window: which half of the selection it reads, what a click copies to
// the clipboard, and the flag that tells whether it is open.
TEST_F(InputDTest, TransitGridWindowShowsTheTransitChart)
{
    auto& r = chartdata::session().Current.Results;
    r.Transit_Geo_Long[1] = 45.5;
    r.Transit_Helio_Lat[2] = -2.5;
    core::Settings.Geo_Opts = core::SettingsValues::defaultOpts({ 1, 2 });
    // Geo_Opts holds the natal choices in its first N characters and the transit ones in the next
    // N. Clearing index 0 must not blank the Sun here.
    core::Settings.Geo_Opts[1 - 1] = u'0'; // natal Sun off: the transit grid reads the transit half
    kit::trigger(QStringLiteral("mnuDataDisplayTransitDataGrid"));
    auto* window = kit::findWidget(QStringLiteral("TransitDataGrid"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(chartdata::Grids.TransitGrid_Open, 1);
    // InputD has a grid of the same name, so the search starts from this window.
    auto* grid = window->findChild<platform::ui::FlexGrid*>(QStringLiteral("grdDataOutput"));
    EXPECT_EQ(grid->TextMatrix(1, 1), "sun");
    EXPECT_EQ(grid->TextMatrix(1, 2), QStringLiteral("15.50") + signGlyph(2) + u' ');
    // The clipboard gets the full longitude, 45.5000, although the cell shows 15.50 within sign 2.
    // The name is fitted to five characters: "sun" is padded with two blanks, and a longer name is
    // cut, as "mercu" is below.
    grid->clickCell(1, 2);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "geo_tra_sun  45.5000");
    grid->clickCell(2, 5);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "hel_tra_mercu-2.5000");
    // A click on the header has no point behind it and gives an empty name, padded to five blanks,
    // with the value zero.
    grid->clickCell(0, 0);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "geo_tra_     0.0000");
    // With this switch on, a click also chooses a point for the aspects. Row 2 of the transit grid
    // must be stored as N + 2, not as natal point 2.
    chartdata::InputDRun.Single_Planet_Aspects_On = -1;
    grid->clickCell(2, 1);
    EXPECT_EQ(chartdata::InputDRun.Single_Planet_Point, N + 2);
    // The switch is global, so it is turned off again for whatever runs later.
    chartdata::InputDRun.Single_Planet_Aspects_On = 0;
    window->close();
    forms::unloadForm<chartdata::TransitDataGrid>();
    // Deferred deletes wait for the event loop, which the test does not run; sending them here
    // destroys the window before the flag is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(chartdata::Grids.TransitGrid_Open, 0);
}

// Runs the whole path from typed fields through Recalc to the cells, and compares the Sun and the
// Earth with known positions for that moment.
TEST_F(InputDTest, TypedChartRecalculatedIntoThePositionGrid)
{
    // 1 January 2000, 12:00 at Greenwich, typed as a user types it; Enter runs Recalc.
    const std::pair<const char*, const char*> fields[] = { { "txtName", "Greenwich" }, { "txtMonth", "1" },
        { "txtDay", "1" }, { "txtYear", "2000" }, { "txtBirthHour", "12" }, { "txtBirthMinute", "0" }, { "txtTZ", "0" },
        { "txtLongDeg", "0" }, { "txtLongMin", "0" }, { "txtLatDeg", "51" }, { "txtLatMin", "28" } };
    for (auto [name, text] : fields) {
        // Takes the focus off the previous field before the next one is typed into.
        input_->cmdOK->setFocus();
        kit::typeInto(QString::fromLatin1(name), QString::fromLatin1(text), false);
    }
    kit::click(QStringLiteral("optPM"));
    kit::click(QStringLiteral("optWest"));
    kit::click(QStringLiteral("optNorth"));
    // Empties the Sun's cell, so a text found there later must come from this recalculation and
    // not from an earlier fill.
    input_->grdDataOutput->setTextMatrix(1, 2, QString());
    kit::pressKey(QStringLiteral("txtName"), Qt::Key_Return);
    EXPECT_EQ(kit::text(QStringLiteral("txtName")), "Greenwich") << "Enter never reaches the field";
    EXPECT_EQ(chartdata::session().Current.Input.Natal_Year, 2000);
    EXPECT_EQ(chartdata::session().Current.ChartRun.Natal_Chart_Name, "Greenwich");

    // The Sun at 280.37 (Capricorn 10.37), declination 23.03 South; the Earth opposite.
    const QString sun = cell(1, 2);
    // The checks below take the character at index 5, which needs at least six characters; a
    // failed calculation stops here with the logged messages.
    ASSERT_GE(sun.size(), 6) << ui_.messageLog().toStdString();
    EXPECT_NEAR(platform::Val(sun.left(5)), 10.37, 0.02) << sun.toStdString();
    EXPECT_EQ(sun.at(5), signGlyph(10));
    EXPECT_NEAR(platform::Val(cell(1, 3).left(5)), 23.03, 0.02);
    EXPECT_EQ(cell(1, 3).at(5), u'S');
    EXPECT_EQ(cell(1, 4), "");
    // The Earth seen from the Sun is opposite the Sun seen from the Earth: 280.37 - 180 is 100.37,
    // which is 10.37 in sign 4.
    EXPECT_NEAR(platform::Val(cell(11, 4).left(5)), 10.37, 0.02);
    EXPECT_EQ(cell(11, 4).at(5), signGlyph(4));
    EXPECT_EQ(cell(11, 2), "");
    for (int point : { 2, 3, 5, 6, 7, 8, 9, 10 })
        EXPECT_FALSE(cell(point, 2).isEmpty()) << point;
    // Pictures are saved only when the environment variable names a file; an ordinary run skips
    // this block.
    const QString png = qEnvironmentVariable("CALVORIN_INPUTD_PNG");
    if (!png.isEmpty()) {
        EXPECT_TRUE(kit::grab(QStringLiteral("InputD"), png));
        EXPECT_TRUE(
            input_->window()->grab().save(QString(png).replace(QStringLiteral(".png"), QStringLiteral("-main.png"))));
    }
}

// Follows the frame in both directions: stored settings place the window on loading, and resizing
// it writes the settings back.
TEST_F(InputDTest, MidpointGridFrameKeepsItsPlaceInTheSettings)
{
    auto& s = core::Settings;
    // Settings count 15 units to a pixel. 3000 and 1500 give the position 200, 100; the height
    // 6000 gives 400 pixels, and the width 4500 would give 300.
    s.DataGrdMidpointAspectsTop = 1500;
    s.DataGrdMidpointAspectsLeft = 3000;
    s.DataGrdMidpointAspectsHeight = 6000;
    s.DataGrdMidpointAspectsWidth = 4500;
    kit::trigger(QStringLiteral("mnuMode3"));
    auto* window = qobject_cast<chartdata::MidpointGrid*>(kit::findWidget(QStringLiteral("MidpointGrid")));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(chartdata::Grids.MidpointGrid_Open, 1);
    // The stored place; a stored width narrower than the grid's columns grows to show them
    // all (its label above it, 8.25-point glyph cells).
    // The stored place is the frame's.
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(200, 100));
    EXPECT_EQ(window->frameGeometry().height(), 400);
    EXPECT_GE(window->width(), window->grdOutput->fittingWidth());
    EXPECT_EQ(window->Label1->text(), "Midpoints");
    EXPECT_EQ(window->grdOutput->font().pointSizeF(), 8.25);
    EXPECT_EQ(window->grdOutput->objectName(), "grdOutput");
    EXPECT_TRUE(kit::clippedTexts(window).isEmpty()) << kit::clippedTexts(window).join('\n').toStdString();
    // The label takes the top 20 pixels, which leaves 400 of the 420 for the grid. The size is
    // stored from the outer frame, so the frame is measured here and not assumed to be 600 by 420.
    window->resize(600, 420);
    const QSize frame = window->frameGeometry().size();
    EXPECT_EQ(s.DataGrdMidpointAspectsWidth, frame.width() * 15);
    EXPECT_EQ(s.DataGrdMidpointAspectsHeight, frame.height() * 15);
    // Resizing leaves the stored position as it was.
    EXPECT_EQ(s.DataGrdMidpointAspectsLeft, 3000);
    // The grid fills the window under the label.
    EXPECT_EQ(window->grdOutput->geometry(), QRect(0, 20, 600, 400));
    forms::unloadForm<chartdata::MidpointGrid>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(chartdata::Grids.MidpointGrid_Open, 0);
}

TEST_F(InputDTest, ReopenedPositionWindowsKeepTheirOpenFlagAfterTheOldWindowIsDeleted)
{
    // A refresh (or the menu again) unloads a window and loads it afresh; the old window is
    // deleted later, and its deletion must not clear the flag the fresh window has set, or
    // the next refresh would skip the window that is on the screen.
    ASSERT_TRUE(chartdata::ChartDataHooks.Refresh_Open_Windows);
    struct Case {
        const char* window;
        // A pointer, so that the flag is read afresh after each step.
        std::int16_t* flag;
        void (*open)();
        void (*reopen)();
    };
    // The midpoint window is reopened through the refresh hook, the transit window by choosing its
    // menu item again.
    const Case cases[] = {
        { "MidpointGrid", &chartdata::Grids.MidpointGrid_Open, [] { kit::trigger(QStringLiteral("mnuMode3")); },
            [] { chartdata::ChartDataHooks.Refresh_Open_Windows(); } },
        { "TransitDataGrid", &chartdata::Grids.TransitGrid_Open,
            [] { kit::trigger(QStringLiteral("mnuDataDisplayTransitDataGrid")); },
            [] { kit::trigger(QStringLiteral("mnuDataDisplayTransitDataGrid")); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        c.open();
        QWidget* first = kit::findWidget(QString::fromLatin1(c.window));
        ASSERT_NE(first, nullptr);
        // A QPointer turns null when its widget is destroyed, so it tells the old window from a
        // new one of the same name.
        const QPointer<QWidget> old(first);
        c.reopen();
        // The old window dies here, after its successor has loaded and set the flag. This is the
        // order in which a late clearing would do harm.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(old.isNull());
        QWidget* second = kit::findWidget(QString::fromLatin1(c.window));
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(*c.flag, 1);
        // This second round applies to the window whose reopening step is the refresh itself. A
        // flag wrongly cleared in the first round would leave the current window undeleted.
        if (c.flag == &chartdata::Grids.MidpointGrid_Open) {
            // The next refresh still reloads it.
            const QPointer<QWidget> current(second);
            c.reopen();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(current.isNull());
            EXPECT_NE(kit::findWidget(QString::fromLatin1(c.window)), nullptr);
            EXPECT_EQ(*c.flag, 1);
        }
    }
    forms::unloadForm<chartdata::MidpointGrid>();
    forms::unloadForm<chartdata::TransitDataGrid>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(chartdata::Grids.MidpointGrid_Open, 0);
    EXPECT_EQ(chartdata::Grids.TransitGrid_Open, 0);
}

// Here no successor is loaded, so both the flag and the window must stay gone after a close.
TEST_F(InputDTest, PositionWindowsClosedByTheUserAreUnloaded)
{
    // The title bar's close unloads the window like the program's own unload: its flag
    // clears at once and the next refresh does not bring the window back.
    ASSERT_TRUE(chartdata::ChartDataHooks.Refresh_Open_Windows);
    struct Case {
        const char* window;
        std::int16_t* flag;
        const char* menu;
    };
    const Case cases[] = {
        { "MidpointGrid", &chartdata::Grids.MidpointGrid_Open, "mnuMode3" },
        { "TransitDataGrid", &chartdata::Grids.TransitGrid_Open, "mnuDataDisplayTransitDataGrid" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        kit::trigger(QString::fromLatin1(c.menu));
        QWidget* window = kit::findWidget(QString::fromLatin1(c.window));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(*c.flag, 1);
        const QPointer<QWidget> closed(window);
        window->close();
        // Checked before the deferred deletes are sent: the flag has to drop on closing, not on
        // destruction, because the refresh below goes by it.
        EXPECT_EQ(*c.flag, 0);
        chartdata::ChartDataHooks.Refresh_Open_Windows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(closed.isNull());
        EXPECT_EQ(kit::findWidget(QString::fromLatin1(c.window)), nullptr);
        EXPECT_EQ(*c.flag, 0);
    }
}

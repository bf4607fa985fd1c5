// The house wheel's preparation (sort, house counts, rotation), its placement of points in
// their house sectors, the degree texts and font sizes of its entries, and its right click.
#include "chartdata/CurrentChart.h"
#include "engine/HouseSystems.h"
#include "forms/Forms.h"
#include "interp/InformationWindows.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "platform/ui/DrawSurface.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Printer.h"
#include "tests/wheels/WheelsFixture.h"
#include "wheels/HouseWheel.h"
#include "wheels/wheels_small_geo_houses.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <set>

namespace {

using wheels_test::N;

class HouseWheelTest : public wheels_test::WheelsTest {
protected:
    void SetUp() override
    {
        WheelsTest::SetUp();
        houseWheel_ = wheels::HouseWheel;
    }
    void TearDown() override
    {
        wheels::unloadHouseWheel();
        forms::unloadForm<OutputD2>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        wheels::HouseWheel = houseWheel_;
        WheelsTest::TearDown();
    }

    // Labels of every point: " h HOUSE" for the given houses, blank for the rest.
    static QString labels(const std::map<int, int>& houses)
    {
        QString text(10 * N, QLatin1Char(' '));
        for (const auto& [p, h] : houses)
            text.replace(10 * p - 10, 2, QString::number(h).rightJustified(2));
        return text;
    }

    // A natal house wheel with the cusps of house h at cusps[h] and the given natal points
    // in their computed houses, staged as a natal show stages it; then the window is opened.
    void showNatal(const std::map<int, double>& longitudes, const std::array<double, 13>& cusps)
    {
        wheels::HouseWheelChart c;
        std::array<double, 14> wheelOrder {};
        for (int h = 1; h <= 12; ++h)
            wheelOrder[h <= 9 ? h + 3 : h - 9] = cusps[h];
        std::array<double, N + 1> natal {};
        for (const auto& [p, l] : longitudes) {
            select(p);
            natal[p] = l;
            c.Wheel_Long[p] = l;
        }
        for (int i = 1; i <= 12; ++i)
            c.Wheel_Cusps[i] = wheelOrder[i];
        c.House_Labels = engine::houseLabels(wheelOrder, natal, core::Settings.Geo_Opts, core::Tables.House_Names_Text);
        c.Long_Marks = chartdata::session().Current.ChartRun.Natal_Geo_Retro_Flags;
        c.Geo_Opts = core::Settings.Geo_Opts;
        c.House_System = chartdata::session().Current.Houses.House_System;
        c.Chart_Header_Lines = QStringList(8);
        stage(c);
    }
    static void stage(const wheels::HouseWheelChart& c)
    {
        wheels::HouseWheel.Houses_Chart_Kind = c.Houses_Chart_Kind;
        wheels::HouseWheel.Shown = c;
        wheels::openHouseWheelWindow();
        kit::processEvents();
    }

    static std::array<double, 13> evenCusps(double first)
    {
        std::array<double, 13> c {};
        for (int h = 1; h <= 12; ++h)
            c[h] = std::fmod(first + 30 * (h - 1), 360.0);
        return c;
    }

private:
    wheels::HouseWheelState houseWheel_;
};

TEST_F(HouseWheelTest, SetupSortsByDescendingLongitudeWithTheExchangeSortsTieOrder)
{
    wheels::HouseWheelChart c;
    c.Wheel_Long[1] = 5; // a
    c.Wheel_Long[2] = 7; // b
    c.Wheel_Long[3] = 7; // c
    c.Wheel_Long[4] = 9; // d
    c.House_Labels = labels({ { 1, 3 } });
    chartdata::session().Current.Houses.House_Labels = QStringLiteral("the chart's");
    wheels::Setup_House_Wheel_Data(c);
    const auto& pl = wheels::Placement;
    EXPECT_EQ(chartdata::session().Current.Houses.House_Labels, QStringLiteral("the chart's"))
        << "the engine's labels are not touched";
    EXPECT_EQ((std::array<double, 4> { pl.Wheel_Glyph_Offsets[1], pl.Wheel_Glyph_Offsets[2], pl.Wheel_Glyph_Offsets[3],
                  pl.Wheel_Glyph_Offsets[4] }),
        (std::array<double, 4> { 4, 3, 2, 1 }))
        << "of the two entries at 7, c ends before b";

    // The combined wheel sorts both charts.
    c.Houses_Chart_Kind = 1;
    c.Wheel_Long[N + 2] = 8;
    wheels::Setup_House_Wheel_Data(c);
    EXPECT_EQ(pl.Wheel_Glyph_Offsets[2], N + 2);
}

TEST_F(HouseWheelTest, ArrangeCountsShownEntriesSkipsTheEarthAndRotatesTheSharedHouseToTheFront)
{
    wheels::HouseWheelChart c;
    auto& pl = wheels::Placement;
    // Every point in house 12 except point 3 (house 4) and the Earth (house 7).
    std::map<int, int> houses;
    for (int p = 1; p <= N; ++p)
        houses[p] = 12;
    houses[3] = 4;
    houses[11] = 7;
    c.House_Labels = labels(houses);
    c.Wheel_Long[1] = 359;
    c.Wheel_Long[3] = 100;
    c.Wheel_Long[11] = 200;
    c.Wheel_Long[2] = 5;
    for (int p : { 1, 2, 3, 11 })
        select(p);
    wheels::Setup_House_Wheel_Data(c);
    // The Earth sorts to position 2; its house slot keeps what it held.
    ASSERT_EQ(pl.Wheel_Glyph_Offsets[2], 11);
    pl.Wheel_Glyph_Long_2.fill(-5);
    wheels::Arrange_House_Planets(c, core::Settings.Geo_Opts);

    EXPECT_EQ(pl.Wheel_Glyph_Slots[12], 2) << "points 1 and 2; unselected points are not counted";
    EXPECT_EQ(pl.Wheel_Glyph_Slots[4], 1);
    EXPECT_EQ(pl.Wheel_Glyph_Slots[7], 0) << "the Earth is never counted";
    for (int h = 1; h <= 12; ++h) {
        EXPECT_EQ(pl.House_Slot_Count[h], 9);
        EXPECT_DOUBLE_EQ(pl.House_Slot_Step[h], 3.33);
    }
    // Sorted: 359 (1), 200 (Earth), 100 (3), 5 (2), then the zeros, all house 12. Every
    // entry after point 3 shares the first entry's house and comes to the front.
    EXPECT_EQ(pl.Wheel_Glyph_Offsets[N], 3);
    EXPECT_EQ(pl.Wheel_Glyph_Offsets[N - 1], 11);
    EXPECT_EQ(pl.Wheel_Glyph_Offsets[N - 2], 1);
    EXPECT_EQ(pl.Wheel_Glyph_Offsets[1], 2) << "the entries moved to the front keep their order";
    EXPECT_EQ(pl.Wheel_Glyph_Long[1], 5);
    EXPECT_EQ(pl.Wheel_Glyph_Long_2[N], 4);
    EXPECT_EQ(pl.Wheel_Glyph_Long_2[N - 1], -5) << "the Earth's house slot is left as it was";
    EXPECT_EQ(pl.Wheel_Loop_Index, 0);
    for (auto used : pl.House_Slot_Taken)
        EXPECT_EQ(used, 0);
}

TEST_F(HouseWheelTest, ArrangeLeavesAListWhoseEntriesShareOneHouseAsItIs)
{
    wheels::HouseWheelChart c;
    auto& pl = wheels::Placement;
    std::map<int, int> houses;
    for (int p = 1; p <= N; ++p)
        houses[p] = 5;
    c.House_Labels = labels(houses);
    for (int p = 1; p <= N; ++p)
        c.Wheel_Long[p] = p * 0.5;
    wheels::Setup_House_Wheel_Data(c);
    const auto sorted = pl.Wheel_Glyph_Offsets;
    pl.Wheel_Glyph_Long_2.fill(0);
    // Hand the Earth's entry a value like the others, so every entry has house 5.
    for (int k = 1; k <= N; ++k)
        if (pl.Wheel_Glyph_Offsets[k] == 11)
            pl.Wheel_Glyph_Long_2[k] = 5;
    wheels::Arrange_House_Planets(c, core::Settings.Geo_Opts); // ends
    EXPECT_EQ(pl.Wheel_Glyph_Offsets, sorted);
}

TEST_F(HouseWheelTest, DegreeTextsAndGlyphSizesFollowTheCrowdingOfTheHouse)
{
    struct Case {
        double d;
        int house;
        double c;
        const char* mark;
        int screen;
        const char* text;
    };
    const Case cases[] = {
        { 12.34, 1, 9, "R", 1024, "12.3R" }, // side houses always keep one decimal
        { 12.34, 4, 6, "R", 1024, "12.3R" }, // top or bottom, not crowded
        { 12.34, 4, 7, "R", 1024, "12R" }, // limit B with a mark: whole degrees
        { 12.34, 4, 7, " ", 1024, "12.3" }, // limit B without a mark: a decimal, no mark
        { 12.34, 10, 8, " ", 1024, "12 " }, // limit A: whole degrees for every entry
        { 12.34, 9, 7, "R", 1280, "12.3R" }, // wide screens step down later
        { 12.34, 9, 8, " ", 1280, "12.3" }, { 12.34, 3, 11, " ", 1280, "12 " },
        { 29.96, 2, 1, " ", 1024, "30.0 " }, // rounded to the tenth
        { 29.96, 3, 8, "", 1024, "30" }, // a second-chart entry has no mark
        { 7.0, 3, 7, "", 1024, "7" }, // ... and is in whole degrees at limit B
    };
    for (const Case& c : cases)
        EXPECT_EQ(wheels::houseDegreeText(c.d, c.house, c.c, QLatin1String(c.mark), c.screen), QLatin1String(c.text))
            << "d " << c.d << " house " << c.house << " c " << c.c << " mark '" << c.mark << "' screen " << c.screen;

    const double sizes[][3] = { { 6, 12, 16 }, { 7, 11, 13 }, { 8, 10, 12 }, { 12, 10, 12 }, { 0, 12, 16 } };
    for (const auto& s : sizes) {
        EXPECT_EQ(wheels::houseGlyphFontSize(s[0], false), s[1]) << "c " << s[0];
        EXPECT_EQ(wheels::houseGlyphFontSize(s[0], true), s[2]) << "c " << s[0];
    }

    // Corrections near the vertical axis: exactly 90 takes the row up to 90, exactly 270
    // the last row.
    EXPECT_EQ(wheels::houseDegreeCorrection(90, 12, 16), QPointF(12 / 1.5, 4));
    EXPECT_EQ(wheels::houseDegreeCorrection(270, 12, 16), QPointF(3, 8));
    EXPECT_EQ(wheels::houseDegreeCorrection(85, 12, 16), QPointF(12, 4));
    EXPECT_EQ(wheels::houseDegreeCorrection(200, 12, 16), QPointF(0, 0));

    // The degree-text offsets are used as they come outside their base quarter.
    double gx = 0, gy = 0;
    wheels::houseDegreeTextOffsets(100, gx, gy);
    EXPECT_NEAR(gy, -1.75 + 0.5 * 10 / 90, 1e-12);
    EXPECT_NEAR(gx, -0.5 + 2 * 10.0 / 90, 1e-12);
    wheels::houseDegreeTextOffsets(310, gx, gy);
    EXPECT_NEAR(gy, 3.5 - 3.25 * 40 / 90, 1e-12);
}

TEST_F(HouseWheelTest, PointsStandInTheirHouseInProportionToTheirDistancePastTheCusp)
{
    // Unequal houses: house 1 from 15 to 35 (20 wide), house 2 from 35 to 75 (40 wide).
    auto cusps = evenCusps(15);
    cusps[2] = 35;
    cusps[3] = 75;
    showNatal({ { 1, 15.0 }, // exactly on the cusp of house 1: slot 0
                  { 2, 25.0 }, // half-way through house 1: slot 4
                  { 3, 35.0 - 0.000001 }, // a hair before house 2's cusp counts as on it
                  { 4, 65.0 }, // three quarters of house 2: slot 6
                  { 11, 30.0 } }, // the Earth is never drawn
        cusps);
    auto* w = wheels::loadedHouseWheel();
    ASSERT_NE(w, nullptr);
    const auto& hw = wheels::HouseWheel;
    EXPECT_EQ(hw.Houses_Window_Open, 1);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("House system = ") + chartdata::session().Current.Houses.House_System);
    EXPECT_DOUBLE_EQ(hw.House_Point_Angle[1], 182);
    EXPECT_NEAR(hw.House_Point_Angle[2], 182 + 4 * 3.33, 1e-9);
    EXPECT_DOUBLE_EQ(hw.House_Point_Angle[3], 212);
    EXPECT_NEAR(hw.House_Point_Angle[4], 212 + 6 * 3.33, 1e-9);
    EXPECT_EQ(hw.House_Glyph_Click_X[11], 0);
    EXPECT_EQ(hw.House_Glyph_Click_Y[11], 0);
    for (int p : { 1, 2, 3, 4 })
        EXPECT_TRUE(hw.House_Glyph_Click_X[p] != 0 || hw.House_Glyph_Click_Y[p] != 0) << "point " << p;
    // Glyphs stand on the left half of the wheel, below the horizontal axis (houses 1, 2).
    EXPECT_LT(hw.House_Glyph_Click_X[1], -150);
    EXPECT_LT(hw.House_Glyph_Click_Y[4], 0);
}

TEST_F(HouseWheelTest, AHouseWithMorePointsThanSlotsSpillsIntoTheNextHouse)
{
    kit::UiScript ui;
    std::map<int, double> points;
    // Eleven points in house 5 (cusp 135, 30 wide), all near its end; Chiron (12) is the
    // last entry of the list and is placed last.
    for (int p = 1; p <= 12; ++p)
        if (p != 11)
            points[p] = 160 + p * 0.1;
    showNatal(points, evenCusps(15));
    const auto& hw = wheels::HouseWheel;
    std::set<double> angles;
    for (const auto& [p, l] : points)
        angles.insert(hw.House_Point_Angle[p]);
    ASSERT_EQ(angles.size(), points.size()) << "every point has a slot of its own";
    EXPECT_DOUBLE_EQ(*angles.begin(), 302) << "the first slot of house 5";
    // The last entry finds its slot and the one before taken and goes on to the next free
    // one instead of being left out.
    EXPECT_NEAR(hw.House_Point_Angle[12], 302 + 10 * 3.33, 1e-9);
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageLog().toStdString();
}

TEST_F(HouseWheelTest, PointsBeyondTheEndOfTheSlotTableAreLeftOutWithAMessage)
{
    kit::UiScript ui;
    std::map<int, double> points;
    // Twenty points at the end of house 12 (cusp 345): its 9 slots and the 8 spare ones
    // after it hold 17, and the last entry placed takes the slot just before the house.
    for (int p = 1; p <= 21; ++p)
        if (p != 11)
            points[p] = 374.0 - 360 - 0.01 * (30 - p); // 13.7 .. 13.91: house 12 ends at 15
    showNatal(points, evenCusps(15));
    const auto& hw = wheels::HouseWheel;
    int drawn = 0;
    for (const auto& [p, l] : points)
        drawn += hw.House_Glyph_Click_X[p] != 0 || hw.House_Glyph_Click_Y[p] != 0;
    EXPECT_EQ(drawn, 18);
    ASSERT_FALSE(ui.messages().isEmpty());
    EXPECT_TRUE(ui.messages().front().prompt.startsWith(QStringLiteral("I cannot fit ")));
    EXPECT_TRUE(ui.messages().front().prompt.endsWith(
        QStringLiteral(" into the proper location within house 12, so I must leave it out.")));
    EXPECT_EQ(ui.messages().front().title, QStringLiteral("Please be advised"));
    EXPECT_EQ(ui.messages().front().style & 0x70, 64) << "information icon";
}

TEST_F(HouseWheelTest, RightClickOnAGlyphWritesThePointsPositionIntoTheDataWindow)
{
    kit::ProgramFolder folder(kit::ProgramFolder::Empty);
    QDir().mkpath(folder.file(QStringLiteral("reports")));
    const QString kept = platform::App_Path();
    platform::setProgramFolder(folder.path());
    showNatal({ { 1, 15.5 }, { 5, 100.25 } }, evenCusps(15));
    auto* w = wheels::loadedHouseWheel();
    ASSERT_NE(w, nullptr);
    const auto& hw = wheels::HouseWheel;
    chartdata::session().Current.LineLists = {};

    w->Form_MouseUp(1, 0, hw.House_Glyph_Click_X[5] + 1, hw.House_Glyph_Click_Y[5] - 1);
    EXPECT_EQ(forms::loadedForm<OutputD2>(), nullptr) << "a left click does nothing";

    w->Form_MouseUp(2, 0, 0, 0);
    EXPECT_NE(forms::loadedForm<OutputD2>(), nullptr) << "a right click anywhere reopens the data window";
    EXPECT_EQ(chartdata::session().Current.LineLists.Output_Lines_Count, 0) << "no glyph, no line";

    w->Form_MouseUp(2, 0, hw.House_Glyph_Click_X[5] + 1, hw.House_Glyph_Click_Y[5] - 1);
    const auto lastLine = [] {
        return chartdata::session()
            .Current.LineLists.Output_Lines[chartdata::session().Current.LineLists.Output_Lines_Count - 1];
    };
    EXPECT_EQ(chartdata::session().Current.LineLists.Output_Lines_Count, 1);
    EXPECT_EQ(
        lastLine(), QStringLiteral(" Natal ") + core::Tables.Planet_Names[5] + QStringLiteral(" is at 10.25 can"));
    EXPECT_TRUE(folder.read(QStringLiteral("reports/lastpage2.txt")).contains(lastLine().toLatin1()));
    chartdata::Switches.Degrees = true;
    w->Form_MouseUp(2, 0, hw.House_Glyph_Click_X[1] + 1, hw.House_Glyph_Click_Y[1] - 1);
    EXPECT_EQ(
        lastLine(), QStringLiteral(" Natal ") + core::Tables.Planet_Names[1] + QStringLiteral(" is at 15 ari 30"));
    platform::setProgramFolder(kept);
}

TEST_F(HouseWheelTest, HeaderNamesTheSystemAndZodiacAndPrintingTheCombinedChartAppliesTheNatalSelection)
{
    // The show fills the empty header lines 6 and 7 with the house system and "Sidereal",
    // in the window's chart only: the shared header lines stay the large wheel's.
    chartdata::session().Current.Input = {};
    chartdata::session().Current.ChartRun.Natal_Chart_Name = QStringLiteral("Sample");
    chartdata::session().Current.ChartRun.Chart_Header_Lines
        = QStringList { QString(), QStringLiteral("the large wheel's") };
    // A chart computed in the sidereal zodiac.
    const engine::Zodiac zodiac = chartdata::session().Current.ChartRun.Chart_Zodiac;
    chartdata::session().Current.ChartRun.Chart_Zodiac.siderealOn = -1;
    chartdata::session().Current.Houses.House_System = QStringLiteral("Koch");
    select(1);
    wheels::Show_Natal_House_Wheel();
    kit::processEvents();
    chartdata::session().Current.ChartRun.Chart_Zodiac = zodiac;
    ASSERT_NE(wheels::loadedHouseWheel(), nullptr);
    const QStringList& lines = wheels::loadedHouseWheel()->chart().Chart_Header_Lines;
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[1], QStringLiteral("Sample"));
    EXPECT_EQ(lines[6], QStringLiteral("Koch"));
    EXPECT_EQ(lines[7], QStringLiteral("Sidereal"));
    EXPECT_EQ(chartdata::session().Current.ChartRun.Chart_Header_Lines,
        (QStringList { QString(), QStringLiteral("the large wheel's") }));
    QStringList drawn;
    wheels::loadedHouseWheel()->picture()->recorder = [&](const platform::ui::DrawCall& c) {
        if (c.kind == platform::ui::DrawCall::Text)
            drawn << c.text;
    };
    wheels::loadedHouseWheel()->Form_Paint();
    wheels::loadedHouseWheel()->picture()->recorder = nullptr;
    for (const QString& line : { QStringLiteral("Sample"), QStringLiteral("Koch"), QStringLiteral("Sidereal") })
        EXPECT_TRUE(drawn.contains(line)) << line.toStdString() << " drawn in the header";

    // The combined chart with a natal-only selection string: the printed page shows the
    // second chart's points too, and the selection is the same afterwards.
    wheels::HouseWheelChart c;
    c.Houses_Chart_Kind = 1;
    for (int i = 1; i <= 12; ++i)
        c.Wheel_Cusps[i] = evenCusps(15)[i <= 3 ? i + 9 : i - 3];
    for (int p : { 1, 2 }) {
        c.Wheel_Long[p] = 20.0 + 40 * p;
        c.Wheel_Long[N + p] = 200.0 + 40 * p;
    }
    c.House_Labels = labels({ { 1, 2 }, { 2, 3 } }) + labels({ { 1, 8 }, { 2, 9 } });
    c.Chart_Header_Lines = c.Chart_Header_Lines_2 = QStringList(8);
    core::Settings.Geo_Opts = QString(N, QLatin1Char('0'));
    core::Settings.Geo_Opts[0] = u'1';
    core::Settings.Geo_Opts[1] = u'1';
    const QString opts = core::Settings.Geo_Opts;
    c.Geo_Opts = opts;
    stage(c);
    auto* w = wheels::loadedHouseWheel();
    ASSERT_NE(w, nullptr);
    // A selection string shorter than the combined list counts the missing characters as
    // shown on the screen too; the printout makes the second chart follow the natal one.
    auto& hw = wheels::HouseWheel;
    hw.House_Point_Angle.fill(0);
    QTemporaryDir dir;
    platform::printerOutputFile() = dir.path() + QStringLiteral("/houses.pdf");
    kit::UiScript ui;
    ui.cancelDialog(); // Cancel in the printer dialog prints nothing and changes nothing
    w->mnuPrintWheel_Click();
    EXPECT_FALSE(QFileInfo::exists(platform::printerOutputFile()));
    EXPECT_EQ(hw.House_Point_Angle[N + 1], 0);
    ui.answerPrinter();
    w->mnuPrintWheel_Click();
    platform::printerOutputFile().clear();
    EXPECT_EQ(platform::ui::printer().lastDocumentPages(), 1);
    EXPECT_EQ(core::Settings.Geo_Opts, opts);
    EXPECT_TRUE(kit::printerScaleIsDefault()) << "the print leaves the printer's scale behind";
    EXPECT_NEAR(hw.House_Point_Angle[N + 1], 32 + 4 * 3.33, 1e-9)
        << "the second chart's point 1, half-way through house 8";
    EXPECT_EQ(hw.House_Point_Angle[N + 3], 0) << "a point selected for neither chart";
}

TEST_F(HouseWheelTest, TheScaleKeepsTheWheelRoundAndTheWindowKeepsItsPlace)
{
    showNatal({ { 1, 15.5 } }, evenCusps(15));
    auto* w = wheels::loadedHouseWheel();
    ASSERT_NE(w, nullptr);
    auto* area = w->picture();
    // Wider than high: S = 225 x width / height, the vertical half-extent 225.
    w->resize(600, 400);
    kit::processEvents();
    const double S = wheels::HouseWheel.House_Wheel_Half_Width;
    EXPECT_NEAR(S, 225.0 * area->width() / area->height(), 0.5);
    EXPECT_DOUBLE_EQ(area->ScaleLeft, -S);
    EXPECT_NEAR(area->ScaleTop, 225, 0.5);
    // The resize is recorded in twips for the settings file.
    EXPECT_EQ(core::Settings.wheels_small_geo_housesWidth, w->frameGeometry().width() * 15);
    EXPECT_EQ(core::Settings.wheels_small_geo_housesHeight, w->frameGeometry().height() * 15);

    // Taller than wide: S stays 244 and the vertical extent is the larger one.
    w->resize(300, 500);
    kit::processEvents();
    EXPECT_EQ(wheels::HouseWheel.House_Wheel_Half_Width, 244);
    EXPECT_DOUBLE_EQ(area->ScaleLeft, -244);
    EXPECT_NEAR(area->ScaleTop, 244.0 * area->height() / area->width(), 1e-9);
    const QPointF left = area->transform().toDevice(-200, 0), top = area->transform().toDevice(0, 200);
    const QPointF centre = area->transform().toDevice(0, 0);
    EXPECT_NEAR(centre.x() - left.x(), centre.y() - top.y(), 1.0) << "the wheel stays round";
}

// The wheel shows the cusps of the zodiac the chart was computed in (the one the sidereal
// window had set when Calculate was pressed), in either of its offsets.
TEST_F(HouseWheelTest, TheCuspsAreThoseOfTheZodiacTheChartWasComputedIn)
{
    const engine::Zodiac keptZodiac = chartdata::session().Current.ChartRun.Chart_Zodiac;
    const engine::ChartAngles keptAngles = chartdata::session().Current.Angles;
    auto& in = chartdata::session().Current.Input;
    in = {};
    in.Natal_Year = 2000;
    in.Natal_Month = 1;
    in.Natal_Day = 1;
    in.Natal_Hour = 12;
    in.Natal_AMPM = QStringLiteral("P.M.");
    in.Natal_Latitude = 51.30f;
    in.Natal_NorthSouth = QStringLiteral("North");
    in.Natal_EastWest = QStringLiteral("West");
    chartdata::session().Current.Houses.House_System = QStringLiteral("Placidus");
    select(1);
    chartdata::session().Current.Results.Natal_Geo_Long[1] = 280.4;
    const struct {
        std::int16_t on;
        bool svp;
    } zodiacs[] = { { 0, true }, { -1, true }, { -1, false } };
    std::set<double> firstCusps;
    for (const auto& z : zodiacs) {
        SCOPED_TRACE(testing::Message() << "siderealOn " << z.on << " svp " << z.svp);
        chartdata::session().Current.ChartRun.Chart_Zodiac = { z.on, z.svp };
        wheels::Show_Natal_House_Wheel();
        kit::processEvents();
        const engine::Zodiac zodiac { z.on, z.on == -1 && z.svp };
        const engine::HouseCusps expected = engine::houseCusps(engine::HouseSystem::Placidus,
            engine::chartAngles(engine::chartPlace(0, chartdata::session().Current.Input), zodiac), 280.4);
        for (int slot = 1; slot <= 12; ++slot)
            EXPECT_EQ(
                wheels::loadedHouseWheel()->chart().Wheel_Cusps[std::size_t(slot)], expected.wheel[std::size_t(slot)])
                << "slot " << slot;
        firstCusps.insert(wheels::loadedHouseWheel()->chart().Wheel_Cusps[1]);
    }
    EXPECT_EQ(firstCusps.size(), 3u) << "three zodiacs, three wheels";
    chartdata::session().Current.ChartRun.Chart_Zodiac = keptZodiac;
    chartdata::session().Current.Angles = keptAngles;
}

TEST_F(HouseWheelTest, FunctionKeysChooseTheHouseSystems)
{
    chartdata::session().Current.Input = {};
    showNatal({ { 1, 15.5 } }, evenCusps(15));
    const struct {
        QKeyCombination key;
        const char* system;
    } keys[] = { { Qt::Key_F3, "Koch" }, { Qt::SHIFT | Qt::Key_F1, "Arabic" }, { Qt::Key_F11, "Vesk Astro" },
        { Qt::Key_F1, "Placidus" } };
    for (const auto& k : keys) {
        auto* w = wheels::loadedHouseWheel();
        ASSERT_NE(w, nullptr);
        w->activateWindow();
        ASSERT_TRUE(kit::waitUntil([w] { return w->isActiveWindow(); }));
        QTest::keyClick(w, k.key.key(), k.key.keyboardModifiers());
        kit::processEvents();
        EXPECT_EQ(chartdata::session().Current.Houses.House_System, QLatin1String(k.system));
    }
}

TEST_F(HouseWheelTest, ChoosingAHouseSystemSetsItAndShowsTheWheelAgain)
{
    const struct {
        const char* item;
        const char* system;
    } items[] = { { "mnuHousePlacidus", "Placidus" }, { "mnuHouseRegiomontanus", "Regiomontanus" },
        { "mnuHouseKoch", "Koch" }, { "mnuHouseCampanus", "Campanus" }, { "mnuHousePorphyry", "Porphyry" },
        { "mnuHouseEqualAsc", "Equal Ascendant" }, { "mnuHouseEqualMC", "Equal MC" },
        { "mnuHouseMeridian", "Meridian" }, { "mnuHouseMorinus", "Morinus" }, { "mnuHouseVeskAstro", "Vesk Astro" },
        { "mnuHouseArabic", "Arabic" }, { "mnuHouseNatural", "Natural" }, { "mnuHouseSolar", "Solar" } };
    chartdata::session().Current.Input = {};
    showNatal({ { 1, 15.5 } }, evenCusps(15));
    for (const auto& i : items) {
        auto* before = wheels::loadedHouseWheel();
        ASSERT_NE(before, nullptr);
        QAction* item = before->menuItem(QLatin1String(i.item));
        ASSERT_NE(item, nullptr) << i.item;
        item->trigger();
        kit::processEvents();
        EXPECT_EQ(chartdata::session().Current.Houses.House_System, QLatin1String(i.system));
        auto* after = wheels::loadedHouseWheel();
        ASSERT_NE(after, nullptr);
        EXPECT_NE(after, before) << "the window is shown afresh, even for the system in use";
        for (const char* other : { "mnuHousePlacidus", "mnuHouseKoch", "mnuHouseVeskAstro", "mnuHouseSolar" })
            EXPECT_EQ(after->menuItem(QLatin1String(other))->isChecked(), QLatin1String(other) == QLatin1String(i.item))
                << i.item << " / " << other;
        EXPECT_EQ(after->windowTitle(), QStringLiteral("House system = ") + QLatin1String(i.system));
    }
    EXPECT_EQ(wheels::houseSystemOfItem(QStringLiteral("mnuPrintWheel")), QString());
}

} // namespace

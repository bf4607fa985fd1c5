/*
 * Shows one house wheel in its own window, on screen or on paper, with a menu to choose the house
 * system. The load copies the chart left in HouseWheel.Shown into chart_, and each paint draws
 * from that copy. paintWheel sets the scale, then prints the cusp labels and house numbers, places
 * the point glyphs, and draws the frame last, since the spokes need the label boxes gathered
 * before. Draw and Placement are shared with the large wheels, so a paint sets again what it needs
 * from them. Choosing a system stores it in the session and runs the show routine again; a right
 * click looks the glyph up in the click tables.
 */
#include "wheels/wheels_small_geo_houses.h"

#include "chartdata/ChartDataState.h"
#include "chartdata/CurrentChart.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "engine/Formatting.h"
#include "forms/Forms.h"
#include "platform/Conversions.h"
#include "platform/Format.h"
#include "platform/UiServices.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Printer.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WaitCursor.h"
#include "wheels/GlyphPlacement.h"
#include "wheels/HouseWheel.h"
#include "wheels/WheelFrame.h"
#include "wheels/WheelWindows.h"
#include "wheels/WheelsState.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <array>
#include <cmath>

namespace wheels {

using platform::ui::addMenu;
using platform::ui::addMenuItem;
namespace {

constexpr int N = core::Num_Points;
// The last index of Placement.House_Slot_Taken, which has 116 entries and holds the slots of the
// twelve houses one after the other. The two must change together.
constexpr int Last_Slot_Entry = 115;

// One menu entry: name is the action's lookup key, also used in ApplyOrder, and system is the
// exact text stored in and compared with House_System, so a changed spelling breaks the match.
struct HouseItem {
    const char* name;
    const char* caption;
    QKeyCombination key;
    const char* system;
};

// The house-system items in menu order.
const std::array<HouseItem, 13>& houseItems()
{
    static const std::array<HouseItem, 13> items { {
        { "mnuHousePlacidus", "&Placidus", Qt::Key_F1, "Placidus" },
        { "mnuHouseRegiomontanus", "&Regiomontanus", Qt::Key_F2, "Regiomontanus" },
        { "mnuHouseKoch", "&Koch", Qt::Key_F3, "Koch" },
        { "mnuHouseCampanus", "&Campanus", Qt::Key_F4, "Campanus" },
        { "mnuHousePorphyry", "P&orphyry", Qt::Key_F5, "Porphyry" },
        { "mnuHouseEqualAsc", "&Equal - Asc", Qt::Key_F6, "Equal Ascendant" },
        { "mnuHouseEqualMC", "E&qual - MC", Qt::Key_F7, "Equal MC" },
        { "mnuHouseMeridian", "&Meridian", Qt::Key_F8, "Meridian" },
        { "mnuHouseMorinus", "Mor&inus", Qt::Key_F9, "Morinus" },
        { "mnuHouseVeskAstro", "Vesk &Astro", Qt::Key_F11, "Vesk Astro" },
        { "mnuHouseArabic", "Arabic/House = Sign", Qt::SHIFT | Qt::Key_F1, "Arabic" },
        { "mnuHouseNatural", "Natural", Qt::SHIFT | Qt::Key_F2, "Natural" },
        { "mnuHouseSolar", "Solar", Qt::SHIFT | Qt::Key_F3, "Solar" },
    } };
    return items;
}

// The order in which the checked item is looked for (Vesk Astro is what is left).
constexpr std::array<const char*, 12> ApplyOrder { "mnuHouseRegiomontanus", "mnuHouseKoch", "mnuHouseCampanus",
    "mnuHousePorphyry", "mnuHouseEqualAsc", "mnuHouseEqualMC", "mnuHouseMeridian", "mnuHouseMorinus",
    "mnuHousePlacidus", "mnuHouseArabic", "mnuHouseNatural", "mnuHouseSolar" };

// Offsets of the cusp labels by house: the sign glyph (A) and the degrees (B).
constexpr std::array<QPointF, 13> SignOffset { QPointF(0, 0), { 0, 3 }, { 0, 0 }, { -3, 0 }, { -3, 5 }, { -5, 0 },
    { -9, 0 }, { -9, 3 }, { -9, 0 }, { -5, 0 }, { -3, 0 }, { 0, 0 }, { 0, 0 } };
// Added to the polar position in wheel units, where a positive y moves the text up.
constexpr std::array<QPointF, 13> DegreeOffset { QPointF(0, 0), { -10, 2 }, { -10, 0 }, { -4, -4 }, { -4, 0 },
    { -6, -4 }, { -5, 0 }, { -6, 0 }, { -5, 0 }, { -6, 0 }, { -4, 0 }, { 0, 0 }, { -10, 0 } };

// Index of the cusp of house h in the wheel-ordered cusp tables (1 = house 10).
int cuspIndex(int h)
{
    // Houses 1..9 sit at 4..12 and houses 10..12 at 1..3: house 1 gives 4, house 12 gives 3.
    return h <= 9 ? h + 3 : h - 9;
}

// Prints a fixed label (a cusp's sign or degrees, a house number) at the pen, its ink kept
// for the spokes to stop short of.
void printKept(platform::ui::DrawSurface& t, const QString& text)
{
    // The box is taken from the pen position at which the text is about to be printed, so it has
    // to come before Print.
    HouseWheel.House_Fixed_Label_Boxes.push_back(t.TextInkBox(text, t.CurrentX, t.CurrentY));
    t.Print(text);
}

} // namespace

// ---------------------------------------------------------------- access

wheels_small_geo_houses* loadedHouseWheel()
{
    return forms::loadedForm<wheels_small_geo_houses>();
}

void unloadHouseWheel()
{
    forms::unloadForm<wheels_small_geo_houses>();
}

void openHouseWheelWindow()
{
    forms::openForm<wheels_small_geo_houses>();
}

QString houseSystemOfItem(const QString& itemName)
{
    for (const HouseItem& item : houseItems())
        if (itemName == QLatin1String(item.name))
            return QString::fromLatin1(item.system);
    // An unknown item name gives an empty text.
    return {};
}

// ---------------------------------------------------------------- window

wheels_small_geo_houses::wheels_small_geo_houses(QWidget* owner)
    : OwnedWheelWindow(owner, QStringLiteral("wheels_small_geo_houses"), QStringLiteral("picHouseWheel"))
{
    addMenuItem(menuBar, QStringLiteral("mnuViewEclipses"), QStringLiteral("&View house eclipses/unions"), this,
        &wheels_small_geo_houses::mnuViewEclipses_Click);
    addMenuItem(menuBar, QStringLiteral("mnuViewVUZEclipses"), QStringLiteral("View house VUZ eclipses/unions"), this,
        &wheels_small_geo_houses::mnuViewVUZEclipses_Click);
    QMenu* houses = addMenu(menuBar, QStringLiteral("mnuHouseSystem"), QStringLiteral("&Houses"));
    for (const HouseItem& item : houseItems()) {
        QAction* a = addMenuItem(houses, QLatin1String(item.name), QLatin1String(item.caption));
        a->setCheckable(true);
        a->setShortcut(QKeySequence(item.key));
        connect(a, &QAction::triggered, this, [this, a] { houseSystemItem_Click(a); });
    }
    addMenuItem(menuBar, QStringLiteral("mnuPrintWheel"), QStringLiteral("&Print wheel"), this,
        &wheels_small_geo_houses::mnuPrintWheel_Click);
    // Comes last, because Form_Load looks up the menu items made above to show, hide and check
    // them.
    Form_Load();
}

wheels_small_geo_houses::~wheels_small_geo_houses()
{
    // A window replaced by a fresh load leaves the flag to its successor.
    if (forms::isCurrentForm(this))
        HouseWheel.Houses_Window_Open = 0;
}

void wheels_small_geo_houses::Form_Load()
{
    auto& hw = HouseWheel;
    const auto& s = core::Settings;
    menuItem(QStringLiteral("mnuViewEclipses"))->setVisible(hw.Shown.Houses_Chart_Kind == 0);
    menuItem(QStringLiteral("mnuViewVUZEclipses"))->setVisible(hw.Shown.Houses_Chart_Kind != 0);

    // While the flag is set, a resize takes the new scale but neither paints nor writes the
    // geometry back to the settings, as chart_ is not filled yet.
    hw.Form_Is_Loading = 1;
    platform::ui::setGeometryTwips(this,
        { s.wheels_small_geo_housesLeft, s.wheels_small_geo_housesTop, s.wheels_small_geo_housesWidth,
            s.wheels_small_geo_housesHeight });
    hw.Form_Is_Loading = 0;

    // A copy, so a later change of HouseWheel.Shown does not alter what this window repaints or
    // prints.
    chart_ = hw.Shown;

    // The item of the system chosen, also where the chart shows another's cusps.
    const QString& system = chartdata::session().Current.Houses.House_System;
    // Vesk Astro is missing from ApplyOrder, so it stays the choice whenever no other item matches
    // the system's text.
    QString checkedName = QStringLiteral("mnuHouseVeskAstro");
    for (const char* name : ApplyOrder)
        if (houseSystemOfItem(QLatin1String(name)) == system) {
            checkedName = QLatin1String(name);
            break;
        }
    // The items form no exclusive group, so the old check mark has to be removed by hand.
    Clear_House_System_Checks();
    menuItem(checkedName)->setChecked(true);
    hw.Houses_Window_Open = 1;
}

void wheels_small_geo_houses::Form_Resize()
{
    if (minimised())
        return;
    picture_->followSize();
    const float W = float(picture_->width()), H = float(picture_->height());
    if (W <= 0 || H <= 0)
        return;
    // A wide picture gets a half width in proportion: 900 by 500 gives 225 × 900 / 500 = 405. A
    // picture higher than wide has the fixed half width 244, and its height then covers more
    // units.
    HouseWheel.House_Wheel_Half_Width = W >= H ? wideHalfWidth(W, H) : std::int16_t(244);
    if (HouseWheel.Form_Is_Loading != 0)
        return;
    if (isVisible())
        Form_Paint();
    // Called directly to store the new size and place in the settings.
    Form_Deactivate();
}

// Keeps the window's geometry in the settings for the next load. A minimised window is skipped, so
// its geometry never replaces the usable one.
void wheels_small_geo_houses::Form_Deactivate()
{
    if (minimised() || HouseWheel.Form_Is_Loading != 0)
        return;
    auto& s = core::Settings;
    const platform::ui::TwipsGeometry g = platform::ui::storedGeometryTwips(this);
    s.wheels_small_geo_housesHeight = std::int16_t(g.Height);
    s.wheels_small_geo_housesWidth = std::int16_t(g.Width);
    s.wheels_small_geo_housesTop = std::int16_t(g.Top);
    s.wheels_small_geo_housesLeft = std::int16_t(g.Left);
}

void wheels_small_geo_houses::Form_Unload()
{
    HouseWheel.Houses_Window_Open = 0;
}

void wheels_small_geo_houses::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    // The slot is emptied only while it still points here; a newer window that has taken it stays
    // registered.
    if (loadedHouseWheel() == this)
        forms::formSlot<wheels_small_geo_houses>() = nullptr;
    QWidget::closeEvent(event);
}

void wheels_small_geo_houses::setScreenScale()
{
    picture_->followSize();
    const double w = picture_->width(), h = picture_->height();
    if (w > 0 && h > 0) // the printout leaves S at 272
        HouseWheel.House_Wheel_Half_Width = w >= h ? wideHalfWidth(w, h) : std::int16_t(244);
    const double S = HouseWheel.House_Wheel_Half_Width;
    const double r = w > 0 ? h / w : 1;
    // The centre is (0, 0) and y grows upward. Multiplying by height / width makes a unit equally
    // long both ways, which keeps circles round: at 900 by 500, S is 405 and the vertical half
    // extent 225.
    picture_->Scale(-S, S * r, S, -S * r);
}

void wheels_small_geo_houses::Form_Paint()
{
    paintWheel(wheelTarget(picture_, WheelDevice::Screen, chart_.Houses_Chart_Kind != 0, chart_.Geo_Opts));
}

void wheels_small_geo_houses::paintWheel(const WheelTarget& t)
{
    auto& d = Draw;
    auto& hw = HouseWheel;
    d.Wheel_Size = 200;
    const bool printer = t.printing();
    // Only a screen paint depends on the picture's size; a print goes on even when the window is
    // minimised.
    if (!printer && (minimised() || picture_->width() <= 0 || picture_->height() <= 0))
        return;
    // Cleared at each paint, so a point left out this time keeps (0, 0), which Form_MouseUp skips,
    // instead of an old place that could still be clicked.
    hw.House_Glyph_Click_X.fill(0);
    hw.House_Glyph_Click_Y.fill(0);
    hw.House_Label_Boxes.clear();
    hw.House_Fixed_Label_Boxes.clear();
    d.Overflow_Happened = 0;
    d.Overflow_Text.clear();

    if (!printer) {
        setScreenScale();
        picture_->setBackColor(platform::ui::QBColor(core::Display.Houses_Wheel_Background_Toggle == 1 ? 15 : 7));
    } else {
        hw.House_Wheel_Half_Width = 272;
        setWheelPrinterScale(*t, 0, 0);
    }
    hw.House_Wheel_Target = t.surface;
    beginWheelPaint(t);
    const WheelLook look = t.look();
    t->FontName = core::Run.Glyph_Font_Name;
    t->FontSize = look.houseFrameFontSize;
    // Has to run before the glyphs are placed: Place_House_Wheel_Glyphs measures from Draw_Cusps
    // and divides by House_Widths.
    Calc_House_Widths(chart_.Wheel_Cusps);
    Print_House_Cusp_Labels(t);
    Print_House_Numbers(t);
    Draw_House_Cusp_Signs(t);
    t->FontName = core::Run.Glyph_Font_Name;
    // The cusp labels leave the font at size 10, so the size is set again before the probe
    // character is measured.
    t->FontSize = look.glyphMetricsSize;
    t->FontBold = false;
    const QString probe(QChar(236));
    const int scale = core::Config.Small_Wheel_Scale;
    // The margin is built into both sizes here, and Form_MouseUp allows for it again when it tests
    // a click.
    d.Glyph_Text_Width = std::int16_t(platform::CInt(t->TextWidth(probe) + scale));
    d.Glyph_Text_Height = std::int16_t(platform::CInt(std::fabs(t->TextHeight(probe)) + scale));
    Place_House_Wheel_Glyphs(t);
    // The rings and spokes after the points, the spokes clear of their texts.
    t->ForeColor = platform::ui::QBColor(0);
    Draw_House_Wheel_Frame(t);
    Draw_House_Wheel_Footer(t, chart_);
    // The title names the system whose cusps are drawn, which can differ from the item checked in
    // the menu.
    setWindowTitle(QStringLiteral("House system = ") + chart_.House_System);
}

void wheels_small_geo_houses::Print_House_Cusp_Labels(const WheelTarget& t)
{
    if (!t)
        return;
    const double R = Draw.Wheel_Size;
    for (int h = 1; h <= 12; ++h) {
        const engine::DegSignMin d
            = engine::Split_Deg_Sign_Min(engine::Reduce_To_360(chart_.Wheel_Cusps[cuspIndex(h)]));
        const int sign = int(d.sign);
        // Houses are drawn as twelve equal sectors whatever their true width. House 1 starts at
        // 180 (left), house 4 at 270 (bottom), and house 10 at 450, reduced to 90 (top).
        const double a = engine::Reduce_To_360(180 + 30 * (h - 1));
        t->FontSize = 12;
        t->ForeColor = core::Light_Blue_Colour_3;
        t->CurrentX = (R + 17) * engine::Cos_Deg(a) + SignOffset[h].x();
        // The vertical squeeze keeps the outer labels inside a wide window, whose half height is
        // 225: for house 10 the degrees stand at 0.955 × 225.5 = 215.4, where the full radius
        // would pass the edge.
        t->CurrentY = 0.955 * (R + 17) * engine::Sin_Deg(a) + SignOffset[h].y();
        // The glyph font set by paintWheel holds the signs from 129 on, so sign 1 prints character
        // 129 and sign 12 character 140.
        printKept(*t, QString(QChar(128 + sign)));
        t->ForeColor = platform::ui::QBColor(0);
        t->FontSize = 10;
        t->CurrentX = (R + 25.5) * engine::Cos_Deg(a) + DegreeOffset[h].x();
        t->CurrentY = 0.955 * (R + 25.5) * engine::Sin_Deg(a) + DegreeOffset[h].y();
        // Minutes become a decimal part: 15 degrees 30 minutes print as 15.5.
        printKept(*t, platform::Format(d.signDegrees + d.minutes / 60, QStringLiteral("0.0")));
    }
}

void wheels_small_geo_houses::Print_House_Numbers(const WheelTarget& t)
{
    if (!t)
        return;
    // Fixed places round the centre, counter-clockwise from house 1 on the left. They need no
    // cusps because the sectors are equal.
    struct Number {
        const char* text;
        double x, y;
    };
    // Two-digit numbers stand at their first digit's place as one text: their digits, set
    // a fixed distance apart, would run into each other in a wide font.
    static constexpr std::array<Number, 12> numbers { { { "1", -50, -9 }, { "2", -36.5, -30.5 }, { "3", -16, -43 },
        { "4", 10, -43 }, { "5", 33, -32 }, { "6", 46.5, -9 }, { "7", 47, 14 }, { "8", 34, 38 }, { "9", 10, 50 },
        { "10", -16, 50 }, { "11", -40, 36 }, { "12", -52, 14 } } };
    for (const Number& n : numbers) {
        t->CurrentX = n.x;
        t->CurrentY = n.y;
        printKept(*t, QLatin1String(n.text));
    }
}

// Gives each shown point a free slot in its house, near its true distance from the cusp, and draws
// it there. The slots of all houses share one table, in which an entry is the count of slots
// before the house plus the slot within it.
void wheels_small_geo_houses::Place_House_Wheel_Glyphs(const WheelTarget& t)
{
    auto& pl = Placement;
    auto& hw = HouseWheel;
    const QString& opts = t.shown;
    // Negative, so the glyphs stand inside the circle, at radius 200 - 10 = 190. It is set at each
    // paint because the field is shared and starts at 5.
    pl.Glyph_Ring_Offset = -10;
    Setup_House_Wheel_Data(chart_);
    Arrange_House_Planets(chart_, opts);
    const int n = chart_.Houses_Chart_Kind == 0 ? N : 2 * N;
    // An index outside the table counts as taken, so the array is never read beyond its ends.
    const auto taken
        = [&](int entry) { return entry < 0 || entry > Last_Slot_Entry || pl.House_Slot_Taken[entry] != 0; };
    for (int k = n; k >= 1; --k) {
        // The sorted table holds point codes here, despite its name. Points switched off with '0'
        // and the Earth of either chart are passed over; a code beyond the end of the selection
        // text counts as shown.
        const int p = int(pl.Wheel_Glyph_Offsets[k]);
        if (p < 1 || p > Num_Codes || (p <= opts.size() && opts.at(p - 1) == QLatin1Char('0')) || p == core::Earth_Point
            || p == N + core::Earth_Point)
            continue;
        // Each point has ten characters of label and the house number is in the first two: point 3
        // reads positions 20 and 21.
        const int h = int(platform::Val(chart_.House_Labels.mid(10 * p - 10, 2)));
        if (h < 1 || h > 12)
            continue; // a shown point always has a house; nothing to place without one
        // The counter tells which point of the current house is in hand, and starts again at 1
        // when the house changes.
        if (h != int(pl.Wheel_Loop_Index))
            pl.Group_Place_Counter = 1;
        pl.Wheel_Loop_Index = h;

        double dist = engine::Reduce_To_360(pl.Wheel_Glyph_Long[k] - Draw.Draw_Cusps[cuspIndex(h)]);
        // A point on the cusp can come out a hair below 360 through rounding. Taken as it is, it
        // would land far beyond the last slot instead of in slot 0.
        if (std::fabs(dist - 360) < 1.0 / 36000)
            dist = 0;
        const int slotCount = pl.House_Slot_Count[h];
        const int C = int(pl.Wheel_Glyph_Slots[h]);
        const int j = pl.Group_Place_Counter;
        const double width = Draw.House_Widths[cuspIndex(h)];
        // The share of the house passed, in slots: 10 slots, 12 degrees into a house 30 wide, give
        // slot 4. A house without width gives 0, and the cap of 1000 keeps the conversion to int
        // in range.
        int s = width > 0 ? int(std::trunc(std::min(slotCount * dist / width, 1000.0))) : 0;
        const int base = Count_Points_Before_Group(h);
        // Room is kept for the C - j points of the house still to come. With 10 slots, C = 3 and j
        // = 1, a wanted slot 9 fails 9 < 8 and, being free, becomes 10 - 2 - 1 = 7, which leaves 8
        // and 9 for the other two. A smaller s that passes the test is kept.
        if (s < slotCount - C + j) {
        } else if (s - (C - j) < 0) {
            s = slotCount - C;
        } else if (!taken(base + s)) {
            s = slotCount - (C - j) - 1;
        } else {
            s = slotCount - C;
        }
        // More points than slots make slotCount - C negative.
        if (s < 0)
            s = 0;

        // Free slot: the next one on; the last entry first tries the slot before its own.
        // When that is taken as well it goes on like the others (giving up there would
        // leave out a point of a house with free slots); only past the table's end is a
        // point left out.
        if (k == 1 && taken(base + s) && base + s - 1 >= 0 && !taken(base + s - 1))
            --s;
        while (base + s <= Last_Slot_Entry && taken(base + s))
            ++s;
        const bool fits = base + s <= Last_Slot_Entry;
        if (!fits) {
            // Codes above N belong to the second chart, but the name table covers one set of
            // points only.
            const int point = p > N ? p - N : p;
            platform::MsgBox(QStringLiteral("I cannot fit ") + core::Tables.Planet_Names[point]
                    + QStringLiteral(" into the proper location within house ") + QString::number(h)
                    + QStringLiteral(", so I must leave it out."),
                platform::vbInformation, QStringLiteral("Please be advised"));
            continue;
        }
        pl.Point_House_Slot[p] = s;
        pl.House_Slot_Taken[base + s] = 1;
        // The slot's step is measured from the house's fixed start angle, not from the true cusp:
        // a step of 3 and slot 4 stand 12 degrees into the sector.
        pl.Glyph_Angle = pl.House_Slot_Step[h] * s + core::Tables.Sign_Base_Angles[h];
        if (pl.Glyph_Angle >= 360)
            pl.Glyph_Angle -= 360;
        hw.House_Point_Angle[p] = pl.Glyph_Angle;
        pl.Glyph_Radius = Draw.Wheel_Size + pl.Glyph_Ring_Offset;
        pl.Group_Place_Counter += 1;
        // Comes after the angle and radius are stored, as Placement is the way they are handed to
        // the glyph printer.
        Draw_House_Wheel_Planets(t, k, chart_);
    }
}

// Answers the right button only. The information window opens even when the click hits no glyph.
void wheels_small_geo_houses::Form_MouseUp(int Button, int, double X, double Y)
{
    const platform::ui::WaitCursor busy; // off also when writing the data page fails
    if (Button != 2)
        return;
    if (InfoHooks.openOutputD2)
        InfoHooks.openOutputD2();
    const auto& hw = HouseWheel;
    const float TW = Draw.Glyph_Text_Width, TH = Draw.Glyph_Text_Height;
    const float scale = float(core::Config.Small_Wheel_Scale);
    const float x0 = float(X), y0 = float(Y);
    int hit = 0;
    // The search ends at the first hit, so where glyphs overlap the lower code wins, and a natal
    // point comes before one of the second chart.
    for (int i = 1; i <= 2 * N && hit == 0; ++i) {
        const float x = float(hw.House_Glyph_Click_X[i]), y = float(hw.House_Glyph_Click_Y[i]);
        // Points not drawn keep (0, 0); a click at the centre names none of them.
        if (x == 0 && y == 0)
            continue;
        // The stored place is the upper left corner of the click box. As y grows upward, the box
        // runs right from x and down from y.
        if (x <= x0 && x0 <= x + TW - scale && y - TH - scale <= y0 && y0 <= y)
            hit = i;
    }
    if (hit != 0) {
        const bool natal = hit <= N;
        const int k = natal ? hit : hit - N;
        const engine::DegSignMin d = engine::Split_Deg_Sign_Min(chart_.Wheel_Long[natal ? k : N + k]);
        const QString label = natal ? QStringLiteral(" Natal ") : QStringLiteral(" Trans ");
        const int sign = int(d.sign);
        const QString signText = sign >= 1 && sign <= 12 ? core::Tables.Sign_Abbrevs_Lower[sign] : QString();
        QString text = label + core::Tables.Planet_Names[k] + QStringLiteral(" is at ");
        // With 15 degrees 30 minutes, the unticked switch gives "15.50" and then the sign; the
        // ticked one puts the sign between "15" and "30".
        if (!chartdata::Switches.Degrees)
            text += platform::Format(d.signDegrees + d.minutes / 60, QStringLiteral("00.00")) + u' ' + signText;
        else
            text += platform::Format(d.signDegrees, QStringLiteral("00")) + u' ' + signText + u' '
                + platform::Format(d.minutes, QStringLiteral("00"));
        if (InfoHooks.writeOutputLine)
            InfoHooks.writeOutputLine(text);
        // The point's symbolism in front of the line, as on the large wheels.
        if (InfoHooks.displayPlanetSymbolism)
            InfoHooks.displayPlanetSymbolism(k);
    }
}

void wheels_small_geo_houses::Clear_House_System_Checks()
{
    for (const HouseItem& item : houseItems())
        menuItem(QLatin1String(item.name))->setChecked(false);
}

void wheels_small_geo_houses::houseSystemItem_Click(QAction* item)
{
    Clear_House_System_Checks();
    // Qt toggles a checkable action before it reports the click, so choosing the checked item
    // again would leave it unchecked without this.
    item->setChecked(true);
    Apply_House_System_Choice();
}

void wheels_small_geo_houses::Apply_House_System_Choice()
{
    QString system = QStringLiteral("Vesk Astro");
    for (const char* name : ApplyOrder)
        if (menuItem(QLatin1String(name))->isChecked()) {
            system = houseSystemOfItem(QLatin1String(name));
            break;
        }
    // Stored before the show routine runs, since the choice reaches it through the session and not
    // as an argument.
    chartdata::session().Current.Houses.House_System = system;
    // The show may replace this window by a fresh load, so it stays the last step and no member is
    // used after it.
    if (HouseWheel.Houses_Chart_Kind == 0)
        Show_Natal_House_Wheel();
    else
        Show_VUZ_House_Wheel();
}

void wheels_small_geo_houses::mnuPrintWheel_Click()
{
    if (!Show_Printer_Dialog())
        return;
    const platform::ui::WaitCursor busy;
    core::Display.CW_View = 0;
    auto& printer = platform::ui::printer();
    paintWheel(wheelTarget(&printer, WheelDevice::Printer, chart_.Houses_Chart_Kind != 0, chart_.Geo_Opts));
    printer.EndDoc();
    // The print cleared the click tables, set the half width to 272 and made the printer the
    // current target; painting the window again sets these for the screen.
    Form_Paint();
}

void wheels_small_geo_houses::mnuViewEclipses_Click()
{
    // Calling an empty std::function throws, so a hook that was not installed is passed over and
    // the menu item does nothing.
    if (UnionHooks.openHouseUnions)
        UnionHooks.openHouseUnions();
}

void wheels_small_geo_houses::mnuViewVUZEclipses_Click()
{
    if (UnionHooks.openHouseVUZUnions)
        UnionHooks.openHouseVUZUnions();
}

} // namespace wheels

/*
 * Draws bodies as glyphs on a plane centred on a primary body, a pair of signs or a house,
 * longitude growing to the left and declination or latitude upward, and rings them with ellipses.
 * The handlers change option buttons, tick boxes or the shared state and then reach redraw(),
 * which runs drawView(): impossible ticks go first, then cusps, plane, headings and glyphs. Each
 * glyph's box is recorded by slot, natal point p at p and transit point p at p + N, and the
 * perimeters are found from these boxes alone. Cusps must be computed before a house centre is
 * taken, and the primary corrected before it is read. Printing runs the same drawing with the
 * canvas switched to the printer.
 */
#include "unions/UnionView.h"

#include "chartdata/ChartDataState.h"
#include "chartdata/ChartTimeStepping.h"
#include "chartdata/CurrentChart.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "engine/Formatting.h"
#include "engine/HouseRoutines.h"
#include "engine/HouseSystems.h"
#include "engine/PointSelection.h"
#include "forms/Forms.h"
#include "forms/MainWindowServices.h"
#include "platform/Format.h"
#include "platform/Message.h"
#include "platform/UiServices.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Printer.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WaitCursor.h"
#include "unionscalc/UnionGeometry.h"
#include "wheels/WheelModes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace unions {

using platform::ui::addButton;
using platform::ui::addCheckBox;
using platform::ui::addLabel;
using platform::ui::addOptionButton;

using platform::ui::DrawSurface;
using platform::ui::RGB;

namespace {

// Indexed by point number minus one, so the order here is the order of the points: entry 0 belongs
// to point 1 and entry 19 to point 20. The assertion below catches a change of the core point
// count that leaves this table behind.
constexpr const char* Design_Captions[] = { "Sun", "Mercury", "Venus", "Moon", "Mars", "Jupiter", "Saturn", "Uranus",
    "Neptune", "Pluto", "Earth", "Chiron", "Node", "Ceres", "Pallas", "Vesta", "Juno", "Ascendant", "MC", "Vertex" };
static_assert(std::size(Design_Captions) == core::Num_Core_Points);
// Points per column of body controls: the standard twenty and seven extra bodies in the
// first, the rest in the second (whose headings show past seven extra bodies).
constexpr int Rows_Per_Column = 27;

const QString Label_Font = QStringLiteral("MS Sans Serif");
constexpr std::uint32_t White = RGB(255, 255, 255);
constexpr std::uint32_t Black = RGB(0, 0, 0);
constexpr std::uint32_t Red = RGB(255, 0, 0);
constexpr std::uint32_t Yellow = RGB(255, 255, 0);

// These three short forms give the values as double, so the plane's arithmetic runs in one
// precision. M is also the x of the plane's vertical centre line: everything drawn relative to the
// centre is shifted right by it to leave room for the declination labels.
double O()
{
    return double(unionscalc::Obliquity());
}
double M()
{
    return double(unionscalc::Union_Long_Margin());
}
double NM()
{
    return double(unionscalc::Union_Lat_Margin());
}

// An index other than 0 or 1 gives black, the same colour that loadWindow sets together with index
// 2.
std::uint32_t backgroundColour(int index)
{
    return index == 0 ? RGB(192, 192, 192) : index == 1 ? White : Black;
}

// |height| of the sample "23.45" in the surface's font: every label is centred on its
// line with half of it.
double sampleHeight(const DrawSurface& s)
{
    return std::fabs(s.TextHeight(QStringLiteral("23.45")));
}

// Leaving out bold switches it off, so a caller cannot inherit a bold face from an earlier label.
void useFont(DrawSurface& s, const QString& name, double size, bool bold = false)
{
    s.FontName = name;
    s.FontSize = size;
    s.FontBold = bold;
}

} // namespace

// Six windows of two signs each, or one window per house. Window number 0 is not counted: it
// stands for the view centred on the primary body.
int Window_Count(const UnionViewKind& kind)
{
    return kind.houses ? 12 : 6;
}

// Gathers the redraws asked for while it lives into one, drawn when the last one ends.
class UnionView::RedrawBatch {
public:
    explicit RedrawBatch(UnionView& view)
        : view_(view)
    {
        // A depth rather than a flag lets batches nest: redraw() only notes the request while the
        // depth is above zero.
        ++view_.batchDepth_;
    }
    ~RedrawBatch()
    {
        // The depth drops before redraw() is called, otherwise that call would find the batch
        // still open and merely mark itself pending again. When nothing asked for a redraw, none
        // is drawn.
        if (--view_.batchDepth_ == 0 && view_.redrawPending_) {
            view_.redrawPending_ = false;
            view_.redraw();
        }
    }
    // A copy would count the depth down a second time without having counted it up.
    RedrawBatch(const RedrawBatch&) = delete;
    RedrawBatch& operator=(const RedrawBatch&) = delete;

private:
    UnionView& view_;
};

// ---------------------------------------------------------------- window

UnionView::UnionView(
    QWidget* owner, const UnionViewKind& kind, UnionViewState& state, const QString& name, const QString& caption)
    : QWidget(owner, forms::OwnedWindowFlags)
    , plainCaption_(caption)
    , kind_(kind)
    , state_(state)
{
    setObjectName(name);
    // Qt deletes the window when it is closed. What must outlive it, such as the found unions and
    // the window number, therefore sits in the state object handed in by reference, which has to
    // live longer than the window.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    buildControls();
}

UnionView::~UnionView() = default;

void UnionView::buildControls()
{
    using platform::ui::twipsToPixels;
    auto* top = new QHBoxLayout(this);
    top->setSizeConstraint(QLayout::SetFixedSize);
    auto* left = new QVBoxLayout;
    top->addLayout(left);

    picture_ = new platform::ui::PictureBox(this);
    // The object name differs with the number of charts, while the rest of the class reaches the
    // picture through picture_ alone.
    picture_->setObjectName(kind_.twoCharts ? QStringLiteral("pic1") : QStringLiteral("pic0"));
    // The plane is laid over Union_Pic_Width x Union_Pic_Height; the margin beyond it
    // holds the right end of the transit heading.
    const int extraHeight
        = kind_.twoCharts && kind_.houses ? unionscalc::Union_Pic_Height() : unionscalc::Union_Pic_Width();
    // Both sides include the picture margin, which setPlaneScale leaves outside the plane. Only
    // the two-chart house windows take the height from Union_Pic_Height; the others use the width
    // for both sides.
    picture_->setFixedSize(twipsToPixels(unionscalc::Union_Pic_Width() + unionscalc::Union_Pic_Margin()),
        twipsToPixels(extraHeight + unionscalc::Union_Pic_Margin()));
    picture_->setBackColor(Black);
    left->addWidget(picture_);
    connect(picture_, &platform::ui::PictureBox::MouseUp, this, &UnionView::pictureMouseUp);

    Label5 = addLabel(this, QStringLiteral("Label5"), QString());
    left->addWidget(Label5);

    auto* buttons = new QGridLayout;
    left->addLayout(buttons);
    // The button member is a reference to the window's own pointer, so creating the button in the
    // loop below also fills that pointer. Rows with a null handler get their connection after the
    // loop, since stepWindow needs an argument.
    struct Command {
        QPushButton*& button;
        const char* name;
        QString caption;
        int row, col;
        void (UnionView::*handler)();
    };
    const bool houses = kind_.houses;
    // The window buttons step by one; the window classes name them.
    for (const Command& c :
        { Command { cmdApply, "cmdApply", QStringLiteral("&Update/Recalc"), 0, 0, &UnionView::cmdApply_Click },
            Command { cmdAutoFind, "cmdAutoFind", QStringLiteral("&Auto-find eclipses/unions"), 0, 1,
                &UnionView::cmdAutoFind_Click },
            Command { cmdPreviousUnion, "cmdPreviousUnion", QStringLiteral("&Previous"), 0, 2,
                &UnionView::cmdPreviousUnion_Click },
            Command { cmdNextUnion, "cmdNextUnion", QStringLiteral("&Next"), 0, 3, &UnionView::cmdNextUnion_Click },
            Command { cmdPrev, "cmdPrev", QStringLiteral("-"), 1, 0, &UnionView::cmdPrev_Click },
            Command { cmdNext, "cmdNext", QStringLiteral("+"), 1, 1, &UnionView::cmdNext_Click },
            Command { cmdWindowMinus, houses ? "cmdHouseByHouseMinus" : "cmdSignBySignMinus",
                houses ? QStringLiteral("Hse by house (-)") : QStringLiteral("Sign by sign (-)"), 1, 2, nullptr },
            Command { cmdWindowPlus, houses ? "cmdHouseByHousePlus" : "cmdSignBySignPlus",
                houses ? QStringLiteral("Hse by house (+)") : QStringLiteral("Sign by sign (+)"), 1, 3, nullptr },
            Command { cmdLargePerimeter, "cmdLargePerimeter", QStringLiteral("&Large perimeter"), 2, 0,
                &UnionView::cmdLargePerimeter_Click },
            Command { cmdSmallPerimeter, "cmdSmallPerimeter", QStringLiteral("&Small perimeter"), 2, 1,
                &UnionView::cmdSmallPerimeter_Click },
            Command { cmdClearPerimeters, "cmdClearPerimeters", QStringLiteral("&Clear perimeters"), 2, 2,
                &UnionView::cmdClearPerimeters_Click },
            Command { cmdAllWithinRange, "cmdAllWithinRange", QStringLiteral("All within &range"), 2, 3,
                &UnionView::cmdAllWithinRange_Click },
            Command { cmdToggleBackgroundColor, "cmdToggleBackgroundColor", QStringLiteral("&Toggle background color"),
                3, 0, &UnionView::cmdToggleBackgroundColor_Click },
            Command { cmdPrint, "cmdPrint", QStringLiteral("Print"), 3, 1, &UnionView::cmdPrint_Click } }) {
        c.button = addButton(this, QLatin1String(c.name), c.caption);
        // In a dialog an auto-default button would answer the Enter key; switching that off keeps
        // Enter from starting a command by accident.
        c.button->setAutoDefault(false);
        buttons->addWidget(c.button, c.row, c.col);
        if (const auto handler = c.handler)
            connect(c.button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    }
    connect(cmdWindowMinus, &QPushButton::clicked, this, [this] { stepWindow(-1); });
    connect(cmdWindowPlus, &QPushButton::clicked, this, [this] { stepWindow(1); });
    left->addStretch(1);

    // Body controls: one column group for points 1..27, one for 28..53.
    auto* bodies = new QGridLayout;
    bodies->setVerticalSpacing(0);
    top->addLayout(bodies);
    const auto label = [&](QLabel*& l, const char* objectName, const QString& caption, int col) {
        l = addLabel(this, QLatin1String(objectName), caption);
        bodies->addWidget(l, 0, col);
    };
    // A group is one option column followed by its tick box columns: natal and transit with two
    // charts, a single one otherwise. The second group starts this many columns further on.
    const int groupWidth = kind_.twoCharts ? 3 : 2;
    if (kind_.twoCharts) {
        label(Label6, "Label6", QStringLiteral("P"), 0);
        label(Label1, "Label1", QStringLiteral("Natal planet (black or yellow)"), 1);
        label(Label3, "Label3", QStringLiteral("Transit/VUZ planet (red)"), 2);
    } else {
        label(Label1, "Label1", QStringLiteral("Primary planet"), 0);
        label(Label3, "Label3", QStringLiteral("Eclipsing planet"), 1);
        label(Label2, "Label2", QStringLiteral("Primary planet"), 2);
        label(Label4, "Label4", QStringLiteral("Eclipsing planet"), 3);
        Label2->hide();
        Label4->hide();
    }
    for (int p = 1; p <= N; ++p) {
        const QString caption
            = p <= core::Num_Core_Points ? QString::fromLatin1(Design_Captions[p - 1]) : QStringLiteral("x");
        const int group = p <= Rows_Per_Column ? 0 : 1;
        // Row 0 holds the headings. Point 27 lands in row 27 of the first group, and point 28
        // gives 1 + 28 - 1 - 27 = 1, the first row of the second.
        const int row = 1 + (group == 0 ? p - 1 : p - 1 - Rows_Per_Column);
        const int col = group * groupWidth;
        OptionButton* option
            = addOptionButton(this, QStringLiteral("optPrimaryPlanet"), kind_.twoCharts ? QString() : caption);
        // Option and natal box indexes are the point number plus 52, so the Sun is 53 and the
        // Earth, point 11, is 63. Transit boxes and the single-chart boxes use the point number
        // minus one instead; natalBox() hides that difference from the rest of the class.
        option->setProperty("Index", p + 52);
        if (kind_.twoCharts)
            option->setToolTip(caption);
        optPrimaryPlanet[p + 52] = option;
        bodies->addWidget(option, row, col);
        connect(option, &OptionButton::Click, this, [this, p] { optPrimaryPlanet_Click(p + 52); });
        const auto box = [&](const char* objectName, int index, int column) {
            CheckBox* b = addCheckBox(this, QLatin1String(objectName), caption);
            b->setProperty("Index", index);
            bodies->addWidget(b, row, column);
            connect(b, &CheckBox::Click, this, [this, b, p] { bodyBoxClick(b, p); });
            // Controls of extra bodies are created hidden with the caption "x"; loadWindow names
            // and shows as many as the body table holds.
            b->setVisible(p <= core::Num_Core_Points);
            return b;
        };
        if (kind_.twoCharts) {
            chkNatalPlanet[p + 52] = box("chkNatalPlanet", p + 52, col + 1);
            chkTransitPlanet[p - 1] = box("chkTransitPlanet", p - 1, col + 2);
        } else {
            Check1[p - 1] = box("Check1", p - 1, col + 1);
        }
        option->setVisible(p <= core::Num_Core_Points);
    }
    bodies->setRowStretch(Rows_Per_Column + 1, 1);

    // The design state: the Sun primary; the two-chart windows tick the natal Sun and
    // the transit Moon.
    optPrimaryPlanet[53]->setValue(true);
    if (kind_.twoCharts) {
        chkNatalPlanet[53]->setValue(1);
        chkTransitPlanet[3]->setValue(1);
    }
}

// Second half of the set-up, run on a window whose controls exist: it fits them to the body table,
// resets the view to the primary body on black and draws for the first time.
void UnionView::loadWindow()
{
    auto& s = state_;
    const auto& t = core::Tables;
    s.Union_Printing = 0;
    // The body count less 21 gives the extra bodies, held between none and the number of controls
    // available. A count of 25 gives 4 extras, points 21 to 24, captioned x0 to x3 before their
    // names.
    const int extras = std::clamp(int(t.Num_Bodies) - 21, 0, N - 20);
    for (int k = 1; k <= extras; ++k) {
        const int p = 20 + k;
        const QString name = QStringLiteral("x") + QString::number(k - 1) + u'-' + t.Planet_Names[p];
        if (kind_.twoCharts) {
            chkTransitPlanet[p - 1]->setText(name);
            chkTransitPlanet[p - 1]->show();
            chkNatalPlanet[p + 52]->setText(name);
            chkNatalPlanet[p + 52]->show();
            optPrimaryPlanet[p + 52]->setToolTip(name);
        } else {
            Check1[p - 1]->setText(name);
            Check1[p - 1]->show();
            optPrimaryPlanet[p + 52]->setText(name);
        }
        optPrimaryPlanet[p + 52]->show();
    }
    // 28 bodies mean 7 extras, which end exactly at row 27 of the first group. Only from 29 on
    // does the second group hold a body and need its headings.
    if (!kind_.twoCharts && t.Num_Bodies > 28) {
        Label2->show();
        Label4->show();
    }
    // Point 20 has two meanings, chosen by a program-wide toggle. PrintPlanetGlyph_eclipses tests
    // the same toggle, so caption and glyph agree as long as the toggle stays as it was at
    // loading.
    const QString point20 = core::Run.PoF_Vertex_Toggle != 0 ? QStringLiteral("PartF") : QStringLiteral("Vertex");
    if (kind_.twoCharts) {
        chkTransitPlanet[core::PoF_Vertex_Point - 1]->setText(point20);
        chkNatalPlanet[core::PoF_Vertex_Point + 52]->setText(point20);
        optPrimaryPlanet[core::PoF_Vertex_Point + 52]->setToolTip(point20);
    } else {
        Check1[core::PoF_Vertex_Point - 1]->setText(point20);
        optPrimaryPlanet[core::PoF_Vertex_Point + 52]->setText(point20);
    }
    // Index, canvas and back colour are set together before the redraw, because inks and grid
    // colours are picked by the index while the clearing uses the picture's own colour.
    s.Background_Index = 2;
    canvas_ = picture_;
    picture_->setBackColor(Black);
    s.Window_Number = 0;
    redraw();
}

bool UnionView::helioMode() const
{
    return chartdata::Switches.Helio;
}

// Takes a point number from 1 and returns the box that ticks the natal body, whichever array the
// kind of window keeps it in.
CheckBox* UnionView::natalBox(int point) const
{
    return kind_.twoCharts ? chkNatalPlanet[point + 52] : Check1[point - 1];
}

int UnionView::primaryPoint() const
{
    // Index 53 gives point 1. With no option set, the answer is the body that correctPrimary would
    // choose: Mercury in helio mode, the Sun otherwise.
    for (int k = unionscalc::Primary_Index_First; k <= unionscalc::Primary_Index_Last; ++k)
        if (optPrimaryPlanet[k]->Value())
            return k - unionscalc::Primary_Index_First + 1;
    return helioMode() ? 2 : 1;
}

// ---------------------------------------------------------------- redrawing

void UnionView::redraw()
{
    // Inside a batch or a running drawing the request is only remembered. Drawing at once would
    // start a second pass over a half-drawn surface and half-filled glyph boxes.
    if (batchDepth_ > 0 || drawing_) {
        redrawPending_ = true;
        return;
    }
    // A redraw asked for while drawing (none is expected) is drawn once more afterwards.
    for (int pass = 0; pass < 2; ++pass) {
        redrawPending_ = false;
        drawing_ = true;
        drawView();
        drawing_ = false;
        ++redrawCount_;
        if (!redrawPending_)
            break;
    }
    // Drops a request left over from the second pass, so handlers that keep asking for a redraw
    // cannot make the loop endless.
    redrawPending_ = false;
}

// Makes sure the selected primary is one the current mode can show. It runs on each drawing
// because the mode can change outside this window while the option buttons stay as they were.
void UnionView::correctPrimary()
{
    // While the flag is set, optPrimaryPlanet_Click returns at once, so the corrections below do
    // not ask for another redraw. The destructor clears the flag on each way out.
    struct Busy {
        int& flag;
        explicit Busy(int& f)
            : flag(f)
        {
            flag = 1;
        }
        ~Busy() { flag = 0; }
    } busy(optionsBusy_);
    const bool helio = helioMode();
    // The Earth cannot be primary in a geocentric chart, and the Sun takes its place.
    if (!helio && optPrimaryPlanet[63]->Value())
        optPrimaryPlanet[53]->setValue(true);
    if (helio) {
        // Sun, Moon, Node, Ascendant, MC and Vertex, each as point number plus 52. Any of them
        // gives way to Mercury, index 54, in helio mode.
        for (int k : { 53, 56, 65, 70, 71, 72 })
            if (optPrimaryPlanet[k]->Value()) {
                optPrimaryPlanet[54]->setValue(true);
                break;
            }
    }
    bool any = false;
    for (int k = unionscalc::Primary_Index_First; k <= unionscalc::Primary_Index_Last && !any; ++k)
        any = optPrimaryPlanet[k]->Value();
    if (!any)
        optPrimaryPlanet[helio ? 54 : 53]->setValue(true);
}

void UnionView::computeNatalHouses()
{
    // The natal chart's cusps in the house system in use, computed without touching the
    // other windows' data, in the zodiac the chart was computed in (its bodies are in it,
    // whatever the sidereal window holds meanwhile); a fallback's message is said once per
    // window.
    const engine::HouseCusps houses = engine::natalHouseCusps(chartdata::session().Chart_Context,
        chartdata::session().Current.ChartRun.Chart_Zodiac, chartdata::session().Current);
    const QString& message = houses.fallbackMessage;
    if (!message.isEmpty() && !houseMessagesShown_.contains(message)) {
        // The message is marked as shown before the box opens, so a redraw that happens while the
        // box is up does not open a second one.
        houseMessagesShown_.insert(message);
        platform::MsgBox(engine::houseFallbackError(message));
    }
    auto& cusps = state_.House_Cusps;
    // The wheel's array begins with the tenth house: house 1 is read from entry 4, house 9 from
    // entry 12, house 10 from entry 1 and house 12 from entry 3.
    for (int h = 1; h <= 12; ++h)
        cusps[h] = houses.wheel[h <= 9 ? h + 3 : h - 9];
    // Repeating the first cusp as number 13 lets the end of house 12 be read as the next cusp,
    // like that of the other houses.
    cusps[13] = cusps[1];
    state_.House_Labels = engine::houseLabels(houses.wheel, chartdata::session().Current.Results.Natal_Geo_Long,
        core::Settings.Geo_Opts, core::Tables.House_Names_Text);
}

// Returns the longitude at the centre line. For a house window it also stores start, end, centre
// and width in the state, so it needs current cusps and must run before drawWindowHeading, which
// reads those values.
double UnionView::centreLongitude(int primary)
{
    auto& s = state_;
    const int w = s.Window_Number;
    if (w > 0 && kind_.houses) {
        const unionscalc::HouseWindow hw = unionscalc::Derive_House_Window(s.House_Cusps, std::min(w, 12));
        s.House_Window_Start = hw.Start;
        s.House_Window_End = hw.End;
        s.House_Window_Centre = hw.Centre;
        s.House_Window_Width = hw.Width;
        return hw.Centre;
    }
    if (w > 0)
        return 60 * std::min<int>(w, 6) - 30;
    const unionscalc::ChartCoordinates natal = unionscalc::Natal_Coordinates(
        chartdata::session().Current.Results, chartdata::session().Current.Computed, helioMode());
    // A primary without a position (outside its table) centres the plane on 0 Aries.
    return natal.hasValue(primary) ? (*natal.Long)[primary] : 0.0;
}

// Sets the coordinates for all later drawing: x grows to the right, y grows upward and the origin
// is the middle of the plane.
void UnionView::setPlaneScale()
{
    const double E = unionscalc::Frame_Half_Width();
    if (state_.Union_Printing == 0) {
        // The plane is laid over Union_Pic_Width x Union_Pic_Height twips at the top left;
        // the picture's margin beyond it keeps the same units.
        const double half = E + 10;
        picture_->followSize();
        const double planeW = unionscalc::Union_Pic_Width() / double(platform::ui::TwipsPerPixel);
        const double planeH = unionscalc::Union_Pic_Height() / double(platform::ui::TwipsPerPixel);
        const double w = picture_->width(), h = picture_->height();
        // The scale is stretched by the ratio of picture to plane, so the origin stays in the
        // middle of the plane and not of the picture. With half at 45 and a picture 1.2 times as
        // wide as the plane, the right edge becomes -45 + 90 * 1.2 = 63.
        picture_->Scale(-half, half, -half + 2 * half * w / planeW, half - 2 * half * h / planeH);
        return;
    }
    // The printer: the plane's x units and the page's y units equal (circles print round
    // on any paper), wide enough for the plane and its margins and tall enough for the
    // heading above and the title below.
    auto& pr = platform::ui::printer();
    pr.ScaleDefault();
    // Height over width of the page; the constant stands in when the printer reports no width,
    // which would otherwise be a division by zero.
    const double ratio = pr.ScaleWidth != 0 ? std::fabs(pr.ScaleHeight / pr.ScaleWidth) : 1.2945;
    const double needX = E + 10 + M();
    const double needY = double(1.42f) * E + 10 + NM();
    double halfX = needX, halfY = needX * ratio;
    // Widening x along with y keeps the units square. With a ratio of 1.25, needX 50 gives halfY
    // 62.5; if needY is 70, halfY becomes 70 and halfX 56, so the page shows more on each side
    // instead of being squeezed.
    if (needY > halfY) {
        halfY = needY;
        halfX = needY / ratio;
    }
    pr.Scale(-halfX, halfY, halfX, -halfY);
}

// Prepares everything that does not depend on the ticked bodies: empty glyph boxes, surface,
// scale, grid, labels, circles, headings and title. It also corrects the primary, so callers
// should read the primary only afterwards.
void UnionView::setUpPlane()
{
    auto& st = state_;
    const bool printing = st.Union_Printing != 0;
    const double o = O(), m = M(), nm = NM();
    const double E = 1.5 * o;

    // 1. Glyph boxes: nothing drawn yet.
    const int slotCount = kind_.twoCharts ? 2 * N : N;
    for (auto* v : { &st.Glyph_X, &st.Glyph_Y, &st.Glyph_Width, &st.Glyph_Height })
        v->assign(slotCount + 1, 0.0f);
    const int marked = kind_.twoCharts && kind_.houses ? 2 * N : N;
    for (int i = 1; i <= marked; ++i)
        st.Glyph_X[i] = st.Glyph_Y[i] = -32767.0f;

    // 2. Surface and scale.
    if (!printing) {
        canvas_ = picture_;
        picture_->Cls();
    } else {
        canvas_ = &platform::ui::printer();
    }
    setPlaneScale();
    DrawSurface& s = *canvas_;

    // 3. Font and colours.
    useFont(s, Label_Font, 8);
    // Paper never counts as dark, whatever background is chosen for the screen; the printed text
    // would otherwise be white on white.
    const bool darkScreen = st.Background_Index == 2 && !printing;
    const std::uint32_t grid = darkScreen ? RGB(64, 64, 64) : RGB(128, 128, 128);
    const std::uint32_t text = darkScreen ? White : Black;
    s.ForeColor = text;

    // 4. Grid: the horizontal lines reach under the declination labels, the vertical
    // ones down towards the longitude labels; the two-chart windows leave the top right
    // corner to the transit heading on the screen, where the heading reaches down into
    // it. On paper the heading stands at the top of the page, well above the plane, and
    // the frame is drawn whole.
    const double bottom = -E - nm + 1.2;
    const bool cornerForHeading = kind_.twoCharts && !printing;
    s.Line(9.9 - m - E, E, cornerForHeading ? E - m - 1.6 : E + m, E, grid);
    // The lines start left of the frame so that they reach under the labels. The zero line is
    // missing here because it is drawn later as an axis in the lens colour.
    for (double y : { o, o / 2, -E, -o, -o / 2 })
        s.Line(1.8 - m - E, y, E + m, y, grid);
    s.Line(m - E, E, m - E, bottom, grid);
    s.Line(m - o, E, m - o, bottom, grid);
    s.Line(m - o / 2, E, m - o / 2, bottom, grid);
    s.Line(m + E, cornerForHeading ? o : E, m + E, bottom, grid);
    s.Line(m + o, E, m + o, bottom, grid);
    s.Line(m + o / 2, E, m + o / 2, bottom, grid);

    // 5. Declination labels, each centred on its line.
    const double labelX = -2 * m - E + 1;
    const QChar degree(176);
    const struct {
        double y;
        QString text;
    } declinations[] = {
        { o, platform::Format(o, QStringLiteral("00.00")) },
        { o / 2, platform::Format(o / 2, QStringLiteral("00.00")) },
        { 0, QStringLiteral("  0.00") },
        { -o / 2, platform::Format(o / 2, QStringLiteral("-00.00")) },
        { -o, platform::Format(o, QStringLiteral("-00.00")) },
        { -E, platform::Format(E, QStringLiteral("-00.00")) },
    };
    for (const auto& d : declinations) {
        s.CurrentX = labelX;
        // Text hangs down from the pen while y grows upward, so raising the pen by half the text
        // height centres the label on its line.
        s.CurrentY = d.y + sampleHeight(s) / 2;
        s.Print(d.text + degree);
    }

    // 6.-8. Primary body for the mode, and the centre.
    correctPrimary();
    // Taken after the correction above, otherwise the longitude labels could belong to a body that
    // the mode does not show.
    const double c = centreLongitude(primaryPoint());

    // 9. Longitude labels under the six columns other than the centre.
    const struct {
        double x, lam;
    } columns[] = {
        { m - E, engine::Reduce_To_360(c + E) },
        { m - o, engine::Reduce_To_360(c + o) },
        { m - o / 2, engine::Reduce_To_360(c + o / 2) },
        { m + o / 2, engine::Reduce_To_360(c - o / 2) },
        { m + o, engine::Reduce_To_360(c - o) },
        { m + E, engine::Reduce_To_360(c - E) },
    };
    // Longitudes grow to the left, so columns left of the centre add to it and those on the right
    // subtract. Reduce_To_360 handles the wrap: a centre of 10 less 35 is labelled as 335.
    for (const auto& col : columns)
        drawDegreeLabel(col.lam, col.x, -E - nm);

    // 10. Circles and axes.
    const std::uint32_t A = !kind_.twoCharts && st.Background_Index == 2
        ? Red
        : chartdata::session().Current.ChartRun.Veskian_Lens_Colour;
    // One circle at the obliquity and one at one and a half times that, matching the grid lines
    // drawn above; a value of 23.45 would put the outer one at 35.175.
    s.Circle(m, 0, o, A);
    s.Circle(m, 0, E, A);
    s.Line(m - E, 0, m + E, 0, A);
    s.Line(m, E, m, -E, A);
    if (kind_.twoCharts) {
        useFont(s, Label_Font, 8);
        s.ForeColor = text;
    }

    // 11. The natal heading at the top left; the transit heading right-aligned at the
    // top right of the two-chart windows.
    const QStringList& natalLines = chartdata::session().Current.ChartRun.Chart_Header_Lines;
    s.CurrentY = s.ScaleTop - 1;
    // Entry 0 of the header is skipped. Only x is set for each line, since Print itself moves the
    // pen down to the next one.
    for (int line = 1; line <= 5; ++line) {
        s.CurrentX = labelX;
        // A missing line is printed empty, so the loop holds for a short header or for none at
        // all.
        s.Print(line < natalLines.size() ? natalLines.at(line) : QString());
    }
    if (kind_.twoCharts) {
        const QStringList transitLines = wheels::transitHeaderLines();
        // The screen uses a fixed place beside the plane, which reaches into the picture's margin.
        // The page has a width of its own and counts from half of it, because its scale is
        // symmetric about zero.
        const double right = printing ? s.ScaleWidth / 2 - 4 : (E + 10) + m - 4;
        s.CurrentY = s.ScaleTop - 1;
        for (int line = 1; line <= 5; ++line) {
            // Unlike the natal header this list is read without a length test, so it has to hold
            // at least six entries, indexes 0 to 5.
            const QString& t = transitLines.at(line);
            s.CurrentX = right - s.TextWidth(t);
            s.Print(t);
        }
    }

    // 13. Title, centred under the plane.
    useFont(s, Label_Font, 10, true);
    const QString title = kind_.twoCharts ? QStringLiteral("Planetary VUZ Eclipses/Unions")
                                          : QStringLiteral("Planetary Eclipses/Unions");
    s.CurrentX = m - s.TextWidth(title) / 2;
    s.CurrentY = -E - 8.3 + sampleHeight(s) / 2;
    s.Print(title);
    // Needed because the next font change sets only the name and would keep the title's bold.
    s.FontBold = false;

    // 14., 15.
    Label5->setText(QStringLiteral("Click on glyph to draw perimeter"));
    s.FontName = core::Run.Glyph_Font_Name;
}

// Writes a longitude as degrees in its sign followed by the sign's glyph, centred near the given
// column and on the height y. It works in two fonts and leaves the label font of size 8 behind.
void UnionView::drawDegreeLabel(double longitude, double column, double y)
{
    DrawSurface& s = *canvas_;
    useFont(s, Label_Font, 8);
    const QString t = unionscalc::Sign_Degrees_Text(longitude);
    const double w = s.TextWidth(t);
    s.CurrentX = column - w / 2 - 1;
    s.CurrentY = y + sampleHeight(s) / 2;
    // The end of the text is worked out before printing, because Print moves the pen to the next
    // line and the sign glyph belongs on this one.
    const double end = s.CurrentX + w;
    s.Print(t);
    useFont(s, core::Run.Glyph_Font_Name, 10);
    s.CurrentX = end;
    // The sample is measured again in the glyph font, so the larger sign is centred on the same
    // height as the digits.
    s.CurrentY = y + sampleHeight(s) / 2;
    s.Print(QString(unionscalc::Sign_Glyph(longitude)));
    useFont(s, Label_Font, 8);
}

// Yellow shows only on the black screen; on grey, on white and on paper the natal glyphs are
// black. The transit pass sets its own red.
void UnionView::setNatalInk()
{
    const bool darkScreen = state_.Background_Index == 2 && state_.Union_Printing == 0;
    canvas_->ForeColor = darkScreen ? Yellow : Black;
}

// Above the plane: the centre's place in its sign; with a sign window the glyphs of its
// two signs, with a house window the house heading and its two cusps with their lines.
void UnionView::drawWindowHeading(double centre)
{
    DrawSurface& s = *canvas_;
    const double x0 = M(), E = unionscalc::Frame_Half_Width();
    drawDegreeLabel(centre, x0, E + 2);
    const int w = state_.Window_Number;
    // In the view around the primary body the place of the centre is the whole heading.
    if (w <= 0)
        return;
    if (!kind_.houses) {
        useFont(s, core::Run.Glyph_Font_Name, 16);
        const double y = E + 2 + sampleHeight(s) / 2;
        // The later sign stands on the left, as longitudes grow that way. Window 1 is centred at
        // 30 degrees and gets code 183 on the left and 182 on the right, the codes of the second
        // and first sign of the zodiac.
        const struct {
            int code;
            double x;
        } signs[] = { { 181 + 2 * w, x0 - O() / 2 - 5 }, { 180 + 2 * w, x0 + O() / 2 + 6 } };
        for (const auto& sign : signs) {
            const QString g(QChar(sign.code));
            s.CurrentX = sign.x - s.TextWidth(g) / 2;
            s.CurrentY = y;
            s.Print(g);
        }
        useFont(s, Label_Font, 8);
        return;
    }
    const auto& st = state_;
    useFont(s, Label_Font, 13);
    const QString heading
        = chartdata::session().Current.Houses.House_System + QStringLiteral(" House ") + QString::number(w);
    s.CurrentX = x0 - s.TextWidth(heading) / 2 - 1;
    s.CurrentY = E + 6 + sampleHeight(s) / 2;
    s.Print(heading);
    const double half = st.House_Window_Width / 2;
    const double bottom = -E - NM() + 1.2;
    const std::uint32_t cuspColour = platform::ui::QBColor(9);
    drawDegreeLabel(st.House_Window_End, x0 - half, E + 2);
    s.Line(x0 - half, E, x0 - half, bottom, cuspColour);
    drawDegreeLabel(st.House_Window_Start, x0 + half, E + 2);
    s.Line(x0 + half, E, x0 + half, bottom, cuspColour);
}

// Prints one body centred on x and y and records its box under the slot. The slot tells natal from
// transit, while the point picks the glyph and the table entry.
void UnionView::placeGlyph(int slot, int point, double x, double y)
{
    DrawSurface& s = *canvas_;
    if (state_.Union_Printing == 0)
        y -= 0.5; // on screen the glyph sits half a degree lower
    // The centring measures this character even for extra bodies, which may print another glyph or
    // an abbreviation. The printers called below store the size of what they really print.
    const QString measure(QChar(194 + point));
    const double w = std::fabs(s.TextWidth(measure)), h = std::fabs(s.TextHeight(measure));
    s.CurrentX = x - w / 2;
    s.CurrentY = y + h / 2;
    // The top-left corner is kept before printing, since printing moves the pen away from it.
    state_.Glyph_X[slot] = float(s.CurrentX);
    state_.Glyph_Y[slot] = float(s.CurrentY);
    if (point > core::Num_Core_Points)
        PrintAsteroidGlyph_eclipses(slot);
    else
        PrintPlanetGlyph_eclipses(slot);
}

// The whole drawing for the current chart, mode, ticks and window. Call it through redraw(), which
// keeps it from being entered twice; the ticks it changes itself may ask for a redraw.
void UnionView::drawView()
{
    auto& st = state_;
    const bool helio = helioMode();

    // 1. Boxes of the bodies the mode cannot show are cleared (their handlers draw nothing).
    for (int p = 1; p <= core::Num_Core_Points; ++p) {
        if (!unionscalc::Ruled_Out(p, helio))
            continue;
        // Done before anything is drawn, so a tick left from the other mode does not come up as a
        // body in the loops below.
        natalBox(p)->setValue(0);
        if (kind_.twoCharts)
            transitBox(p)->setValue(0);
    }
    if (kind_.houses)
        computeNatalHouses();

    // 2. The plane.
    setUpPlane();
    DrawSurface& s = *canvas_;
    setNatalInk();

    // 5.-8. Primary, centre and the headings above the plane.
    const int P = primaryPoint();
    // Read again after setUpPlane, which may have moved the primary to another body. In a house
    // window this relies on the cusps computed above.
    const double C = centreLongitude(P);
    const bool rangeView = st.Window_Number == 0;
    drawWindowHeading(C);

    const unionscalc::ChartCoordinates natal = unionscalc::Natal_Coordinates(
        chartdata::session().Current.Results, chartdata::session().Current.Computed, helio);
    const double x0 = M();
    useFont(s, core::Run.Glyph_Font_Name, 18);
    // 11. The primary on the centre line (range view only).
    if (rangeView && natal.hasValue(P)) {
        setNatalInk();
        // The primary is shown whether or not its box is ticked. Its x is the centre line itself,
        // as its longitude is the centre of this view.
        placeGlyph(P, P, x0, unionscalc::Plane_Y((*natal.Vertical)[P]));
    }
    // 12. The ticked bodies: natal ones, then (two-chart windows) transit ones in red.
    for (int p = 1; p <= N; ++p) {
        // A body without a value in this chart is passed over even when ticked. Its slot keeps the
        // empty box, so the perimeter commands find nothing there.
        if (natalBox(p)->Value() != 1 || !natal.hasValue(p))
            continue;
        // The natal primary already stands on the centre line and would be printed a second time
        // over itself.
        if (kind_.twoCharts && rangeView && p == P)
            continue;
        setNatalInk();
        placeGlyph(p, p, unionscalc::Plane_X(C, (*natal.Long)[p], x0), unionscalc::Plane_Y((*natal.Vertical)[p]));
    }
    if (!kind_.twoCharts)
        return;
    const unionscalc::ChartCoordinates transit = unionscalc::Transit_Coordinates(
        chartdata::session().Current.Results, chartdata::session().Current.Computed, helio);
    for (int p = 1; p <= N; ++p) {
        if (transitBox(p)->Value() != 1 || !transit.hasValue(p))
            continue;
        s.ForeColor = Red;
        // Transit positions are measured from the same natal or window centre as the natal ones,
        // which is what makes the two sets comparable on one plane.
        placeGlyph(
            p + N, p, unionscalc::Plane_X(C, (*transit.Long)[p], x0), unionscalc::Plane_Y((*transit.Vertical)[p]));
    }
}

// ---------------------------------------------------------------- glyph printers

void UnionView::PrintPlanetGlyph_eclipses(int body)
{
    DrawSurface& s = *canvas_;
    const int n = body > N ? body - N : body;
    const QString glyph(QChar(n == core::PoF_Vertex_Point && core::Run.PoF_Vertex_Toggle != 0 ? 250 : 194 + n));
    s.Print(glyph);
    state_.Glyph_Width[body] = float(std::fabs(s.TextWidth(glyph)));
    state_.Glyph_Height[body] = float(std::fabs(s.TextHeight(glyph)));
}

void UnionView::PrintAsteroidGlyph_eclipses(int body)
{
    DrawSurface& s = *canvas_;
    const auto& t = core::Tables;
    const int n = body > N ? body - N : body;
    const QString name = t.Planet_Names[n].toLower();
    // The glyph follows from the place in the asteroid name table, not from the point number, so
    // the extra bodies may be listed in any order. Names are compared without regard to case.
    for (int k = 0; k < int(t.Asteroid_Names.size()); ++k) {
        if (name != t.Asteroid_Names[k].toLower())
            continue;
        const QString glyph(QChar(215 + k));
        s.Print(glyph);
        state_.Glyph_Width[body] = float(std::fabs(s.TextWidth(glyph)));
        state_.Glyph_Height[body] = float(std::fabs(s.TextHeight(glyph)));
        return;
    }
    // A body without a glyph of its own shows its abbreviation inside its box: whole, or
    // its first and last characters Union_Long_Margin apart. The box is the whole
    // abbreviation's, one unit taller than its text.
    const QString abbrev = t.Planet_Abbrevs[n];
    if (kind_.abbreviationApart) {
        // Both pen coordinates are kept before the first character is printed, because Print
        // leaves the line and the last character has to stand at the same height.
        const double x1 = s.CurrentX + M(), y0 = s.CurrentY;
        const QString first = abbrev.left(1);
        s.Print(first);
        s.CurrentX = x1 + s.TextWidth(first);
        s.CurrentY = y0;
        s.Print(abbrev.right(1));
    } else {
        s.Print(abbrev);
    }
    state_.Glyph_Width[body] = float(std::fabs(s.TextWidth(abbrev)));
    state_.Glyph_Height[body] = float(std::fabs(s.TextHeight(abbrev)) + 1);
}

// ---------------------------------------------------------------- perimeters

void UnionView::Draw_Ellipses(float X, float Y, int Button)
{
    const auto& st = state_;
    if (!canvas_)
        return;
    const std::uint32_t colour = st.Background_Index == 2 ? platform::ui::QBColor(11) : RGB(0, 0, 255);
    // Button 1 rings the body at the full radii, any other button at half of them. The two
    // perimeter commands pass 1 and 2 for the same effect.
    const float k = Button == 1 ? 1.0f : 2.0f;
    const int slotCount = int(st.Glyph_X.size()) - 1;
    for (int i = 1; i <= slotCount; ++i) {
        const float x = st.Glyph_X[i], y = st.Glyph_Y[i], w = st.Glyph_Width[i], h = st.Glyph_Height[i];
        // The box runs right and down from its corner: corner (10, 5) with size 3 by 2 is hit for
        // X from 10 to 13 and Y from 3 to 5. The edges count, so the corner itself is a hit, which
        // the perimeter commands rely on. The first slot that matches wins, so natal bodies come
        // before transit ones.
        if (!(x <= X && X <= float(x + w) && float(y - h) <= Y && Y <= y))
            continue;
        const double a = double(unionscalc::Perimeter_Long_Radius() / k);
        // The vertical radius depends on what the plane shows upward: latitude in helio mode,
        // declination otherwise.
        const double b
            = double((helioMode() ? unionscalc::Perimeter_Lat_Radius() : unionscalc::Perimeter_Decl_Radius()) / k);
        // Half a unit is added back because placeGlyph lowers glyphs on the screen by that much;
        // the ellipse is centred on the true position.
        const double cx = double(x) + double(w) / 2, cy = double(y) - double(h) / 2 + 0.5;
        // The surface's aspect is a device ratio: b / a in plane units, whatever the scale.
        const platform::ui::ScaleTransform t = canvas_->transform();
        const double ppuX = std::fabs(t.pixelsPerUnitX()), ppuY = std::fabs(t.pixelsPerUnitY());
        // Worked out in pixels: with a = 10, b = 5, 4 pixels per unit across and 8 upward, both
        // radii are 40 pixels and the aspect is 1. Without a usable horizontal scale the plain
        // ratio of the radii is taken.
        const double aspect = ppuX > 0 ? (b * ppuY) / (a * ppuX) : b / a;
        canvas_->Ellipse(cx, cy, a, colour, aspect);
        return;
    }
}

void UnionView::pictureMouseUp(int Button, int, double X, double Y)
{
    Draw_Ellipses(float(X), float(Y), Button);
}

// Rings each drawn glyph by handing its own corner to Draw_Ellipses as if it had been clicked with
// button 1.
void UnionView::cmdLargePerimeter_Click()
{
    const auto& st = state_;
    for (int i = 1; i < int(st.Glyph_X.size()); ++i)
        // Glyphs not drawn (-32767, or 0 in a two-chart window's transit slots) would be
        // ringed far outside the plane, where nothing shows.
        if (st.Glyph_X[i] != 0 && st.Glyph_X[i] != -32767.0f)
            Draw_Ellipses(st.Glyph_X[i], st.Glyph_Y[i], 1);
}

void UnionView::cmdSmallPerimeter_Click()
{
    const auto& st = state_;
    for (int i = 1; i < int(st.Glyph_X.size()); ++i)
        if (st.Glyph_X[i] != 0 && st.Glyph_X[i] != -32767.0f)
            Draw_Ellipses(st.Glyph_X[i], st.Glyph_Y[i], 2);
}

void UnionView::cmdClearPerimeters_Click()
{
    // Ellipses are kept nowhere in the state, so drawing the view afresh removes them. For the
    // same reason any other redraw removes them too.
    redraw();
}

// ---------------------------------------------------------------- options and boxes

void UnionView::optPrimaryPlanet_Click(int Index)
{
    // Changes made by correctPrimary end here; the drawing that called it is already under way.
    if (optionsBusy_ == 1)
        return;
    const bool helio = helioMode();
    if (!helio && Index == 63) {
        optPrimaryPlanet[53]->setValue(true); // its click redraws
        return;
    }
    // Picking a body that helio mode rules out moves the choice to the Earth, index 63, and the
    // redraw is left to that option's click. This differs from correctPrimary, which falls back to
    // Mercury when the mode itself has changed.
    if (helio && unionscalc::Ruled_Out(Index - 52, true)) {
        optPrimaryPlanet[63]->setValue(true);
        return;
    }
    redraw();
}

void UnionView::bodyBoxClick(CheckBox* box, int point)
{
    // The tick is taken back without a redraw, since the body would not have been drawn anyway.
    if (unionscalc::Ruled_Out(point, helioMode())) {
        box->setValue(0);
        return;
    }
    redraw();
}

void UnionView::cmdApply_Click()
{
    // Returns to the view around the primary body and draws from the chart results as they stand;
    // no chart computation is started here.
    state_.Window_Number = 0;
    redraw();
}

// ---------------------------------------------------------------- unions

void UnionView::cmdAutoFind_Click()
{
    auto& st = state_;
    // The caption may still carry the number of an earlier union, which no longer applies when the
    // new search finds nothing.
    setWindowTitle(plainCaption_);
    st.Window_Number = 0;
    st.Union_Rows = unionscalc::Find_Unions(chartdata::session().Current.Results, chartdata::session().Current.Computed,
        kind_.twoCharts, helioMode(), core::Settings.Geo_Opts);
    st.Union_Count = std::int16_t(st.Union_Rows.size());
    st.Current_Union = 1;
    if (st.Union_Count > 0)
        showUnion();
}

// Turns the current row of the union list into ticks: the first body becomes the primary and the
// second is ticked. The redraw follows from those changes, not from a direct call.
void UnionView::showUnion()
{
    auto& st = state_;
    // Count and rows are separate fields of the shared state; the smaller of the two keeps the row
    // index inside the list.
    const int count = std::min<int>(st.Union_Count, int(st.Union_Rows.size()));
    if (count <= 0)
        return;
    st.Current_Union = std::int16_t(std::clamp<int>(st.Current_Union, 1, count));
    const unionscalc::UnionPair& u = st.Union_Rows[st.Current_Union - 1];
    {
        // Clearing and setting the boxes sets off a click for many of them. The batch turns these
        // into one drawing at the end of the block and hides the states in between.
        RedrawBatch batch(*this);
        for (int p = 1; p <= N; ++p)
            natalBox(p)->setValue(0);
        if (kind_.twoCharts)
            for (int p = 1; p <= N; ++p)
                transitBox(p)->setValue(0);
        // Adding N - 1 is the same as adding 52 when N is 53: a first body 4 selects option 56,
        // the Moon.
        optPrimaryPlanet[u.First + N - 1]->setValue(true);
        if (kind_.twoCharts) {
            natalBox(u.First)->setValue(1);
            transitBox(u.Second)->setValue(1);
        } else {
            natalBox(u.Second)->setValue(1);
        }
        setWindowTitle(plainCaption_ + QStringLiteral(" - #") + QString::number(st.Current_Union)
            + QStringLiteral(" out of ") + platform::counted(count, u"eclipse/union", u"eclipses/unions"));
    }
    if (canvas_)
        canvas_->ForeColor = st.Background_Index == 2 ? White : Black;
}

void UnionView::cmdNextUnion_Click()
{
    auto& st = state_;
    if (st.Union_Count <= 0)
        return;
    st.Window_Number = 0;
    // Past the last union the list starts again at the first: with five rows, 5 + 1 = 6 becomes 1.
    st.Current_Union = std::int16_t(st.Current_Union + 1 > st.Union_Count ? 1 : st.Current_Union + 1);
    showUnion();
}

void UnionView::cmdPreviousUnion_Click()
{
    auto& st = state_;
    if (st.Union_Count <= 0)
        return;
    st.Window_Number = 0;
    // Going back from the first union leads to the last one, so 1 with five rows becomes 5.
    st.Current_Union = std::int16_t(st.Current_Union - 1 < 1 ? st.Union_Count : st.Current_Union - 1);
    showUnion();
}

// ---------------------------------------------------------------- all within range, windows

void UnionView::cmdAllWithinRange_Click()
{
    auto& st = state_;
    const bool helio = helioMode();
    const QString& opts = core::Settings.Geo_Opts;
    RedrawBatch batch(*this);
    // Settles the primary before it is read below, since the drawing that would otherwise correct
    // it happens only when the batch ends.
    correctPrimary();

    // The opening tick: the first clear box (its click draws, or clears it again).
    for (int p = 1; p <= N; ++p) {
        CheckBox* box = kind_.twoCharts ? transitBox(p) : natalBox(p);
        if (box->Value() == 0) {
            box->setValue(1);
            break;
        }
    }

    const int P = primaryPoint();
    const unionscalc::ChartCoordinates natal = unionscalc::Natal_Coordinates(
        chartdata::session().Current.Results, chartdata::session().Current.Computed, helio);
    const unionscalc::ChartCoordinates transit = unionscalc::Transit_Coordinates(
        chartdata::session().Current.Results, chartdata::session().Current.Computed, helio);
    double C = 0;
    const bool rangeView = st.Window_Number == 0;
    if (rangeView) {
        // Without a selected primary that has a place there is no centre to measure from. The
        // boxes then stay as they are, and a redraw asked for by the opening tick still takes
        // place on leaving.
        if (unionscalc::Ruled_Out(P, helio) || !unionscalc::Selected(opts, P) || !natal.hasValue(P))
            return;
        C = (*natal.Long)[P];
    } else if (kind_.houses) {
        // The house shown now, from the cusps as they stand.
        computeNatalHouses();
        C = centreLongitude(P);
    } else {
        C = centreLongitude(P);
    }

    if (!kind_.twoCharts) {
        for (int k = 1; k <= N; ++k) {
            // Bodies passed over here keep the tick they had; only bodies that could be measured
            // are set or cleared. In the view around the primary, the primary itself is left out
            // because it is drawn without a tick.
            if ((rangeView && k == P) || unionscalc::Ruled_Out(k, helio) || !unionscalc::Selected(opts, k)
                || !natal.hasValue(k))
                continue;
            natalBox(k)->setValue(unionscalc::Within_Range(C, (*natal.Long)[k]) ? 1 : 0);
        }
        return;
    }
    // Two charts: bodies 1..N the transit points, N + 1..2N the natal points.
    for (int k = 1; k <= 2 * N; ++k) {
        const bool isTransit = k <= N;
        const int p = isTransit ? k : k - N;
        // The house window reads the selection at the combined number itself.
        const int flag = kind_.houses ? k : p;
        const unionscalc::ChartCoordinates& c = isTransit ? transit : natal;
        if (unionscalc::Ruled_Out(p, helio) || !unionscalc::Selected(opts, flag) || !c.hasValue(p))
            continue;
        (isTransit ? transitBox(p) : natalBox(p))->setValue(unionscalc::Within_Range(C, (*c.Long)[p]) ? 1 : 0);
    }
}

// Moves one window forward or back and ticks the bodies that fall into it. The house windows do
// not step in helio mode.
void UnionView::stepWindow(int step)
{
    auto& st = state_;
    if (kind_.houses && helioMode())
        return;
    const int count = Window_Count(kind_);
    // From the primary view, number 0, a step forward gives window 1, while a step back gives -1
    // and so the last window. Stepping past the last, 13 of 12, returns to window 1, so number 0
    // is not reached from here.
    int w = st.Window_Number + step;
    if (w < 1)
        w = count;
    if (w > count)
        w = 1;
    st.Window_Number = std::int16_t(w);
    // There is no direct redraw: the new window appears through the clicks of the boxes that this
    // call changes.
    cmdAllWithinRange_Click();
}

// ---------------------------------------------------------------- date, background, print

void UnionView::cmdNext_Click()
{
    core::Run.Time_Step_Direction = 1;
    // The chart is stepped first and drawn afterwards, as the drawing reads the results from the
    // session. Ticks and window number stay, so the same bodies can be followed through time.
    chartdata::Step_Chart_Time(core::Run.Time_Step_Direction);
    redraw();
}

void UnionView::cmdPrev_Click()
{
    core::Run.Time_Step_Direction = -1;
    chartdata::Step_Chart_Time(core::Run.Time_Step_Direction);
    redraw();
}

void UnionView::cmdToggleBackgroundColor_Click()
{
    auto& st = state_;
    // Runs through grey, white and black, 0, 1, 2 and back to 0.
    st.Background_Index = std::int16_t(st.Background_Index + 1 >= 3 ? 0 : st.Background_Index + 1);
    // Has to come before the redraw, which clears the picture and would otherwise leave the former
    // colour under the new inks.
    picture_->setBackColor(backgroundColour(st.Background_Index));
    redraw();
}

void UnionView::cmdPrint_Click()
{
    // Cancelling the dialog ends the command before anything is changed. When there is no dialog,
    // printing goes ahead without asking.
    if (platform::CommonDialog* dialog = forms::mainWindowServices.printDlg())
        if (!dialog->ShowPrinter())
            return;
    auto& st = state_;
    auto& printer = platform::ui::printer();
    // Remembered here because setPlaneScale gives the printer the plane's coordinates during the
    // redraw below.
    const double left = printer.ScaleLeft, top = printer.ScaleTop, width = printer.ScaleWidth,
                 height = printer.ScaleHeight;
    bool started = false;
    {
        // Whatever happens while printing, the flag, the canvas, the printer's scale and
        // (last) the pointer come back.
        const platform::ui::WaitCursor busy;
        // Declared after the wait cursor and therefore destroyed before it, so the state is back
        // in order by the time the pointer changes.
        struct Restore {
            UnionView& view;
            platform::ui::Printer& printer;
            double left, top, width, height;
            ~Restore()
            {
                view.state_.Union_Printing = 0;
                view.canvas_ = view.picture_;
                printer.ScaleLeft = left;
                printer.ScaleTop = top;
                printer.ScaleWidth = width;
                printer.ScaleHeight = height;
            }
        } restore { *this, printer, left, top, width, height };
        st.Union_Printing = 1;
        redraw();
        // Asked before the document is closed: a started document is finished and sent, one that
        // never began is discarded, and the result decides about the message below.
        started = printer.printing();
        if (started)
            printer.EndDoc();
        else
            printer.KillDoc();
    }
    // The printed pass left page coordinates in the glyph boxes. Drawing on the screen again,
    // after the block has restored flag and canvas, gives clicks the right boxes.
    redraw();
    // The message waits until the view and the pointer are back to normal, so the user does not
    // face it under a wait cursor.
    if (!started)
        platform::MsgBox(QStringLiteral("The view could not be printed: the printer did not start a page."),
            platform::vbExclamation, QStringLiteral("Print eclipses/unions"));
}

} // namespace unions

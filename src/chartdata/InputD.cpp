/*
 * Builds and runs the data-entry window: two chart blocks, natal and transit, the display
 * switches, the orbs and the grid of positions. The constructor creates the controls, wires them
 * and sets the tab order; Form_Load then fills in the present moment, and inputD() creates, places
 * and loads the window on demand. Edited times and dates go through the field rules of
 * FieldFamily, while the command buttons lead to CalculateCharts or Step_Chart_Time. A display
 * switch first has its state copied into Switches, and its handler then redraws through
 * ChartDataHooks or refills the grid. The point boxes write their state into the shared Geo_Opts
 * string, in both of its halves.
 */
#include "chartdata/InputD.h"

#include "chartdata/CalculateCharts.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/ChartFieldBlock.h"
#include "chartdata/ChartInput.h"
#include "chartdata/ChartTimeStepping.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/FieldFamily.h"
#include "chartdata/PositionGrids.h"
#include "chartdata/Services.h"
#include "chartdata/SmallWindows.h"
#include "chartfiles/ChartFileFormat.h"
#include "chartfiles/ChartFilesState.h"
#include "core/AppState.h"
#include "engine/ChartRequest.h"
#include "engine/DayFileLoaders.h"
#include "engine/EngineState.h"
#include "engine/LineLists.h"
#include "forms/FileDialogs.h"
#include "forms/Forms.h"
#include "forms/MainWindowServices.h"
#include "platform/Conversions.h"
#include "platform/Format.h"
#include "platform/GeneralHelpers.h"
#include "platform/Message.h"
#include "platform/ProgramFolder.h"
#include "platform/RuntimeError.h"
#include "platform/TextFile.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowKeys.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace chartdata {

using platform::ui::addButton;
using platform::ui::addCheckBox;
using platform::ui::placeControl;
using platform::ui::TextBox;
using platform::ui::TwipsPlace;
using platform::ui::twipsToPixels;

using platform::ui::FlexGrid;

namespace {

// Also the length of one half of Geo_Opts: point k is character k - 1 of the first half and
// character N + k - 1 of the second.
constexpr int N = core::Num_Points;
constexpr int RowH = FieldRowHeight; // twips

// The points of the point switches Check1 .. Check9 (positions k and N + k of Geo_Opts).
const std::array<std::vector<int>, 10> kSwitchPoints { { {}, { 13 }, { 18, 19 }, { 20 }, { 12 }, { 4 }, { 14 }, { 15 },
    { 16 }, { 17 } } };

// A hook that has not been set is skipped, because calling an empty std::function throws.
void runHook(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

// Geo_Opts with at least 2 N characters.
QString& geoOpts()
{
    // The reference is to the setting itself, so padding and later writes through it change
    // core::Settings. Padding with '0' leaves the added points switched off, and a longer string
    // is not cut.
    QString& opts = core::Settings.Geo_Opts;
    if (opts.size() < 2 * N)
        opts = opts.leftJustified(2 * N, QLatin1Char('0'));
    return opts;
}

using platform::ui::WaitCursor;

// Both chart blocks: the label columns are as wide as their longest caption needs in the
// window's font.
ChartBlockLayout chartBlockLayout(const QWidget* window)
{
    const int w1 = labelColumnWidth(window, { "Name", "Place", "Month", "Hour", "Lng Deg", "Lat Deg", "T Zone" }, 660);
    const int w2 = labelColumnWidth(window, { "Minute", "Lng Min", "Lat Min" }, 600);
    // With measured label widths of 660 and 600, the first fields start at 720, the second at 720
    // + 750 + 600 = 2070 and the option pairs at 2850. The wide text fields end at 4170 whatever
    // the label width, because textWidth is taken from x1.
    const int x1 = 60 + w1; // the first column of fields
    const int x2 = x1 + 750 + w2; // the second
    return { .labelWidth = w1,
        .field1 = x1,
        .textWidth = 4170 - x1,
        .dayLabel = x1 + 750,
        .dayLabelWidth = 450,
        .day = x1 + 1200,
        .yearLabel = x1 + 1950,
        .yearLabelWidth = 450,
        .year = x1 + 2400,
        .label2 = x1 + 750,
        .label2Width = w2,
        .field2 = x2,
        .options = x2 + 780,
        .headingDrop = 0,
        .namedLabels = true,
        .centred = true };
}

} // namespace

// The order matters: wiring and tab order use the control pointers that buildControls sets. The
// starting texts are written before wireEvents connects this window's handlers, so they set off
// none of them. The chart's date and place come later, from Form_Load.
InputD::InputD(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("InputD"));
    setWindowTitle(QStringLiteral("Data Input"));
    buildControls();
    wireEvents();
    setTabOrder();
}

// Lays the window out from top to bottom in twips: each helper takes the top of its rows and
// returns the top of the next, so a row added in one helper moves everything below it.
void InputD::buildControls()
{
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);

    // The layout measures captions in the window's font, so the font has to be set before this.
    const ChartBlockLayout layout = chartBlockLayout(this);
    int y = addChartBlock(false, 30, layout);
    y = addChartBlock(true, y + 60, layout) + 60;
    y = addStepRows(y);
    y = addPointSwitchRows(y);
    y = addOrbRow(y);

    grdDataOutput = placeControl(new FlexGrid(this), QStringLiteral("grdDataOutput"), { 0, y, 4350, 4500 });
    // resizeGrid reads this property, in pixels, to keep the grid below the fields when the window
    // changes size.
    grdDataOutput->setProperty("gridTop", twipsToPixels(y));
    setDesignTexts();
    // The option pairs end the widest rows.
    const int windowWidth = twipsToPixels(std::max(4380, layout.field2 + 780 + 1260 + 120));
    // With field2 at 2070 the option pairs need 2070 + 780 + 1260 + 120 = 4230 twips, so the floor
    // of 4380 applies; wider captions push the window beyond it. The same width is the minimum, so
    // the option pairs cannot be cut off.
    resize(windowWidth, twipsToPixels(y + 4500));
    setMinimumWidth(windowWidth);
}

// Builds one chart's fields and returns the top of the free space below them. The block's pointers
// are collected in a local structure and handed to the window by keepTransitBlock or
// keepNatalBlock, which is why this has to happen before the function ends.
int InputD::addChartBlock(bool transit, int top, const ChartBlockLayout& layout)
{
    ChartFieldBlock b;
    const int bottom = addChartFieldBlock(
        this, transit, transit ? QStringLiteral("Transit Data") : QStringLiteral("Natal Data"), top, b, layout);
    b.am->setValue(true);
    b.west->setValue(true);
    b.north->setValue(true);
    // The zone's row ends with "Now" and the block's own command or switch.
    const int y = bottom - RowH;
    const int x1 = layout.field1;
    QPushButton* now = addButton(this, transit ? QStringLiteral("cmdNowTransit") : QStringLiteral("cmdNow"),
        QStringLiteral("Now"), { x1 + 840, y, 750, RowH - 30 });
    const TwipsPlace extraPlace { x1 + 1680, y, 1650, RowH - 30 };
    if (transit) {
        keepTransitBlock(*this, b);
        cmdNowTransit = now;
        cmdLoadAsTransit
            = addButton(this, QStringLiteral("cmdLoadAsTransit"), QStringLiteral("Load As Transit"), extraPlace);
    } else {
        keepNatalBlock(*this, b);
        cmdNow = now;
        chkApplyingOnly
            = addCheckBox(this, QStringLiteral("chkApplyingOnly"), QStringLiteral("Applying only"), extraPlace);
    }
    return bottom;
}

int InputD::addStepRows(int y)
{
    addFieldLabel(this, QStringLiteral("delta (dt)"), 60, y, 840)->setObjectName(QStringLiteral("lblDelta"));
    txtDelta = addFieldText(this, QStringLiteral("txtDelta"), 900, y, 900, 10, Qt::AlignCenter);
    cmdPrev = addButton(this, QStringLiteral("cmdPrev"), QStringLiteral("-"), { 1890, y, 390, RowH - 30 });
    cmdNext = addButton(this, QStringLiteral("cmdNext"), QStringLiteral("+"), { 2310, y, 390, RowH - 30 });
    txtNatTran = addFieldText(this, QStringLiteral("txtNatTran"), 2820, y, 330, 1, Qt::AlignCenter);
    y += RowH;
    const auto check = [&](const char* name, const char* caption, int left, int width) {
        return addCheckBox(this, QLatin1String(name), QLatin1String(caption), { left, y, width, RowH - 30 });
    };
    chkDrgs = check("chkDrgs", "Degrees", 60, 1020);
    chkAspectsOnly = check("chkAspectsOnly", "AspOnly", 1110, 1020);
    chkExact = check("chkExact", "Exact", 2160, 870);
    chkHelio = check("chkHelio", "Helio", 3060, 870);
    y += RowH;
    cmdOK = addButton(this, QStringLiteral("cmdOK"), QStringLiteral("Recalc"), { 60, y, 990, RowH - 30 });
    platform::ui::setDefaultButton(this, cmdOK); // Enter in any field runs Recalc
    QLabel* tradH = addFieldLabel(this, QStringLiteral("TradH"), 1170, y, 540);
    tradH->setObjectName(QStringLiteral("lblTradH"));
    tradH->setStyleSheet(QStringLiteral("color: blue"));
    for (int i = 0; i < 2; ++i) {
        txtTraditionalHarmonic[i]
            = addFieldText(this, QStringLiteral("txtTraditionalHarmonic"), 1740 + 420 * i, y, 390, 2, Qt::AlignCenter);
        // Both boxes carry the same object name, so this index is what tells them apart on the
        // control itself; findControl uses the array instead.
        txtTraditionalHarmonic[i]->setProperty("Index", i);
    }
    QLabel* vesk = addFieldLabel(this, QStringLiteral("Vesk"), 2670, y, 450);
    vesk->setObjectName(QStringLiteral("lblVesk"));
    vesk->setStyleSheet(QStringLiteral("color: red"));
    txtVeskianLens = addFieldText(this, QStringLiteral("txtVeskianLens"), 3120, y, 390, 2, Qt::AlignCenter);
    return y + RowH;
}

int InputD::addPointSwitchRows(int y)
{
    const std::array<const char*, 10> captions { "", "NN", "AC/MC", "PF", "Chiron", "Moon", "Ceres", "Pallas", "Vesta",
        "Juno" };
    const std::array<int, 6> widths { 0, 630, 900, 600, 930, 840 };
    // The running left edge puts the first five boxes at 60, 690, 1590, 2190 and 3120. Boxes 6 to
    // 9 are all made at 3960 and hidden, but they keep their value and their Click handler like
    // the others.
    int x = 60;
    for (int i = 1; i <= 9; ++i) {
        pointChecks_[i] = addCheckBox(this, QStringLiteral("Check%1").arg(i), QString::fromLatin1(captions[i]),
            { x, y, i <= 5 ? widths[i] : 750, RowH - 30 });
        if (i <= 5)
            x += widths[i];
        else
            pointChecks_[i]->setVisible(false); // set only by the point-selection dialog
    }
    // The named members are second pointers to the same boxes; the array serves loops and the
    // names serve single uses.
    Check1 = pointChecks_[1], Check2 = pointChecks_[2], Check3 = pointChecks_[3], Check4 = pointChecks_[4];
    Check5 = pointChecks_[5], Check6 = pointChecks_[6], Check7 = pointChecks_[7], Check8 = pointChecks_[8];
    Check9 = pointChecks_[9];
    y += RowH;
    chkShowGrids
        = addCheckBox(this, QStringLiteral("chkShowGrids"), QStringLiteral("Show grids"), { 60, y, 1500, RowH - 30 });
    return y + RowH;
}

int InputD::addOrbRow(int y)
{
    addFieldLabel(this, QStringLiteral("Orbs"), 60, y, 450)->setObjectName(QStringLiteral("lblOrbs"));
    struct Orb {
        // A reference to the window's own pointer, so that assigning orb.box in the loop sets
        // txtOrb_gl and its fellows. The label's name swaps the first three letters: "txtOrb_gl"
        // gives "lblOrb_gl".
        TextBox*& box;
        const char* name;
        const char* caption;
        int left;
    };
    for (const Orb& orb : { Orb { txtOrb_gl, "txtOrb_gl", "gl", 510 }, Orb { txtOrb_gd, "txtOrb_gd", "gd", 1410 },
             Orb { txtOrb_hl, "txtOrb_hl", "hl", 2310 }, Orb { txtOrb_hlat, "txtOrb_hlat", "hlat", 3210 } }) {
        addFieldLabel(this, QLatin1String(orb.caption), orb.left, y, 360)
            ->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(orb.name).mid(3));
        orb.box = addFieldText(this, QLatin1String(orb.name), orb.left + 330, y, 510, 4, Qt::AlignCenter);
    }
    return y + RowH + 30;
}

// The default orbs are read from a fresh AspectOrbs instead of being typed here, so the fields
// follow any change of the engine's defaults.
void InputD::setDesignTexts()
{
    // The orbs a chart request holds when nothing is typed, with two decimals.
    const engine::AspectOrbs orbs;
    const auto orbText = [](double orb) { return QString::number(orb, 'f', 2); };
    txtOrb_gl->setText(orbText(orbs.geoLong));
    txtOrb_gd->setText(orbText(orbs.geoDecl));
    txtOrb_hl->setText(orbText(orbs.helioLong));
    txtOrb_hlat->setText(orbText(orbs.helioLat));
    txtDelta->setText(QStringLiteral("1.0 d"));
    txtNatTran->setText(QStringLiteral("n"));
    txtTraditionalHarmonic[0]->setText(QStringLiteral("1"));
    txtTraditionalHarmonic[1]->setText(QStringLiteral("1"));
    txtVeskianLens->setText(QStringLiteral("12"));
}

// Connects each control to its handler. Qt runs the slots of one signal in the order they were
// connected, and the display switches depend on that.
void InputD::wireEvents()
{
    // Field family (the chart blocks' fields have theirs from the blocks).
    for (TextBox* t : { txtPlace, txtDiurnalPlace, txtNatTran })
        attachField(t, false, KeyFilter::None);
    for (TextBox* t : { txtTraditionalHarmonic[0], txtTraditionalHarmonic[1], txtVeskianLens })
        attachField(t, true, KeyFilter::Digits);
    for (TextBox* t : { txtOrb_gl, txtOrb_gd, txtOrb_hl, txtOrb_hlat })
        attachField(t, true, KeyFilter::Decimal);
    // No key filter here, because the step text carries a unit letter, as in "1.0 d".
    attachField(txtDelta, true, KeyFilter::None);

    connect(txtBirthHour, &TextBox::Change, this, &InputD::txtBirthHour_Change);
    connect(txtDiurnalHour, &TextBox::Change, this, &InputD::txtDiurnalHour_Change);
    connect(udBirthMinute, &SpinButton::Change, this, &InputD::udBirthMinute_Change);
    connect(udDiurnalMinute, &SpinButton::Change, this, &InputD::udDiurnalMinute_Change);
    connect(udDay, &SpinButton::Change, this, &InputD::udDay_Change);
    connect(udDiurnalDay, &SpinButton::Change, this, &InputD::udDiurnalDay_Change);
    connect(udMonth, &SpinButton::Change, this, &InputD::udMonth_Change);
    connect(udDiurnalMonth, &SpinButton::Change, this, &InputD::udDiurnalMonth_Change);

    // The index is captured by value, so each box passes its own number, which is also its place
    // in kSwitchPoints.
    for (int i = 1; i <= 9; ++i)
        connect(pointChecks_[i], &CheckBox::Click, this, [this, i] { Check_Click(i); });
    connect(cmdOK, &QPushButton::clicked, this, &InputD::cmdOK_Click);
    connect(cmdNow, &QPushButton::clicked, this, &InputD::cmdNow_Click);
    connect(cmdNowTransit, &QPushButton::clicked, this, &InputD::cmdNowTransit_Click);
    connect(cmdNext, &QPushButton::clicked, this, &InputD::cmdNext_Click);
    connect(cmdPrev, &QPushButton::clicked, this, &InputD::cmdPrev_Click);
    connect(cmdLoadAsTransit, &QPushButton::clicked, this, &InputD::cmdLoadAsTransit_Click);
    // The switches' state for the other windows, kept before each box's own handler runs
    // (the boxes start clear, as the switches do).
    const auto mirror = [this](CheckBox* box, bool DisplaySwitches::*field) {
        connect(box, &CheckBox::Click, this, [box, field] { Switches.*field = box->Value() == 1; });
    };
    // These connections have to stay above those of the handlers below; otherwise a handler that
    // redraws would do so with Switches still holding the state from before the click.
    mirror(chkHelio, &DisplaySwitches::Helio);
    mirror(chkExact, &DisplaySwitches::Exact);
    mirror(chkDrgs, &DisplaySwitches::Degrees);
    mirror(chkAspectsOnly, &DisplaySwitches::Aspects_Only);
    mirror(chkApplyingOnly, &DisplaySwitches::Applying_Only_Ticked);
    mirror(chkShowGrids, &DisplaySwitches::Show_Grids);
    connect(chkHelio, &CheckBox::Click, this, &InputD::chkHelio_Click);
    connect(chkExact, &CheckBox::Click, this, &InputD::chkExact_Click);
    connect(chkAspectsOnly, &CheckBox::Click, this, &InputD::chkAspectsOnly_Click);
    connect(chkDrgs, &CheckBox::Click, this, &InputD::chkDrgs_Click);
    connect(chkApplyingOnly, &CheckBox::Click, this, &InputD::chkApplyingOnly_Click);
    connect(chkShowGrids, &CheckBox::Click, this, &InputD::chkShowGrids_Click);
    connect(grdDataOutput, &FlexGrid::Click, this, &InputD::grdDataOutput_Click);

    // A click on the toggle field.
    for (TextBox* t : findChildren<TextBox*>())
        t->installEventFilter(this);
}

void InputD::setTabOrder()
{
    // Links each control to the one before it. This method's name hides the static QWidget
    // function, hence the qualified call inside.
    const auto chain = [](std::initializer_list<QWidget*> order) {
        QWidget* previous = nullptr;
        for (QWidget* w : order) {
            if (previous)
                QWidget::setTabOrder(previous, w);
            previous = w;
        }
    };
    chain({ txtName, txtPlace, txtMonth, txtDay, txtYear, txtBirthHour, txtBirthMinute, optAM, optPM, txtLongDeg,
        txtLongMin, optWest, optEast, txtLatDeg, txtLatMin, optNorth, optSouth, txtTZ, txtDiurnalName, txtDiurnalPlace,
        txtDiurnalMonth, txtDiurnalDay, txtDiurnalYear, txtDiurnalHour, txtDiurnalMinute, optDiurnalAM, optDiurnalPM,
        txtDiurnalLongDeg, txtDiurnalLongMin, optDiurnalWest, optDiurnalEast, txtDiurnalLatDeg, txtDiurnalLatMin,
        optDiurnalNorth, optDiurnalSouth, txtDiurnalTZ, txtDelta, txtNatTran, chkDrgs, chkAspectsOnly, chkExact,
        chkHelio, cmdOK, txtTraditionalHarmonic[0], txtTraditionalHarmonic[1], txtVeskianLens, Check1, Check2, Check3,
        Check4, Check5, chkShowGrids, txtOrb_gl, txtOrb_gd, txtOrb_hl, txtOrb_hlat, grdDataOutput });
}

// The filter sits on every text box of the window but acts only on a mouse release over
// txtNatTran. The event is then passed on, so the field still handles the click itself.
bool InputD::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtNatTran && event->type() == QEvent::MouseButtonRelease) {
        txtNatTran_Click();
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- controls by name

QWidget* InputD::findControl(const QString& name, int index) const
{
    // The two harmonic boxes share one object name, so a search by name could not choose between
    // them. An index other than 0 or 1 gives null.
    if (name == QLatin1String("txtTraditionalHarmonic"))
        return index >= 0 && index < 2 ? txtTraditionalHarmonic[index] : nullptr;
    // A kept control still alive and still of that name is the one findChild would give:
    // the window's controls are made once, with their names.
    if (QWidget* kept = controlsByName_.value(name); kept && kept->objectName() == name)
        return kept;
    QWidget* found = findChild<QWidget*>(name);
    // Only a control that was found is remembered; an unknown name is searched for again at each
    // call.
    if (found)
        controlsByName_.insert(name, found);
    return found;
}

// qobject_cast gives null for a null pointer, so an unknown name falls through all the tests and
// yields an empty text, as does a control of another kind.
QString InputD::controlText(const QString& name, int index) const
{
    QWidget* w = findControl(name, index);
    if (auto* t = qobject_cast<QLineEdit*>(w))
        return t->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    return {};
}

// Writing goes through the control's own setText, so a text box still runs its Change rules. An
// unknown name changes nothing.
void InputD::setControlText(const QString& name, const QString& text, int index)
{
    QWidget* w = findControl(name, index);
    if (auto* t = qobject_cast<QLineEdit*>(w))
        t->setText(text);
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(text);
}

// A check box gives its own value and an option button 1 or 0. 0 is also the answer for an unknown
// name or another kind of control, so it does not prove that the control exists.
int InputD::controlValue(const QString& name, int index) const
{
    QWidget* w = findControl(name, index);
    if (auto* c = qobject_cast<CheckBox*>(w))
        return c->Value();
    if (auto* o = qobject_cast<OptionButton*>(w))
        return o->Value() ? 1 : 0;
    return 0;
}

// For an option button any value other than 0 selects it, while a check box receives the number as
// it is.
void InputD::setControlValue(const QString& name, int value, int index)
{
    QWidget* w = findControl(name, index);
    if (auto* c = qobject_cast<CheckBox*>(w))
        c->setValue(value);
    else if (auto* o = qobject_cast<OptionButton*>(w))
        o->setValue(value != 0);
}

void InputD::applyBackgroundColor()
{
    const std::uint32_t bgr = std::uint32_t(core::Settings.data_input_background_color);
    // The setting keeps red in the lowest byte, then green, then blue: 0xFF8000 gives red 0, green
    // 128 and blue 255. The colour shows only because autoFillBackground is switched on below; a
    // child widget does not otherwise paint its palette's background.
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)));
    setPalette(p);
    setAutoFillBackground(true);
}

// ---------------------------------------------------------------- loading

void InputD::Form_Load()
{
    // 1. Both charts at the present moment, default zone and place.
    Set_Natal_Now();
    // The fields are filled while the window is not yet shown, so it appears with both charts
    // already in place.
    Set_Transit_Now();
    // 2. Placement is done by inputD() on the MDI sub-window; the grid fills the rest.
    // 3.
    txtDiurnalName->setText(QStringLiteral("Transits"));
    // 4.
    Setup_Input_Data_Grid();
    QFont gridFont = grdDataOutput->font();
    gridFont.setBold(false);
    // Set in pixels, so the text does not grow with the screen's font scaling while the column
    // widths stay the same.
    gridFont.setPixelSize(10); // the twips column widths were laid out for a small font
    grdDataOutput->setFont(gridFont);
    grdDataOutput->setTextElideMode(Qt::ElideNone);
    applyBackgroundColor();
    // 5.
    show();
    txtName->setFocus(Qt::OtherFocusReason);
    // 6. Point switches from the natal half of Geo_Opts; their clicks mirror both halves.
    InputDRun.Point_Checks_Syncing = 1;
    // Setting a box runs Check_Click. With the syncing flag raised, that only writes the
    // characters into both halves and stops, so opening the window does not load ephemerides and
    // recalculate once for each box.
    for (int box = 1; box <= 9; ++box) {
        bool on = false;
        // One switched-on point is enough to tick the box. If only 18 of the pair 18 and 19 is on,
        // box 2 is ticked, and its click then switches 19 on as well.
        for (int k : kSwitchPoints[box])
            on = on || geoOpts().at(k - 1) == QLatin1Char('1');
        pointChecks_[box]->setValue(on ? 1 : 0);
    }
    InputDRun.Point_Checks_Syncing = 0;
    // 7. The glyph font for the grid's sign and declination marks.
    gridFont.setFamily(core::Run.Glyph_Font_Name);
    // The same font object is used again, so the weight and pixel size set above are kept and only
    // the family changes.
    grdDataOutput->setFont(gridFont);
}

void InputD::resizeGrid()
{
    const int top = grdDataOutput->property("gridTop").toInt();
    // The grid takes the full width and whatever height is left below the fields, but never less
    // than 40 pixels, even when the window is shorter than its fields.
    grdDataOutput->setGeometry(0, top, width(), std::max(40, height() - top));
}

void InputD::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    resizeGrid();
}

// ---------------------------------------------------------------- point switches

void InputD::Check_Click(int box)
{
    // Box numbers run from 1 to 9; anything else is ignored, since it would index past the arrays
    // or reach the unused entry 0.
    if (box < 1 || box > 9)
        return;
    const QChar c = pointChecks_[box]->Value() == 1 ? QLatin1Char('1') : QLatin1Char('0');
    QString& opts = geoOpts();
    // Each point is written to both halves, so one box switches it for both charts. For box 2
    // these are the characters 17, 18, N + 17 and N + 18.
    for (int k : kSwitchPoints[box]) {
        opts[k - 1] = c;
        opts[N + k - 1] = c;
    }
    // Ticking box 3 while the toggle is on also switches on point 4, the one that belongs to box
    // 5. Unticking box 3 clears point 20 alone, and the box of point 4 is not changed here.
    if (box == 3 && c == QLatin1Char('1') && core::Run.PoF_Vertex_Toggle != 0) {
        opts[4 - 1] = QLatin1Char('1');
        opts[N + 4 - 1] = QLatin1Char('1');
    }
    // Form_Load needs only the mirroring above; the costly steps below are for a click by the
    // user.
    if (InputDRun.Point_Checks_Syncing != 0)
        return;
    // The ephemerides of the new selection are loaded before the calculation that uses them. A
    // reported problem is shown, but the calculation still goes ahead.
    if (const auto problems = engine::Load_Selected_Ephemerides(core::Settings.Geo_Opts))
        platform::MsgBox(*problems);
    if (chartdata::CalculateCharts())
        runHook(ChartDataHooks.Reshow_Open_House_Wheel);
}

// ---------------------------------------------------------------- buttons

void InputD::cmdOK_Click()
{
    // A refused date changes no window: the house wheel too keeps the chart it shows.
    if (chartdata::CalculateCharts())
        runHook(ChartDataHooks.Reshow_Open_House_Wheel);
}

// Ends in cmdOK_Click instead of calling CalculateCharts itself, so the house wheel is reshown
// only after a calculation that was accepted.
void InputD::cmdNow_Click()
{
    Set_Natal_Time_Now();
    cmdOK_Click();
}

void InputD::cmdNowTransit_Click()
{
    txtDiurnalName->setText(QStringLiteral("Now"));
    Set_Transit_Time_Now();
    cmdOK_Click();
}

void InputD::cmdNext_Click()
{
    // The direction is recorded in core::Run before the step, 1 here and -1 in cmdPrev_Click, and
    // the same value is passed on.
    core::Run.Time_Step_Direction = 1;
    chartdata::Step_Chart_Time(core::Run.Time_Step_Direction);
}

void InputD::cmdPrev_Click()
{
    core::Run.Time_Step_Direction = -1;
    chartdata::Step_Chart_Time(core::Run.Time_Step_Direction);
}

void InputD::txtNatTran_Click()
{
    // Only "t" or "T" turns into "n"; any other content, including an empty field, becomes "t".
    // The field therefore returns to one of the two letters after a single click.
    const QString t = txtNatTran->text().toLower();
    txtNatTran->setText(t == QLatin1String("t") ? QStringLiteral("n") : QStringLiteral("t"));
}

// ---------------------------------------------------------------- display switches

void InputD::chkHelio_Click()
{
    // Switches the current positions between the two systems by copying results that are already
    // there, with no new calculation. The cursor object restores the pointer when the method ends,
    // on whichever path.
    WaitCursor busy;
    // The collected lists start empty (the windows showing them stay).
    engine::Clear_Output_Lines(chartdata::session().Current.LineLists);
    engine::Clear_Overflow_Lines(chartdata::session().Current.LineLists);
    const QString& opts = geoOpts();
    const bool helio = chkHelio->Value() == 1;
    auto& pos = chartdata::session().Current.Positions;
    const auto& r = chartdata::session().Current.Results;
    for (int i = 1; i <= N; ++i) {
        // A point is skipped only when it is off in both halves, and then keeps the values it had.
        if (opts.at(i - 1) != QLatin1Char('1') && opts.at(N + i - 1) != QLatin1Char('1'))
            continue;
        pos.Planet_Long[i] = helio ? r.Natal_Helio_Long[i] : r.Natal_Geo_Long[i];
        // Planet_Decl holds the latitude in the heliocentric case and the declination in the
        // geocentric one, so its readers have to know which system is chosen.
        pos.Planet_Decl[i] = helio ? r.Natal_Helio_Lat[i] : r.Natal_Geo_Decl[i];
    }
    runHook(ChartDataHooks.Redisplay_Chartwheels);
    // The other windows are refreshed only when no duo wheel is shown. A hook that was never set
    // counts as not shown.
    if (!ChartDataHooks.duoWheelShown || ChartDataHooks.duoWheelShown() == 0)
        runHook(ChartDataHooks.Refresh_Open_Windows);
}

void InputD::chkExact_Click()
{
    WaitCursor busy;
    // During this search core::Display.Exact_Aspects_On still has its earlier value, while
    // Switches.Exact already has the new one. The refresh comes last, so the windows are redrawn
    // with both up to date.
    runHook(ChartDataHooks.Find_All_Aspects_Within_Time);
    core::Display.Exact_Aspects_On = chkExact->Value() == 1 ? 1 : 0;
    runHook(ChartDataHooks.Refresh_Open_Windows);
}

// Nothing is computed here: the new state is already in Switches.Aspects_Only, and redrawing the
// wheels is enough.
void InputD::chkAspectsOnly_Click()
{
    WaitCursor busy;
    runHook(ChartDataHooks.Redisplay_Chartwheels);
}

// Only the way the grid is written depends on this switch, so the grid is refilled without a new
// calculation or a redraw of the wheels.
void InputD::chkDrgs_Click()
{
    WaitCursor busy;
    Fill_Input_Data_Grid();
}

void InputD::chkApplyingOnly_Click()
{
    // The earlier window is unloaded in both cases, so ticking opens a new one. Unticking also
    // clears Switches.Applying_Only, which is separate from the Applying_Only_Ticked state that
    // follows the box.
    unloadApplyingOnly();
    if (chkApplyingOnly->Value() == 1)
        openApplyingOnly();
    else
        Switches.Applying_Only = 0;
    runHook(ChartDataHooks.Redisplay_Chartwheels);
    runHook(ChartDataHooks.Refresh_Open_Windows);
}

void InputD::chkShowGrids_Click()
{
    // While the solar-arc window is open the box ends up clear whichever way it was clicked, and
    // the grids are not reloaded.
    if (chartdata::session().Current.Predictive.Solar_Arc_On != 0) {
        chkShowGrids->setValue(0); // refused while the solar-arc window is open
        return;
    }
    // Ticked, the reload shows the two grids; unticked, it closes them.
    runHook(ChartDataHooks.Reload_Aspect_Grids);
}

// ---------------------------------------------------------------- grid click

void InputD::grdDataOutput_Click()
{
    const int r = grdDataOutput->MouseRow();
    const int c = grdDataOutput->MouseCol();
    // Column 1 of a data row is for choosing a point, the row number being the point number. Such
    // a click never copies anything, even when single-planet aspects are off; a click on any other
    // cell, the heading row included, puts its position text on the clipboard.
    if (c == 1 && r >= 1) {
        if (InputDRun.Single_Planet_Aspects_On != 0) {
            InputDRun.Single_Planet_Point = std::int16_t(r);
            runHook(ChartDataHooks.Redisplay_Chartwheels);
        }
        return;
    }
    QGuiApplication::clipboard()->setText(positionClipboardText(false, r, c));
}

// ---------------------------------------------------------------- Load As Transit

void InputD::cmdLoadAsTransit_Click()
{
    // The earlier program deleted a "temp3.txt" of the program folder here; nothing of
    // this command writes that file, so no file is deleted.
    Load_OPT_As_Transit();
}

// Reads an .opt file's first chart into the transit fields and recalculates. The work is split so
// that each failure leaves the window unchanged: cancelling, a missing file and a read error all
// return before any field is written, and a file that fails while being parsed is undone from a
// copy of the fields.
void InputD::Load_OPT_As_Transit()
{
    // The chosen path is not remembered: OutputNameFileOPT stays the chart file of the loads.
    const std::optional<QString> chosen = forms::askFileName({ .kind = platform::DialogKind::Open,
        .title = QStringLiteral("Load natal data into transit section"),
        .defaultExt = QStringLiteral("opt"),
        .initDir = platform::App_Path(),
        .fileName = core::Settings.OutputNameFileOPT,
        .filter = QStringLiteral("Natal and Transit Data Files (*.OPT) | *.OPT"),
        .reads = chartfiles::Max_Chart_File_Bytes,
        .over = this });
    if (!chosen)
        return;
    const QString path = *chosen;
    if (!QFileInfo::exists(path))
        return; // a missing file: nothing loaded, nothing said
    QByteArray bytes;
    try {
        // The size limit is the same one given to the dialog. The whole file is in memory before
        // parsing starts, so a read error cannot leave fields half filled.
        bytes = platform::readFileBytes(path, chartfiles::Max_Chart_File_Bytes);
    } catch (const platform::RuntimeError& e) {
        platform::tellFileNotRead(path, e);
        return;
    }
    // A file that cannot be read whole leaves the transit fields as they were, and says so.
    QList<std::pair<platform::ui::TextBox*, QString>> texts;
    // The copy takes in every text box of the window, not just the transit ones, so the undo does
    // not depend on which fields the reader reached.
    for (auto* t : findChildren<platform::ui::TextBox*>())
        texts.append({ t, t->text() });
    // Only the selected buttons are noted; selecting them again is what brings each pair back to
    // its earlier choice.
    QList<platform::ui::OptionButton*> selected;
    for (auto* o : findChildren<platform::ui::OptionButton*>())
        if (o->Value())
            selected.append(o);
    // This value is kept outside the window, so the copy of the controls does not cover it and it
    // is saved separately.
    const auto savedPassThrough = chartfiles::ChartFile.OPT_Pass_Through;
    if (!Read_OPT_As_Transit(bytes)) {
        // The texts go back before the option buttons, because writing an hour runs hourRule,
        // which may set A.M. or P.M. Restoring the buttons afterwards gives them the last word.
        for (const auto& [t, text] : texts)
            t->setText(text);
        for (auto* o : selected)
            o->setValue(true);
        chartfiles::ChartFile.OPT_Pass_Through = savedPassThrough;
        platform::MsgBox(QStringLiteral("The file ") + path
                + QStringLiteral(" is not a readable chart file. The chart data were left as they were."),
            platform::vbExclamation | platform::vbOKOnly, QStringLiteral("Chart file not loaded"));
        return;
    }
    chartdata::CalculateCharts();
}

namespace {

// The chart file's first chart put into the transit fields: each natal control name
// becomes its transit twin ("txtName" the field "txtDiurnalName", "txtBirthHour"
// "txtDiurnalHour", "optEast" "optDiurnalEast").
class TransitFieldsTarget : public chartfiles::ChartFileTarget {
public:
    // The window is borrowed, not owned; the target lives only for the one read inside
    // Read_OPT_As_Transit.
    explicit TransitFieldsTarget(InputD* window)
        : window_(window)
    { }
    void setText(const char* name, const QString& value) override
    {
        control<platform::ui::TextBox>(name)->setText(value);
    }
    void select(const char* name) override { control<platform::ui::OptionButton>(name)->setValue(true); }

private:
    template <class T> T* control(const char* natalName) const
    {
        QString name = QString::fromLatin1(natalName);
        // "txtBirthHour" becomes "txtHour" and then, with the insertion after the third letter,
        // "txtDiurnalHour". This works only for names with a three-letter prefix such as txt or
        // opt.
        name.remove(QStringLiteral("Birth"));
        name.insert(3, QStringLiteral("Diurnal"));
        T* c = window_->findChild<T*>(name);
        // A name in the file reader with no transit twin raises an error here instead of being
        // dropped silently; Read_OPT_As_Transit turns it into a failed load.
        if (!c)
            throw platform::RuntimeError(438);
        return c;
    }
    InputD* window_;
};

} // namespace

// False means that the parse stopped on an error, and fields written before that point keep their
// new content. The caller has to restore them.
bool InputD::Read_OPT_As_Transit(const QByteArray& fileBytes)
{
    platform::TextReader in(fileBytes);
    try {
        TransitFieldsTarget target(this);
        chartfiles::readChartFileFirstChart(in, target);
    } catch (const platform::RuntimeError&) {
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- field family

void InputD::txtBirthHour_Change()
{
    // hourRule may write the hour field, which brings control back to this handler. That ends
    // after one more round, because the rewritten hour, such as 1 for 13, needs no further change.
    hourRule(txtBirthHour, optAM, optPM, QStringLiteral("birth hour"));
}

void InputD::txtDiurnalHour_Change()
{
    hourRule(txtDiurnalHour, optDiurnalAM, optDiurnalPM, QStringLiteral("transit hour"));
}

void InputD::udBirthMinute_Change()
{
    // The carry looks at the text of the minute field, so it acts only once the field shows 60 or
    // -1. The date goes along because a step across midnight moves the day: 11:59 P.M. stepped
    // forward ends at 12:00 A.M. of the next day.
    minuteCarry(natalTime(), natalDate());
}
void InputD::udDiurnalMinute_Change()
{
    minuteCarry(transitTime(), transitDate());
}
void InputD::udDay_Change()
{
    // The month's length comes from the fields of the same chart, so each spin button has to be
    // given its own chart's date; the transit handlers below do the same with theirs.
    dayCarry(natalDate());
}
void InputD::udDiurnalDay_Change()
{
    dayCarry(transitDate());
}
void InputD::udMonth_Change()
{
    monthCarry(natalDate());
}
void InputD::udDiurnalMonth_Change()
{
    monthCarry(transitDate());
}

// ---------------------------------------------------------------- the one instance

void setChartMarker(const QString& marker)
{
    // Goes through inputD(), so setting the marker loads the window when it is not there yet.
    inputD()->txtNatTran->setText(marker);
}

InputD* loadedInputD()
{
    return forms::loadedForm<InputD>();
}

// Returns the one data-entry window, creating it when there is none. The slot is a QPointer, which
// turns null when the window is deleted, and closing the sub-window deletes it; the next call then
// makes a new window, with its fields filled again by Form_Load. Pointers to the earlier window or
// its controls must not be kept across a close.
InputD* inputD()
{
    QPointer<InputD>& slot = forms::formSlot<InputD>();
    if (slot)
        return slot.data();
    QWidget* main = forms::ownerWindow();
    QMdiArea* area = forms::mainWindowServices.mdiArea();
    auto* window = new InputD;
    // Filled before Form_Load runs, so a call to inputD() made during loading gets this window
    // instead of creating a second one.
    slot = window;
    // Without a main window or an MDI area the window is still created and loaded, but as a window
    // of its own with no placement.
    if (main && area) {
        QMdiSubWindow* sub = area->addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(window->windowTitle());
        // At the right of the main window's client area; height: the main window's less
        // 650 twips, kept within the client area.
        const QRect client = area->viewport()->rect();
        // The divisions by 15 turn twips into pixels, so 650 becomes 43. A main window 800 high
        // over a client area of 700 gives min(757, 700) = 700.
        const int height = std::min(main->frameGeometry().height() - 650 / 15, client.height());
        const int width = window->width() + 12; // the sub-window's frame
        // A window 292 wide takes 304 with its frame, so in a client area of 1200 its left edge is
        // at 1200 - 304 - 5 = 891. A client area that is too narrow gives 0 instead of a negative
        // position, and the height is at least 200.
        sub->setGeometry(std::max(0, client.width() - width - 75 / 15), 0, width, std::max(200, height));
    }
    window->Form_Load();
    // Loaded again after the user closed it: the data-entry window comes back on the screen
    // with the first command that works on the chart data, as a child window does when it
    // loads. (At start-up the start-up shows it.)
    if (core::Run.Startup_Complete == 1)
        Show_InputD();
    return window;
}

} // namespace chartdata

/*
 * Builds and runs the aspectarian window: the user picks bodies, aspects and a date range, and the
 * window shows and saves the geo and the helio or merged event lines. A run goes from the lists
 * into the window's selection, then with the dates, options and natal places into a request, which
 * Run_Aspectarian_Passes works through day by day, calling back for progress, stops and finished
 * text. The selection must be read before Generate_Aspectarian, which uses it as it stands.
 * Because the run yields to the message loop, the window may be closed during it, so results go
 * back to the window after a check that it still exists.
 */
#include "aspectarian/VeskAspectarian.h"

#include "aspectarian/AspectarianState.h"
#include "aspectarian/ResearchRuns.h"
#include "aspectarian/frmMerger.h"
#include "aspectariancalc/AspectarianFiles.h"
#include "aspectariancalc/EventLists.h"
#include "aspectariancalc/ResearchRecord.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/ChartFile.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/FieldFamily.h"
#include "chartdata/InputD.h"
#include "core/AppState.h"
#include "engine/Calendar.h"
#include "engine/Context.h"
#include "engine/EngineError.h"
#include "engine/EngineState.h"
#include "engine/EphemerisAccess.h"
#include "engine/PointNames.h"
#include "forms/FileDialogs.h"
#include "forms/Forms.h"
#include "forms/LongRun.h"
#include "forms/ProgressWindows.h"
#include "platform/Format.h"
#include "platform/Message.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FieldRows.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/GlyphFont.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace aspectarian {

using platform::ui::addButton;
using platform::ui::addCheckBox;
using platform::ui::addLabel;
using platform::ui::addListBox;
using platform::ui::addOptionButton;
using platform::ui::addRichTextBox;
using platform::ui::addTextBox;
using platform::ui::placeControl;

namespace {

// The number of points and the length of a selection string: the character at position p - 1
// stands for point p, "1" for chosen and "0" for not.
constexpr int N = core::Num_Points;
constexpr int RowH = 315; // twips

// A date box: its digits centred, typed through the field family (digits only).
TextBox* dateBox(TextBox* box)
{
    box->setAlignment(Qt::AlignCenter);
    chartdata::attachField(box, true, chartdata::KeyFilter::Digits);
    return box;
}

// Changes the text colour alone in a copy of the label's palette, so its other colours stay as
// they were.
void colour(QLabel* l, const QColor& c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

// A result box in the fixed-pitch face, its lines unwrapped.
RichTextBox* resultBox(RichTextBox* box)
{
    box->setFont(platform::ui::programFont(QStringLiteral("Courier New"), 8));
    box->setLineWrapMode(QTextEdit::NoWrap);
    return box;
}

// The selected entries of a list into a name list and a selection string. Entries carry
// their point number as item data, so bodies whose names share their first five letters
// (midpoints of one body) each mark their own point.
void readPlanetList(const ListBox* list, QStringList& names, int& count, QString& selection)
{
    // The name list is counted from 1: entry 0 stays blank, and a blank entry is kept beyond the
    // last name. With two bodies selected, names grows from 2 to 4 entries, the names stand at 1
    // and 2, and count ends at 2.
    const platform::ui::WaitCursor busy;
    names = QStringList(2);
    // During the loop count is the next free index rather than the number found, which is why it
    // starts at 1 and is lowered by one at the end.
    count = 1;
    // A short string is padded so that the marks below stay inside it. Marks already there are not
    // cleared, so a caller that wants just the present choice must first pass a string of zeros,
    // as cmdCalc_Click does.
    if (selection.size() < N)
        selection = selection.leftJustified(N, QLatin1Char('0'));
    for (int i = 0; i < list->ListCount(); ++i) {
        if (!list->Selected(i))
            continue;
        names[count] = list->List(i);
        ++count;
        // Appended at once so that the next selected entry has a place to be written to; without
        // it the assignment to names[count] would run past the end.
        names.append(QString());
        // The number stored with the entry is the first choice. If it is not a point from 1 to N,
        // the first five letters of the text are looked up instead, and an unknown name is
        // reported.
        int p = int(list->ItemData(i));
        if (p < 1 || p > N) {
            p = engine::Get_Planet_Number(list->List(i).left(5));
            if (p == engine::Invalid_Point)
                platform::MsgBox(engine::unknownPlanetError(list->List(i).left(5)));
        }
        // An entry whose point could not be found is still counted and named, but marks nothing;
        // the test also keeps the index inside the string.
        if (p >= 1 && p <= N)
            selection[p - 1] = QLatin1Char('1');
    }
    --count;
}

} // namespace

VeskAspectarian::VeskAspectarian(QWidget* owner)
    : QWidget(owner, forms::OwnedWindowFlags)
{
    const platform::ui::WaitCursor busy;
    setObjectName(QStringLiteral("VeskAspectarian"));
    setWindowTitle(QStringLiteral("Aspectarian Generator"));
    // The controls have to exist before wireEvents connects them and before the texts and lists
    // below are filled.
    buildControls();
    wireEvents();

    // The natal date to the transit date of the chart pair in hand.
    if (chartdata::InputD* in = chartdata::inputD()) {
        txtMonth->setText(in->txtMonth->text());
        txtDay->setText(in->txtDay->text());
        txtYear->setText(in->txtYear->text());
        txtDiurnalMonth->setText(in->txtDiurnalMonth->text());
        txtDiurnalDay->setText(in->txtDiurnalDay->text());
        txtDiurnalYear->setText(in->txtDiurnalYear->text());
        // The progression years start out as the natal year and the transit year of the same chart
        // pair, so they propose the same span as the date boxes.
        txtProgStartYear->setText(in->txtYear->text());
        txtProgEndYear->setText(in->txtDiurnalYear->text());
    }
    // The boxes are counted from 0 and the angle codes from 1, so box 0 shows code 1. Box numbers
    // used elsewhere in this class, as in tickAspects, count from 0.
    for (int i = 1; i <= aspectariancalc::Aspect_Box_Count; ++i)
        chkAspects[std::size_t(i - 1)]->setText(core::Tables.Aspect_Angle_Codes[std::size_t(i)]);
    // The option string holds two runs of N switches: the first N characters are the natal bodies,
    // the next N the transit bodies. For point 3, character 2 decides whether it is listed in
    // List2 and character N + 2 whether it is listed in List1. A string that is too short leaves
    // the bodies beyond its end out.
    const QString& opts = core::Settings.Geo_Opts;
    for (int p = 1; p <= N; ++p) {
        if (N + p - 1 < opts.size() && opts.at(N + p - 1) == QLatin1Char('1')) {
            List1->AddItem(core::Tables.Planet_Names[std::size_t(p)]);
            // The point number travels with the entry because the row says nothing of it:
            // switched-off bodies are skipped, so row and point number drift apart. readPlanetList
            // reads it back.
            List1->setItemData(List1->NewIndex(), p);
        }
        if (p - 1 < opts.size() && opts.at(p - 1) == QLatin1Char('1')) {
            List2->AddItem(core::Tables.Planet_Names[std::size_t(p)]);
            List2->setItemData(List2->NewIndex(), p);
        }
    }

    show();
    // Beside the main window's left edge, near its foot.
    if (QWidget* main = forms::ownerWindow()) {
        const QRect m = main->frameGeometry();
        // Lines the foot of this window up 8 pixels above the foot of the main one. With a main
        // window at top 100 and 900 high and a frame 556 high here, the top is 100 + 900 - 556 - 8
        // = 436.
        int top = m.top() + m.height() - platform::ui::frameRect(this).height() - 8;
        if (QScreen* screen = main->screen())
            top = std::max(top, screen->availableGeometry().top());
        // The second limit keeps this window from starting higher than the main one. Were the main
        // window in that example just 500 high, the sum would give 36 and be raised to 100.
        move(m.left() + 2, std::max(top, m.top()));
    }
}

VeskAspectarian::~VeskAspectarian() = default;

// Creates the controls at fixed places given in twips as left, top, width and height. At 96 dots
// per inch 15 twips make a pixel, so a row of 315 is 21 pixels high.
void VeskAspectarian::buildControls()
{
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    // The size is in pixels, unlike the control positions, and has to hold them: the natal list
    // ends at 12390 + 1590 = 13980 twips, or 932 pixels, and the lists' foot at 7800 twips, or 520
    // pixels. A control added beyond that would be cut off, as the window cannot be resized.
    setFixedSize(940, 526);

    // Date rows: the start date, then the end date ("Diurnal" in its names).
    struct DateRow {
        QLabel *caption, *month, *day, *year;
        TextBox *txtM, *txtD, *txtY;
        SpinButton *udM, *udD, *udY;
    };
    // Builds one date row and hands its controls back for the caller to store in the members. The
    // infix goes into the object names: an empty one gives "txtMonth", "Diurnal" gives
    // "txtDiurnalMonth".
    const auto dateRow = [this](int top, const char* captionName, const char* caption, const QString& infix) {
        const auto n = [&infix](const char* prefix, const char* field) -> QString {
            return QLatin1String(prefix) + infix + QLatin1String(field);
        };
        DateRow r {};
        r.month = addLabel(this, n("lbl", "Month"), QStringLiteral("Month"), { 1140, top, 720, RowH - 30 });
        r.day = addLabel(this, n("lbl", "Day"), QStringLiteral("Day"), { 2040, top, 720, RowH - 30 });
        r.year = addLabel(this, n("lbl", "Year"), QStringLiteral("Year"), { 2940, top, 720, RowH - 30 });
        r.caption
            = addLabel(this, QLatin1String(captionName), QLatin1String(caption), { 120, top + 270, 990, RowH - 30 });
        r.txtM = dateBox(addTextBox(this, n("txt", "Month"), { 1140, top + 240, 480, RowH }, 2));
        // The month runs from 0 to 13 and the day below from 0 to 32, one step beyond the real
        // values at either end. That lets a click go past the end of the year or month, where the
        // Change handlers hand the boxes to monthCarry or dayCarry.
        r.udM = platform::ui::addSpin(this, n("ud", "Month"), r.txtM, 0, 13);
        r.txtD = dateBox(addTextBox(this, n("txt", "Day"), { 2040, top + 240, 480, RowH }, 2));
        r.udD = platform::ui::addSpin(this, n("ud", "Day"), r.txtD, 0, 32);
        r.txtY = dateBox(addTextBox(this, n("txt", "Year"), { 2940, top + 240, 660, RowH }, 4));
        r.udY = platform::ui::addSpin(this, n("ud", "Year"), r.txtY, 1500, 2300);
        return r;
    };
    const DateRow start = dateRow(90, "Label1", "Start date:", QString());
    Label1 = start.caption, lblMonth = start.month, lblDay = start.day, lblYear = start.year;
    txtMonth = start.txtM, txtDay = start.txtD, txtYear = start.txtY;
    udMonth = start.udM, udDay = start.udD, udYear = start.udY;
    const DateRow end = dateRow(690, "Label2", "End date:", QStringLiteral("Diurnal"));
    Label2 = end.caption, lblDiurnalMonth = end.month, lblDiurnalDay = end.day, lblDiurnalYear = end.year;
    txtDiurnalMonth = end.txtM, txtDiurnalDay = end.txtD, txtDiurnalYear = end.txtY;
    udDiurnalMonth = end.udM, udDiurnalDay = end.udD, udDiurnalYear = end.udY;

    // The aspect column.
    for (int i = 0; i < aspectariancalc::Aspect_Box_Count; ++i) {
        CheckBox* c
            = addCheckBox(this, QStringLiteral("chkAspects"), QString(), { 120, 1440 + 285 * i, 960, RowH - 30 });
        c->setProperty("Index", i);
        chkAspects[std::size_t(i)] = c;
    }
    // The window opens with the same boxes ticked as cmdSetMajor_Click sets; a change to one list
    // of numbers needs the same change to the other.
    tickAspects({ 0, 3, 4, 5, 6, aspectariancalc::Parallel_Box, aspectariancalc::Contra_Parallel_Box });

    // The kind of aspectarian and the event switches beside it.
    auto* kind = placeControl(new QFrame(this), QStringLiteral("fraTT_TN"), { 1200, 1410, 3930, 660 });
    const char* const kinds[] = { "Transit-Transit Aspectarian", "Transit-Natal Aspectarian" };
    for (int i = 0; i < 2; ++i) {
        optTT_TN[std::size_t(i)] = addOptionButton(
            kind, QStringLiteral("optTT_TN"), QLatin1String(kinds[i]), { 0, 330 * i, 3930, RowH - 30 });
        optTT_TN[std::size_t(i)]->setProperty("Index", i);
    }
    // The mode is transit to transit at first. eventOptions and the run read it from button 0, and
    // anything but that button means transit to natal.
    optTT_TN[0]->setValue(true);
    chkLongitudeAspects = addCheckBox(this, QStringLiteral("chkLongitudeAspects"), QStringLiteral("Longitude Aspects"),
        { 1200, 2160, 3930, RowH - 30 });
    chkDeclLatAspects = addCheckBox(this, QStringLiteral("chkDeclLatAspects"), QStringLiteral("Decl./Latitude Aspects"),
        { 1200, 2475, 3930, RowH - 30 });
    chkChangeDirection = addCheckBox(this, QStringLiteral("chkChangeDirection"), QStringLiteral("Change of direction"),
        { 1200, 2790, 3930, RowH - 30 });
    chkChangeSign = addCheckBox(
        this, QStringLiteral("chkChangeSign"), QStringLiteral("Change of sign"), { 1200, 3105, 3930, RowH - 30 });
    chkChangeNS_SN = addCheckBox(this, QStringLiteral("chkChangeNS_SN"), QStringLiteral("Change N to S or S to N"),
        { 1200, 3420, 3930, RowH - 30 });
    chkLongitudeAspects->setValue(1);
    chkDeclLatAspects->setValue(1);

    // Research: the year boxes and the six runs.
    Label8 = addLabel(
        this, QStringLiteral("Label8"), QStringLiteral("Prog. start year:"), { 1200, 3870, 1680, RowH - 30 });
    txtProgStartYear = dateBox(addTextBox(this, QStringLiteral("txtProgStartYear"), { 2940, 3840, 660, RowH }, 4));
    UpDown1 = platform::ui::addSpin(this, QStringLiteral("UpDown1"), txtProgStartYear, 1500, 2300);
    Label9
        = addLabel(this, QStringLiteral("Label9"), QStringLiteral("Prog. end year:"), { 1200, 4230, 1680, RowH - 30 });
    txtProgEndYear = dateBox(addTextBox(this, QStringLiteral("txtProgEndYear"), { 2940, 4200, 660, RowH }, 4));
    UpDown2 = platform::ui::addSpin(this, QStringLiteral("UpDown2"), txtProgEndYear, 1500, 2300);
    const int rx = 1140, rw = 4080;
    cmdDBTransits = addButton(this, QStringLiteral("cmdDBTransits"), QStringLiteral("Veskian Oracle transits database"),
        { rx, 4590, rw, 345 });
    cmdDBTransits_Summary = addButton(this, QStringLiteral("cmdDBTransits_Summary"),
        QStringLiteral("Veskian Search transits summary"), { rx, 4950, rw, 345 });
    cmdDBProgressions = addButton(this, QStringLiteral("cmdDBProgressions"),
        QStringLiteral("Veskian Oracle progressions database"), { rx, 5310, rw, 345 });
    cmdDBProgressions_Summary = addButton(this, QStringLiteral("cmdDBProgressions_Summary"),
        QStringLiteral("Veskian Search progressions summary"), { rx, 5670, rw, 345 });
    cmdProgressedAlignments = addButton(this, QStringLiteral("cmdProgressedAlignments"),
        QStringLiteral("Veskian Oracle progressed alignment"), { rx, 6030, rw, 345 });
    cmdProgressedAlignments_Summary = addButton(this, QStringLiteral("cmdProgressedAlignments_Summary"),
        QStringLiteral("Veskian Search progressed alignment summary"), { rx, 6390, rw, 345 });
    Label10 = addLabel(
        this, QStringLiteral("Label10"), QStringLiteral("= or > 2 transit planets"), { rx, 6750, rw, RowH - 30 });
    // Colour 12 of the QBasic palette is bright red, used here and on Label6 for notes the user
    // should not miss; colour 9, used for the headings of the results, is bright blue.
    colour(Label10, platform::ui::toQColor(platform::ui::QBColor(12)));

    // The presets below the aspect column.
    cmdSet3 = addButton(this, QStringLiteral("cmdSet3"), QStringLiteral("Set pure linkages"), { 120, 7110, 2460, 345 });
    cmdSetClashes
        = addButton(this, QStringLiteral("cmdSetClashes"), QStringLiteral("Set clashes"), { 2670, 7110, 2460, 345 });
    cmdSetMajor
        = addButton(this, QStringLiteral("cmdSetMajor"), QStringLiteral("Set major aspects"), { 120, 7470, 2460, 345 });
    cmdSet4
        = addButton(this, QStringLiteral("cmdSet4"), QStringLiteral("Clear all aspects"), { 2670, 7470, 2460, 345 });

    // The run and its results.
    const int mx = 5340, mw = 5190;
    cmdCalc = addButton(this, QStringLiteral("cmdCalc"), QStringLiteral("Generate Aspectarian"), { mx, 90, mw, 420 });
    Label6 = addLabel(this, QStringLiteral("Label6"),
        QStringLiteral("Important: The aspectarian files will only be generated for the planets you have selected "
                       "to the right."),
        { mx, 570, mw, 510 });
    Label6->setWordWrap(true);
    colour(Label6, platform::ui::toQColor(platform::ui::QBColor(12)));
    const QColor blue = platform::ui::toQColor(platform::ui::QBColor(9));
    Label4 = addLabel(this, QStringLiteral("Label4"), QStringLiteral("Geo Aspectarian"), { mx, 1200, 1560, RowH - 30 });
    colour(Label4, blue);
    cmdSaveAsGeo = addButton(
        this, QStringLiteral("cmdSaveAsGeo"), QStringLiteral("Save As Geo"), { mx + 1590, 1140, 1290, 345 });
    // The doubled ampersand shows as a single one, since Qt takes a lone "&" in a button's text as
    // the mark of a shortcut letter.
    cmdMerge = addButton(this, QStringLiteral("cmdMerge"), QStringLiteral("Merge Geo && Helio Files"),
        { mx + 2940, 1140, mw - 2940, 345 });
    RichText1 = resultBox(addRichTextBox(this, QStringLiteral("RichText1"), { mx, 1530, mw, 2940 }));
    Label5 = addLabel(
        this, QStringLiteral("Label5"), QStringLiteral("Helio or Merged Aspectarian"), { mx, 4590, 3000, RowH - 30 });
    colour(Label5, blue);
    cmdSaveAsHelio = addButton(
        this, QStringLiteral("cmdSaveAsHelio"), QStringLiteral("Save As Helio"), { mx + mw - 1440, 4530, 1440, 345 });
    RichText2 = resultBox(addRichTextBox(this, QStringLiteral("RichText2"), { mx, 4920, mw, 2880 }));

    // The body lists.
    Label3
        = addLabel(this, QStringLiteral("Label3"), QStringLiteral("Transit Planets"), { 10680, 90, 1590, RowH - 30 });
    List1 = addListBox(this, QStringLiteral("List1"), { 10680, 390, 1590, 7410 });
    // Both body lists allow several entries to be selected at once; transit to transit needs at
    // least two from this one.
    List1->setMultiSelect(true);
    Label7 = addLabel(this, QStringLiteral("Label7"), QStringLiteral("Natal Planets"), { 12390, 90, 1590, RowH - 30 });
    List2 = addListBox(this, QStringLiteral("List2"), { 12390, 390, 1590, 7410 });
    List2->setMultiSelect(true);
}

// Connects the buttons and spin controls to their handlers. The day and month spins have a Change
// handler because a step may carry into the next unit; the year spins have none, as a year carries
// into nothing.
void VeskAspectarian::wireEvents()
{
    connect(cmdCalc, &QPushButton::clicked, this, &VeskAspectarian::cmdCalc_Click);
    connect(cmdSetMajor, &QPushButton::clicked, this, &VeskAspectarian::cmdSetMajor_Click);
    connect(cmdSetClashes, &QPushButton::clicked, this, &VeskAspectarian::cmdSetClashes_Click);
    connect(cmdSet3, &QPushButton::clicked, this, &VeskAspectarian::cmdSet3_Click);
    connect(cmdSet4, &QPushButton::clicked, this, &VeskAspectarian::cmdSet4_Click);
    connect(udDay, &SpinButton::Change, this, &VeskAspectarian::udDay_Change);
    connect(udDiurnalDay, &SpinButton::Change, this, &VeskAspectarian::udDiurnalDay_Change);
    connect(udMonth, &SpinButton::Change, this, &VeskAspectarian::udMonth_Change);
    connect(udDiurnalMonth, &SpinButton::Change, this, &VeskAspectarian::udDiurnalMonth_Change);
    connect(cmdSaveAsGeo, &QPushButton::clicked, this, &VeskAspectarian::cmdSaveAsGeo_Click);
    connect(cmdSaveAsHelio, &QPushButton::clicked, this, &VeskAspectarian::cmdSaveAsHelio_Click);
    connect(cmdMerge, &QPushButton::clicked, this, &VeskAspectarian::cmdMerge_Click);
    connect(cmdDBTransits, &QPushButton::clicked, this, &VeskAspectarian::cmdDBTransits_Click);
    connect(cmdDBTransits_Summary, &QPushButton::clicked, this, &VeskAspectarian::cmdDBTransits_Summary_Click);
    connect(cmdDBProgressions, &QPushButton::clicked, this, &VeskAspectarian::cmdDBProgressions_Click);
    connect(cmdDBProgressions_Summary, &QPushButton::clicked, this, &VeskAspectarian::cmdDBProgressions_Summary_Click);
    connect(cmdProgressedAlignments, &QPushButton::clicked, this, &VeskAspectarian::cmdProgressedAlignments_Click);
    connect(cmdProgressedAlignments_Summary, &QPushButton::clicked, this,
        &VeskAspectarian::cmdProgressedAlignments_Summary_Click);
}

// Ticks the boxes numbered from 0 and leaves the others as they are, so the preset handlers clear
// the column first through cmdSet4_Click. The numbers are not checked and must lie below
// Aspect_Box_Count.
void VeskAspectarian::tickAspects(std::initializer_list<int> boxes)
{
    for (int i : boxes)
        chkAspects[std::size_t(i)]->setValue(1);
}

// Serves both as the "Clear all aspects" button and as the first step of the other presets.
void VeskAspectarian::cmdSet4_Click()
{
    for (CheckBox* c : chkAspects)
        c->setValue(0);
}

void VeskAspectarian::cmdSetMajor_Click()
{
    cmdSet4_Click();
    tickAspects({ 0, 3, 4, 5, 6, aspectariancalc::Parallel_Box, aspectariancalc::Contra_Parallel_Box });
}

// Leaves just boxes 3 and 6 ticked, whatever was ticked before; their labels come from angle codes
// 4 and 7.
void VeskAspectarian::cmdSetClashes_Click()
{
    cmdSet4_Click();
    tickAspects({ 3, 6 });
}

void VeskAspectarian::cmdSet3_Click()
{
    cmdSet4_Click();
    tickAspects({ 0, 4, aspectariancalc::Parallel_Box });
}

void VeskAspectarian::udDay_Change()
{
    // The boxes go in the order day, month, year, as in the other three handlers. All three are
    // passed because a step over the end of a month can change the month, and at the end of
    // December the year too.
    chartdata::dayCarry({ txtDay, txtMonth, txtYear });
}
void VeskAspectarian::udDiurnalDay_Change()
{
    chartdata::dayCarry({ txtDiurnalDay, txtDiurnalMonth, txtDiurnalYear });
}
void VeskAspectarian::udMonth_Change()
{
    chartdata::monthCarry({ txtDay, txtMonth, txtYear });
}
void VeskAspectarian::udDiurnalMonth_Change()
{
    chartdata::monthCarry({ txtDiurnalDay, txtDiurnalMonth, txtDiurnalYear });
}

// Takes the state of the boxes as a plain copy, so a run that holds it does not look at the window
// again.
aspectariancalc::EventOptions VeskAspectarian::eventOptions() const
{
    aspectariancalc::EventOptions o;
    // Read from the transit to transit button and turned round: true means the transits are set
    // against the natal places.
    o.Transit_Natal = !optTT_TN[0]->Value();
    o.chkLongitudeAspects = chkLongitudeAspects->Value() == 1;
    o.chkDeclLatAspects = chkDeclLatAspects->Value() == 1;
    o.chkChangeDirection = chkChangeDirection->Value() == 1;
    o.chkChangeSign = chkChangeSign->Value() == 1;
    o.chkChangeNS_SN = chkChangeNS_SN->Value() == 1;
    for (int i = 0; i < aspectariancalc::Aspect_Box_Count; ++i)
        o.chkAspects[std::size_t(i)] = chkAspects[std::size_t(i)]->Value() == 1;
    return o;
}

// The texts are handed over as typed, start date first and each as month, day, year. Nothing is
// checked here; Read_Range turns them into dates and reports a bad one.
aspectariancalc::RangeBoxes VeskAspectarian::rangeBoxes() const
{
    return { txtMonth->text(), txtDay->text(), txtYear->text(), txtDiurnalMonth->text(), txtDiurnalDay->text(),
        txtDiurnalYear->text() };
}

// Locks the window's buttons and option boxes for a run, or frees them after it. The preset
// buttons are among them because they would change the locked aspect boxes from code. The date
// boxes and body lists stay open, as Generate_Aspectarian has copied what it needs from them into
// its request.
void VeskAspectarian::setRunning(bool running)
{
    for (QPushButton* b : { cmdCalc, cmdSaveAsGeo, cmdSaveAsHelio, cmdMerge, cmdDBTransits, cmdDBTransits_Summary,
             cmdDBProgressions, cmdDBProgressions_Summary, cmdProgressedAlignments, cmdProgressedAlignments_Summary,
             cmdSet3, cmdSetClashes, cmdSetMajor, cmdSet4 })
        b->setEnabled(!running);
    // The event options and the mode: a run took them as it started.
    for (QWidget* box : eventOptionBoxes())
        box->setEnabled(!running);
}

// The one list of controls that eventOptions reads. A new option box belongs here as well, or it
// could be changed during a run.
QList<QWidget*> VeskAspectarian::eventOptionBoxes() const
{
    QList<QWidget*> boxes { optTT_TN[0], optTT_TN[1], chkLongitudeAspects, chkDeclLatAspects, chkChangeDirection,
        chkChangeSign, chkChangeNS_SN };
    for (CheckBox* c : chkAspects)
        boxes << c;
    return boxes;
}

void VeskAspectarian::closeEvent(QCloseEvent* event)
{
    // Qt's own closing is turned down, so that the window is taken down in one way, through
    // unloadForm.
    event->ignore();
    forms::unloadForm<VeskAspectarian>();
}

void VeskAspectarian::cmdCalc_Click()
{
    // One run at a time: during another, said before the choices are checked.
    if (!forms::noRunInProgress(
            this, QStringLiteral("The aspectarian cannot be calculated"), QStringLiteral("Calculate it")))
        return;
    // Both strings start as zeros because readPlanetList adds marks without removing old ones;
    // otherwise bodies chosen for an earlier run would be searched again.
    selection.Transit_Selection = QString(N, QLatin1Char('0'));
    selection.Natal_Selection = QString(N, QLatin1Char('0'));
    Read_Transit_Planets(*this);
    Read_Natal_Planets(*this);
    const auto refuse = [](const char* message, const char* title) {
        platform::MsgBox(
            QString::fromLatin1(message), platform::vbCritical | platform::vbOKOnly, QString::fromLatin1(title));
    };
    // What is required depends on the mode: two transit bodies when they are set against each
    // other, but one transit and one natal body for transit to natal. A single transit body with
    // one natal body is thus accepted in the second mode and refused in the first.
    const bool transitTransit = optTT_TN[0]->Value();
    if (transitTransit && selection.Transit_Planet_Count < 2) {
        refuse("You have not chosen two or more transit planets - please do so.", "Transit planet(s) not selected");
        return;
    }
    if (!transitTransit && selection.Transit_Planet_Count < 1) {
        refuse("You have not chosen one or more transit planets - please do so.", "Transit planet(s) not selected");
        return;
    }
    if (!transitTransit && selection.Natal_Planet_Count < 1) {
        refuse("You have not chosen a natal planet - please do so.", "Natal planet not selected");
        return;
    }
    // The boxes are emptied after the choices have passed, so a refused click leaves the earlier
    // results on show.
    RichText1->setText(QString());
    RichText2->setText(QString());
    Generate_Aspectarian(true);
}

void VeskAspectarian::saveBox(bool helio)
{
    // Named as the lines in the box were found; before any run, as the boxes stand.
    const RanWith named
        = ran.value_or(RanWith { rangeBoxes(), bool(optTT_TN[1]->Value()), chartdata::inputD()->txtName->text() });
    // The suffix keeps the two boxes apart: without it the geo and helio lines of one run would be
    // proposed under the same file name.
    const QString proposed = aspectariancalc::proposedAspectarianName(
        named.range, named.transitNatal, named.natalName, helio ? QStringLiteral("_helio") : QStringLiteral("_geo"));
    const std::optional<QString> chosen = askAspectarianSavePath(proposed,
        helio ? QStringLiteral("Save helio aspectarian file data") : QStringLiteral("Save geo aspectarian file data"),
        QStringLiteral("Aspectarian Data Files (*.att) | *.att"));
    if (!chosen)
        return;
    const QString& path = *chosen;
    QString error;
    // The text is turned into single-byte characters before it is written. On failure the user is
    // told the path and the reason, and the box keeps its lines, so another place can be tried.
    if (!platform::writeFileWhole(path, platform::toSingleByte((helio ? RichText2 : RichText1)->Text()), &error)) {
        platform::MsgBox(QStringLiteral("The aspectarian file %1 could not be written.\r\n%2").arg(path, error),
            platform::vbCritical, QStringLiteral("Aspectarian file not saved"));
        return;
    }
    // Remembered after a successful write; a cancelled dialog or a failed write leaves the earlier
    // path in the settings.
    core::Settings.OutputNameFileAspectarianFile = path;
}

std::optional<QString> askAspectarianSavePath(
    const QString& proposed, const QString& title, const QString& filter, const QString& folder)
{
    // A name with a "." of its own would keep the dialog from adding the extension.
    return forms::askFileName({ .kind = platform::DialogKind::Save,
        .title = title,
        .defaultExt = QStringLiteral("att"),
        .initDir = folder.isEmpty() ? platform::App_Path() + QStringLiteral("/aspectarian") : folder,
        .fileName = proposed.contains(u'.') ? proposed + QStringLiteral(".att") : proposed,
        .filter = filter });
}

void VeskAspectarian::cmdSaveAsGeo_Click()
{
    saveBox(false);
}
void VeskAspectarian::cmdSaveAsHelio_Click()
{
    saveBox(true);
}

void VeskAspectarian::cmdMerge_Click()
{
    forms::openForm<frmMerger>();
}

// This and the next five handlers differ in two choices: oracleRun for a folder of chart files or
// searchSummary for a record database, and the kind of research. The window is passed along
// because the run takes its request from it.
void VeskAspectarian::cmdDBTransits_Click()
{
    oracleRun(*this, aspectariancalc::ResearchKind::Transits);
}
void VeskAspectarian::cmdDBTransits_Summary_Click()
{
    searchSummary(*this, aspectariancalc::ResearchKind::Transits);
}
void VeskAspectarian::cmdDBProgressions_Click()
{
    oracleRun(*this, aspectariancalc::ResearchKind::Progressions);
}
void VeskAspectarian::cmdDBProgressions_Summary_Click()
{
    searchSummary(*this, aspectariancalc::ResearchKind::Progressions);
}
void VeskAspectarian::cmdProgressedAlignments_Click()
{
    oracleRun(*this, aspectariancalc::ResearchKind::ProgressedAlignments);
}
void VeskAspectarian::cmdProgressedAlignments_Summary_Click()
{
    searchSummary(*this, aspectariancalc::ResearchKind::ProgressedAlignments);
}

// Brings the transit list into the window's selection. The names and count are made afresh, but
// marks are added to Transit_Selection as it stands, so it is reset beforehand. Read_Natal_Planets
// does the same with the natal list.
void Read_Transit_Planets(VeskAspectarian& frm)
{
    auto& s = frm.selection;
    readPlanetList(frm.List1, s.Transit_Planet_Names, s.Transit_Planet_Count, s.Transit_Selection);
}

void Read_Natal_Planets(VeskAspectarian& frm)
{
    auto& s = frm.selection;
    readPlanetList(frm.List2, s.Natal_Planet_Names, s.Natal_Planet_Count, s.Natal_Selection);
}

// Runs the aspectarian for the selection already held by the window and returns how it ended. It
// does not read the body lists itself; cmdCalc_Click does that first. Show_Status decides whether
// there is a progress window with a Cancel button.
aspectariancalc::RunStatus Generate_Aspectarian(bool Show_Status)
{
    // A QPointer turns null when its widget is deleted. That matters after the passes, since the
    // user may have closed the window while the run yielded.
    QPointer<VeskAspectarian> window = forms::form<VeskAspectarian>();
    // One run at a time; its messages open over the window.
    forms::LongRun run(window.data());
    if (!run.began())
        return aspectariancalc::RunStatus::Stopped;
    const platform::ui::WaitCursor busy;
    // Whatever happens, no line of an earlier run is left to be read under a new chart.
    aspectariancalc::clearPublishedLists(window->lastRun.Lists);
    window->RichText1->setText(QString());
    window->RichText2->setText(QString());
    // With no run on record, saveBox names a file from the boxes as they stand. If this run is
    // refused below, the dates and name of the earlier one can no longer be attached to the
    // emptied boxes.
    window->ran.reset();
    // Without tables every position of the Sun to Juno would be "no value": nothing is run.
    if (const std::optional<engine::Error> missing = engine::tablesMissingError()) {
        platform::MsgBox(*missing);
        return aspectariancalc::RunStatus::TablesMissing;
    }
    // The order of day and month is the program's setting, so the typed texts are read by that
    // rule. A bad date ends the run here, with the day box set to the value Read_Range gives back.
    const aspectariancalc::RangeCheck range
        = aspectariancalc::Read_Range(window->rangeBoxes(), core::Run.Day_Month_Order);
    if (range.status == aspectariancalc::RunStatus::InvalidStartDate) {
        window->txtDay->setText(QString::number(range.dayBoxValue));
        return range.status;
    }
    if (range.status == aspectariancalc::RunStatus::InvalidEndDate) {
        window->txtDiurnalDay->setText(QString::number(range.dayBoxValue));
        return range.status;
    }
    // An end typed before the start is raised to it; the user is told what is searched.
    if (range.endRaised)
        platform::MsgBox(aspectariancalc::endBeforeStartNotice(range.range));
    // The natal places of the chart on screen: the bodies it computed, no slot another
    // chart left.
    const bool transitNatal = !window->optTT_TN[0]->Value();
    const aspectariancalc::NatalPlaces natal
        = aspectariancalc::natalPlacesOf(chartdata::session().Current.Results, chartdata::session().Current.Computed);
    // A natal body the chart did not compute (its switch off, as for a birth time not
    // known) and a transit body whose day files do not cover the range have no lines, and
    // are named once.
    const QList<int> unplacedNatal
        = transitNatal ? aspectariancalc::unplacedNatalPoints(window->selection.Natal_Selection, natal) : QList<int>();
    // Checked in both modes, as transit bodies take part in either; the natal check above gives an
    // empty list for transit to transit.
    const QList<int> unplacedTransit
        = aspectariancalc::unplacedTransitPoints(window->selection.Transit_Selection, range.range);
    if (!unplacedNatal.isEmpty() || !unplacedTransit.isEmpty()) {
        QStringList lines;
        if (!unplacedNatal.isEmpty())
            lines << aspectariancalc::unplacedNatalLine(unplacedNatal, core::Tables.Planet_Names) + u'.';
        if (!unplacedTransit.isEmpty())
            lines << aspectariancalc::unplacedTransitLine(unplacedTransit, core::Tables.Planet_Names) + u'.';
        // At least one of the two lists has entries here, so an empty transit list means that just
        // natal bodies are concerned, and the other way round.
        const QString title = unplacedTransit.isEmpty() ? QStringLiteral("Natal bodies not computed")
            : unplacedNatal.isEmpty()                   ? QStringLiteral("Transit bodies not computed")
                                                        : QStringLiteral("Natal and transit bodies not computed");
        // A notice and not a refusal: the run goes on after it with the bodies that can be placed.
        platform::MsgBox(lines.join(QStringLiteral("\r\n")), platform::vbInformation, title);
    }
    // The range run (an end before the start raised to it), the mode and the natal chart's
    // name: the boxes' lines are named by them.
    window->ran = VeskAspectarian::RanWith { aspectariancalc::rangeBoxesOf(range.range), transitNatal,
        chartdata::inputD()->txtName->text() };
    // Set after the last early return. A return placed between here and the release at the end
    // would leave the buttons disabled.
    window->setRunning(true);
    if (Show_Status)
        run.showProgress(forms::RunProgress::WithCancel);

    // The passes work from this copy, so what the user does in the window while the run yields
    // does not reach them.
    aspectariancalc::AspectarianRequest request;
    request.Transit_Selection = window->selection.Transit_Selection;
    request.Natal_Selection = window->selection.Natal_Selection;
    request.Range = range.range;
    // The event options and the mode as the run starts: the window keeps their boxes
    // locked until it ends (setRunning), so its boxes and files hold one setting's lines.
    request.Options = window->eventOptions();
    request.Natal = natal;
    // The transits are found against the natal places of the current chart, in the zodiac
    // that chart was computed in.
    request.Zodiac = chartdata::session().Current.ChartRun.Chart_Zodiac;
    request.Planet_Names = core::Tables.Planet_Names;
    // The run works in a state of its own (the window may go while the run yields) and
    // leaves it to the window.
    aspectariancalc::AspectarianRunState state = window->lastRun;
    // The calls below hold references to this function's locals. That works because the passes run
    // to their end inside Run_Aspectarian_Passes, before those locals go.
    aspectariancalc::RunCalls calls;
    calls.ownState = true; // the run's lookups work in a context and positions of its own (below)
    // The days and the message loop at the screen's pace, not once a day.
    calls.dayStarts = [&](std::int32_t day, std::int32_t total) {
        // The total is written with its noun, so a range of one day ends in "day" and a longer one
        // in "days"; the place for the day's number is left in the text given to tell.
        run.tell(day, total, QStringLiteral("Processing day %1 out of ") + platform::counted(total, u"day", u"days"));
    };
    calls.yield = [&] { run.step(); };
    // Closing the window stops the run after the day in hand, quietly; Cancel stops it with
    // the stop notice.
    calls.stopRequested = [&] { return Show_Status ? run.stopWanted() : run.windowGoing(); };
    calls.stopped = [&] { run.sayStopped(); };
    calls.published = [&](int helio, const QString& text) {
        // The text goes into a box if the window is still there: helio 0 is the geo text for the
        // upper box, any other value is for the lower one.
        if (run.window())
            (helio == 0 ? window->RichText1 : window->RichText2)->setText(text);
        // Once the geo text is out, the progress window starts again for the part that follows;
        // without Show_Status there is none to restart.
        if (Show_Status && helio == 0)
            forms::restartProgressWithCancel();
    };
    // The run's lookups work in a context and positions of its own: it yields to the windows
    // every day, and the windows' chart is theirs.
    struct {
        engine::Context context;
        engine::PointPositions positions;
    } lookups;
    const aspectariancalc::RunStatus status
        = aspectariancalc::Run_Aspectarian_Passes(lookups.context, request, state, lookups.positions, calls);
    // The last day run is the last date conversion (the ephemeris table window shows it).
    if (state.Last_Day_JD)
        chartdata::convertedDate(*state.Last_Day_JD);
    // A run that was stopped hands its state over too; if the window has gone, the state is
    // dropped with this function.
    if (window)
        window->lastRun = std::move(state);
    // A lookup refused a day of the range.
    if (status == aspectariancalc::RunStatus::OutsideEphemeris)
        platform::MsgBox(engine::outsideEphemerisError());

    // The progress window goes first, then the buttons are freed if the window is still there to
    // have them.
    run.closeProgress();
    if (run.window())
        window->setRunning(false);
    return status;
}

void openAspectarian()
{
    // A window with a run in progress is raised, not opened afresh.
    if (VeskAspectarian* w = forms::loadedForm<VeskAspectarian>(); w && forms::runRaisedBy(w)) {
        // raise brings the window to the front and activateWindow gives it the keyboard; the
        // return then keeps openForm from being reached, so the run and its window are left as
        // they are.
        w->raise();
        w->activateWindow();
        return;
    }
    forms::openForm<VeskAspectarian>();
}

} // namespace aspectarian

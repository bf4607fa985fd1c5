/*
 * Builds the synchronization window and lends its boxes and panes to the run functions as their
 * SynchPanes. A button handler forwards to the free function of the same name, which reads orbs,
 * month range and pane texts through the overrides here and writes its results back the same way.
 * The view buttons start disabled; a completed one-day run enables them, and their handlers set
 * WheelPaging before opening a wheel. Text in the selection pane is working data as well as
 * display, so the order in which it is filled and read matters.
 */
#include "synch/Synch_Ratings.h"

#include "chartdata/CurrentChart.h"
#include "chartdata/FieldFamily.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "forms/Forms.h"
#include "platform/Conversions.h"
#include "platform/GeneralHelpers.h"
#include "platform/ui/FieldRows.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/GlyphFont.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WaitCursor.h"
#include "synch/PlanetPriorities_Opt.h"
#include "synch/SmallWheelOpeners.h"
#include "synch/Syn_Opt.h"
#include "synch/SynchRuns.h"
#include "synch/SynchState.h"
#include "synch/WindowParts.h"
#include "synchcalc/SynchSearch.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace synch {

using platform::ui::addRichTextBox;

using platform::ui::addButton;
using platform::ui::addLabel;
using platform::ui::addTextBox;

using chartdata::KeyFilter;
using platform::ui::RichTextBox;
using platform::ui::TextBox;

namespace {

// At 15 twips a pixel, 11640 by 7425 twips is 776 by 495 pixels.
constexpr int Window_Width = 11640; // twips, client area
constexpr int Window_Height = 7425;

// The month wrap of a month box and its year box: 13 is January of the next year, 0
// December of the year before.
void monthWrap(TextBox* month, TextBox* year)
{
    const int y = int(platform::Val(year->text()));
    // With month 13 and year 2024 the boxes become 1 and 2025. The new month matches neither test,
    // so a change signalled by this setText cannot wrap a second time.
    if (month->text() == QLatin1String("13")) {
        month->setText(QStringLiteral("1"));
        year->setText(QString::number(y + 1));
    } else if (month->text() == QLatin1String("0")) {
        // Month 0 of 2024 becomes 12 of 2023.
        month->setText(QStringLiteral("12"));
        year->setText(QString::number(y - 1));
    }
}

} // namespace

// Creates the controls, hides those not offered to the user, connects the signals and only then
// loads the contents.
Synch_Ratings::Synch_Ratings(QWidget* owner)
    : QWidget(owner, forms::OwnedWindowFlags)
{
    setObjectName(QStringLiteral("Synch_Ratings"));
    setWindowTitle(QStringLiteral("Synchronizations"));
    // Child controls inherit this font unless given their own, as the orb boxes and the panes are
    // below.
    QFont windowFont = font();
    windowFont.setPointSizeF(9);
    setFont(windowFont);

    // The four numbers are left, top, width and height in twips: this button ends at 90 + 2000 =
    // 2090, short of the next column at 2250.
    cmdLoadSynchFiles = addButton<WrapButton>(
        this, QStringLiteral("cmdLoadSynchFiles"), QStringLiteral("Load Synch File"), { 90, 60, 2000, 525 });
    cmdCalcSynchOneDay = addButton<WrapButton>(
        this, QStringLiteral("cmdCalcSynchOneDay"), QStringLiteral("Calc Synch"), { 90, 660, 2000, 525 });
    cmdSelectPlanetaryPriority = addButton<WrapButton>(this, QStringLiteral("cmdSelectPlanetaryPriority"),
        QStringLiteral("Select Planetary Priority"), { 90, 1320, 2000, 585 });
    cmdLoadSGLWindow = addButton<WrapButton>(this, QStringLiteral("cmdLoadSGLWindow"),
        QStringLiteral("View individual synch/geo natal"), { 2250, 60, 1700, 525 });
    cmdLoadDGLWindow = addButton<WrapButton>(this, QStringLiteral("cmdLoadDGLWindow"),
        QStringLiteral("View prioritized synch/geo VUZ"), { 2250, 660, 1700, 525 });
    cmdLoadSHLWindow = addButton<WrapButton>(this, QStringLiteral("cmdLoadSHLWindow"),
        QStringLiteral("View individual synch/helio natal"), { 4050, 60, 1700, 525 });
    cmdLoadDHLWindow = addButton<WrapButton>(this, QStringLiteral("cmdLoadDHLWindow"),
        QStringLiteral("View prioritized synch/helio VUZ"), { 4050, 660, 1700, 525 });
    // There are no groups to view until a search has run; enableViewButtons turns these on at the
    // end of the one-day run.
    for (QPushButton* b : { cmdLoadSGLWindow, cmdLoadDGLWindow, cmdLoadSHLWindow, cmdLoadDHLWindow })
        b->setEnabled(false);
    cmdSaveNatal = addButton<WrapButton>(
        this, QStringLiteral("cmdSaveNatal"), QStringLiteral("Save Natal Results"), { 2250, 1320, 1700, 585 });
    cmdSaveTransits = addButton<WrapButton>(
        this, QStringLiteral("cmdSaveTransits"), QStringLiteral("Save Transit Results"), { 4050, 1320, 1700, 585 });
    cmdCalcSynchForDays = addButton<WrapButton>(
        this, QStringLiteral("cmdCalcSynchForDays"), QStringLiteral("Calc Synch - x days"), { 5850, 750, 2000, 525 });
    cmdCreate_Select_Sync = addButton<WrapButton>(this, QStringLiteral("cmdCreate_Select_Sync"),
        QStringLiteral("Select Synch Planets"), { 9810, 660, 1700, 585 });
    cmdSaveSynch = addButton<WrapButton>(
        this, QStringLiteral("cmdSaveSynch"), QStringLiteral("Save Synch Results"), { 9810, 1320, 1700, 585 });

    // The outer orbs, each box preceded by its label, the row by its title.
    addLabel(this, QStringLiteral("Label1"), QStringLiteral("Outer Orbs"), { 7110, 90, 1140, 255 });
    addLabel(this, QStringLiteral("Label2"), QStringLiteral("gl"), { 8280, 90, 255, 255 });
    addLabel(this, QStringLiteral("Label3"), QStringLiteral("gd"), { 9030, 90, 315, 255 });
    addLabel(this, QStringLiteral("Label4"), QStringLiteral("hl"), { 9900, 90, 285, 255 });
    addLabel(this, QStringLiteral("Label5"), QStringLiteral("hlat"), { 10650, 90, 405, 255 });
    // The four orb boxes stand in the order of the coordinate numbers 0 to 3 that orbText answers
    // to.
    txtOuterOrb_gl
        = addTextBox(this, QStringLiteral("txtOuterOrb_gl"), { 8550, 60, 420, 285 }, 4, QStringLiteral("4.00"));
    txtOuterOrb_gd
        = addTextBox(this, QStringLiteral("txtOuterOrb_gd"), { 9360, 60, 420, 285 }, 4, QStringLiteral("1.50"));
    txtOuterOrb_hl
        = addTextBox(this, QStringLiteral("txtOuterOrb_hl"), { 10200, 60, 420, 285 }, 4, QStringLiteral("4.00"));
    txtOuterOrb_hlat
        = addTextBox(this, QStringLiteral("txtOuterOrb_hlat"), { 11070, 60, 420, 285 }, 4, QStringLiteral("0.45"));
    // The boxes are narrow: a thin border and a smaller face let four characters show.
    QFont orbFont = font();
    orbFont.setPointSizeF(8);
    for (TextBox* t : { txtOuterOrb_gl, txtOuterOrb_gd, txtOuterOrb_hl, txtOuterOrb_hlat }) {
        // Orbs need a fraction, such as 0.45, hence the decimal filter; the month and year boxes
        // below get the digit filter.
        chartdata::attachField(t, true, KeyFilter::Decimal);
        t->setFont(orbFont);
        t->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid palette(mid); padding: 0px; }"));
    }

    // The month range of the day-by-day run (hidden).
    QList<QWidget*> hidden { cmdSaveNatal, cmdSaveTransits, cmdCalcSynchForDays };
    // These labels have no member of their own, so the list is what lets the loop below hide them.
    hidden << addLabel(this, QStringLiteral("Label10"), QStringLiteral("Start date:"), { 6300, 1350, 900, 255 })
           << addLabel(this, QStringLiteral("Label11"), QStringLiteral("Month"), { 7320, 1110, 600, 225 })
           << addLabel(this, QStringLiteral("Label12"), QStringLiteral("Year"), { 8550, 1110, 600, 225 })
           << addLabel(this, QStringLiteral("Label13"), QStringLiteral("End date:"), { 6300, 1650, 900, 255 });
    txtMonth = addTextBox(this, QStringLiteral("txtMonth"), { 7320, 1320, 420, 285 }, 2);
    txtYear = addTextBox(this, QStringLiteral("txtYear"), { 8550, 1320, 600, 285 }, 4);
    txtDiurnalMonth = addTextBox(this, QStringLiteral("txtDiurnalMonth"), { 7320, 1620, 420, 285 }, 2);
    txtDiurnalYear = addTextBox(this, QStringLiteral("txtDiurnalYear"), { 8550, 1620, 600, 285 }, 4);
    for (TextBox* t : { txtMonth, txtYear, txtDiurnalMonth, txtDiurnalYear })
        chartdata::attachField(t, true, KeyFilter::Digits);
    // The range goes one step past each end of the year, to 0 and 13, so that monthWrap can see
    // the overstep and carry it into the year box.
    udMonth = platform::ui::addSpin(this, QStringLiteral("udMonth"), txtMonth, 0, 13);
    udYear = platform::ui::addSpin(this, QStringLiteral("udYear"), txtYear, 1500, 2300);
    udDiurnalMonth = platform::ui::addSpin(this, QStringLiteral("udDiurnalMonth"), txtDiurnalMonth, 0, 13);
    udDiurnalYear = platform::ui::addSpin(this, QStringLiteral("udDiurnalYear"), txtDiurnalYear, 1500, 2300);
    hidden << txtMonth << txtYear << txtDiurnalMonth << txtDiurnalYear << udMonth << udYear << udDiurnalMonth
           << udDiurnalYear;

    // The panes and their titles; the two listings are hidden.
    addLabel(this, QStringLiteral("Label6"), QStringLiteral("Synch planets selected"), { 60, 2040, 4170, 225 });
    addLabel(this, QStringLiteral("Label7"),
        QStringLiteral("Synchs found - transit planets shown in () and natal planets shown in <>"),
        { 4320, 2040, 7200, 225 });
    hidden << addLabel(this, QStringLiteral("Label8"),
        QStringLiteral("Positions of synch natal planets reduced to 30 degrees"), { 60, 2040, 5685, 225 })
           << addLabel(this, QStringLiteral("Label9"),
                  QStringLiteral("Positions of synch transit planets reduced to 30 degrees"),
                  { 5835, 2040, 5685, 225 });
    RichText3 = addRichTextBox(this, QStringLiteral("RichText3"), { 60, 2280, 4170, 5025 });
    RichText4 = addRichTextBox(this, QStringLiteral("RichText4"), { 4320, 2280, 7200, 5025 });
    // The two listings cover the same area as the visible panes, both starting at 2280, so showing
    // them would also mean hiding RichText3 and RichText4. Hidden or not, the one-day run fills
    // them and the natal and transit saves read them.
    RichText1 = addRichTextBox(this, QStringLiteral("RichText1"), { 60, 2280, 5685, 2325 });
    RichText2 = addRichTextBox(this, QStringLiteral("RichText2"), { 5835, 2280, 5685, 2325 });
    for (RichTextBox* pane : { RichText3, RichText4, RichText1, RichText2 }) {
        // A fixed-pitch face keeps text that is lined up with spaces in columns.
        pane->setFont(platform::ui::programFont(QStringLiteral("Courier New"), 9));
        // Long lines scroll sideways instead of breaking, so one line of a file stays one line on
        // screen.
        pane->setLineWrapMode(QTextEdit::NoWrap);
    }
    hidden << RichText1 << RichText2;
    // A child hidden explicitly stays hidden when its window is shown, so this one pass is enough.
    for (QWidget* w : hidden)
        w->hide();

    connect(cmdLoadSynchFiles, &QPushButton::clicked, this, &Synch_Ratings::cmdLoadSynchFiles_Click);
    connect(cmdCalcSynchOneDay, &QPushButton::clicked, this, &Synch_Ratings::cmdCalcSynchOneDay_Click);
    connect(cmdCalcSynchForDays, &QPushButton::clicked, this, &Synch_Ratings::cmdCalcSynchForDays_Click);
    connect(cmdSaveSynch, &QPushButton::clicked, this, &Synch_Ratings::cmdSaveSynch_Click);
    connect(cmdSaveNatal, &QPushButton::clicked, this, &Synch_Ratings::cmdSaveNatal_Click);
    connect(cmdSaveTransits, &QPushButton::clicked, this, &Synch_Ratings::cmdSaveTransits_Click);
    connect(cmdSelectPlanetaryPriority, &QPushButton::clicked, this, &Synch_Ratings::cmdSelectPlanetaryPriority_Click);
    connect(cmdCreate_Select_Sync, &QPushButton::clicked, this, &Synch_Ratings::cmdCreate_Select_Sync_Click);
    connect(cmdLoadSGLWindow, &QPushButton::clicked, this, &Synch_Ratings::cmdLoadSGLWindow_Click);
    connect(cmdLoadDGLWindow, &QPushButton::clicked, this, &Synch_Ratings::cmdLoadDGLWindow_Click);
    connect(cmdLoadSHLWindow, &QPushButton::clicked, this, &Synch_Ratings::cmdLoadSHLWindow_Click);
    connect(cmdLoadDHLWindow, &QPushButton::clicked, this, &Synch_Ratings::cmdLoadDHLWindow_Click);
    // Just the month spins need a handler: a year step carries into no other box.
    connect(udMonth, &platform::ui::SpinButton::Change, this, &Synch_Ratings::udMonth_Change);
    connect(udDiurnalMonth, &platform::ui::SpinButton::Change, this, &Synch_Ratings::udDiurnalMonth_Change);

    // Comes last because it writes to the boxes and panes made above. It also passes this object
    // on as SynchPanes; the base parts are complete by now, so the virtual calls reach the
    // overrides of this class.
    Form_Load();
}

// Sizes and places the window, starts the month range at the current transit date and fills the
// selection pane and point lists.
void Synch_Ratings::Form_Load()
{
    using platform::ui::pixelsToTwips;
    using platform::ui::twipsToPixels;
    // resize sets the client area without the frame, which is why the frame height is added
    // separately when the position is worked out.
    resize(twipsToPixels(Window_Width), twipsToPixels(Window_Height));
    // Without an owner window the position is left to the window system.
    if (const QWidget* main = forms::ownerWindow()) {
        const QRect frame = main->frameGeometry();
        const QMargins m = platform::ui::windowFrame(this);
        const int chrome = int(pixelsToTwips(m.top() + m.bottom()));
        const int left = int(pixelsToTwips(frame.x())) + 15;
        // Puts the bottom edge 150 twips above the main window's. With that window ending at 15000
        // twips and a frame of 600, top is 15000 - 8025 - 150 = 6825, or 455 pixels at 15 twips a
        // pixel.
        const int top = int(pixelsToTwips(frame.y() + frame.height())) - (Window_Height + chrome) - 150;
        // When the main window is too short the result would be negative; the limit of 0 keeps the
        // title bar from going above the top of the screen.
        move(twipsToPixels(left), std::max(0, twipsToPixels(top)));
    }

    // Start and end get the same month and year, so the range first covers a single month: 3 and
    // 2024 in both pairs ask for March 2024 alone.
    const auto& in = chartdata::session().Current.Input;
    for (TextBox* t : { txtMonth, txtDiurnalMonth })
        t->setText(QString::number(in.Transit_Month));
    for (TextBox* t : { txtYear, txtDiurnalYear })
        t->setText(QString::number(in.Transit_Year));

    // If the file in use is gone, the point lists stay as they were.
    if (platform::FileExists(core::Settings.OutputNameFile_SynchOpt)) {
        if (!synchcalc::Selection.Synch_From_Form) {
            // The pane has to be filled first, since Load_Synch_Planet_Lists takes its lines from
            // the pane and not from the file.
            loadSelectionPane(*this, core::Settings.OutputNameFile_SynchOpt);
            Load_Synch_Planet_Lists(*this);
        } else {
            Build_Synch_Planet_List(*this);
        }
    }
    // Must follow the loading of the lists. It refills the pane with file names and the lines of
    // every chosen file; parsed after that, a name containing "-n" or "-t" would count as a point
    // and several files would run together.
    DisplayAllSynchFilesSelected(*this);
}

void Synch_Ratings::closeEvent(QCloseEvent* event)
{
    // Ignoring the event stops Qt from closing the window itself and leaves its removal to
    // unloadForm. No member is used after that call.
    event->ignore();
    forms::unloadForm<Synch_Ratings>();
}

// ---------------------------------------------------------------- SynchPanes

RichTextBox* Synch_Ratings::pane(Pane p) const
{
    // With no default label, a compiler can warn when a new Pane value is not handled. ResultsPane
    // leaves the switch and gets RichText4 below.
    switch (p) {
    case NatalListing:
        return RichText1;
    case TransitListing:
        return RichText2;
    case SelectionPane:
        return RichText3;
    case ResultsPane:
        break;
    }
    return RichText4;
}

QString Synch_Ratings::orbText(int coordinate) const
{
    // The numbering must match outerOrbs, which asks for 0 to 3 and hands the orbs to the search
    // by that index; swapping two cases would apply an orb to the wrong coordinate.
    switch (coordinate) {
    case 0:
        return txtOuterOrb_gl->text();
    case 1:
        return txtOuterOrb_gd->text();
    case 2:
        return txtOuterOrb_hl->text();
    case 3:
        return txtOuterOrb_hlat->text();
    default:
        return QString();
    }
}

QString Synch_Ratings::rangeText(RangeBox box) const
{
    // The end of the range sits in txtDiurnalMonth and txtDiurnalYear of this window. They are not
    // the InputD boxes with the txtDiurnal prefix, which the day-by-day run rewrites for each day.
    switch (box) {
    case StartMonth:
        return txtMonth->text();
    case StartYear:
        return txtYear->text();
    case EndMonth:
        return txtDiurnalMonth->text();
    case EndYear:
        break;
    }
    return txtDiurnalYear->text();
}

QString Synch_Ratings::paneText(Pane p) const
{
    // Runs use the panes as storage: a day's report, for example, is read back from the results
    // pane into the month file.
    return pane(p)->Text();
}

void Synch_Ratings::setPaneText(Pane p, const QString& text)
{
    // Replaces the whole text, so a caller showing several files gathers them first and sets the
    // pane once at the end.
    pane(p)->setText(text);
}

void Synch_Ratings::setCaption(const QString& caption)
{
    // After a load the title changes from "Synchronizations" to one that names the synch file.
    setWindowTitle(caption);
}

void Synch_Ratings::enableViewButtons()
{
    // Nothing in this class disables the buttons again, so they stay enabled for the life of the
    // window even if a later run finds no file.
    for (QPushButton* b : { cmdLoadSGLWindow, cmdLoadDGLWindow, cmdLoadSHLWindow, cmdLoadDHLWindow })
        b->setEnabled(true);
}

// ---------------------------------------------------------------- handlers

void Synch_Ratings::cmdLoadSynchFiles_Click()
{
    // The synch:: prefix is required: without it the name would find this member, which takes no
    // argument.
    synch::cmdLoadSynchFiles_Click(*this);
}

void Synch_Ratings::cmdCalcSynchOneDay_Click()
{
    // The object needs a name to live until the handler returns; an unnamed temporary would be
    // destroyed at the end of this statement.
    const platform::ui::WaitCursor busy;
    // The result can be dropped because a false return has already shown its message.
    synch::cmdCalcSynchOneDay_Click(*this);
}

void Synch_Ratings::cmdCalcSynchForDays_Click()
{
    // Lasts for the whole range, with a chart computation and a search for each day, and ends as
    // well when the file dialog is cancelled.
    const platform::ui::WaitCursor busy;
    synch::cmdCalcSynchForDays_Click(*this);
}

void Synch_Ratings::cmdSaveSynch_Click()
{
    // This save also remembers the chosen path in Files; the natal and transit saves keep none.
    synch::cmdSaveSynch_Click(*this);
}

void Synch_Ratings::cmdSaveNatal_Click()
{
    synch::cmdSaveNatal_Click(*this);
}

void Synch_Ratings::cmdSaveTransits_Click()
{
    synch::cmdSaveTransits_Click(*this);
}

void Synch_Ratings::cmdSelectPlanetaryPriority_Click()
{
    openPlanetPriorities_Opt();
}

void Synch_Ratings::cmdCreate_Select_Sync_Click()
{
    // While Synch_From_Form is set, the runs take their points from that window's selection
    // instead of from the lines of a file.
    openSyn_Opt();
}

void Synch_Ratings::cmdLoadSGLWindow_Click()
{
    // Mode and number are set before the wheel opens, so that it starts at the first natal-only
    // group.
    WheelPaging.Synch_Wheel_VUZ_sgl = 0;
    WheelPaging.Natal_Synch_Number_sgl = 1;
    Show_Synch_SGL_Window();
}

void Synch_Ratings::cmdLoadDGLWindow_Click()
{
    // The natal and VUZ geocentric buttons share this one mode field but count in separate
    // numbers, so starting here at 1 leaves Natal_Synch_Number_sgl alone.
    WheelPaging.Synch_Wheel_VUZ_sgl = 1;
    WheelPaging.Synch_Number_sgl = 1;
    Show_Synch_DGL_Window();
}

void Synch_Ratings::cmdLoadSHLWindow_Click()
{
    // The heliocentric pair has its own fields, so opening one of its wheels does not move the
    // geocentric paging.
    WheelPaging.Synch_Wheel_VUZ_shl = 0;
    WheelPaging.Natal_Synch_Number_shl = 1;
    Show_Synch_SHL_Window();
}

void Synch_Ratings::cmdLoadDHLWindow_Click()
{
    // Same mode field as the helio natal button, now 1, with Synch_Number_shl as the counter.
    WheelPaging.Synch_Wheel_VUZ_shl = 1;
    WheelPaging.Synch_Number_shl = 1;
    Show_Synch_DHL_Window();
}

void Synch_Ratings::udMonth_Change()
{
    // The start month may pass the end month here; Calc_Synch_For_Days then raises the end, so
    // 5/2024 to 3/2024 runs as May 2024 alone.
    monthWrap(txtMonth, txtYear);
}

void Synch_Ratings::udDiurnalMonth_Change()
{
    // Carries into the end year only; the start boxes are not touched.
    monthWrap(txtDiurnalMonth, txtDiurnalYear);
}

void openSynch_Ratings()
{
    // Counterpart of the unloadForm call in closeEvent.
    forms::openForm<Synch_Ratings>();
}

} // namespace synch

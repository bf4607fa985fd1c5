/*
 * Runs the symmetrical-pattern search from one window and edits its two orbs in another. The
 * search reads its points from the shared Selection lists, which come either from the synch planet
 * file in use or from the ticks of Syn_Opt; Synch_From_Form decides which source a calculation
 * uses. A calculation settles the file, refreshes the lists if they come from it, searches the
 * current chart and then enables the view buttons. A view button sets mode and page in SymPaging
 * before it opens a wheel, because the wheel is staged from that state.
 */
#include "synch/Symmetry_form.h"

#include "chartdata/CurrentChart.h"
#include "chartdata/FieldFamily.h"
#include "core/AppState.h"
#include "forms/Forms.h"
#include "platform/Conversions.h"
#include "platform/Format.h"
#include "platform/GeneralHelpers.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WaitCursor.h"
#include "synch/SmallWheelOpeners.h"
#include "synch/Syn_Opt.h"
#include "synch/SynchRuns.h"
#include "synch/SynchState.h"
#include "synch/WindowParts.h"
#include "synchcalc/SymmetrySearch.h"
#include "synchcalc/SynchFiles.h"
#include "synchcalc/SynchPoints.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace synch {

using platform::ui::addButton;
using platform::ui::addLabel;
using platform::ui::addTextBox;
using platform::ui::placeTwips;

namespace {

// Client size in twips; title bar and borders come on top and are added when the window is placed.
constexpr int Form_Width = 6240, Form_Height = 2700;

void noFileMessage(const QString& prompt)
{
    platform::MsgBox(prompt, platform::vbCritical, QStringLiteral("No file found"));
}

// A number that does not convert to a single gives 0 through ok, so a bad entry ends as a zero orb
// and not as an error.
float orbOfBox(const platform::ui::TextBox* box)
{
    bool ok = false;
    const float orb = platform::CSng(platform::Val(box->text()), &ok);
    return ok ? orb : 0.0f;
}

} // namespace

// Gathers the lines first and parses them in one go, so the lists are replaced even when the file
// gives nothing. The counts are taken from the lists afterwards and must follow the parsing.
void Load_Symmetry_Planet_List()
{
    const QString& path = core::Settings.OutputNameFile_SynchOpt;
    // Gone, unreadable or grown too large since the caller looked: both lists stay empty.
    // Reading ends once both lists (every point; the natal points) have met an entry
    // they leave out.
    QStringList lines;
    int points = 0, natals = 0;
    try {
        if (synchFileWithinLimit(path))
            platform::forEachLine(
                path,
                [&](const QString& line, bool) {
                    lines << line;
                    // A "-n" line counts for both lists, a "-t" line for the list of every point
                    // alone.
                    const bool natal = line.contains(QLatin1String("-n"));
                    points += natal || line.contains(QLatin1String("-t")) ? 1 : 0;
                    natals += natal ? 1 : 0;
                    // natals cannot exceed points, so reading in effect ends with natal line
                    // Max_Synch_Entries + 1. A file of "-t" lines alone is read to its end, since
                    // a natal line could still follow.
                    return points <= synchcalc::Max_Synch_Entries || natals <= synchcalc::Max_Synch_Entries;
                },
                synchcalc::Max_Synch_File_Bytes);
    } catch (const platform::RuntimeError&) {
        // Lines read before the failure are dropped too, so half a file does not give half a list.
        lines.clear();
    }
    synchcalc::readPointLists(lines);
    auto& s = synchcalc::Selection;
    // Entry 0 is a placeholder and real entries start at 1: a list of size 4 counts 3.
    s.Sym_Planet_Count = std::int16_t(s.Synch_Planet_List.size() - 1);
    s.Sym_Natal_Planet_Count = std::int16_t(s.Synch_Natal_Planet_List.size() - 1);
    if (Symmetry_form* window = forms::loadedForm<Symmetry_form>())
        window->setWindowTitle(
            QStringLiteral("Symmetrical patterns using planets listed in ") + platform::Split_Path(path).name);
}

// ---------------------------------------------------------------- Symmetry_form

Symmetry_form::Symmetry_form(QWidget* owner)
    : QWidget(owner, forms::OwnedWindowFlags)
{
    setObjectName(QStringLiteral("Symmetry_form"));
    setWindowTitle(QStringLiteral("Symmetrical Patterns"));
    using platform::ui::OptionButton;
    // Index 1 is the 4-planet choice; the calculation asks for that button alone and takes
    // anything else as 3-planet.
    optNumPlanets[0] = new OptionButton(QStringLiteral("3-planet"), this);
    optNumPlanets[1] = new OptionButton(QStringLiteral("4-planet"), this);
    for (int k = 0; k < 2; ++k) {
        optNumPlanets[k]->setObjectName(QStringLiteral("optNumPlanets"));
        optNumPlanets[k]->setProperty("Index", k);
        placeTwips(optNumPlanets[k], { 180 + 1500 * k, 120, 1380, 285 });
    }
    optNumPlanets[0]->setValue(true);
    cmdSelect_Sym_Planets = addButton<WrapButton>(this, QStringLiteral("cmdSelect_Sym_Planets"),
        QStringLiteral("Select symmetry planets"), { 120, 540, 2760, 525 });
    cmdLoadSynchFiles = addButton<WrapButton>(this, QStringLiteral("cmdLoadSynchFiles"),
        QStringLiteral("Load synch/symmetry file"), { 120, 1140, 2760, 525 });
    cmdCalcSymmetricalPatterns = addButton<WrapButton>(this, QStringLiteral("cmdCalcSymmetricalPatterns"),
        QStringLiteral("Calc symmetrical patterns"), { 120, 1740, 2760, 525 });
    cmdLoadSGLWindow = addButton<WrapButton>(this, QStringLiteral("cmdLoadSGLWindow"),
        QStringLiteral("View geo symmetrical patterns - natal"), { 3060, 120, 3060, 525 });
    cmdLoadDGLWindow = addButton<WrapButton>(this, QStringLiteral("cmdLoadDGLWindow"),
        QStringLiteral("View geo symmetrical patterns - VUZ"), { 3060, 720, 3060, 525 });
    cmdLoadSHLWindow = addButton<WrapButton>(this, QStringLiteral("cmdLoadSHLWindow"),
        QStringLiteral("View helio symmetrical patterns - natal"), { 3060, 1320, 3060, 525 });
    cmdLoadDHLWindow = addButton<WrapButton>(this, QStringLiteral("cmdLoadDHLWindow"),
        QStringLiteral("View helio symmetrical patterns - VUZ"), { 3060, 1920, 3060, 525 });
    // There is nothing to page through until a calculation has been run;
    // cmdCalcSymmetricalPatterns_Click enables these four.
    for (QPushButton* b : { cmdLoadSGLWindow, cmdLoadDGLWindow, cmdLoadSHLWindow, cmdLoadDHLWindow })
        b->setEnabled(false);

    connect(cmdSelect_Sym_Planets, &QPushButton::clicked, this, &Symmetry_form::cmdSelect_Sym_Planets_Click);
    connect(cmdLoadSynchFiles, &QPushButton::clicked, this, &Symmetry_form::cmdLoadSynchFiles_Click);
    connect(cmdCalcSymmetricalPatterns, &QPushButton::clicked, this, &Symmetry_form::cmdCalcSymmetricalPatterns_Click);
    connect(cmdLoadSGLWindow, &QPushButton::clicked, this, &Symmetry_form::cmdLoadSGLWindow_Click);
    connect(cmdLoadDGLWindow, &QPushButton::clicked, this, &Symmetry_form::cmdLoadDGLWindow_Click);
    connect(cmdLoadSHLWindow, &QPushButton::clicked, this, &Symmetry_form::cmdLoadSHLWindow_Click);
    connect(cmdLoadDHLWindow, &QPushButton::clicked, this, &Symmetry_form::cmdLoadDHLWindow_Click);

    // Comes last because loading may set the caption or open Syn_Opt, and the window should be
    // complete by then.
    Form_Load();
}

void Symmetry_form::Form_Load()
{
    using platform::ui::pixelsToTwips;
    using platform::ui::twipsToPixels;
    resize(twipsToPixels(Form_Width), twipsToPixels(Form_Height));
    if (const QWidget* main = forms::ownerWindow()) {
        const QRect frame = main->frameGeometry();
        const QMargins m = platform::ui::windowFrame(this);
        // resize sets the client area, so the frame's height has to be added to find where the
        // window really ends.
        const int chrome = int(pixelsToTwips(m.top() + m.bottom()));
        const int left = int(pixelsToTwips(frame.x())) + 15;
        // Puts the window at the lower left of the main window, its bottom edge 150 twips above
        // the main window's. With that edge at 12000 twips and a frame of 500, top is 12000 - 3200
        // - 150 = 8650. The clamp to 0 below keeps the title bar on the screen when the main
        // window is short.
        const int top = int(pixelsToTwips(frame.y() + frame.height())) - (Form_Height + chrome) - 150;
        move(twipsToPixels(left), std::max(0, twipsToPixels(top)));
    }
    // The window is reached through its slot while loading: the caption goes to it.
    forms::formSlot<Symmetry_form>() = this;
    // Without a file the lists must come from Syn_Opt, whose load applies its ticks and sets
    // Synch_From_Form. If that flag is already set, the lists have been filled from there and the
    // window need not open again.
    if (platform::FileExists(core::Settings.OutputNameFile_SynchOpt))
        Load_Symmetry_Planet_List();
    else if (!synchcalc::Selection.Synch_From_Form)
        openSyn_Opt();
}

void Symmetry_form::cmdSelect_Sym_Planets_Click()
{
    openSyn_Opt();
}

void Symmetry_form::cmdLoadSynchFiles_Click()
{
    if (!askOneSynchFile())
        return;
    // If the chosen name does not lead to an existing file, the lists keep their contents.
    if (platform::FileExists(core::Settings.OutputNameFile_SynchOpt))
        Load_Symmetry_Planet_List();
}

void Symmetry_form::cmdCalcSymmetricalPatterns_Click()
{
    auto& f = Files;
    const QString& inUse = core::Settings.OutputNameFile_SynchOpt;
    // With no synch file registered, the file in use is taken as the single entry. Either message
    // leaves before the caption, the lists or the buttons are touched.
    if (f.Synch_File_Count < 1) {
        if (inUse.isEmpty()) {
            noFileMessage(QStringLiteral("You have not specified a synch file to use - please do so."));
            return;
        }
        if (!platform::FileExists(inUse)) {
            noFileMessage(QStringLiteral("The file you tried to use no longer exists. Please select another file."));
            return;
        }
        f.Synch_File_Count = 1;
        // The list is counted from 1, hence the extra slot and the unused entry 0. Once
        // registered, the file is not checked by this block on later clicks.
        f.Synch_File_List = QStringList(core::Max_Synch_Files + 1);
        f.Synch_File_List[1] = inUse;
    }
    // Holds the wait cursor until the method returns, on whichever path.
    const platform::ui::WaitCursor busy;
    setWindowTitle(synchcalc::Selection.Synch_From_Form
            ? QStringLiteral("Symmetrical patterns using planets marked on Select Synch Planets form")
            : QStringLiteral("Symmetrical patterns using planets in ") + platform::Split_Path(inUse).name);
    // Checked again because the block above is skipped when a file was registered earlier, and the
    // file may have gone since.
    if (platform::FileExists(inUse)) {
        const synchcalc::SynchRun run; // what the loading and the search meet, said once
        // Read afresh before the search, so changes made to the file since the last load count.
        // With Synch_From_Form set this must be skipped, or the file would replace the points
        // ticked in Syn_Opt. The load also rewrites the caption set above.
        if (!synchcalc::Selection.Synch_From_Form)
            Load_Symmetry_Planet_List();
        chartdata::CurrentChart& chart = chartdata::session().Current;
        synchcalc::CalculateSymmetricalPatterns(
            chart.Results, chart.Computed, chart.Midpoints.tables(), optNumPlanets[1]->Value());
    }
    for (QPushButton* b : { cmdLoadSGLWindow, cmdLoadDGLWindow, cmdLoadSHLWindow, cmdLoadDHLWindow })
        b->setEnabled(true);
}

// Mode 0 is natal and 1 is VUZ; pages count from 1. Mode and page must be set before the opener
// runs. The VUZ page is kept separately and stays where it was.
void Symmetry_form::cmdLoadSGLWindow_Click()
{
    SymPaging.Sym_Wheel_Mode_Geo = 0;
    SymPaging.Sym_Index_Natal_Geo = 1;
    Show_SGL_Symmetry_Wheel();
}

void Symmetry_form::cmdLoadDGLWindow_Click()
{
    SymPaging.Sym_Index_VUZ_Geo = 1;
    SymPaging.Sym_Wheel_Mode_Geo = 1;
    Show_DGL_Symmetry_Wheel();
}

// The helio wheels have their own mode and page numbers, so opening one leaves the geo paging
// alone.
void Symmetry_form::cmdLoadSHLWindow_Click()
{
    SymPaging.Sym_Wheel_Mode_Helio = 0;
    SymPaging.Sym_Index_Natal_Helio = 1;
    Show_SHL_Symmetry_Wheel();
}

void Symmetry_form::cmdLoadDHLWindow_Click()
{
    SymPaging.Sym_Index_VUZ_Helio = 1;
    SymPaging.Sym_Wheel_Mode_Helio = 1;
    Show_DHL_Symmetry_Wheel();
}

void Symmetry_form::closeEvent(QCloseEvent* event)
{
    // Qt must not close the widget itself; the forms registry unloads it, which keeps the form's
    // slot in step.
    event->ignore();
    forms::unloadForm<Symmetry_form>();
}

// ---------------------------------------------------------------- frmSetSymOrbs

frmSetSymOrbs::frmSetSymOrbs(QWidget* owner)
    : QWidget(owner, forms::OwnedWindowFlags)
{
    setObjectName(QStringLiteral("frmSetSymOrbs"));
    setWindowTitle(QStringLiteral("Set symmetrical orbs"));
    Label3 = addLabel(this, QStringLiteral("Label3"), QStringLiteral("Orbs"), { 180, 120, 900, 255 });
    Label4 = addLabel(this, QStringLiteral("Label4"), QStringLiteral("gl"), { 180, 510, 300, 255 });
    Label6 = addLabel(this, QStringLiteral("Label6"), QStringLiteral("hl"), { 180, 900, 300, 255 });
    txtOrb_gl = addTextBox(this, QStringLiteral("txtOrb_gl"), { 540, 480, 720, 315 }, 6, QStringLiteral("3.00"));
    txtOrb_hl = addTextBox(this, QStringLiteral("txtOrb_hl"), { 540, 870, 720, 315 }, 6, QStringLiteral("3.00"));
    for (platform::ui::TextBox* box : { txtOrb_gl, txtOrb_hl })
        chartdata::attachField(box, true, chartdata::KeyFilter::Decimal);
    cmdApply
        = addButton<WrapButton>(this, QStringLiteral("cmdApply"), QStringLiteral("Apply"), { 1500, 480, 1020, 705 });
    connect(cmdApply, &QPushButton::clicked, this, &frmSetSymOrbs::cmdApply_Click);
    resize(platform::ui::twipsToPixels(2700), platform::ui::twipsToPixels(1380));

    // Form_Load
    txtOrb_gl->setText(platform::Format(double(synchcalc::SymOrbs.Sym_Orb_Geo), QStringLiteral("0.00")));
    txtOrb_hl->setText(platform::Format(double(synchcalc::SymOrbs.Sym_Orb_Helio), QStringLiteral("0.00")));
}

void frmSetSymOrbs::cmdApply_Click()
{
    // Stores the orbs and does nothing more: patterns already found stay until the next
    // calculation.
    synchcalc::SymOrbs.Sym_Orb_Geo = orbOfBox(txtOrb_gl);
    synchcalc::SymOrbs.Sym_Orb_Helio = orbOfBox(txtOrb_hl);
}

void frmSetSymOrbs::closeEvent(QCloseEvent* event)
{
    event->ignore();
    forms::unloadForm<frmSetSymOrbs>();
}

void openSymmetry_form()
{
    forms::openForm<Symmetry_form>();
}

void openfrmSetSymOrbs()
{
    forms::openForm<frmSetSymOrbs>();
}

} // namespace synch

/*
 * Lets the user tick natal and transit points and turns the ticks into the point lists of the
 * searches. One index k runs through the check boxes, Synch_Opts and Geo_Opts alike: natal points
 * first, transit points N places later. A click changes Synch_Opts at once, but the lists in
 * Selection change only on Apply. Loading a group goes from file to mask, to Synch_Opts, to the
 * boxes and then to Apply, and that order matters because Apply reads the boxes and not the
 * string.
 */
#include "synch/Syn_Opt.h"

#include "chartdata/ChartFile.h"
#include "chartdata/PointBoxes.h"
#include "chartfiles/ChartFilesState.h"
#include "chartfiles/ExtraBodies.h"
#include "chartfiles/GroupFiles.h"
#include "core/AppState.h"
#include "forms/FileDialogs.h"
#include "forms/Forms.h"
#include "platform/GeneralHelpers.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/Twips.h"
#include "synch/SynchRuns.h"
#include "synch/SynchState.h"
#include "synch/WindowParts.h"
#include "synchcalc/SynchCalcState.h"
#include "synchcalc/SynchPoints.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace synch {

using platform::ui::addButton;
using platform::ui::addLabel;

using platform::ui::CheckBox;

namespace {

// Offset from a natal box to the transit box of the same point. Box_Count is written as 2 * 53 in
// the class and has to stay twice this value.
constexpr int N = core::Num_Points;
constexpr int Window_Width = 10095, Window_Height = 7665;

// Pads a short option string with '0' in the settings themselves and returns it by reference, so a
// box index can be read or written without a length check. With N = 53, a string of 60 characters
// gains 46 zeros; a longer one is left as it is.
QString& synchOpts()
{
    QString& opts = core::Settings.Synch_Opts;
    if (opts.size() < 2 * N)
        opts = opts.leftJustified(2 * N, QLatin1Char('0'));
    return opts;
}

// The index must lie in 0 to 2 * N - 1; Check1_Click checks it before calling.
void setSynchOptsCharacter(int index, bool on)
{
    synchOpts()[index] = on ? QLatin1Char('1') : QLatin1Char('0');
}

QString synchGroupPath(int group)
{
    return platform::App_Path() + QStringLiteral("/group") + QString::number(group) + QStringLiteral(".syn");
}

} // namespace

Syn_Opt::Syn_Opt(QWidget* owner)
    : QWidget(owner, forms::OwnedWindowFlags)
{
    setObjectName(QStringLiteral("Syn_Opt"));
    setWindowTitle(QStringLiteral("Select Planets for Synchronization"));
    // The click handler looks boxes up in Check1, which is filled only after addPointBoxes
    // returns.
    const chartdata::PointBoxes boxes = chartdata::addPointBoxes(this, [this](int i) { Check1_Click(i); });
    Check1 = boxes.Check1;
    Label1 = boxes.Label1, Label2 = boxes.Label2, Label3 = boxes.Label3, Label4 = boxes.Label4;

    cmdApply
        = addButton<WrapButton>(this, QStringLiteral("cmdApply"), QStringLiteral("Apply"), { 8550, 135, 1245, 525 });
    cmdSave
        = addButton<WrapButton>(this, QStringLiteral("cmdSave"), QStringLiteral("Save &As"), { 8550, 735, 1245, 525 });
    cmdLoad = addButton<WrapButton>(this, QStringLiteral("cmdLoad"), QStringLiteral("Load"), { 8550, 1335, 1245, 525 });
    Command7
        = addButton<WrapButton>(this, QStringLiteral("Command7"), QStringLiteral("Help"), { 8550, 1935, 1245, 525 });
    lblCurrentGroup
        = addLabel(this, QStringLiteral("lblCurrentGroup"), QStringLiteral("Current Group"), { 8550, 2910, 1245, 255 });
    lblGroupNumber = addLabel(this, QStringLiteral("lblGroupNumber"), QString(), { 8550, 3210, 1245, 255 });
    // Button n loads group n + 1. The last one, n = 9, stands for group 10 and lets the user pick
    // the file.
    for (int n = 0; n < 10; ++n) {
        QPushButton* b = n < 9 ? addButton<WrapButton>(this, QStringLiteral("cmdGroup1"),
                             QStringLiteral("Load Group &%1").arg(n + 1), { 8550, 3480 + 300 * n, 1245, 255 })
                               : addButton<WrapButton>(this, QStringLiteral("cmdGroup1"),
                                   QStringLiteral("Load Synch File"), { 8460, 6180, 1425, 420 });
        b->setProperty("Index", n);
        cmdGroup1[n] = b;
        connect(b, &QPushButton::clicked, this, [this, n] { cmdGroup1_Click(n); });
    }
    cmdSaveGroup = addButton<WrapButton>(
        this, QStringLiteral("cmdSaveGroup"), QStringLiteral("&Save to Group 1"), { 8550, 6690, 1245, 600 });
    // Hidden but still needed: loading a group writes the group number into lblGroupNumber and the
    // caption of cmdSaveGroup.
    for (QWidget* hidden :
        { static_cast<QWidget*>(cmdLoad), static_cast<QWidget*>(Command7), static_cast<QWidget*>(lblCurrentGroup),
            static_cast<QWidget*>(lblGroupNumber), static_cast<QWidget*>(cmdSaveGroup) })
        hidden->hide();
    for (int n = 0; n < 9; ++n)
        cmdGroup1[n]->hide();

    connect(cmdApply, &QPushButton::clicked, this, &Syn_Opt::cmdApply_Click);
    connect(cmdSave, &QPushButton::clicked, this, &Syn_Opt::cmdSave_Click);
    connect(cmdLoad, &QPushButton::clicked, this, &Syn_Opt::cmdLoad_Click);
    connect(Command7, &QPushButton::clicked, this, &Syn_Opt::Command7_Click);
    connect(cmdSaveGroup, &QPushButton::clicked, this, &Syn_Opt::cmdSaveGroup_Click);

    Form_Load();
}

void Syn_Opt::Form_Load()
{
    using platform::ui::pixelsToTwips;
    using platform::ui::twipsToPixels;
    resize(twipsToPixels(Window_Width), twipsToPixels(Window_Height));
    if (const QWidget* main = forms::ownerWindow()) {
        const QRect frame = main->frameGeometry();
        // Lower right of the main window: with its right edge at 15000 twips, left is 15000 -
        // 10095 - 175 = 4730. Negative positions are raised to 0.
        const int left = int(pixelsToTwips(frame.x() + frame.width())) - Window_Width - 175;
        const int top = int(pixelsToTwips(frame.y() + frame.height())) - Window_Height - 750;
        move(std::max(0, twipsToPixels(left)), std::max(0, twipsToPixels(top)));
    }
    SetCheckBoxes();
    const auto& t = core::Tables;
    // Extra bodies start at point 21. For i = 1 the caption is "x0-" and the name of point 21, set
    // on natal box 20 and transit box 73. With Num_Bodies = 31 the loop runs to 30 - 20 = 10, so
    // points 21 to 30 get their boxes shown.
    for (int i = 1; i <= std::min<int>(t.Num_Bodies - 1, N) - 20; ++i) {
        const QString caption
            = QStringLiteral("x") + QString::number(i - 1) + QLatin1Char('-') + t.Planet_Names[i + 20];
        for (int box : { i + 19, N + i + 19 }) {
            Check1[box]->setText(caption);
            Check1[box]->show();
        }
    }
    if (t.Num_Bodies > 28) {
        Label2->show();
        Label4->show();
    }
    // The caption also serves as the entry name in the search lists, so it has to be set before
    // the Apply below.
    const QString pointTwenty = core::Run.PoF_Vertex_Toggle == -1 ? QStringLiteral("PartF") : QStringLiteral("Vertex");
    Check1[core::PoF_Vertex_Point - 1]->setText(pointTwenty);
    Check1[N + core::PoF_Vertex_Point - 1]->setText(pointTwenty);
    lblGroupNumber->setText(QString::number(core::Settings.SynchGroup));
    cmdSaveGroup->setText(QStringLiteral("Save to Group ") + QString::number(core::Settings.SynchGroup));
    // Fills the lists as soon as the window loads, without a click. It has to follow the captions,
    // from which the entry names are made.
    cmdApply_Click();
    // From here on a symmetry calculation keeps these lists and does not reread the synch file.
    synchcalc::Selection.Synch_From_Form = true;
}

void Syn_Opt::SetCheckBoxes()
{
    const QString& geo = core::Settings.Geo_Opts;
    const int inUse = std::min<int>(core::Tables.Num_Bodies - 1, N);
    for (int k = 0; k < Box_Count; ++k) {
        const int point = k < N ? k + 1 : k + 1 - N;
        // A position beyond the end of Geo_Opts counts as shown. With Num_Bodies = 22, inUse is
        // 21: box 73 is transit point 21 and can be enabled, box 74 is point 22 and cannot.
        const bool enabled = point <= inUse && (k >= geo.size() || geo.at(k) != QLatin1Char('0'));
        Check1[k]->setEnabled(enabled);
        // A disabled box is unticked even if Synch_Opts selects its point, so a point out of use
        // cannot reach the lists.
        Check1[k]->setValue(enabled && synchOpts().at(k) == QLatin1Char('1') ? 1 : 0);
    }
}

// Rebuilds the whole string from the boxes. Disabled boxes are unticked and write '0', so a
// selection stored for a point that is now out of use is lost here.
void Syn_Opt::SetSyn_OptFlags()
{
    QString opts;
    opts.reserve(Box_Count);
    for (const CheckBox* box : Check1)
        opts += box->Value() == 1 ? QLatin1Char('1') : QLatin1Char('0');
    core::Settings.Synch_Opts = opts;
}

// Keeps Synch_Opts in step with a single box; the search lists wait for Apply.
void Syn_Opt::Check1_Click(int Index)
{
    if (Index >= 0 && Index < Box_Count)
        setSynchOptsCharacter(Index, Check1[Index]->Value() == 1);
}

void Syn_Opt::cmdGroup1_Click(int Index)
{
    if (Index < 0 || Index > 9)
        return;
    // The group number must be stored before cmdLoad_Click, which takes the group from the
    // settings and not from an argument.
    auto& g = core::Settings.SynchGroup;
    g = std::int16_t(Index + 1);
    lblGroupNumber->setText(QString::number(g));
    cmdSaveGroup->setText(QStringLiteral("&Save to Group ") + QString::number(g));
    cmdLoad_Click();
}

void Syn_Opt::cmdLoad_Click()
{
    const int g = std::clamp<int>(core::Settings.SynchGroup, 1, 10);
    // A reference to the setting, so the file loaded here also becomes the synch planet file in
    // use for the other windows.
    QString& path = core::Settings.OutputNameFile_SynchOpt;
    path = synchGroupPath(g);
    if (!groupFileToLoad(path, g == 10, QStringLiteral("Load synch planet selected file data"), QStringLiteral("syn"),
            QStringLiteral("Synch Planet Data Files (*.syn) | *.syn")))
        return;
    // Cleared first, so the test below sees messages of this load alone.
    core::Run.Group_Load_Messages.clear();
    QStringList lines;
    chartfiles::readTextFileLines(path, lines, synchcalc::Max_Synch_File_Bytes);
    QString& mask = chartfiles::Groups.Synch_Group_Masks[g];
    chartfiles::readGroupLines(lines, mask, g, QStringLiteral(".syn"), chartfiles::GroupLineRule::Synch);
    core::Settings.Synch_Opts = mask;
    // Must come before the window can be unloaded: hiding for an unload writes Synch_Opts back
    // from the boxes, and old ticks would overwrite the mask just read.
    SetCheckBoxes();
    if (!core::Run.Group_Load_Messages.isEmpty()) {
        reportMissingEphemerisFiles();
        // Unloads this window and shows a new one, so the method has to return without touching
        // its members again.
        forms::openForm<Syn_Opt>(); // its load applies the boxes
        return;
    }
    cmdApply_Click();
}

void Syn_Opt::cmdSaveGroup_Click()
{
    // Saves the ticks as they stand, applied or not, to the group's mask in memory and to its
    // file. The file covers the bodies in use, while Save As writes all N points.
    SetSyn_OptFlags();
    const int g = std::clamp<int>(core::Settings.SynchGroup, 1, 10);
    chartfiles::Groups.Synch_Group_Masks[g] = core::Settings.Synch_Opts;
    chartfiles::writeTextLines(
        synchGroupPath(g), chartfiles::groupFileLines(core::Settings.Synch_Opts, core::Tables.Num_Bodies - 1));
}

void Syn_Opt::cmdSave_Click()
{
    const std::optional<QString> path = forms::askFileName({ .kind = platform::DialogKind::Save,
        .title = QStringLiteral("Save synch planet selected file data"),
        .defaultExt = QStringLiteral("syn"),
        .initDir = platform::App_Path(),
        .fileName = proposedResultName(QStringLiteral(".syn")),
        .filter = QStringLiteral("Synch Planet Data Files (*.syn) | *.syn"),
        .path = &core::Settings.OutputNameFile_SynchOpt,
        .over = this });
    if (!path)
        return;
    // Taken after the dialog, so cancelling leaves Synch_Opts as it was.
    SetSyn_OptFlags();
    chartfiles::writeTextLines(*path, chartfiles::groupFileLines(core::Settings.Synch_Opts, N));
}

QString Syn_Opt::entryName(int box) const
{
    return synchcalc::Strip_Extra_Body_Prefix(Check1[box]->text().toLower());
}

void Syn_Opt::cmdApply_Click()
{
    auto& s = synchcalc::Selection;
    SetSyn_OptFlags();
    // Both lists start with an empty entry 0, so real entries begin at 1 and the counts are size -
    // 1. With natal boxes 0 and 4 and transit box 53 ticked, the natal list counts 2 and the full
    // list 3, natal entries first.
    s.Synch_Planet_List = { QString() };
    s.Synch_Natal_Planet_List = { QString() };
    for (int k = 0; k < Box_Count; ++k) {
        if (Check1[k]->Value() != 1)
            continue;
        const QString entry = entryName(k) + (k < N ? QStringLiteral("-n") : QStringLiteral("-t"));
        if (k < N)
            s.Synch_Natal_Planet_List << entry;
        s.Synch_Planet_List << entry;
    }
    // Sets the counts of both searches, unlike Load_Symmetry_Planet_List, which changes the
    // symmetry counts alone.
    s.Synch_Natal_Planet_Count = s.Sym_Natal_Planet_Count = std::int16_t(s.Synch_Natal_Planet_List.size() - 1);
    s.Synch_Planet_Count = s.Sym_Planet_Count = std::int16_t(s.Synch_Planet_List.size() - 1);
}

void Syn_Opt::Command7_Click()
{
    platform::MsgBox(
        helpText({ QStringLiteral("1. Select the transiting planets you want to use."),
                     QStringLiteral("2. Select the natal planets you want to use."),
                     QStringLiteral("3. Choose from amongst 10 different groups."),
                     QStringLiteral("4. The SAVE AS button saves the current settings to a file of your choice."),
                     QStringLiteral("5. The LOAD GROUP buttons 1 - 9 load the settings from the respective group "
                                    "file into the current group (.syn file)."),
                     QStringLiteral("6. The LOAD TEST GROUP button loads the settings from a user selected .syn "
                                    "group file into group 10."),
                     QStringLiteral("7. The SAVE TO GROUP button saves the current settings into the respective "
                                    "group file."),
                     QStringLiteral("8. Group 1 is always reloaded with default values when Calvorin_Pro is first "
                                    "started.") },
            { 2, 3, 4, 6, 7, 8 }),
        platform::vbInformation | platform::vbOKOnly, QStringLiteral("HELP"));
}

void Syn_Opt::closeEvent(QCloseEvent* event)
{
    event->ignore();
    forms::unloadForm<Syn_Opt>();
}

void Syn_Opt::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Saves the ticks when the window is being unloaded, not on other hides. The lists are not
    // rebuilt, so ticks without Apply live on in Synch_Opts and take effect when the window next
    // loads.
    if (forms::hiddenForUnload(this, event, unloaded_))
        SetSyn_OptFlags();
}

// ---------------------------------------------------------------- the calls of other windows

void openSyn_Opt()
{
    forms::openForm<Syn_Opt>();
}

void unloadSyn_Opt()
{
    forms::unloadForm<Syn_Opt>();
}

void synOptBoxes(QStringList& captions, QList<bool>& ticked)
{
    captions.clear();
    ticked.clear();
    // Loading the window for this call has the effects of any load: the lists are rebuilt and
    // Synch_From_Form is set.
    const Syn_Opt* window = forms::form<Syn_Opt>();
    for (const CheckBox* box : window->Check1) {
        captions << box->text();
        ticked << (box->Value() == 1);
    }
}

} // namespace synch

/*
 * Runs the three point-selection windows through one shared class, whose kind picks the setting,
 * group number, group table, path and file ending to work on. The choice lives twice: in the boxes
 * and in a settings string with one '0' or '1' per box. A click writes a single character,
 * setOptFlags collects all boxes into the string, and SetCheckBoxes goes the other way. Loading
 * leads from file lines through a mask and the string to the boxes. A small notice window
 * accompanies the blue display: opening it by command turns the display on, and its disappearance
 * turns it off and recalculates the charts.
 */
#include "chartdata/PointSelection.h"

#include "chartdata/CalculateCharts.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/ChartFile.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/InputD.h"
#include "chartdata/PointBoxes.h"
#include "chartfiles/ChartFilesState.h"
#include "chartfiles/ExtraBodies.h"
#include "chartfiles/GroupFiles.h"
#include "core/AppState.h"
#include "engine/ChartComputation.h"
#include "engine/DayFileLoaders.h"
#include "engine/EngineState.h"
#include "forms/FileDialogs.h"
#include "forms/Forms.h"
#include "platform/GeneralHelpers.h"
#include "platform/Message.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace chartdata {

using platform::ui::addButton;
using platform::ui::addLabel;

using platform::ui::CheckBox;
using platform::ui::twipsToPixels;

namespace {

constexpr int N = core::Num_Points;

// InputD's point switch for a natal point (0: the point has none).
int switchOfPoint(int point)
{
    // Points 18 and 19 share switch 2, so a click on either natal box sets that switch to the
    // clicked box's value. Points outside this list, such as 1 to 3 or the extra bodies, give 0
    // and leave InputD alone.
    switch (point) {
    case 4:
        return 5;
    case 12:
        return 4;
    case 13:
        return 1;
    case 14:
        return 6;
    case 15:
        return 7;
    case 16:
        return 8;
    case 17:
        return 9;
    case 18:
    case 19:
        return 2;
    case 20:
        return 3;
    default:
        return 0;
    }
}

void focusMainWindow()
{
    if (QWidget* main = forms::ownerWindow())
        main->activateWindow();
}

QString helpText(const QStringList& lines, const QList<int>& blankAfter)
{
    // blankAfter counts lines from 1, not from 0: a 2 in it puts an empty line after the second
    // line, lines.at(1).
    QString text;
    for (int i = 0; i < lines.size(); ++i) {
        text += lines.at(i) + core::Run.CRLF;
        if (blankAfter.contains(i + 1))
            text += core::Run.CRLF;
    }
    return text;
}

} // namespace

// ---------------------------------------------------------------- the shared design

PointSelectionDialog::PointSelectionDialog(QWidget* owner, Kind kind)
    : QWidget(owner, forms::OwnedWindowFlags)
    , kind_(kind)
{
    // The blue window has no groups, so the group labels and buttons are not built for it; code
    // that touches them must first rule that kind out.
    const bool groups = kind != Kind::Blue;
    const bool crucial = kind == Kind::Crucial;
    // Has to come first: it also sets the window's small font, from which the bold font of the
    // group labels is derived below.
    const PointBoxes boxes = addPointBoxes(this, [this](int i) { Check1_Click(i); });
    Check1 = boxes.Check1;
    Label1 = boxes.Label1, Label2 = boxes.Label2, Label3 = boxes.Label3, Label4 = boxes.Label4;

    const bool geo = kind == Kind::Geo;
    cmdApply = addButton(this, geo ? QStringLiteral("Command1") : QStringLiteral("cmdOK"), QStringLiteral("Apply"),
        { 8550, 135, 1245, 525 });
    cmdLoad = addButton(this, QStringLiteral("cmdLoad"), crucial ? QStringLiteral("&Load") : QStringLiteral("Load"),
        { 8550, 735, 1245, 525 });
    // In the two windows with groups the Load button stays hidden, and cmdLoad_Click is reached
    // through the group buttons instead.
    cmdLoad->setVisible(kind == Kind::Blue);
    cmdSave = addButton(this, QStringLiteral("cmdSave"), QStringLiteral("Save &As"), { 8550, 1335, 1245, 525 });
    cmdHelpButton = addButton(this, geo ? QStringLiteral("Command7") : QStringLiteral("cmdHelp"),
        crucial ? QStringLiteral("&Help") : QStringLiteral("Help"), { 8550, 1935, 1245, 525 });
    connect(cmdApply, &QPushButton::clicked, this, &PointSelectionDialog::applyClick);
    connect(cmdLoad, &QPushButton::clicked, this, &PointSelectionDialog::cmdLoad_Click);
    connect(cmdSave, &QPushButton::clicked, this, &PointSelectionDialog::cmdSave_Click);
    connect(cmdHelpButton, &QPushButton::clicked, this, &PointSelectionDialog::helpClick);

    if (groups) {
        // Makes room for the crucial window's Close button, which ends at 2535 + 525 = 3060: the
        // group labels start at 2910 + 210 = 3120 there.
        const int shift = crucial ? 210 : 0;
        QFont bold = font();
        bold.setBold(true);
        lblCurrentGroup = addLabel(this, QStringLiteral("lblCurrentGroup"), QStringLiteral("Current Group"),
            { 8550, 2910 + shift, 1245, 255 });
        lblGroupNumber = addLabel(this, QStringLiteral("lblGroupNumber"), QString(), { 8550, 3210 + shift, 1245, 255 });
        for (QLabel* l : { lblCurrentGroup, lblGroupNumber }) {
            l->setAlignment(Qt::AlignCenter);
            l->setFont(bold);
        }
        // Button n stands for group n + 1. Buttons 0 to 8 are 300 twips apart, the last of them at
        // 5880 + shift and 255 high, so it ends at 6135 + shift, just above the wider group file
        // button for group 10.
        for (int n = 0; n < 10; ++n) {
            QPushButton* b = n < 9
                ? addButton(this, QStringLiteral("cmdGroup1"), QStringLiteral("Load Group &%1").arg(n + 1),
                    { 8550, 3480 + shift + 300 * n, 1245, 255 })
                : addButton(this, QStringLiteral("cmdGroup1"), QStringLiteral("Load group file"),
                    { 8460, 6180 + shift, 1425, 320 });
            b->setProperty("Index", n);
            cmdGroup1[n] = b;
            connect(b, &QPushButton::clicked, this, [this, n] { cmdGroup1_Click(n); });
        }
        // As wide as "Load group file" above it: the caption takes one line here.
        cmdSaveGroup = addButton(this, QStringLiteral("cmdSaveGroup"), QStringLiteral("&Save to Group 1"),
            { 8460, 6540 + shift, 1425, 600 });
        connect(cmdSaveGroup, &QPushButton::clicked, this, &PointSelectionDialog::cmdSaveGroup_Click);
    }
    if (crucial) {
        cmdClose = addButton(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"), { 8550, 2535, 1245, 525 });
        cmdClose->hide();
    }
}

// Gives a reference into the settings, so writing to the result changes the stored selection at
// once. A string that is too short, an empty one included, is first filled up with '0', which is
// why callers may index any box without checking the length. A longer string is not cut.
QString& PointSelectionDialog::selection() const
{
    auto& s = core::Settings;
    QString& opts = kind_ == Kind::Geo ? s.Geo_Opts : kind_ == Kind::Crucial ? s.Crucial_Opts : s.Blue_Opts;
    if (opts.size() < 2 * N)
        opts = opts.leftJustified(2 * N, QLatin1Char('0'));
    return opts;
}

// The blue window gets a reference to a static 0, so that callers need no special case for
// reading. Nothing may write through it for that kind, which is why cmdGroup1_Click leaves early
// for the blue window.
std::int16_t& PointSelectionDialog::groupNumber() const
{
    static std::int16_t none = 0;
    auto& s = core::Settings;
    return kind_ == Kind::Geo ? s.GeoGroup : kind_ == Kind::Crucial ? s.CrucialGroup : none;
}

// The table has 11 entries and is indexed by the group number itself, so valid indexes are 0 to
// 10. The blue window has no table, and callers must test for nullptr.
std::array<QString, 11>* PointSelectionDialog::groupTable() const
{
    return kind_ == Kind::Geo    ? &chartfiles::Groups.Geo_Group_Masks
        : kind_ == Kind::Crucial ? &chartfiles::Groups.Crucial_Group_Masks
                                 : nullptr;
}

// Returned by reference because the file dialogs are given its address; cmdLoad_Click reads the
// chosen path back from it.
QString& PointSelectionDialog::pathVariable() const
{
    auto& s = core::Settings;
    return kind_ == Kind::Geo    ? s.OutputNameFile_GeoOpt
        : kind_ == Kind::Crucial ? s.OutputNameFile_Crucial
                                 : s.OutputNameFile_BlueOpt;
}

QString PointSelectionDialog::ending() const
{
    return kind_ == Kind::Geo    ? QStringLiteral(".sel")
        : kind_ == Kind::Crucial ? QStringLiteral(".cru")
                                 : QStringLiteral(".blu");
}

// Setting a box can raise its click, which runs Check1_Click: that writes the same character back
// and, in the Geo_Opt window, also passes natal values on to InputD's switches. Calling
// setOptFlags inside this loop would break it, as the characters not yet shown would be replaced
// by the old state of their boxes.
void PointSelectionDialog::SetCheckBoxes()
{
    for (int i = 0; i < Box_Count; ++i) {
        const QString& opts = selection(); // read anew: a click may have rewritten it
        Check1[i]->setValue(opts.at(i) == QLatin1Char('1') ? 1 : 0);
    }
}

// Rebuilds the whole string from the boxes, hidden ones included, so a selected point without a
// visible box keeps its '1'. With just box 0 ticked the result is a '1' followed by zeros.
void PointSelectionDialog::setOptFlags()
{
    QString opts;
    opts.reserve(Box_Count);
    for (int i = 0; i < Box_Count; ++i)
        opts += Check1[i]->Value() == 1 ? QLatin1Char('1') : QLatin1Char('0');
    selection() = opts;
}

// Keeps the settings string in step with the clicked box, without waiting for Apply. In the
// Geo_Opt window a natal click also moves the matching switch on InputD, provided that window
// exists.
void PointSelectionDialog::Check1_Click(int Index)
{
    if (Index < 0 || Index >= Box_Count)
        return;
    const int value = Check1[Index]->Value() == 1 ? 1 : 0;
    selection()[Index] = value == 1 ? QLatin1Char('1') : QLatin1Char('0');
    if (kind_ != Kind::Geo)
        return;
    // Transit boxes have no switch. Natal box 3, for example, is point 4, which gives switch 5 and
    // so the control Check5.
    const int box = Index < N ? switchOfPoint(Index + 1) : 0;
    InputD* input = loadedInputD();
    if (box == 0 || !input)
        return;
    // Setting the switch runs its events as a user's change would, so the flag is up exactly
    // during that call to mark the change as one that began here. No return may be put between the
    // two assignments, or the flag would stay up.
    InputDRun.Point_Checks_Syncing = 1;
    input->setControlValue(QStringLiteral("Check%1").arg(box), value);
    InputDRun.Point_Checks_Syncing = 0;
}

// With accessKey the ampersand makes S the button's shortcut. Form_Load asks for the plain
// caption, a group button for the one with the shortcut.
void PointSelectionDialog::showGroupNumber(bool accessKey)
{
    if (!lblGroupNumber)
        return;
    const QString n = QString::number(groupNumber());
    lblGroupNumber->setText(n);
    cmdSaveGroup->setText((accessKey ? QStringLiteral("&Save to Group ") : QStringLiteral("Save to Group ")) + n);
}

void PointSelectionDialog::cmdGroup1_Click(int Index)
{
    if (kind_ == Kind::Blue || Index < 0 || Index > 9)
        return;
    // The number must be set before the load, because cmdLoad_Click builds the file name and picks
    // the table entry from it. It stays at the new group even when the load then ends early.
    groupNumber() = std::int16_t(Index + 1);
    showGroupNumber(true);
    cmdLoad_Click();
}

// Loads a selection from a file into the settings and the boxes. Groups 1 to 9 have fixed file
// names in the program folder, while group 10 and the blue window ask the user. Each early return
// before the reading leaves the selection and the boxes as they were.
void PointSelectionDialog::cmdLoad_Click()
{
    const QString folder = platform::App_Path();
    QString& path = pathVariable();
    const int g = groupNumber();
    // Group 3 of the Geo_Opt window gives "/group3.sel" under the program folder. For group 10 the
    // name built here is just the dialog's suggestion, whereas the blue window suggests the path
    // kept from before.
    if (kind_ != Kind::Blue)
        path = folder + QStringLiteral("/group") + QString::number(g) + ending();

    if (kind_ == Kind::Blue || g == 10) {
        // A missing file has its own message below; a file no group file can be is refused.
        const std::optional<QString> chosen = forms::askFileName({ .kind = platform::DialogKind::Open,
            .title = kind_ == Kind::Geo  ? QStringLiteral("Load select planet selected file data")
                : kind_ == Kind::Crucial ? QStringLiteral("Load crucial planet selected file data")
                                         : QStringLiteral("Load blue planet file data"),
            .defaultExt = ending().mid(1),
            .initDir = kind_ == Kind::Blue ? folder + QStringLiteral("/blue") : folder,
            .fileName = path,
            .filter = kind_ == Kind::Geo ? QStringLiteral("Select Planet Data Files (*.SEL) | *.SEL")
                : kind_ == Kind::Crucial ? QStringLiteral("Crucial Planet Data Files (*.cru) | *.cru")
                                         : QStringLiteral("Select BLUE Planet Data Files (*.blu) | *.blu"),
            .path = &path,
            .reads = chartfiles::Max_Group_File_Bytes,
            .over = this });
        if (!chosen)
            return; // cancelled or refused: nothing else changes
    }

    if (!QFileInfo::exists(path)) {
        platform::MsgBox(QStringLiteral("You do not have a file called ") + path,
            platform::vbExclamation | platform::vbOKOnly, QStringLiteral("File not found"));
        return;
    }
    // The size limit is applied here as well because groups 1 to 9 never pass through the dialog.
    if (!platform::pickedFileReadable(path, chartfiles::Max_Group_File_Bytes))
        return;

    // Emptied before reading, since any text found in it afterwards is taken as a report of
    // missing files from this load.
    core::Run.Group_Load_Messages.clear();
    QStringList lines;
    chartfiles::readTextFileLines(path, lines);
    std::array<QString, 11>* table = groupTable();
    // The range test protects the 11-entry table. The entry itself is handed to the reader, so the
    // group's stored mask is renewed along with the file's content.
    if (table && g >= 0 && g <= 10) {
        chartfiles::readGroupLines(lines, (*table)[g], g, ending());
        // The selection is a copy of the table entry. Ticks made afterwards change the copy, and
        // the entry follows when cmdSaveGroup_Click stores it back.
        selection() = (*table)[g];
    } else {
        // Blue_Opt (group "0"), or a group number outside the table: straight into the string.
        QString mask;
        chartfiles::readGroupLines(lines, mask, kind_ == Kind::Blue ? 0 : g, ending());
        selection() = mask;
    }
    // Runs before the messages are looked at, so the boxes show the loaded mask even when some
    // files are reported missing.
    SetCheckBoxes();

    if (core::Run.Group_Load_Messages.isEmpty())
        return;
    const QString& crlf = core::Run.CRLF;
    QString text;
    if (kind_ == Kind::Geo)
        text = QStringLiteral("You are trying to initiate the selection of the following midpoints and/or non-core "
                              "planets:")
            + crlf + crlf + core::Run.Group_Load_Messages + crlf
            + QStringLiteral("You cannot do that from here.  Please click the OK Button and use the Select Midpoints "
                             "and Non-Core submenu (of the Select Planets Menu) to select any midpoint or non-core "
                             "planet.  (If you do not understand, please refer to your Manual in the \u201cSelect "
                             "Non-Core Planets\u201d section.)");
    else if (kind_ == Kind::Crucial)
        text = QStringLiteral("You are missing the following ephemeris files. Please add them NOW, then click OK, then "
                              "select your group again.")
            + crlf + crlf + core::Run.Group_Load_Messages;
    else
        text = QStringLiteral("You are missing the following ephemeris files. Please add them NOW, then click OK, then "
                              "load your .blu datya file again.")
            + crlf + crlf + core::Run.Group_Load_Messages;
    core::Run.Group_Load_Messages = text;
    platform::MsgBox(text, platform::vbCritical | platform::vbOKOnly, QStringLiteral("Missing ephemeris files"));
    // Both counts go back to their start before the search for ephemeris files is repeated. With
    // Num_Bodies at 21 the caption loop in Form_Load, which runs from 21 to Num_Bodies - 1, has no
    // extra points to name.
    core::Tables.Num_Bodies = 21;
    chartfiles::ExtraBodies.Num_Midpoint_Files_Found = 0;
    chartfiles::Find_Midpoint_Ephem_Files();
    reopen();
}

// The form functions are templates on the window class, so the kind must be turned into a type
// here, as in closeEvent and hideEvent. A new kind needs a case in all three, and the conditional
// chains elsewhere would treat it as Blue.
void PointSelectionDialog::reopen()
{
    switch (kind_) {
    case Kind::Geo:
        forms::openForm<Geo_Opt>();
        break;
    case Kind::Crucial:
        forms::openForm<Crucial_Opt>();
        break;
    case Kind::Blue:
        forms::openForm<Blue_Opt>();
        break;
    }
}

// Saves to a file the user picks. The suggested name joins the natal and transit names, but leaves
// out the transit name when the current transit chart is called "now" in any letter case: names A
// and B suggest "AB.sel", A with "Now" suggests "A.sel". Without InputD both names are empty and
// the ending alone remains.
void PointSelectionDialog::cmdSave_Click()
{
    const QString folder = platform::App_Path();
    InputD* input = loadedInputD();
    const QString natalName = input ? input->txtName->text() : QString();
    const QString transitName = input ? input->txtDiurnalName->text() : QString();
    const std::optional<QString> chosen = forms::askFileName({ .kind = platform::DialogKind::Save,
        .title = kind_ == Kind::Geo  ? QStringLiteral("Save select planet selected file data")
            : kind_ == Kind::Crucial ? QStringLiteral("Save crucial planet selected file data")
                                     : QStringLiteral("Save selected blue planet file data"),
        .defaultExt = ending().mid(1),
        .initDir = kind_ == Kind::Blue ? folder + QStringLiteral("/blue") : folder,
        .fileName = chartdata::session().Current.ChartRun.Transit_Chart_Name.toLower() == QLatin1String("now")
            ? natalName + ending()
            : natalName + transitName + ending(),
        .filter = kind_ == Kind::Geo ? QStringLiteral("Select Planet Data Files (*.sel) | *.sel")
            : kind_ == Kind::Crucial ? QStringLiteral("Crucial Planet Data Files (*.cru) | *.cru")
                                     : QStringLiteral("Select BLUE Planet Data Files (*.blu) | *.blu"),
        .path = &pathVariable(),
        .over = this });
    if (!chosen)
        return;
    // Collected after the dialog, so a cancelled save does not touch the settings, and before the
    // writing, which takes its flags from the string.
    setOptFlags();
    chartfiles::writeTextLines(*chosen, chartfiles::groupFileLines(selection(), N));
}

void PointSelectionDialog::cmdSaveGroup_Click()
{
    if (kind_ == Kind::Blue)
        return;
    setOptFlags();
    const int g = groupNumber();
    // Stores the selection in memory too, so that the group's table entry agrees with the file
    // written below. A number outside the table skips this step but still names a file.
    if (std::array<QString, 11>* table = groupTable(); table && g >= 0 && g <= 10)
        (*table)[g] = selection();
    const QString path = platform::App_Path() + QStringLiteral("/group") + QString::number(g) + ending();
    // The count passed is that of the points in use, for example 20 when Num_Bodies is 21, whereas
    // cmdSave_Click passes all N points.
    chartfiles::writeTextLines(path, chartfiles::groupFileLines(selection(), core::Tables.Num_Bodies - 1));
}

// The boxes are collected first because the steps below work from the settings string. The three
// kinds need different amounts of work: the Geo_Opt selection decides which ephemerides are loaded
// and so calls for a new calculation, the crucial one for a redraw of the wheels.
void PointSelectionDialog::applyClick()
{
    setOptFlags();
    switch (kind_) {
    case Kind::Geo:
        // Problems with loading are reported but do not stop the calculation that follows.
        if (const auto problems = engine::Load_Selected_Ephemerides(core::Settings.Geo_Opts))
            platform::MsgBox(*problems);
        chartdata::CalculateCharts();
        break;
    case Kind::Crucial:
        // The hook may be empty, and calling an empty one would fail, hence the test.
        if (ChartDataHooks.Redisplay_Chartwheels)
            ChartDataHooks.Redisplay_Chartwheels();
        break;
    case Kind::Blue:
        break; // the colours change at the next redraw
    }
}

void PointSelectionDialog::helpClick()
{
    QString text;
    if (kind_ == Kind::Blue) {
        text
            = helpText({ QStringLiteral("1. Select the transiting planets you want to display in blue."),
                           QStringLiteral("2. Select the natal planets you want to display in blue."),
                           QStringLiteral("3. The SAVE AS button saves the current settings to a file of your choice."),
                           QStringLiteral("4. The LOAD button loads the settings from a user selected .blu file."),
                           QStringLiteral("5. No planets are selected when Calvorin_Pro is first started.") },
                { 2, 3, 4, 5 });
    } else {
        const bool crucial = kind_ == Kind::Crucial;
        const QString ext = crucial ? QStringLiteral(".cru") : QStringLiteral(".sel");
        // The list leaves out 1 and 5, so items 1 and 2 stand together without a gap, as do 5 and
        // 6.
        text = helpText(
            { crucial ? QStringLiteral("1. Select the transiting planets you want to mark as CRUCIAL.")
                      : QStringLiteral("1. Select the transiting planets you want to use."),
                crucial ? QStringLiteral("2. Select the natal planets you want to mark as CRUCIAL.")
                        : QStringLiteral("2. Select the natal planets you want to use."),
                QStringLiteral("3. Choose from amongst 10 different groups."),
                QStringLiteral("4. The SAVE AS button saves the current settings to a file of your choice."),
                QStringLiteral("5. The LOAD GROUP buttons 1 - 9 load the settings from the respective group file into "
                               "the current group (")
                    + ext + QStringLiteral(" file)."),
                QStringLiteral("6. The LOAD TEST GROUP button loads the settings from a user selected ") + ext
                    + QStringLiteral(" group file into group 10."),
                QStringLiteral(
                    "7. The SAVE TO GROUP button saves the current settings into the respective group file."),
                QStringLiteral(
                    "8. Group 1 is always reloaded with default values when Calvorin_Pro is first started.") },
            { 2, 3, 4, 6, 7, 8 });
    }
    platform::MsgBox(text, platform::vbInformation | platform::vbOKOnly, QStringLiteral("HELP"));
}

// Called at the end of each window's constructor, once the shared constructor has made the boxes.
// It places the window, shows the stored selection, and then names and reveals the boxes of the
// extra bodies.
void PointSelectionDialog::Form_Load()
{
    // Placement: below the main window's top, right edges aligned with InputD.
    const int width = 10095, height = kind_ == Kind::Crucial ? 7845 : 7665;
    int top = 650, left = 0;
    if (QWidget* main = forms::ownerWindow())
        top += int(platform::ui::pixelsToTwips(main->frameGeometry().y()));
    if (InputD* input = loadedInputD()) {
        // In the MDI area InputD sits inside a frame widget; measuring that frame takes its
        // borders into account. Without a parent InputD itself is measured.
        const QWidget* frame = input->parentWidget() ? input->parentWidget() : input;
        const QPoint topRight = frame->mapToGlobal(QPoint(frame->width(), 0));
        left = int(platform::ui::pixelsToTwips(topRight.x())) - width;
    }
    // With a right edge at 15000 twips the left comes to 15000 - 10095 = 4905. A right edge at
    // 9000 would give -1095, which is raised to 0.
    platform::ui::setGeometryTwips(this, { std::max(0, left), top, width, height });

    SetCheckBoxes();
    const auto& t = core::Tables;
    // Points from 21 on are the extra bodies, numbered from 0 in their captions: point 21 becomes
    // "x0-" and its name, on natal box 20 and transit box 20 + N. The upper bound keeps p within
    // the N boxes of each half, however many bodies there are.
    for (int p = 21; p <= std::min<int>(t.Num_Bodies - 1, N); ++p) {
        const QString caption = QStringLiteral("x") + QString::number(p - 21) + QLatin1Char('-') + t.Planet_Names[p];
        for (int i : { p - 1, p - 1 + N }) {
            Check1[i]->setText(caption);
            Check1[i]->show();
        }
    }
    // A column holds 27 boxes, so point 28 is the first in the second column. It is in use once
    // Num_Bodies - 1 reaches 28, and then that column needs its headings.
    if (t.Num_Bodies > 28) {
        Label2->show();
        Label4->show();
    }
    showGroupNumber(false);
    // One point serves for two bodies, and the toggle says which is meant; its built-in caption is
    // replaced in both halves.
    const QString pointTwenty = core::Run.PoF_Vertex_Toggle != 0 ? QStringLiteral("PartF") : QStringLiteral("Vertex");
    Check1[core::PoF_Vertex_Point - 1]->setText(pointTwenty);
    Check1[N + core::PoF_Vertex_Point - 1]->setText(pointTwenty);
}

// The event is ignored so that Qt does not close the window by itself; unloadForm is left to take
// it away, and the final work is done in hideEvent.
void PointSelectionDialog::closeEvent(QCloseEvent* event)
{
    event->ignore();
    switch (kind_) {
    case Kind::Geo:
        forms::unloadForm<Geo_Opt>();
        break;
    case Kind::Crucial:
        forms::unloadForm<Crucial_Opt>();
        break;
    case Kind::Blue:
        forms::unloadForm<Blue_Opt>();
        break;
    }
}

// Does the unloading work whenever the program hides the window, whichever way that came about.
void PointSelectionDialog::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Spontaneous hides come from the window system, for example on minimizing, and do not end the
    // window. unloaded_ lets the work below run once, and without a main window it is skipped
    // altogether.
    if (event->spontaneous() || unloaded_ || !forms::ownerWindow())
        return;
    unloaded_ = true;
    switch (kind_) {
    case Kind::Geo:
        // The slot is cleared just when it still holds this window; otherwise a newer window of
        // the same class would be lost from it.
        if (forms::loadedForm<Geo_Opt>() == this)
            forms::formSlot<Geo_Opt>() = nullptr;
        break;
    case Kind::Crucial:
        if (forms::loadedForm<Crucial_Opt>() == this)
            forms::formSlot<Crucial_Opt>() = nullptr;
        break;
    case Kind::Blue:
        if (forms::loadedForm<Blue_Opt>() == this)
            forms::formSlot<Blue_Opt>() = nullptr;
        break;
    }
    Form_Unload();
}

// Leaving the window keeps the ticks in the settings even without Apply, but loads and calculates
// nothing. The blue window does not bring the main window to the front.
void PointSelectionDialog::Form_Unload()
{
    setOptFlags();
    if (kind_ != Kind::Blue)
        focusMainWindow();
}

Geo_Opt::Geo_Opt(QWidget* owner)
    : PointSelectionDialog(owner, Kind::Geo)
{
    setObjectName(QStringLiteral("Geo_Opt"));
    setWindowTitle(QStringLiteral("Select Planetary Body Options"));
    Form_Load();
}

Crucial_Opt::Crucial_Opt(QWidget* owner)
    : PointSelectionDialog(owner, Kind::Crucial)
{
    setObjectName(QStringLiteral("Crucial_Opt"));
    setWindowTitle(QStringLiteral("Select Crucial Planet Options"));
    // The shared constructor makes cmdClose for this kind alone, so its click is connected here
    // and not there.
    connect(cmdClose, &QPushButton::clicked, this, &Crucial_Opt::cmdClose_Click);
    Form_Load();
}

void Crucial_Opt::cmdClose_Click()
{
    SetCrucial_OptFlags();
    forms::unloadForm<Crucial_Opt>();
}

Blue_Opt::Blue_Opt(QWidget* owner)
    : PointSelectionDialog(owner, Kind::Blue)
{
    setObjectName(QStringLiteral("Blue_Opt"));
    setWindowTitle(QStringLiteral("Select Planets to Display in Blue"));
    Form_Load();
}

// ---------------------------------------------------------------- the blue-planet notice

frmBluePlanetsMessage::frmBluePlanetsMessage(QWidget* owner)
    : QWidget(owner, forms::OwnedWindowFlags)
{
    setObjectName(QStringLiteral("frmBluePlanetsMessage"));
    setWindowTitle(QStringLiteral("Blue planets are now blue"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);
    // Across the window, wide enough for its caption in the program's font.
    cmdBackToNormal = addButton(this, QStringLiteral("cmdBackToNormal"),
        QStringLiteral("Display blue planets as normal"), { 150, 60, 3075, 300 });
    connect(cmdBackToNormal, &QPushButton::clicked, this, &frmBluePlanetsMessage::cmdBackToNormal_Click);
    resize(twipsToPixels(3375), twipsToPixels(420));

    // Form_Load: just left of the data-entry window, below the main window's top.
    QPoint at(0, 0);
    if (QWidget* main = forms::ownerWindow())
        at.setY(main->frameGeometry().y() + twipsToPixels(650));
    if (InputD* input = loadedInputD()) {
        const QWidget* frame = input->parentWidget() ? input->parentWidget() : input;
        // Puts the notice's right edge at the left edge of InputD's frame, but not beyond the
        // screen's zero: 800 - 230 gives 570, 100 - 230 gives 0. The resize above has to come
        // first, because the notice's own width enters here.
        at.setX(std::max(0, frame->mapToGlobal(QPoint(0, 0)).x() - platform::ui::frameRect(this).width()));
    }
    move(at);
}

void frmBluePlanetsMessage::cmdBackToNormal_Click()
{
    forms::unloadForm<frmBluePlanetsMessage>();
}

void frmBluePlanetsMessage::closeEvent(QCloseEvent* event)
{
    event->ignore();
    forms::unloadForm<frmBluePlanetsMessage>();
}

// The button and the close event both end in unloadForm, and the hiding brings them together here,
// so the blue display is switched off once.
void frmBluePlanetsMessage::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous() || unloaded_ || !forms::ownerWindow())
        return;
    unloaded_ = true;
    if (forms::loadedForm<frmBluePlanetsMessage>() == this)
        forms::formSlot<frmBluePlanetsMessage>() = nullptr;
    Form_Unload();
}

// The counterpart of Display_Blue_Planets. The flag goes down before the ephemerides and charts
// are done again, so whatever reads it during that work already finds 0.
void frmBluePlanetsMessage::Form_Unload()
{
    core::Display.Blue_Planets_Shown = 0;
    if (const auto problems = engine::Load_Selected_Ephemerides(core::Settings.Geo_Opts))
        platform::MsgBox(*problems);
    chartdata::CalculateCharts();
    focusMainWindow();
}

// ---------------------------------------------------------------- menu commands

void openGeoOpt()
{
    forms::openForm<Geo_Opt>();
}
void openCrucialOpt()
{
    forms::openForm<Crucial_Opt>();
}
void openBlueOpt()
{
    forms::openForm<Blue_Opt>();
}

void Display_Blue_Planets()
{
    forms::openForm<frmBluePlanetsMessage>();
    // -1 means on and 0 off. It is set before the calculation for the same reason that Form_Unload
    // clears it first, and it stays set until the notice is unloaded.
    core::Display.Blue_Planets_Shown = -1;
    if (const auto problems = engine::Load_Selected_Ephemerides(core::Settings.Geo_Opts))
        platform::MsgBox(*problems);
    chartdata::CalculateCharts();
}

} // namespace chartdata

/*
 * A window for editing the natal and transit weight of each core point and for loading and saving
 * them as .ord group files. The weights live in chartfiles::Groups.Planet_Priorities, shared with
 * the rest of the program; the text boxes are a working copy that fillBoxes() fills and
 * Record_3D_Values() writes back. Applying, saving and unloading all record the boxes first, so
 * edits reach the shared weights even without APPLY. core::Settings.Priority_Group picks the file,
 * and loading must set it before the file name is made. A load that reports messages reopens the
 * window, so code after a load must check that this window is still the loaded one.
 */
#include "synch/PlanetPriorities_Opt.h"

#include "chartdata/ChartFile.h"
#include "chartdata/FieldFamily.h"
#include "chartfiles/ChartFilesState.h"
#include "chartfiles/ExtraBodies.h"
#include "chartfiles/GroupFiles.h"
#include "core/AppState.h"
#include "forms/FileDialogs.h"
#include "forms/Forms.h"
#include "platform/Conversions.h"
#include "platform/GeneralHelpers.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "synch/SynchRuns.h"
#include "synch/WindowParts.h"
#include "synchcalc/SynchCalcState.h"
#include "synchcalc/SynchFiles.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace synch {

using platform::ui::addButton;
using platform::ui::addLabel;
using platform::ui::addTextBox;

namespace {

// The transit half starts N places after the natal half, in the control arrays and in the weights
// alike. Only the first Num_Core_Points places of each half have a row here.
constexpr int N = core::Num_Points;
constexpr int Row_Height = 285;
constexpr int First_Row_Top = 420;
constexpr int Window_Width = 7260, Window_Height = 6240;

// These are file names on disk, and the button captions in the constructor repeat them. Changing a
// spelling makes loading and saving look for a different file.
const char* const kGroupFiles[5] = { "GeneralUse.ord", "RomanceCompatibility.ord", "RomanceTransits.ord",
    "FinancialCompatibiity.ord", "FinancialTransits.ord" };

// The control index of a row: natal point p at p - 1, transit point p at N + p - 1.
int rowIndex(int point, bool transit)
{
    // Controls count from 0 and weights from 1, so the box at rowIndex(p, transit) belongs to the
    // weight one place higher: natal point 1 is box 0 and weight 1, transit point 1 is box N and
    // weight N + 1.
    return (transit ? N : 0) + point - 1;
}

} // namespace

QString priorityGroupFile(int group)
{
    // Groups 1 to 5 have fixed names; other numbers are written into the name, so 6 gives
    // group6.ord and 10 gives group10.ord. The range test also keeps the array index within 0 to
    // 4.
    const QString name = group >= 1 && group <= 5
        ? QLatin1String(kGroupFiles[group - 1])
        : QStringLiteral("group") + QString::number(group) + QStringLiteral(".ord");
    return platform::App_Path() + QLatin1Char('/') + name;
}

PlanetPriorities_Opt::PlanetPriorities_Opt(QWidget* owner)
    : QWidget(owner, forms::OwnedWindowFlags)
{
    setObjectName(QStringLiteral("PlanetPriorities_Opt"));
    setWindowTitle(QStringLiteral("Synch Planet Priorities"));
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);

    Label1 = addLabel(this, QStringLiteral("Label1"), QStringLiteral("Natal"), { 600, 90, 1200, 255 });
    Label3 = addLabel(this, QStringLiteral("Label3"), QStringLiteral("Transiting"), { 3200, 90, 1200, 255 });
    // The design-time row (index 0); the others are made by the load.
    lbl3D_Values[0] = addLabel(
        this, QStringLiteral("lbl3D_Values"), QStringLiteral("planet name"), { 120, First_Row_Top, 1140, Row_Height });
    txt3D_Values[0] = addTextBox(
        this, QStringLiteral("txt3D_Values"), { 1290, First_Row_Top, 600, Row_Height - 15 }, 6, QStringLiteral("70"));

    const int column = 4320, width = 2760;
    cmdApply
        = addButton<WrapButton>(this, QStringLiteral("cmdApply"), QStringLiteral("APPLY"), { column, 60, width, 375 });
    cmdSave = addButton<WrapButton>(
        this, QStringLiteral("cmdSave"), QStringLiteral("Save &As"), { column, 495, width, 375 });
    cmdHelp
        = addButton<WrapButton>(this, QStringLiteral("cmdHelp"), QStringLiteral("Help"), { column, 930, width, 375 });
    lblCurrentGroup = addLabel(
        this, QStringLiteral("lblCurrentGroup"), QStringLiteral("Current Group"), { column, 1400, width, 255 });
    lblGroupNumber = addLabel(this, QStringLiteral("lblGroupNumber"), QString(), { column, 1650, width, 255 });
    QFont bold = font();
    bold.setBold(true);
    for (QLabel* l : { lblCurrentGroup, lblGroupNumber }) {
        l->setAlignment(Qt::AlignCenter);
        l->setFont(bold);
    }
    const char* const captions[10] = { "Load GeneralUse.ord", "Load RomanceCompatibility.ord",
        "Load RomanceTransits.ord", "Load FinancialCompatibiity.ord", "Load FinancialTransits.ord", "Load Group &6",
        "Load Group &7", "Load Group &8", "Load Group &9", "Load Custom Group" };
    // Button k stands for group k + 1. The last one starts at 1980 + 360 * 9 = 5220 and ends at
    // 5550 twips, just above the save button at 5640.
    for (int k = 0; k < 10; ++k) {
        cmdGroup1[k] = addButton<WrapButton>(
            this, QStringLiteral("cmdGroup1"), QLatin1String(captions[k]), { column, 1980 + 360 * k, width, 330 });
        cmdGroup1[k]->setProperty("Index", k);
        connect(cmdGroup1[k], &QPushButton::clicked, this, [this, k] { cmdGroup1_Click(k); });
    }
    cmdSaveGroup = addButton<WrapButton>(
        this, QStringLiteral("cmdSaveGroup"), QStringLiteral("&Save to Group 1"), { column, 5640, width, 375 });
    // Takes the same place as cmdSaveGroup and so stays hidden; the group buttons call its click
    // handler directly.
    cmdLoad
        = addButton<WrapButton>(this, QStringLiteral("cmdLoad"), QStringLiteral("Load"), { column, 5640, width, 375 });
    cmdLoad->hide();

    connect(cmdApply, &QPushButton::clicked, this, &PlanetPriorities_Opt::cmdApply_Click);
    connect(cmdSave, &QPushButton::clicked, this, &PlanetPriorities_Opt::cmdSave_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &PlanetPriorities_Opt::cmdHelp_Click);
    connect(cmdSaveGroup, &QPushButton::clicked, this, &PlanetPriorities_Opt::cmdSaveGroup_Click);
    connect(cmdLoad, &QPushButton::clicked, this, &PlanetPriorities_Opt::cmdLoad_Click);

    // Must come last: the load measures the two headings and fills in row 0, which have to exist
    // by then.
    Form_Load();
}

void PlanetPriorities_Opt::Form_Load()
{
    using platform::ui::twipsToPixels;
    resize(twipsToPixels(Window_Width), twipsToPixels(Window_Height));
    if (const QWidget* main = forms::ownerWindow())
        move(main->frameGeometry().topLeft() + QPoint(twipsToPixels(15), twipsToPixels(650)));
    lblGroupNumber->setText(QString::number(core::Settings.Priority_Group));

    // Rows of the natal points 1..20 and of the transit points 1..20; the transit column
    // is shifted by the distance between the headings less 550 twips.
    const int shift = int(platform::ui::pixelsToTwips(Label3->x() - Label1->x())) - 550;
    // One character per point, with point i at position i - 1 and the transit points after the
    // first N. Only a '0' disables a row; a string too short to reach a point leaves that row
    // enabled.
    const QString& opts = core::Settings.Geo_Opts;
    QWidget* previous = nullptr;
    for (int i = 1; i <= N + core::Num_Core_Points; ++i) {
        // Skips the points between the core points and N, which have no row; their control array
        // places are not set here.
        if (i > core::Num_Core_Points && i <= N)
            continue;
        const bool transit = i > N;
        const int p = transit ? i - N : i;
        const int index = i - 1;
        if (index > 0) {
            const int top = First_Row_Top + Row_Height * (p - 1);
            // The headings stand 3200 - 600 = 2600 twips apart, so the shift is about 2050 after
            // pixel rounding. Transit boxes then run from about 3340 to 3940, clear of the button
            // column at 4320.
            const int dx = transit ? shift : 0;
            lbl3D_Values[index]
                = addLabel(this, QStringLiteral("lbl3D_Values"), QString(), { 120 + dx, top, 1140, Row_Height });
            txt3D_Values[index]
                = addTextBox(this, QStringLiteral("txt3D_Values"), { 1290 + dx, top, 600, Row_Height - 15 }, 6);
        }
        QLabel* label = lbl3D_Values[index];
        platform::ui::TextBox* box = txt3D_Values[index];
        label->setProperty("Index", index);
        box->setProperty("Index", index);
        label->setText(core::Tables.Planet_Names[p]);
        chartdata::attachField(box, true, chartdata::KeyFilter::Digits);
        const bool shown = i > opts.size() || opts.at(i - 1) != QLatin1Char('0');
        label->setEnabled(shown);
        // A disabled row is still filled, recorded and saved, because those loops go through all
        // core points whatever its state.
        box->setEnabled(shown);
        label->show();
        box->show();
        // Tab runs down the natal column and then down the transit column, in the order the loop
        // visits them.
        if (previous)
            setTabOrder(previous, box);
        previous = box;
    }
    // Needs every row made, since it writes to all the boxes without testing for null.
    fillBoxes();
    showSaveGroupCaption();
}

void PlanetPriorities_Opt::showSaveGroupCaption()
{
    // Groups 1 to 5 by the name of the file "Save to Group" writes.
    const int g = std::clamp<int>(core::Settings.Priority_Group, 1, 10);
    cmdSaveGroup->setText(g >= 6 ? QStringLiteral("&Save to Group ") + QString::number(g)
                                 : QStringLiteral("&Save to ") + platform::Split_Path(priorityGroupFile(g)).name);
}

void PlanetPriorities_Opt::fillBoxes()
{
    const auto& weights = chartfiles::Groups.Planet_Priorities;
    for (int p = 1; p <= core::Num_Core_Points; ++p)
        for (bool transit : { false, true })
            txt3D_Values[rowIndex(p, transit)]->setText(QString::number(weights[(transit ? N : 0) + p]));
}

void PlanetPriorities_Opt::Record_3D_Values()
{
    // Writes to the shared weights directly, with no undo. Each text passes through Val and
    // priorityWeight, so the stored weight need not equal the text in its box.
    auto& weights = chartfiles::Groups.Planet_Priorities;
    for (int p = 1; p <= core::Num_Core_Points; ++p)
        for (bool transit : { false, true })
            weights[(transit ? N : 0) + p]
                = synchcalc::priorityWeight(platform::Val(txt3D_Values[rowIndex(p, transit)]->text()));
}

QStringList PlanetPriorities_Opt::priorityFileLines() const
{
    // Natal lines come first with "n. ", then transit lines with "t. ", each as prefix, planet
    // name, "=" and value. The values are the box texts, not the stored weights. An empty line and
    // the notice line close the file.
    QStringList lines;
    for (bool transit : { false, true })
        for (int p = 1; p <= core::Num_Core_Points; ++p)
            lines << (transit ? QStringLiteral("t. ") : QStringLiteral("n. ")) + core::Tables.Planet_Names[p]
                    + QLatin1Char('=') + txt3D_Values[rowIndex(p, transit)]->text();
    return lines << QString() << core::Config.File_Notice_Line;
}

void PlanetPriorities_Opt::cmdGroup1_Click(int Index)
{
    if (Index < 0 || Index > 9)
        return;
    const int g = Index + 1;
    // Set before the load, which reads the group from here. It stays changed when the load finds
    // no file to read.
    core::Settings.Priority_Group = std::int16_t(g);
    lblGroupNumber->setText(QString::number(g));
    cmdLoad_Click();
    // The load may have reopened the window. Only the pointer is compared, and no member is
    // touched before the test, because this object may no longer be the loaded form.
    if (forms::loadedForm<PlanetPriorities_Opt>() != this)
        return; // reopened after naming unknown points
    showSaveGroupCaption();
}

void PlanetPriorities_Opt::cmdLoad_Click()
{
    const int g = std::clamp<int>(core::Settings.Priority_Group, 1, 10);
    // A reference to the setting itself, so the group's file name replaces the stored path even if
    // the load then stops.
    QString& path = core::Settings.OutputNameFile_SynchPP;
    path = priorityGroupFile(g);
    if (!groupFileToLoad(path, g == 10, QStringLiteral("Load synch planetary priority data from file"),
            QStringLiteral("ord"), QStringLiteral("Synch Planetary Priority Data Files (*.ord) | *.ord")))
        return;
    setWindowTitle(QStringLiteral("Synch Planetary Priority Values - ") + platform::Split_Path(path).name);
    // Emptied before reading so that any text found below comes from this load and not from an
    // earlier one.
    core::Run.Group_Load_Messages.clear();
    QStringList lines;
    chartfiles::readTextFileLines(path, lines, synchcalc::Max_Synch_File_Bytes);
    synchcalc::readPriorityFileLines(lines, QStringLiteral(" - for the .ord file you have selected"));
    // Must come before the window is reopened: unloading records the boxes into the weights, and
    // boxes still holding old values would overwrite what was just loaded.
    fillBoxes();
    if (core::Run.Group_Load_Messages.isEmpty())
        return;
    reportMissingEphemerisFiles();
    // Stays the last statement, as this window may be replaced here.
    forms::openForm<PlanetPriorities_Opt>();
}

void PlanetPriorities_Opt::cmdSaveGroup_Click()
{
    // Recording comes first, so saving also applies the values. Group 10 is written to
    // group10.ord, not to the file chosen when it was loaded.
    Record_3D_Values();
    chartfiles::writeTextLines(
        priorityGroupFile(std::clamp<int>(core::Settings.Priority_Group, 1, 10)), priorityFileLines());
}

void PlanetPriorities_Opt::cmdSave_Click()
{
    const std::optional<QString> path = forms::askFileName({ .kind = platform::DialogKind::Save,
        .title = QStringLiteral("Save synch planetary priority data to file"),
        .defaultExt = QStringLiteral("ord"),
        .initDir = platform::App_Path(),
        .fileName = proposedResultName(QStringLiteral(".ord")),
        .filter = QStringLiteral("Synch Planetary Priority Data Files (*.ord) | *.ord"),
        .path = &core::Settings.OutputNameFile_SynchPP,
        .over = this });
    // Cancelling leaves before anything is recorded, so the shared weights stay as they were.
    if (!path)
        return;
    Record_3D_Values();
    chartfiles::writeTextLines(*path, priorityFileLines());
    setWindowTitle(QStringLiteral("Synch planetary priority values - ") + platform::Split_Path(*path).name);
}

void PlanetPriorities_Opt::cmdApply_Click()
{
    Record_3D_Values();
}

void PlanetPriorities_Opt::cmdHelp_Click()
{
    platform::MsgBox(
        helpText({ QStringLiteral("1. Set the synch planetary priority values for the various selected planets."),
                     QStringLiteral("2. Choose from amongst 10 different groups."),
                     QStringLiteral("3. The SAVE AS button saves the current settings to a file of your choice."),
                     QStringLiteral("4. The LOAD GROUP buttons 1 - 9 load the settings from the respective group "
                                    "file into the current group (.ord file)."),
                     QStringLiteral("5. The LOAD CUSTOM GROUP button loads the settings from a user selected .ord "
                                    "group file into group 10."),
                     QStringLiteral("6. The SAVE TO GROUP button saves the current settings into the respective "
                                    "group file."),
                     QStringLiteral("7. Group 1 (GeneralUse.ord) is always reloaded with default values when "
                                    "Calvorin_Pro is first started.") },
            { 2, 3, 5, 6, 7 }),
        platform::vbInformation | platform::vbOKOnly, QStringLiteral("HELP"));
}

void PlanetPriorities_Opt::closeEvent(QCloseEvent* event)
{
    // The close is refused and handed to unloadForm, so that the window goes away by the same path
    // as unloadPlanetPriorities_Opt().
    event->ignore();
    forms::unloadForm<PlanetPriorities_Opt>();
}

void PlanetPriorities_Opt::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A window can be hidden without being unloaded; hiddenForUnload tells the two apart, and only
    // an unload records the boxes.
    if (forms::hiddenForUnload(this, event, unloaded_))
        Form_Unload();
}

void PlanetPriorities_Opt::Form_Unload()
{
    // Closing keeps the edits just as APPLY does; there is no way to leave the window and discard
    // them.
    Record_3D_Values();
}

void openPlanetPriorities_Opt()
{
    forms::openForm<PlanetPriorities_Opt>();
}

void unloadPlanetPriorities_Opt()
{
    forms::unloadForm<PlanetPriorities_Opt>();
}

} // namespace synch

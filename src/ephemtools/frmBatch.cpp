/*
 * Builds the window for making fixed-point ephemeris sets in a batch and runs that batch. Loading
 * a fix file fills one point vector and two lists in the same order, so a list row serves as the
 * index of its point. The create button turns the selection into row numbers held in the shared
 * Workshop state, asks for the output folder, then takes one right-hand point at a time: name,
 * values, text set, conversion. A point without a usable name is skipped, while a failed write or
 * conversion ends the batch.
 */
#include "ephemtools/frmBatch.h"

#include "core/AppState.h"
#include "ephemtools/WorkshopDialogs.h"
#include "ephemtools/WorkshopForms.h"
#include "ephemtoolscalc/EphemToolsCalcState.h"
#include "forms/ProgressWindows.h"
#include "platform/GatheredMessages.h"
#include "platform/GeneralHelpers.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/WaitCursor.h"

#include <QGroupBox>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>

namespace ephemtools {

using platform::ui::placeTwips;

namespace {

using platform::ui::OptionButton;

// 1, 2 or 3: the letters an abbreviation frame's selected option takes.
int abbrevLength(const std::array<OptionButton*, 3>& options)
{
    // Option indexes run from 0 to 2 and lengths from 1 to 3, so the second option gives 2. With
    // no option set, the full three letters apply, matching the option the constructor selects in
    // each frame.
    for (int i = 0; i < 3; ++i)
        if (options[i]->Value())
            return i + 1;
    return 3;
}

} // namespace

frmBatch::frmBatch(QWidget* owner)
    : WorkshopToolWindow(owner)
{
    loadFixedPointWindow(this, QStringLiteral("frmBatch"));

    auto* typeBox = new QWidget(this); // the two type options form their own group
    placeTwips(typeBox, { 120, 120, 5700, 390 });
    const char* types[2] = { "1-planet ephems", "Midpoint ephems" };
    for (int i = 0; i < 2; ++i) {
        auto* o = platform::ui::addOptionButton(typeBox, QStringLiteral("optEphemType"), QString::fromLatin1(types[i]));
        o->setProperty("Index", i);
        placeTwips(o, { i * 2550, 30, 2475, 330 });
        optEphemType[i] = o;
    }
    // Midpoint mode is the starting choice. Index 1 of this array is what the create handler and
    // the name builder test, so the order of the two captions matters.
    optEphemType[1]->setValue(true);

    lst_p1 = platform::ui::addListBox(this, QStringLiteral("lst_p1"));
    placeTwips(lst_p1, { 120, 600, 2700, 3300 });
    lst_p2 = platform::ui::addListBox(this, QStringLiteral("lst_p2"));
    // One left point is combined with many right points, so the right list takes a multiple
    // selection and each row selected there stands for one set.
    lst_p2->setMultiSelect(true);
    placeTwips(lst_p2, { 2940, 600, 2700, 3300 });

    chk_Underscore
        = platform::ui::addCheckBox(this, QStringLiteral("chk_Underscore"), QStringLiteral("Add underscore (_)"));
    placeTwips(chk_Underscore, { 120, 3990, 3000, 330 });
    chk_Underscore->setValue(1);

    const char* frameTitles[3] = { "Set Abbrev Length - fix", "Set Abbrev Length - p1", "Set Abbrev Length - p2" };
    // Pointers to the three member arrays let one loop fill them all; abbrevLength later reads the
    // same arrays, in the order fix name, left point, right point.
    std::array<OptionButton*, 3>* frameOptions[3] = { &optAbbrev_1, &optAbbrev_2, &optAbbrev_3 };
    for (int f = 0; f < 3; ++f) {
        auto* frame = new QGroupBox(QString::fromLatin1(frameTitles[f]), this);
        frame->setObjectName(QStringLiteral("Frame%1").arg(f + 1));
        // Frames are 1560 twips high and placed every 1650, at 600, 2250 and 3900, which leaves a
        // gap of 90 between them.
        placeTwips(frame, { 5760, 600 + f * 1650, 2850, 1560 });
        for (int i = 0; i < 3; ++i) {
            auto* o = platform::ui::addOptionButton(
                frame, QStringLiteral("optAbbrev_%1").arg(f + 1), QStringLiteral("%1 letter").arg(i + 1));
            o->setProperty("Index", i);
            placeTwips(o, { 180, 360 + i * 375, 2400, 330 });
            (*frameOptions[f])[i] = o;
        }
        (*frameOptions[f])[2]->setValue(true);
        Frames[f] = frame;
    }

    cmdLoadFile = platform::ui::addButton(this, QStringLiteral("cmdLoadFile"), QStringLiteral("Load FIX file"));
    placeTwips(cmdLoadFile, { 120, 4440, 5520, 450 });
    cmdCreateFixedBinaryEphems = platform::ui::addButton(
        this, QStringLiteral("cmdCreateFixedBinaryEphems"), QStringLiteral("Create fixed ASCII and binary ephems"));
    placeTwips(cmdCreateFixedBinaryEphems, { 120, 4980, 5520, 450 });
    Label1 = platform::ui::addLabel(this, QStringLiteral("Label1"), QString());
    placeTwips(Label1, { 120, 5640, 8490, 330 });
    connect(cmdLoadFile, &QPushButton::clicked, this, &frmBatch::cmdLoadFile_Click);
    connect(cmdCreateFixedBinaryEphems, &QPushButton::clicked, this, &frmBatch::cmdCreateFixedBinaryEphems_Click);
    // In pixels, at 15 twips each: the frames end at 8610 twips (574) and the status label at 5970
    // (398), so both sides keep a margin of 8.
    resize(582, 406);
}

void frmBatch::status(const QString& text)
{
    forms::showStatusText(Label1, text);
}

std::optional<QString> frmBatch::GetFIXFileFilename()
{
    return showFixFileDialog(platform::DialogKind::Open, QStringLiteral("Load .fix file data"), true, this);
}

void frmBatch::cmdLoadFile_Click()
{
    // A file that cannot be a fixed-point list by its kind or size is refused before it is
    // read: the file in use, the title and the lists stay as they were.
    const std::optional<QString> chosen = GetFIXFileFilename();
    if (!chosen)
        return;
    const QString path = *chosen;
    setWindowTitle(QStringLiteral(".fix File - ") + platform::Split_Path(path).name);
    if (!platform::FileExists(path))
        return;
    // Read into a local vector first, so that a file that fails to parse leaves points_ and both
    // lists matching each other.
    std::vector<FixPoint> read;
    QString error;
    if (!readFixFile(path, read, &error)) {
        platform::MsgBox(error + QStringLiteral(" The lists were left as they were."), platform::vbCritical,
            QStringLiteral("File not loaded"));
        return;
    }
    // The points and both lists are replaced together and in the same order. The batch uses a row
    // number directly as an index into points_, so sorting or filtering a list would pick the
    // wrong points.
    points_ = std::move(read);
    lst_p1->Clear();
    lst_p2->Clear();
    for (const FixPoint& p : points_) {
        lst_p1->AddItem(p.name);
        lst_p2->AddItem(p.name);
    }
}

void frmBatch::GetName_of_EphemFile_FIXED(const QString& ephem_filename1, const QString& ephem_filename2)
{
    // The name is left in Output_Ephem_Name and not returned. It can come out empty, which the
    // caller has to test before writing anything.
    const QString fixName = platform::Split_Path(core::Settings.OutputNameFileFIXFile).name;
    ephemtoolscalc::Workshop.Output_Ephem_Name = fixedSafeName(
        fixedBatchName(fixName, ephem_filename1, ephem_filename2, abbrevLength(optAbbrev_1), abbrevLength(optAbbrev_2),
            abbrevLength(optAbbrev_3), chk_Underscore->Value() == 1, optEphemType[1]->Value()));
}

// Fills Selected_Files with row numbers as text: the left row first, then the selected right rows
// in list order. Left row 4 with right rows 0 and 7 gives "4", "0", "7" and a count of 3.
void frmBatch::GetSelectedFiles_fixed_batch()
{
    platform::ui::WaitCursor wait;
    status(QStringLiteral("Looking for selected planets"));
    QStringList& files = ephemtoolscalc::Workshop.Selected_Files;
    files.clear();
    for (int k = 0; k < lst_p1->ListCount(); ++k)
        if (lst_p1->Selected(k))
            files << QString::number(k);
    // Exactly one left row is required, because the first entry is taken as the left point and
    // everything after it as right points. Otherwise the list is emptied and the count of 0 tells
    // the caller to stop.
    if (files.size() != 1) {
        files.clear();
        ephemtoolscalc::Workshop.Num_Selected_Files = 0;
        return;
    }
    for (int k = 0; k < lst_p2->ListCount(); ++k)
        if (lst_p2->Selected(k))
            files << QString::number(k);
    ephemtoolscalc::Workshop.Num_Selected_Files = std::int16_t(files.size());
}

void frmBatch::cmdCreateFixedBinaryEphems_Click()
{
    const bool midpoint = optEphemType[1]->Value();
    // The left point's values are not used in 1-planet mode, but the selection step still demands
    // one left row, so the first row is set here to satisfy it.
    if (!midpoint && lst_p1->ListCount() > 0)
        lst_p1->setListIndex(0);
    GetSelectedFiles_fixed_batch();
    if (ephemtoolscalc::Workshop.Num_Selected_Files == 0) {
        status(QStringLiteral("You did not select any planets in the left listbox. Start again."));
        return;
    }
    status(QStringLiteral("Processing each file and its data"));
    if (!Get_directory_to_save_FIXED_BINARY_EPH_files(core::Settings.FIXED_BINARYFileParsedPathName))
        return;
    // Kept in the settings so that the next folder dialog starts from the folder just chosen.
    core::Settings.FIXED_BINARYFileParsedPathName = ephemtoolscalc::Workshop.Workshop_Folder;
    const QString textFolder = fixedAsciiProgramFolder();
    // A local copy keeps the loop's entries fixed even if the shared list changes while the sets
    // are being made.
    const QStringList picked = ephemtoolscalc::Workshop.Selected_Files;
    const FixPoint& p1 = points_[size_t(picked[0].toInt())];
    bool ok = true;
    // Points without a usable file name are listed together at the end; the others are made.
    const platform::GatheredMessages problems(QStringLiteral("Fixed-point batch"));
    // Starts at 1 because entry 0 is the left point. The test of ok ends the batch after a set
    // whose conversion failed.
    for (int j = 1; j < picked.size() && ok; ++j) {
        const FixPoint& p2 = points_[size_t(picked[j].toInt())];
        status(QStringLiteral("Processing ") + p2.name);
        GetName_of_EphemFile_FIXED(p1.name, p2.name);
        const QString name = ephemtoolscalc::Workshop.Output_Ephem_Name;
        if (name.isEmpty()) {
            platform::sayOrGather(
                { QStringLiteral("The point %1 gives no usable file name; no set was made for it.").arg(p2.name),
                    platform::vbCritical, QStringLiteral("No file name") });
            // Skipping leaves ok true, so a missing name does not stop the remaining points.
            continue;
        }
        // In 1-planet mode the right point is written as it stands; in midpoint mode its midpoint
        // with the left point takes its place.
        const FixPoint values = midpoint ? fixedMidpoint(p1, p2) : p2;
        holdFixedPoint(values);
        QString error;
        // The text set comes first: the conversion below is given only this name and folder, not
        // the values.
        if (!writeFixedTextSet(textFolder, name, values, &error)) {
            platform::sayOrGather({ error + QStringLiteral(" The batch stops here."), platform::vbCritical,
                QStringLiteral("File not written") });
            ok = false;
            break;
        }
        ok = convertFixedSet(name, textFolder);
    }
    status(ok ? QStringLiteral("Done") : QStringLiteral("Stopped: a file of the set could not be made"));
}

frmBatch* openFixedBatch(QWidget* owner)
{
    // A batch window that is already open is unloaded first, so its loaded points and selections
    // do not carry over.
    return openWorkshopForm<frmBatch>(owner);
}

} // namespace ephemtools

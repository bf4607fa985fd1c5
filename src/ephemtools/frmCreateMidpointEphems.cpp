/*
 * Drives two long runs: the midpoint build behind four buttons, and a conversion of the .dat files
 * without a window of its own. The button number selects the pair modes, which single-body files
 * are computed or copied first, and how much disk space is asked for. Sources must exist before
 * pairs are combined, so computing comes first, then copying, then the disk question, then the
 * midpoint files. The modes, the disk figure and the list of problems pass through shared state,
 * with LastBuildProblems cleared per run and shown when the run ends. Both entry points refuse to
 * start while another run is going on.
 */
#include "ephemtools/frmCreateMidpointEphems.h"

#include "core/AppState.h"
#include "engine/DayFileLoaders.h"
#include "ephemtools/EphemToolsState.h"
#include "ephemtools/MidpointEphems.h"
#include "forms/FileDialogs.h"
#include "forms/Forms.h"
#include "forms/LongRun.h"
#include "platform/FileSystem.h"
#include "platform/GeneralHelpers.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WaitCursor.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStorageInfo>
#include <cmath>

namespace ephemtools {

namespace {

// 1,024,000 bytes, neither a million nor 1,048,576. Free and required space are both divided by
// it, so the comparison holds whatever the unit is called.
constexpr double Disk_Unit = 1024000.0; // the "MB" of the disk question

// The pair modes of each button, in order.
QList<std::int16_t> modesOf(std::int16_t index)
{
    // Button 3 falls to the default, and so would any number out of range, so the range check is
    // left to the caller. The modes have to agree with the order of the captions in the
    // constructor.
    switch (index) {
    case 0:
        return { 1 };
    case 1:
        return { 2, 4 };
    case 2:
        return { 3, 5 };
    default:
        return { 6 };
    }
}

// Says what the run could not do: files not written, copies and pairs skipped.
void reportBuildProblems(const QString& title)
{
    // Silent when nothing went wrong, so every exit after the work has started can call it without
    // a condition.
    const BuildProblems& p = LastBuildProblems;
    if (p.empty())
        return;
    QStringList lines;
    auto section = [&lines](const QString& heading, const QStringList& items) {
        if (items.isEmpty())
            return;
        // At most 20 names are listed for each heading to keep the message box usable: 25 failures
        // give 20 lines and "... and 5 more".
        lines << heading;
        lines << items.mid(0, 20);
        if (items.size() > 20)
            lines << QStringLiteral("... and %1 more").arg(items.size() - 20);
    };
    section(QStringLiteral("Files that could not be written:"), p.Write_Errors);
    section(QStringLiteral("Copies skipped (no complete source file):"), p.Skipped_Copies);
    section(QStringLiteral("Midpoint files skipped (a source file is missing or not of its series' length):"),
        p.Skipped_Pairs);
    platform::MsgBox(lines.join(QStringLiteral("\r\n")), platform::vbExclamation, title);
}

QString diskText(double units)
{
    // Up to four decimals, as the fixed-point figure prints.
    QString t = QString::number(std::floor(units * 10000.0) / 10000.0, 'f', 4);
    // Four decimals are always printed, so the zeros removed stand after the point: "100.0000"
    // becomes "100." here and "100" below, and "12.5000" becomes "12.5".
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t;
}

} // namespace

qint64 midpointRunBytes(std::int16_t Index)
{
    // Each pair counts two files in each of the two series, so 10 pairs are sized as 40 files.
    qint64 pairs = 0;
    for (std::int16_t mode : modesOf(Index))
        pairs += midpointPairs(mode).size();
    return pairs * 2
        * (dayfiles::binaryFileBytes(dayfiles::Series_1750) + dayfiles::binaryFileBytes(dayfiles::Series_1900));
}

bool Get_directory_of_DAT_ephems()
{
    // Only the folder is used; the chosen file is not opened.
    auto& s = core::Settings;
    // One setting is both the dialog's first folder and the place the choice is stored, so a later
    // call opens where the last one ended unless the caller sets it first, as the midpoint build
    // does.
    return forms::askFileName(
        { .kind = platform::DialogKind::Open,
            .title = QStringLiteral("Specify where ZaraZazu ephems are located"),
            .defaultExt = QStringLiteral("dat"),
            .initDir
            = s.ZARAZAZU_EPHEMSParsedPathName.isEmpty() ? platform::App_Path() : s.ZARAZAZU_EPHEMSParsedPathName,
            .fileName = QStringLiteral("EPHEM001.dat"),
            .filter = QStringLiteral("ZaraZazu Ephem Files (*.dat) | *.dat"),
            .folder = &s.ZARAZAZU_EPHEMSParsedPathName })
        .has_value();
}

frmCreateMidpointEphems::frmCreateMidpointEphems(QWidget* owner)
    : QWidget(owner, forms::OwnedWindowFlags)
{
    setObjectName(QStringLiteral("frmCreateMidpointEphems"));
    setWindowTitle(QStringLiteral("Create midpoint ephems"));
    // The position of a caption is the Index its button passes on, so reordering them means
    // changing modesOf and the Index tests of the click handler as well.
    static const std::array<const char*, 4> captions { "Create core midpoint ephemerides",
        "Create core+7 New Astrobodies midpoint ephemerides", "Create core+11 Group One Asteroids midpoint ephemerides",
        "Create 7 New Astrobodies+11 Group One Asteroids midpoint ephemerides" };
    // The design's width, widened where a caption needs more in the fonts we ship.
    int width = 3600;
    // 3600 twips is the least width. The longest caption plus 24 pixels can raise it, and the
    // label, all four buttons and the window then share the result.
    for (const char* c : captions)
        width
            = std::max(width, int(platform::ui::pixelsToTwips(fontMetrics().horizontalAdvance(QLatin1String(c)) + 24)));
    Label2 = platform::ui::addLabel(this, QStringLiteral("Label2"),
        QStringLiteral("Click a button below to create midpoint ephemerides"), { 60, 60, width, 465 });
    Label2->setWordWrap(true);
    // Button tops are 600, 1200, 1800 and 2400 twips. The last one ends at 2940, which leaves 90
    // twips below it in the window height of 3030.
    for (int k = 0; k < 4; ++k) {
        QPushButton* b = platform::ui::addButton(this, QStringLiteral("cmdCreateMidpointEphems"),
            QLatin1String(captions[std::size_t(k)]), { 60, 600 + 600 * k, width, 540 });
        b->setProperty("Index", k);
        connect(b, &QPushButton::clicked, this, [this, k] { cmdCreateMidpointEphems_Click(std::int16_t(k)); });
        cmdCreateMidpointEphems[std::size_t(k)] = b;
    }
    setFixedSize(platform::ui::twipsToPixels(width + 120), platform::ui::twipsToPixels(3030));
}

void frmCreateMidpointEphems::cmdCreateMidpointEphems_Click(std::int16_t Index)
{
    if (Index < 0 || Index > 3)
        return;
    // One run at a time (during another, said before anything is asked): the buttons stay
    // disabled until it ends. Cancel_me's Cancel, or closing this window, stops it at the
    // next file or pair.
    if (!forms::noRunInProgress(
            this, QStringLiteral("Midpoint ephemerides cannot be created"), QStringLiteral("Create them")))
        return;
    forms::LongRun run(this);
    if (!run.began())
        return;
    for (QPushButton* b : cmdCreateMidpointEphems)
        b->setEnabled(false);
    // Closing the window can destroy it while the run is still inside this method. The guarded
    // pointer turns null then, and finish leaves the buttons alone.
    QPointer<frmCreateMidpointEphems> self(this);
    auto finish = [&self] {
        if (self)
            for (QPushButton* b : self->cmdCreateMidpointEphems)
                b->setEnabled(true);
    };
    const QString title = QStringLiteral("Create midpoint ephems");
    LastBuildProblems = {};
    platform::makeFolder(ephemsBasicFolder());

    // Buttons 0 to 2 include the core points, whose files are computed here from the .dat folder.
    // Button 3 pairs only the two copied families and skips the folder dialog and this step.
    if (Index <= 2) {
        // Replaces the folder of an earlier choice, so the dialog starts in the engine's own
        // ephemeris folder each time.
        core::Settings.ZARAZAZU_EPHEMSParsedPathName = engine::ephemFolder();
        if (!Get_directory_of_DAT_ephems()) {
            finish();
            return;
        }
        QString why;
        if (!tablesCoverSeries(&why)) {
            platform::MsgBox(why, platform::vbCritical, title);
            finish();
            return;
        }
        run.showProgress(forms::RunProgress::TextWithCancel);
        Create_body_ephems(run);
        run.closeProgress();
        if (run.stopWanted()) {
            reportBuildProblems(title);
            finish();
            return;
        }
    }
    // Copies come before any midpoint work because a pair whose source file is missing is skipped.
    // Button 3 needs both families and passes through both tests.
    if (Index == 1 || Index == 3)
        Copy_7_ephems();
    if (Index == 2 || Index == 3)
        Copy_11_ephems();

    // The space is measured where the files go: the file system of the ephemeris folder.
    const QString target = engine::ephemFolder();
    platform::makeFolder(target);
    const QStorageInfo storage(target);
    // A file system that cannot be examined counts as 0 bytes free, so the run is refused further
    // down when it needs space.
    const double freeBytes = storage.isValid() ? double(storage.bytesAvailable()) : 0.0;
    // Free space is rounded down and the need below is rounded up, so rounding never lets a run
    // through: 1,500,000 bytes free count as 1.4648, while 1,500,000 bytes needed count as 2.
    MidpointBuild.Free_Disk_MB = std::floor(freeBytes / Disk_Unit * 10000.0) / 10000.0;
    const double required = std::ceil(double(midpointRunBytes(Index)) / Disk_Unit);
    const QString question = QStringLiteral("Disk space required = %1 MB").arg(required, 0, 'f', 0)
        + QStringLiteral("\r\n\r\nDisk space available = ") + diskText(MidpointBuild.Free_Disk_MB)
        + QStringLiteral(" MB\r\n\r\nDo you wish to continue?");
    if (platform::MsgBox(
            question, platform::vbYesNo | platform::vbQuestion, QStringLiteral("Create midpoint ephem files?"))
        != platform::vbYes) {
        reportBuildProblems(title);
        finish();
        return;
    }
    // Checked after the question, so a Yes does not override a shortage. Exactly enough space
    // passes.
    if (MidpointBuild.Free_Disk_MB < required) {
        platform::MsgBox(QStringLiteral("You do not have enough free space on your drive to create the ephems. Free up "
                                        "space, then try again"),
            platform::vbCritical, QStringLiteral("Not enough space on drive"));
        reportBuildProblems(title);
        finish();
        return;
    }
    run.showProgress(forms::RunProgress::TextWithCancel);
    {
        // The inner block ends the wait cursor before the progress window closes and the problem
        // list is shown.
        platform::ui::WaitCursor hourglass;
        for (std::int16_t mode : modesOf(Index)) {
            CreateMPEphems(run, mode);
            // Without this test a stop during mode 2 of button 1 would still go on to mode 4.
            if (run.stopWanted())
                break;
        }
    }
    run.closeProgress();
    reportBuildProblems(title);
    finish();
}

void openCreateMidpointEphems()
{
    forms::openForm<frmCreateMidpointEphems>();
}

void runConvertZaraZazuEphems()
{
    // One run at a time (during another, said before anything is asked); it holds the
    // thread to its end.
    if (!forms::noRunInProgress(
            nullptr, QStringLiteral("ZaraZazu ephemerides cannot be converted"), QStringLiteral("Convert them")))
        return;
    forms::LongRun run(nullptr);
    if (!run.began())
        return;
    // Unlike the midpoint build, the folder setting is not preset, so the dialog opens at the last
    // folder used.
    if (!Get_directory_of_DAT_ephems())
        return;
    const QString title = QStringLiteral("Convert ZaraZazu ephems");
    QString why;
    if (!tablesCoverSeries(&why)) {
        platform::MsgBox(why, platform::vbCritical, title);
        return;
    }
    // Cleared only once the folder and the tables are accepted; a cancelled conversion leaves the
    // list of the run before it untouched.
    LastBuildProblems = {};
    run.showProgress(forms::RunProgress::Text);
    {
        platform::ui::WaitCursor hourglass;
        Make_EPH_Files_from_DAT(run);
    }
    run.closeProgress();
    reportBuildProblems(title);
}

} // namespace ephemtools

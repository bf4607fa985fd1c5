/*
 * Helpers shared by the synchronization windows, covering button painting, help text and the two
 * ends of loading a group file. A load starts with groupFileToLoad, which settles the path and
 * tells the caller whether to go on. If points were missing, reportMissingEphemerisFiles closes
 * it, working on the message text and point counts held in shared program state.
 */
#include "synch/WindowParts.h"

#include "chartfiles/ChartFilesState.h"
#include "chartfiles/ExtraBodies.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "forms/FileDialogs.h"
#include "platform/GeneralHelpers.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "synch/SynchRuns.h"
#include "synch/SynchState.h"

#include <QFileInfo>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

namespace synch {

void WrapButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // The style draws only the button face; with the text left in, it would also paint the caption
    // itself, beneath the wrapped one.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    // Two pixels come off each side, so contents 80 wide leave 76 for the caption.
    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).adjusted(2, 0, -2, 0);
    painter.drawItemText(area, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, option.palette, isEnabled(),
        caption, QPalette::ButtonText);
}

QString helpText(const QStringList& lines, std::initializer_list<int> doubleBreakAfter)
{
    QString text;
    for (int i = 0; i < lines.size(); ++i) {
        text += lines.at(i) + core::Run.CRLF;
        // i counts from 0, the break numbers from 1: three lines with {2} get the blank line after
        // the second.
        if (std::find(doubleBreakAfter.begin(), doubleBreakAfter.end(), i + 1) != doubleBreakAfter.end())
            text += core::Run.CRLF;
    }
    return text;
}

bool groupFileToLoad(QString& path, bool chosen, const QString& title, const QString& extension, const QString& filter)
{
    // A priority or planet list holds a line per point: a larger file, or one that is no
    // ordinary file, is no such list. A missing one has the message below.
    if (chosen
        && !forms::askFileName({ .kind = platform::DialogKind::Open,
            .title = title,
            .defaultExt = extension,
            .initDir = platform::App_Path(),
            .fileName = path,
            .filter = filter,
            .path = &path,
            .reads = synchcalc::Max_Synch_File_Bytes }))
        return false;
    // Also reached without the dialog, so a preset path is checked too.
    if (!QFileInfo::exists(path)) {
        platform::MsgBox(QStringLiteral("You do not have a file called ") + path,
            platform::vbExclamation | platform::vbOKOnly, QStringLiteral("File not found"));
        return false;
    }
    return platform::pickedFileReadable(path, synchcalc::Max_Synch_File_Bytes);
}

void reportMissingEphemerisFiles()
{
    // A reference, so the heading is put before the collected names in the shared string itself.
    QString& text = core::Run.Group_Load_Messages;
    const QString& crlf = core::Run.CRLF;
    text = QStringLiteral("You are missing the following ephemeris files. Please add them NOW, then click OK, then "
                          "select your group again.")
        + crlf + crlf + text;
    platform::MsgBox(text, platform::vbCritical | platform::vbOKOnly, QStringLiteral("Missing ephemeris files"));
    // The rescan waits until the message closes, since its text asks the user to add the files
    // before clicking OK.
    core::Tables.Num_Bodies = 21;
    chartfiles::ExtraBodies.Num_Midpoint_Files_Found = 0;
    chartfiles::Find_Midpoint_Ephem_Files();
}

} // namespace synch

/*
 * Moves plain text between files and rich-text panes. Loading reads and decodes the bytes before
 * it touches the pane, so a failed read leaves the old text on show. Saving goes the other way,
 * and the encoding a load reports for an outside file can be handed back to the save to keep that
 * file's form.
 */
#include "interp/PlainTextPanes.h"

#include "platform/PickedFiles.h"
#include "platform/RuntimeError.h"
#include "platform/UiServices.h"
#include "platform/ui/RichTextBox.h"

#include <QDir>
#include <QFileInfo>

namespace interp {

PaneLoad loadPlainTextPane(
    platform::ui::RichTextBox* pane, const QString& path, platform::TextEncoding* outsideEncoding)
{
    QByteArray bytes;
    try {
        bytes = platform::readFileBytes(path, Max_Pane_File_Bytes);
    } catch (const platform::RuntimeError& e) {
        // Both tests must agree before the file counts as Missing, which stays silent; a not-found
        // error for a path that does exist is reported and returns Failed.
        if (e.number() == platform::errFileNotFound && !QFileInfo::exists(path))
            return PaneLoad::Missing;
        platform::tellFileNotRead(path, e);
        return PaneLoad::Failed;
    }
    if (outsideEncoding) {
        platform::DecodedText decoded = platform::decodeOutsideText(bytes);
        pane->setText(decoded.text);
        *outsideEncoding = decoded.encoding;
    } else {
        pane->setText(platform::fromSingleByte(bytes));
    }
    return PaneLoad::Loaded;
}

bool savePlainTextPane(
    const platform::ui::RichTextBox* pane, const QString& path, const platform::TextEncoding& encoding)
{
    const QString text = pane->Text();
    // Only an encoding without unicode is checked for loss: a Greek alpha bound for a Latin-1
    // file, for example, brings up the question before anything is written.
    if (!encoding.unicode) {
        const QStringList lost = platform::charactersNotEncoded(text, encoding);
        if (!lost.isEmpty()
            && platform::MsgBox(QStringLiteral("The file %1 is written in single bytes, which cannot hold these "
                                               "characters; they would be saved as \"?\":\r\n%2\r\n\r\nSave anyway?")
                                    .arg(QDir::toNativeSeparators(path), platform::characterListText(lost)),
                   platform::vbOKCancel | platform::vbExclamation, QStringLiteral("Characters not kept"))
                != platform::vbOK)
            return false;
    }
    QString error;
    if (platform::writeFileWhole(path, platform::encodeText(text, encoding), &error))
        return true;
    platform::MsgBox(QStringLiteral("The file %1 could not be written (%2). Nothing was saved.")
                         .arg(QDir::toNativeSeparators(path), error),
        platform::vbExclamation);
    return false;
}

} // namespace interp

#include "interp/PlainTextPanes.h"

#include "platform/RuntimeError.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/RichTextBox.h"

#include <QDir>

namespace interp {

PaneLoad loadPlainTextPane(platform::ui::RichTextBox* pane, const QString& path)
{
    QByteArray bytes;
    try {
        bytes = platform::readFileBytes(path);
    } catch (const platform::RuntimeError& e) {
        if (e.number() == platform::errFileNotFound)
            return PaneLoad::Missing;
        platform::MsgBox(QStringLiteral("The file %1 could not be read (%2). The window keeps what it showed.")
                             .arg(QDir::toNativeSeparators(path), e.description()),
            platform::vbExclamation);
        return PaneLoad::Failed;
    }
    pane->setText(platform::fromSingleByte(bytes));
    return PaneLoad::Loaded;
}

bool savePlainTextPane(const platform::ui::RichTextBox* pane, const QString& path)
{
    QString error;
    if (platform::writeFileWhole(path, platform::toSingleByte(pane->Text()), &error))
        return true;
    platform::MsgBox(QStringLiteral("The file %1 could not be written (%2). Nothing was saved.")
                         .arg(QDir::toNativeSeparators(path), error),
        platform::vbExclamation);
    return false;
}

} // namespace interp

/*
 * Routes message boxes, input boxes and common dialogs through one replaceable set of handlers,
 * and keeps the process-wide state around them. Each piece of state is a function-local static
 * handed out by reference, so it is built on first use and callers change it in place. A common
 * dialog runs on a copy of the caller's CommonDialog, which is written back only when the user
 * accepts. The remaining functions are plain text and path helpers for filters, start folders and
 * default extensions.
 */
#include "platform/UiServices.h"

#include "platform/Message.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>

namespace platform {

UiHandlers quietUiHandlers()
{
    UiHandlers h;
    h.msgBox = [](const QString& prompt, int style, const QString& title) {
        std::fprintf(stderr, "[%s] %s\n", qPrintable(title), qPrintable(prompt));
        // Only the button bits choose the answer: vbYesNo + vbQuestion is 36, 36 & 7 is 4, so the
        // result is vbYes whatever the icon.
        switch (msgBoxButtons(style)) {
        case vbOKCancel:
            return int(vbOK);
        case vbAbortRetryIgnore:
            return int(vbAbort);
        case vbYesNoCancel:
        case vbYesNo:
            return int(vbYes);
        case vbRetryCancel:
            return int(vbRetry);
        default:
            return int(vbOK);
        }
    };
    h.inputBox = [](const QString&, const QString&, const QString&) -> std::optional<QString> { return std::nullopt; };
    h.commonDialog = [](DialogKind, CommonDialog&) { return false; };
    return h;
}

namespace {

QPointer<QObject>& overWindow()
{
    static QPointer<QObject> window;
    return window;
}

} // namespace

// Saves the window in force and puts its own in place; the destructor puts the saved one back.
// This nests correctly only when the objects end in reverse order of creation, as local variables
// do. The saved window is held by a QPointer, so if it is destroyed in the meantime null is
// restored instead of a dangling pointer.
DialogsOver::DialogsOver(QObject* window)
    : saved_(overWindow())
{
    overWindow() = window;
}

DialogsOver::~DialogsOver()
{
    overWindow() = saved_;
}

QObject* dialogsOver()
{
    return overWindow().data();
}

UiHandlers& uiHandlers()
{
    static UiHandlers handlers = quietUiHandlers();
    return handlers;
}

QString& printerOutputFile()
{
    static QString file;
    return file;
}

bool& printerDialogAccepted()
{
    static bool accepted = false;
    return accepted;
}

int MsgBox(const QString& prompt, int style, const QString& title)
{
    return uiHandlers().msgBox(prompt, style, title.isEmpty() ? QStringLiteral("Calvorin_Pro") : title);
}

int MsgBox(const Message& message)
{
    return MsgBox(message.text, message.style, message.title);
}

Message researchRunNotice(const QString& text)
{
    return { text, vbInformation | vbOKOnly, QStringLiteral("Research run in progress") };
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    auto answer = uiHandlers().inputBox(prompt, title.isEmpty() ? QStringLiteral("Calvorin_Pro") : title, defaultText);
    return answer ? *answer : QString();
}

static bool show(DialogKind kind, CommonDialog& d)
{
    // The handler edits a copy, so a cancelled dialog leaves every property of d untouched,
    // whatever the handler wrote before giving up.
    CommonDialog work = d;
    // The colour and printer dialogs show titles of their own: the title the shared dialog
    // keeps is a file dialog's (the last one shown), which they never take.
    if (kind == DialogKind::Color)
        work.DialogTitle = QString::fromLatin1(ColorDialogTitle);
    else if (kind == DialogKind::Printer)
        work.DialogTitle = QString::fromLatin1(PrinterDialogTitle);
    if (!uiHandlers().commonDialog(kind, work))
        return false;
    if (kind == DialogKind::Open || kind == DialogKind::Save) {
        // The extension is added before FileTitle is taken, so both carry it: "/data/chart" with
        // DefaultExt "opt" gives "/data/chart.opt" and "chart.opt".
        work.FileName = withDefaultExtension(QDir::fromNativeSeparators(work.FileName), work.DefaultExt);
        work.FileTitle = QFileInfo(work.FileName).fileName();
    }
    // Puts the caller's title back before the copy is stored, or a colour or printer title would
    // turn up in the next file dialog.
    work.DialogTitle = d.DialogTitle;
    d = work;
    return true;
}

bool CommonDialog::ShowOpen()
{
    return show(DialogKind::Open, *this);
}
bool CommonDialog::ShowSave()
{
    return show(DialogKind::Save, *this);
}
std::optional<QString> CommonDialog::chooseFile(DialogKind kind)
{
    // Any kind other than Save shows the Open dialog.
    const bool accepted = kind == DialogKind::Save ? ShowSave() : ShowOpen();
    if (!accepted)
        return std::nullopt;
    return FileName;
}

bool CommonDialog::ShowColor()
{
    return show(DialogKind::Color, *this);
}
bool CommonDialog::ShowPrinter()
{
    const bool accepted = show(DialogKind::Printer, *this);
    // Written on cancel too, so a cancelled dialog withdraws an earlier acceptance.
    printerDialogAccepted() = accepted;
    // The dialog's answer belongs to the print of the command that showed it, which begins
    // its document before control goes back to the event loop. A command that stops after
    // the dialog must not hand the answer to a later print without one.
    if (accepted)
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app, [] { printerDialogAccepted() = false; }, Qt::QueuedConnection);
    return accepted;
}

QList<FilterEntry> parseFilter(const QString& filter)
{
    QList<FilterEntry> entries;
    const QStringList parts = filter.split('|');
    // Parts are taken in pairs, and a last description without patterns is dropped: "A|*.a|B" has
    // three parts and gives one entry. An empty filter has one part and gives none.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        FilterEntry e;
        e.description = parts[i].trimmed();
        for (const QString& p : parts[i + 1].split(';', Qt::SkipEmptyParts))
            if (!p.trimmed().isEmpty())
                e.patterns << p.trimmed();
        entries << e;
    }
    return entries;
}

bool filterMatches(const QStringList& patterns, const QString& fileName)
{
    for (const QString& p : patterns) {
        // The converted pattern is anchored at both ends, so "*.opt" matches CHART.OPT but not
        // chart.opt.bak.
        const QRegularExpression re(
            QRegularExpression::wildcardToRegularExpression(p), QRegularExpression::CaseInsensitiveOption);
        if (re.match(fileName).hasMatch())
            return true;
    }
    return false;
}

QString dialogStartFolder(const QString& initDir)
{
    const QString dir = QDir::fromNativeSeparators(initDir);
    if (dir.isEmpty())
        return QString();
    QFileInfo info(dir);
    // Folders are tested first, so an existing folder with a dot in its name is not taken for a
    // file.
    if (info.isDir())
        return info.absoluteFilePath();
    // A missing path with a suffix counts as a file: "/data/run.opt" gives "/data" even before
    // run.opt exists. A missing path without one is returned as it stands.
    if (info.exists() || !info.suffix().isEmpty())
        return info.absolutePath();
    return dir;
}

QString withDefaultExtension(const QString& fileName, const QString& defaultExt)
{
    if (fileName.isEmpty() || defaultExt.isEmpty())
        return fileName;
    // Whatever follows the last dot counts as an extension, so "run.v2" stays "run.v2".
    if (!QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    QString ext = defaultExt;
    // DefaultExt may be given as "opt" or ".opt"; both give one dot.
    if (ext.startsWith('.'))
        ext.remove(0, 1);
    return fileName + '.' + ext;
}

} // namespace platform

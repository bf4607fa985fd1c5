#include "platform/ui/WidgetDialogs.h"

#include "platform/ui/Printer.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>

namespace platform::ui {
namespace {

// The window a DialogsOver names while it is shown, else the window the user is in.
QWidget* dialogParent()
{
    if (auto* over = qobject_cast<QWidget*>(dialogsOver()); over && over->isVisible())
        return over->window();
    return QApplication::activeWindow();
}

// A prompt too tall for the screen (a batch's listing of many problems) shows the first
// lines that fit and "...", and the whole text under "Show Details...", where it scrolls.
// The height is the text's wrapped at the box's widest label (500 pixels) plus room for the
// title, the margins and the buttons.
void fitToScreen(QMessageBox& box, const QString& prompt)
{
    const QScreen* screen = box.parentWidget() ? box.parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const int room = screen->availableGeometry().height() * 2 / 3;
    const QFontMetrics metrics(box.font());
    const auto tall = [&](const QString& text) {
        return metrics.boundingRect(QRect(0, 0, 500, 1 << 20), Qt::TextWordWrap, text).height() + 8 * metrics.height()
            > room;
    };
    if (!tall(prompt))
        return;
    QStringList lines = prompt.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    const auto shown
        = [&](qsizetype n) { return QStringList(lines.mid(0, n)).join(QLatin1Char('\n')) + QStringLiteral("\n..."); };
    qsizetype n = lines.size() - 1;
    while (n > 1 && tall(shown(n)))
        --n;
    box.setText(shown(n));
    box.setDetailedText(lines.join(QLatin1Char('\n')));
}

int showMessageBox(const QString& prompt, int style, const QString& title)
{
    QMessageBox box(dialogParent());
    box.setWindowTitle(title);
    box.setText(prompt);
    fitToScreen(box, prompt);
    switch (msgBoxIcon(style)) {
    case vbCritical:
        box.setIcon(QMessageBox::Critical);
        break;
    case vbQuestion:
        box.setIcon(QMessageBox::Question);
        break;
    case vbExclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case vbInformation:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    struct B {
        QMessageBox::StandardButton button;
        int answer;
    };
    QList<B> buttons;
    switch (msgBoxButtons(style)) {
    case vbOKCancel:
        buttons = { { QMessageBox::Ok, vbOK }, { QMessageBox::Cancel, vbCancel } };
        break;
    case vbAbortRetryIgnore:
        buttons
            = { { QMessageBox::Abort, vbAbort }, { QMessageBox::Retry, vbRetry }, { QMessageBox::Ignore, vbIgnore } };
        break;
    case vbYesNoCancel:
        buttons = { { QMessageBox::Yes, vbYes }, { QMessageBox::No, vbNo }, { QMessageBox::Cancel, vbCancel } };
        break;
    case vbYesNo:
        buttons = { { QMessageBox::Yes, vbYes }, { QMessageBox::No, vbNo } };
        break;
    case vbRetryCancel:
        buttons = { { QMessageBox::Retry, vbRetry }, { QMessageBox::Cancel, vbCancel } };
        break;
    default:
        buttons = { { QMessageBox::Ok, vbOK } };
        break;
    }
    QMessageBox::StandardButtons all;
    for (const B& b : buttons)
        all |= b.button;
    box.setStandardButtons(all);
    const int def = msgBoxDefaultButton(style);
    if (def < buttons.size())
        box.setDefaultButton(buttons[def].button);
    const auto pressed = QMessageBox::StandardButton(box.exec());
    for (const B& b : buttons)
        if (b.button == pressed)
            return b.answer;
    // Closing the box: Cancel where there is one, else the only button.
    for (const B& b : buttons)
        if (b.answer == vbCancel || b.answer == vbNo)
            return b.answer;
    return buttons.front().answer;
}

QString qtFilter(const QString& filter)
{
    QStringList out;
    for (const FilterEntry& e : parseFilter(filter)) {
        QStringList pats;
        for (const QString& p : e.patterns) {
            pats << p;
            if (p.toLower() != p.toUpper())
                pats << p.toUpper() << p.toLower();
        }
        pats.removeDuplicates();
        QString desc = e.description;
        desc.replace('(', '[').replace(')', ']');
        out << desc + " (" + pats.join(' ') + ")";
    }
    return out.join(";;");
}

bool showCommonDialog(DialogKind kind, CommonDialog& d)
{
    switch (kind) {
    case DialogKind::Open:
    case DialogKind::Save: {
        QFileDialog dlg(dialogParent(), d.DialogTitle, dialogStartFolder(d.InitDir), qtFilter(d.Filter));
        dlg.setObjectName(QStringLiteral("FileDialog"));
        dlg.setAcceptMode(kind == DialogKind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // The file must exist only when the flags say so; without that flag an open dialog
        // also takes a name that is not there yet (a command that only wants a folder
        // proposes a name and uses the folder the user accepts it in). The desktop's own
        // open dialogs insist on an existing file, so such a dialog is always Qt's.
        const bool mustExist = kind == DialogKind::Open && (d.Flags & cdlOFNFileMustExist);
        dlg.setFileMode(mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        if (kind == DialogKind::Open && !mustExist)
            dlg.setOption(QFileDialog::DontUseNativeDialog);
        if (!(d.Flags & cdlOFNOverwritePrompt))
            dlg.setOption(QFileDialog::DontConfirmOverwrite);
        if (!d.DefaultExt.isEmpty())
            dlg.setDefaultSuffix(d.DefaultExt);
        const QStringList filters = dlg.nameFilters();
        if (d.FilterIndex >= 1 && d.FilterIndex <= filters.size())
            dlg.selectNameFilter(filters[d.FilterIndex - 1]);
        if (!d.FileName.isEmpty())
            dlg.selectFile(d.FileName);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return false;
        d.FileName = dlg.selectedFiles().front();
        return true;
    }
    case DialogKind::Color: {
        const QColor initial(int(d.Color & 0xFF), int((d.Color >> 8) & 0xFF), int((d.Color >> 16) & 0xFF));
        const QColor c = QColorDialog::getColor(initial, dialogParent(), d.DialogTitle);
        if (!c.isValid())
            return false;
        d.Color = std::uint32_t(c.red()) | (std::uint32_t(c.green()) << 8) | (std::uint32_t(c.blue()) << 16);
        return true;
    }
    case DialogKind::Printer: {
        // The dialog sets up the program's shared printer, which keeps the choice for the
        // following print commands. Without an installed printer it offers PDF output.
        Printer& shared = printer();
        QPrinter& qp = shared.qprinter();
        if (!Printer::printerInstalled() && qp.outputFileName().isEmpty()) {
            qp.setOutputFormat(QPrinter::PdfFormat);
            qp.setOutputFileName(Printer::defaultPdfFile());
        }
        if (d.Copies > 0)
            qp.setCopyCount(d.Copies);
        QPrintDialog dlg(&qp, dialogParent());
        if (!d.DialogTitle.isEmpty())
            dlg.setWindowTitle(d.DialogTitle);
        if (dlg.exec() != QDialog::Accepted)
            return false;
        d.Copies = qp.copyCount();
        shared.settingsChanged();
        return true;
    }
    }
    return false;
}

} // namespace

UiHandlers widgetUiHandlers()
{
    UiHandlers h;
    h.msgBox = showMessageBox;
    h.inputBox = [](const QString& prompt, const QString& title, const QString& def) -> std::optional<QString> {
        bool ok = false;
        const QString text = QInputDialog::getText(dialogParent(), title, prompt, QLineEdit::Normal, def, &ok);
        if (!ok)
            return std::nullopt;
        return text;
    };
    h.commonDialog = showCommonDialog;
    return h;
}

void installWidgetUiHandlers()
{
    uiHandlers() = widgetUiHandlers();
}

} // namespace platform::ui

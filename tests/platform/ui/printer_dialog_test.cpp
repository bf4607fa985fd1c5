// The dialogs of the widget layer. The printer dialog: cancelling is reported as cancel
// and changes nothing; accepting sets up the shared printer, which offers PDF output when
// no printer is installed. The file dialogs: the mode the flags ask for.
#include "platform/UiServices.h"
#include "platform/ui/Printer.h"
#include "platform/ui/WidgetDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace platform;

// Answers the printer dialog as soon as it is open.
void answerPrintDialog(int result)
{
    QTimer::singleShot(0, [result] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QPrintDialog*>(w); dialog && dialog->isVisible()) {
                dialog->done(result);
                return;
            }
        answerPrintDialog(result); // not open yet
    });
}

struct WidgetPrinterDialog : ::testing::Test {
    UiHandlers saved = uiHandlers();
    void SetUp() override { ui::installWidgetUiHandlers(); }
    void TearDown() override { uiHandlers() = saved; }
};

TEST_F(WidgetPrinterDialog, CancelIsReportedAndAcceptanceSetsUpTheSharedPrinter)
{
    ui::Printer& shared = ui::printer();
    shared.Scale(0, 0, 100, 100);
    CommonDialog d;
    d.Copies = 2;
    answerPrintDialog(QDialog::Rejected);
    EXPECT_FALSE(d.ShowPrinter());
    EXPECT_EQ(d.Copies, 2);
    EXPECT_DOUBLE_EQ(shared.ScaleWidth, 100) << "a cancelled dialog changes nothing";

    answerPrintDialog(QDialog::Accepted);
    EXPECT_TRUE(d.ShowPrinter());
    EXPECT_GE(d.Copies, 1);
    // The printer takes the dialog's page: its default scale is laid anew.
    EXPECT_NEAR(shared.ScaleWidth, shared.pagePixels().width() * 1440 / shared.resolution(), 1e-6);
    if (!ui::Printer::printerInstalled()) {
        EXPECT_EQ(shared.qprinter().outputFormat(), QPrinter::PdfFormat);
        EXPECT_FALSE(shared.qprinter().outputFileName().isEmpty());
    }
}

} // namespace

namespace {

// Acts on the file dialog as soon as it is open: `act` gets the dialog (it accepts or
// rejects it); what the dialog was asked to be is noted before.
struct SeenFileDialog {
    QFileDialog::FileMode mode = QFileDialog::Directory;
    QFileDialog::AcceptMode accept = QFileDialog::AcceptSave;
    bool native = true;
};
void answerFileDialog(SeenFileDialog& seen, std::function<void(QDialog*)> act)
{
    QTimer::singleShot(0, [&seen, act] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) {
                seen.mode = dialog->fileMode();
                seen.accept = dialog->acceptMode();
                seen.native = !dialog->testOption(QFileDialog::DontUseNativeDialog);
                act(dialog);
                return;
            }
        answerFileDialog(seen, act); // not open yet
    });
}

// The file dialogs honour the flags: an open dialog insists on an existing file only with
// "file must exist"; without it a name that is not there is taken, so a command that only
// wants a folder gets an empty one. A save dialog takes any name.
TEST_F(WidgetPrinterDialog, FileDialogsHonourTheFileMustExistFlag)
{
    QTemporaryDir empty;
    const QString proposed = empty.filePath(QStringLiteral("does_not_matter.opt"));
    struct Case {
        DialogKind kind;
        long flags;
        QFileDialog::FileMode mode;
        QFileDialog::AcceptMode accept;
    };
    const Case cases[] = {
        { DialogKind::Open, cdlOFNOverwritePrompt | cdlOFNPathMustExist, QFileDialog::AnyFile,
            QFileDialog::AcceptOpen },
        { DialogKind::Open, cdlOFNPathMustExist | cdlOFNFileMustExist, QFileDialog::ExistingFile,
            QFileDialog::AcceptOpen },
        { DialogKind::Save, cdlOFNOverwritePrompt | cdlOFNPathMustExist, QFileDialog::AnyFile,
            QFileDialog::AcceptSave },
    };
    for (const Case& c : cases) {
        CommonDialog d;
        d.Flags = c.flags;
        d.InitDir = empty.path();
        d.FileName = proposed;
        d.DefaultExt = QStringLiteral("opt");
        d.Filter = QStringLiteral("Natal and Transit Data Files (*.opt) | *.opt");
        SeenFileDialog seen;
        // (A dialog that insists on an existing file would not take the name: cancelled.)
        const bool accept = c.mode == QFileDialog::AnyFile;
        answerFileDialog(seen, [accept](QDialog* dialog) { accept ? dialog->accept() : dialog->reject(); });
        const bool taken = c.kind == DialogKind::Open ? d.ShowOpen() : d.ShowSave();
        EXPECT_EQ(seen.mode, c.mode) << c.flags;
        EXPECT_EQ(seen.accept, c.accept) << c.flags;
        if (c.mode == QFileDialog::AnyFile) {
            EXPECT_TRUE(taken) << c.flags;
            EXPECT_EQ(d.FileName, proposed) << "a name not there yet, in the empty folder";
        }
        if (c.kind == DialogKind::Open && c.mode == QFileDialog::AnyFile) {
            EXPECT_FALSE(seen.native) << "the desktop's open dialogs insist on an existing file";
        }
    }
}

} // namespace

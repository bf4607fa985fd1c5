// The printer dialog of the widget layer: cancelling is reported as cancel and changes
// nothing; accepting sets up the shared printer, which offers PDF output when no printer
// is installed.
#include "platform/UiServices.h"
#include "platform/ui/Printer.h"
#include "platform/ui/WidgetDialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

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
        answerPrintDialog(result);  // not open yet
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

}  // namespace

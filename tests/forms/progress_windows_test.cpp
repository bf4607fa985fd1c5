// The progress bars, the Cancel windows and the title window's button.
#include "app/TitleScreen.h"
#include "core/AppState.h"
#include "forms/Forms.h"
#include "forms/ProgressWindows.h"
#include "tests/kit/Kit.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// How far the bar reaches: the columns, from the left, painted in the bar colour.
int barWidth(platform::ui::PictureBox* picture)
{
    const QImage image = picture->picture();
    const int y = image.height() / 2;
    int x = 0;
    while (x < image.width() && image.pixelColor(x, y) == QColor(255, 0, 0))
        ++x;
    return x;
}

class ProgressTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        forms::unloadForm<StatusDlg>();
        forms::unloadForm<frmStatus_with_Cancel>();
        forms::unloadForm<Cancel_me>();
        forms::unloadForm<TitleScreen>();
        kit::processEvents();
    }
};

} // namespace

TEST_F(ProgressTest, BarReachesDoneOverTotalAndIsNeverCleared)
{
    EXPECT_EQ(forms::loadedForm<StatusDlg>(), nullptr);
    forms::Show_Progress(1, 4); // loads and shows the window
    StatusDlg* dlg = forms::loadedForm<StatusDlg>();
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->windowTitle(), "% Completed");
    const int full = dlg->Picture2->width();
    ASSERT_GT(full, 0);
    EXPECT_NEAR(barWidth(dlg->Picture2), full / 4, 1);

    forms::Show_Progress(3, 4);
    EXPECT_NEAR(barWidth(dlg->Picture2), full * 3 / 4, 1);
    forms::Show_Progress(1, 4); // a smaller value leaves the longer bar
    EXPECT_NEAR(barWidth(dlg->Picture2), full * 3 / 4, 1);
    forms::Show_Progress(150, 100); // above 100 %: the full bar, no further
    EXPECT_EQ(barWidth(dlg->Picture2), full);
}

TEST_F(ProgressTest, CancelButtonsSetTheirStopFlags)
{
    core::Run.Batch_Cancelled = 0;
    forms::Show_Progress_With_Cancel(5, 10);
    ASSERT_NE(forms::loadedForm<frmStatus_with_Cancel>(), nullptr);
    EXPECT_EQ(kit::text("cmdCancel"), "Cancel");
    kit::click("cmdCancel");
    kit::click("cmdCancel");
    EXPECT_EQ(core::Run.Batch_Cancelled, 1);
    EXPECT_TRUE(forms::loadedForm<frmStatus_with_Cancel>()->isVisible()) << "the run unloads it, not Cancel";
    forms::unloadForm<frmStatus_with_Cancel>();
    kit::processEvents();

    core::Run.Midpoint_Build_Cancelled = -1;
    Cancel_me* cancel = forms::form<Cancel_me>();
    EXPECT_EQ(core::Run.Midpoint_Build_Cancelled, 0) << "loading Cancel_me clears the flag";
    EXPECT_EQ(cancel->windowTitle(), "Cancel this operation?");
    cancel->cmdCancel->click();
    EXPECT_EQ(core::Run.Midpoint_Build_Cancelled, -1);
}

TEST_F(ProgressTest, TitleButtonContinuesWhateverItSays)
{
    core::Run.TitleScreen_Continue = 0;
    TitleScreen* title = forms::form<TitleScreen>();
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(title->windowTitle(), "Calvorin_Pro [TM]");
    EXPECT_EQ(title->cmdOK->text(), "Loading Ephemerides");
    EXPECT_EQ(title->cmdOK->font().pointSizeF(), 9.0);
    EXPECT_EQ(title->Label2->text(), "Version 8.222");
    EXPECT_EQ(title->Label4->text(), "");
    kit::click("cmdOK");
    EXPECT_EQ(core::Run.TitleScreen_Continue, 1);
    EXPECT_EQ(forms::loadedForm<TitleScreen>(), nullptr);
    EXPECT_EQ(kit::findWidget("TitleScreen"), nullptr);
    // A later use creates it afresh.
    EXPECT_NE(forms::form<TitleScreen>(), title);
}

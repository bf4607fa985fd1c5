// The progress bars and the title window's button (the Cancel windows, with the run they
// stop, in long_run_test.cpp).
#include "app/TitleScreen.h"
#include "core/AppState.h"
#include "forms/Forms.h"
#include "forms/ProgressWindows.h"
#include "tests/kit/Kit.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <vector>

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
    // Every step shown as it is told, unless a test sets a pace of its own.
    void SetUp() override { forms::setScreenPace(0); }
    void TearDown() override
    {
        forms::setScreenPace(forms::Screen_Pace_Ms);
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

// Steps told faster than the pace: the caption and the bar change at most once an interval
// and at least once in each interval in which a step is told; what was told last shows
// once the run says so. On the pace's own clock (1 ms a look, 3 looks a step), so the
// figures do not depend on the machine's speed.
TEST_F(ProgressTest, StepsShowAtTheScreensPace)
{
    qint64 now = 0;
    forms::setScreenPace(40, [&now] { return ++now; });
    forms::Show_Progress_With_Cancel(0, 1000, QStringLiteral("Step %1 of %2"));
    frmStatus_with_Cancel* bar = forms::loadedForm<frmStatus_with_Cancel>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->windowTitle(), "Step 0 of 1000") << "the first step shows at once";
    std::vector<qint64> changed { now };
    QString shown = bar->windowTitle();
    int passes = 0;
    QTimer counter;
    counter.setInterval(0);
    QObject::connect(&counter, &QTimer::timeout, [&] { ++passes; });
    counter.start();
    for (int step = 1; step <= 1000; ++step) {
        ++now; // the step's own work
        forms::Show_Progress_With_Cancel(step, 1000, QStringLiteral("Step %1 of %2"));
        forms::yieldAtPace();
        if (bar->windowTitle() != shown) {
            shown = bar->windowTitle();
            changed.push_back(now);
            EXPECT_EQ(shown, QStringLiteral("Step %1 of 1000").arg(step)) << "each change shows the step in hand";
        }
    }
    counter.stop();
    // 3,000 ms of steps: one change per 40 ms, never two in one interval, none far apart.
    EXPECT_GE(changed.size(), 70u);
    EXPECT_LE(changed.size(), 76u);
    for (std::size_t k = 1; k < changed.size(); ++k) {
        EXPECT_GE(changed[k] - changed[k - 1], 40) << k;
        EXPECT_LE(changed[k] - changed[k - 1], 43) << k;
    }
    EXPECT_LE(passes, 76) << "the message loop runs at the same pace";
    EXPECT_GE(passes, 60);
    EXPECT_NE(bar->windowTitle(), "Step 1000 of 1000") << "the last step came within an interval";
    forms::showProgressNow();
    EXPECT_EQ(bar->windowTitle(), "Step 1000 of 1000");
    EXPECT_EQ(barWidth(bar->Picture2), bar->Picture2->width());

    // A status text is set at once, painted at the pace.
    QLabel label;
    label.setText(QStringLiteral("first"));
    forms::showStatusText(&label, QStringLiteral("second"));
    EXPECT_EQ(label.text(), "second");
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

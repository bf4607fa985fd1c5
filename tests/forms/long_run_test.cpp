// A long run as one object: its Cancel windows ask it to stop, it learns itself that the
// window that raised it closes or goes (and closes that window as it ends), it says once
// that it stopped, over that window, its progress window is owned by and opens over that
// window, and its progress window goes with the last step it was told.
#include "forms/Forms.h"
#include "forms/LongRun.h"
#include "forms/ProgressWindows.h"
#include "platform/ui/Twips.h"
#include "tests/kit/Kit.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// A window that raises runs, shown at a place of its own; `other` is where the user is.
class LongRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        forms::setScreenPace(0);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        raiser_ = makeWindow("frmRaiser", QRect(area.left() + area.width() / 2, area.top() + 120, 360, 260));
        other_ = makeWindow("frmOther", QRect(area.left() + 10, area.top() + 300, 200, 150));
    }
    void TearDown() override
    {
        forms::setScreenPace(forms::Screen_Pace_Ms);
        for (QWidget* w : { raiser_.data(), other_.data() })
            delete w;
        kit::processEvents();
    }

    static QPointer<QWidget> makeWindow(const char* name, const QRect& place)
    {
        auto* w = new QWidget(nullptr, forms::OwnedWindowFlags);
        w->setObjectName(QLatin1String(name));
        w->setGeometry(place);
        w->show();
        return w;
    }

    kit::UiScript ui_;
    QPointer<QWidget> raiser_, other_;
};

// The two progress windows with a Cancel, each with the window that holds the button.
struct CancelWindow {
    forms::RunProgress progress;
    const char* window;
};
constexpr CancelWindow Cancel_Windows[] = {
    { forms::RunProgress::WithCancel, "frmStatus_with_Cancel" },
    { forms::RunProgress::TextWithCancel, "Cancel_me" },
};

} // namespace

TEST_F(LongRunTest, CancelAsksTheRunToStopWhichSaysSoOnceOverItsWindow)
{
    for (const CancelWindow& c : Cancel_Windows) {
        SCOPED_TRACE(c.window);
        ui_.clear();
        {
            forms::LongRun run(raiser_);
            ASSERT_TRUE(run.began());
            EXPECT_FALSE(forms::LongRun(other_).began()) << "one run at a time";
            EXPECT_TRUE(forms::runRaisedBy(raiser_));
            run.showProgress(c.progress);
            QWidget* cancelWindow = kit::findWidget(QLatin1String(c.window));
            ASSERT_NE(cancelWindow, nullptr);
            EXPECT_TRUE(cancelWindow->isVisible());
            EXPECT_FALSE(run.step());

            auto* cancel = cancelWindow->findChild<QPushButton*>(QStringLiteral("cmdCancel"));
            ASSERT_NE(cancel, nullptr);
            cancel->click();
            cancel->click();
            EXPECT_TRUE(run.stopWanted());
            EXPECT_TRUE(run.step());
            EXPECT_FALSE(run.windowGoing());
            EXPECT_TRUE(cancelWindow->isVisible()) << "the run unloads it, not Cancel";

            // Shown afresh, the progress window starts with no stop asked.
            run.showProgress(c.progress);
            EXPECT_FALSE(run.stopWanted());
            forms::requestRunStop();
            EXPECT_TRUE(run.stopWanted());
            run.sayStopped();
            run.sayStopped();
        }
        EXPECT_FALSE(forms::runInProgress());
        EXPECT_EQ(kit::findWidget(QLatin1String(c.window)), nullptr);
        EXPECT_EQ(kit::findWidget(QStringLiteral("frmProgress")), nullptr);
        EXPECT_TRUE(raiser_->isVisible());
        ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
        EXPECT_EQ(ui_.messages()[0].prompt, "Stopped by user - operation only partially completed");
        EXPECT_EQ(ui_.messages()[0].title, "Operation stopped by user");
        EXPECT_EQ(ui_.messages()[0].over, "frmRaiser");
    }
    // Without a run in progress, a stop asked reaches nothing.
    forms::requestRunStop();
    forms::LongRun next(raiser_);
    EXPECT_FALSE(next.stopWanted());
}

// Closing the window that raised the run, or unloading it, stops the run without a word;
// a close is held back until the run ends, and then done. No window keeps a flag of its
// own for it.
TEST_F(LongRunTest, TheRaisingWindowClosedOrGoneStopsTheRunQuietly)
{
    struct Case {
        const char* what;
        bool unload; // else closed as the user closes it
    } cases[] = { { "closed", false }, { "unloaded", true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui_.clear();
        QPointer<QWidget> raiser = makeWindow("frmRaiser2", QRect(200, 200, 300, 200));
        {
            forms::LongRun run(raiser);
            run.showProgress(forms::RunProgress::WithCancel);
            EXPECT_FALSE(run.stopWanted());
            if (c.unload) {
                forms::releaseWindow(raiser);
                EXPECT_EQ(run.window(), nullptr);
                EXPECT_FALSE(forms::runRaisedBy(raiser));
            } else {
                EXPECT_FALSE(raiser->close()) << "held back while the run lasts";
                EXPECT_TRUE(raiser->isVisible());
                EXPECT_EQ(run.window(), raiser.data());
            }
            EXPECT_TRUE(run.windowGoing());
            EXPECT_TRUE(run.stopWanted());
            EXPECT_TRUE(run.step());
            EXPECT_TRUE(raiser) << "the run's window lives while the run does";
            run.sayStopped();
        }
        EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
        EXPECT_EQ(forms::loadedForm<frmStatus_with_Cancel>(), nullptr);
        ASSERT_TRUE(raiser);
        EXPECT_FALSE(raiser->isVisible()) << "closed as the run ended";
        delete raiser;
    }
    // Without a run, the window closes at once.
    QPointer<QWidget> free = makeWindow("frmFree", QRect(100, 100, 200, 100));
    EXPECT_TRUE(free->close());
    delete free;
}

// The progress windows are owned by the window that raised the run (so the window manager
// keeps them in front of it, also once the stop notice has closed and that window is
// active again) and open centred over it, wherever the user is meanwhile. Cancel_me stands
// just below frmProgress.
TEST_F(LongRunTest, ProgressWindowsOpenOverTheRaisingWindowAndBelongToIt)
{
    struct Case {
        forms::RunProgress progress;
        const char* window;
    } cases[] = {
        { forms::RunProgress::WithCancel, "frmStatus_with_Cancel" },
        { forms::RunProgress::Plain, "StatusDlg" },
        { forms::RunProgress::TextWithCancel, "frmProgress" },
        { forms::RunProgress::Text, "frmProgress" },
    };
    const QRect over = raiser_->frameGeometry();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        QApplication::setActiveWindow(other_);
        forms::LongRun run(raiser_);
        run.showProgress(c.progress);
        kit::processEvents();
        QWidget* w = kit::findWidget(QLatin1String(c.window));
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->parentWidget(), raiser_.data());
        ASSERT_NE(w->windowHandle(), nullptr);
        EXPECT_EQ(w->windowHandle()->transientParent(), raiser_->windowHandle());
        const QRect frame = w->frameGeometry();
        EXPECT_LE((frame.center() - over.center()).manhattanLength(), 3)
            << "frame centred at (" << frame.center().x() << ", " << frame.center().y() << "), the run's window at ("
            << over.center().x() << ", " << over.center().y() << ")";
        if (c.progress == forms::RunProgress::TextWithCancel) {
            QWidget* cancel = kit::findWidget(QStringLiteral("Cancel_me"));
            ASSERT_NE(cancel, nullptr);
            EXPECT_EQ(cancel->parentWidget(), raiser_.data());
            EXPECT_EQ(cancel->frameGeometry().top(), frame.bottom() + 1);
            EXPECT_EQ(cancel->frameGeometry().left(), frame.left());
        } else {
            EXPECT_EQ(kit::findWidget(QStringLiteral("Cancel_me")), nullptr);
        }
    }
}

// However fast the last steps come, the progress window goes showing the last step told:
// its last caption names the run's last item, and its text window the last file. The
// screen's pace here lets only the first step show.
TEST_F(LongRunTest, TheProgressWindowGoesWithTheLastStepTold)
{
    forms::setScreenPace(40, [] { return qint64(0); });
    QStringList lastSeen;
    // The caption (or text) each progress window shows as it is hidden.
    class AtHide : public QObject {
    public:
        explicit AtHide(QStringList& seen)
            : seen_(seen)
        { }
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Hide) {
                const auto* w = static_cast<QWidget*>(watched);
                const auto* label = w->findChild<QLabel*>(QStringLiteral("Label1"));
                seen_ << (label ? label->text() : w->windowTitle());
            }
            return false;
        }

    private:
        QStringList& seen_;
    } atHide(lastSeen);
    {
        forms::LongRun run(raiser_);
        run.showProgress(forms::RunProgress::WithCancel);
        forms::loadedForm<frmStatus_with_Cancel>()->installEventFilter(&atHide);
        for (int chart = 1; chart <= 300; ++chart) {
            run.tell(chart, 300, QStringLiteral("Processing chart %1 out of %2 charts"));
            run.step();
        }
        EXPECT_EQ(forms::loadedForm<frmStatus_with_Cancel>()->windowTitle(), "Processing chart 1 out of 300 charts")
            << "the pace let only the first step show";
        run.closeProgress();

        run.showProgress(forms::RunProgress::TextWithCancel);
        forms::loadedForm<frmProgress>()->installEventFilter(&atHide);
        for (const char* file : { "sun1750geo.eph", "moo1750geo.eph", "mer1750geo.eph" }) {
            run.tell(QStringLiteral("Creating 1750 geo ephem for = ") + QLatin1String(file));
            run.step();
        }
    }
    EXPECT_EQ(lastSeen,
        QStringList({ "Processing chart 300 out of 300 charts", "Creating 1750 geo ephem for = mer1750geo.eph" }));
}

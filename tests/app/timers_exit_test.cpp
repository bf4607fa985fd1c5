// The clock caption, the hot keys and the exit path of the main window.
#include "app/Calvorin_Pro.h"
#include "app/Program.h"
#include "core/AppState.h"
#include "tests/kit/FullDisk.h"
#include "tests/kit/Kit.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

TEST(Clock, CaptionIsPrefixDateFiveBlanksAndTime)
{
    struct Case {
        QDate date;
        const char* expectedDate;
    };
    const Case cases[] = {
        { QDate(2026, 3, 1), "01 Mar 2026" },
        { QDate(1999, 12, 31), "31 Dec 1999" },
        { QDate(2024, 9, 9), "09 Sep 2024" },
    };
    for (const Case& c : cases) {
        const QDateTime moment(c.date, QTime(9, 5, 7));
        const QString caption = Calvorin_Pro::clockCaption("Prefix - ", moment);
        const QString head = QStringLiteral("Prefix - ") + QLatin1String(c.expectedDate) + QStringLiteral("     ");
        EXPECT_TRUE(caption.startsWith(head)) << caption.toStdString();
        const QString time = caption.mid(head.size());
        EXPECT_FALSE(time.isEmpty());
        EXPECT_FALSE(time.startsWith(' ')) << "exactly five blanks: " << caption.toStdString();
        EXPECT_TRUE(time.contains(QStringLiteral("05"))) << caption.toStdString();
    }
}

namespace {

class HotKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        program_ = std::make_unique<kit::Program>(folder_.path());
        ASSERT_TRUE(program_->started()) << ui_.messageLog().toStdString();
        window_ = program_->mainWindow();
        window_->Timer2->stop(); // the tests run the poll themselves
        // The lock-out's clock moves on 100 ms whenever it is read.
        window_->lockOutClock = [this] { return clock_ += 100; };
        window_->activateWindow();
        (void)kit::waitUntil([this] { return window_->isActiveWindow(); });
    }
    // Tabs into a field of InputD (which selects its text) and types over it.
    static void typeOver(const char* name, const char* text)
    {
        if (QWidget* recalc = kit::findWidget("cmdOK"))
            recalc->setFocus(Qt::OtherFocusReason);
        kit::typeInto(QString::fromLatin1(name), QString::fromLatin1(text), false);
    }
    // A combination pressed and released, as the keyboard delivers it to the focus.
    void press(Qt::Key key) { QTest::keyClick(window_, key, Qt::ControlModifier); }

    kit::ProgramFolder folder_;
    kit::UiScript ui_;
    std::unique_ptr<kit::Program> program_;
    Calvorin_Pro* window_ = nullptr;
    qint64 clock_ = 0;
};

} // namespace

// Ctrl+G toggles the view, then the hot keys rest for a quarter second on the lock-out
// clock while events are processed: here the test's clock, 100 ms later at every reading.
// The lock-out ends at the first reading a quarter second after its start; a timer presses
// Ctrl+G again meanwhile, which is ignored.
TEST_F(HotKeysTest, CtrlGTogglesTheFullScreenWheelWithALockOut)
{
    ASSERT_EQ(core::Display.CW_View, 0);
    QList<qint64> readings;
    window_->lockOutClock = [&readings] {
        readings.append(5000 + 100 * readings.size());
        return readings.back();
    };
    struct Tick {
        int startupComplete, view;
    };
    QList<Tick> ticks;
    QTimer user;
    user.setInterval(0);
    QObject::connect(&user, &QTimer::timeout, [&] {
        press(Qt::Key_G);
        window_->Timer2_Timer();
        ticks.append({ core::Run.Startup_Complete, core::Display.CW_View });
    });
    user.start();
    press(Qt::Key_G);
    window_->Timer2_Timer();
    user.stop();
    ASSERT_FALSE(readings.isEmpty());
    EXPECT_EQ(readings.back(), 5300) << "ended at the first reading from 5250 on";
    EXPECT_FALSE(ticks.isEmpty());
    for (const Tick& t : ticks) {
        EXPECT_EQ(t.startupComplete, 0) << "the hot keys rest during the lock-out";
        EXPECT_EQ(t.view, 1) << "a repeated Ctrl+G is ignored";
    }
    EXPECT_EQ(core::Display.CW_View, 1);
    EXPECT_EQ(core::Run.Startup_Complete, 1);
    window_->lockOutClock = [this] { return clock_ += 100; };
    press(Qt::Key_G);
    window_->Timer2_Timer();
    EXPECT_EQ(core::Display.CW_View, 0);
    // No key: nothing happens.
    window_->Timer2_Timer();
    EXPECT_EQ(core::Display.CW_View, 0);
}

TEST_F(HotKeysTest, KeysAreIgnoredUntilStartupIsComplete)
{
    core::Run.Startup_Complete = 0;
    press(Qt::Key_G);
    window_->Timer2_Timer();
    EXPECT_EQ(core::Display.CW_View, 0);
    // The press was used up by that tick.
    core::Run.Startup_Complete = 1;
    window_->Timer2_Timer();
    EXPECT_EQ(core::Display.CW_View, 0);
}

TEST_F(HotKeysTest, CtrlGWinsOverCtrlArrowsInOneTick)
{
    core::Run.Time_Step_Direction = 0;
    press(Qt::Key_Right);
    press(Qt::Key_G);
    window_->Timer2_Timer();
    EXPECT_EQ(core::Display.CW_View, 1);
    EXPECT_EQ(core::Run.Time_Step_Direction, 0) << "Ctrl+Right is not looked at in that tick";

    press(Qt::Key_Left);
    window_->Timer2_Timer();
    EXPECT_EQ(core::Run.Time_Step_Direction, -1);
    press(Qt::Key_Right);
    window_->Timer2_Timer();
    EXPECT_EQ(core::Run.Time_Step_Direction, 1);
}

TEST_F(HotKeysTest, AHeldCombinationRepeatsAtEveryTick)
{
    int steps = 0;
    core::Run.Time_Step_Direction = 0;
    QTest::keyPress(window_, Qt::Key_Control);
    QTest::keyPress(window_, Qt::Key_Left, Qt::ControlModifier);
    for (int tick = 0; tick < 3; ++tick) {
        core::Run.Time_Step_Direction = 0;
        window_->Timer2_Timer();
        steps += core::Run.Time_Step_Direction == -1 ? 1 : 0;
    }
    QTest::keyRelease(window_, Qt::Key_Left, Qt::ControlModifier);
    QTest::keyRelease(window_, Qt::Key_Control);
    core::Run.Time_Step_Direction = 0;
    window_->Timer2_Timer();
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(core::Run.Time_Step_Direction, 0) << "released: no more steps";
}

TEST_F(HotKeysTest, CtrlArrowsStepTheChartByTheDelta)
{
    typeOver("txtYear", "2020");
    typeOver("txtMonth", "3");
    typeOver("txtDay", "10");
    typeOver("txtDelta", "1.0 d");
    typeOver("txtNatTran", "n");
    kit::click("cmdOK"); // Recalc: the chart the keys step from
    press(Qt::Key_Right);
    window_->Timer2_Timer();
    EXPECT_EQ(kit::text("txtDay").toInt(), 11);
    press(Qt::Key_Left);
    window_->Timer2_Timer();
    press(Qt::Key_Left);
    window_->Timer2_Timer();
    EXPECT_EQ(kit::text("txtDay").toInt(), 9);
    EXPECT_EQ(kit::text("txtMonth").toInt(), 3);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

TEST(Exit, FileExitWritesTheSettingsFileAndEndsTheProgram)
{
    kit::ProgramFolder folder;
    QFile::remove(folder.file("Calvorin_Pro.INI"));
    kit::UiScript ui;
    kit::Program program(folder.path());
    ASSERT_TRUE(program.started()) << ui.messageLog().toStdString();
    kit::trigger("mnuFileExit");
    kit::processEvents();
    EXPECT_EQ(program.mainWindow(), nullptr);
    EXPECT_EQ(kit::findWidget("Calvorin_Pro"), nullptr);
    const QByteArray ini = folder.read("Calvorin_Pro.INI");
    EXPECT_TRUE(ini.startsWith("[Calvorin_Pro] - Do NOT change the order of these variables.\r\n"))
        << ini.left(120).toStdString();
}

// File > Exit chosen while the start-up still runs (the main window shows before the first
// chart is computed, and the computation yields to the event loop): the exit path runs,
// the start-up stops there and reports the end, and no window stays. The program used to
// run on with every window hidden.
TEST(Exit, FileExitDuringTheStartupEndsTheProgram)
{
    kit::ProgramFolder folder;
    QFile::remove(folder.file("Calvorin_Pro.INI"));
    kit::UiScript ui;
    bool chosen = false;
    QTimer user;
    user.setInterval(0);
    QObject::connect(&user, &QTimer::timeout, [&] {
        const Calvorin_Pro* w = app::mainWindow();
        if (!chosen && w && w->isVisible() && core::Run.Startup_Complete == 0) {
            chosen = true;
            kit::trigger("mnuFileExit");
        }
    });
    user.start();
    kit::Program program(folder.path());
    user.stop();
    ASSERT_TRUE(chosen) << "the start-up gave no chance to choose File > Exit";
    EXPECT_FALSE(program.started());
    EXPECT_EQ(program.mainWindow(), nullptr);
    EXPECT_EQ(core::Run.Startup_Complete, 0);
    for (const QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_TRUE(folder.read("Calvorin_Pro.INI").startsWith("[Calvorin_Pro] - Do NOT change the order"));
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageLog().toStdString();
}

TEST(Exit, ClosingTheMainWindowRunsTheSameExit)
{
    kit::ProgramFolder folder;
    QFile::remove(folder.file("Calvorin_Pro.INI"));
    kit::UiScript ui;
    kit::Program program(folder.path());
    ASSERT_TRUE(program.started());
    program.mainWindow()->close();
    kit::processEvents();
    EXPECT_EQ(program.mainWindow(), nullptr);
    EXPECT_TRUE(folder.read("Calvorin_Pro.INI").startsWith("[Calvorin_Pro] - Do NOT change the order"));
}

TEST(Exit, ASettingsFileThatCannotBeWrittenIsReportedAndTheProgramStillEnds)
{
    kit::ProgramFolder folder;
    QFile::remove(folder.file("Calvorin_Pro.INI"));
    kit::UiScript ui;
    kit::Program program(folder.path());
    ASSERT_TRUE(program.started());
    ui.clear();
    // A folder where the file should be: the file cannot be replaced.
    ASSERT_TRUE(QDir(folder.path()).mkdir("Calvorin_Pro.INI"));
    kit::trigger("mnuFileExit");
    EXPECT_EQ(program.mainWindow(), nullptr);
    ASSERT_EQ(ui.messages().size(), 1) << ui.messageLog().toStdString();
    EXPECT_EQ(ui.messages()[0].title, "Settings not saved");
    EXPECT_TRUE(QFileInfo(folder.file("Calvorin_Pro.INI")).isDir());
}

// A full disk at exit: the message names the file and the reason, and the settings file
// keeps what it held (it was emptied before).
TEST(Exit, AFullDiskKeepsTheOldSettingsFile)
{
    kit::ProgramFolder folder;
    kit::UiScript ui;
    {
        kit::Program first(folder.path());
        ASSERT_TRUE(first.started());
        kit::trigger("mnuFileExit");
    }
    kit::Program program(folder.path());
    ASSERT_TRUE(program.started());
    const QByteArray old = folder.read("Calvorin_Pro.INI");
    ASSERT_GT(old.size(), 2000);
    ui.clear();
    {
        const kit::FileSizeLimit full(1000);
        kit::trigger("mnuFileExit");
    }
    EXPECT_EQ(program.mainWindow(), nullptr);
    ASSERT_EQ(ui.messages().size(), 1) << ui.messageLog().toStdString();
    EXPECT_EQ(ui.messages()[0].title, "Settings not saved");
    EXPECT_TRUE(ui.messages()[0].prompt.contains("Calvorin_Pro.INI")) << ui.messageLog().toStdString();
    EXPECT_TRUE(ui.messages()[0].prompt.contains(qt_error_string(EFBIG))) << ui.messageLog().toStdString();
    EXPECT_EQ(folder.read("Calvorin_Pro.INI"), old);
    EXPECT_TRUE(QDir(folder.path()).entryList({ ".calvtmp*" }, QDir::Files | QDir::Hidden).isEmpty());
}

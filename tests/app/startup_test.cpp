// The start-up on a program folder: folders, date order, the fatal missing message file,
// and what a second start leaves unchanged.
#include "QKeyEvent"
#include "QMouseEvent"
#include "app/Calvorin_Pro.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "tests/kit/Kit.h"
#include "tests/kit/Pictures.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFileInfo>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

const char* const subfolders[] = { "aspectarian", "PlanetaryStation", "veskeph", "blue", "database", "DatabaseFiles",
    "interp_revisions", "revised_romance_comp", "revised_financial_comp", "revised_romance_trans",
    "revised_financial_trans", "summary", "interps", "interps/vorel1", "interps/vorel2", "interps/vorel3",
    "interps/vorel4", "interps/vorel5", "pivots", "qqq", "reports", "research" };

// Every file and folder beneath a folder with the bytes of each file.
QMap<QString, QByteArray> snapshot(const QString& root)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        QByteArray bytes;
        if (info.isFile() && !info.isSymLink()) {
            QFile f(path);
            if (f.open(QIODevice::ReadOnly))
                bytes = f.readAll();
        }
        files.insert(QDir(root).relativeFilePath(path), bytes);
    }
    return files;
}

QWidget* titleWindow()
{
    return kit::findWidget(QStringLiteral("TitleScreen"));
}

// The title window's button, or nullptr when there is no title window.
QPushButton* titleButton()
{
    QWidget* title = titleWindow();
    return title ? title->findChild<QPushButton*>(QStringLiteral("cmdOK")) : nullptr;
}

// True while the title window offers "Continue" (the start-up waits for it then).
bool titleWaits()
{
    const QPushButton* button = titleButton();
    return button && button->text() == QLatin1String("Continue");
}

} // namespace

TEST(Startup, FirstStartCreatesTheFoldersAndTheDateStyleFile)
{
    kit::ProgramFolder folder;
    QFile::remove(folder.file("datestyle.key"));
    QFile::remove(folder.file("arrays.txt"));
    QFile::remove(folder.file("Calvorin_Pro.INI"));
    kit::UiScript ui;
    kit::Program program(folder.path());
    ASSERT_TRUE(program.started()) << ui.messageLog().toStdString();

    EXPECT_TRUE(folder.exists("arrays.txt"));
    EXPECT_FALSE(folder.exists("Calvorin_Pro.INI")) << "the settings file is written at exit only";
    for (const char* sub : subfolders)
        EXPECT_TRUE(QFileInfo(folder.file(sub)).isDir()) << sub;
    EXPECT_EQ(folder.read("datestyle.key"), QByteArray("American\r\n"));
    EXPECT_TRUE(core::Run.American_Date_Style);
    EXPECT_EQ(core::Run.Day_Month_Order, 0);
    EXPECT_EQ(core::Run.TitleScreen_Continue, 1);
    EXPECT_EQ(core::Run.Startup_Complete, 1);
    EXPECT_EQ(engine::Loaded.Ephem_Folder_Found, 1);
    EXPECT_EQ(kit::findWidget("TitleScreen"), nullptr) << "the title window goes with Continue";
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageLog().toStdString();
}

TEST(Startup, DateStyleFileChoosesTheDateOrder)
{
    struct Case {
        const char* bytes;
        bool euro;
        int dayMonthOrder;
    };
    const Case cases[] = {
        { "American\r\n", false, 0 }, { "  AMERICAN  \r\nsecond line\r\n", false, 0 }, { "american", false, 0 },
        { "1\r\n", false, 0 }, { " 1\r\n", false, 1 }, // only a line that is exactly "1"
        { "\r\n", false, 1 }, { "", false, 1 }, // no line at all
        { "European\r\n", false, 1 }, { "American\r\n", true, 1 }, // EuroCalvorin_Pro: always day-month
    };
    for (const Case& c : cases) {
        kit::ProgramFolder folder;
        folder.write("datestyle.key", c.bytes);
        kit::UiScript ui;
        forms::StartOptions options;
        options.forceDayMonthOrder = c.euro;
        kit::Program program(folder.path(), options);
        ASSERT_TRUE(program.started()) << ui.messageLog().toStdString();
        EXPECT_EQ(core::Run.Day_Month_Order, c.dayMonthOrder) << "datestyle.key: [" << c.bytes << "] euro " << c.euro;
        EXPECT_EQ(core::Run.American_Date_Style, c.dayMonthOrder == 0);
        EXPECT_EQ(folder.read("datestyle.key"), QByteArray(c.bytes)) << "the file is only read";
    }
}

TEST(Startup, EuroProgramCreatesAMissingDateStyleFileAsAmericanButUsesDayMonth)
{
    kit::ProgramFolder folder;
    QFile::remove(folder.file("datestyle.key"));
    kit::UiScript ui;
    forms::StartOptions options;
    options.forceDayMonthOrder = true;
    kit::Program program(folder.path(), options);
    ASSERT_TRUE(program.started());
    EXPECT_EQ(folder.read("datestyle.key"), QByteArray("American\r\n"));
    EXPECT_EQ(core::Run.Day_Month_Order, 1);
}

TEST(Startup, MissingMessageFileEndsTheProgramAndWritesNothingElse)
{
    kit::ProgramFolder folder;
    QFile::remove(folder.file("errormsg.txt"));
    QFile::remove(folder.file("datestyle.key"));
    QFile::remove(folder.file("Calvorin_Pro.INI"));
    QFile::remove(folder.file("arrays.txt"));
    kit::UiScript ui;
    {
        kit::Program program(folder.path());
        EXPECT_FALSE(program.started());
        EXPECT_EQ(program.mainWindow(), nullptr);
        EXPECT_EQ(kit::findWidget("Calvorin_Pro"), nullptr);
        EXPECT_EQ(kit::findWidget("TitleScreen"), nullptr);
    }
    ASSERT_EQ(ui.messages().size(), 1) << ui.messageLog().toStdString();
    EXPECT_EQ(ui.messages()[0].prompt, "You are missing the errormsg.txt file so I cannot continue.");
    EXPECT_EQ(ui.messages()[0].title, "Missing errormsg.txt file");
    EXPECT_EQ(platform::msgBoxIcon(ui.messages()[0].style), platform::vbCritical);
    EXPECT_EQ(platform::msgBoxButtons(ui.messages()[0].style), platform::vbOKOnly);

    // Only arrays.txt has been written; no settings, no date style, no folders.
    EXPECT_TRUE(folder.exists("arrays.txt"));
    EXPECT_FALSE(folder.exists("Calvorin_Pro.INI"));
    EXPECT_FALSE(folder.exists("datestyle.key"));
    EXPECT_FALSE(QFileInfo(folder.file("reports")).isDir());
    EXPECT_FALSE(QFileInfo(folder.file("aspectarian")).isDir());
}

TEST(Startup, ASecondStartChangesNothingOnDisk)
{
    kit::ProgramFolder folder;
    kit::UiScript ui;
    {
        kit::Program first(folder.path());
        ASSERT_TRUE(first.started());
    }
    const auto before = snapshot(folder.path());
    {
        kit::Program second(folder.path());
        ASSERT_TRUE(second.started());
    }
    const auto after = snapshot(folder.path());
    EXPECT_EQ(before.keys(), after.keys());
    for (auto it = before.begin(); it != before.end(); ++it)
        EXPECT_EQ(it.value(), after.value(it.key())) << it.key().toStdString() << " changed";
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageLog().toStdString();
}

// Pipes in the places of the program's own files: start-up neither waits on one nor reads
// it. A watchdog opens each pipe for writing whenever a reader waits on it (which ends that
// read at once with nothing) and remembers the pipe, so a fault fails instead of hanging.
TEST(Startup, PipesInPlaceOfProgramFilesNeitherHangNorStopTheStart)
{
    kit::ProgramFolder folder;
    const QStringList pipes = { "Calvorin_Pro.INI", "arrays.txt", "datestyle.key", "infoforprintout.txt", "OPTIONS.DAT",
        "symbolism.txt", "VeskGeo.ttf", "GeneralUse.ord", "group1.cru", "veskeph/ephem003.dat" };
    for (const QString& name : pipes) {
        QFile::remove(folder.file(name));
        ASSERT_EQ(::mkfifo(QFile::encodeName(folder.file(name)).constData(), 0644), 0) << name.toStdString();
    }
    std::atomic<bool> stop = false;
    QStringList opened;
    std::mutex openedLock;
    std::thread watchdog([&] {
        while (!stop) {
            for (const QString& name : pipes) {
                const int fd = ::open(QFile::encodeName(folder.file(name)).constData(), O_WRONLY | O_NONBLOCK);
                if (fd < 0)
                    continue;
                struct stat info { };
                // (the program may have replaced the pipe by a file of its own)
                if (::fstat(fd, &info) == 0 && S_ISFIFO(info.st_mode)) {
                    const std::lock_guard lock(openedLock);
                    opened << name;
                }
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    kit::UiScript ui;
    {
        kit::Program program(folder.path());
        EXPECT_TRUE(program.started()) << ui.messageLog().toStdString();
    }
    stop = true;
    watchdog.join();
    EXPECT_EQ(opened.join(u' '), QString()) << "read as files";
}

// Temporary files that a run killed in the middle of a save left beside the settings, in
// the program's folders and in the chart folder it remembers are removed at the next start;
// files of other names stay.
TEST(Startup, TemporaryFilesOfAKilledRunAreRemoved)
{
    kit::ProgramFolder folder;
    QTemporaryDir charts;
    const QString ended = ".calvtmp-999999999-k1ll3d-";
    {
        kit::UiScript ui;
        kit::Program first(folder.path());
        ASSERT_TRUE(first.started());
        core::Settings.OutputNameFileOPT = charts.filePath("Jones.opt");
        kit::trigger("mnuFileExit");
    }
    const QStringList stale = { folder.file(ended + "Calvorin_Pro.INI"),
        folder.file("interps/vorel1/" + ended + "x.txt"), charts.filePath(ended + "Jones.opt") };
    const QStringList kept = { folder.file("Calvorin_Pro.INI.k1ll3d"), charts.filePath("Jones.opt") };
    for (const QString& path : stale + kept) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write("partial");
    }
    kit::UiScript ui;
    kit::Program second(folder.path());
    ASSERT_TRUE(second.started()) << ui.messageLog().toStdString();
    for (const QString& path : stale)
        EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
    for (const QString& path : kept)
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
}

TEST(Startup, MainWindowFillsTheWorkAreaAndHoldsItsTimers)
{
    kit::ProgramFolder folder;
    kit::UiScript ui;
    kit::Program program(folder.path());
    ASSERT_TRUE(program.started());
    Calvorin_Pro* w = program.mainWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Timer1->interval(), 1000);
    EXPECT_EQ(w->Timer2->interval(), 100);
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_TRUE(w->Timer2->isActive());
    EXPECT_GT(core::Run.Main_Window_Width, 0);
    EXPECT_EQ(core::Run.Main_Window_Width, long(w->frameGeometry().width()) * 15);
    EXPECT_EQ(core::Run.Main_Window_Height, long(w->frameGeometry().height()) * 15);
    EXPECT_TRUE(w->windowTitle().startsWith("Calvorin_Pro [TM] - (version 8.222) - "))
        << w->windowTitle().toStdString();
}

TEST(Startup, WaitsForContinueBeforeFinishing)
{
    kit::ProgramFolder folder;
    kit::UiScript ui;
    struct Seen {
        bool checked = false;
        QString button;
        double pointSize = 0;
        int startupComplete = -1;
        bool mainVisible = true;
    } seen;
    // Looks at the program while it waits, then presses the button as the user.
    const kit::WhenTrue look(titleWaits, [&seen] {
        QPushButton* button = titleButton();
        seen.checked = true;
        seen.button = button->text();
        seen.pointSize = button->font().pointSizeF();
        seen.startupComplete = core::Run.Startup_Complete;
        seen.mainVisible = kit::isVisible("Calvorin_Pro");
        button->click();
    });
    kit::Program program(folder.path(), {}, /*pressContinue=*/false);
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(seen.checked) << "the title window was not waiting";
    EXPECT_EQ(seen.button, "Continue");
    EXPECT_EQ(seen.pointSize, 12.0);
    EXPECT_EQ(seen.startupComplete, 0);
    EXPECT_FALSE(seen.mainVisible) << "the main window is fitted and shown only after Continue";
    EXPECT_EQ(core::Run.Startup_Complete, 1);
}

// The title window is made owned: a dialog-type window of the main window, with a title
// bar and a close box only, shown once as it opens (a type given after it showed would
// hide it and show it again, a flicker under a window manager).
TEST(Startup, TheTitleWindowIsMadeOwnedAndShownOnce)
{
    kit::ProgramFolder folder;
    kit::UiScript ui;
    struct Counter : QObject {
        int shows = 0, hides = 0;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (watched->objectName() == QLatin1String("TitleScreen") && !event->spontaneous()) {
                shows += event->type() == QEvent::Show;
                hides += event->type() == QEvent::Hide;
            }
            return false;
        }
    } counter;
    qApp->installEventFilter(&counter);
    struct Seen {
        bool checked = false;
        Qt::WindowType type = Qt::Widget;
        Qt::WindowFlags flags;
        bool ownedByMain = false;
        int shows = 0, hides = 0;
    } seen;
    const kit::WhenTrue look(titleWaits, [&] {
        QWidget* title = titleWindow();
        seen.checked = true;
        seen.type = title->windowType();
        seen.flags = title->windowFlags();
        seen.ownedByMain = title->parentWidget() && title->parentWidget()->objectName() == "Calvorin_Pro";
        seen.shows = counter.shows;
        seen.hides = counter.hides;
        titleButton()->click();
    });
    kit::Program program(folder.path(), {}, /*pressContinue=*/false);
    qApp->removeEventFilter(&counter);
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(seen.checked) << "the title window was not waiting";
    EXPECT_EQ(seen.type, Qt::Dialog);
    EXPECT_TRUE(seen.ownedByMain);
    EXPECT_TRUE(seen.flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(seen.flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_EQ(seen.shows, 1);
    EXPECT_EQ(seen.hides, 0);
}

// The title window answers Enter: "Continue" has the focus and is the window's default
// button, so a user goes on from the keyboard.
TEST(Startup, EnterOnTheTitleWindowContinues)
{
    kit::ProgramFolder folder;
    kit::UiScript ui;
    struct Seen {
        bool checked = false;
        bool isDefault = false;
        bool focused = false;
        bool clickedByHand = false;
    } seen;
    const kit::WhenTrue look(titleWaits, [&seen] {
        QWidget* title = titleWindow();
        QPushButton* button = titleButton();
        seen.checked = true;
        seen.isDefault = button->isDefault();
        seen.focused = title->focusWidget() == button;
        QTest::keyClick(title->focusWidget() ? title->focusWidget() : title, Qt::Key_Return);
    });
    // Should Enter not work, the button is pressed after all, so that the test ends (a
    // safety net: Enter has pressed it long before).
    QTimer byHand;
    byHand.setSingleShot(true);
    QObject::connect(&byHand, &QTimer::timeout, [&seen] {
        if (QPushButton* button = titleButton()) {
            seen.clickedByHand = true;
            button->click();
        }
    });
    byHand.start(10000);
    kit::Program program(folder.path(), {}, /*pressContinue=*/false);
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(seen.checked) << "the title window was not waiting";
    EXPECT_TRUE(seen.isDefault);
    EXPECT_TRUE(seen.focused);
    EXPECT_FALSE(seen.clickedByHand) << "Enter did not press Continue";
}

// Pictures of the title window, the started program and two of its menus, for looking
// at them (tests/kit/Pictures.h).
using StartupPictures = kit::PictureTest<>;

TEST_F(StartupPictures, OnRequest)
{
    const QString png = kit::pictureFolder() + QStringLiteral("/Calvorin_Pro.png");
    kit::ProgramFolder folder;
    kit::UiScript ui;
    const kit::WhenTrue look(titleWaits, [png] {
        kit::grab("TitleScreen", QString(png).replace(".png", "-TitleScreen.png"));
        titleButton()->click();
    });
    kit::Program program(folder.path(), {}, /*pressContinue=*/false);
    ASSERT_TRUE(program.started()) << ui.messageLog().toStdString();
    EXPECT_TRUE(kit::grab("Calvorin_Pro", png));
    // The File and Data menus opened, as separate pictures.
    for (const char* menu : { "mnuFile", "mnuData" }) {
        QAction* a = kit::findAction(menu);
        ASSERT_NE(a, nullptr);
        a->menu()->popup(program.mainWindow()->mapToGlobal(QPoint(40, 40)));
        (void)QTest::qWaitForWindowExposed(a->menu()->windowHandle());
        a->menu()->grab().save(QString(png).replace(".png", QStringLiteral("-%1.png").arg(menu)));
        a->menu()->hide();
    }
}

// The engine keeps a calculation error instead of showing it; the shell shows it, once,
// when the action's work is done and the event loop waits again.
TEST(Startup, ACalculationErrorTheEngineKeptIsShownWhenTheLoopWaits)
{
    kit::ProgramFolder folder;
    kit::UiScript ui;
    kit::Program program(folder.path());
    ASSERT_TRUE(program.started());
    ui.clear();
    const QString text = QStringLiteral("Calculation Error: Pl=0, comp=0, jd=2451545.25, cause=Division by zero");
    engine::Loaded.EphemTables.Ephemeris_Object->Calc_Error = engine::Error { text };
    EXPECT_TRUE(ui.messages().isEmpty());
    for (int turn = 0; turn < 2; ++turn) {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec();
    }
    ASSERT_EQ(ui.messages().size(), 1) << ui.messageLog().toStdString();
    EXPECT_EQ(ui.messages().front().prompt, text);
    EXPECT_FALSE(engine::Loaded.EphemTables.Ephemeris_Object->Calc_Error.has_value());
}

TEST(Startup, EveryKeyOrMousePressStartsANewActionForTheEngine)
{
    kit::ProgramFolder folder;
    kit::UiScript ui;
    kit::Program program(folder.path());
    ASSERT_TRUE(program.started());
    QWidget* main = kit::findWidget(QStringLiteral("Calvorin_Pro"));
    ASSERT_NE(main, nullptr);
    // A calculation error shown in this action keeps quiet until the user's next press.
    const QPointF at(5, 5);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    QMouseEvent press(
        QEvent::MouseButtonPress, at, main->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent doubleClick(
        QEvent::MouseButtonDblClick, at, main->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    for (QEvent* event : std::initializer_list<QEvent*> { &key, &press, &doubleClick }) {
        engine::Loaded.EphemTables.Ephemeris_Object->Calc_Error_Shown = true;
        QMouseEvent move(QEvent::MouseMove, at, main->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(main, &move);
        EXPECT_TRUE(engine::Loaded.EphemTables.Ephemeris_Object->Calc_Error_Shown)
            << "no new action: event type " << int(event->type());
        QCoreApplication::sendEvent(main, event);
        EXPECT_FALSE(engine::Loaded.EphemTables.Ephemeris_Object->Calc_Error_Shown)
            << "event type " << int(event->type());
    }
}

// The default instance of a window class and the menus' opening pattern.
#include "app/Calvorin_Pro.h"
#include "forms/Forms.h"
#include "forms/MainWindowServices.h"
#include "tests/kit/Kit.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <gtest/gtest.h>

namespace {

int loads = 0;

// A window whose constructor is its load handler, as every window of the program.
class frmCounting : public QWidget {
public:
    explicit frmCounting(QWidget* owner)
        : QWidget(owner, forms::OwnedWindowFlags)
    {
        setObjectName("frmCounting");
        ++loads;
        label = new QLabel(QString::number(loads), this);
        label->setObjectName("lblLoads");
    }
    QLabel* label = nullptr;
};

} // namespace

TEST(Forms, OpeningAnOpenWindowLoadsItAfresh)
{
    kit::ProgramFolder folder;
    kit::UiScript ui;
    kit::Program program(folder.path());
    ASSERT_TRUE(program.started());
    loads = 0;

    EXPECT_EQ(forms::loadedForm<frmCounting>(), nullptr);
    frmCounting* first = forms::openForm<frmCounting>();
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->isWindow()) << "modeless, a window of its own";
    EXPECT_EQ(first->parentWidget(), static_cast<QWidget*>(program.mainWindow())) << "owned by the main window";
    EXPECT_EQ(forms::form<frmCounting>(), first) << "touching a loaded window does not reload it";
    EXPECT_EQ(loads, 1);

    frmCounting* second = forms::openForm<frmCounting>();
    EXPECT_EQ(loads, 2);
    EXPECT_NE(second, first);
    kit::processEvents();
    EXPECT_EQ(kit::text("lblLoads"), "2") << "only the fresh instance is found by name";

    forms::unloadForm<frmCounting>();
    EXPECT_EQ(forms::loadedForm<frmCounting>(), nullptr);
    kit::processEvents();
    EXPECT_EQ(kit::findWidget("frmCounting"), nullptr);
    forms::unloadForm<frmCounting>(); // not loaded: nothing
}

TEST(Forms, OwnedWindowsCloseWithTheProgram)
{
    kit::ProgramFolder folder;
    kit::UiScript ui;
    {
        kit::Program program(folder.path());
        ASSERT_TRUE(program.started());
        forms::openForm<frmCounting>();
    }
    kit::processEvents();
    EXPECT_EQ(forms::loadedForm<frmCounting>(), nullptr);
    EXPECT_EQ(kit::findWidget("frmCounting"), nullptr);
}

// The windows below the shell reach the main window's common dialogs and
// document area through the services it installs; once it has gone they get nothing, so
// a late caller falls back to its own dialog instead of a dead window's.
TEST(Forms, MainWindowServicesReachTheRunningMainWindowOnly)
{
    kit::ProgramFolder folder;
    kit::UiScript ui;
    const auto& services = forms::mainWindowServices;
    {
        kit::Program program(folder.path());
        ASSERT_TRUE(program.started());
        Calvorin_Pro* main = program.mainWindow();
        EXPECT_EQ(forms::ownerWindow(), static_cast<QWidget*>(main));
        EXPECT_EQ(services.DLog(), &main->DLog);
        EXPECT_EQ(services.printDlg(), &main->printDlg);
        EXPECT_EQ(services.mdiArea(), main->mdiArea());
        EXPECT_NE(services.mdiArea(), nullptr);
    }
    kit::processEvents();
    EXPECT_EQ(forms::ownerWindow(), nullptr);
    EXPECT_EQ(services.DLog(), nullptr);
    EXPECT_EQ(services.printDlg(), nullptr);
    EXPECT_EQ(services.mdiArea(), nullptr);
}

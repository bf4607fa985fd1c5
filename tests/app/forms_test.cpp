// The default instance of a window class and the menus' opening pattern.
#include "tests/kit/Kit.h"

#include "app/Calvorin_Pro.h"
#include "platform/forms/Forms.h"

#include <gtest/gtest.h>

#include <QLabel>

namespace {

// Opens, reopens and unloads a window class through the form functions, which track one current
// instance per class. The constructor of the counting window raises this counter and writes its
// value into a label, so the counter shows how often the window was loaded and the label shows
// which instance a lookup by name has found.
int loads = 0;

// A window whose constructor is its load handler, as every window of the program.
class frmCounting : public QWidget {
public:
    explicit frmCounting(QWidget* owner)
        : QWidget(owner)
    {
        setObjectName("frmCounting");
        ++loads;
        label = new QLabel(QString::number(loads), this);
        label->setObjectName("lblLoads");
    }
    QLabel* label = nullptr;
};

}  // namespace

TEST(Forms, OpeningAnOpenWindowLoadsItAfresh)
{
    kit::ProgramFolder folder;
    kit::UiScript ui;
    kit::Program program(folder.path());
    ASSERT_TRUE(program.started());
    // The counter outlives a single test, so it restarts here: the first opening then gives 1 and
    // the second 2.
    loads = 0;

    EXPECT_EQ(app::loadedForm<frmCounting>(), nullptr);
    frmCounting* first = app::openForm<frmCounting>();
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->isWindow()) << "modeless, a window of its own";
    EXPECT_EQ(first->parentWidget(), static_cast<QWidget*>(program.mainWindow())) << "owned by the main window";
    EXPECT_EQ(app::form<frmCounting>(), first) << "touching a loaded window does not reload it";
    EXPECT_EQ(loads, 1);

    frmCounting* second = app::openForm<frmCounting>();
    EXPECT_EQ(loads, 2);
    EXPECT_NE(second, first);
    // Pending events run before the lookup, so that a replaced window waiting for deletion is gone
    // and its label "1" cannot be found.
    kit::processEvents();
    EXPECT_EQ(kit::text("lblLoads"), "2") << "only the fresh instance is found by name";

    app::unloadForm<frmCounting>();
    EXPECT_EQ(app::loadedForm<frmCounting>(), nullptr);
    kit::processEvents();
    EXPECT_EQ(kit::findWidget("frmCounting"), nullptr);
    app::unloadForm<frmCounting>();  // not loaded: nothing
}

TEST(Forms, OwnedWindowsCloseWithTheProgram)
{
    kit::ProgramFolder folder;
    kit::UiScript ui;
    {
        kit::Program program(folder.path());
        ASSERT_TRUE(program.started());
        app::openForm<frmCounting>();
    }
    // The program has ended with its block; events still pending are run before asking what is
    // left.
    kit::processEvents();
    EXPECT_EQ(app::loadedForm<frmCounting>(), nullptr);
    EXPECT_EQ(kit::findWidget("frmCounting"), nullptr);
}

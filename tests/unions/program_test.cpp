// The union views in the running program: each opens from its menu item (the main
// window's, the house wheel's), draws the chart computed at start-up, steps the chart's
// date and prints. Pictures and pages go to the folder named by CALVORIN_UNION_SHOTS.
#include "UnionProgramFixture.h"
#include "chartdata/InputD.h"
#include "wheels/wheels_small_geo_houses.h"

#include <QAction>
#include <QPushButton>
#include "unions/frmEclipses.h"
#include "unions/frmEclipses_houses.h"
#include "unions/frmVUZEclipses.h"
#include "unions/frmVUZEclipses_houses.h"

namespace {

using uniontest::UnionProgramFixture;
using UnionProgramTest = UnionProgramFixture;

TEST_F(UnionProgramTest, EachWindowOpensFromItsMenu)
{
    kit::trigger(QStringLiteral("mnuData_ViewEclipses"));
    settle();
    auto* natal = app::loadedForm<unions::frmEclipses>();
    ASSERT_NE(natal, nullptr);
    EXPECT_TRUE(natal->isVisible());
    EXPECT_EQ(natal->windowTitle(), QStringLiteral("Select and view planetary eclipses/unions"));
    EXPECT_TRUE(kit::grab(QStringLiteral("frmEclipses"), shot(QStringLiteral("frmEclipses.png"))));

    kit::trigger(QStringLiteral("mnuData_VUZViewEclipses"));
    settle();
    auto* vuz = app::loadedForm<unions::frmVUZEclipses>();
    ASSERT_NE(vuz, nullptr);
    EXPECT_TRUE(kit::grab(QStringLiteral("frmVUZEclipses"), shot(QStringLiteral("frmVUZEclipses.png"))));

    kit::trigger(QStringLiteral("mnuWheelsSingleNatal_houses"));
    settle();
    kit::trigger(QStringLiteral("mnuViewEclipses"));
    settle();
    auto* houses = app::loadedForm<unions::frmEclipses_houses>();
    ASSERT_NE(houses, nullptr);
    houses->cmdWindowPlus->click();
    EXPECT_TRUE(kit::grab(QStringLiteral("frmEclipses_houses"), shot(QStringLiteral("frmEclipses_houses.png"))));

    kit::trigger(QStringLiteral("mnuWheelsVUZ_houses"));
    settle();
    ASSERT_NE(wheels::loadedHouseWheel(), nullptr);
    wheels::loadedHouseWheel()->menuItem(QStringLiteral("mnuViewVUZEclipses"))->trigger();
    settle();
    auto* vuzHouses = app::loadedForm<unions::frmVUZEclipses_houses>();
    ASSERT_NE(vuzHouses, nullptr);
    vuzHouses->cmdAllWithinRange->click();
    EXPECT_TRUE(
        kit::grab(QStringLiteral("frmVUZEclipses_houses"), shot(QStringLiteral("frmVUZEclipses_houses.png"))));
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

} // namespace

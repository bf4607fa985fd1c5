// Wheel windows of shapes a user can drag or a settings file can hold: very wide and low,
// very narrow, a few pixels. Each gives a drawing (or nothing, for no area at all), never
// an error; the scale of a wide window is held where 16 bits hold it.
#include "WheelProgramFixture.h"
#include "core/AppState.h"
#include "wheels/WheelWindows.h"
#include "wheels/WheelsState.h"
#include "wheels/wheels_small_geo_houses.h"

#include <QImage>
#include <QMdiSubWindow>

namespace {

const QSize Shapes[] = { { 1500, 30 }, { 1500, 10 }, { 1500, 9 }, { 3000, 1 }, { 1, 800 }, { 2, 2 }, { 900, 600 } };

// The frame the user drags: the MDI sub-window holding the window, or the window itself.
QWidget* frameOf(QWidget* w)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    return sub ? static_cast<QWidget*>(sub) : w;
}

class ExtremeShapesTest : public wheeltest::WheelProgramFixture {
protected:
    void TearDown() override
    {
        WheelProgramFixture::TearDown();
        core::Settings = settings_;
        wheels::HouseWheel = houseWheel_;
    }

private:
    core::SettingsValues settings_ = core::Settings;
    wheels::HouseWheelState houseWheel_ = wheels::HouseWheel;
};

TEST_F(ExtremeShapesTest, TheChartWheelDrawsAtEveryShape)
{
    QWidget* wheel = kit::findWidget(QStringLiteral("Wheels"));
    ASSERT_NE(wheel, nullptr);
    for (const QSize& shape : Shapes) {
        frameOf(wheel)->resize(shape);
        kit::processEvents();
        EXPECT_TRUE(ui_.messages().isEmpty())
            << shape.width() << "x" << shape.height() << ": " << ui_.messageLog().toStdString();
        EXPECT_GT(core::Settings.StartScale, 0);
        EXPECT_FALSE(wheel->grab().isNull());
    }
    EXPECT_EQ(wheels::wideHalfWidth(1500, 0), 32767);
    EXPECT_EQ(wheels::wideHalfWidth(1500, 10.3), 32767);
    EXPECT_EQ(wheels::wideHalfWidth(1500, 10.4), 32452);
}

TEST_F(ExtremeShapesTest, TheHouseWheelDrawsAtEveryShape)
{
    kit::trigger(QStringLiteral("mnuWheelsSingleNatal_houses"));
    kit::processEvents();
    auto* w = wheels::loadedHouseWheel();
    ASSERT_NE(w, nullptr);
    for (const QSize& shape : Shapes) {
        frameOf(w)->resize(shape);
        kit::processEvents();
        EXPECT_TRUE(ui_.messages().isEmpty())
            << shape.width() << "x" << shape.height() << ": " << ui_.messageLog().toStdString();
        EXPECT_GT(wheels::HouseWheel.House_Wheel_Half_Width, 0);
        EXPECT_FALSE(w->grab().isNull());
    }
}

// The house wheel's place from the settings file, 30000 twips wide and 400 high.
TEST_F(ExtremeShapesTest, TheHouseWheelOpensAtAStoredWideLowShape)
{
    core::Settings.wheels_small_geo_housesWidth = 30000;
    core::Settings.wheels_small_geo_housesHeight = 400;
    kit::trigger(QStringLiteral("mnuWheelsSingleNatal_houses"));
    kit::processEvents();
    ASSERT_NE(wheels::loadedHouseWheel(), nullptr);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    EXPECT_EQ(wheels::HouseWheel.House_Wheel_Half_Width, 32767);
}

} // namespace

// The glyph layout test pattern: the chosen point's glyph at every slot of the twelve house
// sectors of the single and the duo wheel.
#include "tests/wheels/WheelsFixture.h"
#include "wheels/GlyphPlacement.h"
#include "wheels/WheelModes.h"
#include "wheels/WheelPainters.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

using wheels_test::N;

class GlyphLayoutPatternTest : public wheels_test::WheelsTest {
protected:
    void SetUp() override
    {
        WheelsTest::SetUp();
        for (int p = 1; p <= 10; ++p) {
            select(p);
            engine::Results.Natal_Geo_Long[p] = 10.0 + 33 * p;
        }
        engine::ChartRun.Natal_Geo_Retro_Flags = QString(N, QLatin1Char(' '));
        app::Display.VUZ_Mode = 0;
        app::Display.Chart_Kind_Name = QStringLiteral("Natal");
        shots_ = qEnvironmentVariable("CALVORIN_WHEEL_SHOTS");
        if (shots_.isEmpty())
            shots_ = temp_.path();
        QDir().mkpath(shots_);
    }

    // Paints the single wheel with the pattern on and gives the last angle drawn.
    double paintSingle(float on, float position, float slotCount)
    {
        auto& o = app::Options.Options_Values;
        o[43] = on;
        o[44] = position;
        o[48] = slotCount;
        wheels::Placement.Point_Glyph_Angle.fill(-1);
        wheels::Setup_Natal_Chartwheel();
        EXPECT_NE(wheels::loadedWheels(), nullptr);
        const int p = int(wheels::Placement.Wheel_Glyph_Offsets[std::clamp(int(o[44]), 1, N)]);
        return wheels::Placement.Point_Glyph_Angle[p];
    }

    QTemporaryDir temp_;
    QString shots_;
};

TEST_F(GlyphLayoutPatternTest, TheChosenPointStandsAtEverySlotOfTheTwelveSectors)
{
    // 24 slotCount per sector, 1.25 degrees apart: the last one drawn is slot 23 of house 12.
    EXPECT_DOUBLE_EQ(paintSingle(3, 2, 24), 152 + 23 * 1.25);
    EXPECT_EQ(wheels::Placement.Point_House_Slot[int(wheels::Placement.Wheel_Glyph_Offsets[2])], 23);
    EXPECT_EQ(wheels::Placement.Wheel_Glyph_Slots[7], 24);
    ASSERT_TRUE(wheels::loadedWheels()->picture().save(shots_ + QStringLiteral("/glyph_layout_pattern.png")));

    // The default 12 slotCount, 2.5 degrees apart; a slot of house 7 past 360 wraps to 0.
    EXPECT_DOUBLE_EQ(paintSingle(1, 6, 12), 152 + 11 * 2.5);

    // A position past the last point is clamped, and kept.
    paintSingle(3, 60, 12);
    EXPECT_EQ(app::Options.Options_Values[44], float(N));

    // The duo window draws the same ring on both wheels.
    auto& o = app::Options.Options_Values;
    o[43] = 2;
    o[44] = 1;
    o[48] = 6;
    wheels::Setup_Duo_Natal_Chartwheels();
    ASSERT_NE(wheels::loadedWheels_2(), nullptr);
    EXPECT_DOUBLE_EQ(wheels::Placement.Point_Glyph_Angle[int(wheels::Placement.Wheel_Glyph_Offsets[1])], 152 + 5 * 5.0);
}

TEST_F(GlyphLayoutPatternTest, NoSlotCountDividesByZero)
{
    // Entry 48 of 0 (or 0.4, which rounds to 0) or below draws no ring slot.
    for (float slotCount : { 0.0f, 0.4f, -3.0f }) {
        EXPECT_EQ(paintSingle(3, 2, slotCount), -1) << "slots " << slotCount;
    }
    // Halves round to the even number: 2.5 gives 2 slotCount, 15 degrees apart.
    EXPECT_DOUBLE_EQ(paintSingle(3, 2, 2.5f), 152 + 15);
}

} // namespace

// The glyph layout test pattern: the chosen point's glyph at every slot of the twelve house
// sectors of the single and the duo wheel, and at every slot of the declination groups.
#include "chartdata/CurrentChart.h"
#include "platform/ui/DrawSurface.h"
#include "tests/kit/Pictures.h"
#include "tests/wheels/WheelsFixture.h"
#include "wheels/DeclinationHexagon.h"
#include "wheels/GlyphPlacement.h"
#include "wheels/WheelModes.h"
#include "wheels/WheelPainters.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <vector>

namespace {

using wheels_test::N;

class GlyphLayoutPatternTest : public wheels_test::WheelsTest {
protected:
    void SetUp() override
    {
        WheelsTest::SetUp();
        for (int p = 1; p <= 10; ++p) {
            select(p);
            chartdata::session().Current.Results.Natal_Geo_Long[p] = 10.0 + 33 * p;
        }
        chartdata::session().Current.ChartRun.Natal_Geo_Retro_Flags = QString(N, QLatin1Char(' '));
        core::Display.VUZ_Mode = 0;
        core::Display.Chart_Kind_Name = QStringLiteral("Natal");
        shots_ = kit::pictureFolder();
        if (shots_.isEmpty())
            shots_ = temp_.path();
        QDir().mkpath(shots_);
    }

    // Paints the single wheel with the pattern on and gives the last angle drawn.
    double paintSingle(float on, float position, float slotCount)
    {
        auto& o = core::Options.Options_Values;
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
    EXPECT_EQ(core::Options.Options_Values[44], float(N));

    // The duo window draws the same ring on both wheels.
    auto& o = core::Options.Options_Values;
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

// An image surface that notes where each text is printed and in which size (every Print
// asks for the painter once, with the pen and font already set).
class PrintLog : public platform::ui::ImageSurface {
public:
    struct Entry {
        double x, y, size;
    };
    PrintLog()
        : ImageSurface(QSize(400, 400))
    {
        Scale(-200, 200, 200, -200);
        FontName = platform::ui::glyphFontFamily();
        prints.clear();
    }
    std::vector<Entry> prints;

protected:
    QPainter* activePainter() override
    {
        prints.push_back({ CurrentX, CurrentY, FontSize });
        return ImageSurface::activePainter();
    }
};

class GlyphLayoutGroupsTest : public GlyphLayoutPatternTest {
protected:
    void SetUp() override
    {
        GlyphLayoutPatternTest::SetUp();
        hexagon_ = wheels::Hexagon;
    }
    void TearDown() override
    {
        wheels::Hexagon = hexagon_;
        GlyphLayoutPatternTest::TearDown();
    }
    std::vector<PrintLog::Entry> draw(float preset, bool duo)
    {
        core::Options.Options_Values[43] = preset;
        core::Options.Options_Values[44] = 6;
        PrintLog log;
        wheels::Draw_Glyph_Layout_Groups(log, duo);
        return log.prints;
    }
    // The glyphs (12 point) printed after groups 1..4.
    static std::vector<PrintLog::Entry> groupGlyphs(const std::vector<PrintLog::Entry>& prints, bool duo)
    {
        std::vector<PrintLog::Entry> out;
        for (size_t i = duo ? 56 : 104; i < prints.size(); ++i)
            if (prints[i].size == 12)
                out.push_back(prints[i]);
        return out;
    }
    wheels::DeclHexagonState hexagon_;
};

TEST_F(GlyphLayoutPatternTest, ExtremeEntriesDrawAPatternAndNeverFail)
{
    // Counts beyond 16 bits draw 360 slots per sector (they used to stop the program).
    for (float slotCount : { 40000.0f, 3e38f }) {
        EXPECT_NO_THROW(EXPECT_DOUBLE_EQ(paintSingle(1, 2, slotCount), 152 + 359 * 30.0 / 360)) << slotCount;
        EXPECT_EQ(wheels::Placement.Wheel_Glyph_Slots[12], double(slotCount));
    }
    // Positions and switches far outside their ranges name no point or the last one.
    for (float extreme : { 3e38f, -3e38f }) {
        auto& o = core::Options.Options_Values;
        o[43] = extreme;
        o[44] = extreme;
        o[48] = 12;
        EXPECT_NO_THROW(wheels::Setup_Natal_Chartwheel()) << extreme;
        PrintLog log;
        EXPECT_NO_THROW(wheels::Draw_Glyph_Layout_Groups(log, false));
    }
}

TEST_F(GlyphLayoutGroupsTest, ThePresetDecidesWhichGroupsAreFilled)
{
    // Groups 1..4: 13 slots on Wheels, 7 on Wheels_2, a glyph and a text each. Preset 1:
    // 3 (2) slots in groups 5..12, two prints each; preset 2: 6/8 (4/6) slots, a glyph and
    // four characters each. Any other value draws groups 1..4 only.
    struct Case {
        float preset;
        bool duo;
        size_t prints;
        int count5, count7;
    };
    const Case cases[] = {
        { 3, false, 104, 0, 0 },
        { -1, false, 104, 0, 0 },
        { 3, true, 56, 0, 0 },
        { 1, false, 104 + 8 * 3 * 2, 3, 3 },
        { 1, true, 56 + 8 * 2 * 2, 2, 2 },
        { 2, false, 104 + (4 * 6 + 4 * 8) * 5, 6, 8 },
        { 2, true, 56 + (4 * 4 + 4 * 6) * 5, 4, 6 },
    };
    for (const Case& c : cases) {
        wheels::Hexagon.Decl_Group_Count.fill(0);
        const auto prints = draw(c.preset, c.duo);
        EXPECT_EQ(prints.size(), c.prints) << "preset " << c.preset << " duo " << c.duo;
        EXPECT_EQ(wheels::Hexagon.Decl_Group_Count[5], c.count5) << "preset " << c.preset << " duo " << c.duo;
        EXPECT_EQ(wheels::Hexagon.Decl_Group_Count[7], c.count7) << "preset " << c.preset << " duo " << c.duo;
        EXPECT_EQ(wheels::Hexagon.Decl_Group_Count[12], c.count7) << "preset " << c.preset << " duo " << c.duo;
    }
}

TEST_F(GlyphLayoutGroupsTest, GroupsOneToFourUseTheirFixedTables)
{
    const auto& h = wheels::Hexagon;
    auto single = draw(3, false);
    ASSERT_EQ(single.size(), 104u);
    // Group 1 slot 0: glyph at the slot, text 12 right and 1.5 up.
    EXPECT_DOUBLE_EQ(single[0].x, h.Decl_Group_Slot_X[1][0]);
    EXPECT_DOUBLE_EQ(single[0].y, h.Decl_Group_Slot_Y[1][0]);
    EXPECT_EQ(single[0].size, 12);
    EXPECT_DOUBLE_EQ(single[1].x, h.Decl_Group_Slot_X[1][0] + 12);
    EXPECT_DOUBLE_EQ(single[1].y, h.Decl_Group_Slot_Y[1][0] - 1.5);
    EXPECT_EQ(single[1].size, 8);
    // Group 3 slot 12 (prints 76, 77): text at the slot, glyph 20 right and 1.5 down.
    EXPECT_DOUBLE_EQ(single[76].x, h.Decl_Group_Slot_X[3][12]);
    EXPECT_DOUBLE_EQ(single[76].y, h.Decl_Group_Slot_Y[3][12]);
    EXPECT_EQ(single[76].size, 8);
    EXPECT_DOUBLE_EQ(single[77].x, h.Decl_Group_Slot_X[3][12] + 20);
    EXPECT_DOUBLE_EQ(single[77].y, h.Decl_Group_Slot_Y[3][12] + 1.5);
    EXPECT_EQ(single[77].size, 12);
    // The last print is group 4's last glyph.
    EXPECT_DOUBLE_EQ(single[103].x, h.Decl_Group_Slot_X[4][12] + 20);
    EXPECT_DOUBLE_EQ(single[103].y, h.Decl_Group_Slot_Y[4][12] + 1.5);

    // Wheels_2: its own tables, entries 0..6 (group 2 starts at print 14).
    auto duo = draw(3, true);
    ASSERT_EQ(duo.size(), 56u);
    ASSERT_GE(h.Duo_Decl_Group_Slot_X[2].size(), 7u);
    EXPECT_DOUBLE_EQ(duo[14].x, h.Duo_Decl_Group_Slot_X[2][0]);
    EXPECT_DOUBLE_EQ(duo[14].y, h.Duo_Decl_Group_Slot_Y[2][0]);
    EXPECT_DOUBLE_EQ(duo[26].x, h.Duo_Decl_Group_Slot_X[2][6]);
}

TEST_F(GlyphLayoutGroupsTest, PresetOneDrawsTheWideLayout)
{
    const auto& h = wheels::Hexagon;
    const auto prints = draw(1, false);
    ASSERT_EQ(prints.size(), 152u);
    PrintLog measure;
    measure.FontSize = 8;
    const double half = std::fabs(measure.TextWidth(QStringLiteral("29.8"))) / 2;
    size_t i = 104;
    for (int g = 5; g <= 12; ++g) {
        ASSERT_EQ(h.Decl_Group_Slot_X[g].size(), 3u) << "group " << g;
        const bool glyphFirst = g == 5 || g == 8 || g == 9 || g == 12;
        for (int s = 0; s < 3; ++s, i += 2) {
            const double X = h.Decl_Group_Slot_X[g][s], Y = h.Decl_Group_Slot_Y[g][s];
            const auto& a = prints[i];
            const auto& b = prints[i + 1];
            if (glyphFirst) {
                EXPECT_EQ(a.size, 12) << "group " << g << " slot " << s;
                EXPECT_DOUBLE_EQ(a.x, X) << "group " << g << " slot " << s;
                EXPECT_DOUBLE_EQ(b.x, X - half) << "group " << g << " slot " << s;
                EXPECT_DOUBLE_EQ(b.y, Y - 9) << "group " << g << " slot " << s;
            } else {
                EXPECT_EQ(a.size, 8) << "group " << g << " slot " << s;
                EXPECT_DOUBLE_EQ(a.x, X) << "group " << g << " slot " << s;
                EXPECT_DOUBLE_EQ(b.x, X + 4) << "group " << g << " slot " << s;
                EXPECT_DOUBLE_EQ(b.y, Y - 6) << "group " << g << " slot " << s;
            }
        }
    }
}

TEST_F(GlyphLayoutGroupsTest, PresetTwoDrawsTheNarrowGroupsInItsOrder)
{
    const int order[] = { 8, 12, 7, 11, 5, 6, 9, 10 };
    PrintLog measure;
    measure.FontSize = 8;
    const double line = measure.TextHeight();
    for (bool duo : { false, true }) {
        const auto prints = draw(2, duo);
        const auto& h = wheels::Hexagon;
        // The glyphs, group by group in the preset's order, every slot of each group.
        std::vector<std::pair<double, double>> expected;
        for (int g : order) {
            const bool glyphFirst = g == 5 || g == 8 || g == 9 || g == 12;
            const int n = h.Decl_Group_Count[g];
            EXPECT_EQ(n, (g == 7 || g == 8 || g == 11 || g == 12 ? 8 : 6) - (duo ? 2 : 0)) << "group " << g;
            for (int s = 0; s < n; ++s) {
                const double X = h.Decl_Group_Slot_X[g][s], Y = h.Decl_Group_Slot_Y[g][s];
                expected.emplace_back(glyphFirst ? X : X + 4, glyphFirst ? Y : Y - 6);
            }
        }
        const auto glyphs = groupGlyphs(prints, duo);
        ASSERT_EQ(glyphs.size(), expected.size()) << "duo " << duo;
        for (size_t j = 0; j < glyphs.size(); ++j) {
            EXPECT_DOUBLE_EQ(glyphs[j].x, expected[j].first) << "duo " << duo << " glyph " << j;
            EXPECT_DOUBLE_EQ(glyphs[j].y, expected[j].second) << "duo " << duo << " glyph " << j;
        }

        // The column of group 8's first slot (glyph first), and of group 6's (text first,
        // its middle move 5.5) and group 7's (6): each move counted from the line below
        // the previous character.
        struct Column {
            int group;
            size_t first; // index of the "2"
            double dx, dy, moves[3];
        };
        const size_t start = duo ? 56 : 104;
        const int n8 = h.Decl_Group_Count[8], n12 = h.Decl_Group_Count[12], n7 = h.Decl_Group_Count[7],
                  n11 = h.Decl_Group_Count[11], n5 = h.Decl_Group_Count[5];
        const Column columns[] = {
            { 8, start + 1, 2.2, -9, { 1, 6, 1.5 } },
            { 7, start + 5 * size_t(n8 + n12), 6.2, 16, { 1, 6, 1 } },
            { 6, start + 5 * size_t(n8 + n12 + n7 + n11 + n5), 6.2, 16, { 1, 5.5, 1 } },
        };
        for (const Column& c : columns) {
            const double X = h.Decl_Group_Slot_X[c.group][0], Y = h.Decl_Group_Slot_Y[c.group][0];
            double y = Y + c.dy;
            for (int k = 0; k < 4; ++k) {
                const auto& p = prints[c.first + k];
                EXPECT_EQ(p.size, 8) << "duo " << duo << " group " << c.group << " char " << k;
                EXPECT_DOUBLE_EQ(p.x, X + c.dx) << "duo " << duo << " group " << c.group << " char " << k;
                EXPECT_NEAR(p.y, y, 1e-9) << "duo " << duo << " group " << c.group << " char " << k;
                if (k < 3)
                    y += line + c.moves[k];
            }
        }
    }
}

TEST_F(GlyphLayoutGroupsTest, TheWindowsDrawTheGroupsWithTheRing)
{
    // The presets add groups 5..12 to the painted wheel: preset 1 and preset 3 pictures
    // differ, and so do the duo window's.
    paintSingle(3, 6, 12);
    const QImage ringOnly = wheels::loadedWheels()->picture();
    paintSingle(1, 6, 12);
    const QImage wide = wheels::loadedWheels()->picture();
    EXPECT_NE(ringOnly, wide);
    ASSERT_TRUE(wheels::loadedWheels()->picture().save(shots_ + QStringLiteral("/glyph_layout_groups_wide.png")));

    auto& o = core::Options.Options_Values;
    o[44] = 6;
    o[48] = 12;
    o[43] = 3;
    wheels::Setup_Duo_Natal_Chartwheels();
    ASSERT_NE(wheels::loadedWheels_2(), nullptr);
    const QImage duoRing = wheels::loadedWheels_2()->picture();
    o[43] = 2;
    wheels::Setup_Duo_Natal_Chartwheels();
    const QImage duoNarrow = wheels::loadedWheels_2()->picture();
    EXPECT_NE(duoRing, duoNarrow);
    ASSERT_TRUE(
        wheels::loadedWheels_2()->picture().save(shots_ + QStringLiteral("/glyph_layout_groups_duo_narrow.png")));
}

} // namespace

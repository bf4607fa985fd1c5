// The small wheels' drawing as numbers: the glyph placement's wanted, the line codes and
// their precedence, the rim arcs, the lens rule, the sign places and the start scale.
#include "chartdata/CurrentChart.h"
#include "chartdata/InputD.h"
#include "engine/EngineState.h"
#include "platform/ui/DrawSurface.h"
#include "platform/ui/TextBox.h"
#include "synch/SmallWheelDrawing.h"
#include "tests/synch/SynchFixture.h"
#include "wheels/WheelFrame.h"
#include "wheels/WheelGlyph.h"
#include "wheels/WheelsState.h"

#include <cmath>
#include <map>

namespace {

using namespace synchtest;
using synch::SmallWheelData;
using synch::SmallWheelKind;

class SmallWheelsTest : public SynchLibraryTest {
protected:
    void SetUp() override
    {
        SynchLibraryTest::SetUp();
        savedDraw_ = wheels::Draw;
        savedPlacement_ = wheels::Placement;
        savedWheels_ = synch::SmallWheels;
        for (int i = 1; i <= 12; ++i)
            data_.Wheel_Cusps[i] = std::fmod(90 + 30 * (i - 1), 360.0);
        wheels::Draw.Wheel_Cusps = data_.Wheel_Cusps;
        wheels::Calc_House_Widths();
        wheels::Draw.Wheel_Size = 200;
    }
    void TearDown() override
    {
        wheels::Draw = savedDraw_;
        wheels::Placement = savedPlacement_;
        synch::SmallWheels = savedWheels_;
        SynchLibraryTest::TearDown();
    }

    // Puts glyph codes at longitudes; only they are selected. Houses are the signs
    // (house 7 = Aries ... house 6 = Pisces), as the openers' equal sign-houses give.
    void place(const std::map<int, double>& longitudes, bool vuz = false)
    {
        data_.VUZ = vuz ? 1 : 0;
        const int n = vuz ? 2 * N : N;
        data_.House_Labels = QString(10 * n, QLatin1Char(' '));
        core::Settings.Geo_Opts = QString(2 * N, QLatin1Char('0'));
        for (const auto& [code, longitude] : longitudes) {
            data_.Wheel_Long[code] = longitude;
            const int house = (int(longitude / 30) + 6) % 12 + 1;
            data_.House_Labels.replace(10 * code - 10, 2, QString::number(house).rightJustified(2));
            core::Settings.Geo_Opts[code - 1] = QLatin1Char('1');
        }
        slots_.clear();
        angles_.clear();
        synch::Place_Synch_Wheel_Glyphs(data_, false, [this](int code, int) {
            slots_[code] = int(wheels::Placement.Point_House_Slot[code]);
            angles_[code] = wheels::Placement.Glyph_Angle;
        });
    }

    SmallWheelData data_;
    std::map<int, int> slots_;
    std::map<int, double> angles_;
    wheels::WheelDrawState savedDraw_;
    wheels::GlyphPlacement savedPlacement_;
    synch::SmallWheelsState savedWheels_;
};

TEST_F(SmallWheelsTest, PlacementSlotExamples)
{
    struct Case {
        const char* what;
        std::map<int, double> longitudes;
        std::map<int, int> wanted;
    };
    const Case cases[] = {
        { "alone at 15 degrees", { { 2, 15 } }, { { 2, 4 } } },
        // Equal longitudes keep their sorted order (3 after 2), and the walk from the end
        // places 3 first.
        { "two at one longitude, natural slot 1", { { 2, 5 }, { 3, 5 } }, { { 3, 1 }, { 2, 2 } } },
        { "two at one longitude, natural slot 8: the first pulled back", { { 2, 28 }, { 3, 28 } },
            { { 3, 7 }, { 2, 8 } } },
        { "three at 1, 2 and 3 degrees", { { 2, 1 }, { 3, 2 }, { 5, 3 } }, { { 2, 0 }, { 3, 1 }, { 5, 2 } } },
        { "five in a house, the first with natural slot 6", { { 2, 20.1 }, { 3, 21 }, { 5, 22 }, { 6, 23 }, { 7, 24 } },
            { { 2, 4 }, { 3, 5 }, { 5, 6 }, { 6, 7 }, { 7, 8 } } },
        { "the Earth is never placed on the geo wheel", { { 11, 15 }, { 2, 15 } }, { { 2, 4 } } },
    };
    for (const Case& c : cases) {
        place(c.longitudes);
        EXPECT_EQ(slots_, c.wanted) << c.what;
        for (const auto& [code, slot] : c.wanted)
            EXPECT_NEAR(angles_[code], 2 + 3.33 * slot, 1e-9) << c.what << " " << code;
    }
}

TEST_F(SmallWheelsTest, CrowdedHousesSpillOnAndPastTheTableIntoHouseOne)
{
    // Ten points in Aries (house 7): nine fill its slots, the tenth takes the first slot
    // of Taurus' range, drawn just past the end of Aries' arc.
    std::map<int, double> aries;
    for (int p = 1; p <= 10; ++p)
        aries[p == 11 ? 21 : p] = 1 + p;
    place(aries);
    EXPECT_EQ(slots_[10], 9);
    EXPECT_NEAR(angles_[10], 2 + 3.33 * 9, 1e-9);

    // Eighteen points in Virgo (house 12): nine slots, eight cells after them, then the
    // first free slot of house 1 (Libra), at that slot's angle.
    std::map<int, double> virgo;
    int code = 1;
    for (int i = 0; i < 18; ++i, ++code) {
        if (code == 11)
            ++code;
        virgo[code] = 150.5 + i;
    }
    place(virgo);
    const int last = virgo.rbegin()->first;
    EXPECT_EQ(slots_[last], 0);
    EXPECT_NEAR(angles_[last], 182, 1e-9);
    EXPECT_EQ(wheels::Placement.House_Slot_Taken[0], 1);
}

TEST_F(SmallWheelsTest, GroupingTurnEndsWhenEveryEntryHasOneHouse)
{
    // No point selected: every entry has house 0, and the turn stops after n moves.
    data_.VUZ = 1;
    data_.House_Labels = QString(20 * N, QLatin1Char(' '));
    core::Settings.Geo_Opts = QString(2 * N, QLatin1Char('0'));
    synch::Sort_Wheel_Glyphs(data_);
    synch::Group_Wheel_Glyphs_By_House(data_, true);
    int placed = 0;
    synch::Place_Synch_Wheel_Glyphs(data_, true, [&](int, int) { ++placed; });
    EXPECT_EQ(placed, 0);
}

TEST_F(SmallWheelsTest, LineCodesLastMatchingTestWins)
{
    struct Case {
        double sep, orb;
        int code;
    } cases[] = {
        { 2, 4, 2 },
        { 10, 20, 2 },
        { 45, 20, 3 },
        { 30, 3, 8 },
        { 33, 3, 8 },
        { 33.01, 3, 1 },
        { 61, 2, 3 },
        { 90, 0, 4 },
        { 118, 3, 5 },
        { 152, 3, 11 },
        { 177, 3, 6 },
        { 180, 0, 6 },
        { 100, 3, 1 },
        { 0, 0, 2 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(synch::synchLineCode(c.sep, c.orb), c.code) << c.sep << " orb " << c.orb;
}

TEST_F(SmallWheelsTest, RimArcsRunTheShorterWay)
{
    struct Case {
        double a1, a2, start, end;
    } cases[] = { { 10, 40, 10, 40 }, { 40, 10, 10, 40 }, { 350, 10, 350, 10 }, { 10, 350, 350, 10 },
        { 100, 290, 290, 100 } };
    for (const Case& c : cases) {
        double start = 0, end = 0;
        synch::rimArcAngles(c.a1, c.a2, start, end);
        EXPECT_EQ(start, c.start) << c.a1 << " " << c.a2;
        EXPECT_EQ(end, c.end) << c.a1 << " " << c.a2;
    }
}

// Counts the arcs and chords one paint of the lines draws.
struct LineCount {
    int arcs = 0, chords = 0;
};
LineCount drawLines(SmallWheelKind kind, const SmallWheelData& data)
{
    platform::ui::ImageSurface surface(QSize(200, 200));
    surface.Scale(-250, 250, 250, -250);
    LineCount n;
    surface.recorder = [&](const platform::ui::DrawCall& call) {
        if (call.kind == platform::ui::DrawCall::Ellipse && call.arc)
            ++n.arcs;
        else if (call.kind == platform::ui::DrawCall::Line)
            ++n.chords;
    };
    synch::Draw_Small_Wheel_Lines(kind, data, surface, false);
    return n;
}

TEST_F(SmallWheelsTest, PatternLinesJoinEveryPairByArcOrChord)
{
    auto& angles = synch::glyphsOf(SmallWheelKind::SymGeo).Glyph_Angle;
    auto& r = chartdata::session().Current.Results;
    synchcalc::SymOrbs.Sym_Orb_Geo = 3;
    SmallWheelData d;
    d.VUZ = 0;
    struct Case {
        const char* what;
        double l1, l2, a1, a2;
        int arcs, chords;
    } cases[] = {
        { "within the orb, glyphs 100 degrees apart", 10, 12, 10, 110, 1, 0 },
        { "outside the orb, glyphs 20 degrees apart", 10, 30, 10, 30, 1, 0 },
        { "outside the orb, glyphs 23 degrees apart", 10, 33, 10, 33, 0, 1 },
        { "glyphs at 350 and 10 degrees", 350, 10, 350, 10, 1, 0 },
        { "separation 190 counts as 170", 0, 190, 0, 190, 0, 1 },
    };
    for (const Case& c : cases) {
        r.Natal_Geo_Long[2] = c.l1;
        r.Natal_Geo_Long[3] = c.l2;
        angles[2] = c.a1;
        angles[3] = c.a2;
        d.Member_Codes = { 2, 3 };
        const LineCount n = drawLines(SmallWheelKind::SymGeo, d);
        EXPECT_EQ(n.arcs, c.arcs) << c.what;
        EXPECT_EQ(n.chords, c.chords) << c.what;
    }
    // A pattern of two transit and two natal points: six pairs, none close.
    d.VUZ = 1;
    d.Member_Codes = { N + 5, N + 6, 7, 8 };
    const double at[] = { 0, 60, 130, 250 };
    for (int i = 0; i < 4; ++i) {
        angles[d.Member_Codes[i]] = at[i];
        if (d.Member_Codes[i] > N)
            r.Transit_Geo_Long[d.Member_Codes[i] - N] = at[i];
        else
            r.Natal_Geo_Long[d.Member_Codes[i]] = at[i];
    }
    const LineCount n = drawLines(SmallWheelKind::SymGeo, d);
    EXPECT_EQ(n.arcs + n.chords, 6);
}

TEST_F(SmallWheelsTest, SynchLinesOnlyForAspectsWithinTheOrb)
{
    // The synchronization window is closed: the orb box's first value, 4.00.
    auto& angles = synch::glyphsOf(SmallWheelKind::Geo).Glyph_Angle;
    auto& r = chartdata::session().Current.Results;
    SmallWheelData d;
    d.VUZ = 0;
    d.Member_Codes = { 2, 3, 5 };
    r.Natal_Geo_Long[2] = angles[2] = 10; // 2 and 3: conjunction (arc)
    r.Natal_Geo_Long[3] = angles[3] = 13;
    r.Natal_Geo_Long[5] = angles[5] = 100; // 90 from 2, 87 from 3: two squares
    LineCount n = drawLines(SmallWheelKind::Geo, d);
    EXPECT_EQ(n.arcs, 1);
    EXPECT_EQ(n.chords, 2);
    r.Natal_Geo_Long[5] = angles[5] = 55; // 45 and 42 from them: no aspect
    n = drawLines(SmallWheelKind::Geo, d);
    EXPECT_EQ(n.arcs, 1);
    EXPECT_EQ(n.chords, 0);
}

TEST_F(SmallWheelsTest, LensBoxBelowOneCountsAsTwelve)
{
    // The box takes two characters.
    const std::pair<const char*, int> cases[]
        = { { "", 12 }, { "0", 12 }, { "-3", 12 }, { "ab", 12 }, { "7", 7 }, { "13", 13 }, { "99", 99 }, { "1e", 1 } };
    for (const auto& [typed, lens] : cases) {
        chartdata::inputD()->txtVeskianLens->setText(QLatin1String(typed));
        EXPECT_EQ(synch::smallWheelLens(), lens) << typed;
    }
    // The frame with an empty box: twelve ticks, the lens kept as 12.
    chartdata::inputD()->txtVeskianLens->clear();
    platform::ui::ImageSurface surface(QSize(100, 100));
    surface.Scale(-250, 250, 250, -250);
    int ticks = 0;
    surface.recorder = [&](const platform::ui::DrawCall& call) { ticks += call.kind == platform::ui::DrawCall::Line; };
    synch::Draw_Small_Wheel_Frame(SmallWheelKind::SymHelio, surface, false);
    EXPECT_EQ(ticks, 12);
    EXPECT_EQ(chartdata::session().Current.ChartRun.Veskian_Lens_Number, 12);
}

TEST_F(SmallWheelsTest, SignGlyphPlacesAndStartScale)
{
    double x = 0, y = 0;
    int sign = 0;
    // Segment 7 is Aries, its middle at 15 degrees, nudged 11 to the right.
    synch::signGlyphPlace(data_.Wheel_Cusps, 7, false, x, y, sign);
    EXPECT_EQ(sign, 1);
    EXPECT_NEAR(x, 232 * std::cos(15 * M_PI / 180) * 0.91984662 + 4 + 11, 1e-6);
    EXPECT_NEAR(y, 232 * std::sin(15 * M_PI / 180) * 0.91984662 + 4, 1e-6);
    // Segment 1 is Libra at 195 degrees: 20 to the left, nudged 10 more; on paper radius 248.
    synch::signGlyphPlace(data_.Wheel_Cusps, 1, true, x, y, sign);
    EXPECT_EQ(sign, 7);
    EXPECT_NEAR(x, 248 * std::cos(195 * M_PI / 180) * 0.91984662 + 4 - 20 - 10, 1e-6);

    EXPECT_EQ(synch::smallWheelStartScale(800, 400), 450);
    EXPECT_EQ(synch::smallWheelStartScale(400, 400), 225);
    EXPECT_EQ(synch::smallWheelStartScale(300, 400), 244);
}

TEST_F(SmallWheelsTest, DegreeLabelsAndLensTicks)
{
    // 12.36 degrees into the sign, lens 12, by house, glyphs in the house, mark and screen.
    struct Case {
        int house;
        double n;
        const char* mark;
        int screen;
        const char* label;
    } cases[] = {
        { 5, 3, "R", 1280, "12.4R" },
        { 9, 11, "R", 1280, "12R" },
        { 9, 9, " ", 1280, "12.4" },
        { 9, 9, "R", 1280, "12R" },
        { 10, 7, "R", 1024, "12R" },
        { 10, 7, " ", 1024, "12.4" },
        { 10, 6, " ", 1024, "12.4 " },
        { 3, 8, " ", 1024, "12 " },
    };
    const double degrees = wheels::degreesInSector(12.36, 12);
    for (const Case& c : cases)
        EXPECT_EQ(
            wheels::degreeText(degrees, c.house, c.n, QLatin1String(c.mark), false, c.screen), QLatin1String(c.label))
            << c.house << " " << c.n << " '" << c.mark << "' " << c.screen;
    // Ticks: lens 12 on the sign boundaries, lens 7 about 51.43 apart, 360 and 400.
    EXPECT_EQ(wheels::lensTickAngles(12).size(), 12u);
    EXPECT_NEAR(wheels::lensTickAngles(7).at(1), 51.43, 0.01);
    EXPECT_EQ(wheels::lensTickAngles(360).size(), 360u);
    EXPECT_EQ(wheels::lensTickAngles(400).size(), 399u);
    EXPECT_NEAR(wheels::lensTickAngles(400).back(), 358.2, 1e-3);
}

} // namespace

// The union search against a brute-force search of random charts. (The plane's
// arithmetic: geometry_test.cpp.)
#include "UnionCalcFixture.h"
#include "unionscalc/UnionGeometry.h"

#include <cmath>
#include <random>
#include <set>
#include <tuple>

namespace {

using namespace uniontest;

// Auto-find's pairs are exactly those a brute-force search finds on random charts, one
// chart and two charts, geocentric and heliocentric, with bodies clustered so that pairs
// across 0 Aries and near the limits occur, and some bodies not computed by their chart
// (whose slots hold another chart's values), which pair with none.
class UnionSearchTest : public UnionCalcTest { };

// Lists the expected pairs with a plain double loop, by first point and then second, and compares
// them with Find_Unions index by index, so the order of the result is tested along with its
// content. Each round's charts go through the four combinations of mode and chart count.
TEST_F(UnionSearchTest, FindsExactlyThePairsOfABruteForceSearch)
{
    // The fixed seed repeats the same charts from run to run with one standard library. Another
    // library's distributions may give other numbers, which the lower bounds at the end allow for.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> near0(-25, 25), decl(-25, 25), lat(-3, 3);
    std::bernoulli_distribution coin(0.8);
    int total = 0, across = 0;
    for (int round = 0; round < 20; ++round) {
        // Only the first N characters are drawn and the second half stays '0'. A body of the
        // second chart is therefore selected by the first half too, as opts[j - 1] does below.
        QString opts(2 * N, QLatin1Char('0'));
        for (int p = 1; p <= N; ++p) {
            opts[p - 1] = coin(random) ? QLatin1Char('1') : QLatin1Char('0');
            // A draw of -10 becomes 350 and a draw of 10 stays 10. Without the added 360, fmod
            // would keep the minus sign.
            const double l1 = std::fmod(near0(random) + 360, 360.0), l2 = std::fmod(near0(random) + 360, 360.0);
            natal(p, l1, decl(random), std::fmod(near0(random) + 360, 360.0), lat(random));
            transit(p, l2, decl(random), std::fmod(near0(random) + 360, 360.0), lat(random));
        }
        chart_.Results.Natal_Geo_Long[7] = engine::No_Value; // a body without a value pairs with none
        chart_.Results.Transit_Geo_Long[8] = engine::No_Value;
        for (engine::PointMask* mask :
            { &computed_.natalGeo, &computed_.natalHelio, &computed_.transitGeo, &computed_.transitHelio })
            for (int p = 1; p <= N; ++p)
                (*mask)[std::size_t(p)] = coin(random);
        for (bool helioMode : { false, true }) {
            for (bool twoCharts : { false, true }) {
                const auto found = unionscalc::Find_Unions(chart_.Results, computed_, twoCharts, helioMode, opts);
                const auto n = unionscalc::Natal_Coordinates(chart_.Results, computed_, helioMode);
                const auto t = twoCharts ? unionscalc::Transit_Coordinates(chart_.Results, computed_, helioMode) : n;
                const engine::PointMask& firstComputed = computed_.of(false, helioMode);
                const engine::PointMask& secondComputed = computed_.of(twoCharts, helioMode);
                const float limit = helioMode ? 1.414f : 7.77f;
                std::vector<std::tuple<int, int>> expected;
                // With one chart the second index starts at i + 1, which gives each pair once and
                // no body with itself. With two charts it starts at 1, since natal 3 with transit
                // 5 and natal 5 with transit 3 are different pairs.
                for (int i = 1; i <= N; ++i)
                    for (int j = twoCharts ? 1 : i + 1; j <= N; ++j) {
                        if (opts[i - 1] != QLatin1Char('1') || opts[j - 1] != QLatin1Char('1'))
                            continue;
                        if (unionscalc::Ruled_Out(i, helioMode) || unionscalc::Ruled_Out(j, helioMode))
                            continue;
                        if (!firstComputed[std::size_t(i)] || !secondComputed[std::size_t(j)])
                            continue;
                        const double a = (*n.Long)[i], b = (*t.Long)[j];
                        if (!engine::hasValue(a) || !engine::hasValue(b))
                            continue;
                        // For 355 and 5 the raw difference is 350, and 360 - 350 gives the true
                        // arc of 10.
                        double arc = std::fabs(a - b);
                        arc = std::min(arc, 360 - arc);
                        const double dy = std::fabs((*n.Vertical)[i] - (*t.Vertical)[j]);
                        if (float(arc) <= 14.14f && float(dy) <= limit)
                            expected.emplace_back(i, j);
                    }
                // A mismatch ends the test here, before the loop below can index past the end of
                // expected.
                ASSERT_EQ(found.size(), expected.size()) << round << " helio " << helioMode << " two " << twoCharts;
                for (std::size_t k = 0; k < found.size(); ++k) {
                    EXPECT_EQ(std::make_tuple(found[k].First, found[k].Second), expected[k]);
                    // The limits are compared as floats, whose step near 14.14 is about 9.5e-7. A
                    // double just above the limit can round down onto it and still pair, and 1e-6
                    // covers that excess.
                    EXPECT_LE(found[k].Long_Distance, 14.14 + 1e-6);
                    EXPECT_LE(found[k].Vertical_Distance, limit + 1e-6);
                    const double raw = std::fabs((*n.Long)[found[k].First] - (*t.Long)[found[k].Second]);
                    across += raw > 180;
                }
                total += int(found.size());
            }
        }
    }
    // Two empty lists would also agree, so these counts prove that the random charts really
    // produced pairs.
    EXPECT_GT(total, 500);
    EXPECT_GT(across, 50) << "pairs across 0 Aries were tried";
}

TEST_F(UnionSearchTest, TwoChartSearchPairsABodyWithItself)
{
    // Body 3 lies 5 degrees apart in longitude and 2 in declination, inside 14.14 and 7.77. Body 5
    // lies 20 degrees from itself, outside the longitude limit.
    natal(3, 200, 10);
    transit(3, 205, 12);
    natal(5, 10, 0);
    transit(5, 30, 0);
    const auto found = unionscalc::Find_Unions(chart_.Results, computed_, true, false, core::Settings.Geo_Opts);
    ASSERT_FALSE(found.empty());
    bool venus = false;
    for (const auto& u : found)
        venus = venus || (u.First == 3 && u.Second == 3);
    EXPECT_TRUE(venus) << "natal Venus with transit Venus";
    // The Earth never geocentrically, the Sun, Moon, Node, angles and point 20 never
    // heliocentrically.
    for (const auto& u : unionscalc::Find_Unions(chart_.Results, computed_, true, false, core::Settings.Geo_Opts))
        EXPECT_TRUE(u.First != 11 && u.Second != 11);
    for (const auto& u : unionscalc::Find_Unions(chart_.Results, computed_, true, true, core::Settings.Geo_Opts))
        for (int p : { u.First, u.Second })
            EXPECT_FALSE(p == 1 || p == 4 || p == 13 || p == 18 || p == 19 || p == 20) << p;
}

} // namespace

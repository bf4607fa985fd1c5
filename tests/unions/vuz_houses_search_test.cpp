// The commands of the natal-by-transit house view (frmVUZEclipses_houses) that choose
// what it shows: Auto-find against an independent brute-force search (natal body first,
// limits inclusive in single precision), "Next" and "Previous" with their wrap, "All
// within range" round the primary or a house's middle (the combined body numbering of
// the point selection), and "Hse by house" with its wrap, for a house across 0 Aries too.
#include "UnionsFixture.h"
#include "chartdata/CurrentChart.h"

#include <QTest>
#include <cmath>
#include <random>
#include <set>

namespace {

using namespace uniontest;
using unions::frmVUZEclipses_houses;

const QString Caption = QStringLiteral("Select and view VUZ planetary eclipses/unions");

struct Pair {
    int natal, transit;
    double longDistance, verticalDistance;
    bool operator==(const Pair&) const = default;
};

class VuzHousesSearchTest : public UnionsTest {
protected:
    static std::vector<int> ticked(frmVUZEclipses_houses* w, bool transit)
    {
        std::vector<int> out;
        for (int p = 1; p <= N; ++p)
            if ((transit ? w->chkTransitPlanet[p - 1] : w->chkNatalPlanet[p + 52])->Value() == 1)
                out.push_back(p);
        return out;
    }
    // The bodies each coordinate mode cannot show.
    static bool excluded(int p, bool helioMode)
    {
        static const std::set<int> geo { 11 }, hel { 1, 4, 13, 18, 19, 20 };
        return (helioMode ? hel : geo).count(p) > 0;
    }
    // Every natal-transit pair within the limits, natal body first, found by trying them
    // all: distances in double, compared after rounding to single precision, limits
    // included; a longitude distance across 0 Aries kept as 360 - d.
    static std::vector<Pair> bruteForce(bool helioMode, const QString& opts)
    {
        const auto& r = chartdata::session().Current.Results;
        const auto& nl = helioMode ? r.Natal_Helio_Long : r.Natal_Geo_Long;
        const auto& nv = helioMode ? r.Natal_Helio_Lat : r.Natal_Geo_Decl;
        const auto& tl = helioMode ? r.Transit_Helio_Long : r.Transit_Geo_Long;
        const auto& tv = helioMode ? r.Transit_Helio_Lat : r.Transit_Geo_Decl;
        const float orb = 14.14f, across = 360.0f - 14.14f, vertical = helioMode ? 1.414f : 7.77f;
        std::vector<Pair> out;
        for (int i = 1; i <= N; ++i) {
            if (excluded(i, helioMode) || opts[i - 1] != QLatin1Char('1'))
                continue;
            for (int j = 1; j <= N; ++j) {
                if (excluded(j, helioMode) || opts[j - 1] != QLatin1Char('1'))
                    continue;
                const double d = std::fabs(nl[i] - tl[j]), v = std::fabs(nv[i] - tv[j]);
                const float fd = float(d), fv = float(v);
                if ((fd <= orb || fd >= across) && fv <= vertical)
                    out.push_back({ i, j, fd >= across ? 360 - d : d, v });
            }
        }
        return out;
    }
    static std::vector<Pair> listed(const frmVUZEclipses_houses* w)
    {
        std::vector<Pair> out;
        for (const auto& u : w->Union_List())
            out.push_back({ u.First, u.Second, u.Long_Distance, u.Vertical_Distance });
        return out;
    }
};

// Random chart pairs, half of them heliocentric, with transit bodies set on, just inside
// and just outside the limits of natal bodies (across 0 Aries too): Auto-find lists
// exactly the brute-force pairs in their order and shows the first; "Next" and
// "Previous" walk the list with wrap.
TEST_F(VuzHousesSearchTest, AutoFindListsExactlyTheBruteForcePairs)
{
    std::mt19937 rng(4921);
    std::uniform_real_distribution<double> lon(0, 360), decl(-28, 28), pick(0, 1);
    std::uniform_int_distribution<int> body(1, N);
    int onLongLimit = 0, onVerticalLimit = 0, acrossAries = 0, total = 0;
    for (int trial = 0; trial < 8; ++trial) {
        SCOPED_TRACE(trial);
        chartdata::Switches.Helio = trial % 2;
        const bool h = chartdata::Switches.Helio;
        const float vLimit = h ? 1.414f : 7.77f;
        // Both halves of the point selection at random: only the first (natal) half counts.
        QString& opts = core::Settings.Geo_Opts;
        for (int k = 0; k < 2 * N; ++k)
            opts[k] = pick(rng) < 0.8 ? QLatin1Char('1') : QLatin1Char('0');
        for (int p = 1; p <= N; ++p) {
            const double l = lon(rng), v = h ? decl(rng) / 10 : decl(rng);
            natal(p, l, v, l, v);
            transit(p, lon(rng), decl(rng), lon(rng), decl(rng) / 10);
        }
        // Transit bodies placed against a natal body: on a limit, a hair beyond it, across
        // 0 Aries, or well inside.
        for (int p = 1; p <= N; ++p) {
            const int n = body(rng);
            const auto& r = chartdata::session().Current.Results;
            const double nl = h ? r.Natal_Helio_Long[n] : r.Natal_Geo_Long[n];
            const double nv = h ? r.Natal_Helio_Lat[n] : r.Natal_Geo_Decl[n];
            const double beyond = std::nextafter(14.14f, 20.0f), vBeyond = std::nextafter(vLimit, 20.0f);
            double dl = 0, dv = 0;
            switch (p % 5) {
            case 0:
                dl = double(14.14f), dv = double(vLimit);
                break;
            case 1:
                dl = beyond, dv = 0.1;
                break;
            case 2:
                dl = 3, dv = vBeyond;
                break;
            case 3:
                dl = -double(14.14f), dv = -double(vLimit) / 2;
                break;
            default:
                dl = pick(rng) * 10 - 5, dv = pick(rng) - 0.5;
                break;
            }
            double tl = nl + dl;
            if (tl >= 360)
                tl -= 360; // the distance then counts across 0 Aries
            if (tl < 0)
                tl += 360;
            if (h)
                transit(p, r.Transit_Geo_Long[p], r.Transit_Geo_Decl[p], tl, nv + dv);
            else
                transit(p, tl, nv + dv, r.Transit_Helio_Long[p], r.Transit_Helio_Lat[p]);
        }
        const std::vector<Pair> expected = bruteForce(h, opts);
        for (const Pair& q : expected) {
            onLongLimit += float(q.longDistance) == 14.14f;
            onVerticalLimit += float(q.verticalDistance) == vLimit;
            const auto& r = chartdata::session().Current.Results;
            acrossAries += std::fabs((h ? r.Natal_Helio_Long : r.Natal_Geo_Long)[q.natal]
                               - (h ? r.Transit_Helio_Long : r.Transit_Geo_Long)[q.transit])
                > 180;
        }
        total += int(expected.size());

        auto* w = open<frmVUZEclipses_houses>();
        w->Selected_House() = 4;
        w->cmdAutoFind->click();
        ASSERT_EQ(listed(w), expected);
        ASSERT_EQ(w->Num_Unions(), int(expected.size()));
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(w->Selected_House(), 0);
        const int n = int(expected.size());
        // Shown: union 1, then "Previous" wraps to the last, "Next" back to the first.
        for (const auto& [command, current] : { std::pair { (QPushButton*)nullptr, 1 }, { w->cmdPreviousUnion, n },
                 { w->cmdNextUnion, 1 }, { w->cmdNextUnion, n > 1 ? 2 : 1 } }) {
            SCOPED_TRACE(current);
            if (command) {
                w->Selected_House() = 7;
                command->click();
                EXPECT_EQ(w->Selected_House(), 0);
            }
            const Pair& u = expected[current - 1];
            EXPECT_EQ(w->Current_Union(), current);
            EXPECT_EQ(w->windowTitle(),
                Caption
                    + QStringLiteral(" - #%1 out of %2 %3")
                          .arg(current)
                          .arg(n)
                          .arg(n == 1 ? "eclipse/union" : "eclipses/unions"));
            EXPECT_EQ(w->primaryPoint(), u.natal);
            EXPECT_EQ(ticked(w, false), std::vector<int> { u.natal });
            EXPECT_EQ(ticked(w, true), std::vector<int> { u.transit });
            if (u.natal <= 20) { // (an extra body's box is its abbreviation's, not centred)
                EXPECT_NEAR(glyphCentre(unions::VUZEclipsesHouses, u.natal).x(), 5, 1e-4)
                    << "the natal body in the centre";
            }
        }
    }
    EXPECT_GT(total, 100);
    EXPECT_GT(onLongLimit, 0) << "the longitude limit itself was tried";
    EXPECT_GT(onVerticalLimit, 0) << "the vertical limit itself was tried";
    EXPECT_GT(acrossAries, 0);
}

// A search without a union changes nothing shown: the caption loses its counter, the view
// is not drawn, "Next" and "Previous" do nothing.
TEST_F(VuzHousesSearchTest, NoUnionLeavesTheViewAsItIs)
{
    core::Settings.Geo_Opts = QString(2 * N, QLatin1Char('0'));
    for (int p : { 2, 3 })
        select(p);
    natal(2, 10, 0);
    natal(3, 100, 0);
    transit(2, 200, 0);
    transit(3, 100, 20);
    auto* w = open<frmVUZEclipses_houses>();
    const int before = w->redrawCount();
    w->cmdAutoFind->click();
    w->cmdNextUnion->click();
    w->cmdPreviousUnion->click();
    EXPECT_EQ(w->Num_Unions(), 0);
    EXPECT_EQ(w->windowTitle(), Caption);
    EXPECT_EQ(w->redrawCount(), before);
}

// "All within range" ticks the selected bodies within 35.175 degrees (limits included)
// of the primary, or of the middle of the house shown: transit point k is judged by
// character k of the point selection, natal point k by character Num_Points + k; bodies
// not selected keep their boxes.
TEST_F(VuzHousesSearchTest, AllWithinRangeJudgesBothChartsByTheCombinedSelection)
{
    QString& opts = core::Settings.Geo_Opts;
    opts = QString(2 * N, QLatin1Char('0'));
    const auto on = [&](int position) { opts[position - 1] = QLatin1Char('1'); };
    // Selected: transit 1, 2, 3, 5, 6, 11; natal 1, 2, 3, 6, 11. Transit Venus 3 and natal
    // Mars 5 are left out of one half each.
    for (int k : { 1, 2, 3, 5, 6, 11 })
        on(k);
    for (int k : { 1, 2, 6, 11 })
        on(N + k);
    on(N + 3);
    opts[2] = QLatin1Char('0'); // transit Venus out
    natal(1, 10, 0); // the primary
    natal(2, 334.825, 0); // exactly 35.175 behind across 0 Aries: in
    natal(3, 45.2, 0); // 35.2 ahead: out
    natal(5, 20, 0); // natal Mars not selected: its box stays
    natal(6, 44.9, 0);
    natal(11, 12, 0); // the Earth: never geocentrically
    transit(1, 40, 0);
    transit(2, 45.175, 0); // exactly 35.175 ahead: in
    transit(3, 15, 0); // transit Venus not selected: its box stays
    transit(5, 334.8, 0); // 35.2 behind: out
    transit(6, 180, 0);
    transit(11, 10, 0);
    auto* w = open<frmVUZEclipses_houses>();
    w->chkNatalPlanet[57]->setValue(1); // natal Mars ticked, not selected
    w->chkTransitPlanet[5]->setValue(1); // transit Jupiter ticked
    w->chkTransitPlanet[3]->setValue(0); // the opening's transit Moon cleared
    w->cmdAllWithinRange->click();
    // The opening tick took the first clear transit box (the Sun's), which is in range.
    EXPECT_EQ(ticked(w, false), (std::vector<int> { 1, 2, 5, 6 }));
    EXPECT_EQ(ticked(w, true), (std::vector<int> { 1, 2 }));

    // The house view: solar houses from the Sun at 10, house 12 runs from 340 to 10 across
    // 0 Aries, its middle 355; the primary is judged like any body.
    chartdata::session().Current.Houses.House_System = QStringLiteral("Solar");
    w->chkTransitPlanet[3]->setValue(1);
    w->cmdHouseByHouseMinus->click();
    ASSERT_EQ(w->Selected_House(), 12);
    EXPECT_DOUBLE_EQ(w->House_Center(), 355);
    for (int p = 1; p <= N; ++p) {
        SCOPED_TRACE(p);
        const auto& r = chartdata::session().Current.Results;
        if (p != 11 && opts[N + p - 1] == QLatin1Char('1')) {
            EXPECT_EQ(w->chkNatalPlanet[p + 52]->Value(), unionscalc::Within_Range(355, r.Natal_Geo_Long[p]) ? 1 : 0);
        }
        if (p != 11 && opts[p - 1] == QLatin1Char('1')) {
            EXPECT_EQ(
                w->chkTransitPlanet[p - 1]->Value(), unionscalc::Within_Range(355, r.Transit_Geo_Long[p]) ? 1 : 0);
        }
    }
    EXPECT_EQ(w->chkNatalPlanet[57]->Value(), 1) << "not selected: left as it was";
    EXPECT_EQ(w->chkTransitPlanet[2]->Value(), 1) << "the opening tick took transit Venus; not selected, it stays";
    EXPECT_EQ(ticked(w, false), (std::vector<int> { 1, 2, 5 }));
}

// "Hse by house (+)" and "(-)" step through the twelve houses with wrap (from the range
// view to house 1 or 12); each step ticks the bodies within range of the house's middle
// and draws the house; a house across 0 Aries is centred on its middle. Heliocentrically
// they do nothing.
TEST_F(VuzHousesSearchTest, HouseStepsWrapAndCrossAries)
{
    chartdata::session().Current.Houses.House_System = QStringLiteral("Solar");
    natal(1, 350, 0); // solar house n from 350 + 30 (n - 1): house 1 spans 0 Aries
    for (int p = 2; p <= 10; ++p) {
        natal(p, 37.0 * p, 0);
        transit(p, 41.0 * p + 3, 0);
    }
    auto* w = open<frmVUZEclipses_houses>();
    const struct {
        bool plus;
        int house;
    } steps[] = { { true, 1 }, { true, 2 }, { false, 1 }, { false, 12 }, { false, 11 }, { true, 12 }, { true, 1 } };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.house);
        const auto calls
            = record(*w->pic1, [&] { (s.plus ? w->cmdHouseByHousePlus : w->cmdHouseByHouseMinus)->click(); });
        ASSERT_EQ(w->Selected_House(), s.house);
        const double start = std::fmod(350 + 30.0 * (s.house - 1), 360);
        EXPECT_DOUBLE_EQ(w->House_Start(), start);
        EXPECT_DOUBLE_EQ(w->House_Center(), std::fmod(start + 15, 360));
        EXPECT_DOUBLE_EQ(w->House_Width(), 30);
        EXPECT_EQ(texts(calls, QStringLiteral("Solar House %1").arg(s.house)).size(), 1u);
        const auto& r = chartdata::session().Current.Results;
        for (int p = 2; p <= 10; ++p) {
            EXPECT_EQ(w->chkNatalPlanet[p + 52]->Value(),
                unionscalc::Within_Range(w->House_Center(), r.Natal_Geo_Long[p]) ? 1 : 0)
                << p;
            EXPECT_EQ(w->chkTransitPlanet[p - 1]->Value(),
                unionscalc::Within_Range(w->House_Center(), r.Transit_Geo_Long[p]) ? 1 : 0)
                << p;
        }
    }
    // Twelve steps from house 1 come back to house 1.
    for (int k = 0; k < 12; ++k)
        w->cmdHouseByHousePlus_Click();
    EXPECT_EQ(w->Selected_House(), 1);
    EXPECT_DOUBLE_EQ(w->House_Center(), 5);

    // "&Update/Recalc" returns to the range view; "(-)" from there opens house 12.
    w->cmdApply->click();
    EXPECT_EQ(w->Selected_House(), 0);
    w->cmdHouseByHouseMinus_Click();
    EXPECT_EQ(w->Selected_House(), 12);

    // Heliocentric: the house buttons change nothing and draw nothing.
    chartdata::Switches.Helio = true;
    const int before = w->redrawCount();
    w->cmdHouseByHousePlus->click();
    w->cmdHouseByHouseMinus->click();
    EXPECT_EQ(w->Selected_House(), 12);
    EXPECT_EQ(w->redrawCount(), before);
}

} // namespace

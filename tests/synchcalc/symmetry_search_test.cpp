// The symmetrical-pattern search on constructed positions, checked against a brute-force
// search written independently here: every set of three or four points of the lists is
// tried in every arrangement the pattern kind allows, and the patterns found must be the
// same, with the search's texts and in its order.
#include "engine/Ephemeris.h"
#include "engine/PointNames.h"
#include "synchcalc/SymmetrySearch.h"
#include "synchcalc/SynchCalcState.h"
#include "tests/synchcalc/SynchCalcFixture.h"

#include <QSet>
#include <cmath>
#include <random>

namespace {

using namespace synchtest;

struct Entry {
    int point;
    bool transit;
};

class SymmetryTest : public SynchCalcTest {
protected:
    void SetUp() override
    {
        SynchCalcTest::SetUp();
        core::Settings.Synch_Opts = QString(2 * N, QLatin1Char('1'));
        core::Config.num_synchs_syms_allowed_in_array = 1000;
    }
    void TearDown() override
    {
        core::Config = config_;
        SynchCalcTest::TearDown();
    }

    // Longitudes of points in both kinds, and the midpoint tables made from them.
    void setLongitudes(
        bool transit, const std::vector<std::pair<int, double>>& geo, const std::vector<std::pair<int, double>>& helio)
    {
        for (const auto& [p, v] : geo)
            setPosition(transit, 0, p, v);
        for (const auto& [p, v] : helio)
            setPosition(transit, 2, p, v);
        fillMidpoints();
    }
    // The nearer midpoint of every pair, in each table.
    void fillMidpoints()
    {
        auto& r = chart_.Results;
        auto& m = chart_.Midpoints.tables();
        const auto fill = [](const std::array<double, N + 1>& lon, engine::MidpointTable& table) {
            for (int i = 1; i <= N; ++i)
                for (int j = 1; j <= N; ++j) {
                    if (!engine::hasValue(lon[i]) || !engine::hasValue(lon[j])) {
                        table[i][j] = engine::No_Value;
                        continue;
                    }
                    double mid = (lon[i] + lon[j]) / 2;
                    if (std::fabs(lon[i] - lon[j]) > 180)
                        mid = std::fmod(mid + 180, 360);
                    table[i][j] = mid;
                }
        };
        fill(r.Natal_Geo_Long, m.Natal_Geo_Long_Midpoints);
        fill(r.Natal_Helio_Long, m.Natal_Helio_Long_Midpoints);
        fill(r.Transit_Geo_Long, m.Transit_Geo_Long_Midpoints);
        fill(r.Transit_Helio_Long, m.Transit_Helio_Long_Midpoints);
    }
    static void setEntries(const std::vector<Entry>& entries)
    {
        QStringList list;
        for (const Entry& e : entries)
            list << core::Tables.Planet_Names[e.point] + (e.transit ? "-t" : "-n");
        setLists(list);
        synchcalc::Selection.Sym_Planet_Count = synchcalc::Selection.Synch_Planet_Count;
        synchcalc::Selection.Sym_Natal_Planet_Count = synchcalc::Selection.Synch_Natal_Planet_Count;
    }
    static QStringList natalPatterns(int m)
    {
        QStringList out;
        for (int k = 1; k <= synchcalc::Symmetry.Sym_Natal_Pattern_Count[m]; ++k)
            out << synchcalc::Symmetry.Sym_Natal_Patterns[k][m];
        return out;
    }
    static QStringList vuzPatterns(int m)
    {
        QStringList out;
        for (int k = 1; k <= synchcalc::Symmetry.Sym_VUZ_Pattern_Count[m]; ++k)
            out << synchcalc::Symmetry.Sym_VUZ_Patterns[k][m][2];
        return out;
    }

private:
    core::GlobalDefaults config_ = core::Config;
};

// ---------------------------------------------------------------- the independent check

QString name5(int p)
{
    return engine::Pad_Or_Cut_5(core::Tables.Planet_Names[p]);
}

bool takesPart(const Entry& e, int m)
{
    if (m == 0)
        return e.point != 11;
    return e.point != 1 && e.point != 4 && e.point != 13 && e.point != 18 && e.point != 19 && e.point != 20;
}

double lon(const engine::ChartPair& chart, const Entry& e, int m)
{
    const auto& r = chart.Results;
    if (m == 0)
        return e.transit ? r.Transit_Geo_Long[e.point] : r.Natal_Geo_Long[e.point];
    return e.transit ? r.Transit_Helio_Long[e.point] : r.Natal_Helio_Long[e.point];
}

double mid(engine::ChartPair& chart, const Entry& a, const Entry& b, int m)
{
    const auto& t = chart.Midpoints.tables();
    const auto& table = m == 0 ? (a.transit ? t.Transit_Geo_Long_Midpoints : t.Natal_Geo_Long_Midpoints)
                               : (a.transit ? t.Transit_Helio_Long_Midpoints : t.Natal_Helio_Long_Midpoints);
    return table[a.point][b.point];
}

// Conjunct or opposite: the distance on the circle, in single precision.
bool near(double x, double y, float orb)
{
    double d = std::fmod(std::fabs(x - y), 360.0);
    d = std::min(d, 360 - d);
    const float f = float(d);
    return f <= orb || f >= 180.0f - orb;
}

// Every pattern the rules allow among the positions of `chart`, as the texts the search
// writes, in list order of the first member, then the second ... (the order of nested loops
// over list positions).
QStringList bruteForce(engine::ChartPair& chart, const std::vector<Entry>& list, int m, float orb, bool four, bool vuz)
{
    QStringList found;
    const int n = int(list.size());
    std::vector<int> ok;
    for (int i = 0; i < n; ++i)
        if (takesPart(list[i], m) && (vuz || !list[i].transit))
            ok.push_back(i);
    const auto text = [](const std::vector<int>& idx, const std::vector<Entry>& l, const char* pairGap) {
        QStringList names;
        for (size_t k = 0; k < idx.size(); ++k)
            names << name5(l[idx[k]].point);
        return names.size() == 4 ? (names[0] + ' ' + names[1] + pairGap + names[2] + ' ' + names[3]).trimmed()
                                 : names.join(' ').trimmed();
    };
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b)
            for (int c = 0; c < n; ++c)
                for (int d = four ? 0 : -1; d < (four ? n : 0); ++d) {
                    std::vector<int> idx = four ? std::vector<int> { a, b, c, d } : std::vector<int> { a, b, c };
                    bool usable = true;
                    for (int i : idx)
                        usable = usable && std::find(ok.begin(), ok.end(), i) != ok.end();
                    if (!usable)
                        continue;
                    QSet<QPair<int, bool>> distinct;
                    for (int i : idx)
                        distinct.insert({ list[i].point, list[i].transit });
                    if (distinct.size() != int(idx.size()))
                        continue;
                    const Entry &A = list[a], &B = list[b], &C = list[c];
                    if (!vuz) {
                        QSet<int> points;
                        for (int i : idx)
                            points.insert(list[i].point);
                        if (points.size() != int(idx.size()))
                            continue;
                        if (!four) {
                            // body, then a pair in list order
                            if (!(b < c)
                                || !near(lon(chart, { A.point, false }, m), mid(chart, { B.point, false }, C, m), orb))
                                continue;
                        } else {
                            if (!(a < b && b < c && c < d)
                                || !near(mid(chart, { A.point, false }, B, m),
                                    mid(chart, { C.point, false }, list[d], m), orb))
                                continue;
                        }
                        found << text(idx, list, "  ");
                        continue;
                    }
                    if (!four) {
                        // a body of one chart, a pair in list order of the other
                        if (!(b < c) || B.transit != C.transit || A.transit == B.transit)
                            continue;
                        if (!near(lon(chart, A, m), mid(chart, B, C, m), orb))
                            continue;
                    } else {
                        const Entry& D = list[d];
                        if (!(a < b) || !(c < d) || !A.transit || !B.transit || C.transit || D.transit)
                            continue;
                        if (!near(mid(chart, A, B, m), mid(chart, C, D, m), orb))
                            continue;
                    }
                    QStringList t, nat;
                    for (int i : idx)
                        (list[i].transit ? t : nat) << name5(list[i].point);
                    found << "(" + t.join(' ').trimmed() + ") - <" + nat.join(' ').trimmed() + ">";
                }
    return found;
}

// ---------------------------------------------------------------- tests

TEST_F(SymmetryTest, FindsExactlyWhatTheBruteForceFindsInTheSameOrder)
{
    // Random charts with a few symmetries planted: each point near a multiple of 7.5
    // degrees, so that many midpoints fall on points, pairs and oppositions.
    std::mt19937 random(20261214u);
    std::uniform_int_distribution<int> step(0, 47);
    std::uniform_real_distribution<double> jitter(-1.2, 1.2);
    std::vector<std::pair<int, double>> natalGeo, natalHelio, transitGeo, transitHelio;
    for (int p = 1; p <= 20; ++p) {
        natalGeo.push_back({ p, std::fmod(7.5 * step(random) + jitter(random) + 360, 360) });
        natalHelio.push_back({ p, std::fmod(7.5 * step(random) + jitter(random) + 360, 360) });
        transitGeo.push_back({ p, std::fmod(7.5 * step(random) + jitter(random) + 360, 360) });
        transitHelio.push_back({ p, std::fmod(7.5 * step(random) + jitter(random) + 360, 360) });
    }
    setLongitudes(false, natalGeo, natalHelio);
    setLongitudes(true, transitGeo, transitHelio);
    const std::vector<Entry> list { { 1, false }, { 2, false }, { 3, false }, { 5, false }, { 6, false }, { 7, false },
        { 11, false }, { 12, false }, { 19, false }, { 1, true }, { 4, true }, { 5, true }, { 6, true }, { 10, true },
        { 11, true }, { 13, true }, { 2, true }, { 6, true }, { 3, false } };
    setEntries(list);
    synchcalc::SymOrbs = { 1.5f, 2.0f };
    for (bool four : { false, true }) {
        synchcalc::CalculateSymmetricalPatterns(chart_.Results, computed_, chart_.Midpoints.tables(), four);
        for (int m : { 0, 2 }) {
            SCOPED_TRACE(QStringLiteral("%1-planet, kind %2").arg(four ? 4 : 3).arg(m).toStdString());
            const float orb = m == 0 ? 1.5f : 2.0f;
            std::vector<Entry> natal;
            for (const Entry& e : list)
                if (!e.transit)
                    natal.push_back(e);
            const QStringList expectNatal = bruteForce(chart_, natal, m, orb, four, false);
            const QStringList expectVuz = bruteForce(chart_, list, m, orb, four, true);
            EXPECT_FALSE(expectNatal.isEmpty());
            EXPECT_FALSE(expectVuz.isEmpty());
            EXPECT_EQ(natalPatterns(m), expectNatal);
            EXPECT_EQ(vuzPatterns(m), expectVuz);
        }
        // The unused kinds keep their counters at 1 over empty entries.
        EXPECT_EQ(synchcalc::Symmetry.Sym_Natal_Pattern_Count[1], 1);
        EXPECT_EQ(synchcalc::Symmetry.Sym_VUZ_Pattern_Count[3], 1);
    }
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

TEST_F(SymmetryTest, PatternTextsAndFields)
{
    // Sun 10, Venus 50: midpoint 30, where Mars stands (natal); transit Jupiter at 210
    // (opposite), and Saturn/Uranus with midpoint 30 in the transit chart.
    setLongitudes(false, { { 1, 10 }, { 3, 50 }, { 5, 30 }, { 2, 95 } }, {});
    setLongitudes(true, { { 6, 210 }, { 7, 0 }, { 8, 60 } }, {});
    setEntries({ { 5, false }, { 1, false }, { 3, false }, { 2, false }, { 6, true }, { 7, true }, { 8, true } });
    synchcalc::SymOrbs = { 0.5f, 0.5f };
    synchcalc::CalculateSymmetricalPatterns(chart_.Results, computed_, chart_.Midpoints.tables(), false);
    EXPECT_EQ(natalPatterns(0), QStringList { "mars  sun   venus" });
    // Each chart's names are trimmed: the lone "mars " loses its padding.
    EXPECT_EQ(vuzPatterns(0), (QStringList { "(satur uranu) - <mars>", "(jupit) - <sun   venus>" }));
    const auto& row = synchcalc::Symmetry.Sym_VUZ_Patterns[2][0];
    EXPECT_EQ(row[0], "jupit");
    EXPECT_EQ(row[1], "sun   venus");
    // 4-planet: Sun/Venus (30) against Saturn/Uranus (30), transit pair in "()".
    synchcalc::CalculateSymmetricalPatterns(chart_.Results, computed_, chart_.Midpoints.tables(), true);
    EXPECT_EQ(vuzPatterns(0), QStringList { "(satur uranu) - <sun   venus>" });
    EXPECT_EQ(natalPatterns(0), QStringList());
}

TEST_F(SymmetryTest, OrbBoundsAreInclusive)
{
    // Mars at exactly the Sun/Venus midpoint (30); Jupiter exactly opposite (210).
    setLongitudes(false, { { 1, 10 }, { 3, 50 }, { 5, 30 }, { 6, 210 }, { 7, 33 } }, {});
    setEntries({ { 1, false }, { 3, false }, { 5, false }, { 6, false }, { 7, false } });
    struct Case {
        float orb;
        int patterns;
    };
    // Orb 0: the exact conjunction and opposition only; orb 90: every combination of three
    // points (5 bodies x 6 pairs without the body = 30).
    for (const Case& c : { Case { 0.0f, 2 }, Case { 90.0f, 30 } }) {
        synchcalc::SymOrbs = { c.orb, c.orb };
        synchcalc::CalculateSymmetricalPatterns(chart_.Results, computed_, chart_.Midpoints.tables(), false);
        EXPECT_EQ(synchcalc::Symmetry.Sym_Natal_Pattern_Count[0], c.patterns)
            << c.orb << natalPatterns(0).join('|').toStdString();
    }
}

TEST_F(SymmetryTest, EntriesOutsideTheMasksOrTheKindTakeNoPart)
{
    // Every point at 0 degrees: any three form a pattern.
    std::vector<std::pair<int, double>> zero;
    for (int p = 1; p <= 20; ++p)
        zero.push_back({ p, 0.0 });
    setLongitudes(false, zero, zero);
    setEntries({ { 1, false }, { 4, false }, { 11, false }, { 13, false }, { 19, false }, { 5, false }, { 6, false } });
    synchcalc::SymOrbs = { 1, 1 };
    core::Settings.Synch_Opts[6 - 1] = u'0'; // Jupiter not in the synchronization selection
    synchcalc::CalculateSymmetricalPatterns(chart_.Results, computed_, chart_.Midpoints.tables(), false);
    // Geocentric: Sun, Moon, Node, MC (the planet-list window's "mc" is point 19), Mars;
    // the Earth never. 5 bodies x C(4,2) pairs = 30.
    EXPECT_EQ(synchcalc::Symmetry.Sym_Natal_Pattern_Count[0], 30);
    for (const QString& t : natalPatterns(0)) {
        EXPECT_FALSE(t.contains("earth")) << t.toStdString();
        EXPECT_FALSE(t.contains("jupit")) << t.toStdString();
    }
    // Heliocentric: the Earth and Mars only: no three points.
    EXPECT_EQ(synchcalc::Symmetry.Sym_Natal_Pattern_Count[2], 0);
    // Geo_Opts hides Mars as well: four points remain in kind 0 (4 x C(3,2) = 12).
    core::Settings.Geo_Opts[5 - 1] = u'0';
    synchcalc::CalculateSymmetricalPatterns(chart_.Results, computed_, chart_.Midpoints.tables(), false);
    EXPECT_EQ(synchcalc::Symmetry.Sym_Natal_Pattern_Count[0], 12);
    // A position without a value takes part in nothing, nor does one its chart did not
    // compute in that centre, whatever its slot holds.
    setPosition(false, 0, 1, engine::No_Value);
    fillMidpoints();
    synchcalc::CalculateSymmetricalPatterns(chart_.Results, computed_, chart_.Midpoints.tables(), false);
    EXPECT_EQ(synchcalc::Symmetry.Sym_Natal_Pattern_Count[0], 3);
    setPosition(false, 0, 1, 0.0);
    fillMidpoints();
    computed_.natalGeo[1] = false;
    synchcalc::CalculateSymmetricalPatterns(chart_.Results, computed_, chart_.Midpoints.tables(), false);
    EXPECT_EQ(synchcalc::Symmetry.Sym_Natal_Pattern_Count[0], 3);
    computed_.natalGeo[1] = true;
    synchcalc::CalculateSymmetricalPatterns(chart_.Results, computed_, chart_.Midpoints.tables(), false);
    EXPECT_EQ(synchcalc::Symmetry.Sym_Natal_Pattern_Count[0], 12);
}

TEST_F(SymmetryTest, CapacityKeepsTheFirstPatternsAndSaysSo)
{
    std::vector<std::pair<int, double>> zero;
    for (int p = 1; p <= 10; ++p)
        zero.push_back({ p, 0.0 });
    setLongitudes(false, zero, zero);
    setLongitudes(true, zero, zero);
    setEntries({ { 2, false }, { 3, false }, { 5, false }, { 6, false }, { 7, true }, { 8, true } });
    synchcalc::SymOrbs = { 1, 1 };
    synchcalc::CalculateSymmetricalPatterns(chart_.Results, computed_, chart_.Midpoints.tables(), false);
    const QStringList allNatal = natalPatterns(0), allVuz = vuzPatterns(0);
    ASSERT_GT(allNatal.size(), 3);
    ASSERT_GT(allVuz.size(), 3);
    EXPECT_TRUE(ui_.messages().isEmpty());

    core::Config.num_synchs_syms_allowed_in_array = 3;
    synchcalc::CalculateSymmetricalPatterns(chart_.Results, computed_, chart_.Midpoints.tables(), false);
    EXPECT_EQ(natalPatterns(0), allNatal.mid(0, 3));
    EXPECT_EQ(vuzPatterns(0), allVuz.mid(0, 3));
    // The steps that found more than they can keep (two per kind) say so together, once,
    // when the search ends.
    ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
    EXPECT_EQ(ui_.messages().front().prompt, "I cannot add any more aspects - I have reached my limit of 3.");
    EXPECT_EQ(ui_.messages().front().title, "Limit reached");
    EXPECT_EQ(ui_.messages().front().style & 0x70, platform::vbExclamation);
    EXPECT_EQ(synchcalc::Symmetry.Sym_Natal_Patterns.size(), 4u);

    // Exactly full: nothing more was found and nothing is said; only the VUZ steps (16
    // patterns) lose some.
    ui_.clear();
    core::Config.num_synchs_syms_allowed_in_array = int(allNatal.size());
    synchcalc::CalculateSymmetricalPatterns(chart_.Results, computed_, chart_.Midpoints.tables(), false);
    EXPECT_EQ(natalPatterns(0), allNatal);
    EXPECT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
}

TEST(SymmetryDistance, ConjunctionAndOppositionInSinglePrecision)
{
    struct Case {
        double x, y;
        float orb;
        bool match;
    };
    const Case cases[] = {
        { 10, 13, 3, true }, // difference equal to the orb
        { 359, 2, 3, true }, // across 0
        { 0, 177, 3, true }, // 180 - orb
        { 0, 176.9, 3, false },
        { 100, 100.45, 0.45f, true }, // both held as Singles: equal
        { 100, 100.46, 0.45f, false },
        { 0, 180, 0, true },
        { 5, 95, 90, true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(synchcalc::symmetricalWithin(c.x, c.y, c.orb), c.match) << c.x << " " << c.y << " " << c.orb;
}

} // namespace

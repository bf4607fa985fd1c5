// Chart pairs computed on eight threads at once, each thread with its own context (its reader a
// copy of the loaded one), from one of three charts before that are not the test's current
// chart (a pair of its own that no thread is given): each pair is, bit for bit, the pair one
// thread computes from the same request, whatever each thread computed before it, and the
// current chart stays as it was. Two thousand different requests mix the tropical and both
// sidereal zodiacs, point selections (natal and transit apart, points deselected, a text
// without its transit half), the heliocentric display, solar arcs, harmonics, lens numbers,
// orbs, short aspect lists, house names, point 20 and dates from 1750 to 2049 round the world,
// past the polar circles too; with each pair the natal cusps in one of the 13 house systems and
// the house labels in them, as the house wheel asks for them, are computed on the same thread
// and compared too. A few dates lie outside the tables, so refused natal and transit dates are
// compared as well. The ThreadSanitizer build runs this too (tests/tsan).
#include "ChartDump.h"
#include "ChartStateFixture.h"
#include "engine/ChartAngles.h"
#include "engine/Context.h"
#include "engine/HouseSystems.h"
#include "engine/PairFields.h"

#include <QHashFunctions>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <array>
#include <memory>
#include <numeric>
#include <optional>
#include <span>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using charttest::chartMoment;

constexpr int N = core::Num_Points;

// A request, the chart before it (an index into the test's charts before) and the house
// system in which the natal cusps of its pair are asked for.
struct Case {
    engine::ChartRequest request;
    int before = 0;
    engine::HouseSystem houseSystem {};
};

// The natal cusps and the natal points' house labels of a pair in a case's house system:
// what the house wheel computes from the chart it is shown.
struct NatalHouses {
    engine::HouseCusps cusps;
    QString labels;
};

NatalHouses natalHouses(const engine::ChartPair& pair, const engine::ChartOutcome& outcome, const Case& c)
{
    NatalHouses h;
    if (!outcome.natalComputed)
        return h;
    const engine::AngleValues angles = engine::chartAngles(engine::chartPlace(0, pair.Input), c.request.zodiac);
    h.cusps = engine::houseCusps(c.houseSystem, angles, pair.Results.Natal_Geo_Long[core::Sun_Point]);
    h.labels = engine::houseLabels(
        h.cusps.wheel, pair.Results.Natal_Geo_Long, c.request.pointSelection, c.request.houseNames);
    return h;
}

// Every value of a pair (engine::forEachField, its midpoint tables filled) and of its natal
// houses, in a fixed order: visit(name, numbers) or visit(name, text).
static_assert(sizeof(engine::MidpointTable) == sizeof(double) * (N + 1) * (N + 1), "a table is one run of doubles");
// A member added to a part of a pair changes its size (on the 64-bit builds, whose sizes
// these are): add it to engine::forEachField, then its size here.
constexpr bool Wide = sizeof(void*) == 8;
static_assert(!Wide || sizeof(engine::ChartInput) == 208, "a new input field goes into engine::forEachField");
static_assert(!Wide || sizeof(engine::ChartAngles) == 280, "a new angle goes into engine::forEachField");
static_assert(!Wide || sizeof(engine::HouseState) == 272, "a new house field goes into engine::forEachField");
static_assert(!Wide || sizeof(engine::ChartResults) == 3456, "a new position goes into engine::forEachField");
static_assert(!Wide || sizeof(engine::ChartRunState) == 432, "a new run field goes into engine::forEachField");
static_assert(!Wide || sizeof(engine::PointPositions) == 912, "a new lookup field goes into engine::forEachField");
static_assert(!Wide || sizeof(engine::AspectResults) == 12 * sizeof(engine::AspectFamily),
    "a new aspect family goes into engine::forEachField");
static_assert(!Wide || sizeof(engine::MidpointTables) == 6 * sizeof(engine::MidpointTable),
    "a new midpoint table goes into engine::forEachField");
static_assert(!Wide || sizeof(engine::ChartPair) == 6840, "a new part of a pair goes into engine::forEachField");

template <typename Visit>
void visitPair(engine::ChartPair& pair, const engine::ChartOutcome& o, const NatalHouses& houses, Visit&& visit)
{
    const auto one = [&](const char* name, double v) { visit(name, std::span<const double>(&v, 1)); };
    one("natalComputed", o.natalComputed);
    one("transitCovered", o.transitCovered);
    one("errors", double(o.errors.size()));
    for (const engine::Error& e : o.errors) {
        visit("error.text", e.text);
        one("error.style", e.style);
        visit("error.title", e.title);
    }

    // Every field of the pair, from the one list of them.
    engine::forEachField(pair, [&]<typename T>(const engine::PairField& field, const T& value) {
        const char* name = field.name;
        if constexpr (std::is_same_v<T, QString>) {
            visit(name, value);
        } else if constexpr (std::is_same_v<T, QStringList>) {
            one(name, double(value.size()));
            for (const QString& line : value)
                visit(name, line);
        } else if constexpr (std::is_same_v<T, engine::AspectOrbs>) {
            const double orbs[] = { value.geoLong, value.geoDecl, value.helioLong, value.helioLat };
            visit(name, std::span<const double>(orbs));
        } else if constexpr (std::is_same_v<T, engine::Zodiac>) {
            const double zodiac[] = { double(value.siderealOn), double(value.svp) };
            visit(name, std::span<const double>(zodiac));
        } else if constexpr (std::is_same_v<T, engine::AspectFamily>) {
            // The family's stored aspects and the empty slot after them.
            one(name, value.stored);
            for (const std::vector<double>* column : { &value.Planet1, &value.Planet2, &value.AspCode, &value.Orb }) {
                one("family slots", double(column->size()));
                visit(name,
                    std::span<const double>(*column).first(std::min(column->size(), std::size_t(value.stored) + 1)));
            }
        } else if constexpr (std::is_same_v<T, engine::MidpointTable>) {
            visit(name, std::span<const double>(value.front().data(), std::size_t(N + 1) * (N + 1)));
        } else if constexpr (std::is_arithmetic_v<T>) {
            one(name, double(value));
        } else {
            visit(name, std::span<const double>(value));
        }
    });

    const auto& c = houses.cusps;
    visit("cusps.wheel", std::span<const double>(c.wheel));
    one("cusps.byHouseNumber", c.byHouseNumber);
    visit("cusps.numbered", std::span<const double>(c.numbered));
    visit("cusps.fallbackMessage", c.fallbackMessage);
    one("cusps.system", double(c.system));
    visit("cusps.labels", houses.labels);
}

// A 128-bit digest of every bit visitPair gives (each run of values after its length): two
// chains of Qt's hash of bytes, each step seeded by the one before. Far cheaper than a
// cryptographic hash of the midpoint tables, which would cost more than the pair itself.
using Digest = std::array<std::size_t, 2>;

Digest pairDigest(engine::ChartPair& pair, const engine::ChartOutcome& outcome, const NatalHouses& houses)
{
    Digest digest { 0x243f6a8885a308d3, 0x13198a2e03707344 };
    const auto add = [&](const void* data, std::size_t bytes) {
        for (std::size_t& lane : digest)
            lane = qHashBits(data, bytes, lane);
    };
    visitPair(pair, outcome, houses, [&]<typename Values>(const char*, const Values& values) {
        if constexpr (std::is_same_v<Values, QString>) {
            const qsizetype size = values.size();
            add(&size, sizeof size);
            add(values.constData(), sizeof(QChar) * std::size_t(size));
        } else {
            const std::size_t size = values.size();
            add(&size, sizeof size);
            add(values.data(), values.size_bytes());
        }
    });
    return digest;
}

// The same values as text, one a line, numbers to the last bit: to show where two pairs
// differ.
QStringList pairLines(engine::ChartPair& pair, const engine::ChartOutcome& outcome, const NatalHouses& houses)
{
    QStringList lines;
    visitPair(pair, outcome, houses, [&]<typename Values>(const char* name, const Values& values) {
        const QString label = QString::fromLatin1(name);
        if constexpr (std::is_same_v<Values, QString>) {
            lines << label + QStringLiteral(" \"") + values + u'"';
        } else {
            for (std::size_t k = 0; k < values.size(); ++k)
                lines << QStringLiteral("%1[%2] %3").arg(label).arg(k).arg(chartdump::number(values[k]));
        }
    });
    return lines;
}

// 32 bits of i and salt, well mixed: each field of a case takes its own salt.
std::uint32_t mix(std::uint32_t i, std::uint32_t salt)
{
    std::uint64_t z = (std::uint64_t(i) << 32 | salt) + 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return std::uint32_t(z ^ (z >> 31));
}

class ConcurrentCharts : public charttest::ChartStateTest {
protected:
    static constexpr int Requests = 2000;
    static constexpr int Threads = 8;
    // The threads each request is computed on.
    static constexpr int Copies = 3;
    // The charts before the pairs.
    static constexpr int Befores = 3;

    // A degree value packed as the place fields take it (degrees + minutes / 100).
    static float packed(std::uint32_t degrees, std::uint32_t minutes, bool negative)
    {
        const float v = float(degrees) + float(minutes % 60) / 100;
        return negative ? -v : v;
    }

    // A moment of case i, its fields drawn with the salts from `salt` on: 1750 to 2049, any
    // clock time and zone (half hours too), any longitude, latitudes within 66 degrees but
    // one in six from 66 to 89.
    static engine::ChartMoment moment(int i, std::uint32_t salt, const QString& name)
    {
        const auto h = [&](std::uint32_t k) { return mix(std::uint32_t(i), salt + k); };
        const bool polar = h(9) % 6 == 0;
        return chartMoment(int(1750 + h(0) % 300), int(1 + h(1) % 12), int(1 + h(2) % 28),
            packed(1 + h(3) % 12, h(4), false), h(5) % 2 ? "A.M." : "P.M.", float(int(h(6) % 49) - 24) / 2,
            packed(h(7) % 180, h(8), h(7) & 0x100), packed(polar ? 66 + h(10) % 24 : h(10) % 66, h(11), h(12) & 1),
            name);
    }

    // Selection pattern p of case i, laid out as Geo_Opts.
    static QString selection(int p, int i)
    {
        QString s(2 * N, QLatin1Char('0'));
        const auto set = [&](bool transit, int point) { s[(transit ? N : 0) + point - 1] = QLatin1Char('1'); };
        switch (p) {
        case 0: // everything
            s.fill(QLatin1Char('1'));
            break;
        case 1: // every natal point, the transit chart's fixed points
            for (int k = 1; k <= N; ++k)
                set(false, k);
            for (int k = 1; k <= core::Num_Core_Points; ++k)
                set(true, k);
            break;
        case 2: // each point of each chart by chance, about half
            for (int k = 1; k <= 2 * N; ++k)
                if (mix(std::uint32_t(i), 100 + std::uint32_t(k)) % 2)
                    s[k - 1] = QLatin1Char('1');
            break;
        case 3: // the fixed points without the angles and point 20, in both charts
            for (int k = 1; k < core::Ascendant_Point; ++k) {
                set(false, k);
                set(true, k);
            }
            break;
        case 4: // the natal half alone: the transit chart selects nothing
            s = QString(N, QLatin1Char('1'));
            break;
        default: // a few points, point 20 natal only
            for (int k : { core::Sun_Point, core::Moon_Point, core::Saturn_Point, core::Ascendant_Point })
                set(false, k);
            set(false, core::PoF_Vertex_Point);
            for (int k : { core::Sun_Point, core::Moon_Point, core::Chiron_Point, core::MC_Point, 30 })
                set(true, k);
            break;
        }
        return s;
    }

    // Case i. Four cases running share their natal moment and two their transit moment, so
    // that what a context keeps from the chart before is met with the same moments in other
    // modes (and, on the threads that walk the cases in strides, after other moments). The
    // zodiac turns with i % 3, the selection with i / 3 % 6 and the displayed natal chart
    // with i / 18 % 2; the rest is drawn from i. Some dates are set at the ends of the tables
    // and beyond (refused natal or transit dates).
    static Case makeCase(int i)
    {
        const auto h = [&](std::uint32_t k) { return mix(std::uint32_t(i), k); };
        Case c;
        engine::ChartRequest& r = c.request;
        r.natal = moment(i / 4, 1000, QStringLiteral("Natal %1").arg(i));
        r.transit = moment(i / 2, 2000, QStringLiteral("Transit %1").arg(i));
        switch (i % 97) {
        case 5: // before the tables
            r.natal = chartMoment(1749, 11, 20, 3.15f, "P.M.", 0, 10, 50, r.natal.name);
            break;
        case 17: // after them
            r.transit = chartMoment(2050, 3, 4, 9.3f, "A.M.", 0, -20, 40, r.transit.name);
            break;
        case 31: // their first days
            r.natal = chartMoment(1750, 1, 2 + i % 2, 1.05f, "A.M.", -3, -45, 30, r.natal.name);
            break;
        case 43: // their last days
            r.transit = chartMoment(2049, 12, 30 + i % 2, 11.45f, "P.M.", 5, 75, 12, r.transit.name);
            break;
        default:
            break;
        }
        if (i % 3 != 0)
            r.zodiac = { -1, i % 3 == 1 };
        r.pointSelection = selection(i / 3 % 6, i);
        r.helio = i / 18 % 2 == 1;
        if (h(1) % 4 == 0)
            r.solarArc = { true, float(h(2) % 1000) / 10, float(h(3) % 1000) / 10 };
        if (h(4) % 5 == 0) {
            r.natalHarmonic = std::int16_t(int(h(5) % 13) - 1); // 0 and -1 count as 1
            r.transitHarmonic = std::int16_t(1 + h(6) % 9);
        }
        r.partOfFortune = h(7) % 2 == 0;
        if (h(8) % 7 == 0)
            r.lensNumber = std::array<std::int16_t, 5> { 0, 1, 5, 7, 36 }[h(9) % 5];
        if (h(10) % 5 == 0)
            r.orbs
                = { 0.5 + h(11) % 80 / 10.0, 0.2 + h(12) % 20 / 10.0, 1 + h(13) % 60 / 10.0, 0.1 + h(14) % 9 / 10.0 };
        // The program's house names, now and then other ones (four characters a house).
        r.houseNames = h(17) % 8 == 0 ? QStringLiteral("   X  XI XII   I  II III  IV   V  VI VIIVIII  IX    ")
                                      : core::Tables.House_Names_Text;
        // Now and then a short aspect list, cut.
        r.aspectCapacity = h(15) % 25 == 0 ? 40 : 1500;
        c.houseSystem = engine::HouseSystem(h(16) % 13);
        c.before = int(h(18) % Befores);
        return c;
    }

    // The pair of case c from its chart before, and its digest.
    struct Computed {
        engine::ChartPair pair;
        engine::ChartOutcome outcome;
        NatalHouses houses;
        Digest digest {};
    };
    static Computed compute(const Case& c, engine::Context& context, const std::vector<engine::ChartPair>& befores)
    {
        Computed out { engine::chartBefore(befores[std::size_t(c.before)]), {}, {}, {} };
        out.outcome = engine::computeChartPair(c.request, context, out.pair);
        out.houses = natalHouses(out.pair, out.outcome, c);
        out.digest = pairDigest(out.pair, out.outcome, out.houses);
        return out;
    }
};

TEST_F(ConcurrentCharts, PairsOnEightThreadsAreThoseOfOneThreadAndLeaveTheCurrentChart)
{
    openBuildTables();
    // Both sets of tables in use: 1750 to 2049.
    engine::Loaded.Ephem_1750_Loaded = 1;
    const QString all(2 * N, QLatin1Char('1'));

    std::vector<Case> cases;
    for (int i = 0; i < Requests; ++i)
        cases.push_back(makeCase(i));
    {
        // Different requests, names aside.
        QSet<QString> texts;
        for (Case c : cases) {
            c.request.natal.name.clear();
            c.request.transit.name.clear();
            texts.insert(
                chartdump::requestText(c.request) + QStringLiteral("\n%1 %2").arg(int(c.houseSystem)).arg(c.before));
        }
        ASSERT_EQ(texts.size(), Requests);
    }

    // The charts before the pairs (other charts, not current), each computed from the one
    // before it: every point selected in the tropical zodiac; half of them, sidereal, at a
    // harmonic; a few, the transit date refused (its transit results cleared). Then the
    // current chart, the test's pair in its context, computed twice so that the labels of
    // its angles are its own (see ChartDump.h).
    std::vector<engine::ChartPair> befores;
    {
        engine::Context context;
        std::array<engine::ChartRequest, Befores> requests;
        for (int b = 0; b < Befores; ++b)
            requests[std::size_t(b)] = makeCase(Requests + 2 + b).request;
        requests[0].pointSelection = all;
        requests[0].zodiac = {};
        requests[1].pointSelection = selection(2, 1);
        requests[1].zodiac = { -1, false };
        requests[1].natalHarmonic = 3;
        requests[2].pointSelection = selection(5, 2);
        requests[2].transit = chartMoment(2051, 6, 1, 6, "P.M.", 0, 0, 0);
        engine::ChartOutcome outcome;
        for (const engine::ChartRequest& r : requests) {
            befores.push_back(engine::chartBefore(befores.empty() ? chart_ : befores.back()));
            outcome = engine::computeChartPair(r, context, befores.back());
            ASSERT_TRUE(outcome.natalComputed);
        }
        ASSERT_FALSE(outcome.transitCovered);
    }
    const Case current = makeCase(Requests + 1);
    for (int twice = 0; twice < 2; ++twice)
        ASSERT_TRUE(computePair(current.request).natalComputed);
    const QString currentDump = chartdump::chartDump(chart_, all);

    // One thread, in order; and what the cases reach.
    std::vector<Digest> expected;
    int refusedNatal = 0, refusedTransit = 0, listsCut = 0, fallbacks = 0;
    std::array<int, 13> systems {};
    {
        engine::Context context;
        for (const Case& c : cases) {
            Computed alone = compute(c, context, befores);
            expected.push_back(alone.digest);
            const engine::ChartOutcome& o = alone.outcome;
            refusedNatal += !o.natalComputed;
            refusedTransit += o.natalComputed && !o.transitCovered;
            listsCut += o.natalComputed && alone.pair.ChartRun.Aspect_List_Cut_Shown;
            if (o.natalComputed) {
                fallbacks += !alone.houses.cusps.fallbackMessage.isEmpty();
                ++systems[std::size_t(c.houseSystem)];
            }
        }
    }
    EXPECT_GT(refusedNatal, 0);
    EXPECT_LT(refusedNatal, Requests / 50);
    EXPECT_GT(refusedTransit, 0);
    EXPECT_GT(listsCut, 0);
    EXPECT_GT(fallbacks, 0);
    for (int s = 0; s < 13; ++s)
        EXPECT_GT(systems[std::size_t(s)], 50) << "house system " << s;
    ASSERT_EQ(chartdump::chartDump(chart_, all).toStdString(), currentDump.toStdString());
    for (int twice = 0; twice < 2; ++twice)
        ASSERT_TRUE(computePair(current.request).natalComputed);
    ASSERT_EQ(chartdump::chartDump(chart_, all).toStdString(), currentDump.toStdString());

    // Eight threads: request i on threads i, i + 1 and i + 2 (modulo eight), each thread walking
    // the requests in an order of its own (its own stride and start), so that a pair follows
    // different ones on each thread; the contexts made here first. A thread keeps the first
    // pair that differs, to be shown.
    static constexpr std::array<int, Threads> Strides { 1, Requests - 1, 3, Requests - 3, 7, Requests - 7, 11,
        Requests - 11 };
    for (int stride : Strides)
        ASSERT_EQ(std::gcd(stride, Requests), 1);
    struct Differing {
        std::vector<int> requests;
        std::optional<Computed> first;
    };
    std::vector<Differing> differing(Threads);
    std::vector<int> computedOn(Requests, 0);
    std::vector<std::unique_ptr<engine::Context>> contexts;
    for (int t = 0; t < Threads; ++t)
        contexts.push_back(std::make_unique<engine::Context>(engine::Context::Reader::OwnCopy));
    std::vector<std::vector<int>> computedBy(Threads);
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < Threads; ++t)
            threads.emplace_back([&, t] {
                engine::Context& context = *contexts[std::size_t(t)];
                Differing& mine = differing[std::size_t(t)];
                for (int k = 0; k < Requests; ++k) {
                    const int i = int((std::int64_t(Strides[std::size_t(t)]) * k + t * 131) % Requests);
                    if ((t - i % Threads + Threads) % Threads >= Copies)
                        continue;
                    computedBy[std::size_t(t)].push_back(i);
                    Computed pair = compute(cases[std::size_t(i)], context, befores);
                    if (pair.digest != expected[std::size_t(i)]) {
                        mine.requests.push_back(i);
                        if (!mine.first)
                            mine.first = std::move(pair);
                    }
                }
            });
    }
    EXPECT_EQ(chartdump::chartDump(chart_, all).toStdString(), currentDump.toStdString())
        << "a thread changed the current chart";
    for (const std::vector<int>& by : computedBy)
        for (int i : by)
            ++computedOn[std::size_t(i)];
    for (int i = 0; i < Requests; ++i)
        ASSERT_EQ(computedOn[std::size_t(i)], Copies) << "request " << i;

    // Each thread's first differing pair: the request, the first line where it differs from
    // the pair of the one thread (computed again, in order up to it), and which of the two a
    // fresh context gives, which tells whether the chart before it on the one thread or on
    // this thread changed it.
    for (int t = 0; t < Threads; ++t) {
        Differing& d = differing[std::size_t(t)];
        if (d.requests.empty())
            continue;
        const int i = d.requests.front();
        const Case& c = cases[std::size_t(i)];
        std::optional<Computed> inOrder;
        {
            engine::Context context;
            for (int j = 0; j <= i; ++j)
                inOrder = compute(cases[std::size_t(j)], context, befores);
        }
        engine::Context context;
        const Computed fresh = compute(c, context, befores);
        const QStringList want = pairLines(inOrder->pair, inOrder->outcome, inOrder->houses);
        const QStringList got = pairLines(d.first->pair, d.first->outcome, d.first->houses);
        QString where = QStringLiteral("the same text (the bits differ)");
        for (qsizetype n = 0; n < std::max(want.size(), got.size()); ++n)
            if (want.value(n) != got.value(n)) {
                where = QStringLiteral("one thread: %1\nthis thread: %2").arg(want.value(n), got.value(n));
                break;
            }
        const char* freshGives = fresh.digest == inOrder->digest ? "the one thread's"
            : fresh.digest == d.first->digest                    ? "this thread's"
                                                                 : "neither";
        ADD_FAILURE() << "thread " << t << ": " << d.requests.size() << " pairs differ, the first request " << i
                      << " (house system " << int(c.houseSystem) << "; a fresh context gives " << freshGives
                      << " pair):\n"
                      << chartdump::requestText(c.request).toStdString() << "\n"
                      << where.toStdString();
    }
}

} // namespace

// Chart pairs computed on eight threads at once, each thread with its own chart context and
// its own lookups (engine::ThreadLookups), from a chart before that is not the current
// chart: each pair is, bit for bit, the pair one thread computes from the same request,
// whatever each thread computed before it, and the current chart stays as it was. The
// requests mix the tropical and both sidereal zodiacs, solar arcs, harmonics and point 20,
// so the modes each computation puts in force must stay with its thread. The
// ThreadSanitizer build runs this too (tests/tsan).
#include "ChartDump.h"
#include "ChartStateFixture.h"
#include "engine/ThreadLookups.h"

#include <memory>
#include <thread>
#include <vector>

namespace {

using charttest::chartMoment;

class ConcurrentCharts : public charttest::ChartStateTest {
protected:
    static constexpr int Requests = 48;
    static constexpr int Threads = 8;

    // Request i: births from 1931 to 2025 round the world, the transits of 2000 to 2030;
    // every third sidereal (the SVP offset and the true ayanamsa in turn), every fourth with
    // a solar arc, every fifth with harmonics, every other with point 20 the Vertex.
    static engine::ChartRequest request(int i)
    {
        engine::ChartRequest r;
        r.natal = chartMoment(1931 + 2 * i, 1 + i % 12, 1 + (i * 7) % 28, float(1 + i % 12) + float(i % 60) / 100,
            i % 2 == 0 ? "A.M." : "P.M.", float(i % 24 - 11), float((i * 37) % 360 - 180), float((i * 11) % 120 - 60),
            QStringLiteral("Natal %1").arg(i));
        r.transit = chartMoment(2000 + (i * 5) % 31, 1 + (i * 5) % 12, 1 + (i * 3) % 28, float(1 + (i * 5) % 12),
            "P.M.", 0, float((i * 53) % 360 - 180), float((i * 17) % 120 - 60), QStringLiteral("Transit %1").arg(i));
        r.pointSelection = QString(2 * core::Num_Points, QLatin1Char('1'));
        r.houseNames = core::Tables.House_Names_Text;
        r.aspectCapacity = 1500;
        if (i % 3 == 1)
            r.zodiac = { -1, i % 2 == 0 };
        if (i % 4 == 2)
            r.solarArc = { true, float(20 + i % 7), float(19 + i % 5) };
        if (i % 5 == 3) {
            r.natalHarmonic = std::int16_t(2 + i % 4);
            r.transitHarmonic = std::int16_t(3 + i % 2);
        }
        r.partOfFortune = i % 2 == 0;
        return r;
    }

    // Every value the pair leaves, as text, made current on this thread.
    static QString dumpOf(engine::ChartPair&& pair)
    {
        engine::makeCurrent(std::move(pair));
        return chartdump::chartDump(QString(2 * core::Num_Points, QLatin1Char('1')));
    }
};

TEST_F(ConcurrentCharts, PairsOnEightThreadsAreThoseOfOneThreadAndLeaveTheCurrentChart)
{
    openBuildTables();
    const QString all(2 * core::Num_Points, QLatin1Char('1'));
    // The chart before every pair (another chart, not current), and the current chart,
    // computed twice so that the labels of its angles are its own (see ChartDump.h).
    const engine::ChartPair before = [] {
        engine::ChartContext context;
        return engine::computeChartPair(request(Requests + 1), context, engine::currentChart());
    }();
    ASSERT_TRUE(before.outcome.natalComputed);
    for (int twice = 0; twice < 2; ++twice)
        ASSERT_TRUE(charttest::computeCurrent(request(Requests)).natalComputed);
    const QString current = chartdump::chartDump(all);

    // One thread, in order.
    std::vector<QString> expected;
    {
        engine::ChartContext context;
        std::vector<engine::ChartPair> pairs;
        for (int i = 0; i < Requests; ++i) {
            pairs.push_back(engine::computeChartPair(request(i), context, engine::chartBefore(before)));
            ASSERT_TRUE(pairs.back().outcome.natalComputed) << i;
        }
        ASSERT_EQ(chartdump::chartDump(all).toStdString(), current.toStdString());
        for (engine::ChartPair& pair : pairs)
            expected.push_back(dumpOf(std::move(pair)));
    }
    for (int twice = 0; twice < 2; ++twice)
        ASSERT_TRUE(charttest::computeCurrent(request(Requests)).natalComputed);
    ASSERT_EQ(chartdump::chartDump(all).toStdString(), current.toStdString());

    // Eight threads, each every request, starting at its own and going backwards, so that
    // each pair follows different ones on each thread; the lookups made here first.
    std::vector<std::unique_ptr<engine::ThreadLookups>> lookups;
    for (int t = 0; t < Threads; ++t)
        lookups.push_back(std::make_unique<engine::ThreadLookups>());
    std::vector<std::vector<engine::ChartPair>> pairs(Threads, std::vector<engine::ChartPair>(Requests));
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < Threads; ++t)
            threads.emplace_back([&, t] {
                const engine::ThreadLookups::Use use(*lookups[std::size_t(t)]);
                engine::ChartContext context;
                for (int k = 0; k < Requests; ++k) {
                    const int i = ((t * Requests / Threads - k) % Requests + Requests) % Requests;
                    pairs[std::size_t(t)][std::size_t(i)]
                        = engine::computeChartPair(request(i), context, engine::chartBefore(before));
                }
            });
    }
    EXPECT_EQ(chartdump::chartDump(all).toStdString(), current.toStdString()) << "a thread changed the current chart";
    for (int t = 0; t < Threads; ++t)
        for (int i = 0; i < Requests; ++i) {
            engine::ChartPair& pair = pairs[std::size_t(t)][std::size_t(i)];
            ASSERT_TRUE(pair.outcome.natalComputed) << t << ' ' << i;
            ASSERT_EQ(dumpOf(std::move(pair)).toStdString(), expected[std::size_t(i)].toStdString())
                << "thread " << t << ", request " << i;
        }
}

} // namespace

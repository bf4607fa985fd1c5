#pragma once
// Benchmarks that pair our engine with the Swiss Ephemeris library doing the same work in
// the same run. A pair is two benchmarks named "<what>/ours" and "<what>/library"; after
// the run the program prints each pair's two times and the ratio library / ours (how many
// times faster ours is), from the medians when --benchmark_repetitions is given, else from
// the single runs, with the goal where one is set. The ratio is that of the wall times,
// with the ratio of the CPU times beside it: on a loaded machine the wall times also hold
// the time the process waited for a core, and the two ratios part. Benchmarks without a partner ("<what>"
// alone) print their time against their goal, a time limit, where one is set.
//
// A bench file that uses it ends with CALVORIN_PAIRED_BENCHMARK_MAIN() instead of linking
// the library's main.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace paired {

struct Goal {
    double ratio = 0; // library / ours at least this (0: none)
    double limitMs = 0; // ours at most this many milliseconds (0: none)
    bool limitOnCpu = false; // the limit holds for the CPU time (else the wall time)
};

inline std::map<std::string, Goal>& goals()
{
    static std::map<std::string, Goal> g;
    return g;
}

// The goal of the pair (or single benchmark) named `what`.
inline bool setRatioGoal(const std::string& what, double ratio)
{
    goals()[what].ratio = ratio;
    return true;
}
inline bool setTimeGoal(const std::string& what, double milliseconds)
{
    goals()[what].limitMs = milliseconds;
    return true;
}
inline bool setCpuTimeGoal(const std::string& what, double milliseconds)
{
    goals()[what] = { 0, milliseconds, true };
    return true;
}

// Prints as the console reporter does and keeps each benchmark's real and CPU time in
// milliseconds: the median of its repetitions, or its only run.
class Reporter : public benchmark::ConsoleReporter {
    struct Times {
        double real = 0, cpu = 0; // milliseconds
    };

public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const std::string name = run.run_name.function_name;
            const double perSecond = benchmark::GetTimeUnitMultiplier(run.time_unit);
            const Times t { run.GetAdjustedRealTime() / perSecond * 1e3, run.GetAdjustedCPUTime() / perSecond * 1e3 };
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") {
                    times_[name] = t;
                    medians_[name] = true;
                }
            } else if (!medians_[name]) {
                times_[name] = t;
            }
        }
    }

    void printSummary() const
    {
        std::printf("\nOurs against the Swiss Ephemeris library (%s):\n",
            anyMedian() ? "medians of the repetitions" : "single runs; use --benchmark_repetitions=N");
        for (const auto& [name, t] : times_) {
            const double ms = t.real;
            const auto slash = name.rfind('/');
            const std::string what = slash == std::string::npos ? name : name.substr(0, slash);
            const std::string side = slash == std::string::npos ? std::string() : name.substr(slash + 1);
            const Goal goal = goals().count(what) ? goals().at(what) : Goal {};
            if (side == "ours" && times_.count(what + "/library")) {
                const Times library = times_.at(what + "/library");
                const double ratio = library.real / ms;
                const double cpuRatio = t.cpu > 0 ? library.cpu / t.cpu : 0;
                std::printf(ratio >= 1 ? "  %-48s ours %10.4f ms  library %10.4f ms  ratio %7.1fx  (CPU %.1fx)"
                                       : "  %-48s ours %10.4f ms  library %10.4f ms  ratio %7.4fx  (CPU %.4fx)",
                    what.c_str(), ms, library.real, ratio, cpuRatio);
                // A goal is met when both ratios reach it.
                if (goal.ratio > 0)
                    std::printf(
                        "  (goal >= %gx: %s)", goal.ratio, std::min(ratio, cpuRatio) >= goal.ratio ? "met" : "NOT MET");
                printLimit(goal, t);
                std::printf("\n");
            } else if (side != "library" && side != "ours") {
                if (goal.limitMs > 0) {
                    std::printf("  %-48s ours %10.4f ms  (CPU %.4f ms)", name.c_str(), ms, t.cpu);
                    printLimit(goal, t);
                    std::printf("\n");
                }
            }
        }
    }

private:
    static void printLimit(const Goal& goal, const Times& t)
    {
        const double ms = goal.limitOnCpu ? t.cpu : t.real;
        if (goal.limitMs > 0)
            std::printf("  (goal under %g ms%s: %s)", goal.limitMs, goal.limitOnCpu ? " of CPU" : "",
                ms < goal.limitMs ? "met" : "NOT MET");
    }
    bool anyMedian() const
    {
        for (const auto& [name, median] : medians_)
            if (median)
                return true;
        return false;
    }

    std::map<std::string, Times> times_;
    std::map<std::string, bool> medians_;
};

inline int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    std::fflush(stdout);
    benchmark::Shutdown();
    return 0;
}

} // namespace paired

#define CALVORIN_PAIRED_BENCHMARK_MAIN()                                                                               \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        return paired::main(argc, argv);                                                                               \
    }

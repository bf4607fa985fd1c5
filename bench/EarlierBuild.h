#pragma once
// A benchmark program measured beside an earlier build of itself. Given
// --reference=<the same benchmark program of the earlier build>, it runs that program and
// itself in turn, each as a child process on the cores this process may use (so
// `taskset -c N` pins both to one core), for --rounds=N rounds (5 by default, the order
// alternating), and prints for every benchmark the median of the rounds' wall and CPU
// times of each build and the ratio earlier / this (how many times faster this build is),
// with the machine's load before and after. The other arguments go to both programs.
// Without --reference it is the benchmark library's own main.
//
// A bench file that uses it ends with CALVORIN_EARLIER_BUILD_MAIN() instead of linking
// the library's main.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryFile>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace earlier {

struct Times {
    double real = 0, cpu = 0; // milliseconds
};

// The output of a program run with the given arguments (no shell between), or nothing
// when it cannot be started or does not end well.
inline std::optional<QByteArray> outputOf(const std::vector<std::string>& args)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    QByteArray output;
    if (started == 0) {
        char buffer[65536];
        for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
            output.append(buffer, n);
    }
    close(pipeEnds[0]);
    if (started != 0)
        return std::nullopt;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return output;
}

// The wall and CPU times of each benchmark of one run of a program in milliseconds, from
// its JSON report.
inline std::map<std::string, Times> timesOf(const QByteArray& json)
{
    std::map<std::string, Times> times;
    const QJsonArray runs = QJsonDocument::fromJson(json).object().value(QStringLiteral("benchmarks")).toArray();
    for (const auto& value : runs) {
        const QJsonObject run = value.toObject();
        if (run.value(QStringLiteral("run_type")).toString() != QLatin1String("iteration"))
            continue;
        const QString unit = run.value(QStringLiteral("time_unit")).toString();
        const double toMs = unit == QLatin1String("s") ? 1e3
            : unit == QLatin1String("ms")              ? 1
            : unit == QLatin1String("us")              ? 1e-3
                                                       : 1e-6;
        // A fixed iteration count is left out of the name, so that a benchmark whose count
        // was set later still meets its earlier self.
        QString name = run.value(QStringLiteral("name")).toString();
        name.remove(QRegularExpression(QStringLiteral("/iterations:\\d+$")));
        times[name.toStdString()] = { run.value(QStringLiteral("real_time")).toDouble() * toMs,
            run.value(QStringLiteral("cpu_time")).toDouble() * toMs };
    }
    return times;
}

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

inline std::string load()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return "unknown";
    return file.readLine().trimmed().toStdString();
}

inline int main(int argc, char** argv)
{
    std::string reference;
    int rounds = 5;
    std::vector<std::string> passed;
    for (int k = 1; k < argc; ++k) {
        const std::string a = argv[k];
        if (a.rfind("--reference=", 0) == 0)
            reference = a.substr(12);
        else if (a.rfind("--rounds=", 0) == 0)
            rounds = std::max(1, std::atoi(a.c_str() + 9));
        else
            passed.push_back(a);
    }
    if (reference.empty()) {
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            return 1;
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    }
    const std::string self = QFile::symLinkTarget(QStringLiteral("/proc/self/exe")).toStdString();
    std::map<std::string, std::vector<Times>> before, now;
    std::printf("Load before: %s\n", load().c_str());
    std::fflush(stdout);
    for (int round = 0; round < rounds; ++round) {
        for (int side = 0; side < 2; ++side) {
            const bool earlierSide = (side == 0) == (round % 2 == 0);
            std::vector<std::string> args { earlierSide ? reference : self };
            args.insert(args.end(), passed.begin(), passed.end());
            // The JSON report goes to a file of its own: a program with its own console
            // report (the paired ones) prints that whatever the format asked.
            QTemporaryFile report(QDir::tempPath() + QStringLiteral("/benchmark-report-XXXXXX.json"));
            if (!report.open()) {
                std::fprintf(stderr, "no temporary file for the report\n");
                return 1;
            }
            args.push_back("--benchmark_out=" + report.fileName().toStdString());
            args.push_back("--benchmark_out_format=json");
            const auto output = outputOf(args);
            if (!output) {
                std::fprintf(stderr, "%s did not run\n", args[0].c_str());
                return 1;
            }
            for (const auto& [name, t] : timesOf(report.readAll()))
                (earlierSide ? before : now)[name].push_back(t);
        }
    }
    std::printf("Load after: %s\n", load().c_str());
    std::printf("Medians of %d rounds, the two builds in turn (times in ms; earlier / this):\n", rounds);
    for (const auto& [name, runs] : now) {
        if (!before.count(name))
            continue;
        const auto side = [](const std::vector<Times>& r, bool cpu) {
            std::vector<double> v;
            for (const Times& t : r)
                v.push_back(cpu ? t.cpu : t.real);
            return median(v);
        };
        const double earlierReal = side(before[name], false), earlierCpu = side(before[name], true);
        const double real = side(runs, false), cpu = side(runs, true);
        std::printf("  %-44s earlier %9.2f (CPU %9.2f)  this %9.2f (CPU %9.2f)  %5.2fx (CPU %5.2fx)\n", name.c_str(),
            earlierReal, earlierCpu, real, cpu, real > 0 ? earlierReal / real : 0, cpu > 0 ? earlierCpu / cpu : 0);
    }
    return 0;
}

} // namespace earlier

#define CALVORIN_EARLIER_BUILD_MAIN()                                                                                  \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        return earlier::main(argc, argv);                                                                              \
    }

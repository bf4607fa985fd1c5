// Generator of the packed ephemeris table file veskeph/ephem000.dat: samples the Swiss
// Ephemeris library (through SweSource) at the steps of TableLayout.h, in universal time,
// and writes the tables in the layout the program's reader expects.
//
// Usage: ephemtables --out <folder> [--ephe <library data folder>] [--jobs N]
#include "tools/ephemtables/SweSource.h"
#include "tools/ephemtables/TableLayout.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace ephemtables;

// One pass over the time grid of one body: its geocentric pair, its heliocentric pair,
// or the node. Fills the words of each of its tables.
struct WorkUnit {
    int sweBody;
    bool helio;
    // Shared by all tables of the pass, so they also share one sample count and one time for each
    // index.
    double step;
    std::vector<std::size_t> tables; // indexes in tableSpecs()
};

struct Options {
    std::string out;
    std::string ephe = Default_Ephe_Path;
    // 0 stands for "not given"; main then takes the hardware's thread count.
    unsigned jobs = 0;
};

// Copies byte by byte, so the offset needs no alignment: the header puts its doubles at 4 and 12.
// The buffer must already reach at + size, as nothing here grows it.
void putLE(std::vector<char>& buffer, std::size_t at, const void* value, std::size_t size)
{
    // The build machines are little-endian; the layout is too.
    std::memcpy(buffer.data() + at, value, size);
}
// Callers name T explicitly because it fixes the width in the file: put<std::int16_t> of a plain
// int literal writes 2 bytes, where the deduced type would write 4 and run into the next field.
template <typename T> void put(std::vector<char>& buffer, std::size_t at, T value)
{
    putLE(buffer, at, &value, sizeof value);
}

// Writes only the entries of words that the unit lists. Since main puts each table in exactly one
// unit, passes can run on several threads without a lock, as long as the outer vector keeps its
// size. An exception leaves this pass's tables partly filled; main then writes no file.
void runUnit(const WorkUnit& unit, const std::string& ephe, std::vector<std::vector<std::uint32_t>>& words)
{
    const auto& specs = tableSpecs();
    SweSession session(ephe);
    const std::int32_t count = sampleCount(unit.step);
    for (std::size_t t : unit.tables)
        words[t].resize(static_cast<std::size_t>(count));
    for (std::int32_t k = 0; k < count; ++k) {
        // Computed from the index and not by adding up steps, so no rounding error builds up. With
        // step 0.5, sample 3 lies at 2360170.5 + 1.5 = 2360172.0.
        const double jdUt = Start_Day + k * unit.step;
        const double jdEt = session.ephemerisTime(jdUt);
        // In a geocentric pass first is the longitude (or the node) and second the declination; in
        // a heliocentric pass they are longitude and latitude.
        double first = 0, second = 0, latitude = 0;
        bool needSecond = false, needLatitude = false;
        for (std::size_t t : unit.tables) {
            needSecond = needSecond || specs[t].source == Source::GeoDeclination;
            needLatitude = needLatitude || specs[t].source == Source::GeoLatitude;
        }
        // A geocentric pass asks for the longitude in any case and passes null for what none of
        // its tables store. The Sun's pass wants the latitude but no declination; the Moon's
        // half-day pass wants the declination and leaves first unused.
        if (unit.helio)
            session.heliocentric(unit.sweBody, jdEt, first, second);
        else
            session.geocentric(
                unit.sweBody, jdEt, first, needSecond ? &second : nullptr, needLatitude ? &latitude : nullptr);
        for (std::size_t t : unit.tables) {
            const auto& spec = specs[t];
            const bool isSecond = spec.source == Source::GeoDeclination || spec.source == Source::HelioLatitude;
            const double value = spec.source == Source::GeoLatitude ? latitude : isSecond ? second : first;
            words[t][static_cast<std::size_t>(k)] = encodeWord(spec.quantity, value);
        }
    }
}

// Needs one filled entry in words for each table spec, in the same order, since the directory
// records and the samples are both laid out by that index.
std::vector<char> buildFile(const std::vector<std::vector<std::uint32_t>>& words)
{
    const auto& specs = tableSpecs();
    // The header is 32 bytes of fixed fields and 256 bytes of description. With 57 records of 48
    // bytes the samples begin at byte 288 + 2736 = 3024.
    const std::size_t head = 288, record = 48;
    const std::size_t directory = head;
    const std::size_t sampleArea = directory + specs.size() * record;
    std::size_t totalWords = Padding_Words;
    for (const auto& w : words)
        totalWords += w.size();
    // The zero fill matters: it supplies the bytes never written below, such as the rest of the
    // description and the fourth byte of each body code.
    std::vector<char> file(sampleArea + 4 * totalWords, 0);

    put<std::int16_t>(file, 0, 17989);
    put<std::int16_t>(file, 2, 257);
    put<double>(file, 4, Start_Day);
    put<double>(file, 12, End_Day);
    put<std::int32_t>(file, 20, static_cast<std::int32_t>(sampleArea));
    put<std::int32_t>(file, 24, static_cast<std::int32_t>(directory));
    put<std::int16_t>(file, 28, static_cast<std::int16_t>(specs.size()));
    const std::string description = "Calvorin ephemeris tables 1750-2050, UT samples from the Swiss Ephemeris "
        + SweSession::version()
        + " data files: apparent geocentric longitude and declination of date (no light deflection), "
          "the Sun's geocentric latitude, geometric heliocentric longitude and latitude of date, true lunar node";
    // At most 255 of the 256 bytes are copied, so a terminating zero always remains.
    std::memcpy(file.data() + 32, description.data(), std::min<std::size_t>(description.size(), 255));

    std::int32_t firstWord = 0;
    for (std::size_t t = 0; t < specs.size(); ++t) {
        const auto& spec = specs[t];
        const std::size_t at = directory + t * record;
        std::memcpy(file.data() + at, spec.code, 3);
        put<std::int32_t>(file, at + 4, spec.quantity);
        put<double>(file, at + 8, spec.step);
        // Counted in 32-bit words from the start of the sample area, not in bytes. The two Sun
        // tables have 54855 words each, so the first three records hold 0, 54855 and 109710.
        put<std::int32_t>(file, at + 16, firstWord);
        put<std::int32_t>(file, at + 20, static_cast<std::int32_t>(words[t].size()));
        put<double>(file, at + 24, scaleRadians(spec.quantity));
        put<double>(file, at + 32, offsetRadians(spec.quantity));
        put<double>(file, at + 40, Accuracy_Radians);
        std::memcpy(file.data() + sampleArea + 4 * std::size_t(firstWord), words[t].data(), 4 * words[t].size());
        firstWord += static_cast<std::int32_t>(words[t].size());
    }
    // Padding: words of value 0.
    for (int i = 0; i < Padding_Words; ++i)
        put<std::uint32_t>(file, sampleArea + 4 * (std::size_t(firstWord) + i), 3u);
    return file;
}

bool parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Every option takes a value, so an argument in last place without one is refused whatever
        // it is.
        if (i + 1 >= argc)
            return false;
        if (arg == "--out")
            options.out = argv[++i];
        else if (arg == "--ephe")
            options.ephe = argv[++i];
        else if (arg == "--jobs")
            options.jobs = static_cast<unsigned>(std::stoul(argv[++i]));
        else
            return false;
    }
    return !options.out.empty();
}

} // namespace

int main(int argc, char** argv)
{
    const auto started = std::chrono::steady_clock::now();
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: ephemtables --out <folder> [--ephe <library data folder>] [--jobs N]\n");
        return 2;
    }
    const auto& specs = tableSpecs();

    // Group the tables into passes: one per body, kind and step.
    std::map<std::tuple<int, bool, double>, WorkUnit> grouped;
    for (std::size_t t = 0; t < specs.size(); ++t) {
        const bool helio = specs[t].source == Source::HelioLongitude || specs[t].source == Source::HelioLatitude;
        // The step is part of the key because one pass has one time grid: the Moon's longitude (1
        // day) and declination (0.5 day) become two passes. In all, the 57 tables give 30 passes.
        auto& unit = grouped[{ specs[t].sweBody, helio, specs[t].step }];
        unit.sweBody = specs[t].sweBody;
        unit.helio = helio;
        unit.step = specs[t].step;
        unit.tables.push_back(t);
    }
    std::vector<WorkUnit> units;
    for (auto& [key, unit] : grouped)
        units.push_back(unit);
    // Longest passes first, so the workers finish together.
    std::sort(units.begin(), units.end(), [](const WorkUnit& a, const WorkUnit& b) { return a.step < b.step; });

    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1. More
    // threads than passes would have nothing to do, hence the cap below.
    unsigned jobs = options.jobs ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
    jobs = std::min<unsigned>(jobs, static_cast<unsigned>(units.size()));
    // Sized before any thread starts; the workers only resize the inner vectors, so the outer one
    // never moves under them.
    std::vector<std::vector<std::uint32_t>> words(specs.size());
    std::atomic<std::size_t> next { 0 };
    std::mutex failureLock;
    std::string failure;
    auto worker = [&] {
        // The atomic increment hands each index to one worker only, so a thread that finishes
        // early simply takes the next pass.
        for (std::size_t u = next++; u < units.size(); u = next++) {
            try {
                runUnit(units[u], options.ephe, words);
            } catch (const std::exception& error) {
                std::lock_guard lock(failureLock);
                failure = error.what();
                // Moves the counter past the last pass, so the other workers finish the one they
                // are in and take no more.
                next = units.size();
            }
        }
    };
    std::vector<std::thread> threads;
    for (unsigned j = 0; j < jobs; ++j)
        threads.emplace_back(worker);
    for (auto& thread : threads)
        thread.join();
    // Read without the lock, which is fine only after the joins above.
    if (!failure.empty()) {
        std::fprintf(stderr, "ephemtables: %s\n", failure.c_str());
        return 1;
    }

    const std::vector<char> file = buildFile(words);
    namespace fs = std::filesystem;
    std::error_code error;
    fs::create_directories(options.out, error);
    const fs::path target = fs::path(options.out) / "ephem000.dat";
    const fs::path temporary = fs::path(options.out) / "ephem000.dat.tmp";
    {
        // The enclosing block closes the stream before the rename below.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(file.data(), static_cast<std::streamsize>(file.size()));
        if (!out) {
            std::fprintf(stderr, "ephemtables: cannot write %s\n", temporary.c_str());
            return 1;
        }
    }
    // The table file gets its final name only here, so a run that stops earlier leaves an existing
    // ephem000.dat as it was.
    fs::rename(temporary, target, error);
    if (error) {
        std::fprintf(stderr, "ephemtables: cannot write %s: %s\n", target.c_str(), error.message().c_str());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("ephemtables: %zu tables, %zu bytes written to %s in %.1f s (%u threads)\n", specs.size(), file.size(),
        target.c_str(), seconds, jobs);
    return 0;
}

// Generates the day files of the extra bodies (the ephemeris folder's "]name" and "[name"
// files) by integrating each orbit from its osculating elements under the Sun and the eight
// planets, and checks the same integration on five bodies that the Swiss Ephemeris covers.
//
//   minorbodies --elements <csv> --ephe <Swiss Ephemeris data folder> --out <veskeph folder>
//               [--jobs N] [--verify-every DAYS] [--max-error ARCSEC]

#include "tools/minorbodies/Bodies.h"
#include "tools/minorbodies/MinorBody.h"
#include "tools/minorbodies/Verification.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <swephexp.h>
#include <thread>
#include <vector>

using namespace minorbodies;

namespace {

using Clock = std::chrono::steady_clock;

// Clock is the steady clock, so adjustments of the system time do not disturb the durations.
double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A jobs value of 0 or less means one per hardware thread, verifyEvery 0 turns the control bodies
// off, and maxError is in arcseconds.
struct Options {
    std::string elements, ephe, out;
    int jobs = 0;
    int verifyEvery = 10;
    double maxError = 60;
};

// An option given last without its value falls through to the final branch and is refused like an
// unknown one. Numbers go through atoi, so text that is no number counts as 0.
bool parseOptions(int argc, char** argv, Options& o)
{
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        const bool hasValue = k + 1 < argc;
        if (arg == "--elements" && hasValue)
            o.elements = argv[++k];
        else if (arg == "--ephe" && hasValue)
            o.ephe = argv[++k];
        else if (arg == "--out" && hasValue)
            o.out = argv[++k];
        else if (arg == "--jobs" && hasValue)
            o.jobs = std::atoi(argv[++k]);
        else if (arg == "--verify-every" && hasValue)
            o.verifyEvery = std::max(0, std::atoi(argv[++k]));
        else if (arg == "--max-error" && hasValue)
            o.maxError = std::atof(argv[++k]);
        else
            return false;
    }
    return !o.elements.empty() && !o.ephe.empty() && !o.out.empty();
}

// One unit of parallel work: a body to integrate, then to write or to check.
struct Task {
    // Points into the rows held by main, which must therefore outlive the tasks and not be
    // resized.
    const OrbitalElements* elements = nullptr;
    // A non-null stem selects writing files; null selects checking, and sweBody is then set.
    const char* fileStem = nullptr; // shipped body
    int sweBody = -1; // control body
    // results
    std::size_t steps = 0, evaluations = 0;
    double seconds = 0;
    std::vector<DayPosition> checkPlaces;
    // Empty means success. One worker fills a task, and main reads the results after joining the
    // threads.
    std::string error;
};

} // namespace

// Returns 2 for a bad command line, and 1 when setup fails, a body fails or a control body exceeds
// the limit. The order matters: the planet table and day frames are completed first, because the
// integration workers share them without locks.
int main(int argc, char** argv)
{
    const auto started = Clock::now();
    Options opt;
    if (!parseOptions(argc, argv, opt)) {
        std::fprintf(stderr,
            "usage: %s --elements <csv> --ephe <folder> --out <folder> [--jobs N] "
            "[--verify-every DAYS] [--max-error ARCSEC]\n",
            argv[0]);
        return 2;
    }
    std::vector<OrbitalElements> rows;
    std::string error;
    if (!readElementTable(opt.elements, rows, error)) {
        std::fprintf(stderr, "minorbodies: %s\n", error.c_str());
        return 1;
    }

    std::vector<Task> tasks;
    // The body's elements as a new task; false (after the message) when the file has none.
    const auto addTask = [&](const char* elementName) {
        const OrbitalElements* el = findElements(rows, elementName);
        if (!el) {
            std::fprintf(stderr, "minorbodies: no elements for %s in %s\n", elementName, opt.elements.c_str());
            return false;
        }
        tasks.emplace_back();
        tasks.back().elements = el;
        return true;
    };
    // A body without elements ends the run here, before the output folder is made or any sampling
    // begins.
    for (const auto& b : shippedBodies()) {
        if (!addTask(b.elementName))
            return 1;
        tasks.back().fileStem = b.fileStem;
    }
    if (opt.verifyEvery > 0)
        for (const auto& c : controlBodies()) {
            if (!addTask(c.elementName))
                return 1;
            tasks.back().sweBody = c.sweBody;
        }
    // Costliest first: the small, eccentric orbits take the most steps.
    std::stable_sort(tasks.begin(), tasks.end(), [](const Task& a, const Task& b) {
        // a * (1 - e) is the perihelion distance: a = 2, e = 0.5 gives 1.0 and goes ahead of a =
        // 1.5, e = 0.1 with 1.35. Starting long jobs early keeps one from running alone at the
        // end. The sort also means that task order no longer follows the body lists.
        return a.elements->a * (1 - a.elements->e) < b.elements->a * (1 - b.elements->e);
    });

    std::error_code ec;
    // Done before the long computation, so that an unusable folder is reported at once.
    std::filesystem::create_directories(opt.out, ec);
    if (ec) {
        std::fprintf(stderr, "minorbodies: cannot create %s: %s\n", opt.out.c_str(), ec.message().c_str());
        return 1;
    }

    // The Swiss Ephemeris keeps its state per thread: each thread that calls it sets it up.
    // The integration threads do not call it.
    std::string ephePath = opt.ephe;
    swe_set_ephe_path(ephePath.data());
    // hardware_concurrency may return 0 when the number is unknown; the maximum keeps at least one
    // job.
    const int jobs = opt.jobs > 0 ? opt.jobs : std::max(1u, std::thread::hardware_concurrency());
    // The paths reach two days beyond the day range at each end and the planet table ten days
    // more, so forces over this span are read inside the table.
    const double firstTt = kFirstDayJd - 2, lastTt = kFirstDayJd + kTotalDays + 2;
    PlanetTable planets;
    if (!planets.build(firstTt - 10, lastTt + 10, error, ephePath, jobs)) {
        std::fprintf(stderr, "minorbodies: Swiss Ephemeris: %s\n", error.c_str());
        return 1;
    }
    if (!planets.missing().empty())
        std::printf(
            "minorbodies: no Swiss Ephemeris data for %s: left out of the perturbers\n", planets.missing().c_str());
    DayFrames frames;
    frames.resize(kTotalDays);
    {
        std::vector<std::thread> pool;
        std::vector<std::string> errors(static_cast<std::size_t>(jobs));
        // Rounds up so that the chunks cover every day: 10 days over 4 jobs give chunks of 3, 3, 3
        // and 1.
        const int chunk = (kTotalDays + jobs - 1) / jobs;
        for (int j = 0; j < jobs; ++j)
            pool.emplace_back([&, j] {
                const int first = j * chunk;
                // With many jobs the rounding can leave late workers nothing: 10 days over 6 jobs
                // make chunks of 2, and the sixth worker starts at day 10 with a count of 0.
                const int count = std::max(0, std::min(chunk, kTotalDays - first));
                std::string path = ephePath;
                swe_set_ephe_path(path.data());
                // The day ranges do not overlap and the frames were resized beforehand, so the
                // workers need no lock. Rotations are computed for a range once its sampling has
                // succeeded.
                if (frames.sampleEarth(first, count, errors[static_cast<std::size_t>(j)]))
                    frames.computeRotations(first, count);
                swe_close();
            });
        for (auto& th : pool)
            th.join();
        // Later stages use the frames of the whole range, so one failed chunk ends the run.
        for (const auto& e : errors)
            if (!e.empty()) {
                std::fprintf(stderr, "minorbodies: Swiss Ephemeris: %s\n", e.c_str());
                return 1;
            }
    }
    // Counted from program start, so it includes reading the elements as well as the sampling.
    const double sampled = secondsSince(started);

    std::vector<int> checkDays;
    if (opt.verifyEvery > 0) {
        for (int d = 0; d < kTotalDays; d += opt.verifyEvery)
            checkDays.push_back(d);
        // The last day is checked even when the stride misses it: 25 days with a stride of 10
        // would give 0, 10, 20 and then 24.
        if (checkDays.back() != kTotalDays - 1)
            checkDays.push_back(kTotalDays - 1);
    }

    std::atomic<std::size_t> next { 0 };
    auto work = [&] {
        // Each index is handed out once, so a task is touched by one worker; the planets, frames
        // and checkDays are just read.
        for (std::size_t k = next++; k < tasks.size(); k = next++) {
            Task& t = tasks[k];
            const auto begun = Clock::now();
            // An exception leaving a thread would terminate the program. Caught here, it marks
            // this body as failed and the worker goes on to the next.
            try {
                // For a control body sweBody keeps it from being attracted by its own tabulated
                // position; shipped bodies pass -1, which matches no perturber.
                const IntegratedBody body = integrateBody(*t.elements, planets, firstTt, lastTt, t.sweBody);
                t.steps = body.path.steps();
                t.evaluations = body.evaluations;
                if (t.fileStem) {
                    const auto days = dayPositions(body.path, frames, 0, kTotalDays);
                    if (!writeDayFiles(opt.out, t.fileStem, days, t.error))
                        t.error = "write failed: " + t.error;
                } else {
                    // Places are appended in the order of checkDays, the order that the reference
                    // places also have.
                    for (const int d : checkDays)
                        t.checkPlaces.push_back(placeOfDay(body.path, frames[d]));
                }
            } catch (const std::exception& ex) {
                t.error = ex.what();
            }
            t.seconds = secondsSince(begun);
        }
    };
    std::vector<std::thread> pool;
    // Starts at 1 because this thread joins in as the last worker, for a total of jobs threads.
    for (int j = 1; j < jobs; ++j)
        pool.emplace_back(work);

    // Meanwhile this thread asks the library for the control bodies' own places.
    struct Reference {
        std::vector<DayPosition> places;
        std::string error;
    };
    // Indexed like controlBodies(), not like the sorted tasks, which is why the report has to look
    // the index up.
    std::vector<Reference> references(controlBodies().size());
    // Runs on this thread because its library state was set up above. A failure is kept with its
    // body and does not stop the others.
    for (std::size_t c = 0; c < controlBodies().size() && opt.verifyEvery > 0; ++c)
        referencePlaces(controlBodies()[c].sweBody, frames, checkDays, references[c].places, references[c].error);
    // This thread helps with whatever tasks remain; results are complete only after the joins that
    // follow.
    work();
    for (auto& th : pool)
        th.join();

    int status = 0;
    std::printf("minorbodies: %zu day files of %zu bodies written to %s\n", shippedBodies().size() * 4,
        shippedBodies().size(), opt.out.c_str());
    for (const Task& t : tasks) {
        if (!t.fileStem)
            continue;
        std::printf("  %-8s %-10s %7zu steps %9zu evaluations %6.2f s%s%s\n", t.elements->name.c_str(), t.fileStem,
            t.steps, t.evaluations, t.seconds, t.error.empty() ? "" : "  FAILED: ", t.error.c_str());
        if (!t.error.empty())
            status = 1;
    }
    std::printf("  no elements, no files: ");
    for (const auto& name : bodiesWithoutElements())
        std::printf("%s ", name.c_str());
    std::printf("\n");

    if (opt.verifyEvery > 0) {
        std::printf("minorbodies: control bodies against the Swiss Ephemeris, every %d days 1750-2050, largest "
                    "error in arcseconds (geo longitude, declination, helio longitude, latitude):\n",
            opt.verifyEvery);
        for (const Task& t : tasks) {
            if (t.fileStem)
                continue;
            std::size_t c = 0;
            // Needs no bound, since the sweBody of every control task was copied from this same
            // list.
            while (controlBodies()[c].sweBody != t.sweBody)
                ++c;
            const Reference& ref = references[c];
            if (!t.error.empty()) {
                std::printf("  %-8s FAILED: %s\n", t.elements->name.c_str(), t.error.c_str());
                status = 1;
                continue;
            }
            // Without reference data there is nothing to compare, so the body is reported but the
            // exit status stays as it is.
            if (!ref.error.empty()) {
                std::printf("  %-8s not checked: %s\n", t.elements->name.c_str(), ref.error.c_str());
                continue;
            }
            const PlaceErrors e = comparePlaces(t.checkPlaces, ref.places, checkDays);
            std::vector<int> recentDays;
            std::vector<DayPosition> recentOurs, recentRef;
            // The three lists are filtered together so that index k still means the same day in
            // each of them.
            for (std::size_t k = 0; k < checkDays.size(); ++k)
                if (kFirstDayJd + checkDays[k] >= 2433282.5) { // 1950 on
                    recentDays.push_back(checkDays[k]);
                    recentOurs.push_back(t.checkPlaces[k]);
                    recentRef.push_back(ref.places[k]);
                }
            const PlaceErrors recent = comparePlaces(recentOurs, recentRef, recentDays);
            // The limit applies to the whole range, not just the days since 1950, and an error
            // equal to it still passes.
            const bool bad = e.largest > opt.maxError;
            std::printf("  %-8s %7.2f %7.2f %7.2f %7.2f  largest %6.2f on %s; since 1950 %5.2f%s\n",
                t.elements->name.c_str(), e.geoLongitude, e.geoDeclination, e.helioLongitude, e.helioLatitude,
                e.largest, dayDate(e.worstDay).c_str(), recent.largest, bad ? "  ABOVE LIMIT" : "");
            if (bad)
                status = 1;
        }
    }
    std::printf("minorbodies: %d threads; planets and Earth sampled in %.2f s; total run time %.2f s\n", jobs, sampled,
        secondsSince(started));
    swe_close();
    return status;
}

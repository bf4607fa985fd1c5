#pragma once
// The whole program of a benchmark run: started offscreen once, on a copy of the build's
// program folder, and left standing at the end (the process ends without taking the
// windows down). The copy (60-110 MB) is removed when the process exits; with
// BENCH_KEEP_SUMMARIES=<folder> in the environment the files of its summary/ folder (the
// research summaries, to compare two builds' results) are copied there first.
#include "bench/BenchApplication.h"
#include "tests/kit/Kit.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace benchsetup {

struct RunningProgram {
    kit::ProgramFolder folder;
    kit::UiScript ui;
    kit::Program program { folder.path() };
};

// The program, started at the first call, which then runs `prepare` (what the benchmark
// sets up in it once: a window opened, a box ticked).
namespace detail {
inline std::string& runningFolder()
{
    static std::string path;
    return path;
}
inline void removeRunningFolder()
{
    namespace fs = std::filesystem;
    const std::string& path = runningFolder();
    if (path.empty())
        return;
    std::error_code ignored;
    if (const char* keep = std::getenv("BENCH_KEEP_SUMMARIES"); keep && *keep) {
        fs::create_directories(keep, ignored);
        for (const auto& entry : fs::directory_iterator(fs::path(path) / "summary", ignored))
            if (entry.is_regular_file(ignored))
                fs::copy_file(entry.path(), fs::path(keep) / entry.path().filename(),
                    fs::copy_options::overwrite_existing, ignored);
    }
    fs::remove_all(path, ignored);
}
} // namespace detail

inline RunningProgram& runningProgram(const char* programName, void (*prepare)() = nullptr)
{
    static RunningProgram* running = nullptr;
    if (!running) {
        startOffscreenApplication(programName);
        running = new RunningProgram;
        detail::runningFolder() = running->folder.path().toStdString();
        std::atexit(detail::removeRunningFolder);
        if (prepare)
            prepare();
    }
    return *running;
}

} // namespace benchsetup

#pragma once
// The whole program of a benchmark run: started offscreen once, on a copy of the build's
// program folder, and left standing at the end (the process ends without taking the
// windows down).
#include "bench/BenchApplication.h"
#include "tests/kit/Kit.h"

namespace benchsetup {

struct RunningProgram {
    kit::ProgramFolder folder;
    kit::UiScript ui;
    kit::Program program { folder.path() };
};

// The program, started at the first call, which then runs `prepare` (what the benchmark
// sets up in it once: a window opened, a box ticked).
inline RunningProgram& runningProgram(const char* programName, void (*prepare)() = nullptr)
{
    static RunningProgram* running = nullptr;
    if (!running) {
        startOffscreenApplication(programName);
        running = new RunningProgram;
        if (prepare)
            prepare();
    }
    return *running;
}

} // namespace benchsetup

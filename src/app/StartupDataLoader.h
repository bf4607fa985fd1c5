#pragma once
// The start-up's reading of the data the first chart needs: the symbolism and symbol files,
// then the default files of planet group 1 rewritten and read back, each step's text on the
// title window's button.
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace app {

// The readers and writers the loader runs, in its order.
struct StartupDataSteps {
    std::function<void()> readSymbolism;
    std::function<void(std::int16_t& fileIndex)> readSymbols; // 0..17
    // group1.sel, group1.cru, group1.syn, GeneralUse.ord
    std::array<std::function<void()>, 4> writeDefaultGroups, readGroups;
};

// The program's own: the interpretation store's symbolism and symbol readers and the
// planet-group files' writers and readers (their tables reset first).
StartupDataSteps programStartupDataSteps();

// Runs the steps with their captions on the title window (engine::hooks.titleStep) and the
// hourglass meanwhile. When a group reader names points that have no ephemeris files it
// lists them in a message box ("Missing ephemeris files"), sets
// core::Run.Ephem_Files_Missing to 1 and reads nothing further; the start-up then ends the
// program.
void Load_Startup_Data(const StartupDataSteps& steps);

} // namespace app

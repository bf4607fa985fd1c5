/*
 * Runs the start-up's data steps in a fixed order: symbolism, symbol files, default group writers,
 * group readers. The steps arrive as a struct of callables, so the loader itself decides just the
 * order, the captions and when to stop. A group reader reports unknown names through
 * core::Run.Group_Load_Messages, which is cleared before each reader and tested after it; the
 * first text found there ends the load.
 */
#include "app/StartupDataLoader.h"

#include "chartfiles/ChartFilesState.h"
#include "chartfiles/GroupFiles.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "interpstore/SymbolFiles.h"
#include "interpstore/Symbolism.h"
#include "platform/UiServices.h"

namespace app {

namespace {

void showStep(const char* caption)
{
    // The hook may be unset; the caption is then dropped and the load goes on.
    if (engine::hooks.titleStep)
        engine::hooks.titleStep(QString::fromLatin1(caption));
}

void call(const std::function<void()>& step)
{
    // Calling an empty std::function throws std::bad_function_call, so a step left unset is
    // skipped.
    if (step)
        step();
}

// After a group reader: false (and the report made) when it found unknown names.
bool groupNamesKnown()
{
    auto& run = core::Run;
    if (run.Group_Load_Messages.isEmpty())
        return true;
    // The reader's own list ends up below this sentence and a blank line, and the joined text
    // stays in Run afterwards.
    run.Group_Load_Messages = QStringLiteral("You are missing the following ephemeris files. Please add them.")
        + run.CRLF + run.CRLF + run.Group_Load_Messages;
    run.Ephem_Files_Missing = 1;
    platform::MsgBox(
        run.Group_Load_Messages, platform::vbCritical | platform::vbOKOnly, QStringLiteral("Missing ephemeris files"));
    return false;
}

} // namespace

StartupDataSteps programStartupDataSteps()
{
    // The reset happens while the list is built, not when it is run: groups loaded earlier are
    // gone once this function returns.
    chartfiles::Groups = {};
    StartupDataSteps s;
    s.readSymbolism = [] { interpstore::Read_Symbolism_File(); };
    s.readSymbols = [](std::int16_t& index) { interpstore::Read_Symbols_Files(index); };
    s.writeDefaultGroups
        = { &chartfiles::Write_Default_Select_Group_File, &chartfiles::Write_Default_Crucial_Group_File,
              &chartfiles::Write_Default_Synch_Group_File, &chartfiles::Write_Default_Priorities_File };
    s.readGroups = { &chartfiles::Read_Select_Group_File, &chartfiles::Read_Crucial_Group_File,
        &chartfiles::Read_Synch_Group_File, &chartfiles::Read_Priorities_File };
    return s;
}

void Load_Startup_Data(const StartupDataSteps& steps)
{
    const engine::BusyPointer busy; // back off on every way out

    showStep("Reading the symbolism.txt file");
    call(steps.readSymbolism);

    showStep("Reading the various symbols files");
    for (std::int16_t k = 0; k <= 17; ++k) {
        std::int16_t index = k; // passed by reference; the reader may not move the loop
        if (steps.readSymbols)
            steps.readSymbols(index);
    }

    static const char* const Write_Captions[4]
        = { "Setting up select planet group #1 data", "Setting up crucial planet group #1 data",
              "Setting up synch planet group #1 data", "Setting up synch planet priority group #1 data" };
    // All four writers finish before the first reader starts, so the readers meet the group 1
    // files as just written.
    for (int g = 0; g < 4; ++g) {
        showStep(Write_Captions[g]);
        call(steps.writeDefaultGroups[std::size_t(g)]);
    }

    static const char* const Read_Captions[4]
        = { "Reading select planet groups data", "Reading crucial planet groups data",
              "Reading synch planet groups data", "Reading synch planet priority groups data" };
    for (int g = 0; g < 4; ++g) {
        showStep(Read_Captions[g]);
        core::Run.Group_Load_Messages.clear(); // a reader that is not there found nothing
        call(steps.readGroups[std::size_t(g)]);
        if (!groupNamesKnown())
            return; // the program ends now
    }

    // Reached when all four readers left the message text empty.
    showStep("Setting up planetary arrays");
}

} // namespace app

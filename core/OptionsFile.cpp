/*
 * Resets the options, then fills them from the options file, one number per line up to the first
 * empty line.
 */
#include "core/OptionsFile.h"

#include "core/AppState.h"
#include "core/ConfigIo.h"
#include "platform/Conversions.h"
#include "platform/ProgramFolder.h"

namespace app {

void Read_Options_File()
{
    Options = {};
    const auto lines = configio::readLines(platform::programFile(Options_File_Name));
    if (!lines)
        return;
    int k = 0;
    for (const QString& line : *lines) {
        if (line.isEmpty() || k == Num_Options_Values)
            break;
        // Raised before the store, so the first line fills slot 1, not 0.
        ++k;
        Options.Options_Values[k] = float(platform::Val(line.left(7)));
    }
}

} // namespace app

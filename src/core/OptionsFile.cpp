#include "core/OptionsFile.h"

#include "core/AppState.h"
#include "core/ConfigIo.h"
#include "platform/Conversions.h"
#include "platform/ProgramFolder.h"

#include <cmath>
#include <limits>

namespace core {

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
        ++k;
        // A number that single precision cannot hold ("9.9E+99") leaves the entry at its
        // default, as an entry the file does not reach.
        const double value = platform::Val(line.left(7));
        if (std::fabs(value) <= double(std::numeric_limits<float>::max()))
            Options.Options_Values[k] = float(value);
    }
}

} // namespace core

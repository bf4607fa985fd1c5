/*
 * Fills shared state from lines a caller has already read: the searches' point lists in Selection
 * and the point weights in chartfiles::Groups. Both readers clear their target first, so a second
 * call replaces the earlier content instead of adding to it.
 */
#include "synchcalc/SynchFiles.h"

#include "chartfiles/ChartFilesState.h"
#include "chartfiles/GroupFiles.h"
#include "core/AppState.h"
#include "platform/Conversions.h"
#include "platform/GatheredMessages.h"
#include "platform/UiServices.h"
#include "synchcalc/SynchCalcState.h"

#include <algorithm>

namespace synchcalc {

namespace {

constexpr int N = core::Num_Points;

} // namespace

void readPointLists(const QStringList& lines)
{
    // The counts in Selection stay as they were, so the caller has to match them to the new lists.
    auto& s = Selection;
    s.Synch_Planet_List = { QString() };
    s.Synch_Natal_Planet_List = { QString() };
    bool cut = false;
    const auto add = [&cut](QStringList& list, const QString& line) {
        // size() includes the empty entry 0, so a size above the limit means the list is full.
        if (list.size() > Max_Synch_Entries)
            cut = true;
        else
            list << line;
    };
    for (const QString& line : lines) {
        if (line.contains(QLatin1String("-n")) || line.contains(QLatin1String("-t")))
            add(s.Synch_Planet_List, line);
        if (line.contains(QLatin1String("-n")))
            add(s.Synch_Natal_Planet_List, line);
    }
    if (cut)
        platform::sayOrGather({ QStringLiteral("The synch planet file holds more than %1 points; only the first %1 are "
                                               "used.")
                                    .arg(Max_Synch_Entries),
            platform::vbExclamation, QStringLiteral("Limit reached") });
}

std::int16_t priorityWeight(double value)
{
    const double whole = platform::roundHalfEven(value);
    // Clamping precedes the cast because converting a double outside the 16-bit range is
    // undefined: 2.5 gives 2, 40000 gives 32767.
    return std::int16_t(std::clamp(whole, -32768.0, 32767.0));
}

void readPriorityFileLines(const QStringList& lines, const QString& suffix)
{
    auto& weights = chartfiles::Groups.Planet_Priorities;
    weights.fill(0);
    for (const QString& line : lines) {
        QString name, value;
        if (!chartfiles::priorityLine(line, name, value))
            continue;
        const int p = chartfiles::pointInUse(name);
        if (p == 0) {
            core::Run.Group_Load_Messages += name + suffix + core::Run.CRLF;
            continue;
        }
        // A point without a line keeps the 0 from the fill; a repeated line replaces the earlier
        // weight.
        weights[line.startsWith(QLatin1Char('n')) ? p : N + p] = priorityWeight(platform::Val(value));
    }
}

} // namespace synchcalc

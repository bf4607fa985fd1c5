#include "synchcalc/SymmetrySearch.h"

#include "core/AppState.h"
#include "engine/AngleMath.h"
#include "engine/EngineState.h"
#include "engine/Ephemeris.h"
#include "engine/PointNames.h"
#include "platform/GatheredMessages.h"
#include "platform/UiServices.h"
#include "synchcalc/SynchCalcState.h"
#include "synchcalc/SynchPoints.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace synchcalc {

namespace {

constexpr int N = core::Num_Points;
using Table = engine::MidpointTable;

// Points a kind never takes: the Earth in geocentric longitude; the Sun, Moon, Node,
// Ascendant, MC and point 20 in heliocentric longitude.
bool excludedIn(int m, int p)
{
    return core::noPositionIn(p, m != 0);
}

// The entries of a list. An entry is usable in kind m only where the chart it is read from
// (its own, or the natal chart for the natal searches, `asNatal`) computed its point in
// that kind's centre: another slot may hold an earlier chart's value.
std::vector<SymmetryEntry> resolve(
    const QStringList& list, int count, const engine::ComputedPoints& computed, bool asNatal)
{
    const QString& geo = core::Settings.Geo_Opts;
    const QString& synch = core::Settings.Synch_Opts;
    const auto selected = [](const QString& mask, int position) {
        return position <= mask.size() && mask.at(position - 1) != QLatin1Char('0');
    };
    std::vector<SymmetryEntry> entries;
    const int last = std::min<int>(count, int(list.size()) - 1);
    entries.reserve(std::max(0, last) + 1);
    entries.push_back({}); // entries from 1
    for (int k = 1; k <= last; ++k) {
        SymmetryEntry e;
        e.point = entryPoint(list.at(k));
        e.transit = list.at(k).contains(QLatin1String("-t"));
        const int position = (e.transit ? N : 0) + e.point;
        const bool inMasks = e.point >= 1 && e.point <= N && selected(geo, position) && selected(synch, position);
        for (int m : { 0, 2 })
            e.usable[m] = inMasks && !excludedIn(m, e.point)
                && computed.of(e.transit && !asNatal, m == 2)[std::size_t(e.point)];
        if (e.point >= 1 && e.point <= N)
            e.name = engine::Pad_Or_Cut_5(core::Tables.Planet_Names[e.point]);
        entries.push_back(e);
    }
    return entries;
}

// One search step of kind m: stores at the kind's counter of its table, at most
// `capacity` entries; false once a further pattern found no room (the message is said).
class Step {
public:
    Step(std::int16_t& count, int capacity)
        : count_(count)
        , capacity_(capacity)
    {
        count_ = 0;
    }
    // The row of the next pattern, or -1 when the table is full (told once).
    int next()
    {
        if (stored_ >= capacity_) {
            platform::sayOrGather(
                { QStringLiteral("I cannot add any more aspects - I have reached my limit of %1.").arg(capacity_),
                    platform::vbExclamation, QStringLiteral("Limit reached") });
            return -1;
        }
        count_ = std::int16_t(++stored_);
        return stored_;
    }

private:
    std::int16_t& count_;
    int capacity_;
    int stored_ = 0;
};

struct Kind {
    int m;
    float orb;
    const engine::ChartResults& r;
    const engine::MidpointTables& mid;
    double longitude(const SymmetryEntry& e) const
    {
        return m == 0 ? (e.transit ? r.Transit_Geo_Long : r.Natal_Geo_Long)[e.point]
                      : (e.transit ? r.Transit_Helio_Long : r.Natal_Helio_Long)[e.point];
    }
    double midpoint(const SymmetryEntry& a, const SymmetryEntry& b) const
    {
        const Table& t = m == 0 ? (a.transit ? mid.Transit_Geo_Long_Midpoints : mid.Natal_Geo_Long_Midpoints)
                                : (a.transit ? mid.Transit_Helio_Long_Midpoints : mid.Natal_Helio_Long_Midpoints);
        return t[a.point][b.point];
    }
};

// The entries read in the natal chart (the natal searches take every position and
// midpoint from it).
std::vector<SymmetryEntry> asNatal(std::vector<SymmetryEntry> entries)
{
    for (SymmetryEntry& x : entries)
        x.transit = false;
    return entries;
}

// Names joined by one blank, the whole trimmed.
QString joined(std::initializer_list<const QString*> names)
{
    QString text;
    for (const QString* n : names)
        text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + *n;
    return text.trimmed();
}

void storeVuz(int row, int m, const QString& transit, const QString& natal)
{
    Symmetry.Sym_VUZ_Patterns[row][m]
        = { transit, natal, QLatin1Char('(') + transit + QStringLiteral(") - <") + natal + QLatin1Char('>') };
}

// Step 5: a natal body on the midpoint of a natal pair.
void natalThree(const Kind& k, const std::vector<SymmetryEntry>& e, int capacity)
{
    Step step(Symmetry.Sym_Natal_Pattern_Count[k.m], capacity);
    const int n = int(e.size()) - 1;
    const std::vector<SymmetryEntry> natal = asNatal(e);
    for (int a = 1; a <= n; ++a) {
        if (!e[a].usable[k.m])
            continue;
        const double x = k.longitude(natal[a]);
        for (int b = 1; b <= n - 1; ++b) {
            if (!e[b].usable[k.m] || e[b].point == e[a].point)
                continue;
            for (int c = b + 1; c <= n; ++c) {
                if (!e[c].usable[k.m] || e[c].point == e[a].point || e[c].point == e[b].point)
                    continue;
                if (!symmetricalWithin(x, k.midpoint(natal[b], natal[c]), k.orb))
                    continue;
                const int row = step.next();
                if (row < 0)
                    return;
                Symmetry.Sym_Natal_Patterns[row][k.m] = joined({ &e[a].name, &e[b].name, &e[c].name });
            }
        }
    }
}

// Step 6: a body of one chart on the midpoint of a pair of the other.
void vuzThree(const Kind& k, const std::vector<SymmetryEntry>& e, int capacity)
{
    Step step(Symmetry.Sym_VUZ_Pattern_Count[k.m], capacity);
    const int n = int(e.size()) - 1;
    for (int a = 1; a <= n; ++a) {
        if (!e[a].usable[k.m])
            continue;
        for (int b = 1; b <= n - 1; ++b) {
            // The pair stands in the other chart than the body, so no point repeats in a chart.
            if (!e[b].usable[k.m] || e[b].transit == e[a].transit)
                continue;
            for (int c = b + 1; c <= n; ++c) {
                if (!e[c].usable[k.m] || e[c].transit != e[b].transit || e[c].point == e[b].point)
                    continue;
                if (!symmetricalWithin(k.longitude(e[a]), k.midpoint(e[b], e[c]), k.orb))
                    continue;
                const int row = step.next();
                if (row < 0)
                    return;
                // The body in its chart, the pair in the other, each in search order.
                const QString body = e[a].name.trimmed(), pair = joined({ &e[b].name, &e[c].name });
                storeVuz(row, k.m, e[a].transit ? body : pair, e[a].transit ? pair : body);
            }
        }
    }
}

// Step 7: two natal pairs in list order, (a, b) against (c, d).
void natalFour(const Kind& k, const std::vector<SymmetryEntry>& e, int capacity)
{
    Step step(Symmetry.Sym_Natal_Pattern_Count[k.m], capacity);
    const int n = int(e.size()) - 1;
    const std::vector<SymmetryEntry> natal = asNatal(e);
    for (int a = 1; a <= n - 3; ++a) {
        if (!e[a].usable[k.m])
            continue;
        for (int b = a + 1; b <= n - 2; ++b) {
            if (!e[b].usable[k.m] || e[b].point == e[a].point)
                continue;
            const double x = k.midpoint(natal[a], natal[b]);
            for (int c = b + 1; c <= n - 1; ++c) {
                if (!e[c].usable[k.m] || e[c].point == e[a].point || e[c].point == e[b].point)
                    continue;
                for (int d = c + 1; d <= n; ++d) {
                    const int pd = e[d].point;
                    if (!e[d].usable[k.m] || pd == e[a].point || pd == e[b].point || pd == e[c].point)
                        continue;
                    if (!symmetricalWithin(x, k.midpoint(natal[c], natal[d]), k.orb))
                        continue;
                    const int row = step.next();
                    if (row < 0)
                        return;
                    Symmetry.Sym_Natal_Patterns[row][k.m] = (e[a].name + QLatin1Char(' ') + e[b].name
                        + QStringLiteral("  ") + e[c].name + QLatin1Char(' ') + e[d].name)
                                                                .trimmed();
                }
            }
        }
    }
}

// Step 8: a transit pair against a natal pair.
void vuzFour(const Kind& k, const std::vector<SymmetryEntry>& e, int capacity)
{
    Step step(Symmetry.Sym_VUZ_Pattern_Count[k.m], capacity);
    const int n = int(e.size()) - 1;
    for (int a = 1; a <= n - 1; ++a) {
        if (!e[a].usable[k.m] || !e[a].transit)
            continue;
        for (int b = a + 1; b <= n; ++b) {
            if (!e[b].usable[k.m] || !e[b].transit || e[b].point == e[a].point)
                continue;
            const double x = k.midpoint(e[a], e[b]);
            for (int c = 1; c <= n - 1; ++c) {
                if (!e[c].usable[k.m] || e[c].transit)
                    continue;
                for (int d = c + 1; d <= n; ++d) {
                    if (!e[d].usable[k.m] || e[d].transit || e[d].point == e[c].point)
                        continue;
                    if (!symmetricalWithin(x, k.midpoint(e[c], e[d]), k.orb))
                        continue;
                    const int row = step.next();
                    if (row < 0)
                        return;
                    storeVuz(row, k.m, joined({ &e[a].name, &e[b].name }), joined({ &e[c].name, &e[d].name }));
                }
            }
        }
    }
}

} // namespace

bool symmetricalWithin(double x, double y, float orb)
{
    if (!engine::hasValue(x) || !engine::hasValue(y))
        return false; // a point without a value for the day takes part in nothing
    const float d = float(engine::shortArc(x, y));
    return d <= orb || d >= 180.0f - orb;
}

void CalculateSymmetricalPatterns(const engine::ChartResults& positions, const engine::ComputedPoints& computed,
    const engine::MidpointTables& midpoints, bool fourPlanets)
{
    const SynchRun run;
    const int capacity = std::clamp(core::Config.num_synchs_syms_allowed_in_array, 0, 32767);
    // Empty tables of the capacity: rows beyond the last search's counts are empty already.
    auto& s = Symmetry;
    const auto highest = [](const std::array<std::int16_t, 4>& counts) {
        return int(*std::max_element(counts.begin(), counts.end()));
    };
    if (int(s.Sym_Natal_Patterns.size()) == capacity + 1 && int(s.Sym_VUZ_Patterns.size()) == capacity + 1) {
        for (int k = 1, last = std::min(highest(s.Sym_Natal_Pattern_Count), capacity); k <= last; ++k)
            s.Sym_Natal_Patterns[k] = {};
        for (int k = 1, last = std::min(highest(s.Sym_VUZ_Pattern_Count), capacity); k <= last; ++k)
            s.Sym_VUZ_Patterns[k] = {};
    } else {
        s.Sym_Natal_Patterns.assign(capacity + 1, {});
        s.Sym_VUZ_Patterns.assign(capacity + 1, {});
    }
    s.Sym_Natal_Pattern_Count.fill(1);
    s.Sym_VUZ_Pattern_Count.fill(1);

    const auto& sel = Selection;
    const std::vector<SymmetryEntry> natal
        = resolve(sel.Synch_Natal_Planet_List, sel.Sym_Natal_Planet_Count, computed, true);
    const std::vector<SymmetryEntry> all = resolve(sel.Synch_Planet_List, sel.Sym_Planet_Count, computed, false);
    for (const Kind& kind : { Kind { 0, SymOrbs.Sym_Orb_Geo, positions, midpoints },
             Kind { 2, SymOrbs.Sym_Orb_Helio, positions, midpoints } }) {
        if (fourPlanets) {
            natalFour(kind, natal, capacity);
            vuzFour(kind, all, capacity);
        } else {
            natalThree(kind, natal, capacity);
            vuzThree(kind, all, capacity);
        }
    }
}

} // namespace synchcalc

/*
 * Searches a natal and a transit chart for clusters of points within an orb of an anchor point, in
 * four coordinates, and turns them into tables and report text. The selection lists are resolved
 * to points once; then a natal-transit pass and a natal-only pass run per coordinate, both sorting
 * a working list, trying its entries as anchors and storing groups in the shared Results.
 * Rearrange_Sync_Data reorders those stored groups by priority weight and Get_Interp_Key_Planets
 * reads one back, so both depend on an earlier search. Message flags and postponed listing texts
 * are shared by the functions here.
 */
#include "synchcalc/SynchSearch.h"

#include "chartfiles/ChartDates.h"
#include "chartfiles/ChartFilesState.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "engine/Ephemeris.h"
#include "engine/Formatting.h"
#include "engine/PointNames.h"
#include "platform/Conversions.h"
#include "platform/FileSystem.h"
#include "platform/Format.h"
#include "platform/GatheredMessages.h"
#include "platform/GeneralHelpers.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "synchcalc/SynchCalcState.h"
#include "synchcalc/SynchPoints.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace synchcalc {

namespace {

// Codes 1 to N stand for natal points and N + 1 to 2N for transit points, so code > N is the test
// for a transit.
constexpr int N = core::Num_Points;

// Indexed by coordinate number like kTitles, in the order values() uses; the tags end up in the
// listing file names, such as synch_gl.txt.
const char* const kTags[4] = { "gl", "gd", "hl", "hlat" };
const char* const kTitles[4] = { "Geo longitude synchronization", "Geo declination synchronization",
    "Helio longitude synchronization", "Helio latitude synchronization" };

// limitShown serves both limits, the selection's and the group table's, so the first one met
// silences the other until resetSynchNotices runs.
struct Notices {
    bool limitShown = false;
    bool writeShown = false;
};
Notices notices;

// The listing texts kept, per coordinate, while a DeferredListingFiles lives.
struct DeferredListings {
    // While set, writeListingFile stores its text here instead of writing it, and a later text for
    // the same coordinate replaces the earlier one.
    bool active = false;
    std::array<std::optional<QString>, 4> texts;
};
DeferredListings deferred;

const QString& crlf()
{
    return core::Run.CRLF;
}

// One entry of a selection list, resolved: its point and chart.
struct ListEntry {
    int point = 0;
    bool transit = false;
};

// One entry of a pass's working list: its scale value and its code (natal p, transit N + p).
struct WorkEntry {
    double value = 0;
    int code = 0;
};

// Done before the passes so that the four coordinates share one lookup per entry. A count beyond
// the list's last index is cut to it, and a zero or negative count gives an empty result. With
// allNatal an entry counts as natal even if it holds "-t".
std::vector<ListEntry> resolveList(const QStringList& list, int count, bool allNatal)
{
    std::vector<ListEntry> entries;
    const int last = std::min<int>(count, int(list.size()) - 1);
    // reserve takes an unsigned size, so a negative `last` must be raised to 0 first.
    entries.reserve(std::max(0, last));
    for (int k = 1; k <= last; ++k) {
        const QString& entry = list.at(k);
        entries.push_back({ entryPoint(entry), !allNatal && entry.contains(QLatin1String("-t")) });
    }
    return entries;
}

// The result refers into `r` and is indexed by point number, so it is valid no longer than that
// ChartResults.
const std::array<double, N + 1>& values(const engine::ChartResults& r, int c, bool transit)
{
    switch (c) {
    case 0:
        return transit ? r.Transit_Geo_Long : r.Natal_Geo_Long;
    case 1:
        return transit ? r.Transit_Geo_Decl : r.Natal_Geo_Decl;
    case 2:
        return transit ? r.Transit_Helio_Long : r.Natal_Helio_Long;
    default:
        return transit ? r.Transit_Helio_Lat : r.Natal_Helio_Lat;
    }
}

// Points a coordinate never takes: in the heliocentric ones the Ascendant, MC, point 20,
// Sun, Moon and Node; in the geocentric ones the Earth.
bool skippedIn(int c, int p)
{
    return core::noPositionIn(p, c >= 2);
}

void limitNotice(const QString& text)
{
    if (notices.limitShown)
        return;
    notices.limitShown = true;
    platform::sayOrGather({ text, platform::vbExclamation, QStringLiteral("Limit reached") });
}

// The working list of a pass in list order: skips, then value and code.
std::vector<WorkEntry> workingList(
    const engine::ChartResults& r, const engine::ComputedPoints& computed, int c, const std::vector<ListEntry>& entries)
{
    const QString& opts = core::Settings.Geo_Opts;
    std::vector<WorkEntry> list;
    // Room for entry 0, the selected entries and one wrapped copy of each, so addWrappedCopies can
    // append without reallocating.
    list.reserve(2 * entries.size() + 1);
    list.push_back({}); // entries from 1
    for (const ListEntry& e : entries) {
        const int p = e.point;
        if (p < 1 || p > N || skippedIn(c, p))
            continue;
        const int code = e.transit ? N + p : p;
        // Geo_Opts holds one character per code, natal points first: natal p at index p - 1,
        // transit p at N + p - 1. A '0' there, or a string too short to reach it, leaves the point
        // out.
        if (code > opts.size() || opts.at(code - 1) == QLatin1Char('0'))
            continue;
        if (int(list.size()) - 1 >= Max_Synch_Entries) {
            limitNotice(QStringLiteral("The synchronization selection holds more than %1 points; only the first %1 "
                                       "are searched.")
                            .arg(Max_Synch_Entries));
            break;
        }
        // A point the chart did not compute (its slot may hold another chart's value) or
        // without a value (no ephemeris for the day) takes no part.
        if (!computed.of(e.transit, c >= 2)[std::size_t(p)])
            continue;
        double v = values(r, c, e.transit)[p];
        if (!engine::hasValue(v))
            continue;
        // Longitudes are compared by their place within 30 degrees, so 12 and 72 coincide;
        // declination and latitude keep their signed value.
        if (c == 0 || c == 2)
            v = engine::Reduce_To_30(v);
        list.push_back({ v, code });
    }
    return list;
}

// Exchange sort by absolute value, ascending, as the program has always ordered ties.
void sortByMagnitude(std::vector<WorkEntry>& list)
{
    const int n = int(list.size()) - 1;
    // Equal values can change places: 2a, 2b, 1 becomes 1, 2b, 2a, because the first swap carries
    // 2a behind 2b. A stable sort would give 1, 2a, 2b and so alter the order of names in the
    // listings and groups.
    for (int i = 1; i <= n - 1; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (std::fabs(list[j].value) < std::fabs(list[i].value))
                std::swap(list[i], list[j]);
}

// Copies value + 30 of the first entries below the orb (longitudes only); returns their number.
int addWrappedCopies(int c, std::vector<WorkEntry>& list, float orb)
{
    if (c != 0 && c != 2)
        return 0;
    // n is fixed before appending, so copies are not copied again. The list must already be
    // sorted, as the loop stops at the first value not below the orb. With orb 3 and values 1, 2.5
    // and 28, the copies 31 and 32.5 are added and 2 is returned, which lets an anchor at 28 reach
    // the point at 1 across the 30-degree edge.
    const int n = int(list.size()) - 1;
    int w = 0;
    for (int k = 1; k <= n && list[k].value < double(orb); ++k, ++w)
        list.push_back({ list[k].value + 30, list[k].code });
    return w;
}

// The fixed width matters beyond layout: forEachGroupMember reads group texts in blocks of five
// characters.
QString memberName(int code)
{
    return engine::Pad_Or_Cut_5(core::Tables.Planet_Names[code > N ? code - N : code]);
}

void writeListingFile(int c, const QString& text)
{
    if (deferred.active) {
        deferred.texts[std::size_t(c)] = text;
        return;
    }
    platform::makeFolder(platform::programFile(QStringLiteral("reports")));
    const QString path
        = platform::programFile(QStringLiteral("reports/synch_") + QLatin1String(kTags[c]) + QStringLiteral(".txt"));
    QString error;
    // The write is tried even after a notice was shown; the flag suppresses just the repeated
    // message.
    if (platform::writeFileWhole(path, platform::toSingleByte(text), &error) || notices.writeShown)
        return;
    notices.writeShown = true;
    platform::sayOrGather({ QStringLiteral("The file ") + path + QStringLiteral(" could not be written.")
            + (error.isEmpty() ? QString() : crlf() + crlf() + error),
        platform::vbExclamation, QStringLiteral("File not written") });
}

// The sorted working list of a pass with its wrapped copies behind entry n.
struct Pass {
    std::vector<WorkEntry> list;
    int n = 0; // entries of the selection (copies follow at n + 1 .. n + w)
    int w = 0;
    float orb = 0;
};

// Returns with w at 0: the caller must store addWrappedCopies' result in w, or groupOf will not
// look at the copies.
Pass makePass(const engine::ChartResults& r, const engine::ComputedPoints& computed, int c, float orb,
    const std::vector<ListEntry>& entries)
{
    Pass pass;
    pass.list = workingList(r, computed, c, entries);
    sortByMagnitude(pass.list);
    pass.n = int(pass.list.size()) - 1;
    pass.orb = orb;
    return pass;
}

// The group of anchor i: the anchor and every later entry within the orb of it (a copy
// only for anchors at or above 30 - orb), as indexes into the list. Returns the index of
// the last member added (0 when none).
int groupOf(const Pass& pass, int i, std::vector<int>& members)
{
    // With orb 3 the floor is 27: an anchor at 28 takes the copy at 31, exactly 3 away, while an
    // anchor at 26 passes over the copies.
    const float wrapFloor = 30.0f - pass.orb;
    // Magnitudes are compared, so a declination of -10 matches one of 10.
    const double anchor = std::fabs(pass.list[i].value);
    members.assign(1, i);
    int last = 0;
    for (int j = i + 1; j <= pass.n + pass.w; ++j) {
        if (j > pass.n && anchor < double(wrapFloor))
            continue;
        if (std::fabs(anchor - std::fabs(pass.list[j].value)) <= double(pass.orb)) {
            members.push_back(j);
            last = j;
        }
    }
    return last;
}

// False (after the once-per-run message) when the table of a coordinate is full.
bool roomForGroup(int counter)
{
    // counter is the number the next group would get, so 1000 still fits and 1001 is refused; row
    // 0 of the table stays unused.
    if (counter <= Max_Synch_Groups)
        return true;
    limitNotice(QStringLiteral("More than %1 synchronizations were found in one coordinate; only the first %1 are "
                               "kept.")
                    .arg(Max_Synch_Groups));
    return false;
}

// The natal-transit pass of coordinate c.
void natalTransitPass(const engine::ChartResults& chart, const engine::ComputedPoints& computed, int c, float orb,
    const std::vector<ListEntry>& entries)
{
    auto& r = Results;
    Pass pass = makePass(chart, computed, c, orb, entries);
    // Refers to the vector itself, not its elements, so it still holds good after addWrappedCopies
    // appends.
    const auto& list = pass.list;
    QString file;
    for (int i = 1; i <= pass.n; ++i) {
        const bool transit = list[i].code > N;
        const QString s = memberName(list[i].code) + QLatin1Char(' ')
            + platform::Format(std::fabs(list[i].value), QStringLiteral("000.000"));
        (transit ? r.Synch_Transit_Positions_Text : r.Synch_Natal_Positions_Text) += s + crlf();
        file += (transit ? QStringLiteral("t. ") : QStringLiteral("n. ")) + s + crlf();
    }
    writeListingFile(c, file);

    pass.w = addWrappedCopies(c, pass.list, orb);
    int counter = 1;
    int lastRecorded = 0;
    bool found = false;
    std::vector<int> group;
    for (int i = 1; i <= pass.n; ++i) {
        const int last = groupOf(pass, i, group);
        QString members[2]; // 0 transit, 1 natal
        int counts[2] = { 0, 0 };
        for (int k : group) {
            const int side = list[k].code > N ? 0 : 1;
            members[side] += memberName(list[k].code) + QLatin1Char(' ');
            ++counts[side];
        }
        // Three members are needed, with both charts present: two transits and one natal point
        // qualify, three transits alone do not.
        if (counts[0] + counts[1] < 3 || counts[0] < 1 || counts[1] < 1)
            continue;
        found = true;
        // In a sorted list, a later anchor that ends at the same last member gives a subset of the
        // group already recorded. With orb 3 and values 1 to 5, anchor 1 ends at entry 4 and
        // anchor 2 at entry 5, so both are stored; anchor 3 ends at entry 5 again and is dropped.
        if (last == lastRecorded)
            continue;
        if (!roomForGroup(counter))
            break;
        // Removes just the joining blank. Trimming would also take the last name's padding, and
        // forEachGroupMember would then read the closing mark as part of a short name.
        for (QString& m : members)
            m.chop(1);
        const QString display = QLatin1Char('(') + members[0] + QStringLiteral(") - <") + members[1] + QLatin1Char('>');
        r.Synch_Report_Text += display + crlf();
        lastRecorded = last;
        r.Synch_Groups[counter][c] = { members[0], members[1], display };
        ++counter;
    }
    // counter stands one past the last stored group, also when the table filled up and the loop
    // broke off.
    r.Synch_Group_Count[c] = std::int16_t(counter - 1);
    if (!found)
        r.Synch_Report_Text += QStringLiteral("none found") + crlf();
    r.Synch_Report_Text += crlf();
    r.Synch_Natal_Positions_Text += crlf();
    r.Synch_Transit_Positions_Text += crlf();
}

// The natal-only pass of coordinate c.
void natalPass(const engine::ChartResults& chart, const engine::ComputedPoints& computed, int c, float orb,
    const std::vector<ListEntry>& entries)
{
    auto& r = Results;
    // Works as natalTransitPass does, but on the natal entries alone and without adding to the
    // report or listing texts.
    Pass pass = makePass(chart, computed, c, orb, entries);
    pass.w = addWrappedCopies(c, pass.list, orb);
    int counter = 1;
    int lastRecorded = 0;
    std::vector<int> group;
    for (int i = 1; i <= pass.n; ++i) {
        const int last = groupOf(pass, i, group);
        // One chart is enough here, so size is the sole condition besides the subset test on
        // `last`.
        if (group.size() < 3 || last == lastRecorded)
            continue;
        if (!roomForGroup(counter))
            break;
        QString members;
        for (int k : group)
            members += memberName(pass.list[k].code) + QLatin1Char(' ');
        lastRecorded = last;
        r.Natal_Synch_Groups[counter][c] = members.trimmed();
        ++counter;
    }
    r.Natal_Synch_Group_Count[c] = std::int16_t(counter - 1);
}

// One chart's header line.
QString chartLine(const engine::ChartPair& chart, bool transit)
{
    const auto& in = chart.Input;
    const auto& run = chart.ChartRun;
    // The dates come from shared state and not from `chart`, so DateTexts must describe the same
    // pair of charts when a header is built.
    const auto& dates = chartfiles::DateTexts;
    const QString& ew = transit ? in.Transit_EastWest : in.Natal_EastWest;
    const QString& ns = transit ? in.Transit_NorthSouth : in.Natal_NorthSouth;
    return (transit ? run.Transit_Chart_Name : run.Natal_Chart_Name) + QStringLiteral(" - ")
        + chartfiles::headerDateText(transit ? dates.Transit_Date_Text : dates.Natal_Date_Text) + QStringLiteral(" at ")
        + platform::Format(double(transit ? in.Transit_Hour : in.Natal_Hour), QStringLiteral("#0.00"))
        + QLatin1Char(' ') + (transit ? in.Transit_AMPM : in.Natal_AMPM) + QStringLiteral(" (")
        + platform::CStr(transit ? in.Transit_TZ : in.Natal_TZ) + QStringLiteral(") at ")
        + platform::CStr(transit ? in.Transit_Longitude : in.Natal_Longitude) + ew.left(1) + QStringLiteral(" and ")
        + platform::CStr(transit ? in.Transit_Latitude : in.Natal_Latitude) + ns.left(1) + crlf();
}

QString synchFileName()
{
    return platform::Split_Path(core::Settings.OutputNameFile_SynchOpt).name;
}

} // namespace

QString coordinateTag(int coordinate)
{
    return coordinate >= 0 && coordinate <= 3 ? QLatin1String(kTags[coordinate]) : QString();
}

QString coordinateTitle(int coordinate)
{
    return coordinate >= 0 && coordinate <= 3 ? QLatin1String(kTitles[coordinate]) : QString();
}

float synchOrb(const QString& text)
{
    // Text whose number CSng cannot convert gives orb 0, which groups exactly equal values and
    // adds no wrapped copies.
    bool ok = false;
    const float orb = platform::CSng(platform::Val(text), &ok);
    return ok ? orb : 0.0f;
}

void resetSynchNotices()
{
    notices = {};
}

// Objects may nest: the one that finds `active` unset is the outermost, and its destruction does
// the writing.
DeferredListingFiles::DeferredListingFiles()
    : outermost_(!deferred.active)
{
    deferred.active = true;
}

DeferredListingFiles::~DeferredListingFiles()
{
    if (!outermost_)
        return;
    // Resetting `deferred` first clears `active`; otherwise writeListingFile would store the texts
    // again instead of writing them. Coordinates that received no text are skipped.
    const DeferredListings last = std::exchange(deferred, DeferredListings {});
    for (int c = 0; c <= 3; ++c)
        if (last.texts[std::size_t(c)])
            writeListingFile(c, *last.texts[std::size_t(c)]);
}

// The natal line precedes the transit line. The form is named as the source when the caller asks
// for that and Synch_From_Form is set; in other cases the file name appears.
QString synchHeader(const engine::ChartPair& chart, bool fromFormLine)
{
    return chartLine(chart, false) + chartLine(chart, true) + crlf() + QStringLiteral("Synch file used = ")
        + (fromFormLine && Selection.Synch_From_Form ? QStringLiteral("from Select Synch Planets form")
                                                     : synchFileName())
        + crlf() + crlf();
}

void searchSynchronizations(
    const engine::ChartResults& chart, const engine::ComputedPoints& computed, const std::array<float, 4>& orbs)
{
    // Must stay alive to the end of the function, so that name lookups are shared and messages
    // from the list resolving and all passes are gathered.
    const SynchRun run;
    // Empty tables: only the rows the last search filled hold anything.
    auto& r = Results;
    // A row holds groups of all four coordinates, so the largest of the four counts decides how
    // many rows to clear. The counts must therefore be zeroed after the clearing, not before.
    const auto highest = [](const std::array<std::int16_t, 4>& counts) {
        return std::clamp<int>(*std::max_element(counts.begin(), counts.end()), 0, Max_Synch_Groups);
    };
    for (int g = 1, last = highest(r.Synch_Group_Count); g <= last; ++g)
        r.Synch_Groups[g] = {};
    for (int g = 1, last = highest(r.Natal_Synch_Group_Count); g <= last; ++g)
        r.Natal_Synch_Groups[g] = {};
    r.Synch_Group_Count.fill(0);
    r.Natal_Synch_Group_Count.fill(0);

    const auto& sel = Selection;
    // Unknown names still yield an entry here; workingList later drops points outside 1 to N.
    const std::vector<ListEntry> all = resolveList(sel.Synch_Planet_List, sel.Synch_Planet_Count, false);
    const std::vector<ListEntry> natal = resolveList(sel.Synch_Natal_Planet_List, sel.Synch_Natal_Planet_Count, true);

    r.Synch_Report_Text.clear();
    r.Synch_Natal_Positions_Text.clear();
    r.Synch_Transit_Positions_Text.clear();
    // The passes append to the three texts, so each title has to be added before its pass runs.
    for (int c = 0; c <= 3; ++c) {
        const QString title = QLatin1String(kTitles[c]);
        r.Synch_Report_Text += title + crlf();
        r.Synch_Natal_Positions_Text += title + QStringLiteral(" (natal)") + crlf();
        r.Synch_Transit_Positions_Text += title + QStringLiteral(" (transits)") + crlf();
        natalTransitPass(chart, computed, c, orbs[c], all);
        natalPass(chart, computed, c, orbs[c], natal);
    }
    r.Synch_Report_Text += crlf();
    r.Synch_Natal_Positions_Text += crlf();
    r.Synch_Transit_Positions_Text += crlf();
}

SynchDayTexts CalculateSynchOneDay(
    const engine::ChartPair& chart, const engine::ComputedPoints& computed, const std::array<float, 4>& orbs)
{
    // Must come before the return, which copies the texts this call leaves in Results; the groups
    // remain there for Rearrange_Sync_Data.
    searchSynchronizations(chart.Results, computed, orbs);
    const QString header = synchHeader(chart, true);
    const auto& r = Results;
    return { header + r.Synch_Natal_Positions_Text, header + r.Synch_Transit_Positions_Text,
        header + r.Synch_Report_Text };
}

QString Rearrange_Sync_Data(const engine::ChartPair& chart)
{
    auto& r = Results;
    const auto& weights = chartfiles::Groups.Planet_Priorities;
    QString report = synchHeader(chart, false);
    for (int c = 0; c <= 3; ++c) {
        const int m = std::clamp<int>(r.Synch_Group_Count[c], 0, Max_Synch_Groups);
        // Entry 0 is a filler that keeps index[k] in step with group k, so the vector has m + 1
        // entries.
        std::vector<std::int32_t> index(m + 1, 0);
        for (int k = 1; k <= m; ++k) {
            // 32 bits are needed because three members of weight 20000 already make 60000, above
            // the 16-bit maximum of 32767.
            std::int32_t sum = 0;
            forEachGroupMember(
                r.Synch_Groups[k][c][2], [&](bool transit, int p) { sum += weights[transit ? N + p : p]; });
            index[k] = sum;
        }
        // Sorts by descending sum: 3, 7, 5 becomes 7, 3, 5 and then 7, 5, 3. Group numbers change
        // with it, so a number taken before this call may mean another group afterwards.
        for (int a = 1; a <= m - 1; ++a)
            for (int b = a + 1; b <= m; ++b)
                if (index[b] > index[a]) {
                    // Swaps coordinate c alone, since the other coordinates in the same rows hold
                    // unrelated groups.
                    std::swap(r.Synch_Groups[a][c], r.Synch_Groups[b][c]);
                    std::swap(index[a], index[b]);
                }
        if (c == 0)
            r.Geo_Synch_Priority = index;
        else if (c == 2)
            r.Helio_Synch_Priority = index;
        report += QLatin1String(kTitles[c]) + crlf();
        for (int k = 1; k <= m; ++k)
            report += r.Synch_Groups[k][c][2] + crlf();
        report += crlf() + crlf();
    }
    report += QStringLiteral("end of synch file used - ") + synchFileName() + crlf() + QString(69, QLatin1Char('-'))
        + crlf() + crlf();
    return report;
}

void Get_Interp_Key_Planets(std::int16_t& Group, std::int16_t& Coordinate)
{
    auto& k = KeyPlanets;
    // The reset leaves one unused entry in both lists, so the first member pushed lands at index
    // 1. It precedes the range check, so an invalid group or coordinate gives empty lists and not
    // those of the previous call.
    k = {};
    if (Group < 1 || Group > Max_Synch_Groups || Coordinate < 0 || Coordinate > 3)
        return;
    forEachGroupMember(Results.Synch_Groups[Group][Coordinate][2], [&](bool transit, int p) {
        (transit ? k.Interp_Transit_Planets : k.Interp_Natal_Planets).push_back(std::int16_t(p));
    });
    // The unused entry 0 is taken off; a row without a group has an empty text and gives two zero
    // counts.
    k.Interp_Transit_Planet_Count = std::int16_t(k.Interp_Transit_Planets.size() - 1);
    k.Interp_Natal_Planet_Count = std::int16_t(k.Interp_Natal_Planets.size() - 1);
}

} // namespace synchcalc

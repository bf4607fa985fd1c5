#include "engine/ChartComputation.h"

#include "core/AppState.h"
#include "engine/AspectSearch.h"
#include "engine/ChartAngles.h"
#include "engine/ComputationModes.h"
#include "engine/EngineState.h"
#include "engine/Formatting.h"
#include "engine/HouseRoutines.h"
#include "engine/LineLists.h"
#include "engine/Midpoints.h"
#include "engine/Obliquity.h"
#include "engine/PointSelection.h"
#include "engine/PositionLookup.h"
#include "platform/Conversions.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {

namespace {

constexpr int N = core::Num_Points;

// The transit results a refused transit date clears, so nothing of the previous chart
// passes for the new one.
void clearTransitResults(ChartWork& work, int aspectCapacity)
{
    auto& r = work.chart.Results;
    for (auto* a : { &r.Transit_Geo_Long, &r.Transit_Geo_Decl, &r.Transit_Helio_Long, &r.Transit_Helio_Lat })
        a->fill(0);
    auto& run = work.chart.ChartRun;
    run.Transit_Geo_Retro_Flags = blankText(N);
    run.Transit_Geo_Decl_Flags = blankText(N);
    run.Transit_Helio_Lat_Flags = blankText(N);
    auto& midpoints = work.chart.Midpoints.tables();
    for (auto* t : { &midpoints.Transit_Geo_Long_Midpoints, &midpoints.Transit_Helio_Long_Midpoints })
        for (auto& row : *t)
            row.fill(0);
    auto& a = work.chart.Aspects;
    for (auto* f : { &a.TN_Long, &a.TN_Decl, &a.TN_HLong, &a.TN_HLat, &a.TT_Long, &a.TT_Decl, &a.TT_HLong, &a.TT_HLat })
        clearAspectFamily(*f, aspectCapacity);
}

// Copies `count` characters (a pass's N marks copied in line).
void copyText(QChar* to, const QChar* from, qsizetype count)
{
    if (count == N)
        std::memcpy(to, from, sizeof(QChar) * N);
    else
        std::memcpy(to, from, sizeof(QChar) * std::size_t(count));
}

// Blanks `text` (Count characters: N or 10 N): in place where it is a text of its own of
// that size, else by sharing the blank text.
template <int Count> void blankOwnText(QString& text)
{
    if (text.size() == Count && text.isDetached())
        writeBlanks<Count>(text.data());
    else
        text = blankText(Count);
}

// kept = text: copied into kept's own text where it has one of that size, else shared. A
// pass's texts and the run's copies of them then each stay with their owner from chart to
// chart, none allocated again.
void keepText(QString& kept, const QString& text)
{
    if (kept.size() == text.size() && kept.isDetached())
        copyText(kept.data(), text.constData(), text.size());
    else
        kept = text;
}

using Slots = std::array<double, N + 1>;

// The chosen points of a chart into its arrays: longs[k] the longitude at the harmonic
// reduced to 0..360 (No_Value for a point without a value), decls[k] the declination.
void placeChosen(const std::array<bool, N + 1>& chosen, const PointSelection& selection, int harmonic,
    const Slots& planetLong, const Slots& planetDecl, Slots& longs, Slots& decls)
{
    const auto* const either = selection.inEither.data();
    for (int s = 0; s < selection.inEitherCount; ++s) {
        const int k = either[s];
        if (!chosen[std::size_t(k)])
            continue;
        // A point without a value keeps the marker (not a position at the harmonic).
        longs[k] = hasValue(planetLong[k]) ? Reduce_To_360(planetLong[k] * harmonic) : No_Value;
        decls[k] = planetDecl[k];
    }
}

// The points of one chart and centre that `selection` selects and the computation gave a
// value of their own at the chart's moment jd (an extra body whose day files were not read
// reads 0 there); with a solar arc, the transit points whose natal point has one.
PointMask computedPoints(const ChartResults& r, const PointSelection& selection, bool transit, bool helio, double jd,
    const PointMask* natalArc)
{
    const auto& longs = helio ? (transit ? r.Transit_Helio_Long : r.Natal_Helio_Long)
                              : (transit ? r.Transit_Geo_Long : r.Natal_Geo_Long);
    const auto& chosen = selection.of(transit);
    const Centre centre = helio ? Centre::Helio : Centre::Geo;
    PointMask computed {};
    for (int k = 1; k <= N; ++k)
        computed[std::size_t(k)] = chosen[std::size_t(k)] && !core::noPositionIn(k, helio) && hasValue(longs[k])
            && dayFilesHold(k, jd, centre) && (!natalArc || (*natalArc)[std::size_t(k)]);
    return computed;
}

} // namespace

void setChartInput(const ChartMoment& m, bool transit, ChartInput& in)
{
    (transit ? in.Transit_Year : in.Natal_Year) = m.year;
    (transit ? in.Transit_Month : in.Natal_Month) = m.month;
    (transit ? in.Transit_Day : in.Natal_Day) = m.day;
    (transit ? in.Transit_Hour : in.Natal_Hour) = m.hour;
    (transit ? in.Transit_TZ : in.Natal_TZ) = m.zone;
    (transit ? in.Transit_AMPM : in.Natal_AMPM) = m.ampm;
    (transit ? in.Transit_Longitude : in.Natal_Longitude) = m.longitude;
    (transit ? in.Transit_EastWest : in.Natal_EastWest) = m.eastWest;
    (transit ? in.Transit_Latitude : in.Natal_Latitude) = m.latitude;
    (transit ? in.Transit_NorthSouth : in.Natal_NorthSouth) = m.northSouth;
}

namespace {

// positionPass; anglesWritten where the chart's geocentric pass has just run, so that the
// pair's Angles and the run's sidereal time text already hold the chart's angles.
bool runPositionPass(ChartWork& work, std::int16_t chart, bool helio, bool anglesWritten,
    const PointSelection& selection, const QString& houseNames, Context& context);

// The chart pair of `request` computed in `work`.
ChartOutcome computeInWork(ChartWork& work, const ChartRequest& request, Context& context)
{
    const PointSelection selection = context.selections.of(request.pointSelection);
    auto& run = work.chart.ChartRun;
    run.Range_Message_Shown = false;
    run.Aspect_List_Cut_Shown = false;
    work.errors.clear();

    // Harmonics, lens number and orbs.
    run.Natal_Harmonic = std::max<std::int16_t>(1, request.natalHarmonic);
    run.Transit_Harmonic = std::max<std::int16_t>(1, request.transitHarmonic);
    run.Veskian_Lens_Number = request.lensNumber < 1 ? std::int16_t(12) : request.lensNumber;
    run.Orbs = request.orbs;
    run.Aspect_Capacity = request.aspectCapacity;
    run.Chart_Zodiac = request.zodiac;

    // The exact aspects are timed afresh.
    run.Within_Time_Done = 0;

    run.Veskian_Lens_Colour = core::colourValue(160, 80, 255);
    run.Quintile_Colour = core::colourValue(251, 9, 81);
    // Eight empty header lines each (the lists kept where they are this run's own).
    for (QStringList* lines : { &run.Chart_Header_Lines, &run.Chart_Header_Lines_2 }) {
        if (lines->size() == 8 && lines->isDetached()) {
            for (QString& line : *lines)
                if (!line.isNull())
                    line = QString();
        } else {
            *lines = QStringList(8);
        }
    }
    run.Natal_Chart_Name = request.natal.name;
    run.Transit_Chart_Name = request.transit.name;
    setChartInput(request.natal, false, work.chart.Input);
    setChartInput(request.transit, true, work.chart.Input);

    // Twelve fixed 30-degree sectors, the first house from 180 degrees: 90 + 30 (k - 1)
    // reduced to 0..360.
    static constexpr double Fixed_Cusps[12] = { 90, 120, 150, 180, 210, 240, 270, 300, 330, 0, 30, 60 };
    std::copy_n(Fixed_Cusps, 12, work.chart.Houses.House_Cusps.begin() + 1);

    // The four position passes.
    ChartOutcome outcome;
    // Each heliocentric pass follows its chart's geocentric pass, which has just written
    // the chart's angles (nothing in between writes them).
    if (!runPositionPass(work, 0, false, false, selection, request.houseNames, context)
        || !runPositionPass(work, 0, true, true, selection, request.houseNames, context)) {
        outcome.errors.push_back(outsideEphemerisError(work.chart.Angles.Natal_JD));
        return outcome;
    }
    outcome.natalComputed = true;
    outcome.transitCovered = runPositionPass(work, 1, false, false, selection, request.houseNames, context)
        && runPositionPass(work, 1, true, true, selection, request.houseNames, context);
    if (!outcome.transitCovered) {
        noteRangeErrorOnce(work, work.chart.Angles.Transit_JD);
        clearTransitResults(work, request.aspectCapacity);
    }
    ComputedPoints& computed = outcome.computed;
    const ChartResults& results = work.chart.Results;
    const double natalJD = work.chart.Angles.Natal_JD, transitJD = work.chart.Angles.Transit_JD;
    computed.natalGeo = computedPoints(results, selection, false, false, natalJD, nullptr);
    computed.natalHelio = computedPoints(results, selection, false, true, natalJD, nullptr);
    if (outcome.transitCovered) {
        // A solar arc moves the natal points: a transit point without its natal one has no value of this chart.
        const bool arc = work.modes.solarArc.on;
        computed.transitGeo
            = computedPoints(results, selection, true, false, transitJD, arc ? &computed.natalGeo : nullptr);
        computed.transitHelio
            = computedPoints(results, selection, true, true, transitJD, arc ? &computed.natalHelio : nullptr);
    }

    // Midpoint tables (filled when a window first reads them) and the twelve aspect
    // searches.
    deferNatalMidpoints(selection, work.chart.Results, work.chart.Midpoints);
    if (outcome.transitCovered)
        deferTransitMidpoints(selection, work.chart.Results, work.chart.Midpoints);
    SharedLaterPositions& shared = context.laterPositions;
    shared.startChart();
    findChartAspects(work, selection, request.aspectCapacity, shared, outcome.transitCovered);
    outcome.errors = std::move(work.errors);
    work.errors.clear();
    return outcome;
}

} // namespace

ChartPair chartBefore(const ChartPair& pair)
{
    ChartPair before;
    before.Results = pair.Results;
    before.Positions.Planet_Long = pair.Positions.Planet_Long;
    before.Positions.Planet_Decl = pair.Positions.Planet_Decl;
    before.Houses.House_Cusps = pair.Houses.House_Cusps;
    before.Midpoints = pair.Midpoints;
    return before;
}

ChartOutcome computeChartPair(const ChartRequest& request, Context& context, ChartPair& pair)
{
    Errors errors;
    ChartWork work { pair, errors, context, modesOf(request) };
    return computeInWork(work, request, context);
}

void placeDisplayedNatalChart(ChartPair& pair, bool helio, const PointSelection& selection)
{
    auto& pos = pair.Positions;
    const auto& r = pair.Results;
    for (int s = 0; s < selection.inEitherCount; ++s) {
        const int k = selection.inEither[std::size_t(s)];
        if (!selection.natal[std::size_t(k)])
            continue;
        pos.Planet_Long[k] = helio ? r.Natal_Helio_Long[k] : r.Natal_Geo_Long[k];
        pos.Planet_Decl[k] = helio ? r.Natal_Helio_Lat[k] : r.Natal_Geo_Decl[k];
    }
}

std::int16_t typedWholeNumber(const QString& text)
{
    // The usual entry: one to four plain digits, a whole number as it stands.
    if (const qsizetype size = text.size(); size >= 1 && size <= 4) {
        int whole = 0;
        bool digits = true;
        for (const QChar c : text) {
            digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
            whole = 10 * whole + (c.unicode() - u'0');
        }
        if (digits)
            return std::int16_t(whole); // at most 9999
    }
    const double v = platform::roundHalfEven(platform::Val(text));
    constexpr double lo = std::numeric_limits<std::int16_t>::min();
    constexpr double hi = std::numeric_limits<std::int16_t>::max();
    if (!(v >= lo)) // NaN too
        return std::int16_t(lo);
    return std::int16_t(std::min(v, hi));
}

bool positionPass(Context& context, ChartPair& pair, const ComputationModes& modes, std::int16_t chart, bool helio,
    const PointSelection& selection, const QString& houseNames)
{
    Errors errors;
    ChartWork work { pair, errors, context, modes };
    return runPositionPass(work, chart, helio, false, selection, houseNames, context);
}

namespace {

// The motion marks of a pass, kept in the run's texts (the transit heliocentric pass keeps
// no retrograde marks; a geocentric pass's declination marks are kept with the angles'
// marks, by placeAngles).
void keepPassMarks(ChartWork& work, bool transit, bool helio)
{
    const auto& pos = work.chart.Positions;
    auto& run = work.chart.ChartRun;
    if (!transit && !helio) {
        keepText(run.Natal_Geo_Retro_Flags, pos.Natal_House_Text);
    } else if (!transit) {
        keepText(run.Natal_Helio_Retro_Flags, pos.Natal_House_Text);
        keepText(run.Natal_Helio_Lat_Flags, pos.Transit_House_Text);
    } else if (!helio) {
        keepText(run.Transit_Geo_Retro_Flags, pos.Natal_House_Text);
    } else {
        keepText(run.Transit_Helio_Lat_Flags, pos.Transit_House_Text);
    }
}

// The angles of a geocentric pass into its positions (Calc_Chart_Angles left the angles of
// this chart), and its declination marks with the angles' marks into the run's text.
void placeAngles(ChartWork& work, bool transit, Context& context)
{
    auto& pos = work.chart.Positions;
    auto& run = work.chart.ChartRun;
    auto& g = work.chart.Angles;
    const bool fortune = work.modes.partOfFortune;
    Calc_Angle_Declinations(g, fortune, context.angles);
    pos.Planet_Long[core::Ascendant_Point] = g.Natal_Asc;
    pos.Planet_Long[core::MC_Point] = g.Natal_MC;
    // The declination marks with the angles' marks at points 18 to 20 (blanks where there
    // are fewer than three), written into the pass's own text, which nobody reads after a
    // geocentric pass (the heliocentric pass that follows starts from blanks).
    QString& declMarks = pos.Transit_House_Text;
    if (declMarks.size() >= 20) {
        const QString& marks = g.Angle_Decl_Flags;
        QChar* const at = declMarks.data() + 17;
        for (int c = 0; c < 3; ++c)
            at[c] = c < marks.size() ? marks[c] : QLatin1Char(' ');
    }
    keepText(transit ? run.Transit_Geo_Decl_Flags : run.Natal_Geo_Decl_Flags, declMarks);
    pos.Planet_Long[core::PoF_Vertex_Point] = fortune ? g.Natal_PartOfFortune : g.Natal_Vertex;
    pos.Planet_Decl[core::Ascendant_Point] = g.Natal_Asc_Decl;
    pos.Planet_Decl[core::MC_Point] = g.Natal_MC_Decl;
    pos.Planet_Decl[core::PoF_Vertex_Point] = fortune ? g.Natal_PartOfFortune_Decl : g.Natal_Vertex_Decl;
}

// The selected points of a pass into the chart's arrays, longitudes at the chart's
// harmonic; with a solar arc, the transit longitudes the natal ones plus the arc.
void placeChartPoints(ChartWork& work, bool transit, bool helio, const PointSelection& selection)
{
    auto& pos = work.chart.Positions;
    auto& run = work.chart.ChartRun;
    auto& r = work.chart.Results;
    auto& longs = helio ? (transit ? r.Transit_Helio_Long : r.Natal_Helio_Long)
                        : (transit ? r.Transit_Geo_Long : r.Natal_Geo_Long);
    auto& decls = helio ? (transit ? r.Transit_Helio_Lat : r.Natal_Helio_Lat)
                        : (transit ? r.Transit_Geo_Decl : r.Natal_Geo_Decl);
    const int harmonic = transit ? run.Transit_Harmonic : run.Natal_Harmonic;
    const auto& chosen = selection.of(transit);
    placeChosen(chosen, selection, harmonic, pos.Planet_Long, pos.Planet_Decl, longs, decls);
    const ComputationModes& modes = work.modes;
    if (!transit || !modes.solarArc.on)
        return;
    // Solar arc: the transit longitudes become the natal ones plus the arc (the chart's
    // points are among those of either chart).
    const auto& natal = helio ? r.Natal_Helio_Long : r.Natal_Geo_Long;
    const double arc = helio ? modes.solarArc.helio : modes.solarArc.geo;
    for (int s = 0; s < selection.inEitherCount; ++s)
        if (const int k = selection.inEither[s]; chosen[k])
            longs[k] = hasValue(natal[k]) ? Reduce_To_360(natal[k] + arc) : No_Value;
    run.Transit_Sidereal_Time_Text = run.Natal_Sidereal_Time_Text;
    if (!helio) {
        run.Transit_Geo_Retro_Flags = run.Natal_Geo_Retro_Flags;
        run.Transit_Geo_Decl_Flags = run.Natal_Geo_Decl_Flags;
    } else {
        run.Transit_Helio_Lat_Flags = run.Natal_Helio_Lat_Flags;
    }
    // The house labels stay those placed before: the arc moves the chart's arrays, not
    // Planet_Long, and only a heliocentric pass's labels are read.
}

bool runPositionPass(ChartWork& work, std::int16_t chart, bool helio, bool anglesWritten,
    const PointSelection& selection, const QString& houseNames, Context& context)
{
    auto& pos = work.chart.Positions;
    auto& run = work.chart.ChartRun;
    auto& g = work.chart.Angles;
    const bool transit = chart != 0;

    blankOwnText<N>(pos.Natal_House_Text);
    blankOwnText<N>(pos.Transit_House_Text);
    // Houses.House_Labels ends the computation as the transit heliocentric pass leaves it
    // (blank where a pass is refused). The natal passes place their labels straight into
    // the run's texts: the transit geocentric pass that always follows them leaves
    // House_Labels to the heliocentric pass that always follows it (same moment, so never
    // refused), which writes them whole.
    const auto refused = [&] {
        blankOwnText<10 * N>(work.chart.Houses.House_Labels);
        return false;
    };

    // Angles as Calc_Chart_Angles writes them, and the run's copy of the sidereal time text
    // (already so where the chart's geocentric pass has just written them: the pass writes
    // no field of theirs after, and a solar arc sets the transit text again below).
    if (!anglesWritten) {
        Calc_Chart_Angles(context, work.modes.zodiac, chart, work.chart.Input, g);
        keepText(transit ? run.Transit_Sidereal_Time_Text : run.Natal_Sidereal_Time_Text, g.Sidereal_Time_Text);
    }
    const double jd = transit ? g.Transit_JD : g.Natal_JD;

    if (transit) {
        // A refused transit date is said once by the caller, not by every lookup.
        if (!ephemerisCovers(jd))
            return refused();
    }
    // The points the pass reads later: those selected in either chart (their house labels
    // and the chart's arrays) and the Sun and the Moon (the Part of Fortune). The other
    // slots are not looked up.
    PointMask wanted = selection.eitherMask;
    wanted[1] = wanted[4] = true;
    // The Sun's declination (and the Node's) at the chart's moment, with its motion and an
    // hour on, asks for three obliquities of date: computed together.
    if (!helio)
        Prepare_Obliquities_Of_Chart(jd, context.obliquities);
    // The values an hour on that the lookups have at hand are kept for the applying tests.
    // The pass's table lookups go into the context's scratch; a sidereal zodiac takes the
    // offsets the chart's angles have found (kept in the context with them).
    const LookupTarget target = LookupTarget::chartPass(pos, transit ? Chart::Transit : Chart::Natal,
        context.laterPositions.hourOn().block[std::size_t(transit)][std::size_t(helio)]);
    if (!Get_Positions(context, work.modes.zodiac, jd, helio ? Centre::Helio : Centre::Geo, wanted, target))
        return refused();

    keepPassMarks(work, transit, helio);
    Calc_Part_Of_Fortune(pos, g);
    if (!transit)
        placeHouseLabels(helio ? run.Natal_Helio_House_Labels : run.House_Numbers, work.chart.Houses.House_Cusps,
            pos.Planet_Long, selection, houseNames, context.houseLabels);
    else if (helio)
        placeHouseLabels(work.chart.Houses.House_Labels, work.chart.Houses.House_Cusps, pos.Planet_Long, selection,
            houseNames, context.houseLabels);
    if (!helio)
        placeAngles(work, transit, context);
    placeChartPoints(work, transit, helio, selection);
    return true;
}

} // namespace

} // namespace engine

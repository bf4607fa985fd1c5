/*
 * Walks a chart pair from its input to its midpoint tables and hands each listed value to a
 * callable supplied by the caller, together with a small tag giving its part, name and source.
 * Control stays in one template: two local helpers attach the source and make the call, and the
 * blocks below them run through the pair's members one after another. Nothing is stored between
 * calls, so two walks over different pairs deliver the same tags in the same sequence, which lets
 * a reader line up their values by position or by name.
 */
#pragma once
// Every field of a chart pair, named, in one list: what compares two pairs or writes one out
// visits them through forEachField, so a field added to the list is compared and written by
// every such reader at once.
#include "engine/EngineState.h"

namespace engine {

// The member of the pair a field belongs to.
enum class PairPart { Input, Angles, Results, ChartRun, Houses, Positions, Aspects, Midpoints };

// Where a field's value comes from: copied from the chart's request as it came (the input,
// the orbs, the zodiac, the colours), computed, or the once-per-computation notice marks.
enum class FieldSource { Request, Computed, Notice };

// The tag that goes with each value. It is built as a temporary for a single call, so a visitor
// that wants it later must copy it, not keep its address.
struct PairField {
    PairPart part;
    // Points to a string literal in the list below, so the pointer stays valid after the visit.
    // Compare the text rather than the pointer: equal literals need not share an address.
    const char* name;
    // A tag written with only a part and a name counts as computed. The calls below all state the
    // source themselves.
    FieldSource source = FieldSource::Computed;
};

// Calls visit(PairField, const T& value) for every field of `pair`, in this order: the
// input, the angles, the positions, the run's names, marks and settings, the houses, the
// coordinates and marks the last pass left, the twelve aspect families (T = AspectFamily)
// and the six midpoint tables (T = MidpointTable, the deferred fills done first). T is the
// member's own type (double, float, std::int16_t, std::uint32_t, bool, QString,
// QStringList, std::array<double, n>, AspectOrbs, Zodiac).
template <typename Visit> void forEachField(ChartPair& pair, Visit&& visit)
{
    // `visit` is captured by reference and called as an lvalue, without std::forward, because the
    // same callable has to serve the whole list. The value goes on by const reference in its own
    // type, so arrays and strings are not copied here. The calls are all instantiated, so the
    // visitor must accept every listed type to compile, as a generic lambda can.
    const auto request = [&](PairPart part, const char* name, const auto& value) {
        visit(PairField { part, name, FieldSource::Request }, value);
    };
    const auto computed = [&](PairPart part, const char* name, const auto& value) {
        visit(PairField { part, name, FieldSource::Computed }, value);
    };

    // For example, the first line below arrives as visit({ Input, "Natal_Year", Request },
    // in.Natal_Year). The name and the member are written separately and the compiler does not
    // check that they agree, so change both halves when adding a line.
    const ChartInput& in = pair.Input;
    constexpr PairPart I = PairPart::Input;
    request(I, "Natal_Year", in.Natal_Year);
    request(I, "Natal_Month", in.Natal_Month);
    request(I, "Natal_Day", in.Natal_Day);
    request(I, "Natal_Hour", in.Natal_Hour);
    request(I, "Natal_AMPM", in.Natal_AMPM);
    request(I, "Natal_TZ", in.Natal_TZ);
    request(I, "Natal_Longitude", in.Natal_Longitude);
    request(I, "Natal_Latitude", in.Natal_Latitude);
    request(I, "Natal_EastWest", in.Natal_EastWest);
    request(I, "Natal_NorthSouth", in.Natal_NorthSouth);
    request(I, "Transit_Year", in.Transit_Year);
    request(I, "Transit_Month", in.Transit_Month);
    request(I, "Transit_Day", in.Transit_Day);
    request(I, "Transit_Hour", in.Transit_Hour);
    request(I, "Transit_AMPM", in.Transit_AMPM);
    request(I, "Transit_TZ", in.Transit_TZ);
    request(I, "Transit_Longitude", in.Transit_Longitude);
    request(I, "Transit_Latitude", in.Transit_Latitude);
    request(I, "Transit_EastWest", in.Transit_EastWest);
    request(I, "Transit_NorthSouth", in.Transit_NorthSouth);

    const ChartAngles& a = pair.Angles;
    constexpr PairPart A = PairPart::Angles;
    computed(A, "Chart_JD", a.Chart_JD);
    computed(A, "Natal_JD", a.Natal_JD);
    computed(A, "Transit_JD", a.Transit_JD);
    computed(A, "Day_Fraction", a.Day_Fraction);
    computed(A, "Natal_Day_Fraction", a.Natal_Day_Fraction);
    computed(A, "Transit_Day_Fraction", a.Transit_Day_Fraction);
    computed(A, "Julian_Centuries", a.Julian_Centuries);
    computed(A, "Chart_RAMC", a.Chart_RAMC);
    computed(A, "Chart_Obliquity", a.Chart_Obliquity);
    computed(A, "Chart_Obliquity_Neg", a.Chart_Obliquity_Neg);
    computed(A, "Natal_MC", a.Natal_MC);
    computed(A, "Natal_Asc", a.Natal_Asc);
    computed(A, "Natal_Vertex", a.Natal_Vertex);
    computed(A, "Sidereal_Time_Text", a.Sidereal_Time_Text);
    computed(A, "SVP_Offset", a.SVP_Offset);
    computed(A, "True_Ayanamsa", a.True_Ayanamsa);
    computed(A, "Natal_RAMC", a.Natal_RAMC);
    computed(A, "Natal_Obliquity_Neg", a.Natal_Obliquity_Neg);
    computed(A, "Natal_Asc_Tropical", a.Natal_Asc_Tropical);
    computed(A, "Natal_MC_Tropical", a.Natal_MC_Tropical);
    computed(A, "Chart_Latitude_Abs", a.Chart_Latitude_Abs);
    computed(A, "Chart_Longitude_Abs", a.Chart_Longitude_Abs);
    computed(A, "Chart_NorthSouth", a.Chart_NorthSouth);
    computed(A, "Natal_PartOfFortune", a.Natal_PartOfFortune);
    computed(A, "Natal_Asc_Decl", a.Natal_Asc_Decl);
    computed(A, "Natal_MC_Decl", a.Natal_MC_Decl);
    computed(A, "Natal_Vertex_Decl", a.Natal_Vertex_Decl);
    computed(A, "Natal_PartOfFortune_Decl", a.Natal_PartOfFortune_Decl);
    computed(A, "Angle_Decl_Flags", a.Angle_Decl_Flags);

    // A field holding an array arrives in one call, not one per element; a visitor that wants to
    // report which element differs must go through the elements itself.
    const ChartResults& r = pair.Results;
    constexpr PairPart R = PairPart::Results;
    computed(R, "Natal_Geo_Long", r.Natal_Geo_Long);
    computed(R, "Natal_Geo_Decl", r.Natal_Geo_Decl);
    computed(R, "Natal_Helio_Long", r.Natal_Helio_Long);
    computed(R, "Natal_Helio_Lat", r.Natal_Helio_Lat);
    computed(R, "Transit_Geo_Long", r.Transit_Geo_Long);
    computed(R, "Transit_Geo_Decl", r.Transit_Geo_Decl);
    computed(R, "Transit_Helio_Long", r.Transit_Helio_Long);
    computed(R, "Transit_Helio_Lat", r.Transit_Helio_Lat);

    const ChartRunState& run = pair.ChartRun;
    constexpr PairPart C = PairPart::ChartRun;
    computed(C, "Natal_Harmonic", run.Natal_Harmonic);
    computed(C, "Transit_Harmonic", run.Transit_Harmonic);
    computed(C, "Veskian_Lens_Number", run.Veskian_Lens_Number);
    computed(C, "Natal_Chart_Name", run.Natal_Chart_Name);
    computed(C, "Transit_Chart_Name", run.Transit_Chart_Name);
    computed(C, "Natal_Geo_Retro_Flags", run.Natal_Geo_Retro_Flags);
    computed(C, "Natal_Helio_Retro_Flags", run.Natal_Helio_Retro_Flags);
    computed(C, "Transit_Geo_Retro_Flags", run.Transit_Geo_Retro_Flags);
    computed(C, "Natal_Geo_Decl_Flags", run.Natal_Geo_Decl_Flags);
    computed(C, "Transit_Geo_Decl_Flags", run.Transit_Geo_Decl_Flags);
    computed(C, "Natal_Helio_Lat_Flags", run.Natal_Helio_Lat_Flags);
    computed(C, "Transit_Helio_Lat_Flags", run.Transit_Helio_Lat_Flags);
    computed(C, "House_Numbers", run.House_Numbers);
    computed(C, "Natal_Helio_House_Labels", run.Natal_Helio_House_Labels);
    computed(C, "Natal_Sidereal_Time_Text", run.Natal_Sidereal_Time_Text);
    computed(C, "Transit_Sidereal_Time_Text", run.Transit_Sidereal_Time_Text);
    computed(C, "Within_Time_Done", run.Within_Time_Done);
    computed(C, "Chart_Header_Lines", run.Chart_Header_Lines);
    computed(C, "Chart_Header_Lines_2", run.Chart_Header_Lines_2);
    // From here the sources within this part change: the settings carry the request's mark,
    // although they are stored beside the run's computed values.
    request(C, "Orbs", run.Orbs);
    request(C, "Chart_Zodiac", run.Chart_Zodiac);
    request(C, "Veskian_Lens_Colour", run.Veskian_Lens_Colour);
    request(C, "Quintile_Colour", run.Quintile_Colour);
    // Called directly, since neither helper gives the Notice source. The separate source lets a
    // visitor leave these marks out without knowing their names.
    visit(PairField { C, "Range_Message_Shown", FieldSource::Notice }, run.Range_Message_Shown);
    visit(PairField { C, "Aspect_List_Cut_Shown", FieldSource::Notice }, run.Aspect_List_Cut_Shown);

    const HouseState& h = pair.Houses;
    constexpr PairPart H = PairPart::Houses;
    computed(H, "House_System", h.House_System);
    computed(H, "House_Cusps", h.House_Cusps);
    computed(H, "House_Cusps_Numbered", h.House_Cusps_Numbered);
    computed(H, "House_Labels", h.House_Labels);

    // Lookups made after the chart, such as those of a motion readout, write into these positions
    // too, so two pairs with equal results can still differ here.
    const PointPositions& p = pair.Positions;
    constexpr PairPart P = PairPart::Positions;
    computed(P, "Planet_Long", p.Planet_Long);
    computed(P, "Planet_Decl", p.Planet_Decl);
    computed(P, "Natal_House_Text", p.Natal_House_Text);
    computed(P, "Transit_House_Text", p.Transit_House_Text);

    // Three prefixes (NN, TN, TT) times four suffixes (Long, Decl, HLong, HLat) make the twelve
    // families.
    const AspectResults& f = pair.Aspects;
    constexpr PairPart F = PairPart::Aspects;
    computed(F, "NN_Long", f.NN_Long);
    computed(F, "NN_Decl", f.NN_Decl);
    computed(F, "NN_HLong", f.NN_HLong);
    computed(F, "NN_HLat", f.NN_HLat);
    computed(F, "TN_Long", f.TN_Long);
    computed(F, "TN_Decl", f.TN_Decl);
    computed(F, "TN_HLong", f.TN_HLong);
    computed(F, "TN_HLat", f.TN_HLat);
    computed(F, "TT_Long", f.TT_Long);
    computed(F, "TT_Decl", f.TT_Decl);
    computed(F, "TT_HLong", f.TT_HLong);
    computed(F, "TT_HLat", f.TT_HLat);

    // Fetched only once the visitor has received everything above, so the deferred fills run late
    // in the walk. The reference must come from tables() for the values to be the filled ones.
    const MidpointTables& m = pair.Midpoints.tables();
    constexpr PairPart M = PairPart::Midpoints;
    computed(M, "Natal_Geo_Long_Midpoints", m.Natal_Geo_Long_Midpoints);
    computed(M, "Natal_Geo_Decl_Midpoints", m.Natal_Geo_Decl_Midpoints);
    computed(M, "Natal_Helio_Long_Midpoints", m.Natal_Helio_Long_Midpoints);
    computed(M, "Natal_Helio_Lat_Midpoints", m.Natal_Helio_Lat_Midpoints);
    computed(M, "Transit_Geo_Long_Midpoints", m.Transit_Geo_Long_Midpoints);
    computed(M, "Transit_Helio_Long_Midpoints", m.Transit_Helio_Long_Midpoints);
}

} // namespace engine

#pragma once
// The symmetrical-pattern search: among the points of the synchronization lists, in
// geocentric (kind 0) and heliocentric (kind 2) longitude, a 3-planet pattern is a point
// conjunct or opposite the midpoint of a pair, a 4-planet pattern two pairs whose
// midpoints are conjunct or opposite, each within the kind's orb. Natal patterns come
// from the natal list alone, VUZ patterns from natal and transit points together.
//
// Reads the lists (synchcalc::Selection with the Sym_ counts), Geo_Opts, Synch_Opts, the
// positions and midpoint tables of the chart its caller gives, of the points that chart's
// computation computed (engine::ComputedPoints), and the orbs (SymOrbs); writes
// synchcalc::Symmetry.
#include "engine/ChartComputation.h"
#include "engine/EngineState.h"

#include <QString>

namespace synchcalc {

// Resolved list entry: point (engine::Invalid_Point when unknown), chart, whether it may
// take part in a search of kind m (0 or 2), and its name cut or padded to five characters.
struct SymmetryEntry {
    int point = 0;
    bool transit = false;
    bool usable[4] = {};
    QString name;
};

// The whole search: four steps per kind (natal and VUZ, 3-planet or 4-planet), each
// keeping at most num_synchs_syms_allowed_in_array patterns (the "Limit reached" message
// when one more is found), in the positions and midpoint tables given, of the points
// `computed` names.
void CalculateSymmetricalPatterns(const engine::ChartResults& positions, const engine::ComputedPoints& computed,
    const engine::MidpointTables& midpoints, bool fourPlanets);

// True when a longitude and a midpoint (or two midpoints) are conjunct or opposite within
// orb: their distance D (at most 180) held in single precision, D <= orb or D >= 180 - orb.
// False when either has no value (engine::No_Value).
bool symmetricalWithin(double x, double y, float orb);

} // namespace synchcalc

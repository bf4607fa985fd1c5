#pragma once
// Shared state of the synchronization and symmetry searches, grouped by lifetime: the
// point lists they search, their orbs and their results. Each struct is one inline
// variable with default member initializers and the program's own field names; `X = {}`
// resets it (synch::resetSynchState) and a test fixture saves and restores it.
//
// owner: synchcalc. The windows of synch/ set the lists and orbs and show the results.
// Kept elsewhere under their owners' names: the planet priorities and the per-group
// synchronization masks (chartfiles::Groups), the settings (core::Settings).
#include "core/AppState.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace synchcalc {

// Groups a synchronization result table holds per coordinate (entries 1..1000).
inline constexpr int Max_Synch_Groups = 1000;
// Entries the working list of one search pass takes (2 x Num_Points, as the planet-list
// window can select at most).
inline constexpr int Max_Synch_Entries = 2 * core::Num_Points;
// The largest synch planet file (.syn) read: a file of every point of both charts holds
// under 2 KB.
inline constexpr qint64 Max_Synch_File_Bytes = 1024 * 1024;

// owner: synch (Syn_Opt's Apply, Load_Synch_Planet_Lists, Load_Symmetry_Planet_List).
// The point lists of the searches: entries from 1 (entry 0 empty), each a point name
// followed by "-n" (natal) or "-t" (transit). The synchronization search counts with the
// Synch_ counts, the symmetry search with the Sym_ counts (elsewhere called
// Synch_Planet_List_Count and Synch_Natal_List_Count; the natal list also Synch_Natal_List).
struct SynchSelection {
    QStringList Synch_Planet_List { QString() };
    std::int16_t Synch_Planet_Count = 0;
    QStringList Synch_Natal_Planet_List { QString() };
    std::int16_t Synch_Natal_Planet_Count = 0;
    std::int16_t Sym_Planet_Count = 0;
    std::int16_t Sym_Natal_Planet_Count = 0;
    // True once Syn_Opt has been opened in the run: the searches then take their lists
    // from that window instead of re-reading the synch planet file.
    bool Synch_From_Form = false;
};
inline SynchSelection Selection;

// One natal-transit synchronization: field 0 the transit members, field 1 the natal
// members (five-character names joined by one blank), field 2 the display text
// "(" & field 0 & ") - <" & field 1 & ">".
using SynchGroupFields = std::array<QString, 3>;

// owner: synch (CalculateSynchOneDay, Rearrange_Sync_Data). Rebuilt by every search and
// read by the small synchronization wheels and the synastry report (elsewhere called
// Synch_Result_Texts). Coordinates: 0 geocentric longitude, 1 declination, 2 heliocentric
// longitude, 3 heliocentric latitude. Groups are numbered from 1.
struct SynchResults {
    // Synch_Groups[group][coordinate][field], groups 0..Max_Synch_Groups.
    std::vector<std::array<SynchGroupFields, 4>> Synch_Groups
        = std::vector<std::array<SynchGroupFields, 4>>(Max_Synch_Groups + 1);
    std::array<std::int16_t, 4> Synch_Group_Count {};
    // Natal_Synch_Groups[group][coordinate]: the members of a natal-only group.
    std::vector<std::array<QString, 4>> Natal_Synch_Groups = std::vector<std::array<QString, 4>>(Max_Synch_Groups + 1);
    std::array<std::int16_t, 4> Natal_Synch_Group_Count {};
    // Priority index of group k of coordinate 0 (Geo) and 2 (Helio) after rating, k from 1.
    // The sum of the members' weights, kept whole (it may pass the 16-bit range).
    std::vector<std::int32_t> Geo_Synch_Priority = std::vector<std::int32_t>(1);
    std::vector<std::int32_t> Helio_Synch_Priority = std::vector<std::int32_t>(1);
    QString Synch_Report_Text;
    QString Synch_Natal_Positions_Text;
    QString Synch_Transit_Positions_Text;
};
inline SynchResults Results;

// owner: synch (Get_Interp_Key_Planets); read by the synastry report. Point numbers of
// the members of one group, entries 1..count (entry 0 unused). Elsewhere called
// Synch_Transit_Planets / Synch_Natal_Planets and their counts.
struct InterpKeyPlanets {
    std::vector<std::int16_t> Interp_Transit_Planets = std::vector<std::int16_t>(1);
    std::int16_t Interp_Transit_Planet_Count = 0;
    std::vector<std::int16_t> Interp_Natal_Planets = std::vector<std::int16_t>(1);
    std::int16_t Interp_Natal_Planet_Count = 0;
};
inline InterpKeyPlanets KeyPlanets;

// owner: synch (frmSetSymOrbs). The orbs of the symmetry search in degrees, 3.0 at every
// start (elsewhere called Sym_Geo_Orb and Sym_Helio_Orb); not saved.
struct SymmetryOrbs {
    float Sym_Orb_Geo = 3.0f;
    float Sym_Orb_Helio = 3.0f;
};
inline SymmetryOrbs SymOrbs;

// owner: synch (CalculateSymmetricalPatterns). Kind index m: 0 geocentric longitude,
// 2 heliocentric longitude (1 and 3 exist, unused). Entries from 1, at most
// num_synchs_syms_allowed_in_array per kind.
struct SymmetryResults {
    // Sym_Natal_Patterns[k][m]: the members' five-character names.
    std::vector<std::array<QString, 4>> Sym_Natal_Patterns = std::vector<std::array<QString, 4>>(1);
    std::array<std::int16_t, 4> Sym_Natal_Pattern_Count { 1, 1, 1, 1 };
    // Sym_VUZ_Patterns[k][m][f]: f 0 the transit members, 1 the natal members, 2 the
    // display text "(" & f0 & ") - <" & f1 & ">".
    std::vector<std::array<SynchGroupFields, 4>> Sym_VUZ_Patterns = std::vector<std::array<SynchGroupFields, 4>>(1);
    std::array<std::int16_t, 4> Sym_VUZ_Pattern_Count { 1, 1, 1, 1 };
};
inline SymmetryResults Symmetry;

} // namespace synchcalc

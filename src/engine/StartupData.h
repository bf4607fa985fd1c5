#pragma once
// The engine's two steps of the start-up: reading the data the first chart needs (the
// symbolism and symbol files, the planet groups of group 1) and the abbreviations of the
// extra bodies.
namespace engine {

// Reads symbolism.txt and the 18 symbol files, rewrites the default files of planet
// group 1 and reads them back, each step's text on the title window's button. When a
// group reader names points that have no ephemeris files it lists them in a message box
// ("Missing ephemeris files"), sets core::Run.Ephem_Files_Missing to 1 and reads nothing
// further; the start-up then ends the program. The readers and writers are reached
// through engine::hooks (empty: that step does nothing).
void Load_Startup_Data();

// Gives each extra body (points 21 .. Num_Bodies - 1) that is not a named asteroid the
// first two letters of its name, lower-cased, then makes every abbreviation unique: a
// later copy of an abbreviation becomes its first letter followed by that letter's
// counter (s1, s2, ... s9, s10, ...), skipping values already in the table. Asteroid
// bodies and slots at or above Num_Bodies keep their entries; "[pandora" becomes "[P"
// and "[psyche" "[p".
void Make_Planet_Abbrevs();

} // namespace engine

#pragma once
// The engine's step of the start-up: the abbreviations of the extra bodies.
namespace engine {

// Gives each extra body (points 21 .. Num_Bodies - 1) that is not a named asteroid the
// first two letters of its name, lower-cased, then makes every abbreviation unique: a
// later copy of an abbreviation becomes its first letter followed by that letter's
// counter (s1, s2, ... s9, s10, ...), skipping values already in the table. Asteroid
// bodies and slots at or above Num_Bodies keep their entries; "[pandora" becomes "[P"
// and "[psyche" "[p".
void Make_Planet_Abbrevs();

} // namespace engine

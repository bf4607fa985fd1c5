#pragma once
// The runtime's random numbers: Rnd gives a uniform number in [0, 1) from a 24-bit
// linear congruential generator; Randomize seeds it (from a number, or from the seconds
// since midnight as the program does at start-up). One generator for the whole program,
// used on the user-interface thread only.
namespace platform {

// The next number, 0 <= r < 1 (multiples of 2^-24).
double Rnd();
// Mixes the seed into the generator (the same seed after the same history gives the
// same sequence).
void Randomize(double seed);
// Seeds from the clock: the seconds since midnight.
void Randomize();
// Restores the generator to its state at program start (tests).
void resetRandom();

} // namespace platform

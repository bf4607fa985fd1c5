#pragma once
// Shared state of the interpretation store and the scramblers, one struct per lifetime,
// each an inline variable; `X = {}` resets it. What the callers need of it is described
// in interp/InterpState.h.
#include "interpstore/StringMap.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

namespace interpstore {

// owner: interp (the scramblers). The callers of Encrypt_Decrypt_Text set the alphabet for
// the file in hand; Make_Random_Encryption_Seed (or a loader reading it back from a
// scrambled file) sets the seed.
struct ScramblerState {
    std::int16_t Scrambler_Alphabet_Index = 0; // 0..24
    QString Scrambler_Seed; // 12 characters
};
inline ScramblerState Scrambler;

// owner: interp (Open_Interp_File fills it). The store of the interpretation file in use:
// only number 0 is ever filled, each Open_Interp_File replacing it.
struct InterpStoreState {
    std::array<std::unique_ptr<StringMap>, 10> Interp_Maps {};
    // The file number the last StringMap::OpenFile took; Close_Interp_File closes it.
    int Interp_File_Number = 0;
    // Set when a lookup has shown "Please load interpretation files 8/9 before click
    // here."; later failing lookups stay quiet until a caller clears it (each grid click
    // and each report clears it as it starts).
    bool Lookup_Message_Shown = false;
};
inline InterpStoreState InterpStore;

} // namespace interpstore

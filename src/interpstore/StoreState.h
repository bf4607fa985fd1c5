#pragma once
// Shared state of the interpretation store, the scramblers and the symbol and symbolism
// texts, one struct per lifetime, each an inline variable; `X = {}` resets it. What the
// callers need of it is described in interp/InterpState.h.
#include "core/AppState.h"
#include "interpstore/StringMap.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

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

// owner: interpstore (Read_Symbolism_File at start-up). One text per point number
// 0..Num_Points.
struct SymbolismState {
    std::array<QString, core::Num_Points + 1> Symbolism_Texts {};
};
inline SymbolismState Symbolism;

// The phrases one point may have in one symbol file (Natal_Interp_Limit).
inline constexpr int Natal_Interp_Limit = core::Max_Symbol_Entries;
// The symbol files, by table index: linkages, clashes and symbols of the first and the
// second point, in a general, a romance and a finance group of six.
inline constexpr int Num_Symbol_Tables = 18;

// owner: interpstore (Read_Symbols_Files at start-up, one table per file). Table t holds
// phrase n (1..Natal_Interp_Limit; 0 for the lines before a file's first section) of
// point p (0..Num_Points) at n * (Num_Points + 1) + p; an empty text ends a point's list.
struct SymbolTableState {
    std::array<std::vector<QString>, Num_Symbol_Tables> Symbol_Tables {};

    // The phrase, "" for numbers outside the table.
    const QString& phrase(int table, int number, int point) const;
};
inline SymbolTableState Symbols;

} // namespace interpstore

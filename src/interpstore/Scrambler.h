#pragma once
// The program's text scramblers. Each letter, digit, "+" and "-" is replaced by another
// character of a 64-character alphabet, shifted by a key digit chosen by the character's
// position and a seed; every other character passes unchanged.
//
// Encrypt_Decrypt_Text scrambles the program's own files (research notes, lessons,
// database and aspectarian search files) with Scrambler_Alphabets(Scrambler_Alphabet_Index)
// and a per-file seed (Make_Random_Encryption_Seed, kept with the file). The
// interpretation texts are scrambled with Interp_Alphabets(Interp_Alphabet_Index) and the
// seed "#" + key + ":"; only the part before their notice "( )" or "(Copyright" (less the
// three characters before it) is scrambled.
//
// Positions are 32-bit: texts of any length work (the 16-bit limits of old are gone, the
// formula is unchanged). Nothing yields to the message loop.
// State: interpstore::Scrambler (StoreState.h).
#include <QString>

namespace interpstore {

// Mode 1 unscrambles; any other value scrambles. A scrambled text is unscrambled together
// with the line break that followed it in its file, so unscrambling counts its length
// less 2. Scrambler_Alphabet_Index outside 0..24 raises platform::RuntimeError 9.
QString Encrypt_Decrypt_Text(const QString& Text, const QString& Seed, int Mode);
// Sets Scrambler_Seed to 12 distinct random characters of the character set.
void Make_Random_Encryption_Seed();
// Unscrambles an interpretation text stored under Key (the text after its heading line).
// A text without "( )" and "(Copyright" comes back unchanged.
QString Decrypt_Interpretation_Text(const QString& Text, const QString& Key);
// The inverse, as the interpretation data files are written: scrambles the characters
// that Decrypt_Interpretation_Text unscrambles.
QString Encrypt_Interpretation_Text(const QString& Text, const QString& Key);

// The working key: Scrambler_Key with its leading digits replaced by the seed digits (the
// decimal codes of the upper-cased seed's characters, written one after another; at most
// 192 of them are used).
QString workingKey(const QString& seed);

} // namespace interpstore

/*
 * Shifts letters, digits, "+" and "-" along a 64-character alphabet by the digits of a working
 * key. Both scramblers meet in shift: Encrypt_Decrypt_Text covers the whole text with the alphabet
 * and seed its caller chose, while the interpretation functions build the seed from the lookup key
 * and stop short of the notice. The length that sets the first key position must be the same in
 * both directions, or the text does not come back. Alphabets and base key come from core::Config,
 * which must be filled first.
 */
#include "interpstore/Scrambler.h"

#include "core/AppState.h"
#include "interpstore/StoreState.h"
#include "platform/Random.h"
#include "platform/RuntimeError.h"

#include <array>

namespace interpstore {
namespace {

constexpr int Key_Length = 192;

bool inCharacterSet(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-';
}

// Position (1..64) of each character in an alphabet; 0 for characters outside it.
std::array<int, 128> positionTable(const QString& alphabet)
{
    std::array<int, 128> table {};
    for (qsizetype k = 0; k < alphabet.size() && k < 64; ++k) {
        const char16_t c = alphabet[k].unicode();
        if (c < 128)
            table[c] = int(k) + 1;
    }
    return table;
}

// The key position (1..192) for text position c (1-based) of a text whose length in the
// formula is n: (c + n) mod 192, a remainder of 0 meaning position 192.
int keyPosition(qint64 c, qint64 n)
{
    qint64 p = (c + n) % Key_Length;
    if (p <= 0)
        p += Key_Length;
    return int(p);
}

// Shifts the characters at positions 1..limit-1 (all when limit is past the end) by
// +digit (scramble) or -digit (unscramble) within the alphabet.
QString shift(const QString& text, const QString& alphabet, const QString& key, qint64 n, qint64 limit, bool scramble)
{
    const std::array<int, 128> position = positionTable(alphabet);
    const qint64 end = std::min<qint64>(text.size(), limit - 1);
    if (end <= 0)
        return text;
    QString out = text;
    QChar* o = out.data();
    const QChar* a = alphabet.constData();
    const QChar* k = key.constData();
    int p = keyPosition(1, n);
    // p moves on for characters that are passed over too, so the digit depends on the place in the
    // text alone.
    for (qint64 c = 1; c <= end; ++c, p = p == Key_Length ? 1 : p + 1) {
        const char16_t ch = o[c - 1].unicode();
        if (!inCharacterSet(ch) || position[ch] == 0)
            continue;
        const char16_t digit = k[p - 1].unicode();
        const int d = digit >= u'0' && digit <= u'9' ? int(digit - u'0') : 0;
        // Position 62 with digit 5 gives 67, wrapped to 3; on the way back 3 - 5 = -2 wraps to 62.
        int q = position[ch] + (scramble ? d : -d);
        if (q > 64)
            q -= 64;
        if (q < 1)
            q += 64;
        o[c - 1] = a[q - 1];
    }
    return out;
}

// L of the interpretation decoder: the larger position of "( )" and "(Copyright"
// (1-based, 0 when absent), less 3.
qint64 noticeLimit(const QString& text)
{
    // The later notice lies beyond the limit and is not shifted, so plain and scrambled text give
    // the same limit. A notice at position 11 gives 8: characters 1 to 7 are shifted.
    const qint64 a = text.indexOf(QLatin1String("( )")) + 1;
    const qint64 b = text.indexOf(QLatin1String("(Copyright")) + 1;
    return std::max(a, b) - 3;
}

const QString& interpAlphabet()
{
    const auto& c = core::Config;
    const int index = c.Interp_Alphabet_Index;
    if (index < 0 || index >= int(c.Interp_Alphabets.size()))
        throw platform::RuntimeError(platform::errSubscript);
    return c.Interp_Alphabets[std::size_t(index)];
}

QString interpretation(const QString& Text, const QString& Key, bool scramble)
{
    const qint64 L = noticeLimit(Text);
    if (L <= 1)
        return Text;
    const QString key = workingKey(QStringLiteral("#") + Key + QStringLiteral(":"));
    return shift(Text, interpAlphabet(), key, L, L, scramble);
}

} // namespace

QString workingKey(const QString& seed)
{
    QString digits;
    for (const QChar ch : seed.toUpper())
        digits += QString::number(ch.unicode());
    QString key = core::Config.Scrambler_Key;
    // The seed "aB" becomes "AB" and the digits 6566, which overwrite the first four of the key.
    // The key keeps its length, and shift reads up to digit 192 of it.
    key.replace(0, std::min<qsizetype>(digits.size(), key.size()), digits.left(key.size()));
    return key;
}

QString Encrypt_Decrypt_Text(const QString& Text, const QString& Seed, int Mode)
{
    const int index = Scrambler.Scrambler_Alphabet_Index;
    const auto& alphabets = core::Config.Scrambler_Alphabets;
    if (index < 0 || index >= int(alphabets.size()))
        throw platform::RuntimeError(platform::errSubscript);
    const bool unscramble = Mode == 1;
    // A text of 100 characters is scrambled with n = 100 and comes back with its CR LF as 102;
    // taking off 2 starts it at key position 101 again.
    const qint64 n = Text.size() - (unscramble ? 2 : 0);
    return shift(Text, alphabets[std::size_t(index)], workingKey(Seed), n, Text.size() + 1, !unscramble);
}

void Make_Random_Encryption_Seed()
{
    QString seed;
    std::array<bool, 128> used {};
    while (seed.size() < 12) {
        // With Rnd from 0 up to 1 the codes run from 43 ("+") to 122 ("z"); a code outside the set
        // or already drawn is thrown again.
        const int code = int(platform::Rnd() * 80 + 43);
        if (code < 0 || code >= 128 || used[std::size_t(code)] || !inCharacterSet(char16_t(code)))
            continue;
        used[std::size_t(code)] = true;
        seed += QChar(char16_t(code));
    }
    Scrambler.Scrambler_Seed = seed;
}

QString Decrypt_Interpretation_Text(const QString& Text, const QString& Key)
{
    return interpretation(Text, Key, false);
}

QString Encrypt_Interpretation_Text(const QString& Text, const QString& Key)
{
    return interpretation(Text, Key, true);
}

} // namespace interpstore

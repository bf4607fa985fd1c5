// The text scramblers: worked values (from an independent reckoning of the substitution
// rule), round trips, the characters that pass unchanged, the seed maker and the
// interpretation decoder with and without its notice.
#include "interpstore/Scrambler.h"
#include "platform/Random.h"
#include "platform/RuntimeError.h"
#include "tests/interpstore/StoreFixture.h"

#include <QSet>

namespace {

using storetest::StoreTest;

class ScramblerTest : public StoreTest { };

TEST_F(ScramblerTest, ScramblesWorkedExamplesAndUnscramblesWithTheLineBreak)
{
    struct Case {
        int alphabet;
        const char* seed;
        const char* plain;
        const char* scrambled;
    };
    const Case cases[] = {
        { 0, "Seed12", "Hello, World 2024 +-", "imZzo, bEczG 2pRQ +p" },
        { 3, "Seed12", "Hello, World 2024 +-", "lHsyo, 1Gvys 2lLP +A" },
        { 3, "xY3", "Notes: Mars 090 Venus", "iqIep: bPv4 0OX JeIMT" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        interpstore::Scrambler.Scrambler_Alphabet_Index = std::int16_t(c.alphabet);
        const QString seed = QString::fromLatin1(c.seed);
        EXPECT_EQ(
            interpstore::Encrypt_Decrypt_Text(QString::fromLatin1(c.plain), seed, 0), QString::fromLatin1(c.scrambled));
        // Unscrambled together with the line break that followed it in its file.
        EXPECT_EQ(interpstore::Encrypt_Decrypt_Text(QString::fromLatin1(c.scrambled) + "\r\n", seed, 1),
            QString::fromLatin1(c.plain) + "\r\n");
    }
    // The seed's digits replace the key's first digits: "AB" gives 65 66.
    EXPECT_EQ(interpstore::workingKey(QStringLiteral("ab")).left(10), QStringLiteral("6566582097"));
    EXPECT_EQ(interpstore::workingKey(QString(100, u'z')).size(), 192) << "seed digits beyond 192 are dropped";
}

TEST_F(ScramblerTest, RoundTripsLongTextsAndLeavesOtherCharactersAlone)
{
    // Past the old 16-bit limit, with every kind of character outside the set.
    QString text;
    for (int k = 0; text.size() < 40000; ++k)
        text += QStringLiteral("Line %1: Mars\u00e9 & Venus, 45\u00b0 (x) [y] {z} \\ \" ' ! ? . / * #\r\n").arg(k);
    for (int alphabet : { 0, 12, 24 }) {
        interpstore::Scrambler.Scrambler_Alphabet_Index = std::int16_t(alphabet);
        const QString scrambled = interpstore::Encrypt_Decrypt_Text(text, QStringLiteral("K9+-abcdEFGH"), 0);
        ASSERT_EQ(scrambled.size(), text.size());
        EXPECT_NE(scrambled, text);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            const bool inSet = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')
                || c == u'+' || c == u'-';
            if (!inSet) {
                ASSERT_EQ(scrambled[i], c) << "position " << i;
            }
        }
        EXPECT_EQ(
            interpstore::Encrypt_Decrypt_Text(scrambled + "\r\n", QStringLiteral("K9+-abcdEFGH"), 1), text + "\r\n");
    }
}

TEST_F(ScramblerTest, AnAlphabetNumberOutsideTheTableFails)
{
    for (int index : { 25, -1 }) {
        interpstore::Scrambler.Scrambler_Alphabet_Index = std::int16_t(index);
        try {
            (void)interpstore::Encrypt_Decrypt_Text(QStringLiteral("abc"), QStringLiteral("s"), 0);
            ADD_FAILURE() << "no error for index " << index;
        } catch (const platform::RuntimeError& e) {
            EXPECT_EQ(e.number(), platform::errSubscript);
        }
    }
}

TEST_F(ScramblerTest, SeedsAreTwelveDistinctCharactersOfTheSet)
{
    platform::Randomize(4711);
    QSet<QChar> seen;
    for (int run = 0; run < 3000; ++run) {
        interpstore::Make_Random_Encryption_Seed();
        const QString& seed = interpstore::Scrambler.Scrambler_Seed;
        ASSERT_EQ(seed.size(), 12);
        ASSERT_EQ(QSet<QChar>(seed.begin(), seed.end()).size(), 12) << seed.toStdString();
        for (const QChar c : seed) {
            ASSERT_TRUE(c.isLetterOrNumber() || c == u'+' || c == u'-') << seed.toStdString();
            seen.insert(c);
        }
    }
    EXPECT_EQ(seen.size(), 64) << "every character of the set is drawn, the ends \"+\" and \"z\" too";
    platform::resetRandom();
}

TEST_F(ScramblerTest, InterpretationTextsAreUnscrambledBeforeTheirNotice)
{
    struct Case {
        const char* key;
        const char* stored;
        const char* plain;
    };
    const Case cases[] = {
        // The body before the notice (less the three characters before it) is scrambled.
        { "Tsun120moo", "2rJiS Puy Qt9BEf vuc2 Iucf.\r\nRztifC = G3\r\n( )",
            "Their Sun trines your Moon.\r\nRating = +3\r\n( )" },
        // The later of the two markers counts.
        { "Tmar090sat", "WbL (IPlxoi06U 2Tu1) 8ef ( ) x", "Abc (Copyright 2024) def ( ) x" },
        // No notice: unchanged.
        { "Tsun120moo", "Their Sun trines your Moon.", "Their Sun trines your Moon." },
        // A notice too early to leave anything scrambled.
        { "Tsun120moo", "a( ) bc", "a( ) bc" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        const QString key = QString::fromLatin1(c.key);
        EXPECT_EQ(
            interpstore::Decrypt_Interpretation_Text(QString::fromLatin1(c.stored), key), QString::fromLatin1(c.plain));
        EXPECT_EQ(
            interpstore::Encrypt_Interpretation_Text(QString::fromLatin1(c.plain), key), QString::fromLatin1(c.stored));
        // The key's letter case does not matter: the seed is upper-cased.
        EXPECT_EQ(interpstore::Decrypt_Interpretation_Text(QString::fromLatin1(c.stored), key.toUpper()),
            QString::fromLatin1(c.plain));
    }
}

} // namespace

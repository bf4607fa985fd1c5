/*
 * Pins the values that PointTables and GlobalDefaults hold right after construction: names, codes,
 * file stems, angles, layout positions and alphabets. Each test builds its own const object, so
 * the tests share no state and can run in any order. Some checks compare one table with another,
 * such as stems with the first letters of names, so tables that belong together must be changed
 * together.
 */
#include "core/AppState.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace core;

TEST(PointTables, PointNamesKeepTheirExactSpelling)
{
    const PointTables t;
    EXPECT_EQ(t.Planet_Names[0], "");
    EXPECT_EQ(t.Planet_Names[1], "sun");
    EXPECT_EQ(t.Planet_Names[4], "moon");
    EXPECT_EQ(t.Planet_Names[18], "ascendant");
    EXPECT_EQ(t.Planet_Names[19], "mc "); // three characters, trailing blank
    EXPECT_EQ(t.Planet_Names[20], "partf");
    for (int p = 21; p <= Num_Points; ++p)
        EXPECT_EQ(t.Planet_Names[p], "unused") << p;
}

// The ephemeris bodies' names, glyph letters, codes and marks (the midpoint files' names
// made from them are tested with the program's midpointStem in tests/ephemtools).
TEST(PointTables, EphemerisBodyTables)
{
    const PointTables t;
    EXPECT_EQ(t.Ephem_Body_Names[35], "Urania");
    EXPECT_EQ(t.Ephem_Body_Codes[33], "fo"); // Sappho
    EXPECT_EQ(t.Ephem_Body_Marks[10], "+-");
    EXPECT_EQ(t.Ephem_Body_Marks[13], "+-");
    // Glyph letters and codes are unique: they identify a body in file names.
    QSet<QString> glyphs, codes;
    for (int b = 1; b <= Num_Ephem_Body_Entries; ++b) {
        glyphs.insert(t.Ephem_Body_Glyphs[b]);
        codes.insert(t.Ephem_Body_Codes[b]);
    }
    // A set drops repeats, so a letter or code used twice leaves fewer members than the entries
    // inserted.
    EXPECT_EQ(glyphs.size(), Num_Ephem_Body_Entries);
    EXPECT_EQ(codes.size(), Num_Ephem_Body_Entries);
}

TEST(PointTables, StemsAndIndexMapsPointIntoTheBodyTables)
{
    const PointTables t;
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(t.Ephem_Body_Names[t.Outer_Body_Index[k]].left(3), t.Outer_Body_File_Stems[k]) << k;
    EXPECT_EQ(t.Outer_Body_Index[8], 0);
    for (int k = 1; k <= 11; ++k)
        EXPECT_EQ(t.Asteroid_Body_Index[k], 24 + k);
    // Index 11 leads to body 35, whose name starts with "Ura", yet the stem is "Uia"; this table
    // therefore cannot be checked with left(3) as the others are.
    EXPECT_EQ(t.Asteroid_File_Stems[11], "Uia");
    for (int k = 1; k <= 17; ++k)
        EXPECT_EQ(t.Ephem_Body_Names[k].left(3), t.Planet_File_Stems[k]) << k;
    for (int p = 1; p <= 17; ++p) // chart point order
        EXPECT_EQ(t.Planet_Names[p].left(3), t.Point_File_Stems[p].toLower()) << p;
    // This table counts from 0 with the sun first, while Planet_Names has the sun at 1.
    EXPECT_EQ(t.Point_Codes_Upper[0], "SUN");
    EXPECT_EQ(t.Point_Codes_Upper[14], "VTX");
    EXPECT_EQ(t.Point_Codes_Upper[19], "VES");
    EXPECT_EQ(t.Asteroid_Names[22], "zeus");
    EXPECT_EQ(t.Asteroid_Codes[11], "HA");
}

TEST(PointTables, SignHouseAndAspectTables)
{
    const PointTables t;
    // Three characters to a sign: sign n starts at 3n - 3, so sign 10 takes 27 to 29, and 12 signs
    // make 36.
    EXPECT_EQ(t.Sign_Abbrevs.mid(3 * 10 - 3, 3), "CPR");
    EXPECT_EQ(t.Sign_Abbrevs_Lower[10], "cap");
    EXPECT_EQ(t.Sign_Abbrevs.size(), 36);
    // Thirteen fields of four characters; the last starts at 48 and is blank.
    EXPECT_EQ(t.House_Names_Text.size(), 52);
    EXPECT_EQ(t.House_Names_Text.mid(4 * 4 - 4, 4), " 1ST"); // field 4 is house 1
    EXPECT_EQ(t.House_Names_Text.mid(48, 4), "    ");
    // Three codes share the angle 0, so an angle alone does not tell the aspect.
    for (int code : { 1, 2, 7 })
        EXPECT_EQ(t.Aspect_Angles[code], 0) << code;
    EXPECT_EQ(t.Aspect_Angles[6], 180);
    EXPECT_EQ(t.Aspect_Angles[16], 144);
    EXPECT_EQ(t.Aspect_Names_Upper[13], "CONTRA-PARALLEL");
    EXPECT_EQ(t.Aspect_Name_Codes[13], "-011");
    EXPECT_EQ(t.Aspect_Angle_Codes[17], "c.p");
}

TEST(PointTables, WheelLayoutTables)
{
    const PointTables t;
    // Angles rise by 30 from 182 and wrap at 360: k = 7 gives 362, thus 2, and k = 12 gives 152.
    for (int k = 1; k <= 12; ++k)
        EXPECT_EQ(t.Sign_Base_Angles[k], (180 + 30 * (k - 1) + 2) % 360) << k;
    const struct {
        const std::array<float, 13>& table;
        float at0, at12;
    } cases[] = {
        { t.Corner_Text_X1, -164, -92 },
        { t.Corner_Text_Y1, 8, 104 },
        { t.Corner_Text_X2, -164, -92 },
        { t.Corner_Text_Y2, 1, -95 },
        { t.Corner_Text_X3, 137, 65 },
        { t.Corner_Text_Y3, 6.5f, 102.5f },
        { t.Corner_Text_X4, 137, 65 },
        { t.Corner_Text_Y4, -0.5f, -96.5f },
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(c.table[0], c.at0);
        EXPECT_FLOAT_EQ(c.table[12], c.at12);
    }
}

TEST(GlobalDefaults, ValuesAndTables)
{
    const GlobalDefaults d;
    EXPECT_EQ(d.Version_Text, "8.222");
    EXPECT_EQ(d.Num_Aspects, 1500);
    EXPECT_EQ(d.num_synchs_syms_allowed_in_array, 1000);
    EXPECT_EQ(d.Database_Kind_Names[1], "NFL");
    EXPECT_EQ(d.Database_Kind_Names[5], "FTD");
    EXPECT_EQ(d.Database_Kind_Names[6], "DBase6");
    EXPECT_EQ(d.Database_Kind_Names[24], "DBase24");
    EXPECT_FALSE(d.File_Notice_Line.contains('=')); // priority readers skip lines without "="
    // Red sits in the lowest byte and blue in the third, so 0xFF0000 is blue.
    EXPECT_EQ(Red_Colour, 200u);
    EXPECT_EQ(Light_Blue_Colour, 0xFF0000u);
    EXPECT_EQ(Lavender_Colour, 128u + 128u * 256u + 255u * 65536u);
}

TEST(GlobalDefaults, ScramblerAlphabetsArePermutations)
{
    const GlobalDefaults d;
    const QString base = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+-";
    auto sorted = [](QString s) {
        std::sort(s.begin(), s.end());
        return s;
    };
    QSet<QString> distinct;
    for (const auto& a : d.Scrambler_Alphabets) {
        // Both sides are sorted because base is not in character order; equality means each of the
        // 64 characters occurs exactly once.
        EXPECT_EQ(sorted(a), sorted(base)) << a.toStdString();
        distinct.insert(a);
    }
    for (const auto& a : d.Interp_Alphabets) {
        EXPECT_EQ(sorted(a), sorted(base)) << a.toStdString();
        distinct.insert(a);
    }
    EXPECT_EQ(distinct.size(), 31);
}

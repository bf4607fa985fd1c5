/*
 * Builds the start contents of the larger tables in the shared state. The default member
 * initializers in the header call these static functions, so they run when the inline variables
 * are constructed and again whenever a struct is reset with `= {}`. They work from constants and
 * arguments alone and read no other shared variable, which keeps them independent of the order in
 * which those variables are initialized.
 */
#include "core/AppState.h"

namespace core {

std::array<QString, Database_Kind_Count + 1> GlobalDefaults::defaultDatabaseKindNames()
{
    std::array<QString, Database_Kind_Count + 1> names { "", "NFL", "NBA", "MLB", "NHL", "FTD" };
    // Entries 1 to 5 have names of their own and slot 0 stays empty; the loop fills 6 to 24 with
    // "DBase6" to "DBase24".
    for (int k = 6; k <= Database_Kind_Count; ++k)
        names[k] = QStringLiteral("DBase") + QString::number(k);
    return names;
}

// Row 0 is filled here, unlike slot 0 of the name tables. A row left out would still compile and
// leave an empty string at the end.
std::array<QString, 25> GlobalDefaults::defaultScramblerAlphabets()
{
    return {
        "wj7f5ya1PNnDV-F0pSOHqBigMIkJeCXs4tTomWErQdxUhbc9LGu6lYv38+Az2ZKR",
        "RVKQq+7ta6gsErDMIJFfjvzNPmkeBTSyoG30X8UZcCxwp-542LuOAdW1nhbHY9il",
        "nB2a5NzWX9E1tlLOZsQDweG0duqxJgroyc8YSpVAH-khI6Ub3fMKCFRjmiP+7Tv4",
        "V-+KAqZJNRY5Dtu2inLUIMBfb8ec3C9O7rHW0ldXvjg1yhsT6SEmpk4axFzQowPG",
        "zPv4rQfVBmE-HSKoRyU9igNua+lb6Aj2w3XFMeWntkGZDq5LOdc7JY0Ch1sIx8pT",
        "iEeDkf03xsF+ZWPRt17Mz5TUGum4Xagby8BpS6OIcHdNrYAnqwvQVhL2ljJ-K9Co",
        "I9Sxtg1CqcP0NaV+d6BF32yGRUuOohk4fQiXHLn5eKE-7jJWTAZbwmDz8sYMlpvr",
        "wVapm68GNPsDzghtyn7M3Y-kXZlvBO1rCWbKAQqS+ue09EdifLIj4Fo52xcRJUHT",
        "X1-Jx2rDVtf0AgQURmnHG65PTu4abWZkEdYhjwMOis38cNoSlvBeyzF7LqpK+C9I",
        "3Bgeux4IwN+pW9chdJqFX5LKrlG7o02DHYzUZRasj-nAtTQmEOfkyMVP16bCvi8S",
        "nQJviqHTcwABrDxj4EVGPML5fz6+3b2WOSNmsua-ph9eyX8gCdRtFlUkYKo701IZ",
        "Q4O-XTjeLx7azlhpYo1RM20g+9Gt3FDAHJPfuwS5v6nkcWVZC8dsEmUrKbNyiIBq",
        "g98B-NsVy+UtKREGxod5cJHiFhjqmOXQ7n0pau4LAMrv6IbTzfY3l2kDPeC1WwSZ",
        "Wdl7+Vx9S5XRfpyO6ciA4QmG30rYngzjue1sMhKkFBawN8LZTEPtHUDqIo-CbvJ2",
        "EMagA3i5BZ8VU+wbjfJ4dq-CoShlLcTtFsXW1zxPYHey2K7RmrpG60nOk9vQuDNI",
        "aC5wxbDf1gdtMTylZK8hRsFo4rNQSv+mz92j-0X6OpuBAEJPLkn7qWVIHiU3ceYG",
        "BxqVP5HUTCuihLbfcNz1Y0QOs3npGAZXe674Do8Jmg-rKW2ajFEkMI9+ldwtSyRv",
        "kT7J3AdE1xq4NlUR8ZMpmsgfFC6zt0aQVI5eOih+P2vHKDobrXGYjSyuWL-wncB9",
        "3nf-PvJDKwqlyLtSZuEFmV6B5IHdWGpaeTc9+MCj2bxo4iOA0gUXQ7zsYkrR18hN",
        "0I2TiyCNf3zdlRuFqE8KUoexw6MbQLAXOpH7r1Wj-YvgaBkSDmn9J5+ZcVPhts4G",
        "F31BX6tWrDLg-KTni9fGj7qpESx8A+wuZoRJsvlNzQ5b4OehPIUCMyVcmH0dk2Ya",
        "ON8DqzucU-4m7drgw6IHt2B1PnFjbhQ5skv9+YAlJfMoWXKTxCGep0ZV3iERyaLS",
        "L4RgqBKpc1hmoEI5kAnUSPXYFDjJ8Vz92HwvyeOrbWNMdC3+7Guxft-sTaQ6iZl0",
        "XeyNzBtcui3RYJl9LgfrpxUoZ1EqASwvD2VC5H0MQWsKO-4nhP7d8GbaF+6mIjkT",
        "7pez41Ygy9E5a8AkbZ-dxnDS30fWKo2lTRQVXhBuUs6cMFCm+rONHwGPtvqLJiIj",
    };
}

// Interp_Alphabet_Index picks a row by its position, so reordering the rows changes the alphabet
// in use just as editing one does.
std::array<QString, 6> GlobalDefaults::defaultInterpAlphabets()
{
    return {
        "FlqLbA9HNeJZaWzkE+sj41GnBKVfyw7vdRODx58g03MThrC6YI2SoXtm-upPQcUi",
        "o5e1Y6rtJI4EycVRWLKhBUlQNAzukCn7jmvTsH2DO3b0w+xp9fa8MiZX-dPqSGFg",
        "7wOD2zU3QYXKZyfLB0uVpj+1mc5sn9-igEaASqMdhT6txkJb4N8HlGoICRrPFWve",
        "2SgBT31pEuQnW+X6v8tK7wNrAMCqxPdIUslJcjozy5-DbhVekFGZHO04mLYia9fR",
        "0l6Um4Nztqf5YT-DwWgovp1BGVScihRZsx7LAj8HdK2kQbFXy+C3nI9OMeaJrEuP",
        "twy-TEULop1lYmKxFPW4Aha2dunbiNZ7DR0VekMOzvq+csfIG5JjgHr6B39Q8XSC",
    };
}

std::array<QString, Num_Points + 1> PointTables::defaultPlanetNames()
{
    std::array<QString, Num_Points + 1> names { "", "sun", "mercury", "venus", "moon", "mars", "jupiter", "saturn",
        "uranus", "neptune", "pluto", "earth", "chiron", "node", "ceres", "pallas", "vesta", "juno", "ascendant", "mc ",
        "partf" };
    // The filler only keeps the slots from being empty. Num_Bodies, not this text, tells which
    // points are in use.
    for (int p = Num_Core_Points + 1; p <= Num_Points; ++p)
        names[p] = QStringLiteral("unused");
    return names;
}

QString SettingsValues::defaultOpts(std::initializer_list<int> points)
{
    QString opts(2 * Num_Points, QLatin1Char('0'));
    for (int p : points) {
        // Points must lie in 1 to Num_Points, as nothing checks them here. Point 3 sets index 2
        // for natal and 53 + 3 - 1 = 55 for transit, the layout that readGroupLine also writes. An
        // empty list gives 106 zeros, as for Blue_Opts.
        opts[p - 1] = QLatin1Char('1');
        opts[Num_Points + p - 1] = QLatin1Char('1');
    }
    return opts;
}

std::array<float, Num_Options_Values + 1> OptionsState::defaultOptionsValues()
{
    // The braces zero the whole array, so entries not set below, including the spare entry 0,
    // start at 0.
    std::array<float, Num_Options_Values + 1> values {};
    values[17] = 1; // draw the straight lines across the wheel
    values[18] = 5; // default time zone, hours west of Greenwich
    // Degrees and minutes are separate entries and the side is a third one: 73, 59 and 0 mean 73 +
    // 59/60, about 73.98 degrees West. The latitude entries 22 to 24 work alike: 40, 46 and 0 mean
    // about 40.77 degrees North.
    values[19] = 73; // default longitude, degrees
    values[20] = 59; //   minutes
    values[21] = 0; //   0 West, otherwise East
    values[22] = 40; // default latitude, degrees
    values[23] = 46; //   minutes
    values[24] = 0; //   0 North, otherwise South
    values[43] = 0; // 0: wheels place glyphs themselves; else the glyph-spreading painter
    values[44] = 6; // glyph-spreading painter: a count of points
    values[48] = 12; // glyph slots per sign
    return values;
}

} // namespace core

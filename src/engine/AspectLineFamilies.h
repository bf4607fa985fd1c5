#pragma once
// The aspect-line families: which aspect codes each value of Aspect_Line_Mode (the main
// window's "Select Line Angles" menu, 0 to 8) lets through, in one table read by the
// wheels (the lines they draw) and by the aspect lists and grids (the rows they keep).
// The two uses differ on purpose: a list keeps every code but the quintiles in mode 0 and
// every declination row in modes 0, 1, 2, 4 and 5, where a wheel draws only the codes
// named, and in mode 7 a list leaves out a contra-parallel with Saturn that a wheel draws.
#include "core/AppState.h"
#include "core/Aspects.h"

#include <array>
#include <cstdint>
#include <initializer_list>

namespace engine {

// The aspect codes of the searches' results (AspectSearch.h), named in core/Aspects.h.
using AspectCode = core::AspectCode;

// A set of aspect codes, some of them only with or without Saturn: a code in `always`
// passes whatever the points, one in `withSaturn` only when either point is Saturn (point
// 7), one in `withoutSaturn` only when neither is. Codes outside 0..31 (no search writes
// one) pass only with otherCodes.
struct AspectCodeSet {
    std::uint32_t always = 0, withSaturn = 0, withoutSaturn = 0;
    bool otherCodes = false;

    constexpr bool passes(int code, int p1, int p2) const
    {
        if (code < 0 || code > 31)
            return otherCodes;
        const std::uint32_t bit = std::uint32_t(1) << code;
        if (always & bit)
            return true;
        const bool saturn = p1 == core::Saturn_Point || p2 == core::Saturn_Point;
        return (saturn ? withSaturn : withoutSaturn) & bit;
    }
};

constexpr std::uint32_t aspectCodeBits(std::initializer_list<AspectCode> codes)
{
    std::uint32_t bits = 0;
    for (AspectCode c : codes)
        bits |= std::uint32_t(1) << int(c);
    return bits;
}
// The codes named, those of withSaturn only with Saturn, those of withoutSaturn only
// without it.
constexpr AspectCodeSet aspectCodes(std::initializer_list<AspectCode> always,
    std::initializer_list<AspectCode> withSaturn = {}, std::initializer_list<AspectCode> withoutSaturn = {})
{
    return { aspectCodeBits(always), aspectCodeBits(withSaturn), aspectCodeBits(withoutSaturn), false };
}
// Every code but those named.
constexpr AspectCodeSet everyAspectCodeBut(std::initializer_list<AspectCode> except)
{
    return { ~aspectCodeBits(except), 0, 0, true };
}
inline constexpr AspectCodeSet EveryAspectCode = everyAspectCodeBut({});
inline constexpr AspectCodeSet NoAspectCode = {};

// One family: the codes of the wheels' lines and of the lists' rows, for the longitude
// results (geocentric and heliocentric longitudes) and for the declination results
// (declinations and heliocentric latitudes).
struct AspectLineFamily {
    AspectCodeSet longitudeLines, declinationLines;
    AspectCodeSet longitudeRows, declinationRows;
};

namespace aspect_line_families {
using enum core::AspectCode;
// By Aspect_Line_Mode: the menu item that sets it and its caption.
inline constexpr std::array<AspectLineFamily, 9> table { {
    // 0 mnuVUZAllAspects "&All 30 Degree Aspects"
    { aspectCodes({ Conjunction, Sextile, Square, Trine, Opposition, SemiSextile, Quincunx }),
        aspectCodes({ Parallel, ContraParallel }), everyAspectCodeBut({ Quintile, Biquintile }), EveryAspectCode },
    // 1 mnuVUZ150 "&Quincunxes"
    { aspectCodes({ Quincunx }), NoAspectCode, aspectCodes({ Quincunx }), EveryAspectCode },
    // 2 mnuVUZPositive "&Linkages and Semi-Linkages"
    { aspectCodes({ Conjunction, Sextile, Trine }), aspectCodes({ Parallel }),
        aspectCodes({ Conjunction, Sextile, Trine }), EveryAspectCode },
    // 3 mnuVUZNegative "&Clashes"
    { aspectCodes({ Square, Opposition }), aspectCodes({}, { ContraParallel }), aspectCodes({ Square, Opposition }),
        aspectCodes({}, { ContraParallel }) },
    // 4 mnuVUZQuintiles "Quintiles and &Bi-Quintiles"
    { aspectCodes({ Quintile, Biquintile }), NoAspectCode, aspectCodes({ Quintile, Biquintile }), EveryAspectCode },
    // 5 mnuVUZNone "&No Aspect Lines"
    { NoAspectCode, NoAspectCode, NoAspectCode, EveryAspectCode },
    // 6 mnuVUZPureLinkages "Pure Linkages"
    { aspectCodes({ Conjunction, Trine }), aspectCodes({ Parallel }), aspectCodes({ Conjunction, Trine }),
        aspectCodes({ Parallel }) },
    // 7 mnuVUZAllLinkages "All Linkages"
    { aspectCodes({ Conjunction, Trine }, {}, { Quincunx }), aspectCodes({ Parallel, ContraParallel }),
        aspectCodes({ Conjunction, Trine }, {}, { Quincunx }), aspectCodes({ Parallel }, {}, { ContraParallel }) },
    // 8 mnuVUZSaturnClashes "Saturn Clashes"
    { aspectCodes({}, { Square, Opposition, Quincunx }), aspectCodes({}, { ContraParallel }),
        aspectCodes({}, { Square, Opposition, Quincunx }), aspectCodes({}, { ContraParallel }) },
} };
// Any other value of Aspect_Line_Mode: no line, no longitude row, every declination row.
inline constexpr AspectLineFamily beyondTable { NoAspectCode, NoAspectCode, NoAspectCode, EveryAspectCode };
} // namespace aspect_line_families

// The family of an Aspect_Line_Mode value.
constexpr const AspectLineFamily& aspectLineFamily(int mode)
{
    return mode >= 0 && mode < int(aspect_line_families::table.size()) ? aspect_line_families::table[mode]
                                                                       : aspect_line_families::beyondTable;
}

} // namespace engine

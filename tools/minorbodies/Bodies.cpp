/*
 * Holds the fixed lists of bodies and finds a body's row in the element table by name. Each list
 * is a function-local static, built on the first call and then shared by reference.
 */
#include "tools/minorbodies/Bodies.h"

#include <swephexp.h>

namespace minorbodies {

const std::vector<ShippedBody>& shippedBodies()
{
    // UB313 is Eris' provisional designation, which the file names keep.
    static const std::vector<ShippedBody> list = {
        { "Sedna", "]sedna" },
        { "Ixion", "]ixion" },
        { "Orcus", "]orcus" },
        { "Quaoar", "]quaoar" },
        { "Eris", "]ub313" },
        { "Varuna", "]varuna" },
        { "Diana", "[diana" },
        { "Eros", "[eros" },
        { "Hidalgo", "[hidalgo" },
        { "Icarus", "[icarus" },
        { "Lilith", "[lilith" },
        { "Pandora", "[pandora" },
        { "Psyche", "[psyche" },
        { "Sappho", "[sappho" },
        { "Urania", "[urania" },
    };
    return list;
}

const std::vector<ControlBody>& controlBodies()
{
    static const std::vector<ControlBody> list = {
        { "Ceres", SE_CERES },
        { "Pallas", SE_PALLAS },
        { "Juno", SE_JUNO },
        { "Vesta", SE_VESTA },
        { "Chiron", SE_CHIRON },
    };
    return list;
}

const std::vector<std::string>& bodiesWithoutElements()
{
    static const std::vector<std::string> list = { "Peleus", "Amor", "Toro" };
    return list;
}

// The result points into rows, so it is valid only while that vector stays unchanged. The
// comparison is exact, including case; the first of duplicate names wins, and an absent name gives
// null.
const OrbitalElements* findElements(const std::vector<OrbitalElements>& rows, const std::string& name)
{
    for (const auto& row : rows)
        if (row.name == name)
            return &row;
    return nullptr;
}

} // namespace minorbodies

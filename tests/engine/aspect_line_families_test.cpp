// The aspect-line families, one table for the wheels' lines and the lists' rows: where a
// list keeps what a wheel does not draw (and the reverse), the Saturn conditions, and the
// values beyond the menu's.
#include "engine/AspectLineFamilies.h"

#include <gtest/gtest.h>

namespace {

using enum engine::AspectCode;

constexpr int code(engine::AspectCode c)
{
    return int(c);
}

TEST(AspectLineFamilies, LinesAndRowsOfEachMode)
{
    struct Case {
        int mode;
        bool decl;
        int code, p1, p2;
        bool drawn, kept;
    };
    const Case cases[] = {
        // 0: the lists keep every code but the quintiles, the wheels draw the seven aspects.
        { 0, false, code(None), 1, 2, false, true },
        { 0, false, code(Conjunction), 1, 2, true, true },
        { 0, false, code(SemiSextile), 1, 2, true, true },
        { 0, false, code(Quintile), 1, 2, false, false },
        { 0, false, code(Biquintile), 1, 2, false, false },
        { 0, false, 40, 1, 2, false, true },
        { 0, true, code(ContraParallel), 1, 7, true, true },
        { 0, true, code(None), 1, 2, false, true },
        // 1, 2, 4, 5: every declination row kept; lines only for parallels in mode 2.
        { 1, false, code(Quincunx), 1, 2, true, true },
        { 1, true, code(Parallel), 1, 2, false, true },
        { 2, false, code(Sextile), 1, 2, true, true },
        { 2, false, code(Square), 1, 2, false, false },
        { 2, true, code(Parallel), 1, 2, true, true },
        { 2, true, code(ContraParallel), 1, 2, false, true },
        { 4, false, code(Quintile), 1, 2, true, true },
        { 4, true, code(ContraParallel), 1, 2, false, true },
        { 5, false, code(Conjunction), 1, 2, false, false },
        { 5, true, code(Parallel), 1, 2, false, true },
        // 3 and 8: a contra-parallel only with Saturn; mode 8's longitudes only with Saturn.
        { 3, false, code(Opposition), 1, 2, true, true },
        { 3, true, code(ContraParallel), 1, 2, false, false },
        { 3, true, code(ContraParallel), 7, 2, true, true },
        { 3, true, code(Parallel), 7, 2, false, false },
        { 8, false, code(Square), 1, 2, false, false },
        { 8, false, code(Quincunx), 1, 7, true, true },
        { 8, false, code(Trine), 7, 2, false, false },
        { 8, true, code(ContraParallel), 2, 7, true, true },
        // 6: conjunctions, trines and parallels.
        { 6, false, code(Trine), 1, 2, true, true },
        { 6, false, code(Sextile), 1, 2, false, false },
        { 6, true, code(ContraParallel), 1, 2, false, false },
        // 7: a quincunx only without Saturn; a contra-parallel with Saturn drawn, not listed.
        { 7, false, code(Quincunx), 1, 2, true, true },
        { 7, false, code(Quincunx), 7, 2, false, false },
        { 7, true, code(ContraParallel), 1, 2, true, true },
        { 7, true, code(ContraParallel), 2, 7, true, false },
        // Beyond the menu's values: no line, no longitude row, every declination row.
        { 9, false, code(Conjunction), 1, 2, false, false },
        { -1, true, code(Parallel), 1, 2, false, true },
        { 9, true, -1, 1, 2, false, true },
    };
    for (const Case& c : cases) {
        const engine::AspectLineFamily& f = engine::aspectLineFamily(c.mode);
        const auto& lines = c.decl ? f.declinationLines : f.longitudeLines;
        const auto& rows = c.decl ? f.declinationRows : f.longitudeRows;
        EXPECT_EQ(lines.passes(c.code, c.p1, c.p2), c.drawn) << "drawn: mode " << c.mode << (c.decl ? " decl" : " long")
                                                             << " code " << c.code << " points " << c.p1 << "," << c.p2;
        EXPECT_EQ(rows.passes(c.code, c.p1, c.p2), c.kept) << "kept: mode " << c.mode << (c.decl ? " decl" : " long")
                                                           << " code " << c.code << " points " << c.p1 << "," << c.p2;
    }
}

} // namespace

#include "engine/HouseRoutines.h"

#include "core/AppState.h"
#include "engine/AngleMath.h"
#include "engine/EngineState.h"
#include "engine/Ephemeris.h"
#include "engine/Formatting.h"
#include "engine/PointSelection.h"
#include "engine/VectorUnit.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// The twelve house sectors as two spans [low, high) each (see houseLabels).
struct SectorSpans {
    alignas(16) std::array<double, 12> low1, high1, low2, high2;
};

// Bit i set where sector i + 1 holds the longitude l: every sector tested, two at a time on
// the vector unit where there is one, without a branch on each.
unsigned holdingSectors(double l, const SectorSpans& spans)
{
    unsigned holding = 0;
#if defined(__SSE2__)
    if (vectorUnit != VectorUnit::None) {
        const __m128d x = _mm_set1_pd(l);
        for (std::size_t i = 0; i < 12; i += 2) {
            const __m128d first = _mm_and_pd(_mm_cmpge_pd(x, _mm_load_pd(spans.low1.data() + i)),
                _mm_cmplt_pd(x, _mm_load_pd(spans.high1.data() + i)));
            const __m128d second = _mm_and_pd(_mm_cmpge_pd(x, _mm_load_pd(spans.low2.data() + i)),
                _mm_cmplt_pd(x, _mm_load_pd(spans.high2.data() + i)));
            holding |= unsigned(_mm_movemask_pd(_mm_or_pd(first, second))) << i;
        }
        return holding;
    }
#endif
    for (std::size_t i = 0; i < 12; ++i) {
        const unsigned inside = (unsigned(l >= spans.low1[i]) & unsigned(l < spans.high1[i]))
            | (unsigned(l >= spans.low2[i]) & unsigned(l < spans.high2[i]));
        holding |= inside << i;
    }
    return holding;
}

} // namespace

QString houseLabels(const std::array<double, 14>& cusps, const std::array<double, core::Num_Points + 1>& longs)
{
    constexpr int n = core::Num_Points;
    const PointSelection& selection = selectedPoints();
    const QString& names = core::Tables.House_Names_Text;
    QString labels = blankText(10 * n);
    QChar* text = labels.data();
    static constexpr char16_t House[] = u" HOUSE";

    // The twelve sectors, each from its cusp to the next; one that starts above its end
    // wraps past 0 degrees. Each is taken as two spans [low, high): a wrapping one from its
    // start to 360 and from 0 to its end, any other from its start to its end and an empty
    // second span (bounds that are no number hold nothing).
    constexpr double None = std::numeric_limits<double>::quiet_NaN();
    SectorSpans spans;
    for (int d = 1; d <= 12; ++d) {
        const double start = cusps[d];
        const double end = cusps[d == 12 ? 1 : d + 1];
        const bool wraps = start > end;
        const auto i = std::size_t(d - 1);
        spans.low1[i] = start;
        spans.high1[i] = wraps ? 360 : end;
        spans.low2[i] = wraps ? 0 : None;
        spans.high2[i] = wraps ? end : None;
    }
    const QChar* const name = names.constData();
    const qsizetype nameLength = names.size();

    for (int s = 0; s < selection.inEitherCount; ++s) {
        const int k = selection.inEither[std::size_t(s)];
        // A point without a value stands in no house.
        if (!hasValue(longs[k]))
            continue;
        std::copy_n(House, 6, text + 10 * k - 6);
        // A push of 0.1 arc-second puts a point just before a cusp into the next house.
        const double l = longs[k] + 1.0 / 36000;
        // The last sector that holds the point names its house (sectors overlap only when
        // the cusps are out of order): every sector is tested, without a branch on each.
        const unsigned holding = holdingSectors(l, spans) << 1; // bit d: sector d
        if (holding != 0) {
            const int d = std::bit_width(holding) - 1;
            const int from = 4 * d - 4;
            for (int c = 0; c < 4; ++c)
                text[10 * k - 10 + c] = from + c < nameLength ? name[from + c] : QLatin1Char(' ');
        }
    }
    return labels;
}

void Put_Planets_In_Houses()
{
    Houses.House_Labels = houseLabels(Houses.House_Cusps, Positions.Planet_Long);
}

void Calc_Part_Of_Fortune()
{
    const auto& longs = Positions.Planet_Long;
    Angles.Natal_PartOfFortune
        = hasValue(longs[4]) && hasValue(longs[1]) ? Reduce_To_360(longs[4] + Angles.Natal_Asc - longs[1]) : No_Value;
}

double Rect_To_Spherical(double x, double y, double z)
{
    const double rho = std::sqrt(x * x + y * y);
    if (rho == 0)
        return z > 0 ? 90 : (z == 0 ? 0 : -90);
    return radToDeg(std::atan(z / rho));
}

void Calc_Angle_Declinations()
{
    auto& g = Angles;
    const double eps = -g.Chart_Obliquity_Neg;
    g.Angle_Decl_Flags.clear();

    const bool fortune = core::Run.PoF_Vertex_Toggle != 0;
    const double angles[3] = { g.Natal_Asc, g.Natal_MC, fortune ? g.Natal_PartOfFortune : g.Natal_Vertex };
    double* decls[3]
        = { &g.Natal_Asc_Decl, &g.Natal_MC_Decl, fortune ? &g.Natal_PartOfFortune_Decl : &g.Natal_Vertex_Decl };
    for (int i = 0; i < 3; ++i) {
        const double a = angles[i];
        if (!hasValue(a)) { // a Part of Fortune without the Sun or the Moon
            *decls[i] = No_Value;
            g.Angle_Decl_Flags += QLatin1Char(' ');
            continue;
        }
        // The ecliptic point at longitude a in equatorial coordinates.
        *decls[i] = Rect_To_Spherical(Cos_Deg(a), std::cos(eps) * Sin_Deg(a), std::sin(eps) * Sin_Deg(a));
        // On the ecliptic the declination rises from 270 through 0 to 90 degrees.
        g.Angle_Decl_Flags += QLatin1Char(a < 90 || a >= 270 ? 'r' : 'f');
    }
}

} // namespace engine

#include "engine/HouseRoutines.h"

#include "core/AppState.h"
#include "engine/AngleMath.h"
#include "engine/ChartAngles.h"
#include "engine/EngineState.h"
#include "engine/Ephemeris.h"
#include "engine/Formatting.h"
#include "engine/PointSelection.h"
#include "engine/VectorUnit.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#if CALVORIN_HAVE_AVX2_PATH
#include <immintrin.h>
#elif defined(__SSE2__)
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

// The sector of each pushed longitude l[n], n < count, in sector[n]: the last (highest)
// sector whose spans hold it, 0 for none. On AVX2 four longitudes at a time against each
// sector in turn; l and sector have room for three more entries past count.
void sectorsOf(const double* l, int count, const SectorSpans& spans, int* sector);

#if CALVORIN_HAVE_AVX2_PATH
[[gnu::target("avx2")]] void sectorsOfAvx2(const double* l, int count, const SectorSpans& spans, int* sector)
{
    for (int n = 0; n < count; n += 4) {
        const __m256d x = _mm256_loadu_pd(l + n);
        __m256d house = _mm256_setzero_pd();
        for (std::size_t i = 0; i < 12; ++i) {
            const __m256d first = _mm256_and_pd(_mm256_cmp_pd(x, _mm256_set1_pd(spans.low1[i]), _CMP_GE_OQ),
                _mm256_cmp_pd(x, _mm256_set1_pd(spans.high1[i]), _CMP_LT_OQ));
            const __m256d second = _mm256_and_pd(_mm256_cmp_pd(x, _mm256_set1_pd(spans.low2[i]), _CMP_GE_OQ),
                _mm256_cmp_pd(x, _mm256_set1_pd(spans.high2[i]), _CMP_LT_OQ));
            house = _mm256_blendv_pd(house, _mm256_set1_pd(double(i + 1)), _mm256_or_pd(first, second));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sector + n), _mm256_cvttpd_epi32(house));
    }
}
#endif

void sectorsOf(const double* l, int count, const SectorSpans& spans, int* sector)
{
#if CALVORIN_HAVE_AVX2_PATH
    if (vectorUnit == VectorUnit::Avx2) {
        sectorsOfAvx2(l, count, spans, sector);
        return;
    }
#endif
    for (int n = 0; n < count; ++n)
        sector[n] = std::bit_width(holdingSectors(l[n], spans));
}

} // namespace

namespace {

// Where the cusps follow one another round the circle (each at or after the one before,
// but for one step back past 0 degrees, all within 0 to 360), the sectors divide 0 to 360
// between them without overlapping: the sector of a longitude is that of the last cusp at
// or below it, and below the lowest cusp the one that wraps past 0. `starts` gets the
// cusps from the lowest up (then four infinities) and `lowest` its sector; false for any
// other cusps.
using SortedCusps = std::array<double, 16>;
bool cuspsInOrder(const std::array<double, 14>& cusps, SortedCusps& starts, int& lowest)
{
    int stepsBack = 0;
    for (int d = 1; d <= 12; ++d) {
        const double c = cusps[std::size_t(d)];
        if (!(c >= 0 && c < 360))
            return false;
        const int next = d == 12 ? 1 : d + 1;
        if (cusps[std::size_t(next)] < c) {
            ++stepsBack;
            lowest = next;
        }
    }
    if (stepsBack != 1)
        return false;
    const auto end = std::copy(cusps.begin() + lowest, cusps.begin() + 13, starts.begin());
    std::copy(cusps.begin() + 1, cusps.begin() + lowest, end);
    std::fill_n(starts.begin() + 12, 4, std::numeric_limits<double>::infinity());
    return true;
}

// cuspsInOrder's answer for the cusps last asked about, kept while the same cusps (the same
// bits) come again: the chart computation's fixed sectors in every pass. For cusps in order
// also the sector of a longitude with c cusps at or below it: that of the last of them, and
// with none (below the lowest cusp) the sector before the lowest.
struct CuspOrder {
    std::array<double, 12> cusps {};
    bool known = false, inOrder = false;
    SortedCusps starts {};
    int lowest = 0;
    std::array<int, 13> sectorOfCount {};
};
const CuspOrder& cuspOrder(const std::array<double, 14>& cusps, CuspOrder& last)
{
    if (!last.known || std::memcmp(last.cusps.data(), cusps.data() + 1, sizeof last.cusps) != 0) {
        std::copy_n(cusps.begin() + 1, 12, last.cusps.begin());
        last.inOrder = cuspsInOrder(cusps, last.starts, last.lowest);
        for (int c = 0; c <= 12; ++c) {
            const int d = last.lowest + c - 1;
            last.sectorOfCount[std::size_t(c)] = d < 1 ? d + 12 : d > 12 ? d - 12 : d;
        }
        last.known = true;
    }
    return last;
}

// The sector (1-12) of the pushed longitude x for cusps in order, 0 for none (x outside 0
// to 360): the same as the last sector whose spans hold it. The cusps at or below x are
// counted by halving the sorted ones, without a branch.
int sectorInOrder(double x, const CuspOrder& order)
{
    if (!(x >= 0 && x < 360))
        return 0;
    const SortedCusps& starts = order.starts;
    std::size_t atOrBelow = starts[7] <= x ? 8 : 0;
    atOrBelow += starts[atOrBelow + 3] <= x ? 4 : 0;
    atOrBelow += starts[atOrBelow + 1] <= x ? 2 : 0;
    atOrBelow += starts[atOrBelow] <= x ? 1 : 0;
    return order.sectorOfCount[atOrBelow];
}

// The whole 10-character label of each sector d (1-12): the house name text's characters
// 4 d - 4 to 4 d - 1 (blanks past its end), then " HOUSE"; entry 0 (no sector holds the
// point) four blanks, then " HOUSE". Built again only when the name text has changed.
using SectorLabels = std::array<std::array<QChar, 10>, 13>;
struct BuiltLabels {
    QString builtFrom;
    SectorLabels labels;
    bool built = false;
};
const SectorLabels& sectorLabels(BuiltLabels& kept, const QString& names)
{
    QString& builtFrom = kept.builtFrom;
    SectorLabels& labels = kept.labels;
    bool& built = kept.built;
    // A text whose characters are those of the copy built from (the same storage) is that
    // text: a change would have given it storage of its own, the copy holding on to these.
    // (A literal text has no shared block to compare, so its characters are compared by
    // where they are.)
    if (built && names.constData() == builtFrom.constData() && names.size() == builtFrom.size())
        return labels;
    if (!built || names != builtFrom) {
        const QChar* const name = names.constData();
        const qsizetype nameLength = names.size();
        static constexpr char16_t House[] = u" HOUSE";
        for (int d = 0; d <= 12; ++d) {
            QChar* const label = labels[std::size_t(d)].data();
            const int from = 4 * d - 4;
            for (int c = 0; c < 4; ++c)
                label[c] = d != 0 && from + c < nameLength ? name[from + c] : QLatin1Char(' ');
            std::copy_n(House, 6, label + 4);
        }
        built = true;
    }
    builtFrom = names;
    return labels;
}

} // namespace

struct HouseLabelMemo::Kept {
    CuspOrder order;
    BuiltLabels labels;
};

HouseLabelMemo::HouseLabelMemo()
    : kept_(std::make_unique<Kept>())
{ }
HouseLabelMemo::~HouseLabelMemo() = default;
HouseLabelMemo::HouseLabelMemo(HouseLabelMemo&&) noexcept = default;
HouseLabelMemo& HouseLabelMemo::operator=(HouseLabelMemo&&) noexcept = default;

void placeHouseLabels(QString& labels, const std::array<double, 14>& cusps,
    const std::array<double, core::Num_Points + 1>& longs, const PointSelection& selection, const QString& houseNames,
    HouseLabelMemo& memo)
{
    constexpr int n = core::Num_Points;
    // A text of its own (the one there when it is already so), blanks written in whole.
    if (labels.size() != 10 * n || !labels.isDetached())
        labels = QString(10 * n, Qt::Uninitialized);
    QChar* text = labels.data();
    writeBlanks<10 * n>(text);

    const SectorLabels& sectorLabel = sectorLabels(memo.kept().labels, houseNames);
    const auto label = [&](int point, int sector) {
        std::memcpy(text + 10 * point - 10, sectorLabel[std::size_t(sector)].data(), sizeof(QChar) * 10);
    };

    // The points placed (a point without a value stands in no house), with their longitudes
    // pushed by 0.1 arc-second: a point just before a cusp goes into the next house.
    constexpr double Push = 1.0 / 36000;
    const CuspOrder& order = cuspOrder(cusps, memo.kept().order);
    if (order.inOrder) {
        for (int s = 0; s < selection.inEitherCount; ++s) {
            const int k = selection.inEither[std::size_t(s)];
            if (hasValue(longs[k]))
                label(k, sectorInOrder(longs[k] + Push, order));
        }
        return;
    }

    std::array<int, n + 3> point, sector;
    std::array<double, n + 3> pushed;
    int count = 0;
    for (int s = 0; s < selection.inEitherCount; ++s) {
        const int k = selection.inEither[std::size_t(s)];
        if (!hasValue(longs[k]))
            continue;
        point[std::size_t(count)] = k;
        pushed[std::size_t(count++)] = longs[k] + Push;
    }
    // The twelve sectors, each from its cusp to the next; one that starts above its end
    // wraps past 0 degrees. Each is taken as two spans [low, high): a wrapping one from
    // its start to 360 and from 0 to its end, any other from its start to its end and an
    // empty second span (bounds that are no number hold nothing).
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
    std::fill_n(pushed.begin() + count, 3, 0.0); // read four at a time
    // The last sector that holds a point names its house (sectors overlap only when the
    // cusps are out of order): every sector is tested, without a branch on each.
    sectorsOf(pushed.data(), count, spans, sector.data());
    for (int m = 0; m < count; ++m)
        label(point[std::size_t(m)], sector[std::size_t(m)]);
}

QString houseLabels(const std::array<double, 14>& cusps, const std::array<double, core::Num_Points + 1>& longs,
    const PointSelection& selection, const QString& houseNames)
{
    QString labels;
    HouseLabelMemo memo;
    placeHouseLabels(labels, cusps, longs, selection, houseNames, memo);
    return labels;
}

QString houseLabels(const std::array<double, 14>& cusps, const std::array<double, core::Num_Points + 1>& longitudes,
    const QString& selection, const QString& houseNames)
{
    return houseLabels(cusps, longitudes, selectionOf(selection), houseNames);
}

void Put_Planets_In_Houses(ChartPair& chart, const PointSelection& selection, const QString& houseNames)
{
    HouseLabelMemo memo;
    placeHouseLabels(
        chart.Houses.House_Labels, chart.Houses.House_Cusps, chart.Positions.Planet_Long, selection, houseNames, memo);
}

void Put_Planets_In_Houses(ChartPair& chart, const QString& selection, const QString& houseNames)
{
    Put_Planets_In_Houses(chart, selectionOf(selection), houseNames);
}

void Calc_Part_Of_Fortune(const PointPositions& positions, ChartAngles& angles)
{
    const auto& longs = positions.Planet_Long;
    angles.Natal_PartOfFortune
        = hasValue(longs[4]) && hasValue(longs[1]) ? Reduce_To_360(longs[4] + angles.Natal_Asc - longs[1]) : No_Value;
}

double Rect_To_Spherical(double x, double y, double z)
{
    const double rho = std::sqrt(x * x + y * y);
    if (rho == 0)
        return z > 0 ? 90 : (z == 0 ? 0 : -90);
    return radToDeg(std::atan(z / rho));
}

void Calc_Angle_Declinations(ChartAngles& g, bool fortune, const AngleMemo& memo)
{
    // The sine and cosine the chart's angles were computed with, where they are this
    // obliquity's.
    const SineCosine obliquity = obliquitySineCosine(-g.Chart_Obliquity_Neg, memo);
    const double cosEps = obliquity.cosine, sinEps = obliquity.sine;

    const double angles[3] = { g.Natal_Asc, g.Natal_MC, fortune ? g.Natal_PartOfFortune : g.Natal_Vertex };
    double* decls[3]
        = { &g.Natal_Asc_Decl, &g.Natal_MC_Decl, fortune ? &g.Natal_PartOfFortune_Decl : &g.Natal_Vertex_Decl };
    QChar flags[3];
    for (int i = 0; i < 3; ++i) {
        const double a = angles[i];
        if (!hasValue(a)) { // a Part of Fortune without the Sun or the Moon
            *decls[i] = No_Value;
            flags[i] = QLatin1Char(' ');
            continue;
        }
        // The ecliptic point at longitude a in equatorial coordinates.
        const double sinA = Sin_Deg(a);
        *decls[i] = Rect_To_Spherical(Cos_Deg(a), cosEps * sinA, sinEps * sinA);
        // On the ecliptic the declination rises from 270 through 0 to 90 degrees.
        flags[i] = QLatin1Char(a < 90 || a >= 270 ? 'r' : 'f');
    }
    // Written in place where the text is this function's own, three characters long.
    QString& text = g.Angle_Decl_Flags;
    if (text.size() != 3 || !text.isDetached())
        text.resize(3);
    std::copy_n(flags, 3, text.data());
}

} // namespace engine

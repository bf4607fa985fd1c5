// The aspect search's paths for the AVX2 unit (AspectSearchParts.h): sides filled four
// points at a time, the screens of near pairs eight at a time, the stores four at a time
// and the points of the near pairs. Each gives the plain code's results bit for bit (the
// tests compare them on every unit the processor has) and is called only where
// engine::vectorUnit is VectorUnit::Avx2 (CONTRIBUTING.md, "Vector paths").
#include "engine/AspectSearchParts.h"

#if CALVORIN_HAVE_AVX2_PATH

#include "engine/EngineState.h"

#include <algorithm>
#include <cstring>
#include <immintrin.h>
#include <limits>

namespace engine::aspectsearch {
namespace {

// The eight-at-a-time screens on AVX2 keep the lanes near enough by packing them to the
// front: for each mask of lanes kept (bit k: lane k), the byte shuffle that packs their
// 16-bit pair numbers, the byte shuffle that packs the low bytes of their 16-bit window
// answers, and their count, together in 64 bytes (one shift of the mask finds all three).
struct alignas(64) LanePacking {
    std::array<std::uint8_t, 16> pairs {};
    std::array<std::uint8_t, 16> windows {};
    std::ptrdiff_t count = 0; // as wide as a pointer: added to one
};
constexpr std::array<LanePacking, 256> makeLanePacking()
{
    std::array<LanePacking, 256> packing {};
    for (unsigned mask = 0; mask < 256; ++mask) {
        auto& pairs = packing[mask].pairs;
        auto& windows = packing[mask].windows;
        pairs.fill(0x80); // a shuffle index with its top bit set writes 0
        windows.fill(0x80);
        int kept = 0;
        for (int lane = 0; lane < 8; ++lane) {
            if (((mask >> lane) & 1u) == 0)
                continue;
            pairs[2 * kept] = std::uint8_t(2 * lane);
            pairs[2 * kept + 1] = std::uint8_t(2 * lane + 1);
            windows[kept] = std::uint8_t(2 * lane);
            ++kept;
        }
        packing[mask].count = kept;
    }
    return packing;
}
constexpr std::array<LanePacking, 256> Lane_Packing = makeLanePacking();

// The masks of appendNearParallelsAvx2 come with their lanes in the order 0, 1, 4, 5, 2, 3,
// 6, 7 (two fours of 64-bit tests taken to eight 32-bit lanes in one shuffle): for each
// such mask, the packing of the pair numbers of its lanes (in their own order) and their
// count, in 32 bytes.
struct alignas(32) MixedPacking {
    std::array<std::uint8_t, 16> pairs {};
    std::ptrdiff_t count = 0;
};
constexpr std::array<MixedPacking, 256> makeMixedPacking()
{
    constexpr int laneOfBit[8] = { 0, 1, 4, 5, 2, 3, 6, 7 };
    std::array<MixedPacking, 256> packing {};
    for (unsigned mixed = 0; mixed < 256; ++mixed) {
        unsigned mask = 0;
        for (int bit = 0; bit < 8; ++bit)
            mask |= ((mixed >> bit) & 1u) << laneOfBit[bit];
        packing[mixed].pairs = Lane_Packing[mask].pairs;
        packing[mixed].count = Lane_Packing[mask].count;
    }
    return packing;
}
constexpr std::array<MixedPacking, 256> Mixed_Packing = makeMixedPacking();

// The first pair numbers of a row, row | from to row | from + 7, as 16-bit values, and
// the eight lanes' indices from .. from + 7 as 32-bit values. The next row's, which starts
// a partner later or at the same one, are these plus 257 or 256 (and 1 or 0).
struct RowStart {
    __m128i pairs16;
    __m256i lane;
};
[[gnu::target("avx2")]] inline RowStart rowStart(int i, int from)
{
    const __m256i lane = _mm256_add_epi32(_mm256_set1_epi32(from), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const __m256i pairs = _mm256_or_si256(_mm256_set1_epi32(i << 8), lane);
    return { _mm_packus_epi32(_mm256_castsi256_si128(pairs), _mm256_extracti128_si256(pairs, 1)), lane };
}

// The eight kept lanes' entries written at `at` (sixteen bytes, past the kept ones zero).
[[gnu::target("avx2")]] inline void storePairs(std::uint16_t* at, __m128i pairs16, unsigned mask)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at),
        _mm_shuffle_epi8(pairs16, _mm_load_si128(reinterpret_cast<const __m128i*>(Lane_Packing[mask].pairs.data()))));
}

// The bins in the table of windows of four separations of appendNearLongitudesAvx2 (values
// at `at`). InCircle: the values are the sides' eighths, and a separation not a number
// (past the side's end) gives a negative number, taken to the padding bin by the caller.
template <bool InCircle>
[[gnu::target("avx2"), gnu::always_inline]] inline __m128i binsOfFour(__m256d firstValue, const double* at)
{
    const __m256d magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FFFFFFFFFFFFFFF));
    const __m256d difference = _mm256_and_pd(_mm256_sub_pd(firstValue, _mm256_loadu_pd(at)), magnitude);
    if constexpr (InCircle) {
        // Eight times the folded separation, exactly as eight times each step of it: the
        // sides' eighths are exact, and so is every difference of them (eight times the
        // difference of the values, rounded the same way), within the circle.
        const __m256d circle = _mm256_set1_pd(360 * Bins_Per_Degree);
        return _mm256_cvttpd_epi32(_mm256_min_pd(_mm256_sub_pd(circle, difference), difference));
    }
    // foldedSeparation: (360 - d < d) ? 360 - d : d, as std::min(d, 360 - d).
    const __m256d s = _mm256_min_pd(_mm256_sub_pd(_mm256_set1_pd(360), difference), difference);
    const __m256d scaled = _mm256_mul_pd(s, _mm256_set1_pd(Bins_Per_Degree));
    // binOf: the bin of s in 0..181, else the outside bin.
    const __m256d inside = _mm256_and_pd(
        _mm256_cmp_pd(s, _mm256_setzero_pd(), _CMP_GE_OQ), _mm256_cmp_pd(s, _mm256_set1_pd(181), _CMP_LE_OQ));
    return _mm256_cvttpd_epi32(_mm256_blendv_pd(_mm256_set1_pd(Outside_Bin), scaled, inside));
}

// The rows of a screen of two sides (row i: the second side's points from 0, AllPartners,
// else from i + 1), grouped by how many blocks of eight partners they take, so that the
// blocks of a row follow one another without a test: Screen::row<Blocks>(i) for 1 to 4
// blocks, settled when compiled, else row<0>(i) (found from the row).
template <bool AllPartners, typename Screen>
[[gnu::target("avx2"), gnu::always_inline]] inline void screenRows(Screen& screen, int rows, int partners)
{
    int i = 0;
    for (int blocks = ((AllPartners ? partners : partners - 1) + 7) / 8; blocks > 0 && i < rows; --blocks) {
        // The rows that take `blocks` blocks: all, or those with more than 8 (blocks - 1)
        // partners after them.
        const int end = AllPartners ? rows : std::min(rows, partners - 1 - 8 * (blocks - 1));
        switch (blocks) {
        case 1:
            for (; i < end; ++i)
                screen.template row<1>(i);
            break;
        case 2:
            for (; i < end; ++i)
                screen.template row<2>(i);
            break;
        case 3:
            for (; i < end; ++i)
                screen.template row<3>(i);
            break;
        case 4:
            for (; i < end; ++i)
                screen.template row<4>(i);
            break;
        default:
            for (; i < end; ++i)
                screen.template row<0>(i);
            break;
        }
    }
}

// appendNearLongitudes eight pairs at a time: the same separations, bins and answers, and
// the same entries in the same order. InCircle: every value of both sides within 0..360,
// so that every separation lies inside the table (the lanes past the side's end, not a
// number, take the bin past the outside one, which no window reaches); else the lanes
// past the end are left out by their index.
template <bool InCircle, bool AllPartners> struct LongitudeScreen {
    const double* firstValues; // the sides' eighths (InCircle) or values
    const double* values;
    int partners;
    const std::int32_t* answers;
    std::uint16_t* pairs;
    std::int8_t* windowBytes;
    std::ptrdiff_t count;
    // The next row's first pair numbers and lanes.
    RowStart start;

    // Row i: its blocks one after another (Blocks of them), or as many as it takes (0).
    template <int Blocks> [[gnu::target("avx2"), gnu::always_inline]] inline void row(int i)
    {
        constexpr int step = AllPartners ? 0 : 1;
        const __m256d firstValue = _mm256_set1_pd(firstValues[i]);
        const RowStart at = start;
        start = { _mm_add_epi16(at.pairs16, _mm_set1_epi16(std::int16_t(256 + step))),
            _mm256_add_epi32(at.lane, _mm256_set1_epi32(step)) };
        const int from = AllPartners ? 0 : i + 1;
        if constexpr (Blocks == 0) {
            __m128i pairs16 = at.pairs16;
            __m256i lane = at.lane;
            for (int j = from; j < partners; j += 8) {
                block(firstValue, j, pairs16, lane);
                pairs16 = _mm_add_epi16(pairs16, _mm_set1_epi16(8));
                lane = _mm256_add_epi32(lane, _mm256_set1_epi32(8));
            }
        } else {
            blocks<Blocks>(firstValue, from, at.pairs16, at.lane);
        }
    }
    template <int N>
    [[gnu::target("avx2"), gnu::always_inline]] inline void blocks(
        __m256d firstValue, int j, __m128i pairs16, __m256i lane)
    {
        block(firstValue, j, pairs16, lane);
        if constexpr (N > 1)
            blocks<N - 1>(firstValue, j + 8, _mm_add_epi16(pairs16, _mm_set1_epi16(8)),
                InCircle ? lane : _mm256_add_epi32(lane, _mm256_set1_epi32(8)));
    }
    // The eight pairs of the row from partner j (pair numbers pairs16, lane indices lane).
    [[gnu::target("avx2"), gnu::always_inline]] inline void block(
        __m256d firstValue, int j, __m128i pairs16, __m256i lane)
    {
        __m256i bins = _mm256_inserti128_si256(_mm256_castsi128_si256(binsOfFour<InCircle>(firstValue, values + j)),
            binsOfFour<InCircle>(firstValue, values + j + 4), 1);
        // Not a number (past the end) takes the padding bin: as an unsigned number, its
        // bin is above every other.
        if constexpr (InCircle)
            bins = _mm256_min_epu32(bins, _mm256_set1_epi32(Padding_Bin));
        const __m256i answer
            = _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), answers, bins, _mm256_set1_epi32(-1), 4);
        // Kept: in some window's reach (every answer but No_Window is negative) and
        // (outside the circle) not past the last lane.
        __m256i kept = answer;
        if constexpr (!InCircle)
            kept = _mm256_andnot_si256(_mm256_cmpgt_epi32(lane, _mm256_set1_epi32(partners - 1)), kept);
        const auto mask = unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(kept)));
        storePairs(pairs + count, pairs16, mask);
        // The answers as 16-bit values (they fit), their low bytes packed.
        _mm_storel_epi64(reinterpret_cast<__m128i*>(windowBytes + count),
            _mm_shuffle_epi8(_mm_packs_epi32(_mm256_castsi256_si128(answer), _mm256_extracti128_si256(answer, 1)),
                _mm_load_si128(reinterpret_cast<const __m128i*>(Lane_Packing[mask].windows.data()))));
        count += Lane_Packing[mask].count;
    }
};

} // namespace

template <bool InCircle, bool AllPartners>
[[gnu::target("avx2")]] int appendNearLongitudesAvx2(
    NearLongitudes& near, const Side& first, const Side& second, const Windows& windows)
{
    LongitudeScreen<InCircle, AllPartners> screen { (InCircle ? first.eighths : first.value).data(),
        (InCircle ? second.eighths : second.value).data(), second.size, windows.answer32.data(), near.pair.data(),
        near.window.data(), 0, rowStart(0, AllPartners ? 0 : 1) };
    screenRows<AllPartners>(screen, first.size, second.size);
    return int(screen.count);
}

namespace {

// appendNearParallels eight values at a time (past the side's end not a number: no lane
// there is kept).
template <bool AllPartners> struct ParallelScreen {
    const double* firstAbsolute;
    const double* absolute;
    int partners;
    double orb;
    std::uint16_t* pairs;
    std::ptrdiff_t count;
    // The next row's first pair numbers.
    __m128i start;

    template <int Blocks> [[gnu::target("avx2"), gnu::always_inline]] inline void row(int i)
    {
        constexpr int step = AllPartners ? 0 : 1;
        const __m256d a1 = _mm256_set1_pd(firstAbsolute[i]);
        const __m128i at = start;
        start = _mm_add_epi16(at, _mm_set1_epi16(std::int16_t(256 + step)));
        const int from = AllPartners ? 0 : i + 1;
        if constexpr (Blocks == 0) {
            __m128i pairs16 = at;
            for (int j = from; j < partners; j += 8) {
                block(a1, j, pairs16);
                pairs16 = _mm_add_epi16(pairs16, _mm_set1_epi16(8));
            }
        } else {
            blocks<Blocks>(a1, from, at);
        }
    }
    template <int N> [[gnu::target("avx2"), gnu::always_inline]] inline void blocks(__m256d a1, int j, __m128i pairs16)
    {
        block(a1, j, pairs16);
        if constexpr (N > 1)
            blocks<N - 1>(a1, j + 8, _mm_add_epi16(pairs16, _mm_set1_epi16(8)));
    }
    [[gnu::target("avx2"), gnu::always_inline]] inline void block(__m256d a1, int j, __m128i pairs16)
    {
        const __m256d magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FFFFFFFFFFFFFFF));
        const __m256d limit = _mm256_set1_pd(orb);
        const __m256d low = _mm256_and_pd(_mm256_sub_pd(a1, _mm256_loadu_pd(absolute + j)), magnitude);
        const __m256d high = _mm256_and_pd(_mm256_sub_pd(a1, _mm256_loadu_pd(absolute + j + 4)), magnitude);
        // The eight tests' low halves in one vector: lanes 0, 1, 4, 5, 2, 3, 6, 7.
        const unsigned mixed
            = unsigned(_mm256_movemask_ps(_mm256_shuffle_ps(_mm256_castpd_ps(_mm256_cmp_pd(low, limit, _CMP_LE_OQ)),
                _mm256_castpd_ps(_mm256_cmp_pd(high, limit, _CMP_LE_OQ)), 0x88)));
        const MixedPacking& packing = Mixed_Packing[mixed];
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pairs + count),
            _mm_shuffle_epi8(pairs16, _mm_load_si128(reinterpret_cast<const __m128i*>(packing.pairs.data()))));
        count += packing.count;
    }
};

} // namespace

template <bool AllPartners>
[[gnu::target("avx2")]] int appendNearParallelsAvx2(NearPairs& near, const Side& first, const Side& second, double orb)
{
    ParallelScreen<AllPartners> screen { first.absolute.data(), second.absolute.data(), second.size, orb, near.data(),
        0, rowStart(0, AllPartners ? 0 : 1).pairs16 };
    screenRows<AllPartners>(screen, first.size, second.size);
    return int(screen.count);
}

namespace {

// The exact angle and code of each window, as numbers for the vector unit, read by the
// window's answer from Window_Slots on (the arrays reach that far).
struct WindowNumbers {
    std::array<double, Windows::Window_Slots> angle {}, code {};
};
constexpr WindowNumbers makeWindowNumbers()
{
    WindowNumbers w;
    for (std::size_t i = 0; i < std::size(Long_Aspects); ++i) {
        w.angle[i] = Long_Aspects[i].angle;
        w.code[i] = Long_Aspects[i].code;
    }
    return w;
}
constexpr WindowNumbers Window_Numbers = makeWindowNumbers();

// values[index] for four indices.
[[gnu::target("avx2")]] inline __m256d gather(const double* values, __m128i index)
{
    const __m256d all = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
    return _mm256_mask_i32gather_pd(_mm256_setzero_pd(), values, index, all, 8);
}

// !sameSide of four pairs of values, in the sign bit of each lane (the other bits are not
// to be read): set where either value is 0 or not a number (neither above nor below 0),
// else where the two signs differ.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256d notSameSides(__m256d a, __m256d b)
{
    const __m256d zero = _mm256_setzero_pd();
    return _mm256_or_pd(
        _mm256_xor_pd(a, b), _mm256_or_pd(_mm256_cmp_pd(a, zero, _CMP_EQ_UQ), _mm256_cmp_pd(b, zero, _CMP_EQ_UQ)));
}

// What storeAspectsAvx2 reads and writes, in locals: the stores through the columns cannot
// change them.
struct StoreLanes {
    const std::uint16_t* found;
    const std::int8_t* windows;
    const double *firstValue, *secondValue;
    const double *firstLater, *secondLater;
    const double *firstPoint, *secondPoint;
    double *planet1, *planet2, *aspCode, *orbs;
};

// Four lanes of v written at `at`: all four (Whole), else the lanes of `live`.
template <bool Whole>
[[gnu::target("avx2"), gnu::always_inline]] inline void putLanes(double* at, __m256i live, __m256d v)
{
    if constexpr (Whole)
        _mm256_storeu_pd(at, v);
    else
        _mm256_maskstore_pd(at, live, v);
}

// storeAspectsAvx2 of the four aspects from k (Whole), or of the lanes of `live` among
// them; true where one of them is an opposition across 180 that the joined tests leave
// open (it is then to be settled as applyingSign settles it).
template <Coordinate C, bool SolarArc, bool SecondStays, bool Whole>
[[gnu::target("avx2"), gnu::always_inline]] inline bool storeFour(const StoreLanes& s, int k, __m256i live)
{
    const __m256d magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FFFFFFFFFFFFFFF));
    const __m128i pairs = _mm_cvtepu16_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(s.found + k)));
    const __m128i i = _mm_srli_epi32(pairs, 8), j = _mm_and_si128(pairs, _mm_set1_epi32(0xFF));
    const __m256d v1 = gather(s.firstValue, i);
    const __m256d v2 = gather(s.secondValue, j);
    const __m256d p1 = gather(s.firstLater, i);
    // (A second side that stays: its later values are its values.)
    const __m256d p2 = SecondStays ? v2 : gather(s.secondLater, j);
    // The points first: nothing after needs the indices.
    putLanes<Whole>(s.planet1 + k, live, gather(s.firstPoint, i));
    putLanes<Whole>(s.planet2 + k, live, gather(s.secondPoint, j));
    const __m256d difference = _mm256_sub_pd(v1, v2), newDifference = _mm256_sub_pd(p1, p2);
    // Applying and left open where the sign bit of a lane is set (the tests' other bits
    // are not read).
    __m256d code, separation, applying, undecided = _mm256_setzero_pd();
    if constexpr (isLongitude(C)) {
        std::int32_t windowBytes;
        std::memcpy(&windowBytes, s.windows + k, 4);
        const __m128i window = _mm_cvtepi8_epi32(_mm_cvtsi32_si128(windowBytes));
        const __m256d angle = gather(Window_Numbers.angle.data() + Windows::Window_Slots, window);
        code = gather(Window_Numbers.code.data() + Windows::Window_Slots, window);
        // The folded separation, as the screen made it.
        const __m256d circle = _mm256_set1_pd(360);
        const __m256d oldAbs = _mm256_and_pd(difference, magnitude);
        const __m256d folded = _mm256_min_pd(_mm256_sub_pd(circle, oldAbs), oldAbs);
        const __m256d deviation = _mm256_sub_pd(folded, angle);
        separation = _mm256_and_pd(deviation, magnitude);
        // The later position measured from the same aspect.
        const __m256d newAbs = _mm256_and_pd(newDifference, magnitude);
        const __m256d newFolded = _mm256_min_pd(_mm256_sub_pd(circle, newAbs), newAbs);
        const __m256d newDeviation = _mm256_sub_pd(newFolded, angle);
        const __m256d newSeparation = _mm256_and_pd(newDeviation, magnitude);
        const __m256d ten = _mm256_set1_pd(10), past = _mm256_set1_pd(350);
        const __m256d acrossAries = _mm256_or_pd(
            _mm256_and_pd(_mm256_cmp_pd(difference, ten, _CMP_LT_OQ), _mm256_cmp_pd(newDifference, past, _CMP_GT_OQ)),
            _mm256_and_pd(_mm256_cmp_pd(difference, past, _CMP_GT_OQ), _mm256_cmp_pd(newDifference, ten, _CMP_LT_OQ)));
        applying = _mm256_or_pd(_mm256_or_pd(_mm256_cmp_pd(newSeparation, separation, _CMP_LE_OQ), acrossAries),
            _mm256_or_pd(notSameSides(deviation, newDeviation), notSameSides(difference, newDifference)));
        // Across 180: one of the two on each side of it. Taken wider where a value is not
        // a number (the lanes left open are settled one by one, as applyingSign does).
        const __m256d half = _mm256_set1_pd(180);
        const __m256d across180
            = _mm256_xor_pd(_mm256_cmp_pd(oldAbs, half, _CMP_LT_OQ), _mm256_cmp_pd(newAbs, half, _CMP_LT_OQ));
        undecided = _mm256_andnot_pd(applying, across180);
    } else {
        const __m256d deviation = _mm256_sub_pd(_mm256_and_pd(v1, magnitude), _mm256_and_pd(v2, magnitude));
        separation = _mm256_and_pd(deviation, magnitude);
        const __m256d zero = _mm256_setzero_pd();
        const __m256d contrary
            = _mm256_xor_pd(_mm256_cmp_pd(v1, zero, _CMP_LT_OQ), _mm256_cmp_pd(v2, zero, _CMP_LT_OQ));
        code = _mm256_blendv_pd(_mm256_set1_pd(7), _mm256_set1_pd(18), contrary);
        const __m256d newDeviation = _mm256_sub_pd(_mm256_and_pd(p1, magnitude), _mm256_and_pd(p2, magnitude));
        applying = _mm256_or_pd(_mm256_cmp_pd(_mm256_and_pd(newDeviation, magnitude), separation, _CMP_LE_OQ),
            _mm256_or_pd(notSameSides(deviation, newDeviation), notSameSides(difference, newDifference)));
    }
    __m256d sign = _mm256_blendv_pd(_mm256_set1_pd(-1), _mm256_set1_pd(1), applying);
    if constexpr (SolarArc)
        sign = _mm256_set1_pd(1);
    putLanes<Whole>(s.aspCode + k, live, code);
    putLanes<Whole>(s.orbs + k, live, _mm256_mul_pd(sign, separation));
    return !SolarArc && _mm256_movemask_pd(undecided) != 0;
}

} // namespace

// storeAspects four aspects at a time: the same tests joined the same way (applyingSign),
// lane by lane; an opposition across 180 that the joined tests do not settle is settled as
// applyingSign does. The last four may reach past the list's end: those lanes (read from
// the three harmless entries the search puts there) are not stored. SolarArc: in.solarArc
// (every aspect applying), settled when the function is compiled; SecondStays: the second
// side's later values are its values (in.secondLater is in.secondValue).
template <Coordinate C, bool SolarArc, bool SecondStays>
[[gnu::target("avx2")]] void storeAspectsAvx2(const StoreInput& in, const Columns& out, int to)
{
    const StoreLanes s { in.found.data(), in.longitudes.window.data(), in.firstValue, in.secondValue, in.firstLater,
        in.secondLater, in.firstPoint, in.secondPoint, out.planet1, out.planet2, out.aspCode, out.orbs };
    int k = 0;
    for (; k + 4 <= to; k += 4)
        if (storeFour<C, SolarArc, SecondStays, true>(s, k, __m256i {}))
            storeAspects<C>(in, out, k, k + 4);
    if (k < to) {
        // The last aspects: the lanes past the list's end are not stored.
        const __m256i live = _mm256_cmpgt_epi64(_mm256_set1_epi64x(to - k), _mm256_setr_epi64x(0, 1, 2, 3));
        if (storeFour<C, SolarArc, SecondStays, false>(s, k, live))
            storeAspects<C>(in, out, k, to);
    }
}

namespace {

// The lanes of two masks of 32-bit lanes each joined, together: a's in the low half, b's
// in the high half.
[[gnu::target("avx2")]] inline std::uint64_t joinedLanes(__m256i a, __m256i b)
{
    // In each half of the vector: a0 | a2, b0 | b2, a1 | a3, b1 | b3.
    const __m256i halves = _mm256_or_si256(_mm256_unpacklo_epi32(a, b), _mm256_unpackhi_epi32(a, b));
    __m128i joined = _mm_or_si128(_mm256_castsi256_si128(halves), _mm256_extracti128_si256(halves, 1));
    joined = _mm_or_si128(joined, _mm_unpackhi_epi64(joined, joined));
    return std::uint64_t(_mm_cvtsi128_si64(joined));
}

// The bits of eight pairs' first and second indices (256 i + j as 32-bit lanes) joined to
// the lanes' masks.
[[gnu::target("avx2"), gnu::always_inline]] inline void takePairs(__m256i ij, __m256i& firstBits, __m256i& secondBits)
{
    const __m256i one = _mm256_set1_epi32(1);
    firstBits = _mm256_or_si256(firstBits, _mm256_sllv_epi32(one, _mm256_srli_epi32(ij, 8)));
    secondBits = _mm256_or_si256(secondBits, _mm256_sllv_epi32(one, _mm256_and_si256(ij, _mm256_set1_epi32(0xFF))));
}

} // namespace

// fillSide from the chart's pairable points in the side's kind of coordinate, four points
// at a time: the same side when every point has a value, else false (the side then to be
// filled one point at a time).
template <Coordinate C>
[[gnu::target("avx2")]] bool fillSideAvx2(
    Side& side, const PairablePoints& points, bool transit, const ChartResults& results)
{
    const double* const values = positionsOf(transit, C, results).data();
    const int size = points.size;
    const __m256d magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FFFFFFFFFFFFFFF));
    const __m256d noValue = _mm256_set1_pd(No_Value), zero = _mm256_setzero_pd(), circle = _mm256_set1_pd(360);
    const __m256i laneIndex = _mm256_setr_epi64x(0, 1, 2, 3);
    const __m256d every = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
    __m256d missing = zero, inCircle = every;
    for (int i = 0; i < size; i += 4) {
        const __m256d live = _mm256_castsi256_pd(_mm256_cmpgt_epi64(_mm256_set1_epi64x(size - i), laneIndex));
        const __m256d v = _mm256_mask_i32gather_pd(
            zero, values, _mm_loadu_si128(reinterpret_cast<const __m128i*>(points.index.data() + i)), every, 8);
        missing = _mm256_or_pd(missing, _mm256_and_pd(live, _mm256_cmp_pd(v, noValue, _CMP_EQ_OQ)));
        if constexpr (isLongitude(C)) {
            // (v >= 0) & (v <= 360) of every live lane.
            const __m256d within
                = _mm256_and_pd(_mm256_cmp_pd(v, zero, _CMP_GE_OQ), _mm256_cmp_pd(v, circle, _CMP_LE_OQ));
            inCircle = _mm256_and_pd(inCircle, _mm256_or_pd(within, _mm256_andnot_pd(live, inCircle)));
            _mm256_storeu_pd(side.eighths.data() + i, _mm256_mul_pd(v, _mm256_set1_pd(Bins_Per_Degree)));
        } else {
            _mm256_storeu_pd(side.absolute.data() + i, _mm256_and_pd(v, magnitude));
        }
        _mm256_storeu_pd(side.value.data() + i, v);
        _mm256_storeu_pd(side.later.data() + i, v);
        _mm256_storeu_pd(side.number.data() + i, _mm256_loadu_pd(points.number.data() + i));
    }
    if (_mm256_movemask_pd(missing) != 0)
        return false;
    side.point = points.point;
    constexpr double none = std::numeric_limits<double>::quiet_NaN();
    std::fill_n(side.value.begin() + size, 8, none);
    std::fill_n((isLongitude(C) ? side.eighths : side.absolute).begin() + size, 8, none);
    side.size = size;
    side.known = points.stays;
    side.inCircle = _mm256_movemask_pd(inCircle) == 0xF;
    side.hourCovered = -1;
    return true;
}
template bool fillSideAvx2<Coordinate::Long>(Side&, const PairablePoints&, bool, const ChartResults&);
template bool fillSideAvx2<Coordinate::Decl>(Side&, const PairablePoints&, bool, const ChartResults&);
template bool fillSideAvx2<Coordinate::HLong>(Side&, const PairablePoints&, bool, const ChartResults&);
template bool fillSideAvx2<Coordinate::HLat>(Side&, const PairablePoints&, bool, const ChartResults&);

template int appendNearLongitudesAvx2<true, true>(NearLongitudes&, const Side&, const Side&, const Windows&);
template int appendNearLongitudesAvx2<false, true>(NearLongitudes&, const Side&, const Side&, const Windows&);
template int appendNearLongitudesAvx2<true, false>(NearLongitudes&, const Side&, const Side&, const Windows&);
template int appendNearLongitudesAvx2<false, false>(NearLongitudes&, const Side&, const Side&, const Windows&);
template int appendNearParallelsAvx2<true>(NearPairs&, const Side&, const Side&, double);
template int appendNearParallelsAvx2<false>(NearPairs&, const Side&, const Side&, double);

// The stores of each coordinate with every aspect applying (a solar arc, transit-natal), in
// a transit-natal pair, and in a pair of one chart's points.
template void storeAspectsAvx2<Coordinate::Long, true, true>(const StoreInput&, const Columns&, int);
template void storeAspectsAvx2<Coordinate::Long, false, true>(const StoreInput&, const Columns&, int);
template void storeAspectsAvx2<Coordinate::Long, false, false>(const StoreInput&, const Columns&, int);
template void storeAspectsAvx2<Coordinate::Decl, true, true>(const StoreInput&, const Columns&, int);
template void storeAspectsAvx2<Coordinate::Decl, false, true>(const StoreInput&, const Columns&, int);
template void storeAspectsAvx2<Coordinate::Decl, false, false>(const StoreInput&, const Columns&, int);
template void storeAspectsAvx2<Coordinate::HLong, true, true>(const StoreInput&, const Columns&, int);
template void storeAspectsAvx2<Coordinate::HLong, false, true>(const StoreInput&, const Columns&, int);
template void storeAspectsAvx2<Coordinate::HLong, false, false>(const StoreInput&, const Columns&, int);
template void storeAspectsAvx2<Coordinate::HLat, true, true>(const StoreInput&, const Columns&, int);
template void storeAspectsAvx2<Coordinate::HLat, false, true>(const StoreInput&, const Columns&, int);
template void storeAspectsAvx2<Coordinate::HLat, false, false>(const StoreInput&, const Columns&, int);

[[gnu::target("avx2")]] int pointsOfAvx2(const NearPairs& pairs, int count, std::uint64_t& first, std::uint64_t& second)
{
    const __m256i one = _mm256_set1_epi64x(1), low = _mm256_set1_epi64x(0xFF);
    __m256i firstBits = _mm256_setzero_si256(), secondBits = _mm256_setzero_si256();
    int k = 0;
    for (; k + 4 <= count; k += 4) {
        const __m256i ij = _mm256_cvtepu16_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pairs.data() + k)));
        firstBits = _mm256_or_si256(firstBits, _mm256_sllv_epi64(one, _mm256_srli_epi64(ij, 8)));
        secondBits = _mm256_or_si256(secondBits, _mm256_sllv_epi64(one, _mm256_and_si256(ij, low)));
    }
    alignas(32) std::array<std::uint64_t, 4> f, s;
    _mm256_store_si256(reinterpret_cast<__m256i*>(f.data()), firstBits);
    _mm256_store_si256(reinterpret_cast<__m256i*>(s.data()), secondBits);
    first |= f[0] | f[1] | f[2] | f[3];
    second |= s[0] | s[1] | s[2] | s[3];
    return k;
}

// (Each index a bit of a 32-bit lane. The eight slots past the last pair are given index
// 255, whose bit no lane keeps, first, so that the last eight read are whole.)
[[gnu::target("avx2")]] void pointsOfNarrowAvx2(
    NearPairs& pairs, int count, std::uint64_t& first, std::uint64_t& second)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pairs.data() + count), _mm_set1_epi16(-1));
    __m256i firstBits = _mm256_setzero_si256(), secondBits = _mm256_setzero_si256();
    for (int k = 0; k < count; k += 8)
        takePairs(_mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pairs.data() + k))), firstBits,
            secondBits);
    const std::uint64_t both = joinedLanes(firstBits, secondBits);
    first |= both & 0xFFFFFFFFu;
    second |= both >> 32;
}

} // namespace engine::aspectsearch

#endif

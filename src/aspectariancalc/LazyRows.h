#pragma once
// Rows of values made on first use, one bit per slot saying which were made: the day
// finder's memos (each point's hourly samples, hour parts and motions; each point's
// ranges, natal partners, own hours, name and motion test), each worked out at most once a
// day, most of them never. The values are left unset until made, as the finder is made
// afresh for every day and most of its rows are never asked for: the rows cost their masks
// until then, which lie together (one row by default; a row for each point where each has
// a value an hour, say).
//
// owner: its finder. Rows serve one thread.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

namespace aspectariancalc {

template <class T, int Size, int Rows = 1> class LazyRows {
    static_assert(Size > 0 && Size <= 64, "a row's slots are the bits of a 64-bit mask");
    static_assert(Rows > 0);
    using Mask = std::conditional_t<(Size <= 32), std::uint32_t, std::uint64_t>;

public:
    LazyRows() = default;
    LazyRows(const LazyRows&) = delete;
    LazyRows& operator=(const LazyRows&) = delete;
    ~LazyRows()
    {
        if constexpr (!std::is_trivially_destructible_v<T>)
            for (int row = 0; row < Rows; ++row)
                for (Mask left = made_[row]; left; left &= left - 1)
                    slot(row, std::countr_zero(left))->~T();
    }

    // Value k (0 <= k < Size) of a row (0 <= row < Rows), made by make() (which returns a T)
    // on first use. The making is in line: a row whose making is long calls a function
    // kept out of line.
    template <class Make> const T& get(int row, int k, Make&& make)
    {
        if (!made(row, k)) {
            ::new (static_cast<void*>(&storage_[row][k])) T(make());
            made_[row] |= Mask(1) << k;
        }
        return *slot(row, k);
    }
    template <class Make> const T& get(int k, Make&& make) { return get(0, k, static_cast<Make&&>(make)); }
    // Whether value k of a row was made, and the value where it was.
    bool made(int row, int k) const { return (made_[row] >> k) & 1; }
    const T* find(int row, int k) const { return made(row, k) ? slot(row, k) : nullptr; }

private:
    T* slot(int row, int k) { return std::launder(reinterpret_cast<T*>(&storage_[row][k])); }
    const T* slot(int row, int k) const { return std::launder(reinterpret_cast<const T*>(&storage_[row][k])); }

    struct alignas(T) Storage {
        std::byte bytes[sizeof(T)];
    };
    std::array<Mask, Rows> made_ {}; // bit k of a row: its value k made
    std::array<std::array<Storage, Size>, Rows> storage_; // left unset until made
};

} // namespace aspectariancalc

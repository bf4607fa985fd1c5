#pragma once
// A row of values made on first use, one bit per slot saying which were made: the day
// finder's memos (each point's hourly samples, hour parts and motions; each point's
// ranges, natal partners, own hours, name and motion test), each worked out at most once a
// day, most of them never. The values are left unset until made, as the finder is made
// afresh for every day and most of its rows are never asked for: a row costs its mask
// until then.
//
// owner: its finder. A row serves one thread.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

namespace aspectariancalc {

template <class T, int Size> class LazyRow {
    static_assert(Size > 0 && Size <= 64, "a row's slots are the bits of a 64-bit mask");
    using Mask = std::conditional_t<(Size <= 32), std::uint32_t, std::uint64_t>;

public:
    LazyRow() = default;
    LazyRow(const LazyRow&) = delete;
    LazyRow& operator=(const LazyRow&) = delete;
    ~LazyRow()
    {
        if constexpr (!std::is_trivially_destructible_v<T>)
            for (Mask left = made_; left; left &= left - 1)
                slot(std::countr_zero(left))->~T();
    }

    // Value k (0 <= k < Size), made by make() (which returns a T) on first use. The making
    // is in line: a row whose making is long calls a function kept out of line.
    template <class Make> const T& get(int k, Make&& make)
    {
        if (!made(k)) {
            ::new (static_cast<void*>(&storage_[k])) T(make());
            made_ |= Mask(1) << k;
        }
        return *slot(k);
    }
    // Whether value k was made, and the value where it was.
    bool made(int k) const { return (made_ >> k) & 1; }
    const T* find(int k) const { return made(k) ? slot(k) : nullptr; }

private:
    T* slot(int k) { return std::launder(reinterpret_cast<T*>(&storage_[k])); }
    const T* slot(int k) const { return std::launder(reinterpret_cast<const T*>(&storage_[k])); }

    struct alignas(T) Storage {
        std::byte bytes[sizeof(T)];
    };
    std::array<Storage, Size> storage_; // left unset until made
    Mask made_ = 0; // bit k: value k made
};

} // namespace aspectariancalc

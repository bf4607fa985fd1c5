#pragma once
// DayArray: one ephemeris day array, single-precision cells by (day index, point), every
// cell 0 until written.
//
// The four arrays together are about 95 MB while only the few selected extra bodies are
// ever written, so the cells come from calloc (zero pages the system maps on first touch)
// and each point's days are stored together: loading a body touches only its own column.
#include <cstddef>
#include <cstdlib>
#include <memory>

namespace engine {

class DayArray {
public:
    DayArray() = default;

    // Dimensions the array afresh, days 0..lastDay by points 0..lastPoint, every cell 0.
    // Returns false (and leaves the array empty) when the memory cannot be had.
    bool dimension(int lastDay, int lastPoint);
    void clear()
    {
        cells_.reset();
        lastDay_ = lastPoint_ = -1;
    }

    bool empty() const { return !cells_; }
    int lastDay() const { return lastDay_; }
    int lastPoint() const { return lastPoint_; }
    bool contains(long long day, int point) const
    {
        return cells_ && day >= 0 && day <= lastDay_ && point >= 0 && point <= lastPoint_;
    }

    // Unchecked access; callers test contains() where the index comes from outside.
    float operator()(long long day, int point) const { return cells_[offset(day, point)]; }
    float& operator()(long long day, int point) { return cells_[offset(day, point)]; }
    // The cell, or 0 for an index outside the array.
    float at(long long day, int point) const { return contains(day, point) ? (*this)(day, point) : 0.0f; }
    // The days of one point, contiguous (lastDay() + 1 cells).
    float* column(int point) { return cells_.get() + static_cast<std::size_t>(point) * rows(); }
    const float* column(int point) const { return cells_.get() + static_cast<std::size_t>(point) * rows(); }

private:
    struct FreeCells {
        void operator()(float* cells) const { std::free(cells); }
    };
    std::size_t rows() const { return static_cast<std::size_t>(lastDay_) + 1; }
    std::size_t offset(long long day, int point) const
    {
        return static_cast<std::size_t>(point) * rows() + static_cast<std::size_t>(day);
    }

    std::unique_ptr<float[], FreeCells> cells_;
    int lastDay_ = -1;
    int lastPoint_ = -1;
};

} // namespace engine

/*
 * Allocates a day array's zeroed cells.
 */
#include "engine/DayArray.h"

namespace engine {

bool DayArray::dimension(int lastDay, int lastPoint)
{
    // Cleared first, so every failure leaves it empty.
    clear();
    if (lastDay < 0 || lastPoint < 0)
        return false;
    // Bounds are inclusive: lastDay 2, lastPoint 3 give 12 cells.
    const std::size_t count = (static_cast<std::size_t>(lastDay) + 1) * (static_cast<std::size_t>(lastPoint) + 1);
    cells_.reset(static_cast<float*>(std::calloc(count, sizeof(float))));
    if (!cells_)
        return false;
    lastDay_ = lastDay;
    lastPoint_ = lastPoint;
    return true;
}

} // namespace engine

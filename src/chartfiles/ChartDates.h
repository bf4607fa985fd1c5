#pragma once
// The chart dates as the chart headers show them.
#include <QString>

namespace chartfiles {

// "dd mmm yyyy" of a chart date text as the input readers write it (m/d/yyyy, or d/m/yyyy
// in day-month order), built from its numbers, never through the system's date settings.
QString headerDateText(const QString& dateText);

} // namespace chartfiles

#pragma once
// The current chart's date conversions: what the windows convert is kept as the last date
// conversion (engine::Current.LastDate), which the ephemeris table window puts into its
// start box when it opens.
#include "engine/Formatting.h"

#include <QString>

namespace chartdata {

// The date of jd in the program's date order (engine::JD_To_Date_Text), kept as the last
// date conversion.
QString convertedDate(double jd);
// engine::JD_To_Date_and_Time in the program's date order, its date kept likewise.
engine::DateAndTime convertedDateAndTime(double instant);

} // namespace chartdata

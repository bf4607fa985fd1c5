#pragma once
// The failures of the engine's procedures as values. The engine shows no message: a
// procedure that meets a failure returns (or collects) it, and its caller shows it where
// the program shows it, as the message box of platform/Message.h with the same words,
// style and title, or leaves it unsaid where a run goes on past a bad record.
#include "platform/Message.h"

#include <vector>

namespace engine {

using Error = platform::Message;
// Failures in the order met.
using Errors = std::vector<Error>;

// "You have entered a date outside the range of my ephemeris. Please enter another date."
// (critical, "Error - Some Data Produced Is Inaccurate"): a position lookup refused the
// instant.
Error outsideEphemerisError();
// The same for an instant `jd`; one from 1 January 1750 to the end of 1899 while the
// 1750-1900 set is not loaded adds the menu item that loads it:
// "... Please enter another date.\r\n\r\nDates from 1750 to 1899 need the 1750-1900
// ephemeris: choose Data > "1750-1900 Ephemeris", then Recalc."
Error outsideEphemerisError(double jd);

} // namespace engine

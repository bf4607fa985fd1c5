#pragma once
// The aspect values over the aspect grids: the hourly sums of one date read from the rows
// the two grid windows show.
#include <QString>

namespace aspectarian {

// Hourly_Aspect_Values anew for Date_Text (a date text in the program's date order) from
// the rows of DataGrdLongAspects and DataGrdDeclAspects as they stand (a grid window not
// loaded is loaded, which fills it for the current display mode) and the value tables.
void Sum_Hourly_Aspect_Values(const QString& Date_Text);

} // namespace aspectarian

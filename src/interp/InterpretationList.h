#pragma once
// The interpretation list behind OutputD3: the texts a row click on the point-aspect list
// looks up while the two-chart wheel is shown, written newest first after an empty line
// to reports/lastpage3.txt and shown in OutputD3. State: interp::InterpLists.
#include <QString>

namespace interp {

// Empties the display list (count 0, two empty entries); the full list stays.
void Clear_Interp_List();
// Appends text to both lists. At 32767 texts: "Buffer cannot hold any more data." (title
// "Warning!") and nothing is added.
void Add_Interp_To_List(const QString& text);
// Writes reports/lastpage3.txt from the display list, loads it into OutputD3.RichText1
// and shows OutputD3 ("Interpretation"). Nothing while OutputD3 is minimized or no text
// was ever added. A page that cannot be written raises platform::RuntimeError.
void Display_Interp_List();

} // namespace interp

#pragma once
// Chart time stepping: moves the natal or the transit chart (InputD's marker txtNatTran,
// "t" the transit chart) by the step typed in InputD's txtDelta, writes the new date and
// time into that chart's boxes and recomputes (CalculateCharts).
//
// Step texts: a number and an optional unit letter, looked for anywhere in the lower-cased
// text in the order y, m, h, n (anything else: days). A whole number of years or months
// steps the year or month box (31 January + 1m = 3 March); a fraction counts 365 or 30
// days. "10min" is ten months (it holds an m); "2 days" is two years (it holds a y).
namespace chartdata {

// direction: +1 forward, -1 back (it multiplies the signed step).
void Step_Chart_Time(const int& direction);

// After a year or month step: the chart's date boxes as a Julian day again (an impossible
// date such as 31 February rolls over), at the clock time of the last computation, written
// back through Write_Chart_Time_Boxes. A box that holds no whole number is refused with a
// message and nothing is written; false then.
bool Reread_Chart_Date();

// Writes jd (a Julian day of local clock time) into the chart's date and time boxes and
// A.M./P.M. buttons: the clock time rounded to the minute on the 12-hour clock; a minute
// that rounds to 60 carries into the hour, the half day and the date.
void Write_Chart_Time_Boxes(const double& jd);

} // namespace chartdata

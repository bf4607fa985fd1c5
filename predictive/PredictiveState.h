#pragma once
// Shared state owned by the predictive and special charts, grouped by lifetime. The mode
// flags that the chart computation reads (progressions, solar arc, sidereal zodiac) are
// the engine's inline variables engine::Predictive and engine::Sidereal (this subsystem
// writes them); what follows is read by nobody else.
//
// owner: predictive. Each struct is one inline variable; `X = {}` resets it.
#include "core/AppState.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace predictive {

// owner: predictive (CalcMoonAspectarian and its two steps). The void-of-course run's own
// hourly table and event lists (never the aspectarian's or the engine's station tables).
// Station_Table(p, h): geocentric longitude of point p at hour h (0..24, universal time)
// of the day in hand; rows 1..12 but 11. Day_Event_Lines: the day's event lines (0 ..
// Day_Event_Count - 1); Event_Lines: the run's lines in time order, entry 0 empty, lines
// at 1 .. Event_Count - 1. The options are the window's, read as the run starts.
struct VocMoonState {
    std::array<std::array<double, 25>, core::Num_Points + 1> Station_Table {};
    QStringList Day_Event_Lines;
    int Day_Event_Count = 0;
    QStringList Event_Lines { QString() };
    int Event_Count = 1;
    QString Date_Text; // the day's date, "dd mmm yyyy"
    bool Include_30 = false, Include_150 = false, Include_Chiron = false;
    QString Selection; // Geo_Opts as the run started
};
inline VocMoonState VocMoon;

// owner: predictive (frmArabicParts writes the mode; Calc_Arabic_Parts and
// Report_Arabic_Part rebuild the rest on every run).
struct ArabicPartsState {
    std::int16_t Arabic_Formula_Mode = 2; // 0 day formulas, 1 night formulas, 2 by the Sun
    std::array<double, core::Num_Points + 1> Arabic_Positions {}; // natal geocentric longitudes
    QStringList Arabic_Part_Names = QStringList(201);
    std::int16_t Arabic_Part_Index = 1;
    QString Arabic_Report_Text; // header and the two-column table
    QString Arabic_Aspect_Text; // one line per aspect
    std::int16_t Arabic_Left_Column = -1; // True (-1): the next entry goes left
};
inline ArabicPartsState ArabicParts;

} // namespace predictive

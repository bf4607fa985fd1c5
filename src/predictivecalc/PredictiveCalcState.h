#pragma once
// Shared state of the predictive computations without windows. Each struct is one inline
// variable; `X = {}` resets it.
//
// owner: predictivecalc. The void-of-course window (predictive/VOCMoonForm) sets the
// options and shows the lines.
#include "core/AppState.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace predictivecalc {

// owner: predictivecalc (CalcMoonAspectarian and its two steps). The void-of-course run's own
// hourly table and event lists (never the aspectarian's or the engine's station tables).
// Station_Table(p, h): geocentric longitude of point p at hour h (0..24, universal time)
// of the day in hand; rows 1..12 but 11. Day_Event_Lines: the day's event lines (0 ..
// Day_Event_Count - 1); Day_Event_Minutes: the minute of the day of each of them as found,
// unrounded (the day sort orders the events of one shown minute by it); Event_Lines: the
// run's lines in time order, entry 0 empty, lines at 1 .. Event_Count - 1. The options
// are the window's, read as the run starts.
struct VocMoonState {
    std::array<std::array<double, 25>, core::Num_Points + 1> Station_Table {};
    QStringList Day_Event_Lines;
    std::vector<double> Day_Event_Minutes;
    int Day_Event_Count = 0;
    QStringList Event_Lines { QString() };
    int Event_Count = 1;
    QString Date_Text; // the day's date, "dd mmm yyyy"
    bool Include_30 = false, Include_150 = false, Include_Chiron = false;
    QString Selection; // Geo_Opts as the run started
};
inline VocMoonState VocMoon;

} // namespace predictivecalc

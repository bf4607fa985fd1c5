#pragma once
// Shared state owned by the predictive and special charts, grouped by lifetime. The mode
// flags that the chart computation reads (progressions, solar arc, sidereal zodiac) are
// members of the windows' chart session, chartdata::session().Current.Predictive and
// .Sidereal (this subsystem writes them); what follows is read by nobody else.
//
// owner: predictive. Each struct is one inline variable; `X = {}` resets it.
#include "chartdata/CurrentChart.h"
#include "core/AppState.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace predictive {

// owner: predictive (frmArabicParts writes the mode; Calc_Arabic_Parts and
// Report_Arabic_Part rebuild the rest on every run).
struct ArabicPartsState {
    std::int16_t Arabic_Formula_Mode = 2; // 0 day formulas, 1 night formulas, 2 by the Sun
    // natal geocentric longitudes (engine::No_Value for a point the chart did not compute)
    std::array<double, core::Num_Points + 1> Arabic_Positions {};
    QStringList Arabic_Part_Names = QStringList(201);
    std::int16_t Arabic_Part_Index = 1;
    QString Arabic_Report_Text; // header and the two-column table
    QString Arabic_Aspect_Text; // one line per aspect
    std::int16_t Arabic_Left_Column = -1; // True (-1): the next entry goes left
};
inline ArabicPartsState ArabicParts;

} // namespace predictive

#pragma once
// The interpretation of a clicked aspect-grid row: the key from the row's two points and
// its aspect, the data file of the chosen interpretation kind for the window's coordinate,
// and where the text goes:
// - DataGrdLongAspects, DataGrdDeclAspects and their crucial twins (column 1): one text in
//   OutputD2's output lines, the list reset first;
// - DataGrdAspects (any column but 0): while the two-chart wheel is shown (VUZ_Mode 1) one
//   text in OutputD3's interpretation list, else the natal interpretation of the row in
//   natal_interps.
#include "aspectgrids/AspectGridWindows.h"

#include <QString>

namespace interp {

// The key and the data file a row of a window asks for. Cells: column 0 (the combined
// list's " "/"H" kind), the two point names (columns 2 and 4) and the aspect (column 3).
// The set digit: 4 longitudes, 5 declinations, 6 and 7 their heliocentric files (InputD's
// "Helio"; in the combined list of the duo wheel, a row marked "H"; in DataGrdAspects the
// coordinate of its list).
struct GridRowLookup {
    QString key;
    QString path;
};
GridRowLookup Grid_Row_Lookup(aspectgrids::GridWindowKind kind, const QString& kindCell, const QString& firstPoint,
    const QString& aspect, const QString& secondPoint);

// Shows the interpretation of the window grid's current row.
void Interpret_Grid_Row(aspectgrids::AspectGridWindow& window);

// Installs Interpret_Grid_Row as the aspect grids' row interpretation.
void installGridInterpretationHooks();

} // namespace interp

/*
 * Recomputes the hourly sums of one date from the texts the two aspect grids hold. Each grid is
 * first copied into plain rows, and both lists are then summed with the shared value tables.
 */
#include "aspectarian/AspectValueRoutines.h"

#include "aspectarian/AspectarianState.h"
#include "aspectariancalc/AspectValues.h"
#include "aspectgrids/AspectGridWindows.h"
#include "core/AppState.h"
#include "platform/ui/FlexGrid.h"

namespace aspectarian {

namespace {

// Rows 1..Rows-1 of a grid window's grid, read through its model (row 0 is the heading).
QList<aspectariancalc::AspectGridRow> gridRows(aspectgrids::GridWindowKind kind)
{
    QList<aspectariancalc::AspectGridRow> rows;
    const platform::ui::FlexGrid* grid = aspectgrids::gridWindow(kind)->grdOutput;
    // Rows() counts the heading too, so a grid with nothing below it gives an empty list.
    for (int r = 1; r < grid->Rows(); ++r)
        rows.append({ grid->TextMatrix(r, 2), grid->TextMatrix(r, 3), grid->TextMatrix(r, 4), grid->TextMatrix(r, 7) });
    return rows;
}

} // namespace

void Sum_Hourly_Aspect_Values(const QString& Date_Text)
{
    const QList<aspectariancalc::AspectGridRow> longRows = gridRows(aspectgrids::GridWindowKind::Long);
    const QList<aspectariancalc::AspectGridRow> declRows = gridRows(aspectgrids::GridWindowKind::Decl);
    // The whole array is replaced, so no hour keeps a sum from the date before.
    Hourly.Hourly_Aspect_Values = aspectariancalc::hourlyAspectSums(
        Date_Text, longRows, declRows, AspectValues, !core::Run.American_Date_Style);
}

} // namespace aspectarian

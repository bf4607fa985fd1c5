/*
 * Finds the stored interpretation for the current row of an aspect grid window and shows it. The
 * hook installed at the end leads to Interpret_Grid_Row, which reads the row's cells;
 * Grid_Row_Lookup turns them into a key and a data file, and lookUp fetches the text. Point lists
 * go to the interpretation list or to natal_interps, depending on VUZ_Mode, and the other grids to
 * the output lines. The grid's current row must be set beforehand, as nothing here chooses it.
 */
#include "interp/GridInterpretation.h"

#include "aspectgrids/AspectGridsState.h"
#include "aspectgrids/GridFillers.h"
#include "chartdata/ChartDataState.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "engine/LineLists.h"
#include "engine/PointNames.h"
#include "forms/Forms.h"
#include "interp/InformationWindows.h"
#include "interp/InterpState.h"
#include "interp/InterpretationList.h"
#include "interp/natal_interps.h"
#include "interpstore/InterpFiles.h"
#include "interpstore/SymbolFiles.h"
#include "platform/GeneralHelpers.h"
#include "platform/Message.h"
#include "platform/RuntimeError.h"
#include "platform/UiServices.h"
#include "platform/ui/FlexGrid.h"

namespace interp {
namespace {

using aspectgrids::GridWindowKind;

bool isDeclinationList(GridWindowKind kind)
{
    return kind == GridWindowKind::Decl || kind == GridWindowKind::DeclCrucial;
}

bool helioTicked()
{
    return chartdata::Switches.Helio;
}

bool duoWheelShown()
{
    // An empty hook counts as no duo wheel and is not called.
    const auto& hook = aspectgrids::GridHooks.duoWheelShown;
    return hook && hook() == 1;
}

// The cell at column c of the grid's current row, read by moving the current column.
QString cell(platform::ui::FlexGrid& grid, int c)
{
    // The current column stays where the last read left it; the row is not moved, so successive
    // reads describe the same row.
    grid.setCol(c);
    return grid.Text();
}

// The text stored under the key in the file, "" when the file is missing.
QString lookUp(const GridRowLookup& row)
{
    if (!platform::FileExists(row.path))
        return QString();
    interpstore::Open_Interp_File(row.path);
    // The text is taken into a string of its own while the file is open, because the map is read
    // only between opening and closing.
    const QString text = interpstore::InterpStore.Interp_Maps[0]->Interpretation_Decrypt(row.key, 0);
    interpstore::Close_Interp_File();
    return text;
}

// A page that cannot be written is reported as the other line lists report it.
template <class Show> void showReported(Show show)
{
    try {
        show();
    } catch (const platform::RuntimeError& e) {
        platform::MsgBox(e.description());
    }
}

} // namespace

GridRowLookup Grid_Row_Lookup(GridWindowKind kind, const QString& kindCell, const QString& firstPoint,
    const QString& aspect, const QString& secondPoint)
{
    const bool pointList = kind == GridWindowKind::Point;
    // A point list takes this from what was clicked, since its kind alone does not tell; the other
    // grids take it from their kind.
    const bool declination = pointList ? aspectgrids::Clicked.Clicked_Decl == 1 : isDeclinationList(kind);
    bool helio = helioTicked();
    if (pointList)
        helio = aspectgrids::pointAspectListHelio();
    else if (duoWheelShown() && (kindCell == QLatin1String("H") || kindCell == QLatin1String(" ")))
        helio = kindCell == QLatin1String("H"); // the combined list's own mark of the row
    // A DeclCrucial row with Helio ticked and no duo wheel shown reads Helio_Lat_Set.
    const int set = declination ? (helio ? interpstore::Helio_Lat_Set : interpstore::Geo_Decl_Set)
                                : (helio ? interpstore::Helio_Long_Set : interpstore::Geo_Long_Set);
    const auto pointOf = [](const QString& name) {
        const int point = engine::Get_Planet_Number(name);
        if (point == engine::Invalid_Point)
            platform::MsgBox(engine::unknownPlanetError(name));
        return point;
    };
    // Two separate statements keep the order, so two unknown names are reported first point first.
    const int p1 = pointOf(firstPoint);
    const int p2 = pointOf(secondPoint);
    // For a point list the flag is false even when declination was clicked; only the choice of
    // file above follows the click.
    const QString part = interpstore::Interp_Aspect_Part(aspect, !pointList && declination, QStringLiteral("-xxx"));
    return { interpstore::Interp_Key(p1, part, p2), interpstore::Interp_Data_File(set) };
}

void Interpret_Grid_Row(aspectgrids::AspectGridWindow& window)
{
    platform::ui::FlexGrid& grid = *window.grdOutput;
    const GridWindowKind kind = window.kind();
    interpstore::InterpStore.Lookup_Message_Shown = false;
    if (kind == GridWindowKind::Point) {
        if (core::Display.VUZ_Mode == 1) {
            forms::openForm<OutputD3>();
            Clear_Interp_List();
            const QString first = cell(grid, 2), second = cell(grid, 4), aspect = cell(grid, 3);
            Add_Interp_To_List(lookUp(Grid_Row_Lookup(kind, QString(), first, aspect, second)));
            showReported([] { Display_Interp_List(); });
        } else {
            forms::openForm<natal_interps>();
            // The row is handed over through NatalInterp, not as an argument, so it is stored
            // before the display call.
            NatalInterp.Natal_Interp_Row = std::int16_t(grid.Row());
            Display_Natal_Interps();
        }
        return;
    }
    forms::openForm<OutputD2>();
    Reset_Output_Lines();
    // A row without an aspect still shows its page, with no line added, and its point names are
    // not looked up, so no unknown-planet message can come from it.
    if (cell(grid, 3).isEmpty()) {
        showReported([] { Show_Output_Lines(); });
        return;
    }
    const QString kindCell = cell(grid, 0), first = cell(grid, 2), second = cell(grid, 4), aspect = cell(grid, 3);
    Add_Output_Line(lookUp(Grid_Row_Lookup(kind, kindCell, first, aspect, second)));
    showReported([] { Show_Output_Lines(); });
}

void installGridInterpretationHooks()
{
    // Assigning replaces the hook, so installing it twice still interprets a row once.
    aspectgrids::GridHooks.interpretRow = [](aspectgrids::AspectGridWindow& window) { Interpret_Grid_Row(window); };
}

} // namespace interp

// Menu items that open one window and do nothing else. Each opens its window by the
// one pattern of the program: unload it when it is loaded, then load it afresh and show
// it modeless, owned by the main window (forms::openForm<W>(), app/Forms.h), so that its
// load handler runs again and it shows fresh data.
#include "app/Calvorin_Pro.h"
#include "app/ShellCalls.h"
#include "aspectarian/VeskAspectarian.h"
#include "aspectarian/frmPivot.h"
#include "aspectarian/frmSetAspectValues.h"
#include "chartdata/ExtraBodySelection.h"
#include "chartdata/PointSelection.h"
#include "chartdata/PositionGrids.h"
#include "chartdata/SmallWindows.h"
#include "chartdata/TransferWindows.h"
#include "ephemtools/EphemPl.h"
#include "ephemtools/EphemsMidpoint.h"
#include "ephemtools/frmCreateMidpointEphems.h"
#include "forms/Forms.h"
#include "interp/HelpWindows.h"
#include "interp/frmAbbrevs.h"
#include "interp/frmEnterName.h"
#include "interp/frmReadFiles.h"
#include "interp/frmResearchNotes.h"
#include "interp/frmReviseInterps.h"
#include "synch/Symmetry_form.h"
#include "synch/Syn_Opt.h"
#include "unions/UnionWindows.h"
#include "unions/frmStarScope.h"
#include "wheels/LineWidths.h"

// Passes menu choices of the main window on to the subsystems that own the windows. Handlers keep
// no state, take no arguments and test no result, so anything a window needs is prepared by the
// function it calls. Some calls go straight to a subsystem's namespace, others through app::calls.
// The last two handlers recompute the charts before they open their window, and that order
// matters.
void Calvorin_Pro::mnuTradingToolsPivots_Click()
{
    aspectarian::openPivotWindow();
}

void Calvorin_Pro::mnuTradingToolsSetAspectValues_Click()
{
    aspectarian::openSetAspectValues();
}

void Calvorin_Pro::mnuDataTimeOrbFilter_Click()
{
    chartdata::openTimeOrbFilter();
}

void Calvorin_Pro::mnuDataCreateResearchNotes_Click()
{
    // The form class is named directly here, as for frmReviseInterps and frmLessonDisplay; the
    // other handlers leave the choice of class to the function they call.
    forms::openForm<frmResearchNotes>();
}

void Calvorin_Pro::mnuDataDisplaySinglePlanetAspectsOnly_Click()
{
    // A handler's prefix does not tell the owner: the mnuData items here go to forms, chartdata,
    // wheels, interp, synch and unions.
    wheels::openSinglePlanetAspectsOnly();
}

void Calvorin_Pro::mnuDataViewDisplayAbbrevs_Click()
{
    interp::openAbbrevs();
}

void Calvorin_Pro::mnuDataEnterName_OtherData_Click()
{
    interp::openEnterName();
}

void Calvorin_Pro::mnuDataReadASCIIFiles_Click()
{
    interp::openReadFiles();
}

void Calvorin_Pro::mnuDataSetSymmetricalOrbs_Click()
{
    // Start-up resets the synchronization state in step 20, before showStartupMenus enables this
    // item, so the reset cannot undo a choice made here.
    synch::openfrmSetSymOrbs();
}

void Calvorin_Pro::mnuDataFindSymmetricalPatterns_Click()
{
    synch::openSymmetry_form();
}

void Calvorin_Pro::mnuData_ViewEclipses_Click()
{
    unions::openEclipses();
}

void Calvorin_Pro::mnuData_VUZViewEclipses_Click()
{
    unions::openVUZEclipses();
}

void Calvorin_Pro::mnuData_StarScope_Click()
{
    unions::openStarScope();
}

void Calvorin_Pro::mnuMode3_Click()
{
    chartdata::openMidpointGrid();
}

void Calvorin_Pro::mnuPlanetOptions_Click()
{
    chartdata::openGeoOpt();
}

void Calvorin_Pro::mnuSelectMidpoints_Click()
{
    chartdata::openSelectMidpoints();
}

void Calvorin_Pro::mnuCrucialPlanetOptions_Click()
{
    chartdata::openCrucialOpt();
}

void Calvorin_Pro::mnuSynchronizationPlanetOptions_Click()
{
    synch::openSyn_Opt();
}

void Calvorin_Pro::mnuSelectBluePlanets_Click()
{
    chartdata::openBlueOpt();
}

void Calvorin_Pro::mnuInterpsReviseInterps_Click()
{
    forms::openForm<frmReviseInterps>();
}

void Calvorin_Pro::mnuAdvancedGenerateAspectarian_Click()
{
    aspectarian::openAspectarian();
}

void Calvorin_Pro::mnuAdvancedEphemGenerator_Click()
{
    ephemtools::openEphemPl();
}

void Calvorin_Pro::mnuAdvancedOpenEphemsMidpoint_Click()
{
    ephemtools::openEphemsMidpoint();
}

void Calvorin_Pro::mnuAdvanced_CreateMidpointEphems_Click()
{
    ephemtools::openCreateMidpointEphems();
}

void Calvorin_Pro::mnuWesternArabicParts_Click()
{
    // ShellCalls.h brings this name in from predictive by a using-declaration, so no predictive
    // header is included here directly.
    app::calls::openArabicParts();
}

void Calvorin_Pro::mnuWesternSiderealChart_Click()
{
    app::calls::openSiderealForm();
}

void Calvorin_Pro::mnuLessonsRead_Click()
{
    forms::openForm<frmLessonDisplay>();
}

void Calvorin_Pro::mnuSearch_Click()
{
    // The qualification is essential: inside this member the bare name would find the member
    // itself and recurse without end. The qualified name reaches the database procedure.
    app::calls::mnuSearch_Click();
}

void Calvorin_Pro::mnuAPDOpenXferDataWindow_Click()
{
    // setLastMenuStates enables this item in the last start-up step, after the first chart
    // computation.
    chartdata::openTransferForm();
}

void Calvorin_Pro::mnuConvert3FieldsCSV_to_OPT_Click()
{
    chartdata::openCSVToOPTForm();
}

void Calvorin_Pro::mnuHelp_Click()
{
    interp::openHelpFiles();
}

void Calvorin_Pro::mnuDataDisplayTransitDataGrid_Click()
{
    // opens TransitDataGrid (transit positions), then sets up and fills its grid
    chartdata::openTransitDataGrid();
}

void Calvorin_Pro::mnuAdvancedVeskProgressions_Click()
{
    // Recalculation comes first; swapped, the window's load handler would run before the charts
    // were brought up to date.
    app::calls::CalculateCharts();
    app::calls::openProgressForm();
}

void Calvorin_Pro::mnuWesternSolarReturns_Click()
{
    // Same order as for the progressions: compute, then open.
    app::calls::CalculateCharts();
    app::calls::openReturnsForm();
}

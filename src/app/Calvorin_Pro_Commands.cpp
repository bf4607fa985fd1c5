// Menu commands of the main window that do more than open one window: chart files,
// place presets, the chart exchange, the optional ephemeris set, print commands and the
// database commands; each calls its subsystem's procedure.
//
// The two tick items among them ("Transfer natal coord/zone to transit" and the Part of
// Fortune/Vertex toggle) move their own tick: choosing a menu item runs its handler only.
#include "app/Calvorin_Pro.h"
#include "app/ShellCalls.h"
#include "aspectarian/frmDisplayAspectValues.h"
#include "chartdata/ExtraBodySelection.h"
#include "chartdata/PointSelection.h"
#include "database/DatabaseCommands.h"
#include "database/DatabaseCreators.h"
#include "ephemtools/StationFilesJob.h"
#include "forms/Forms.h"
#include "interp/PrintedReports.h"
#include "interp/ReportWindows.h"
#include "interp/frmReviseInterps.h"
#include "interpstore/InterpFiles.h"

#include <QAction>

// ---------------------------------------------------------------- Chart files and the main window's commands (chart
// data window owners) Chart files, presets, Switch Data, the toggles and the other chart commands are in
// Calvorin_Pro_ChartCommands.cpp.

void Calvorin_Pro::mnuDataDisplayBluePlanets_Click()
{
    chartdata::Display_Blue_Planets();
}

void Calvorin_Pro::mnuSelectUniversal_Click()
{
    chartdata::openUniversalSelection();
}

// ---------------------------------------------------------------- Print commands and interpretation reports

void Calvorin_Pro::mnuFilePrintWheel_Click()
{
    app::calls::Print_Chartwheel(1);
}

void Calvorin_Pro::mnuFilePrintNatalPositions_Click()
{
    interp::Print_Natal_Positions();
}

void Calvorin_Pro::mnuFilePrintNatalAspects_Click()
{
    interp::Print_Aspect_Pairs();
}

void Calvorin_Pro::mnuFilePrintSinglePlanetsAspects_Click()
{
    interp::Print_Single_Point_Aspects();
}

void Calvorin_Pro::mnuFilePrintMidpoints_Click()
{
    interp::Print_Midpoints();
}

void Calvorin_Pro::mnuFilePrintTransitPositions_Click()
{
    interp::Print_Transit_Positions();
}

void Calvorin_Pro::mnuInterpsDisplayEditPrintInterps_Click()
{
    if (core::Run.Interp_File_Choice == 0) {
        if (QAction* item = menuItem(QStringLiteral("mnuInterpsDisplayEditPrintInterps")))
            item->setEnabled(false);
        return;
    }
    interp::Show_Grid_Interp_Reports();
}

void Calvorin_Pro::mnuInterpsGenerateMasterList_Click()
{
    interp::Write_Master_Interp_List();
}

void Calvorin_Pro::mnuInterpsSelectInterpDirectory_Click()
{
    interpstore::Select_Interp_Directory(DLog);
}

// ---------------------------------------------------------------- Aspect values and the ephemeris workshop

void Calvorin_Pro::mnuTradingToolsCalc_DisplayAspectValues_Click()
{
    // The natal chart alone, then the graph on the natal chart's exact aspects.
    showWheels(WheelView::DuoNatal);
    aspectarian::showAspectValuesGraph();
}

void Calvorin_Pro::mnuAdvancedPlanetaryStationInfo_Click()
{
    ephemtools::Create_Station_Files();
}

// ---------------------------------------------------------------- Research databases

void Calvorin_Pro::mnuAdvancedDatabase_FTD_Click()
{
    database::mnuAdvancedDatabase_FTD_Click();
}

void Calvorin_Pro::mnuAdvancedDatabase_Athletes_Click()
{
    database::mnuAdvancedDatabase_Athletes_Click();
}

void Calvorin_Pro::mnuVeskOracleCreateVeskianSearchFiles_Click()
{
    app::calls::mnuVeskOracleCreateVeskianSearchFiles_Click();
}

void Calvorin_Pro::mnuFileOpenDB_Click()
{
    database::mnuFileOpenDB_Click();
}

void Calvorin_Pro::mnuMakeMasterDatabaseFile_Click()
{
    database::mnuMakeMasterDatabaseFile_Click();
}

void Calvorin_Pro::mnuCreateFTDDatabase_Click()
{
    database::mnuCreateFTDDatabase_Click();
}

void Calvorin_Pro::mnuCreateBBPitchersDatabase_Click()
{
    database::mnuCreateBBPitchersDatabase_Click();
}

void Calvorin_Pro::mnuCreateMLBPlayersDatabase_Click()
{
    database::mnuCreateMLBPlayersDatabase_Click();
}

void Calvorin_Pro::mnuCreateNBAPlayersDatabase_Click()
{
    database::mnuCreateNBAPlayersDatabase_Click();
}

void Calvorin_Pro::mnuCreateNFLPlayersDatabase_Click()
{
    database::mnuCreateNFLPlayersDatabase_Click();
}

void Calvorin_Pro::mnuCreateNHLPlayersDatabase_Click()
{
    database::mnuCreateNHLPlayersDatabase_Click();
}

void Calvorin_Pro::mnuViewPersonalInfo_Click()
{
    database::mnuViewPersonalInfo_Click();
}

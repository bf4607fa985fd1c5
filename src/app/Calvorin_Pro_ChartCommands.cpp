// Main-window commands on the chart data: chart files, the fixed-point file, the place
// presets, Switch Data, the natal-to-transit and Part of Fortune/Vertex toggles, the 1750
// ephemeris set, the background colour of the data-entry window, the line-width code and
// the openers that check or prepare something first. They work on InputD's fields.
#include "app/Calvorin_Pro.h"
#include "app/ShellCalls.h"
#include "chartdata/ChartFile.h"
#include "chartdata/ChartInput.h"
#include "chartdata/InputD.h"
#include "core/AppState.h"
#include "engine/DayFileLoaders.h"
#include "engine/EngineState.h"
#include "engine/EphemerisAccess.h"
#include "ephemtools/frmCreateMidpointEphems.h"
#include "forms/Forms.h"
#include "interp/InterpState.h"
#include "platform/Message.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/TextBox.h"
#include "synch/PlanetPriorities_Opt.h"
#include "synch/SmallWheelOpeners.h"
#include "synch/Syn_Opt.h"
#include "synch/Synch_Ratings.h"
#include "wheels/LineWidths.h"

#include <QAction>

namespace {

using platform::ui::OptionButton;
using platform::ui::TextBox;

// An exchange's zone and place into the natal fields, then copied to the transit fields.
void setExchangeCoordinates(
    const char* tz, const char* longDeg, const char* longMin, const char* latDeg, const char* latMin)
{
    chartdata::InputD* w = chartdata::inputD();
    w->txtTZ->setText(QString::fromLatin1(tz));
    w->txtLongDeg->setText(QString::fromLatin1(longDeg));
    w->txtLongMin->setText(QString::fromLatin1(longMin));
    w->txtLatDeg->setText(QString::fromLatin1(latDeg));
    w->txtLatMin->setText(QString::fromLatin1(latMin));
    w->optWest->setValue(true);
    w->optNorth->setValue(true);
    chartdata::Copy_Natal_Place_To_Transit();
}

// Gives InputD the colour data_input_background_color (its labels, frames, option
// buttons and check boxes take the window's background).
void Set_Data_Input_Background_Color()
{
    chartdata::inputD()->applyBackgroundColor();
}

} // namespace

// ---------------------------------------------------------------- chart files

void Calvorin_Pro::mnuFileLoadNewData_Click()
{
    if (chartdata::Load_OPT_File(0) == chartdata::ChartFileLoad::Read)
        app::calls::CalculateCharts();
}

void Calvorin_Pro::mnuFile_LoadNatalDataOnly_Click()
{
    if (chartdata::Load_OPT_File(5) == chartdata::ChartFileLoad::Read)
        app::calls::CalculateCharts();
}

void Calvorin_Pro::mnuFileSaveAsData_Click()
{
    chartdata::Save_OPT_File();
}

void Calvorin_Pro::mnuFileSaveFixedEphemData_Click()
{
    const std::optional<QString> chosen = chartdata::Get_FIX_Save_Filename();
    if (!chosen)
        return;
    const QString path = *chosen;
    QString error;
    if (!platform::writeFileWhole(path, platform::toSingleByte(chartdata::fixedPointFileText()), &error))
        platform::MsgBox(QStringLiteral("The file %1 could not be written.\r\n%2").arg(path, error),
            platform::vbCritical, QStringLiteral("File not saved"));
}

// ---------------------------------------------------------------- place presets

void Calvorin_Pro::mnuDataCoordinatesEST_Click()
{
    setExchangeCoordinates("5", "73", "59", "40", "46");
}
void Calvorin_Pro::mnuDataCoordinatesEDT_Click()
{
    setExchangeCoordinates("4", "73", "59", "40", "46");
}
void Calvorin_Pro::mnuDataCoordinatesCST_Click()
{
    setExchangeCoordinates("6", "87", "38", "41", "52");
}
void Calvorin_Pro::mnuDataCoordinatesCDT_Click()
{
    setExchangeCoordinates("5", "87", "38", "41", "52");
}

// ---------------------------------------------------------------- Switch Data

void Calvorin_Pro::mnuDataSwitchData_Click()
{
    chartdata::InputD* w = chartdata::inputD();
    const std::array<std::pair<TextBox*, TextBox*>, 12> texts { {
        { w->txtName, w->txtDiurnalName },
        { w->txtPlace, w->txtDiurnalPlace },
        { w->txtMonth, w->txtDiurnalMonth },
        { w->txtDay, w->txtDiurnalDay },
        { w->txtYear, w->txtDiurnalYear },
        { w->txtBirthHour, w->txtDiurnalHour },
        { w->txtBirthMinute, w->txtDiurnalMinute },
        { w->txtLongDeg, w->txtDiurnalLongDeg },
        { w->txtLongMin, w->txtDiurnalLongMin },
        { w->txtLatDeg, w->txtDiurnalLatDeg },
        { w->txtLatMin, w->txtDiurnalLatMin },
        { w->txtTZ, w->txtDiurnalTZ },
    } };
    const std::array<std::pair<OptionButton*, OptionButton*>, 6> options { {
        { w->optAM, w->optDiurnalAM },
        { w->optWest, w->optDiurnalWest },
        { w->optNorth, w->optDiurnalNorth },
        { w->optPM, w->optDiurnalPM },
        { w->optEast, w->optDiurnalEast },
        { w->optSouth, w->optDiurnalSouth },
    } };
    std::array<QString, 12> savedTexts;
    std::array<bool, 6> savedOptions {};
    for (std::size_t i = 0; i < texts.size(); ++i)
        savedTexts[i] = texts[i].second->text();
    for (std::size_t i = 0; i < options.size(); ++i)
        savedOptions[i] = options[i].second->Value();
    for (const auto& [natal, transit] : texts)
        transit->setText(natal->text());
    for (const auto& [natal, transit] : options)
        transit->setValue(natal->Value());
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i].first->setText(savedTexts[i]);
    for (std::size_t i = 0; i < options.size(); ++i)
        options[i].first->setValue(savedOptions[i]);
    if (app::calls::CalculateCharts())
        app::calls::Reshow_Open_House_Wheel();
}

// ---------------------------------------------------------------- tick toggles

void Calvorin_Pro::mnuDataTransferNatalCoordZone2Transit_Click()
{
    if (toggleTick("mnuDataTransferNatalCoordZone2Transit"))
        chartdata::Copy_Natal_Time_Place_To_Transit();
    else
        chartdata::Set_Transit_Now();
}

void Calvorin_Pro::mnuDataPoF_VertexToggle_Click()
{
    // Not while a research run computes: its records were given point 20 and its name as
    // they stood when it started, and the chart it leaves current is computed so. A notice,
    // and the tick stays.
    if (engine::ephemerisInUse()) {
        const QString text = QStringLiteral("The Part of Fortune/Vertex choice cannot be changed while a research run "
                                            "is computing. Choose it again when the run has ended.");
        platform::MsgBox(platform::researchRunNotice(text));
        return;
    }
    QAction* item = menuItem(QStringLiteral("mnuDataPoF_VertexToggle"));
    const bool partOfFortune = toggleTick("mnuDataPoF_VertexToggle");
    chartdata::InputD* w = chartdata::inputD();
    if (partOfFortune) {
        core::Run.PoF_Vertex_Toggle = -1;
        item->setText(QStringLiteral("Part of F./Vertex toggle (P. of F. now on)"));
        w->Check3->setText(QStringLiteral("PF"));
        core::Tables.Planet_Names[core::PoF_Vertex_Point] = QStringLiteral("partf");
    } else {
        core::Run.PoF_Vertex_Toggle = 0;
        item->setText(QStringLiteral("Part of F./Vertex toggle (Vertex now on)"));
        w->Check3->setText(QStringLiteral("VT"));
        core::Tables.Planet_Names[core::PoF_Vertex_Point] = QStringLiteral("vertex");
    }
    if (app::calls::CalculateCharts())
        app::calls::Reshow_Open_House_Wheel();
}

// ---------------------------------------------------------------- 1750 ephemeris set

void Calvorin_Pro::mnuData1750EphemerisOption_Click()
{
    // Not while a research run's threads read the loaded days: the item stays unticked.
    if (engine::ephemerisInUse()) {
        showDisplaySettings();
        platform::MsgBox(engine::ephemerisInUseNotice());
        return;
    }
    // Loaded once per run: a second choice (the item is disabled then) changes nothing.
    const bool again = core::Display.Ephem_1750_Chosen;
    core::Display.Ephem_1750_Chosen = true;
    showDisplaySettings();
    if (again)
        return;
    if (engine::Loaded.Ephem_Folder_Found == 0)
        return;
    chartdata::InputD* w = chartdata::inputD();
    w->udYear->setMin(1750);
    w->udDiurnalYear->setMin(1750);
    const auto& h = engine::hooks;
    if (h.eph1750.load)
        h.eph1750.load();
    if (h.eph1750.label)
        h.eph1750.label(QStringLiteral("Initializing Ephemerides"));
    if (const auto problems = engine::Load_1750_Ephemerides(core::Settings.Geo_Opts))
        platform::MsgBox(*problems);
    engine::Loaded.Ephem_1750_Loaded = 1;
    if (h.eph1750.unload)
        h.eph1750.unload();
}

// ---------------------------------------------------------------- background colour and line widths

void Calvorin_Pro::mnuDataSetDataInputBackgroundColor_Click()
{
    DLog.Flags = platform::cdlCCRGBInit;
    DLog.CancelError = true;
    DLog.Color = std::uint32_t(core::Settings.data_input_background_color);
    if (!DLog.ShowColor())
        return;
    core::Settings.data_input_background_color = std::int32_t(DLog.Color);
    Set_Data_Input_Background_Color();
}

void Calvorin_Pro::mnuDataLineWidth_Click()
{
    const QString answer = platform::InputBox(
        QStringLiteral("Please enter the 7-letter code"), QStringLiteral("Code required"), QString());
    // A cancelled box answers empty and does nothing. A wrong code is refused with a
    // message; with no code set (the default) every code is wrong.
    if (answer.isEmpty())
        return;
    const QString& code = core::Settings.LineWidthCode;
    if (code.isEmpty() || answer != code) {
        platform::MsgBox(QStringLiteral("That is not the code. The line widths stay as they are."),
            platform::vbExclamation, QStringLiteral("Wrong code"));
        return;
    }
    wheels::openChangeLineWidths();
}

// ---------------------------------------------------------------- openers that check first

void Calvorin_Pro::mnuFindSynch_Click()
{
    synch::Unload_Small_Synch_Wheels();
    synch::unloadPlanetPriorities_Opt();
    synch::unloadSyn_Opt();
    app::calls::Unload_frmDisplaySynchInterps();
    QAction* toggle = menuItem(QStringLiteral("mnuDataPoF_VertexToggle"));
    if (toggle && !toggle->isChecked()) {
        mnuDataPoF_VertexToggle_Click();
        // Refused (a research run computing): the ratings want the Part of Fortune.
        if (!toggle->isChecked())
            return;
    }
    interp::SynchInterp.Synch_Interp_Filter = -1;
    synch::openSynch_Ratings();
}

void Calvorin_Pro::mnuWestern_VOC_Moon_Click()
{
    app::calls::openVOCMoonForm();
}

void Calvorin_Pro::mnuWesternSolarArcProgressions_Click()
{
    chartdata::inputD()->chkShowGrids->setValue(0);
    app::calls::CalculateCharts();
    app::calls::openSolarArcForm();
}

void Calvorin_Pro::mnuAdvanced_Convert_VS_ephems_Click()
{
    ephemtools::runConvertZaraZazuEphems();
}

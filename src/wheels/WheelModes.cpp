#include "wheels/WheelModes.h"

#include "aspectgrids/AspectGridsState.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/ChartInput.h"
#include "chartdata/InputD.h"
#include "chartfiles/ChartDates.h"
#include "chartfiles/ChartFilesState.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "engine/Formatting.h"
#include "engine/HouseRoutines.h"
#include "platform/Conversions.h"
#include "platform/Format.h"
#include "platform/ui/Printer.h"
#include "platform/ui/WaitCursor.h"
#include "wheels/HouseWheel.h"
#include "wheels/WheelWindows.h"
#include "wheels/WheelsState.h"

#include <QMdiSubWindow>
#include <cmath>

namespace wheels {
namespace {

constexpr int N = core::Num_Points;

// The large wheels' twelve fixed 30-degree sectors: cusp n = 90 + 30 (n - 1), in [0, 360).
void writeFixedCusps()
{
    for (int n = 1; n <= 12; ++n)
        engine::Houses.House_Cusps[n] = engine::Reduce_To_360(90 + 30 * (n - 1));
}

void copyPoints(PointArray& to, const std::array<double, N + 1>& from)
{
    for (int i = 1; i <= N; ++i)
        to[i] = from[i];
}

// The main window's "Also Show Natal Aspect Lines" unticked.
void clearNatalAspectLines()
{
    core::Display.Show_Natal_Aspect_Lines = false;
}

// Chart_Header_Lines_2: the transit chart's name, date, time and zone, place.
void setTransitHeaderLines()
{
    engine::ChartRun.Chart_Header_Lines_2 = transitHeaderLines();
}

// Combined set-ups, steps 2 to 5.
void beginCombined()
{
    Staging.Saved_Geo_Opts = core::Settings.Geo_Opts;
    core::Display.VUZ_Mode = 1;
    chartdata::setChartMarker(QStringLiteral("t"));
    setCombinedNatalHeaderLines();
    writeFixedCusps();
}

template <class W> void showWindow(W* w)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        sub->show();
    w->show();
    w->raise();
}

void showWheelWindow(int duo)
{
    const platform::ui::WaitCursor busy;
    Staging.Duo_Wheel_Shown = std::int16_t(duo);
    Unload_Wheels();
    Unload_Wheels_2();
    if (duo == 0)
        showWindow(loadWheels());
    else
        showWindow(loadWheels_2());
    if (core::Display.VUZ_Mode == 1)
        core::Settings.Geo_Opts = Staging.Saved_Geo_Opts;
}

} // namespace

void Redisplay_Chartwheels()
{
    const bool duo = Staging.Duo_Wheel_Shown != 0;
    if (core::Display.VUZ_Mode != 0) {
        if (!duo) {
            Setup_VUZ_Chartwheel();
            Show_Single_Chartwheel();
        } else {
            Setup_Duo_VUZ_Chartwheels();
            Show_Duo_Chartwheels();
        }
        return;
    }
    clearNatalAspectLines();
    if (!duo)
        Setup_Natal_Chartwheel();
    else
        Setup_Duo_Natal_Chartwheels();
}

void Setup_Natal_Chartwheel()
{
    const auto& r = engine::Results;
    const auto& run = engine::ChartRun;
    auto& pos = engine::Positions;
    chartdata::setChartMarker(QStringLiteral("n"));
    chartdata::Set_Chart_Header_Lines();
    writeFixedCusps();
    const bool helio = chartdata::Switches.Helio;
    for (int i = 1; i <= N; ++i) {
        pos.Planet_Long[i] = helio ? r.Natal_Helio_Long[i] : r.Natal_Geo_Long[i];
        pos.Planet_Decl[i] = helio ? r.Natal_Helio_Lat[i] : r.Natal_Geo_Decl[i];
    }
    pos.Natal_House_Text = helio ? run.Natal_Helio_Retro_Flags : run.Natal_Geo_Retro_Flags;
    pos.Transit_House_Text = helio ? run.Natal_Helio_Lat_Flags : run.Natal_Geo_Decl_Flags;
    engine::Put_Planets_In_Houses(core::Settings.Geo_Opts);
    engine::ChartRun.House_Numbers = engine::Houses.House_Labels;
    Show_Single_Chartwheel();
}

void Setup_Duo_Natal_Chartwheels()
{
    const auto& r = engine::Results;
    const auto& run = engine::ChartRun;
    auto& pos = engine::Positions;
    auto& st = Staging;
    chartdata::setChartMarker(QStringLiteral("n"));
    chartdata::Set_Chart_Header_Lines();
    writeFixedCusps();
    for (int i = 1; i <= N; ++i) {
        pos.Planet_Long[i] = r.Natal_Geo_Long[i];
        pos.Planet_Decl[i] = r.Natal_Geo_Decl[i];
        st.Planet_Long_Pass2[i] = r.Natal_Helio_Long[i];
        st.Planet_Decl_Pass2[i] = r.Natal_Helio_Lat[i];
    }
    pos.Natal_House_Text = run.Natal_Geo_Retro_Flags;
    pos.Transit_House_Text = run.Natal_Geo_Decl_Flags;
    engine::Put_Planets_In_Houses(core::Settings.Geo_Opts);
    engine::ChartRun.House_Numbers = engine::Houses.House_Labels;
    for (int i = 1; i <= N; ++i)
        pos.Planet_Long[i] = r.Natal_Helio_Long[i];
    engine::Put_Planets_In_Houses(core::Settings.Geo_Opts);
    st.House_Numbers_Pass2 = engine::Houses.House_Labels;
    for (int i = 1; i <= N; ++i)
        pos.Planet_Long[i] = r.Natal_Geo_Long[i];
    Show_Duo_Chartwheels();
}

void Setup_VUZ_Chartwheel()
{
    const auto& r = engine::Results;
    const auto& run = engine::ChartRun;
    auto& pos = engine::Positions;
    auto& st = Staging;
    const platform::ui::WaitCursor busy;
    beginCombined();

    // Inner chart.
    const bool helio = chartdata::Switches.Helio;
    for (int i = 1; i <= N; ++i) {
        pos.Planet_Long[i] = helio ? r.Natal_Helio_Long[i] : r.Natal_Geo_Long[i];
        pos.Planet_Decl[i] = helio ? r.Natal_Helio_Lat[i] : r.Natal_Geo_Decl[i];
    }
    st.VUZ_Natal_Long_Marks = helio ? run.Natal_Helio_Retro_Flags : run.Natal_Geo_Retro_Flags;
    st.VUZ_Natal_Decl_Marks = helio ? run.Natal_Helio_Lat_Flags : run.Natal_Geo_Decl_Flags;
    engine::Put_Planets_In_Houses(core::Settings.Geo_Opts);
    st.VUZ_Natal_House_Numbers = engine::Houses.House_Labels;
    copyPoints(st.VUZ_Natal_Long, pos.Planet_Long);
    copyPoints(st.VUZ_Natal_Decl, pos.Planet_Decl);

    setTransitHeaderLines();

    // Outer chart.
    if (core::Display.Chart_Kind_Name == QLatin1String("NatalTransit")) {
        for (int i = 1; i <= N; ++i) {
            pos.Planet_Long[i] = helio ? r.Transit_Helio_Long[i] : r.Transit_Geo_Long[i];
            pos.Planet_Decl[i] = helio ? r.Transit_Helio_Lat[i] : r.Transit_Geo_Decl[i];
        }
        // The transit heliocentric pass keeps no longitude marks.
        st.VUZ_Transit_Long_Marks = helio ? QString() : run.Transit_Geo_Retro_Flags;
        st.VUZ_Transit_Decl_Marks = helio ? run.Transit_Helio_Lat_Flags : run.Transit_Geo_Decl_Flags;
    }
    engine::Put_Planets_In_Houses(core::Settings.Geo_Opts);
    st.VUZ_Transit_House_Numbers = engine::Houses.House_Labels;
    copyPoints(st.VUZ_Transit_Long, pos.Planet_Long);
    copyPoints(st.VUZ_Transit_Decl, pos.Planet_Decl);
}

void Setup_Duo_VUZ_Chartwheels()
{
    const auto& r = engine::Results;
    const auto& run = engine::ChartRun;
    auto& pos = engine::Positions;
    auto& st = Staging;
    const platform::ui::WaitCursor busy;
    beginCombined();

    // Inner chart in both coordinates.
    for (int i = 1; i <= N; ++i) {
        pos.Planet_Long[i] = r.Natal_Geo_Long[i];
        pos.Planet_Decl[i] = r.Natal_Geo_Decl[i];
        st.Planet_Long_Pass2[i] = r.Natal_Helio_Long[i];
        st.Planet_Decl_Pass2[i] = r.Natal_Helio_Lat[i];
    }
    st.VUZ_Natal_Long_Marks = run.Natal_Geo_Retro_Flags;
    st.VUZ_Natal_Decl_Marks = run.Natal_Geo_Decl_Flags;
    st.VUZ_Natal_Long_Marks_Pass2 = run.Natal_Helio_Retro_Flags;
    st.VUZ_Natal_Decl_Marks_Pass2 = run.Natal_Helio_Lat_Flags;
    engine::Put_Planets_In_Houses(core::Settings.Geo_Opts);
    st.VUZ_Natal_House_Numbers = engine::Houses.House_Labels;
    copyPoints(pos.Planet_Long, st.Planet_Long_Pass2);
    engine::Put_Planets_In_Houses(core::Settings.Geo_Opts);
    st.VUZ_Natal_House_Numbers_Pass2 = engine::Houses.House_Labels;
    for (int i = 1; i <= N; ++i)
        pos.Planet_Long[i] = r.Natal_Geo_Long[i];
    copyPoints(st.VUZ_Natal_Long, pos.Planet_Long);
    copyPoints(st.VUZ_Natal_Decl, pos.Planet_Decl);
    copyPoints(st.VUZ_Natal_Long_Pass2, st.Planet_Long_Pass2);
    copyPoints(st.VUZ_Natal_Decl_Pass2, st.Planet_Decl_Pass2);

    setTransitHeaderLines();

    // Outer chart in both coordinates.
    for (int i = 1; i <= N; ++i) {
        pos.Planet_Long[i] = r.Transit_Geo_Long[i];
        pos.Planet_Decl[i] = r.Transit_Geo_Decl[i];
        st.Planet_Long_Pass2[i] = r.Transit_Helio_Long[i];
        st.Planet_Decl_Pass2[i] = r.Transit_Helio_Lat[i];
    }
    if (core::Display.Chart_Kind_Name == QLatin1String("NatalTransit")) {
        st.VUZ_Transit_Long_Marks = run.Transit_Geo_Retro_Flags;
        st.VUZ_Transit_Decl_Marks = run.Transit_Geo_Decl_Flags;
        st.VUZ_Transit_Long_Marks_Pass2 = QString();
        st.VUZ_Transit_Decl_Marks_Pass2 = run.Transit_Helio_Lat_Flags;
    }
    engine::Put_Planets_In_Houses(core::Settings.Geo_Opts);
    st.VUZ_Transit_House_Numbers = engine::Houses.House_Labels;
    const PointArray geo = pos.Planet_Long;
    copyPoints(pos.Planet_Long, st.Planet_Long_Pass2);
    engine::Put_Planets_In_Houses(core::Settings.Geo_Opts);
    st.VUZ_Transit_House_Numbers_Pass2 = engine::Houses.House_Labels;
    pos.Planet_Long = geo;
    copyPoints(st.VUZ_Transit_Long, pos.Planet_Long);
    copyPoints(st.VUZ_Transit_Decl, pos.Planet_Decl);
    copyPoints(st.VUZ_Transit_Long_Pass2, st.Planet_Long_Pass2);
    copyPoints(st.VUZ_Transit_Decl_Pass2, st.Planet_Decl_Pass2);
}

void setCombinedNatalHeaderLines()
{
    chartdata::Set_Chart_Header_Lines();
    auto& lines = engine::ChartRun.Chart_Header_Lines;
    if (lines.size() < 8)
        lines.resize(8);
    lines[1] = engine::ChartRun.Natal_Chart_Name + QStringLiteral(" - black planets");
    lines[7] = QString();
}

void Set_Transit_Header_Lines()
{
    setTransitHeaderLines();
}

QStringList transitHeaderLines()
{
    const auto& in = engine::Input;
    QStringList lines(8);
    lines[1] = engine::ChartRun.Transit_Chart_Name + QStringLiteral(" - red planets");
    lines[2] = chartfiles::headerDateText(chartfiles::DateTexts.Transit_Date_Text);
    lines[3] = platform::Format(double(in.Transit_Hour), QStringLiteral("#0.00")) + u' ' + in.Transit_AMPM
        + QStringLiteral(" (") + platform::CStr(in.Transit_TZ) + u')';
    lines[4] = platform::Format(std::fabs(double(in.Transit_Longitude)), QStringLiteral("##0.00")) + u' '
        + in.Transit_EastWest;
    lines[5] = platform::Format(std::fabs(double(in.Transit_Latitude)), QStringLiteral("#0.00")) + u' '
        + in.Transit_NorthSouth;
    return lines;
}

void Show_Single_Chartwheel()
{
    showWheelWindow(0);
}
void Show_Duo_Chartwheels()
{
    showWheelWindow(1);
}

void Print_Chartwheel(int printFrom)
{
    // Cancelling the printer dialog ends the command: nothing is printed or changed.
    if (!Show_Printer_Dialog())
        return;
    const platform::ui::WaitCursor busy;
    const WheelPrintout printout = Draw_Wheel_On_Printer(printFrom);
    Finish_Wheel_Printout(printout);
}

WheelPrintout Draw_Wheel_On_Printer(int printFrom)
{
    WheelPrintout kept;
    core::Display.CW_View = 0;
    Draw.Print_To_Printer = std::int16_t(printFrom);
    auto& opts = core::Settings.Geo_Opts;
    kept.Geo_Opts = opts;
    kept.doubled = core::Display.VUZ_Mode == 1 && opts.size() < 2 * N;
    if (kept.doubled) {
        Staging.Saved_Geo_Opts = opts;
        opts += opts;
    }
    auto& printer = platform::ui::printer();
    kept.left = printer.ScaleLeft;
    kept.top = printer.ScaleTop;
    kept.width = printer.ScaleWidth;
    kept.height = printer.ScaleHeight;
    // The printed paint sets StartScale to 272; the window on the screen keeps its own.
    kept.StartScale = core::Settings.StartScale;
    if (Staging.Duo_Wheel_Shown == 1) {
        Wheels_2* w = loadedWheels_2() ? loadedWheels_2() : loadWheels_2();
        w->Form_Paint();
    } else {
        Wheels* w = loadedWheels() ? loadedWheels() : loadWheels();
        w->Form_Paint();
    }
    return kept;
}

void Finish_Wheel_Printout(const WheelPrintout& kept)
{
    auto& printer = platform::ui::printer();
    printer.EndDoc();
    Draw.Print_To_Printer = 0;
    core::Settings.StartScale = kept.StartScale;
    if (kept.doubled)
        core::Settings.Geo_Opts = kept.Geo_Opts;
    printer.Scale(kept.left, kept.top, kept.left + kept.width, kept.top + kept.height);
    Redisplay_Chartwheels();
}

void installWheelHooks()
{
    chartdata::ChartDataHooks.Redisplay_Chartwheels = &Redisplay_Chartwheels;
    aspectgrids::GridHooks.duoWheelShown = [] { return int(Staging.Duo_Wheel_Shown); };
    chartdata::ChartDataHooks.duoWheelShown = [] { return int(Staging.Duo_Wheel_Shown); };
    chartdata::ChartDataHooks.Reshow_Open_House_Wheel = &Reshow_Open_House_Wheel;
}

} // namespace wheels

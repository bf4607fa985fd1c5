#include "wheels/WheelModes.h"

#include "aspectgrids/AspectGridsState.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/ChartInput.h"
#include "chartdata/CurrentChart.h"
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
#include <array>
#include <cmath>

namespace wheels {
namespace {

constexpr int N = core::Num_Points;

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
    chartdata::session().Current.ChartRun.Chart_Header_Lines_2 = transitHeaderLines();
}

// Combined set-ups, steps 2 to 5.
void beginCombined()
{
    Staging.Saved_Geo_Opts = core::Settings.Geo_Opts;
    core::Display.VUZ_Mode = 1;
    chartdata::setChartMarker(QStringLiteral("t"));
    setCombinedNatalHeaderLines();
}

// One chart as a wheel stages it: the computed longitudes and declinations (latitudes when
// heliocentric) and their motion marks. The heliocentric transit keeps no longitude marks.
struct ChartValues {
    const PointArray& lon;
    const PointArray& decl;
    QString longMarks, declMarks;
};

ChartValues natalValues(bool helio)
{
    const auto& r = chartdata::session().Current.Results;
    const auto& run = chartdata::session().Current.ChartRun;
    if (helio)
        return { r.Natal_Helio_Long, r.Natal_Helio_Lat, run.Natal_Helio_Retro_Flags, run.Natal_Helio_Lat_Flags };
    return { r.Natal_Geo_Long, r.Natal_Geo_Decl, run.Natal_Geo_Retro_Flags, run.Natal_Geo_Decl_Flags };
}

ChartValues transitValues(bool helio)
{
    const auto& r = chartdata::session().Current.Results;
    const auto& run = chartdata::session().Current.ChartRun;
    if (helio)
        return { r.Transit_Helio_Long, r.Transit_Helio_Lat, QString(), run.Transit_Helio_Lat_Flags };
    return { r.Transit_Geo_Long, r.Transit_Geo_Decl, run.Transit_Geo_Retro_Flags, run.Transit_Geo_Decl_Flags };
}

// Where one chart of a wheel is staged; a slot without marks keeps the marks it has.
struct StageSlot {
    PointArray& lon;
    PointArray& decl;
    QString* longMarks;
    QString* declMarks;
    QString& labels;
};

// The slot of the inner (natal) or outer (transit) chart of wheel `pass` (0: the single
// wheel or the duo's geocentric one, 1: the duo's heliocentric one).
StageSlot slotOf(bool combined, int pass, bool outer)
{
    auto& st = Staging;
    auto& pos = chartdata::session().Current.Positions;
    if (!combined)
        return pass == 0
            ? StageSlot { pos.Planet_Long, pos.Planet_Decl, &pos.Natal_House_Text, &pos.Transit_House_Text,
                  st.House_Numbers }
            : StageSlot { st.Planet_Long_Pass2, st.Planet_Decl_Pass2, nullptr, nullptr, st.House_Numbers_Pass2 };
    if (!outer)
        return pass == 0 ? StageSlot { st.VUZ_Natal_Long, st.VUZ_Natal_Decl, &st.VUZ_Natal_Long_Marks,
            &st.VUZ_Natal_Decl_Marks, st.VUZ_Natal_House_Numbers }
                         : StageSlot { st.VUZ_Natal_Long_Pass2, st.VUZ_Natal_Decl_Pass2, &st.VUZ_Natal_Long_Marks_Pass2,
                               &st.VUZ_Natal_Decl_Marks_Pass2, st.VUZ_Natal_House_Numbers_Pass2 };
    return pass == 0
        ? StageSlot { st.VUZ_Transit_Long, st.VUZ_Transit_Decl, &st.VUZ_Transit_Long_Marks, &st.VUZ_Transit_Decl_Marks,
              st.VUZ_Transit_House_Numbers }
        : StageSlot { st.VUZ_Transit_Long_Pass2, st.VUZ_Transit_Decl_Pass2, &st.VUZ_Transit_Long_Marks_Pass2,
              &st.VUZ_Transit_Decl_Marks_Pass2, st.VUZ_Transit_House_Numbers_Pass2 };
}

// Stages the four wheel modes: header lines; then for each wheel (the single wheel in the
// coordinates of "Helio", or the duo's geocentric and heliocentric wheels) its natal chart
// and, combined, its outer chart, each with its marks and house labels in the fixed
// sectors. The outer chart is the transit chart; a combined single wheel of any other
// kind of chart pair repeats the natal chart outside and keeps the outer marks it had. The
// engine's Planet_Long / Planet_Decl end with the first wheel's last chart, the _Pass2
// arrays with the second's.
void stageWheelMode(bool duo, bool combined)
{
    if (combined) {
        beginCombined();
    } else {
        chartdata::setChartMarker(QStringLiteral("n"));
        chartdata::Set_Chart_Header_Lines();
    }
    const bool natalTransit = core::Display.Chart_Kind_Name == QLatin1String("NatalTransit");
    const auto stage = [](const ChartValues& c, const StageSlot& to, bool marks) {
        copyPoints(to.lon, c.lon);
        copyPoints(to.decl, c.decl);
        if (marks && to.longMarks)
            *to.longMarks = c.longMarks;
        if (marks && to.declMarks)
            *to.declMarks = c.declMarks;
        to.labels
            = engine::houseLabels(fixedSectorCusps(), to.lon, core::Settings.Geo_Opts, core::Tables.House_Names_Text);
    };
    const int wheels = duo ? 2 : 1;
    std::array<const ChartValues*, 2> last {};
    std::array<ChartValues, 2> inner { natalValues(duo ? false : bool(chartdata::Switches.Helio)), natalValues(true) };
    std::array<ChartValues, 2> outer { transitValues(duo ? false : bool(chartdata::Switches.Helio)),
        transitValues(true) };
    for (int pass = 0; pass < wheels; ++pass) {
        stage(inner[pass], slotOf(combined, pass, false), true);
        last[pass] = &inner[pass];
    }
    if (combined) {
        setTransitHeaderLines();
        for (int pass = 0; pass < wheels; ++pass) {
            if (!duo && !natalTransit) {
                stage(inner[pass], slotOf(combined, pass, true), false);
                continue;
            }
            stage(outer[pass], slotOf(combined, pass, true), natalTransit);
            last[pass] = &outer[pass];
        }
    }
    copyPoints(chartdata::session().Current.Positions.Planet_Long, last[0]->lon);
    copyPoints(chartdata::session().Current.Positions.Planet_Decl, last[0]->decl);
    if (duo) {
        copyPoints(Staging.Planet_Long_Pass2, last[1]->lon);
        copyPoints(Staging.Planet_Decl_Pass2, last[1]->decl);
    }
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

const std::array<double, 14>& fixedSectorCusps()
{
    static const std::array<double, 14> cusps = [] {
        std::array<double, 14> c {};
        for (int n = 1; n <= 12; ++n)
            c[std::size_t(n)] = engine::Reduce_To_360(90 + 30 * (n - 1));
        return c;
    }();
    return cusps;
}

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
    stageWheelMode(false, false);
    Show_Single_Chartwheel();
}

void Setup_Duo_Natal_Chartwheels()
{
    stageWheelMode(true, false);
    Show_Duo_Chartwheels();
}

void Setup_VUZ_Chartwheel()
{
    const platform::ui::WaitCursor busy;
    stageWheelMode(false, true);
}

void Setup_Duo_VUZ_Chartwheels()
{
    const platform::ui::WaitCursor busy;
    stageWheelMode(true, true);
}

void setCombinedNatalHeaderLines()
{
    chartdata::session().Current.ChartRun.Chart_Header_Lines = combinedNatalHeaderLines();
}

QStringList combinedNatalHeaderLines()
{
    QStringList lines = chartdata::chartHeaderLines();
    if (lines.size() < 8)
        lines.resize(8);
    lines[1] = chartdata::session().Current.ChartRun.Natal_Chart_Name + QStringLiteral(" - black planets");
    lines[7] = QString();
    return lines;
}

void Set_Transit_Header_Lines()
{
    setTransitHeaderLines();
}

QStringList transitHeaderLines()
{
    const auto& in = chartdata::session().Current.Input;
    QStringList lines(8);
    lines[1] = chartdata::session().Current.ChartRun.Transit_Chart_Name + QStringLiteral(" - red planets");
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
    Draw_Wheel_On_Printer(printFrom);
    Finish_Wheel_Printout();
}

void Draw_Wheel_On_Printer(int printFrom)
{
    core::Display.CW_View = 0;
    auto& printer = platform::ui::printer();
    const WheelTarget target = wheelTarget(
        &printer, printFrom == 2 ? WheelDevice::NotesPrinter : WheelDevice::Printer, core::Display.VUZ_Mode == 1);
    if (Staging.Duo_Wheel_Shown == 1) {
        Wheels_2* w = loadedWheels_2() ? loadedWheels_2() : loadWheels_2();
        w->paintWheel(target);
    } else {
        Wheels* w = loadedWheels() ? loadedWheels() : loadWheels();
        w->paintWheel(target);
    }
}

void Finish_Wheel_Printout()
{
    platform::ui::printer().EndDoc();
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

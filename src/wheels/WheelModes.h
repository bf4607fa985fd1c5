#pragma once
// The four wheel modes (single or duo window, natal or combined chart) and the redraw
// after every change. The set-ups stage the chart pair into the shared arrays (the
// engine's Planet_Long / Planet_Decl and wheels::Staging); the show procedures unload both
// wheel windows and show the one of the mode, whose load copies the staged arrays.
#include <QStringList>
#include <array>
#include <cstdint>

namespace wheels {

// The large wheels' twelve fixed 30-degree sectors: cusp n = 90 + 30 (n - 1) in [0, 360),
// slots 1..12 in wheel order.
const std::array<double, 14>& fixedSectorCusps();

// Redraws the wheel in use for the current mode (Duo_Wheel_Shown, VUZ_Mode); called by
// CalculateCharts (through engine::hooks) and by every display option.
void Redisplay_Chartwheels();
// Stage the natal chart and show the single or the duo window.
void Setup_Natal_Chartwheel();
void Setup_Duo_Natal_Chartwheels();
// Stage the combined chart (natal inside, transit outside) without showing it.
void Setup_VUZ_Chartwheel();
void Setup_Duo_VUZ_Chartwheels();
// Chart_Header_Lines of a combined wheel: the natal chart's lines, its name marked
// " - black planets", line 7 empty.
void setCombinedNatalHeaderLines();
// Those lines (0 To 7) without storing them.
QStringList combinedNatalHeaderLines();
// Chart_Header_Lines_2 (0 To 7) from the second chart: name & " - red planets", date,
// time and zone, longitude, latitude, two empty lines.
void Set_Transit_Header_Lines();
// Those lines (0 To 7) without storing them: the union views print them too.
QStringList transitHeaderLines();
// Unload both windows and show Wheels or Wheels_2.
void Show_Single_Chartwheel();
void Show_Duo_Chartwheels();

// The main window's "Print wheel": prints the wheel in use on one page (the printer
// dialog first; cancelling it does not stop the print), then redraws it on the screen.
// printFrom: 1 the main window, 2 the research-notes window (legend at the left margin).
void Print_Chartwheel(int printFrom = 1);

// The steps of a wheel printout around what a caller prints below the wheel: Draw draws
// the wheel in use on the printer's page, handing the paint a paper target (no dialog; the
// full-screen view cleared; printFrom 2 the research notes' legend), leaving the page
// scale the wheel set; Finish ends the document (which ends its scale) and redraws the
// wheel on the screen.
void Draw_Wheel_On_Printer(int printFrom);
void Finish_Wheel_Printout();

// Registration with the layers below: installs chartdata::ChartDataHooks.Redisplay_Chartwheels and
// the chart data's calls into the house wheel and the wheel in use. Called once by the
// start-up.
void installWheelHooks();

} // namespace wheels

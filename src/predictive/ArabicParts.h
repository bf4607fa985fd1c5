#pragma once
// The 126 Arabic parts of the natal chart: each a longitude A + B - C of natal bodies,
// house cusps, fixed arcs or the derived Fortune and Spirit, reduced once into 0..360.
// Sixteen parts (and Fortune and Spirit) swap operands between a day and a night chart.
// The report lists the parts in two columns and, below them, every aspect a part makes
// to a selected natal point. Module state: predictive::ArabicParts (PredictiveState.h).
#include <QString>
#include <array>
#include <vector>

namespace predictive {

// The operands of one chart: bodies 1..10 (Sun .. Pluto, point numbers; engine::No_Value
// for a body the chart did not compute), and the cusps of houses 1..12 in house order
// (slot h = house h; slot 1 is Asc, slot 10 the MC).
struct ArabicOperands {
    std::array<double, 11> body {};
    std::array<double, 13> cusp {};
};

// Day (0) or night (1) for a formula mode (0 day, 1 night, 2 by the Sun): with mode 2 the
// Sun on the arc from the seventh-house cusp forward to the first-house cusp (the Sun on
// the first cusp included, on the seventh excluded) is a day chart; -1 (not known) with
// mode 2 and a Sun without a value.
int arabicDayNight(int mode, double cuspOne, double cuspSeven, double sun);

struct ArabicPartValue {
    const char* name;
    // 0 <= longitude < 360; engine::No_Value where an operand has no value (the derived
    // Fortune and Spirit need the Sun and the Moon) or, with the day/night flag not known,
    // where the day and night formulas differ.
    double longitude;
};
// The parts in table order for a day (0), night (1) or not known (-1) flag.
std::vector<ArabicPartValue> arabicPartValues(const ArabicOperands& operands, int dayNight);

// "DD SSS MM" of a longitude: degrees in the sign, its abbreviation, minutes (rounded, 60
// held at 59).
QString arabicPositionText(double longitude);

// The report's heading lines from the natal input and the chart name of the last chart
// computation (date as "dd mmm yyyy", from its day number), "Sidereal" under them when
// that chart was computed in the sidereal zodiac, then two blanks.
QString arabicReportHeader();

// One part, named in Arabic_Part_Names(Arabic_Part_Index), at the given longitude (0..360):
// its table entry in Arabic_Report_Text and its aspect lines in Arabic_Aspect_Text (orb:
// InputD's geocentric longitude orb, read for every part; points selected for the natal
// chart but the Earth, with a value in Arabic_Positions). A part without a value
// (engine::No_Value) has a blank place and no aspect lines.
void Report_Arabic_Part(double longitude);

// The whole report of the natal chart of the last chart computation for
// Arabic_Formula_Mode: header, table and aspects, of the natal bodies that computation
// computed (a slot of another may hold an earlier chart's place): the parts that take
// another body have no place, and the line before the aspects names the bodies ("No place
// for the parts that take natal moon: not computed for this chart"). The cusps are
// computed afresh in the house system in use and in the zodiac that chart was computed in
// (its ChartRun.Chart_Zodiac, not the one the sidereal window holds until Calculate is
// pressed), so bodies and cusps are of one zodiac.
struct ArabicReport {
    QString text;
    QString houseFallback; // what the house computation said of its system, or empty
};
ArabicReport buildArabicPartsReport();

// Builds the report and shows it in a fresh frmDisplayArabicParts, beside frmArabicParts.
void Calc_Arabic_Parts();

// An open report window gets the report of the chart just computed, in its place: a report
// left open over a new chart (another zodiac among them) would show the parts of the one
// before it. Run by Refresh_Open_Windows after every chart computation.
void refreshArabicPartsReport();
// Installs refreshArabicPartsReport as the result windows' hook.
void installPredictiveHooks();

} // namespace predictive

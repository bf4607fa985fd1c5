#pragma once
// The labelled fields of one chart as the staging windows show them (the transfer window,
// the progression, solar-arc and return windows): name, place, date, 12-hour clock time,
// coordinates and zone, each with its spin button, under a bold heading. The natal block
// carries InputD's natal names (txtName, txtBirthHour, udBirthMinute, optAM, ...), the
// transit block the same names with "Diurnal" (txtDiurnalName, txtDiurnalHour, ...), so
// the chart-file reader and the copies between windows find them by name.
#include "platform/ui/FieldRows.h"

#include <QString>
#include <array>
#include <span>

class QLabel;
class QWidget;

namespace platform::ui {
class OptionButton;
class SpinButton;
class TextBox;
} // namespace platform::ui

namespace chartdata {

// The columns of the blocks: the first field, the second label and field, the third label
// (the year, the option pairs). A block is BlockWidth twips wide; its rows are field rows
// (platform/ui/FieldRows.h).
using platform::ui::addFieldLabel;
using platform::ui::addFieldText;
using platform::ui::addHeading;
using platform::ui::FieldRowHeight;
inline constexpr int Column1 = 930, Column2Label = 1710, Column2 = 2490, Column3Label = 3300;
inline constexpr int BlockWidth = 4650;

// Where a block's labels and fields stand, in twips, and how they look. The defaults are
// the staging windows' columns; InputD sizes its label columns by their captions and
// names and centres what the defaults leave plain:
//   addChartFieldBlock(this, false, heading, top, block, { .labelWidth = w1, ..., .centred = true });
struct ChartBlockLayout {
    int labelWidth = Column1 - 90; // the first column of labels, from 60 twips
    int field1 = Column1; // the first column of fields
    int textWidth = 3600; // the name and the place fields
    int dayLabel = Column2Label, dayLabelWidth = Column2 - Column2Label - 30, day = Column2;
    int yearLabel = Column3Label, yearLabelWidth = 510, year = Column3Label + 540;
    // The second label and field of the time and coordinate rows (the minutes).
    int label2 = Column2Label, label2Width = Column2 - Column2Label - 30, field2 = Column2;
    int options = Column3Label; // the option pairs
    int headingDrop = 45; // how far below the block's top its heading stands
    bool namedLabels = false; // each label named after its field (lblName, lblBirthHour, lblBirthTZ ...)
    bool centred = false; // the date, time, coordinate and zone fields centre their text
};

struct DateRow {
    platform::ui::TextBox *month = nullptr, *day = nullptr, *year = nullptr;
    platform::ui::SpinButton *udMonth = nullptr, *udDay = nullptr, *udYear = nullptr;
};
// "Month", "Day", "Year" with their spin buttons (0..13, 0..32, 1500..2300) on the row at
// top twips, named txt<stem>Month / ud<stem>Month and so on (stem "" or "Diurnal").
DateRow addDateRow(QWidget* parent, const QString& stem, int top, const ChartBlockLayout& layout = {});

struct ChartFieldBlock {
    platform::ui::TextBox *name = nullptr, *place = nullptr, *hour = nullptr, *minute = nullptr;
    platform::ui::TextBox *longDeg = nullptr, *longMin = nullptr, *latDeg = nullptr, *latMin = nullptr, *tz = nullptr;
    DateRow date;
    platform::ui::SpinButton *udHour = nullptr, *udMinute = nullptr, *udLongDeg = nullptr, *udLongMin = nullptr;
    platform::ui::SpinButton *udLatDeg = nullptr, *udLatMin = nullptr, *udTZ = nullptr;
    platform::ui::OptionButton *am = nullptr, *pm = nullptr, *west = nullptr, *east = nullptr, *north = nullptr,
                               *south = nullptr;
};
// What a zone box says when the mouse rests on it: zones are hours west of Greenwich.
inline constexpr const char* Zone_Tooltip
    = "Time zone in hours WEST of Greenwich, daylight time included: New York 5 (4 in summer),\n"
      "Paris -1 (-2 in summer). Zones east of Greenwich are negative.";

// Builds one chart's block under `heading` from top twips down; returns the top below it. The
// fields get the field family's focus selection and key filters (the place none); the zone
// box carries Zone_Tooltip.
int addChartFieldBlock(QWidget* parent, bool transit, const QString& heading, int top, ChartFieldBlock& block,
    const ChartBlockLayout& layout = {});

// Keeps a built block's controls in a form's natal fields (txtName, udMonth, optAM, ...)
// or its transit fields (txtDiurnalName, ...), the names every chart input form shares.
template <typename Form> void keepNatalBlock(Form& f, const ChartFieldBlock& b)
{
    f.txtName = b.name, f.txtPlace = b.place, f.txtMonth = b.date.month, f.txtDay = b.date.day;
    f.txtYear = b.date.year, f.txtBirthHour = b.hour, f.txtBirthMinute = b.minute, f.txtTZ = b.tz;
    f.txtLongDeg = b.longDeg, f.txtLongMin = b.longMin, f.txtLatDeg = b.latDeg, f.txtLatMin = b.latMin;
    f.udMonth = b.date.udMonth, f.udDay = b.date.udDay, f.udYear = b.date.udYear, f.udBirthHour = b.udHour;
    f.udBirthMinute = b.udMinute, f.udTZ = b.udTZ, f.udLongDeg = b.udLongDeg, f.udLongMin = b.udLongMin;
    f.udLatDeg = b.udLatDeg, f.udLatMin = b.udLatMin;
    f.optAM = b.am, f.optPM = b.pm, f.optWest = b.west, f.optEast = b.east, f.optNorth = b.north;
    f.optSouth = b.south;
}
template <typename Form> void keepTransitBlock(Form& f, const ChartFieldBlock& b)
{
    f.txtDiurnalName = b.name, f.txtDiurnalPlace = b.place, f.txtDiurnalMonth = b.date.month;
    f.txtDiurnalDay = b.date.day, f.txtDiurnalYear = b.date.year, f.txtDiurnalHour = b.hour;
    f.txtDiurnalMinute = b.minute, f.txtDiurnalTZ = b.tz, f.txtDiurnalLongDeg = b.longDeg;
    f.txtDiurnalLongMin = b.longMin, f.txtDiurnalLatDeg = b.latDeg, f.txtDiurnalLatMin = b.latMin;
    f.udDiurnalMonth = b.date.udMonth, f.udDiurnalDay = b.date.udDay, f.udDiurnalYear = b.date.udYear;
    f.udDiurnalHour = b.udHour, f.udDiurnalMinute = b.udMinute, f.udDiurnalTZ = b.udTZ;
    f.udDiurnalLongDeg = b.udLongDeg, f.udDiurnalLongMin = b.udLongMin, f.udDiurnalLatDeg = b.udLatDeg;
    f.udDiurnalLatMin = b.udLatMin;
    f.optDiurnalAM = b.am, f.optDiurnalPM = b.pm, f.optDiurnalWest = b.west, f.optDiurnalEast = b.east;
    f.optDiurnalNorth = b.north, f.optDiurnalSouth = b.south;
}

// Puts a shown window in the lower right corner of the main window, 65 twips from its
// right and 120 twips from its bottom edge (nothing before the main window exists).
void placeAtMainLowerRight(QWidget* window);

// The chart fields in their copying order: twelve texts and six option buttons per chart.
inline constexpr std::array<const char*, 12> NatalTextFields { "txtName", "txtPlace", "txtMonth", "txtDay", "txtYear",
    "txtBirthHour", "txtBirthMinute", "txtLongDeg", "txtLongMin", "txtLatDeg", "txtLatMin", "txtTZ" };
inline constexpr std::array<const char*, 12> TransitTextFields { "txtDiurnalName", "txtDiurnalPlace", "txtDiurnalMonth",
    "txtDiurnalDay", "txtDiurnalYear", "txtDiurnalHour", "txtDiurnalMinute", "txtDiurnalLongDeg", "txtDiurnalLongMin",
    "txtDiurnalLatDeg", "txtDiurnalLatMin", "txtDiurnalTZ" };
inline constexpr std::array<const char*, 6> NatalOptionFields { "optAM", "optWest", "optNorth", "optPM", "optEast",
    "optSouth" };
inline constexpr std::array<const char*, 6> TransitOptionFields { "optDiurnalAM", "optDiurnalWest", "optDiurnalNorth",
    "optDiurnalPM", "optDiurnalEast", "optDiurnalSouth" };

// Copies the named text boxes' texts, then the named option buttons' values, from one
// window into the controls of the same names of another (names missing on either side
// are skipped). Each write runs the target control's events.
void copyFieldsByName(
    const QWidget* from, QWidget* to, std::span<const char* const> texts, std::span<const char* const> options = {});

} // namespace chartdata

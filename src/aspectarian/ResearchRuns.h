#pragma once
// The research runs of the aspectarian window: the Veskian Oracle runs take their charts
// from a folder of research chart files and write a summary file and one result file per
// chart (ProgsnFound/*.pro, TransitsFound/*.tra); the Veskian Search summaries take them
// from a record database (.apd) and write the summary file alone. A run takes everything it
// computes from once, as it starts: its request from the window (the kind, the bodies, the
// options, the range or the progression years, the point names, the date order) and each
// chart's request from InputD, the settings and the other windows as they then stand
// (chartdata::ChartBatch: the orbs, switches, point selection, zodiac, house system and the
// rest), so a setting changed during the run applies to the next. The main thread reads each
// chart as InputD would take it into a record (a chart file's point switches apply to its
// own record alone), the record is computed from the requests alone
// (aspectariancalc::computeResearchRecord: its chart, its range, its aspectarian, its merged
// and sorted lines and its block; no window is touched) and the main thread writes the
// blocks in record order. When the run ends InputD holds the last chart taken, the windows
// show the last chart computed as a Recalc then computes it (with the user's own point
// selection), the aspectarian window's boxes what the last record gave (its lines, its
// progressed range), and the program's settings are as they were but for the folder, files
// and alphabet last used.
//
// A chart whose dates lie outside the ephemeris gets one line saying so; a summary or
// result file that cannot be written stops the run with a message naming it and the
// reason, and the earlier summary of that name stays (the summary is written whole:
// aspectariancalc::SummaryFile). A run the user stops keeps the blocks it wrote. While a run
// is in progress the window's run, save and research buttons are disabled, and closing the
// window stops it after the chart in hand.
#include "aspectariancalc/ResearchFiles.h"
#include "chartfiles/ChartFileFormat.h"

#include <QDate>
#include <QString>
#include <cstdint>

namespace chartdata {
struct ChartEntry;
}
namespace recordfiles {
struct ApdRecord;
}

namespace aspectarian {

class VeskAspectarian;

// The folder dialog: the notice, then an Open dialog in which the user names the folder
// by one of its files. Sets Research_File_Path, Research_File_Ext and Research_Folder;
// false when cancelled (they then stay as they were).
bool Get_Research_Folder();

// The summary file's Save dialog: Kind not 0 the progression pair, 0 the transit pair;
// ProposeName proposes the open database's file name with the date and time. Sets the
// pair's file and folder; false when cancelled.
bool Get_Summary_File(int Kind, bool ProposeName);

// The header block of a summary file for Mode 0 (transits), 1 (progressions) or 2
// (progressed alignments), every line ending in CR LF. Reads the lists afresh into the
// window's selection (the natal list for modes 0 and 1 only; mode 2 leaves no natal body).
QString Write_Research_Header(VeskAspectarian& w, int Mode);

// Reads entry Index of Research_File_List into the run's chart entry, as a chart file
// read into InputD, with the run's scrambler alphabet (in memory: no plain copy is written
// anywhere); the file's point switches go to the entry's point selection. False when the
// file cannot be read or is no chart file.
bool Read_Research_Chart(std::int32_t Index, int alphabet, chartdata::ChartEntry& entry);

// A progressed range into the window's start and end date boxes.
void setProgressedRange(VeskAspectarian& w, const QDate& start, const QDate& end);

// A record's name and birth data into a chart's fields, as they would be typed into
// InputD's natal fields (coordinates stay as they are).
void recordToChart(const recordfiles::ApdRecord& record, chartfiles::ChartFileChart& natal);

// The block title of a database record: the chart's name, " - born on " and the birth
// date in the date order given (the run's: 0 the month first, 1 the day first).
QString recordBlockTitle(const recordfiles::ApdRecord& record, const QString& name, int dayMonthOrder);

// The run handlers: Oracle runs over a research folder and Search summaries over a
// record database.
void oracleRun(VeskAspectarian& w, aspectariancalc::ResearchKind kind);
void searchSummary(VeskAspectarian& w, aspectariancalc::ResearchKind kind);

} // namespace aspectarian

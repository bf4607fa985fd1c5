#pragma once
// The research runs' files and lines without their window: which research chart files a
// folder holds and with which scrambler alphabet they are read, the progressed date range
// (one ephemeris day per year of life) and the conversion of event times back to calendar
// time, the merge and sort of a chart's lines, the summary rows and the names of the
// per-chart result files. Qt Core only, so the fuzz harness and the benchmark use it alone.
//
// Research chart files are research-notes or search files (interpstore/NotesFile.h): a
// 12-character seed, CR LF, the scrambled chart file (and whatever follows it).
#include "aspectariancalc/AspectarianCalcState.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

namespace platform {
class WholeFileWriter;
}

namespace aspectariancalc {

// The three research runs (the Oracle runs over a folder and their Search twins).
enum class ResearchKind {
    Transits, // transiting bodies to natal bodies over the window's dates (.tra)
    Progressions, // progressed bodies to natal bodies over the progression years (.pro)
    ProgressedAlignments, // progressed bodies among themselves (.pro)
};
inline bool isProgression(ResearchKind kind)
{
    return kind != ResearchKind::Transits;
}

// The scrambler alphabet of the files ending in ext (the last three characters of a file
// name, lower-cased): "x01" to "x24" that alphabet; an extension not starting with "x"
// alphabet 0; any other "x" extension has none (nullopt).
std::optional<int> researchAlphabet(const QString& ext);

// The ascending order of file names ignoring case (lower-cased character codes); names
// equal but for case keep their order.
void orderResearchFiles(QStringList& names);

// The files of folder itself (no sub-folders) whose extension is ext, in any letter case,
// ordered by orderResearchFiles.
QStringList listResearchFiles(const QString& folder, const QString& ext);

// The chart text of a research chart file's bytes, unscrambled in memory with alphabet:
// the seed is the first 12 characters (it goes to interpstore::Scrambler.Scrambler_Seed), the
// text from character 15 on is unscrambled. The alphabet must be 0..24.
QString researchChartText(const QByteArray& bytes, int alphabet);

// One end of the progressed range: the birth date moved by (progression year - birth
// year) days, the offset rounded halves to even. Years are read as typed (the leading
// number, 0 when none). The birth date is the typed one (a day beyond its month runs on
// into the next). nullopt when the result is no calendar date (years beyond any range).
std::optional<QDate> progressedDate(
    int birthYear, int birthMonth, int birthDay, const QString& progressionYear, const QString& birthYearText);

// The calendar instant an event line stands for when the range was progressed: the
// line's date (characters 3-13) and time (16-20) as an instant J in universal time, then
// natalJD + (J - natalJD) x 365.2422, written back over characters 3-20 as
// "dd mmm yyyy  hh:mm" (minutes rounded; 24:00 is the next day's 00:00). The pass letter
// and everything after character 20 stay. A line without a readable date or time is
// returned unchanged.
QString toCalendarTime(const QString& line, double natalJD);

// The merged lines of a chart: the run's Geo_Event_Lines then Helio_Event_Lines (1..count
// each) at 1..n of the result, slot 0 empty, sorted by Sort_Research_Lines.
QStringList mergedResearchLines(const EventListState& lists);

// The events of a research record: the run's published Geo_Events then Helio_Events in the
// order Sort_Research_Lines leaves their lines, each moved into calendar time as
// toCalendarTime moves its line when natalJD is given (the progression kinds). (The
// events' dates lie in the years 1-9999, as every ephemeris day does.)
Events researchRecordEvents(const EventListState& lists, std::optional<double> natalJD);

// Sorts lines 1..n (slot 0 stays) ascending by date (characters 3-13), then by time
// (16-20 read as hours.minutes), with the program's exchange sort. Lines without a
// readable date go last.
void Sort_Research_Lines(QStringList& lines);

// The summary row of an event line: characters 2, 14, 21, 28 and 32 become commas. A line
// shorter than 32 characters (a station line) is padded with blanks to 32 first, so every
// row has five commas.
QString Reformat_for_Excel(const QString& txt);

// The line written for a chart whose dates leave the ephemeris, in place of its events.
QString outsideEphemerisLine();

// The name of a chart's result file: the research file's name less its last four
// characters, then "_" + start year + "_" + end year + ".pro" (progression kinds) or
// "_" + start digits + "_" + end digits + ".tra" (transits). The years are the numbers the
// run reads from the year boxes' texts (leading number, whole), the digits keep only
// digits and "-": nothing typed can lead the name out of the result folder.
QString resultFileName(const QString& researchFile, ResearchKind kind, const QString& startYear, const QString& endYear,
    const QString& startDigits, const QString& endDigits);

// The sub-folder of the research folder that holds the result files of a kind.
QString resultFolderName(ResearchKind kind);

// A summary file written whole, as every file of the program: the header and then one
// block per chart stream into a temporary file beside it (memory holds one block), and
// finish() flushes that to the disk once and renames it over the summary. Until then the
// earlier summary stays as it was, byte for byte, whatever ends the run: a kill, a crash,
// a full disk or any other failed write (which removes the temporary file); a run killed
// leaves its temporary file to the next clean-up (platform::removeStaleTemporaryFiles).
// Each call is false with the system's reason in *error when the file could not be
// started, the block added or the finished file put in place; after a failure the file is
// closed and later calls do nothing.
//
//   SummaryFile summary;
//   if (!summary.start(path, header, &error)) report(error);
//   ... summary.append(block, &error) ...
//   summary.finish(&error); // a cancelled run finishes with the blocks it has
class SummaryFile {
public:
    SummaryFile();
    ~SummaryFile(); // an unfinished summary is dropped: the earlier one stays
    SummaryFile(const SummaryFile&) = delete;
    SummaryFile& operator=(const SummaryFile&) = delete;

    bool start(const QString& path, const QString& header, QString* error);
    bool append(const QByteArray& block, QString* error); // the block's single bytes
    bool finish(QString* error);
    // Drops the unfinished summary (a run stopped by a failure elsewhere): the earlier
    // one stays.
    void drop();
    // Whether the file is started and has taken every block so far.
    bool isOpen() const { return out_ != nullptr; }

private:
    bool failed(QString* error);

    std::unique_ptr<platform::WholeFileWriter> out_;
};

// The number of whole records of a database file of this length, and the bytes of a
// partial last record (0 when none).
std::int32_t wholeRecordCount(qint64 length);
qint64 partialRecordBytes(qint64 length);

} // namespace aspectariancalc

#pragma once
// The day-file builders of the midpoint ephemeris set and of the converted ephemeris
// tables: the single-body files of the 17 standard points computed from the ephemeris
// tables, the copies of the extra bodies' files into the work folder, and the midpoint
// files of every pair of two body families.
//
// Every file is written whole (temporary name, then rename), 8 bytes per day of its series.
// A run tells its progress window (frmProgress) the file in work, yields before and after
// each file and stops at file and pair boundaries when it is to stop (Cancel_me pressed,
// or its window closed): all through the run it is given.
#include "dayfiles/DayFiles.h"
#include "ephemtools/EphemToolsState.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace forms {
class LongRun;
}

namespace platform {
struct CommonDialog;
}

namespace ephemtools {

// The work folder of single-body files, beneath the program folder.
QString ephemsBasicFolder();

// True when point (1-17) has a file of the pass: geocentric files for every point but the
// Earth (11), heliocentric files for every point but the Sun (1), the Moon (4) and the
// Node (13).
bool pointHasDayFile(int point, bool geo);

// The records of a point's day file for one series, from the ephemeris tables (the Earth's
// heliocentric latitude written as 0). False, with errorText naming the first day the
// tables cannot give, when they do not cover the whole series.
bool computePointRecords(
    int point, const dayfiles::EphemSeries& series, bool geo, dayfiles::BinaryEphemFile& records, QString* errorText);

// Checks that the tables give every quantity the builders need on the first and the last
// day of both series; otherwise errorText says what is missing.
bool tablesCoverSeries(QString* errorText);

// Stage 1 of the midpoint set: the single-body files of points 1-17 into ephemsbasic
// (sun1750geo.eph ...), files of the right length kept, then the eight copies (the Sun's,
// the Moon's and the Node's heliocentric files from their geocentric ones, the Earth's
// geocentric files from its heliocentric ones). Stops after the file in work when the run
// is to stop; the copies run all the same.
void Create_body_ephems(forms::LongRun& run);

// The conversion of the tables: the day files of points 1-17 under their Planet_Names into
// the folder ZARAZAZU_EPHEMSParsedPathName (mercury1900geo.eph ...). False when a file could
// not be written (listed in LastBuildProblems). Tells the run each file; yields nowhere.
bool Make_EPH_Files_from_DAT(forms::LongRun& run);

// Stage 2: the extra bodies' files from veskeph into ephemsbasic under their three-letter
// names ("]sedna1900geo.eph" to "sed1900geo.eph"); a copy without its source is skipped and
// listed.
void Copy_7_ephems();
void Copy_11_ephems();

// The seven-character midpoint stem of ephemeris bodies a and b (1-35): glyph of a, code
// of b, mark of a, "mp" ("hjp--mp" for Saturn and Jupiter).
QString midpointStem(int firstBody, int secondBody);

// One pair of a mode: the three-letter names (as in ephemsbasic, lower case) and the stem.
struct MidpointPair {
    QString source1, source2, stem;
};
// The pairs of mode 1-6, in the order they are built.
QList<MidpointPair> midpointPairs(int mode);

// The midpoint of two records in single precision: longitude on the shorter arc; the
// declination or latitude the plain mean.
dayfiles::BinaryEphemRecord midpointRecord(const dayfiles::BinaryEphemRecord& a, const dayfiles::BinaryEphemRecord& b);

// The midpoint file of one pair and series kind from the two source files. A source that is
// missing or not of the series' length writes nothing (SourceIncomplete); errorText names
// the file and the reason.
enum class PairResult { Built, SourceIncomplete, WriteFailed };
PairResult buildMidpointFile(const QString& sourceFolder, const QString& targetFolder, const MidpointPair& pair,
    const dayfiles::EphemSeries& series, dayfiles::DayFileKind kind, QString* errorText);

// Stage 3: the four files of every pair of the mode into veskeph. Stops after the pair in
// work when the run is to stop. The pairs without complete sources are skipped and listed.
void CreateMPEphems(forms::LongRun& run, std::int16_t mode);

} // namespace ephemtools

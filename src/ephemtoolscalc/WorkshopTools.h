#pragma once
// The file tools of the ephemeris workshop: midpoint ephemerides of two bodies from text
// day files (eight files per pair), text day files from binary ones, harmonic ephemerides
// and the merged 1750 + 1900 binary file of a body. They read the data folder
// (core::Settings.DataDirectory) and report on the workshop's status line
// (setWorkshopStatus); every file is written whole (temporary name, then rename), and a
// file that cannot be written is reported by name.
#include <QString>
#include <cstdint>
#include <vector>

namespace ephemtoolscalc {

// The flags of one midpoint step: a body's file holds the Sun's geocentric values standing
// in for the Earth's heliocentric ones.
struct MidpointEarthFlags {
    bool Body1_Is_Earth = false;
    bool Body2_Is_Earth = false;
};

// The midpoints of two text day files' values, line by line, as the "##0.0000" lines of the
// output: mode 0 longitudes (shorter arc; an Earth body is its Sun value + 180), mode 1
// declinations or latitudes (plain mean; an Earth body counts 0). Stops at the shorter list.
std::vector<double> Find_MPs(
    std::int16_t mode, const std::vector<double>& a, const std::vector<double>& b, MidpointEarthFlags flags);

// The body name of a day file's name: the text before its first "1900", else before its
// first "1750"; empty when the name holds neither.
QString workshopBodyName(const QString& fileName);

// The eight midpoint files of a pair (four when either body is the Moon or the Node) from
// the text day files of both bodies in the data folder, into Output_Ephem_Folder under
// Output_Ephem_Name + "1900l.eph" ... "1750lat.eph". In heliocentric steps the Sun's
// geocentric files stand in for the Earth, and the name marks it ("e" first for body 1,
// "ea" for an "su" in characters 2 and 3 for body 2). A step whose inputs are missing says
// so and the run goes on; inputs of unequal length give midpoints up to the shorter one
// and a message.
void GetDataFromFiles(const QString& short_file_name1, const QString& short_file_name2);

// The text day files of a body from its binary day files (1750 and 1900, geo and helio,
// those found in folder) into the program folder's ASCII_ephems: longitudes to the "l" or
// "h" file, the first value less 100 to the "d" or "lat" file, all "0.0000". The body is
// the name before its "1750" or "1900".
void Make_ASCII_from_Binary(const QString& folder, const QString& file_name);

// The program folder's harmNN for the workshop's Harmonic_Number (created when missing).
QString harmonicFolder();
// The harmonic of one text day file into harmonicFolder(): a longitude file ("0l.eph",
// "0h.eph") times Harmonic_Number in single precision, reduced to 0..360, "000.0000"; a
// declination or latitude file ("0d.eph", "0lat.eph") copied unchanged; other names left.
void Make_Harmonic_from_ASCII(const QString& file_name);
// The same for a binary day file ("0geo.eph", "0helio.eph"): the first value kept, the
// longitude times Harmonic_Number, reduced.
void Make_Harmonic_from_Binary(const QString& file_name);

// The merged binary file of a body: the records of its 1750 file (file_name, which must
// hold "1750") then those of its 1900 twin, into Workshop_Folder as body + "_geo.eph" or
// body + "_helio.eph". A missing twin writes nothing and says so.
void MergeDataFromTwoBinaryFiles(const QString& file_name);

// Keeps the data folder of the workshop and puts it back when it goes, also when a tool
// stops early.
class DataDirectoryKeeper {
public:
    DataDirectoryKeeper();
    ~DataDirectoryKeeper();
    DataDirectoryKeeper(const DataDirectoryKeeper&) = delete;
    DataDirectoryKeeper& operator=(const DataDirectoryKeeper&) = delete;

private:
    QString saved_;
};

} // namespace ephemtoolscalc

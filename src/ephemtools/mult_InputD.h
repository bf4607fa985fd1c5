#pragma once
// "Adjust full set of ASCII ephemerides": the four text day files of one body and series
// (the "l", "d", "h" and "lat" files) corrected by a fixed number of degrees per quantity
// over a date range, the whole set written under a new name into the chosen folder
// (adjusted_files by default). Longitudes stay within 0 to under 360; declinations and
// latitudes are shifted as they are.
#include "dayfiles/DayFiles.h"
#include "ephemtools/DateFields.h"
#include "ephemtools/WorkshopForms.h"
#include "ephemtoolscalc/FixedPointFiles.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <vector>

class QLabel;
class QPushButton;

namespace platform::ui {
class TextBox;
}

namespace ephemtools {

// The set in work.
struct AdjustSet {
    const dayfiles::EphemSeries* series = nullptr; // from the chosen name; nullptr: no set
    QString baseName; // the chosen name up to and including its series year
    std::array<QString, 4> fileNames; // baseName + "l.eph", "d.eph", "h.eph", "lat.eph"
    // Line k of file f at data[f][k] (k = 1 .. series days; index 0 unused); missing lines hold 0.
    std::array<std::vector<float>, 4> data;
    std::array<qint64, 4> bytes {};
    std::array<qint64, 4> lines {}; // lines read (at most the series' days)
    QStringList missing; // files of the set that could not be read
    QStringList tooLong; // files with more lines than the series has days
    bool loaded() const { return series && missing.isEmpty(); }
};

// The text day-file suffixes of the four quantities, in file order.
extern const std::array<const char*, 4> Adjust_Suffixes;

// Loads the set of the chosen file (any of its four files) from folder. No series is
// found when the name holds neither "1900" nor "1750" (nothing read). Each line is read as
// its leading number (a line without one gives 0); lines past the series' days are not
// read and the file is listed in tooLong.
AdjustSet loadAdjustSet(const QString& folder, const QString& chosenFileName);
// One file of a set (ephemtoolscalc/FixedPointFiles.h).
using ephemtoolscalc::readAdjustFile;

// The lines of the range from start to end (inclusive) in the set's series: the first
// line S (1-based) and the count D. False when a date is no calendar date, the start lies
// outside the series' years, the end comes before the start or the range passes the
// series' last day.
bool adjustmentRange(const dayfiles::EphemSeries& series, const QDate& start, const QDate& end, qint64& S, qint64& D);

// Adds correction[f] to lines S .. S + D - 1 of file f; the longitudes (files 0 and 2)
// are brought into 0 to under 360.
void applyAdjustment(AdjustSet& set, qint64 S, qint64 D, const std::array<double, 4>& correction);

// The base name of the output set from the path chosen in the save dialog: its file name
// (".eph" added when it has none), up to the first "."; path separators, ".." and
// characters not allowed in file names removed. Empty when nothing usable is left.
QString adjustedBaseName(const QString& chosenPath);

// Writes the four files base + suffix into folder, every line in the "0.0000" form, each
// written whole. Stops at the first file that cannot be written: false, with its path in
// failedPath and the reason in errorText (the files before it are written).
bool writeAdjustedSet(
    const AdjustSet& set, const QString& folder, const QString& base, QString* failedPath, QString* errorText);

class mult_InputD : public WorkshopToolWindow<mult_InputD> {
    Q_OBJECT
public:
    explicit mult_InputD(QWidget* owner = nullptr);

    DateFields Start;
    DateFields End;
    std::array<platform::ui::TextBox*, 4> txtAdjust {};
    std::array<QLabel*, 4> lblEphFileName {};
    std::array<QLabel*, 4> lblNumBytes {};
    std::array<QLabel*, 4> lblNumDataLines {};
    QLabel* Label4 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* cmdProcess = nullptr;

    // Loads the set of the file chosen in the workshop (a full path).
    void Form_Load(const QString& chosenFile);
    void cmdProcess_Click();
    // The save dialog for the output set: sets Adjusted_File_Name and Adjusted_Folder;
    // false when cancelled (both then unchanged).
    bool Get_ADJUSTED_ASCII_eph_FileFilename();

    const AdjustSet& set() const { return set_; }

private:
    AdjustSet set_;
};

// Any open adjustment window unloaded, a fresh one shown, owned by owner, working on
// chosenFile.
mult_InputD* openAdjustEphems(QWidget* owner, const QString& chosenFile);

class EphemsMidpoint;
// The workshop menu item "Adjust ephems": the workshop's dialog for one text day file of
// the set, then a fresh adjustment window on it; nothing when the dialog is cancelled.
void mnuAdjustEphems_Click(EphemsMidpoint* workshop);

} // namespace ephemtools

#pragma once
// Fixed-point ephemerides: day files whose value is the same on every day, for a point of
// a natal chart or the midpoint of two such points, made from a fixed-point list (.fix).
//
// The .fix file and its reader: ephemtoolscalc/FixedPointFiles.h.
//
// A fixed-point set of name N is eight text day files, N + "1750l.eph" ... N +
// "1900lat.eph", each line holding the value in the print form of a single-precision
// number (at most seven significant digits, a blank before a value that is not negative,
// ".5" without a leading zero, E notation for values below 0.1 in magnitude that need it:
// AsciiNumberForm::SinglePrint), and the four binary files N + "1750geo.eph",
// "1900geo.eph", "1750helio.eph", "1900helio.eph" made from them by the workshop's
// converter.
#include "dayfiles/DayFiles.h"
#include "ephemtoolscalc/FixedPointFiles.h"
#include "platform/UiServices.h"

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

#include <vector>

namespace ephemtools {

// The .fix file's points and readers, without a window.
using ephemtoolscalc::fixedSafeName;
using ephemtoolscalc::FixPoint;
using ephemtoolscalc::Max_Fix_File_Bytes;
using ephemtoolscalc::parseFixLine;
using ephemtoolscalc::readFixFile;

// The name of a batch set: the first nFix characters of the .fix file's name (extension
// included), "_" when underscore is set, then, for a midpoint, the first n1 characters of
// the first point's name, then the first n2 characters of the second point's name.
// "John_12251990.fix", "sun", "moon" with 3, 3, 3 and the underscore give "Joh_sunmoo" (a
// midpoint) or "Joh_moo" (one point).
QString fixedBatchName(const QString& fixFileName, const QString& p1, const QString& p2, int nFix, int n1, int n2,
    bool underscore, bool midpoint);

// The four values of a midpoint of two points: longitudes on the shorter arc, declination
// and latitude the plain mean.
FixPoint fixedMidpoint(const FixPoint& a, const FixPoint& b);

// Makes the point the one in work (FixedPoint: its four values as singles; a longitude
// that rounds up to 360 as a single is 0).
void holdFixedPoint(const FixPoint& point);

// The eight text day files of the set name in folder (1750 then 1900 files, each written
// whole), every line the point's value as a single. Stops at the first file that cannot
// be written: false with its path and the reason in errorText.
bool writeFixedTextSet(const QString& folder, const QString& name, const FixPoint& values, QString* errorText);

// The four text files the converter takes for the set name, in the order it converts
// them: 1750l, 1900l, 1750h, 1900h.
QStringList fixedConverterInputs(const QString& name);

// Converts the set name's text files in textFolder into binary files in Workshop_Folder
// with the workshop's converter. False at the first file it could not convert (the
// converter has said why).
bool convertFixedSet(const QString& name, const QString& textFolder);

// The .fix file dialog of the fixed-point windows on the workshop's dialog, shown as a save
// dialog (so an existing file asks before it is replaced) or an open dialog: it starts at
// the current .fix file OutputNameFileFIXFile (in the program folder's "fix" while there is
// none). The chosen path, also put into OutputNameFileFIXFile and (its folder)
// FIXFileParsedPathName; nothing when cancelled (both then unchanged), or, for a list to
// load, when the file is there but no ordinary file of at most Max_Fix_File_Bytes (a
// message says why; both then unchanged). The dialog and the message open over `over`.
std::optional<QString> showFixFileDialog(
    platform::DialogKind kind, const QString& title, bool load, QObject* over = nullptr);

// The load of both fixed-point windows: its name, the caption ".fix file", its place below
// the workshop window (placeBelowWorkshop), and the program folder's "fix" as the .fix
// folder while no .fix file has been chosen yet.
void loadFixedPointWindow(QWidget* window, const QString& name);

// The folders of the fixed-point windows: where their text day files go (frmDisplay: the
// setting FIXED_ASCIIFileParsedPathName; frmBatch: always the program folder's
// "fixed_ascii"), made when missing.
QString fixedAsciiSettingFolder();
QString fixedAsciiProgramFolder();

} // namespace ephemtools

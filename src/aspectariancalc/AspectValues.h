#pragma once
// The aspect values without the windows: the eleven kinds of aspect and their captions,
// the numeric value of a value box, the aspect value file (.qqq: 22 CR LF lines of
// "caption,pos,neg", the general rows then the Saturn rows), and the hourly sums of one
// date from the rows of the two aspect grids.
#include "aspectariancalc/AspectarianCalcState.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace aspectariancalc {

inline constexpr int Aspect_Value_Kinds = 11;
inline constexpr int Aspect_Value_File_Lines = 2 * Aspect_Value_Kinds;
// The largest aspect value file read: its 22 lines hold about 500 bytes.
inline constexpr qint64 Max_Aspect_Value_File_Bytes = 1024 * 1024;

// The captions of the kinds by index ("Contra-parallel", "Square", ... "Parallel"): the
// labels of both sets of rows of the value window and the first item of each file line.
const std::array<QString, Aspect_Value_Kinds>& aspectValueCaptions();

// The index of a kind of aspect from what a grid shows: a longitude grid's angle in whole
// degrees (90 square ... 120 trine) or a declination grid's glyph code (166 parallel, 177
// contra-parallel). -1 for any other value (45, 135, ...): such rows add nothing.
int aspectValueIndex(int value);

// The value of a box text: its longest leading part that forms a number (an optional
// minus sign, digits, at most one decimal point); 0 when it has none. "-2.5" is -2.5,
// "1.2.3" is 1.2, "-" and "" are 0. Always finite.
double aspectValueOf(const QString& text);

// The box texts of the value window: rows 0..10 are the general kinds, 11..21 the Saturn
// kinds, in file line order.
struct AspectValueBoxes {
    std::array<QString, Aspect_Value_File_Lines> pos, neg;
};

// Apply: each row's Pos text when it is not empty, else its Neg text, as a value.
AspectValueTables applyAspectValueBoxes(const AspectValueBoxes& boxes);

// One line of a .qqq file as read: the label and the two box texts (unquoted items lose
// their surrounding blanks; a quoted item keeps what stands between its quotes).
struct AspectValueLine {
    QString label, pos, neg;
};
struct AspectValueFileContent {
    std::array<AspectValueLine, Aspect_Value_File_Lines> lines;
    // Empty when the file is sound; else what is wrong with it ("line 7 holds 2 items").
    QString fault;
};
// Reads a whole .qqq file. It is sound when it holds exactly 22 lines (blank lines at its
// end aside) of exactly three comma-separated items each; otherwise fault says why and
// the lines are not to be used.
AspectValueFileContent readAspectValueFile(const QByteArray& bytes);

// The 22 lines of a .qqq file for the box texts, each "caption,pos,neg" and CR LF, the
// texts without surrounding blanks. nullopt, with the box named in *fault, when a text
// holds a comma, a double quote or a line end: such a file could not be read back.
std::optional<QByteArray> aspectValueFileBytes(const AspectValueBoxes& boxes, QString* fault = nullptr);

// One aspect row of a grid as the sums read it: columns 2 and 4 (the point names), 3
// (the aspect) and 7 (the exact date and time "date   hh:mm", or "***").
struct AspectGridRow {
    QString point1, aspect, point2, exactAt;
};

// Which grid a row comes from: the longitude grid shows the angle as digits, the
// declination grid a glyph character.
enum class AspectGridSource { Longitude, Declination };

// The 24 hourly sums of the date dateText (a date text in the program's date order) from
// the rows of the longitude and the declination grid: every row exact on that date adds,
// to its clock hour (minutes ignored), the value of its kind (the Saturn set when either
// point is Saturn), the sum rounded to a whole number after every addition (halves to
// even) and held within 32 bits. Rows of "***", of another date, of a kind without a value
// or outside the grids' format add nothing. Point names are looked up with
// Get_Planet_Number (an unknown name is reported there and counts as no point).
std::array<std::int32_t, 24> hourlyAspectSums(const QString& dateText, const QList<AspectGridRow>& longRows,
    const QList<AspectGridRow>& declRows, const AspectValueTables& values, bool dayMonthOrder);

// The sum of one hour after adding value: rounded half to even and held within 32 bits.
std::int32_t addAspectValue(std::int32_t sum, double value);

} // namespace aspectariancalc

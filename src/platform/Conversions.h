#pragma once
// Number and text conversions with the rules the program's files and fields rely on:
// Val (leading number of a text), CInt/CLng (halves to even, overflow reported),
// Int (floor) and Fix (truncate), Str/CStr (the runtime's number-to-text rules: sign
// blank, no leading zero in Str, seven significant digits for singles, fifteen for
// doubles, E notation beyond them), and the decimal-text helpers Format builds on.
#include "platform/RuntimeError.h"

#include <QString>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <string>

namespace platform {

// The leading number of a text, 0 when there is none. Blanks, tabs and line feeds are
// skipped anywhere ("1 2 3" gives 123); "&H" and "&O" prefixes read hexadecimal and octal
// (as a 16-bit number when the value fits 16 bits: "&HFFFF" gives -1, "&H10000" 65536); "1e3" and "1d3" give 1000;
// the first other character ends the number ("12abc" gives 12). Never fails: a number
// beyond the range of a double gives 0. The view form reads part of a text in place.
double Val(const QString& text);
double Val(QStringView text);

// Text to number as the runtime's CDbl does: the whole text (blanks around it allowed)
// must be a number, else RuntimeError 13 (type mismatch). With ok, no exception: *ok tells.
double CDbl(const QString& text);
double CDbl(const QString& text, bool* ok);
double CDbl(QStringView text, bool* ok);

// Rounds to a whole number, halves to even (2.5 gives 2, 3.5 gives 4), as CInt/CLng do.
double roundHalfEven(double value);

// 16-bit and 32-bit conversions: halves to even; out of range raises RuntimeError 6
// (overflow). The ok forms never throw: they return 0 and set *ok to false instead.
std::int16_t CInt(double value);
std::int16_t CInt(double value, bool* ok);
std::int32_t CLng(double value);
std::int32_t CLng(double value, bool* ok);
// Text forms: the text is converted as CDbl does (error 13 when it is no number).
std::int16_t CInt(const QString& text);
std::int32_t CLng(const QString& text);

// For values from files and fields, which may hold anything: CInt, or the nearest 16-bit
// bound for a value beyond it (0 for no number); CSng, or the largest float of the sign
// for a value beyond single precision (0 for no number). Never fail.
std::int16_t boundedCInt(double value);
float boundedCSng(double value);

// Single precision: the nearest float; beyond its range RuntimeError 6 (overflow), or
// with ok, 0 and *ok false. Keep Single values as float so that Str and print lines give
// their seven significant digits (Str(0.1f) is " .1", Str(double(0.1f)) is not).
float CSng(double value);
float CSng(double value, bool* ok);

// Int: the largest whole number not above value (Int(-2.5) = -3).
// Fix: the whole part, truncated toward zero (Fix(-2.5) = -2). In line: the engine
// calls them in its inner loops.
inline double Int(double value)
{
    return std::floor(value);
}
inline double Fix(double value)
{
    return std::trunc(value);
}

// The runtime's number text without the sign blank: up to 15 significant digits for
// doubles, 7 for singles, trailing zeros dropped, E notation when the decimal exponent
// is below -4 or reaches the digit count ("1E-05", "1.23456789012346E+15").
// leadingZero: CStr writes "0.5", Str and Print # write ".5".
QString numberText(double value, int significantDigits, bool leadingZero);

// Str: the number text with a blank in front of a non-negative number (" 5", "-5",
// " .5"). CStr: the text with no sign blank and a leading zero ("0.5").
QString Str(double value);
QString Str(float value);
QString CStr(double value);
QString CStr(float value);
template <std::integral T> QString Str(T value)
{
    if constexpr (std::same_as<T, bool>)
        return value ? QStringLiteral("True") : QStringLiteral("False");
    else
        return (value < 0 ? QString() : QStringLiteral(" ")) + QString::number(value);
}
template <std::integral T> QString CStr(T value)
{
    if constexpr (std::same_as<T, bool>)
        return value ? QStringLiteral("True") : QStringLiteral("False");
    else
        return QString::number(value);
}

// A finite double as decimal digits: value = 0.digits x 10^exponent (digits without
// leading or trailing zeros; empty for zero). Built from the shortest text that reads
// back as the same double, so 2.675 is the digits "2675", not its binary expansion.
struct DecimalText {
    bool negative = false;
    std::string digits;
    int exponent = 0;

    static DecimalText fromDouble(double value);
    static DecimalText fromFloat(float value);
    bool isZero() const { return digits.empty(); }
    // Rounds half away from zero to the given number of decimals (may be negative).
    void roundToDecimals(int decimals);
    // Rounds half away from zero to the given number of significant digits.
    void roundToSignificant(int significant);
    // The digits before the decimal point ("0" never: empty when below 1).
    std::string integerDigits() const;
    // Exactly count digits after the decimal point (padded with zeros, not rounded).
    std::string fractionDigits(int count) const;
};

} // namespace platform

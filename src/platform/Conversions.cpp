/*
 * Converts between text and numbers along two paths that meet only in the shared error style.
 * Reading cleans the text into ASCII and hands it to parseNumber, whose strict flag separates CDbl
 * from Val; the text forms of CInt and CLng go through CDbl and then the numeric forms. Writing
 * turns a number into a DecimalText, rounds its decimal digits and lays them out in formatDecimal,
 * which Str and CStr share. The conversions with an ok pointer do the range checks, and the
 * throwing forms wrap them. No state is kept between calls.
 */
#include "platform/Conversions.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace platform {

namespace {

// Parses to_chars' scientific text ("-2.675e+00") into a DecimalText.
DecimalText parseScientific(const char* first, const char* last)
{
    DecimalText d;
    const char* p = first;
    if (p != last && *p == '-') {
        d.negative = true;
        ++p;
    }
    int exponent = 0;
    for (; p != last; ++p) {
        if (*p >= '0' && *p <= '9')
            d.digits.push_back(*p);
        else if (*p == 'e' || *p == 'E') {
            // from_chars takes a minus but no plus for an integer, so a plus is stepped over
            // first.
            std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), last, exponent);
            break;
        }
    }
    // Zeros are stripped at both ends so that a zero value ends with no digits, which is what
    // isZero tests.
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    std::size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0')
        ++lead;
    d.digits.erase(0, lead);
    // The text has one digit before its point while DecimalText has none, hence the added one:
    // "2.675e+00" becomes digits "2675" with exponent 1, that is 0.2675 x 10^1.
    d.exponent = d.digits.empty() ? 0 : exponent + 1;
    return d;
}

// Keeps the first keep digits, rounding half away from zero on the next one.
void roundKeeping(DecimalText& d, long keep)
{
    if (keep >= long(d.digits.size()))
        return;
    // The cut lies more than one place above the first digit, so the value is below a tenth of the
    // rounding unit: 0.04 to no decimals gives keep -1 and becomes zero. The negative flag stays
    // as it was.
    if (keep < 0) {
        d.digits.clear();
        d.exponent = 0;
        return;
    }
    // A keep of 0 is valid here: 0.7 to no decimals looks at the 7, keeps no digits, and the carry
    // below makes it 1.
    const bool up = d.digits[std::size_t(keep)] >= '5';
    d.digits.resize(std::size_t(keep));
    if (up) {
        long i = keep - 1;
        while (i >= 0 && d.digits[std::size_t(i)] == '9') {
            d.digits[std::size_t(i)] = '0';
            --i;
        }
        if (i >= 0)
            ++d.digits[std::size_t(i)];
        else {
            // The carry ran past the first digit, so the value gained a place: "996" kept to two
            // digits turns into "00", then "100" with the exponent one higher. The zeros go in the
            // next step.
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty())
        d.exponent = 0;
}

QString formatDecimal(DecimalText d, int significantDigits, bool leadingZero)
{
    // Zero has no digits to index below. It is written without a sign even when negative is set,
    // and as "0" whatever leadingZero says.
    if (d.isZero())
        return QStringLiteral("0");
    // Rounding comes before the choice of notation because a carry can change the exponent:
    // 9999999.6 at seven digits becomes 1 x 10^7 and is written "1E+07", not as a plain number.
    // significantDigits must be at least 1, or no digit may be left for digits[0].
    d.roundToSignificant(significantDigits);
    std::string out;
    if (d.negative)
        out += '-';
    const int e10 = d.exponent - 1;
    if (e10 < -4 || e10 >= significantDigits) {
        out += d.digits[0];
        if (d.digits.size() > 1) {
            out += '.';
            out.append(d.digits, 1);
        }
        out += 'E';
        out += e10 < 0 ? '-' : '+';
        const int a = e10 < 0 ? -e10 : e10;
        if (a < 10)
            out += '0';
        out += std::to_string(a);
    } else {
        std::string whole = d.integerDigits();
        if (whole.empty() && leadingZero)
            whole.push_back('0');
        out += whole;
        // Digits left of the point are counted by the exponent, the rest are fraction. For 0.05
        // (digits "5", exponent -1) this gives 2 and "05"; for 1200 (digits "12", exponent 4) it
        // gives -2, so no point is written.
        const int fraction = int(d.digits.size()) - d.exponent;
        if (fraction > 0) {
            out += '.';
            out += d.fractionDigits(fraction);
        }
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

bool isValBlank(QChar c)
{
    // A carriage return is not among the blanks, so it ends the number in Val.
    return c == u' ' || c == u'\t' || c == u'\n';
}

// Reads a number from the start of s (blanks already removed). strict: the whole of s
// must be the number. Returns false when there is none (or not all of s in strict mode).
bool parseNumber(const std::string& s, bool strict, double& result)
{
    std::size_t i = 0;
    result = 0;
    if (i < s.size() && s[i] == '&' && i + 1 < s.size()) {
        const char kind = char(std::toupper(static_cast<unsigned char>(s[i + 1])));
        const int base = kind == 'H' ? 16 : kind == 'O' ? 8 : 0;
        if (base == 0)
            return false;
        i += 2;
        std::uint64_t v = 0;
        std::size_t count = 0;
        for (; i < s.size(); ++i, ++count) {
            const char c = char(std::toupper(static_cast<unsigned char>(s[i])));
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (base == 16 && c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0 || digit >= base)
                break;
            v = v * std::uint64_t(base) + std::uint64_t(digit);
            // Checking after each digit also keeps v far from overflowing its 64 bits, however
            // long the text is.
            if (v > 0xFFFFFFFFull)
                return false;
        }
        if (count == 0 || (strict && i != s.size()))
            return false;
        // The bit pattern is read as signed at the width it fits: "&H8000" gives -32768,
        // "&HFFFFFFFF" gives -1.
        if (v <= 0xFFFF)
            result = double(std::int16_t(std::uint16_t(v)));
        else
            result = double(std::int32_t(std::uint32_t(v)));
        return true;
    }
    std::string number;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        // A plus is dropped because from_chars does not accept one in front of a number.
        if (s[i] == '-')
            number += '-';
        ++i;
    }
    std::size_t mantissaDigits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        number += s[i++];
        ++mantissaDigits;
    }
    if (i < s.size() && s[i] == '.') {
        number += '.';
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            number += s[i++];
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return false;
    if (i < s.size() && std::strchr("eEdD", s[i])) {
        std::size_t j = i + 1;
        // The exponent is gathered apart and joined only when it has digits: "12e" reads as 12 in
        // Val, while strict mode fails on the left-over "e". A "d" is rewritten as "e", the only
        // letter from_chars knows.
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '-' || s[j] == '+'))
            exponent += s[j++];
        const std::size_t start = j;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])))
            exponent += s[j++];
        if (j > start) {
            number += exponent;
            i = j;
        }
    }
    if (strict && i != s.size())
        return false;
    double v = 0;
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), v);
    if (ec == std::errc::result_out_of_range) {
        // Tiny values underflow to zero; huge ones have no double.
        result = 0;
        return std::abs(v) < 1.0 && !strict;
    }
    if (ec != std::errc())
        return false;
    result = v;
    return true;
}

} // namespace

DecimalText DecimalText::fromDouble(double value)
{
    char buf[64];
    // The text has no terminating zero, so its end is passed on as r.ptr. The shortest form of a
    // double has at most 17 digits and fits the buffer easily.
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    return parseScientific(buf, r.ptr);
}

DecimalText DecimalText::fromFloat(float value)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    return parseScientific(buf, r.ptr);
}

void DecimalText::roundToDecimals(int decimals)
{
    // keep counts from the first stored digit, so the exponent shifts it: 2.675 to two decimals
    // keeps 1 + 2 digits and gives 2.68; 1250 to -2 decimals keeps 4 - 2 and gives 1300.
    roundKeeping(*this, long(exponent) + decimals);
}

void DecimalText::roundToSignificant(int significant)
{
    roundKeeping(*this, significant);
}

std::string DecimalText::integerDigits() const
{
    if (exponent <= 0 || digits.empty())
        return {};
    std::string s = digits.substr(0, std::size_t(exponent));
    // Fills up the trailing zeros that the stored digits leave out: "12" with exponent 4 gives
    // "1200".
    s.append(std::size_t(exponent) - s.size(), '0');
    return s;
}

std::string DecimalText::fractionDigits(int count) const
{
    std::string s;
    for (int i = 0; i < count; ++i) {
        // A negative position is a zero between the point and the first digit, one past the end is
        // padding.
        const long p = long(exponent) + i;
        s += (p >= 0 && p < long(digits.size())) ? digits[std::size_t(p)] : '0';
    }
    return s;
}

double Val(const QString& text)
{
    return Val(QStringView(text));
}

double Val(QStringView text)
{
    std::string s;
    s.reserve(std::size_t(text.size()));
    for (QChar c : text) {
        if (isValBlank(c))
            continue;
        // A character outside ASCII becomes a control character that no part of a number matches,
        // so it ends the number instead of being cut to a byte that might look like a digit.
        s += c.unicode() < 128 ? char(c.unicode()) : '\x01';
    }
    double v = 0;
    return parseNumber(s, false, v) ? v : 0.0;
}

double CDbl(const QString& text, bool* ok)
{
    return CDbl(QStringView(text), ok);
}

double CDbl(QStringView text, bool* ok)
{
    // Only the ends are trimmed; an inner blank reaches the strict parser and fails, so "1 2" is
    // no number here but 12 in Val.
    const QStringView t = text.trimmed();
    std::string s;
    for (QChar c : t)
        s += c.unicode() < 128 ? char(c.unicode()) : '\x01';
    double v = 0;
    const bool good = parseNumber(s, true, v);
    if (ok)
        *ok = good;
    return good ? v : 0.0;
}

double CDbl(const QString& text)
{
    bool ok = false;
    const double v = CDbl(text, &ok);
    if (!ok)
        throw RuntimeError(errTypeMismatch);
    return v;
}

double roundHalfEven(double value)
{
    const double r = std::floor(value);
    const double diff = value - r;
    if (diff > 0.5)
        return r + 1;
    if (diff < 0.5)
        return r;
    // An exact half goes to the even neighbour. floor makes this work below zero too: -2.5 gives r
    // = -3, which is odd, so the result is -2.
    return std::fmod(r, 2.0) == 0 ? r : r + 1;
}

std::int16_t CInt(double value, bool* ok)
{
    const double r = roundHalfEven(value);
    // The range is tested after rounding: 32767.4 passes, 32767.5 rounds to 32768 and fails. It
    // must precede the cast, which is undefined for a value that does not fit.
    const bool good = std::isfinite(r) && r >= -32768.0 && r <= 32767.0;
    if (ok)
        *ok = good;
    return good ? std::int16_t(r) : std::int16_t(0);
}

std::int16_t CInt(double value)
{
    bool ok = false;
    const std::int16_t v = CInt(value, &ok);
    if (!ok)
        throw RuntimeError(errOverflow);
    return v;
}

std::int16_t boundedCInt(double value)
{
    // clamp hands a NaN through unchanged, and CInt would then throw. Infinities need no such
    // test, as they end at the bounds.
    if (std::isnan(value))
        return 0;
    return CInt(std::clamp(value, -32768.0, 32767.0));
}

float boundedCSng(double value)
{
    if (std::isnan(value))
        return 0.0f;
    const double largest = double(std::numeric_limits<float>::max());
    return float(std::clamp(value, -largest, largest));
}

std::int32_t CLng(double value, bool* ok)
{
    const double r = roundHalfEven(value);
    const bool good = std::isfinite(r) && r >= -2147483648.0 && r <= 2147483647.0;
    if (ok)
        *ok = good;
    return good ? std::int32_t(r) : 0;
}

std::int32_t CLng(double value)
{
    bool ok = false;
    const std::int32_t v = CLng(value, &ok);
    if (!ok)
        throw RuntimeError(errOverflow);
    return v;
}

std::int16_t CInt(const QString& text)
{
    // Two errors are possible: "abc" raises the type mismatch in CDbl, "40000" the overflow in
    // CInt.
    return CInt(CDbl(text));
}
std::int32_t CLng(const QString& text)
{
    return CLng(CDbl(text));
}

float CSng(double value, bool* ok)
{
    // Values from the largest float plus half its last unit on round to infinity.
    const double limit = double(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
    // Infinities and NaN count as good and pass through as floats; only a finite value too large
    // for a float is refused.
    const bool good = !std::isfinite(value) || std::abs(value) < limit;
    if (ok)
        *ok = good;
    return good ? float(value) : 0.0f;
}

float CSng(double value)
{
    bool ok = false;
    const float f = CSng(value, &ok);
    if (!ok)
        throw RuntimeError(errOverflow);
    return f;
}

QString numberText(double value, int significantDigits, bool leadingZero)
{
    // Must come first: the text of an infinity or NaN holds no digits, so DecimalText would take
    // it for zero.
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("NaN") : value < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
    return formatDecimal(DecimalText::fromDouble(value), significantDigits, leadingZero);
}

QString Str(double value)
{
    const QString t = numberText(value, 15, false);
    return t.startsWith(u'-') ? t : u' ' + t;
}

QString Str(float value)
{
    // The digits come from the float itself, since widening first would bring in digits of its
    // binary expansion (0.1f becomes 0.100000001490116). numberText is called only for values that
    // are not finite.
    const QString t = std::isfinite(value) ? formatDecimal(DecimalText::fromFloat(value), 7, false)
                                           : numberText(double(value), 7, false);
    return t.startsWith(u'-') ? t : u' ' + t;
}

QString CStr(double value)
{
    return numberText(value, 15, true);
}

QString CStr(float value)
{
    return std::isfinite(value) ? formatDecimal(DecimalText::fromFloat(value), 7, true)
                                : numberText(double(value), 7, true);
}

} // namespace platform

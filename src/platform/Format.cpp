/*
 * Turns numbers, dates and text into display text under a pattern, and reads dates back from text.
 * A number pattern is parsed into tokens plus placeholder counts, and the value's decimal digits
 * are then laid out along those tokens; a date pattern becomes a token list that is filled from a
 * date and time. Both meet in the double overload, which treats the value as a day serial when the
 * pattern holds date letters and no digit placeholders. Parsed number patterns are kept in a
 * per-thread cache, the one state that lasts between calls. The text overload tries a number
 * first, then a date, and otherwise hands the text back.
 */
#include "platform/Format.h"

#include "platform/Conversions.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace platform {

namespace {

// Serves both output and the reading of month words in CDate, so the order must stay January to
// December. Short names are cut from these as the first three letters.
const char* const monthNames[12] = { "January", "February", "March", "April", "May", "June", "July", "August",
    "September", "October", "November", "December" };
// Monday comes first because QDate::dayOfWeek() counts Monday as 1; the index is that number less
// one.
const char* const dayNames[7] = { "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday" };

// Splits a pattern into its ";" sections, leaving quoted and escaped characters alone.
QStringList splitSections(const QString& pattern)
{
    // The result holds at least one section, even for an empty pattern, so makeNumberFormat can
    // read sections[0] unchecked. "0.00;(0.00)" gives "0.00" and "(0.00)"; two separators in a row
    // give an empty section between them.
    QStringList sections;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'"')
            quoted = !quoted;
        else if (c == u'\\' && !quoted && i + 1 < pattern.size()) {
            // The backslash is kept along with its character, since parseNumberPattern still has
            // to see the escape. Taking both here stops an escaped ";" from splitting and an
            // escaped quote from opening a quoted run.
            current += c;
            current += pattern[++i];
            continue;
        } else if (c == u';' && !quoted) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

// One piece of a number pattern, in pattern order. Digit tokens mark places to fill; how many
// digits are written is decided by the counts in NumberPattern.
struct NumberToken {
    enum Kind { Literal, IntegerDigit, FractionDigit, ExponentDigit, Point, Percent, Exponent } kind;
    QString text; // Literal
    QChar placeholder; // digits: '0' or '#'
    // True for "E+", where exponents of zero or more get a plus sign; with "E-" only a minus is
    // ever shown.
    bool exponentPlus = false;
};

// A parsed section: its tokens and the totals that rounding and padding need before the first
// token can be written.
struct NumberPattern {
    QList<NumberToken> tokens;
    int integerPlaces = 0;
    // The least number of integer digits shown: 7 under "000" becomes 007.
    int integerZeros = 0;
    int fractionPlaces = 0;
    // Place of the last "0" after the point, not the number of zeros: "0.0##" gives 1 and "0.##0"
    // gives 3. Zeros at the end of the fraction are dropped down to this length.
    int fractionMandatory = 0;
    int exponentZeros = 0;
    bool grouping = false;
    bool percent = false;
    bool exponent = false;
    bool point = false;
};

NumberPattern parseNumberPattern(const QString& section)
{
    NumberPattern p;
    bool afterPoint = false;
    bool sawComma = false;
    // Joins neighbouring literal characters into one token, so a word in the pattern is not spread
    // over many.
    auto literal = [&p](const QString& text) {
        if (!p.tokens.isEmpty() && p.tokens.back().kind == NumberToken::Literal)
            p.tokens.back().text += text;
        else
            p.tokens.push_back({ NumberToken::Literal, text, QChar(), false });
    };
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        // An escaped character is literal whatever it would otherwise mean; a lone backslash at
        // the end of the section is dropped.
        if (c == u'\\') {
            if (i + 1 < section.size())
                literal(section[++i]);
        } else if (c == u'"') {
            // A quote that is never closed runs to the end of the section. Backslashes inside
            // quotes are ordinary characters, as they are in splitSections.
            const qsizetype end = section.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? section.size() : end;
            literal(section.mid(i + 1, stop - i - 1));
            i = stop;
        } else if (c == u'0' || c == u'#') {
            // The exponent test must come before the point test: in "0.00E+00" the last two zeros
            // follow the point as well, yet they belong to the exponent.
            if (p.exponent) {
                p.tokens.push_back({ NumberToken::ExponentDigit, QString(), c, false });
                if (c == u'0')
                    ++p.exponentZeros;
            } else if (afterPoint) {
                p.tokens.push_back({ NumberToken::FractionDigit, QString(), c, false });
                ++p.fractionPlaces;
                if (c == u'0')
                    p.fractionMandatory = p.fractionPlaces;
            } else {
                // A comma groups only when it stands between integer placeholders. In "#,##0" the
                // second "#" finds one place already counted and a comma seen, which turns
                // grouping on. The comma itself makes no token.
                if (sawComma && p.integerPlaces > 0)
                    p.grouping = true;
                p.tokens.push_back({ NumberToken::IntegerDigit, QString(), c, false });
                ++p.integerPlaces;
                if (c == u'0')
                    ++p.integerZeros;
            }
        } else if (c == u'.' && !afterPoint && !p.exponent) {
            afterPoint = true;
            p.point = true;
            p.tokens.push_back({ NumberToken::Point, QString(), QChar(), false });
        } else if (c == u',' && !afterPoint && !p.exponent) {
            sawComma = true;
        } else if (c == u'%') {
            p.percent = true;
            p.tokens.push_back({ NumberToken::Percent, QStringLiteral("%"), QChar(), false });
        } else if ((c == u'E' || c == u'e') && !p.exponent && i + 1 < section.size()
            && (section[i + 1] == u'+' || section[i + 1] == u'-')) {
            p.exponent = true;
            p.tokens.push_back({ NumberToken::Exponent, QString(c), QChar(), section[i + 1] == u'+' });
            ++i;
        } else {
            literal(c);
        }
    }
    return p;
}

// Expects bare digits without a sign. A comma goes in wherever the digits still to come are a
// multiple of three: for "1234567" that is before the 2 (six left) and before the 5 (three left).
QString groupThousands(const std::string& digits)
{
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += u',';
        out += QChar::fromLatin1(digits[std::size_t(i)]);
    }
    return out;
}

// Writes the value without its sign; Format(double) adds the minus or picks a negative section
// that carries its own marks. All rounding is done before the digits are taken, so a carry reaches
// the integer part.
QString formatNumberSection(double magnitude, const NumberPattern& p)
{
    // The runtime formats the value's fifteen significant digits, so a computed
    // 2.6749999999999998 shows as 2.68, as 2.675 does.
    DecimalText d = DecimalText::fromDouble(std::abs(magnitude));
    d.negative = false;
    d.roundToSignificant(15);
    // Multiplies by 100 by moving the decimal point, which adds no binary error. It comes before
    // rounding, so that the decimals of the percentage are the ones counted: 0.12346 under "0.0%"
    // is rounded as 12.346 and gives 12.3%.
    if (p.percent && !d.isZero())
        d.exponent += 2;
    int exponentValue = 0;
    if (p.exponent) {
        const int leading = std::max(p.integerPlaces, 1);
        if (!d.isZero()) {
            // Rounding comes before the exponent is read, because a carry can raise it: 9996 under
            // "0.00E+00" rounds to 1.00E+04. Setting the exponent to the number of integer places
            // then puts that many digits before the point. 12345 has exponent 5 with one place, so
            // 4 is shown: 1.23E+04.
            d.roundToSignificant(leading + p.fractionPlaces);
            exponentValue = d.exponent - leading;
            d.exponent = leading;
        }
    } else {
        d.roundToDecimals(p.fractionPlaces);
    }
    std::string whole = d.integerDigits();
    if (int(whole.size()) < p.integerZeros)
        whole.insert(0, std::size_t(p.integerZeros) - whole.size(), '0');
    const QString integerText
        = p.grouping ? groupThousands(whole) : QString::fromLatin1(whole.data(), qsizetype(whole.size()));
    std::string fraction = d.fractionDigits(p.fractionPlaces);
    // 1.5 under "0.0##" has the fraction "500" here and keeps "5", as one place is mandatory. The
    // placeholders left over then write nothing.
    while (int(fraction.size()) > p.fractionMandatory && fraction.back() == '0')
        fraction.pop_back();

    QString exponentText;
    if (p.exponent) {
        // Padding works on the exponent without its sign, so -5 with two zeros becomes "-05".
        QString digits = QString::number(std::abs(exponentValue));
        while (digits.size() < p.exponentZeros)
            digits.prepend(u'0');
        exponentText = exponentValue < 0 ? u'-' + digits : (QString() + digits);
    }

    QString out;
    out.reserve(p.tokens.size() + integerText.size() + qsizetype(fraction.size()) + exponentText.size());
    bool integerDone = false;
    std::size_t fractionIndex = 0;
    bool exponentDone = false;
    for (const NumberToken& t : p.tokens) {
        switch (t.kind) {
        case NumberToken::Literal:
        case NumberToken::Percent:
            out += t.text;
            break;
        case NumberToken::IntegerDigit:
            // The first integer placeholder writes the whole integer part, which may have more
            // digits than the pattern has places; later ones write nothing.
            if (!integerDone)
                out += integerText;
            integerDone = true;
            break;
        case NumberToken::Point:
            // A pattern such as ".00" has no integer placeholder, so the integer part is written
            // here, or 12.5 would lose its 12.
            if (!integerDone)
                out += integerText;
            integerDone = true;
            out += u'.';
            break;
        case NumberToken::FractionDigit:
            // Fraction digits go out one per placeholder, so literals between them keep their
            // place.
            if (fractionIndex < fraction.size())
                out += QChar::fromLatin1(fraction[fractionIndex]);
            ++fractionIndex;
            break;
        case NumberToken::Exponent:
            out += t.text;
            if (t.exponentPlus && exponentValue >= 0)
                out += u'+';
            break;
        case NumberToken::ExponentDigit:
            if (!exponentDone)
                out += exponentText.startsWith(u'-') ? exponentText : exponentText;
            exponentDone = true;
            break;
        }
    }
    return out;
}

// Names match in either letter case, but a pattern that is not a name is returned as given, since
// its literals must keep their case.
QString namedNumberPattern(const QString& pattern)
{
    const QString p = pattern.toLower();
    if (p == u"fixed")
        return QStringLiteral("0.00");
    if (p == u"standard")
        return QStringLiteral("#,##0.00");
    if (p == u"percent")
        return QStringLiteral("0.00%");
    if (p == u"scientific")
        return QStringLiteral("0.00E+00");
    return pattern;
}

// ---- dates and times ----

struct DateToken {
    // Month may be changed to Minute once the whole pattern is known; the other kinds are settled
    // when the token is made.
    enum Kind { Literal, Day, Month, Minute, Year, Hour, Second, AmPm, DayOfYear, Weekday, Quarter } kind;
    QString text; // Literal text, or the AM/PM form as written
    // Length of the letter run, which selects the form ("d", "dd", "ddd", "dddd"). For AmPm it is
    // 5 or 3 and tells the long form from the short one.
    int count = 0;
};

// Works in two passes: the first cuts the pattern into letter runs and literals, the second
// settles which "m" runs are minutes, which needs the tokens on both sides.
QList<DateToken> tokenizeDatePattern(const QString& pattern)
{
    QList<DateToken> tokens;
    auto literal = [&tokens](const QString& text) {
        if (!tokens.isEmpty() && tokens.back().kind == DateToken::Literal)
            tokens.back().text += text;
        else
            tokens.push_back({ DateToken::Literal, text, 0 });
    };
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        const QChar lc = c.toLower();
        if (c == u'\\') {
            if (i + 1 < pattern.size())
                literal(pattern[i + 1]);
            i += 2;
            continue;
        }
        if (c == u'"') {
            const qsizetype end = pattern.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end;
            literal(pattern.mid(i + 1, stop - i - 1));
            i = stop + 1;
            continue;
        }
        // The AM/PM forms must be tried before the letter runs; otherwise the "M" in "AM/PM" would
        // be read as a month.
        if (pattern.mid(i, 5).compare(u"AM/PM", Qt::CaseInsensitive) == 0) {
            tokens.push_back({ DateToken::AmPm, pattern.mid(i, 5), 5 });
            i += 5;
            continue;
        }
        if (pattern.mid(i, 3).compare(u"A/P", Qt::CaseInsensitive) == 0) {
            tokens.push_back({ DateToken::AmPm, pattern.mid(i, 3), 3 });
            i += 3;
            continue;
        }
        if (pattern.mid(i, 4).compare(u"AMPM", Qt::CaseInsensitive) == 0) {
            tokens.push_back({ DateToken::AmPm, QStringLiteral("AM/PM"), 5 });
            i += 4;
            continue;
        }
        if (QStringLiteral("dmyhnswq").contains(lc)) {
            qsizetype j = i;
            while (j < pattern.size() && pattern[j].toLower() == lc)
                ++j;
            const int count = int(j - i);
            DateToken::Kind kind = DateToken::Literal;
            switch (lc.toLatin1()) {
            case 'd':
                kind = DateToken::Day;
                break;
            case 'm':
                kind = DateToken::Month;
                break;
            case 'y':
                // A single "y" is the day of the year; two or more are the year.
                kind = count == 1 ? DateToken::DayOfYear : DateToken::Year;
                break;
            case 'h':
                kind = DateToken::Hour;
                break;
            case 'n':
                kind = DateToken::Minute;
                break;
            case 's':
                kind = DateToken::Second;
                break;
            case 'w':
                kind = DateToken::Weekday;
                break;
            case 'q':
                kind = DateToken::Quarter;
                break;
            }
            tokens.push_back({ kind, QString(), count });
            i = j;
            continue;
        }
        literal(c);
        ++i;
    }
    // "m" or "mm" right after an hour, or right before a second, means minutes.
    for (qsizetype k = 0; k < tokens.size(); ++k) {
        if (tokens[k].kind != DateToken::Month || tokens[k].count > 2)
            continue;
        bool minute = false;
        // Literals are skipped, so the colon in "hh:mm" does not hide the hour. In "m/d/yyyy h:mm"
        // the first "m" has no token before it and a day after it, so it stays a month; "mm" finds
        // the hour and becomes minutes. Runs of three or more letters stay months.
        for (qsizetype b = k - 1; b >= 0; --b) {
            if (tokens[b].kind == DateToken::Literal)
                continue;
            minute = tokens[b].kind == DateToken::Hour;
            break;
        }
        for (qsizetype a = k + 1; !minute && a < tokens.size(); ++a) {
            if (tokens[a].kind == DateToken::Literal)
                continue;
            minute = tokens[a].kind == DateToken::Second;
            break;
        }
        if (minute)
            tokens[k].kind = DateToken::Minute;
    }
    return tokens;
}

QString twoDigits(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

QString namedDatePattern(const QString& pattern, const QTime& time)
{
    const QString p = pattern.toLower();
    if (p == u"short time")
        return QStringLiteral("hh:nn");
    if (p == u"medium time")
        return QStringLiteral("hh:nn AM/PM");
    if (p == u"long time")
        return QStringLiteral("hh:nn:ss");
    if (p == u"short date")
        return QStringLiteral("m/d/yyyy");
    if (p == u"medium date")
        return QStringLiteral("dd-mmm-yy");
    if (p == u"long date")
        return QStringLiteral("dddd, mmmm d, yyyy");
    // An empty pattern counts as the general date. A time of exactly midnight is taken as no time
    // and left out.
    if (p == u"general date" || p.isEmpty())
        return time == QTime(0, 0) ? QStringLiteral("m/d/yyyy") : QStringLiteral("m/d/yyyy hh:nn:ss");
    return pattern;
}

} // namespace

QString monthName(int month, bool abbreviated)
{
    // A month outside 1 to 12 gives an empty string.
    if (month < 1 || month > 12)
        return QString();
    const QString name = QString::fromLatin1(monthNames[month - 1]);
    return abbreviated ? name.left(3) : name;
}

// Looks for date letters outside quotes and escapes. One digit placeholder settles it as a number
// pattern, whatever letters came before: "yyyy-mm-dd" is a date, "0 days" is not.
bool isDatePattern(const QString& pattern)
{
    static const QStringList named { "general date", "long date", "medium date", "short date", "long time",
        "medium time", "short time" };
    if (named.contains(pattern.toLower()))
        return true;
    bool dateLetter = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'\\') {
            ++i;
        } else if (c == u'"') {
            const qsizetype end = pattern.indexOf(u'"', i + 1);
            i = end < 0 ? pattern.size() : end;
        } else if (c == u'0' || c == u'#') {
            return false; // digit placeholders: a number pattern with literal letters
        } else if (QStringLiteral("dmyhnswq").contains(c.toLower())) {
            dateLetter = true;
        }
    }
    return dateLetter;
}

bool isDateSerial(double serial)
{
    // The upper limit is one past the last day, so times during that day still count. NaN fails
    // both comparisons and gives false.
    return serial >= First_Date_Serial && serial < Last_Date_Serial + 1;
}

// The whole part counts days from 30 December 1899 and the fraction is the time of day, measured
// forward even for negative serials: -1.25 is 29 December at 06:00. A serial out of range gives an
// invalid QDateTime.
QDateTime fromDateSerial(double serial)
{
    if (!isDateSerial(serial))
        return QDateTime();
    const double days = std::trunc(serial);
    const double fraction = std::abs(serial - days);
    qint64 seconds = qint64(std::llround(fraction * 86400.0));
    qint64 dayCount = qint64(days);
    // Rounding to whole seconds can reach a full day, which QTime would wrap to midnight of the
    // same date. For 2.999999 the 86399.9 seconds round to 86400, so the result must be day 3 at
    // 00:00.
    if (seconds >= 86400) {
        seconds -= 86400;
        dayCount += serial < 0 ? -1 : 1;
    }
    return QDateTime(QDate(1899, 12, 30).addDays(dayCount), QTime(0, 0).addSecs(int(seconds)), Qt::UTC);
}

double toDateSerial(const QDateTime& moment)
{
    const double days = double(QDate(1899, 12, 30).daysTo(moment.date()));
    const double fraction = moment.time().msecsSinceStartOfDay() / 86400000.0;
    // Before the base date the time is subtracted, the inverse of fromDateSerial: 29 December 1899
    // at 06:00 gives -1.25. Milliseconds are kept here, while fromDateSerial rounds to seconds.
    return days < 0 ? days - fraction : days + fraction;
}

namespace {

// What a pattern of Format(double) asks for, worked out from the pattern alone: a named
// form, a date pattern, or the number sections (positive; negative and zero when given
// and not empty).
struct NumberFormat {
    enum Kind { General, YesNo, TrueFalse, OnOff, Date, Number } kind = Number;
    QString datePattern;
    NumberPattern positive;
    // Left unset when the section is absent or empty; the positive section then serves instead,
    // with a minus put in front for negative values.
    std::optional<NumberPattern> negative, zero;
};

// The order of the tests matters. The named forms contain date letters ("yes/no" has y and n,
// "Standard" has s, n and d), so they must be recognised or replaced before isDatePattern sees the
// pattern. Sections after the third are ignored.
NumberFormat makeNumberFormat(const QString& pattern)
{
    NumberFormat f;
    if (pattern.isEmpty() || pattern.compare(u"General Number", Qt::CaseInsensitive) == 0) {
        f.kind = NumberFormat::General;
        return f;
    }
    const QString lower = pattern.toLower();
    if (lower == u"yes/no" || lower == u"true/false" || lower == u"on/off") {
        f.kind = lower == u"yes/no"  ? NumberFormat::YesNo
            : lower == u"true/false" ? NumberFormat::TrueFalse
                                     : NumberFormat::OnOff;
        return f;
    }
    const QString numberPattern = namedNumberPattern(pattern);
    if (isDatePattern(numberPattern)) {
        f.kind = NumberFormat::Date;
        f.datePattern = numberPattern;
        return f;
    }
    const QStringList sections = splitSections(numberPattern);
    f.positive = parseNumberPattern(sections[0]);
    if (sections.size() >= 2 && !sections[1].isEmpty())
        f.negative = parseNumberPattern(sections[1]);
    if (sections.size() >= 3 && !sections[2].isEmpty())
        f.zero = parseNumberPattern(sections[2]);
    return f;
}

// The pattern worked out once per thread and pattern: a report or a file formats
// thousands of numbers with a few patterns.
NumberFormat numberFormat(const QString& pattern)
{
    // One cache per thread needs no lock. It is emptied at 256 patterns, so patterns built at run
    // time cannot make it grow without end; the result is returned by value, so clearing the cache
    // leaves a caller's copy intact.
    thread_local QHash<QString, NumberFormat> known;
    if (const auto it = known.constFind(pattern); it != known.cend())
        return *it;
    if (known.size() >= 256)
        known.clear();
    return *known.insert(pattern, makeNumberFormat(pattern));
}

} // namespace

QString Format(double value, const QString& pattern)
{
    const NumberFormat f = numberFormat(pattern);
    // Infinity and NaN have no digits to lay out, so they go to CStr whatever the pattern is.
    if (f.kind == NumberFormat::General || !std::isfinite(value))
        return CStr(value);
    switch (f.kind) {
    case NumberFormat::YesNo:
        return value != 0 ? QStringLiteral("Yes") : QStringLiteral("No");
    case NumberFormat::TrueFalse:
        return value != 0 ? QStringLiteral("True") : QStringLiteral("False");
    case NumberFormat::OnOff:
        return value != 0 ? QStringLiteral("On") : QStringLiteral("Off");
    case NumberFormat::Date:
        // A number that is no valid serial is shown as a plain number.
        return isDateSerial(value) ? Format(fromDateSerial(value), f.datePattern) : CStr(value);
    default:
        break;
    }
    // A negative section supplies its own sign marks, so no minus is added: -5 under "0.00;(0.00)"
    // gives (5.00), and under "0.00" alone -5.00.
    if (value < 0 && f.negative)
        return formatNumberSection(value, *f.negative);
    // Zero is tested on the value before rounding: under "0.00;;none" 0 gives none, but 0.001
    // gives 0.00.
    const QString text = formatNumberSection(value, value == 0 && f.zero ? *f.zero : f.positive);
    return value < 0 ? u'-' + text : text;
}

QString Format(const QDateTime& moment, const QString& pattern)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    const QList<DateToken> tokens = tokenizeDatePattern(namedDatePattern(pattern, time));
    // An AM/PM token usually follows the hour it affects, so the whole list is searched before
    // anything is written.
    bool twelveHour = false;
    for (const DateToken& t : tokens)
        twelveHour = twelveHour || t.kind == DateToken::AmPm;
    QString out;
    for (const DateToken& t : tokens) {
        switch (t.kind) {
        case DateToken::Literal:
            out += t.text;
            break;
        case DateToken::Day:
            if (t.count == 1)
                out += QString::number(date.day());
            else if (t.count == 2)
                out += twoDigits(date.day());
            else if (t.count == 3)
                out += QString::fromLatin1(dayNames[date.dayOfWeek() - 1]).left(3);
            else
                out += QString::fromLatin1(dayNames[date.dayOfWeek() - 1]);
            break;
        case DateToken::Month:
            if (t.count == 1)
                out += QString::number(date.month());
            else if (t.count == 2)
                out += twoDigits(date.month());
            else
                out += monthName(date.month(), t.count == 3);
            break;
        case DateToken::Year:
            // The second remainder keeps the result between 0 and 99 for negative years too. Three
            // or more letters give at least four digits.
            if (t.count <= 2)
                out += twoDigits(((date.year() % 100) + 100) % 100);
            else
                out += QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
            break;
        case DateToken::DayOfYear:
            out += QString::number(date.dayOfYear());
            break;
        case DateToken::Weekday:
            // Turns Qt's Monday 1 to Sunday 7 into Sunday 1 to Saturday 7: Sunday is 7 % 7 + 1 =
            // 1.
            out += QString::number(date.dayOfWeek() % 7 + 1);
            break;
        case DateToken::Quarter:
            // Integer division groups the months by three: May gives (5 - 1) / 3 + 1 = 2.
            out += QString::number((date.month() - 1) / 3 + 1);
            break;
        case DateToken::Hour: {
            int h = time.hour();
            if (twelveHour) {
                // Hours 0 and 12 both show as 12, and 13 shows as 1.
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += t.count == 1 ? QString::number(h) : twoDigits(h);
            break;
        }
        case DateToken::Minute:
            out += t.count == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            break;
        case DateToken::Second:
            out += t.count == 1 ? QString::number(time.second()) : twoDigits(time.second());
            break;
        case DateToken::AmPm: {
            const bool pm = time.hour() >= 12;
            if (t.count == 3) {
                // The letters come from the pattern's own text, so "a/p" gives a or p and "am/pm"
                // gives am or pm in the case written.
                const QChar c = pm ? t.text[2] : t.text[0];
                out += c;
            } else {
                out += pm ? t.text.mid(3, 2) : t.text.left(2);
            }
            break;
        }
        }
    }
    return out;
}

QString Format(const QDate& date, const QString& pattern)
{
    // Midnight makes the general date show the date alone.
    return Format(QDateTime(date, QTime(0, 0), Qt::UTC), pattern);
}

QString Format(const QTime& time, const QString& pattern)
{
    // Day zero of the serials stands in for the missing date, as in CDate for a text holding just
    // a time.
    return Format(QDateTime(QDate(1899, 12, 30), time, Qt::UTC), pattern);
}

// A numeric text goes to the double overload, so under a date pattern "45000" is read as a serial.
// The day and month order matters only for text that CDate has to read. Text that is neither
// number nor date comes back unchanged.
QString Format(const QString& text, const QString& pattern, bool dayMonthOrder)
{
    bool ok = false;
    const double v = CDbl(text, &ok);
    if (ok)
        return Format(v, pattern);
    if (isDatePattern(pattern)) {
        if (const auto moment = CDate(text, dayMonthOrder))
            return Format(*moment, pattern);
    }
    return text;
}

// Takes a time off the end first, then needs exactly three parts for the date: three numbers, or a
// month word and two numbers. Nothing is returned for text that does not fit, so a weekday in
// front of a full date is refused.
std::optional<QDateTime> CDate(const QString& text, bool dayMonthOrder)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    QTime time(0, 0);
    static const QRegularExpression timeRe(
        QStringLiteral("(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*([AaPp]\\.?[Mm]?\\.?)?\\s*$"));
    const QRegularExpressionMatch tm = timeRe.match(t);
    if (tm.hasMatch()) {
        int h = tm.captured(1).toInt();
        const int m = tm.captured(2).toInt();
        const int s = tm.captured(3).isEmpty() ? 0 : tm.captured(3).toInt();
        const QString ampm = tm.captured(4).toUpper();
        if (!ampm.isEmpty()) {
            // With an AM/PM mark the hour must be 1 to 12. The remainder turns 12 into 0 before
            // the PM half is added, so 12 AM is 0 and 12 PM is 12.
            if (h < 1 || h > 12)
                return std::nullopt;
            h = (h % 12) + (ampm.startsWith(u'P') ? 12 : 0);
        }
        time = QTime(h, m, s);
        if (!time.isValid())
            return std::nullopt;
        t = t.left(tm.capturedStart()).trimmed();
        // A time alone is placed on day zero, so its serial is just the fraction of a day.
        if (t.isEmpty())
            return QDateTime(QDate(1899, 12, 30), time, Qt::UTC);
    }
    static const QRegularExpression partRe(QStringLiteral("[A-Za-z]+|\\d+"));
    QStringList parts;
    for (auto it = partRe.globalMatch(t); it.hasNext();)
        parts << it.next().captured();
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9\\s/.,-]+$"));
    if (parts.size() != 3 || !allowed.match(t).hasMatch())
        return std::nullopt;
    int year = -1, month = -1, day = -1;
    QList<int> numbers;
    QList<int> widths;
    for (const QString& part : parts) {
        if (part[0].isLetter()) {
            // A second word is refused, so once a month is set, numbers holds exactly two entries.
            // Three letters are enough to tell the months apart, as Jun and Jul show; longer
            // beginnings such as "Sept" also match.
            if (month != -1 || part.size() < 3)
                return std::nullopt;
            for (int m = 1; m <= 12; ++m)
                if (QString::fromLatin1(monthNames[m - 1]).startsWith(part, Qt::CaseInsensitive))
                    month = m;
            if (month == -1)
                return std::nullopt;
        } else {
            numbers << part.toInt();
            widths << int(part.size());
        }
    }
    // The written width decides, not the value: "29" becomes 2029 and "30" becomes 1930, while
    // "0029" stays year 29.
    auto fullYear = [](int y, int width) { return width <= 2 ? (y < 30 ? 2000 + y : 1900 + y) : y; };
    if (month != -1) {
        // Day and year around a month name: the four-digit (or larger than 31) one is the year.
        const bool firstIsYear = widths[0] >= 3 || numbers[0] > 31;
        year = firstIsYear ? numbers[0] : fullYear(numbers[1], widths[1]);
        day = firstIsYear ? numbers[1] : numbers[0];
    } else if (widths[0] >= 3) {
        year = numbers[0];
        month = numbers[1];
        day = numbers[2];
    } else {
        int a = numbers[0], b = numbers[1];
        if (dayMonthOrder)
            std::swap(a, b);
        // a is the month; a month above 12 that can be a day is taken as one.
        if (a > 12 && b <= 12)
            std::swap(a, b);
        month = a;
        day = b;
        year = fullYear(numbers[2], widths[2]);
    }
    const QDate date(year, month, day);
    // Refuses days the month does not have, such as 30 February.
    if (!date.isValid())
        return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
}

QString counted(qint64 count, QStringView singular, QStringView plural)
{
    // Only exactly 1 takes the singular; 0 and negative counts take the plural.
    return QString::number(count) + u' ' + (count == 1 ? singular : plural).toString();
}

} // namespace platform

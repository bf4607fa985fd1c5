#include "aspectariancalc/ResearchFiles.h"

#include "aspectariancalc/AspectarianCalcState.h"
#include "aspectariancalc/AspectarianFiles.h"
#include "aspectariancalc/EventFinder.h"
#include "aspectariancalc/ExchangeSort.h"
#include "engine/Calendar.h"
#include "engine/Formatting.h"
#include "interpstore/NotesFile.h"
#include "interpstore/StoreState.h"
#include "platform/Conversions.h"
#include "platform/FileSystem.h"
#include "platform/TextFile.h"
#include "recordfiles/ApdRecord.h"

#include <QDir>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

namespace aspectariancalc {

namespace {

constexpr qint64 Record_Size = recordfiles::Apd_Record_Length;

// Two digits of a line at index i (0-based), as a number; nullopt when not both digits.
std::optional<int> twoDigitsAt(const QString& line, qsizetype i)
{
    if (line.size() < i + 2)
        return std::nullopt;
    const QChar a = line.at(i), b = line.at(i + 1);
    if (!a.isDigit() || !b.isDigit() || a.unicode() > '9' || b.unicode() > '9')
        return std::nullopt;
    return (a.unicode() - '0') * 10 + (b.unicode() - '0');
}

// A year box as the date boxes are read: its leading number, 0 when none.
double yearOf(const QString& text)
{
    const double v = platform::Val(text);
    return std::isfinite(v) ? v : 0;
}

} // namespace

std::optional<int> researchAlphabet(const QString& ext)
{
    if (!ext.startsWith(QLatin1Char('x')))
        return 0;
    const auto n = twoDigitsAt(ext, 1);
    if (ext.size() != 3 || !n || *n < 1 || *n > 24)
        return std::nullopt;
    return *n;
}

void orderResearchFiles(QStringList& names)
{
    std::stable_sort(
        names.begin(), names.end(), [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
}

QStringList listResearchFiles(const QString& folder, const QString& ext)
{
    QDir dir(folder);
    dir.setNameFilters({ QStringLiteral("*.") + ext });
    // Without QDir::CaseSensitive the pattern matches names in any letter case.
    QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    orderResearchFiles(names);
    return names;
}

QString researchChartText(const QByteArray& bytes, int alphabet)
{
    interpstore::Scrambler.Scrambler_Alphabet_Index = std::int16_t(alphabet);
    return interpstore::Notes_File_Text(bytes);
}

std::optional<QDate> progressedDate(
    int birthYear, int birthMonth, int birthDay, const QString& progressionYear, const QString& birthYearText)
{
    const double offset = platform::roundHalfEven(yearOf(progressionYear) - yearOf(birthYearText));
    // Ten million days either way is far beyond any ephemeris and any calendar date.
    if (!(std::fabs(offset) < 1e7))
        return std::nullopt;
    const double day = engine::typedDateDayNumber(birthYear, birthMonth, birthDay) + offset;
    const QDate date = QDate::fromJulianDay(qint64(day));
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return std::nullopt;
    return date;
}

namespace {

// The calendar day and minute of the day of an event at J (a Julian day), its progressed
// time carried back to the calendar from the natal instant; none where it lies out of reach.
std::optional<std::pair<qint64, qint64>> calendarDayAndMinute(double J, double natalJD)
{
    const double T = (J - natalJD) * 365.2422 + natalJD;
    const double dayStart = std::floor(T + 0.5) - 0.5;
    if (!(std::fabs(dayStart) < 1e9))
        return std::nullopt;
    qint64 day = qint64(dayStart + 0.5);
    qint64 minutes = qint64(platform::roundHalfEven((T - dayStart) * 1440));
    if (minutes >= 1440) {
        minutes -= 1440;
        ++day;
    }
    return std::pair { day, minutes };
}

// toCalendarTime written over the line itself, with the line's key already read.
void calendarTimeInPlace(QString& line, const std::optional<MergeKey>& key, double natalJD)
{
    const auto hour = twoDigitsAt(line, 15), minute = twoDigitsAt(line, 18);
    if (!key || !hour || !minute || line.size() < 20 || !std::isfinite(natalJD))
        return;
    const auto calendar = calendarDayAndMinute(double(key->day) - 0.5 + *hour / 24.0 + *minute / 1440.0, natalJD);
    if (!calendar)
        return;
    const auto [day, minutes] = *calendar;
    char date[11];
    if (eventDateChars(double(day), date)) {
        // Columns 3-20 rewritten in place: the date, two blanks and "hh:mm".
        const int hh = int(minutes / 60), mm = int(minutes % 60);
        const char written[18]
            = { date[0], date[1], date[2], date[3], date[4], date[5], date[6], date[7], date[8], date[9], date[10], ' ',
                  ' ', char('0' + hh / 10), char('0' + hh % 10), ':', char('0' + mm / 10), char('0' + mm % 10) };
        QChar* at = line.data() + 2;
        for (const char c : written)
            *at++ = QLatin1Char(c);
        return;
    }
    line.replace(2, 18,
        eventDateText(double(day)) + QStringLiteral("  ") + engine::twoDigits(minutes / 60) + QLatin1Char(':')
            + engine::twoDigits(minutes % 60));
}

// The key a line sorts by; a line without a readable date sorts after every dated line.
constexpr MergeKey Undated_Key { INT64_MAX, 0 };

// The order the exchange sort by `earlier` leaves two runs in, [0, split) and [split, n),
// each in order: merged, the items of one rank from the first run before those from the
// second. Within a rank the exchange sort's queue (ExchangeSort.h) starts with the first
// run's items in turn; each lower item met after the first of them, the second run's items
// of lower rank alone, turns it once; the second run's items then join its tail.
template <class Earlier> std::vector<std::size_t> twoRunsOrder(std::size_t split, std::size_t n, Earlier earlier)
{
    std::vector<std::size_t> order;
    order.reserve(n);
    std::size_t a = 0, b = split;
    while (a < split || b < n) {
        const std::size_t rank = b == n || (a < split && !earlier(b, a)) ? a : b;
        const std::size_t a0 = a, b0 = b;
        while (a < split && !earlier(rank, a))
            ++a;
        while (b < n && !earlier(rank, b))
            ++b;
        const std::size_t turns = a > a0 ? (b0 - split) % (a - a0) : 0;
        for (std::size_t k = 0; k < a - a0; ++k)
            order.push_back(a0 + (turns + k) % (a - a0));
        for (std::size_t k = b0; k < b; ++k)
            order.push_back(k);
    }
    return order;
}

// The order in which Sort_Research_Lines leaves lines of these keys (their indexes).
std::vector<std::size_t> researchOrder(const std::vector<MergeKey>& keys)
{
    const auto earlier = [&keys](std::size_t a, std::size_t b) {
        return keys[a].day < keys[b].day || (keys[a].day == keys[b].day && keys[a].time < keys[b].time);
    };
    // The lines mostly come as two runs in order (a record's two passes).
    const std::size_t n = keys.size();
    std::size_t split = 1;
    while (split < n && !earlier(split, split - 1))
        ++split;
    std::size_t end = split + 1;
    while (end < n && !earlier(end, end - 1))
        ++end;
    if (end >= n)
        return twoRunsOrder(std::min(split, n), n, earlier);
    // Lines whose keys all differ end in the keys' order whatever the exchange sort's
    // steps, which only lines with equal keys can tell apart: a plain sort gives it.
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), earlier);
    for (std::size_t k = 1; k < order.size(); ++k)
        if (!earlier(order[k - 1], order[k]))
            return exchangeSortOrder(keys.size(), earlier);
    return order;
}

// Sorts body (lines 1..n of Sort_Research_Lines) and its keys together.
void sortByKeys(QStringList& body, std::vector<MergeKey>& keys)
{
    if (body.size() < 2)
        return;
    QStringList sorted;
    sorted.reserve(body.size());
    std::vector<MergeKey> sortedKeys;
    sortedKeys.reserve(keys.size());
    for (std::size_t k : researchOrder(keys)) {
        sorted << std::move(body[qsizetype(k)]);
        sortedKeys.push_back(keys[k]);
    }
    body = std::move(sorted);
    keys = std::move(sortedKeys);
}

std::vector<MergeKey> keysOf(const QStringList& lines)
{
    std::vector<MergeKey> keys;
    keys.reserve(std::size_t(lines.size()));
    for (const QString& line : lines)
        keys.push_back(mergeKey(line).value_or(Undated_Key));
    return keys;
}

// calendarTimeInPlace of an event's line on the event itself (its date one that the line
// writes as "dd mmm yyyy": the key its line gives).
void calendarTimeOf(Event& e, double natalJD)
{
    if (!std::isfinite(natalJD))
        return;
    const auto calendar = calendarDayAndMinute(e.day - 0.5 + e.hour / 24.0 + e.minute / 1440.0, natalJD);
    if (!calendar)
        return;
    const auto [day, minutes] = *calendar;
    e.day = double(day);
    e.hour = std::int8_t(minutes / 60);
    e.minute = std::int8_t(minutes % 60);
}

} // namespace

QString toCalendarTime(const QString& line, double natalJD)
{
    QString out = line;
    calendarTimeInPlace(out, mergeKey(line), natalJD);
    return out;
}

QStringList mergedResearchLines(const EventListState& l)
{
    QStringList lines(1);
    lines += l.Geo_Event_Lines.mid(1, l.Geo_Event_Count);
    lines += l.Helio_Event_Lines.mid(1, l.Helio_Event_Count);
    Sort_Research_Lines(lines);
    return lines;
}

Events researchRecordEvents(const EventListState& l, std::optional<double> natalJD)
{
    Events events;
    events.reserve(l.Geo_Events.size() + l.Helio_Events.size());
    events.insert(events.end(), l.Geo_Events.begin(), l.Geo_Events.end());
    events.insert(events.end(), l.Helio_Events.begin(), l.Helio_Events.end());
    // The keys their lines give: the day of the date, "hh:mm" read as hh.mm.
    std::vector<MergeKey> keys;
    keys.reserve(events.size());
    for (const Event& e : events)
        keys.push_back({ std::int64_t(e.day), double(e.hour * 100 + e.minute) / 100.0 });
    Events sorted;
    sorted.reserve(events.size());
    for (const std::size_t k : researchOrder(keys)) {
        sorted.push_back(events[k]);
        if (natalJD)
            calendarTimeOf(sorted.back(), *natalJD);
    }
    return sorted;
}

void Sort_Research_Lines(QStringList& lines)
{
    if (lines.size() < 3)
        return;
    QStringList body = lines.mid(1);
    std::vector<MergeKey> keys = keysOf(body);
    sortByKeys(body, keys);
    lines = QStringList(1) + body;
}

QString Reformat_for_Excel(const QString& txt)
{
    QString row = txt.size() < 32 ? txt.leftJustified(32, QLatin1Char(' ')) : txt;
    for (const int column : { 2, 14, 21, 28, 32 })
        row[column - 1] = QLatin1Char(',');
    return row;
}

QString outsideEphemerisLine()
{
    return QStringLiteral("No events: this chart's dates lie outside the ephemeris");
}

QString resultFileName(const QString& researchFile, ResearchKind kind, const QString& startYear, const QString& endYear,
    const QString& startDigits, const QString& endDigits)
{
    // A year box's text goes into a path: only the number the run reads from it is used,
    // never what else was typed ("../" or a folder separator would lead out of the folder).
    const auto yearNumber = [](const QString& text) {
        return QString::number(qint64(std::clamp(platform::roundHalfEven(yearOf(text)), -1e15, 1e15)));
    };
    // The range's digits are made from its numbers; anything else is left out all the same.
    const auto digitsOnly = [](const QString& text) {
        QString kept;
        for (const QChar c : text)
            if ((c >= u'0' && c <= u'9') || c == u'-')
                kept += c;
        return kept;
    };
    const QString stem = researchFile.left(std::max<qsizetype>(0, researchFile.size() - 4));
    if (isProgression(kind))
        return stem + u'_' + yearNumber(startYear) + u'_' + yearNumber(endYear) + QStringLiteral(".pro");
    return stem + u'_' + digitsOnly(startDigits) + u'_' + digitsOnly(endDigits) + QStringLiteral(".tra");
}

QString resultFolderName(ResearchKind kind)
{
    return isProgression(kind) ? QStringLiteral("ProgsnFound") : QStringLiteral("TransitsFound");
}

SummaryFile::SummaryFile() = default;
SummaryFile::~SummaryFile() = default;

bool SummaryFile::failed(QString* error)
{
    if (error)
        *error = out_->errorText();
    out_.reset(); // the temporary file goes, the earlier summary stays
    return false;
}

bool SummaryFile::start(const QString& path, const QString& header, QString* error)
{
    out_ = std::make_unique<platform::WholeFileWriter>(path);
    if (!out_->open() || !out_->write(platform::toSingleByte(header)))
        return failed(error);
    return true;
}

bool SummaryFile::append(const QByteArray& block, QString* error)
{
    if (!out_)
        return false;
    return out_->write(block) || failed(error);
}

void SummaryFile::drop()
{
    out_.reset();
}

bool SummaryFile::finish(QString* error)
{
    if (!out_)
        return false;
    if (!out_->commit())
        return failed(error);
    out_.reset();
    return true;
}

std::int32_t wholeRecordCount(qint64 length)
{
    return std::int32_t(std::clamp<qint64>(length / Record_Size, 0, INT32_MAX));
}

qint64 partialRecordBytes(qint64 length)
{
    return length > 0 ? length % Record_Size : 0;
}

} // namespace aspectariancalc

/*
 * Turns events held as values into the fixed-column text of an aspectarian and puts a day's events
 * in time order. eventTime rounds a minute count to an hour and minute; the line writers then
 * print an event's stored time as it stands. There are two writers for the same columns: one
 * builds a QString for any date, the other fills a caller's byte buffer and refuses what its fixed
 * layout cannot hold. Both draw on one table of codes and on name caches that const methods fill
 * without a lock, so an EventText must not be used by two threads at once.
 */
#include "aspectariancalc/EventValues.h"

#include "aspectariancalc/EventFinder.h"
#include "engine/Formatting.h"
#include "engine/PointNames.h"
#include "platform/Format.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace aspectariancalc {

EventTime eventTime(double M, int h)
{
    // Written as a negation so that NaN, which fails every comparison, also becomes 0 before the
    // cast to int.
    if (!(M >= 0))
        M = 0;
    if (M > 60)
        M = 60;
    // Format(M, "00") rounds the value's fifteen significant digits half up: away from a
    // half, that is the nearest whole number; at a half (within what fifteen digits can
    // move) it says itself.
    int minutes = int(std::floor(M + 0.5));
    // 12.3 lies 0.2 from its half and keeps the 12 found above; 12.4999999999 lies within 1e-9 of
    // it, so Format decides.
    if (!(std::fabs(M - std::floor(M) - 0.5) > 1e-9))
        minutes = platform::Format(M, QStringLiteral("00")).toInt();
    // 59.7 from hour 9 rounds to 60 and becomes 10:00; from hour 23 it becomes 23:59, so an event
    // never leaves its day.
    if (minutes >= 60)
        return h <= 22 ? EventTime { h + 1, 0 } : EventTime { 23, 59 };
    return { h, minutes };
}

QString timeText(EventTime t)
{
    const char text[5] = { char('0' + t.hour / 10 % 10), char('0' + t.hour % 10), ':', char('0' + t.minute / 10),
        char('0' + t.minute % 10) };
    // The hour's two characters mean nothing outside 0-99, so only the minute's, from index 3, are
    // reused here. The minute itself is expected to be 0-99.
    if (t.hour < 0 || t.hour > 99)
        return engine::twoDigits(t.hour) + QLatin1Char(':') + QLatin1StringView(text + 3, 2);
    return QString::fromLatin1(text, 5);
}

// Only a reference is kept: the names must outlive this object, and a name changed after its first
// use is not padded again.
EventText::EventText(const PointNames& names)
    : names_(names)
{ }

const QString& EventText::name(int p) const
{
    // The mask, not the text, tells whether a slot is filled. Slots never move, so line() can hold
    // the references for a point and its partner together.
    if (!(paddedPoints_ >> p & 1)) {
        padded_[std::size_t(p)] = engine::Pad_Or_Cut_5(names_[std::size_t(p)]);
        paddedPoints_ |= std::uint64_t(1) << p;
    }
    return padded_[std::size_t(p)];
}

namespace {

// A character in a single byte: "?" past 255.
char singleByte(QChar c)
{
    // Works on one UTF-16 unit at a time, so the byte count equals the string's size, on which
    // nameBytes and writePassLine rely.
    return c.unicode() < 256 ? char(c.unicode()) : '?';
}

// The code and the tail of an event's line.
struct CodeAndTail {
    QStringView code;
    QLatin1StringView tail;
};
CodeAndTail codeAndTail(const Event& e)
{
    // Both parts are views into tables or literals, so nothing is allocated. An aspect leaves the
    // switch for the return below it; its tail is just the blank before the partner's name.
    switch (e.kind) {
    case EventKind::Ingress:
        return { core::Tables.Sign_Abbrevs_Lower[std::size_t(e.code)], QLatin1StringView(" ingress") };
    case EventKind::SignChange:
        return { e.code ? u"par" : u"c.p",
            e.helio ? QLatin1StringView(" latitude change") : QLatin1StringView(" declination change") };
    case EventKind::Station:
        // The blank in "rx " keeps the code three characters wide, like "dir".
        return { e.code ? u"dir" : u"rx ", {} };
    case EventKind::Aspect:
        break;
    }
    return { core::Tables.Aspect_Angle_Codes[std::size_t(e.code)], QLatin1StringView(" ") };
}

} // namespace

QString EventText::line(const Event& e, QChar first) const
{
    char date[11];
    const bool plainDate = eventDateChars(double(e.day), date);
    const QString otherDate = plainDate ? QString() : eventDateText(double(e.day));
    const QString time = timeText({ e.hour, e.minute });
    const QString& n = name(e.point);
    const auto [code, tail] = codeAndTail(e);
    const QString* partner = e.kind == EventKind::Aspect ? &name(e.partner) : nullptr;
    const qsizetype dateSize = plainDate ? 11 : otherDate.size();
    // Sized once and filled through a pointer: one allocation for every line.
    QString line(7 + dateSize + time.size() + n.size() + code.size() + tail.size() + (partner ? partner->size() : 0),
        Qt::Uninitialized);
    // The string starts uninitialized, so the writes below must fill exactly the size counted. Its
    // 7 stands for the letter and its blank, two blanks on each side of the time, and one after
    // the name. An aspect with a plain date takes 7 + 11 + 5 + 5 + 3 + 1 + 5 = 37 characters.
    char16_t* at = reinterpret_cast<char16_t*>(line.data());
    const auto put = [&at](QStringView s) { at = std::copy_n(s.utf16(), s.size(), at); };
    *at++ = first.unicode();
    *at++ = u' ';
    if (plainDate)
        at = std::copy(std::begin(date), std::end(date), at);
    else
        put(otherDate);
    at = std::fill_n(at, 2, u' ');
    put(time);
    at = std::fill_n(at, 2, u' ');
    put(n);
    *at++ = u' ';
    put(code);
    at = std::copy(tail.begin(), tail.end(), at);
    if (partner)
        put(*partner);
    return line;
}

QStringList EventText::passLines(const Events& events) const
{
    QStringList lines;
    lines.reserve(qsizetype(events.size()));
    for (const Event& e : events)
        lines << passLine(e);
    return lines;
}

const QByteArray& EventText::nameBytes(int p) const
{
    if (!(bytePoints_ >> p & 1)) {
        const QString& n = name(p);
        QByteArray& bytes = nameBytes_[std::size_t(p)];
        bytes.resize(n.size());
        std::transform(n.begin(), n.end(), bytes.begin(), singleByte);
        bytePoints_ |= std::uint64_t(1) << p;
    }
    return nameBytes_[std::size_t(p)];
}

char* EventText::writePassLine(char* at, const char* end, const Event& e) const
{
    char date[11];
    // The date array is filled by this test, so it may be read only once the test has passed.
    if (e.hour < 0 || e.hour > 99 || !eventDateChars(e.day, date))
        return nullptr;
    const QByteArray& n = nameBytes(e.point);
    const auto [code, tail] = codeAndTail(e);
    const QByteArray* partner = e.kind == EventKind::Aspect ? &nameBytes(e.partner) : nullptr;
    // The 23 is the head's 22 characters and the blank after the name. Everything is measured
    // before the first write, so a refused event leaves the buffer untouched.
    if (end - at < 23 + n.size() + code.size() + tail.size() + (partner ? partner->size() : 0))
        return nullptr;
    const char head[22] = { e.helio ? 'h' : 'g', ' ', date[0], date[1], date[2], date[3], date[4], date[5], date[6],
        date[7], date[8], date[9], date[10], ' ', ' ', char('0' + e.hour / 10), char('0' + e.hour % 10), ':',
        char('0' + e.minute / 10), char('0' + e.minute % 10), ' ', ' ' };
    at = std::copy(std::begin(head), std::end(head), at);
    at = std::copy(n.begin(), n.end(), at);
    *at++ = ' ';
    at = std::transform(code.begin(), code.end(), at, singleByte);
    at = std::copy(tail.begin(), tail.end(), at);
    if (partner)
        at = std::copy(partner->begin(), partner->end(), at);
    return at;
}

void sortEventsByTime(Events& events)
{
    const std::size_t n = events.size();
    // Comparing i + 1 with n, rather than i with n - 1, keeps an empty list from wrapping the
    // unsigned count.
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            const Event &a = events[i], &b = events[j];
            // Equal times are not swapped directly, yet can change order: A 10:00, B 10:00, C
            // 09:00 becomes C, B, A, because C's swap carries A past B. A stable sort would give
            // C, A, B.
            if (a.hour > b.hour || (a.hour == b.hour && a.minute > b.minute))
                std::swap(events[i], events[j]);
        }
}

} // namespace aspectariancalc

#pragma once
// The aspectarian's events as values: the day finder gives each event it finds as one, the
// passes and a research record keep and order them so, and an event's line is written from
// it only where a text is wanted (the window's lists and boxes, a file, a research summary's
// block, written straight into the summary file's single bytes).
//
// An event's line: col 1 its pass letter ("g", "h"; a blank as the day finder gives it),
// col 2 a blank, 3-13 "dd mmm yyyy", 16-20 "hh:mm" UT, 23-27 the point's name cut or padded
// to five, 29-31 a code, then " " + the partner's name (aspects, parallels), " ingress",
// " declination change" / " latitude change", or nothing (stations).
#include "core/AppState.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace aspectariancalc {

// The points' names as an aspectarian's lines give them (slot 0 unused).
using PointNames = std::array<QString, core::Num_Points + 1>;

enum class EventKind : std::uint8_t {
    Ingress, // code: the sign entered (1-12)
    SignChange, // of declination or latitude; code 1 to north or above ("par"), 0 to south ("c.p")
    Station, // code 1 turning direct ("dir"), 0 turning retrograde ("rx ")
    Aspect, // code: the aspect's code (1-17, "000" .. "c.p"), with a partner
};

struct Event {
    double day = 0; // the Julian day number of its date (floor(jd + 0.5) of an instant of it)
    std::int8_t hour = 0, minute = 0; // its time as its line gives it
    std::int8_t point = 0, partner = 0; // partner 0: none
    EventKind kind = EventKind::Aspect;
    std::int8_t code = 0;
    bool helio = false; // the heliocentric pass's (its letter "h", a change of latitude)
};
using Events = std::vector<Event>;

// A time as an event line gives it.
struct EventTime {
    int hour = 0, minute = 0;
};
// The time of a minute count M (normally 0..60) counted from hour h: the minutes rounded;
// 60 minutes are the next hour's 0, or 23:59 in hour 23. Counts outside 0..60 are held at
// those bounds.
EventTime eventTime(double M, int h);
// "hh:mm" (an hour outside 0-99 written as engine::twoDigits writes it).
QString timeText(EventTime t);

// The texts of events' lines, each point's name cut or padded to five once.
class EventText {
public:
    explicit EventText(const PointNames& names);
    // The line of an event with `first` as its first character.
    QString line(const Event& e, QChar first) const;
    // An event's line as its pass lists it: its pass letter first.
    QString passLine(const Event& e) const { return line(e, e.helio ? QLatin1Char('h') : QLatin1Char('g')); }
    // The pass lines of events, in order.
    QStringList passLines(const Events& events) const;
    // The pass line of an event in single bytes (each character past 255 a "?"), written
    // from `at` where it fits before `end`, its date lies in the years 1-9999 and its hour
    // has two digits: the end of what was written; nullptr (nothing written) otherwise.
    char* writePassLine(char* at, const char* end, const Event& e) const;

private:
    const QString& name(int p) const;
    // name(p) in single bytes.
    const QByteArray& nameBytes(int p) const;
    const PointNames& names_;
    mutable std::array<QString, core::Num_Points + 1> padded_;
    mutable std::array<QByteArray, core::Num_Points + 1> nameBytes_;
    mutable std::uint64_t paddedPoints_ = 0, bytePoints_ = 0; // bit p: padded_[p], nameBytes_[p] made
};

// The exchange sort of a day's events by their time (hour, then minute) that
// Sort_Day_Events runs, which decides the order of events of equal time.
void sortEventsByTime(Events& events);

} // namespace aspectariancalc

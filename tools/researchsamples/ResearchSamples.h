#pragma once
// Invented people and the research files made of them with the program's own writers: a
// research chart file (the chart-file lines scrambled as a research-notes / dbase file) and
// a record of a research database (.apd). The sample tool ships them; the tests build
// their folders and databases from them.
#include "chartfiles/ChartFileFormat.h"
#include "interpstore/NotesFile.h"
#include "interpstore/StoreState.h"
#include "platform/TextFile.h"
#include "recordfiles/ApdRecord.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <cmath>

namespace samples {

// A birth: clock time 0..23 in the zone (hours, positive west of Greenwich); longitude
// positive west, latitude positive north, in degrees and minutes.
struct Person {
    QString name, place;
    int year, month, day, hour, minute;
    double tz;
    int longDeg, longMin, latDeg, latMin;
    bool east, south;
    QString fileName; // of its research chart file, without extension
};

inline const QList<Person>& inventedPeople()
{
    static const QList<Person> people {
        { "Ada Quillfeather", "Greenwich", 1950, 5, 10, 12, 0, 0, 0, 0, 51, 29, false, false, "ada_quillfeather" },
        { "Bram Osterlund", "Halden Cove", 1962, 11, 3, 6, 45, 5, 74, 0, 40, 43, false, false, "bram_osterlund" },
        { "Corin Vale", "Larkmoor", 1978, 2, 21, 21, 10, -1, 9, 11, 48, 47, true, false, "corin_vale" },
        { "Delia Marsh", "Port Wren", 1985, 8, 14, 3, 30, -10, 151, 12, 33, 52, true, true, "delia_marsh" },
        { "Emrys Tallow", "Oakhurst", 1993, 1, 30, 16, 5, 6, 87, 38, 41, 51, false, false, "emrys_tallow" },
    };
    return people;
}

// The chart file lines of a person as natal chart (its transit chart: the same place on
// 5 March 2008 at noon).
inline QString chartFileLines(const Person& p)
{
    const auto chart = [&p](int year, int month, int day, int hour, int minute) {
        chartfiles::ChartFileChart c;
        c.name = p.name;
        c.place = p.place;
        c.year = QString::number(year);
        c.month = QString::number(month);
        c.day = QString::number(day);
        c.am = hour < 12;
        c.hour = QString::number(hour % 12 == 0 ? 12 : hour % 12);
        c.minute = QString::number(minute);
        c.tz = QString::number(p.tz);
        c.longDeg = QString::number(p.longDeg);
        c.longMin = QString::number(p.longMin);
        c.latDeg = QString::number(p.latDeg);
        c.latMin = QString::number(p.latMin);
        c.east = p.east;
        c.south = p.south;
        return c;
    };
    platform::TextWriter out;
    chartfiles::writeChartFileLines(out, chart(p.year, p.month, p.day, p.hour, p.minute), chart(2008, 3, 5, 12, 0));
    return platform::fromSingleByte(out.bytes());
}

// A research chart file of the person, scrambled with alphabet (0 for .rch, n for .x0n),
// laid out as a search file: the chart, ten "*", the database name and ten "+".
inline QByteArray researchChartFile(const Person& p, int alphabet)
{
    interpstore::Scrambler.Scrambler_Alphabet_Index = std::int16_t(alphabet);
    return interpstore::Notes_File_Bytes(
        interpstore::Notes_Plain_Content(chartFileLines(p), QStringLiteral("sample_people.apd")));
}

// The person's database record: names, and the first chart block with the birth date,
// the 12-hour clock time, A.M./P.M., zone and place.
inline recordfiles::ApdRecord databaseRecord(const Person& p, int number)
{
    recordfiles::ApdRecord r;
    r.RecordKey = QStringLiteral("SAMPLE%1").arg(number, 10, 10, QLatin1Char('0'));
    r.PrimaryName = p.name;
    const qsizetype blank = p.name.indexOf(u' ');
    r.FirstName = p.name.left(blank);
    r.LastName = p.name.mid(blank + 1);
    recordfiles::ChartDataBlock& c = r.ChartData[0];
    const QDate birth(p.year, p.month, p.day);
    c.BirthDate_for_Sorting = birth.toString(QStringLiteral("yyyy-MM-dd"));
    c.BirthDate = double(QDate(1899, 12, 30).daysTo(birth));
    c.BirthHour = std::uint8_t(p.hour % 12 == 0 ? 12 : p.hour % 12);
    c.BirthMinute = std::uint8_t(p.minute);
    c.BirthAM_PM = p.hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
    c.BirthTZ = float(p.tz);
    c.BirthPlace = p.place;
    return r;
}

inline QByteArray databaseFile(const QList<Person>& people)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < people.size(); ++i)
        bytes += databaseRecord(people[i], int(i + 1)).toBytes();
    return bytes;
}

} // namespace samples

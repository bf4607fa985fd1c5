#pragma once
// The values of an aspectarian run and the event lists, and the value types of the pivot
// and aspect-value tools. A run's selection, range and lists are values its caller owns
// and passes down (aspectariancalc/AspectarianRun.h): the aspectarian window keeps those of
// its last run, a research run one set per record it has in hand.
#include "aspectariancalc/EventValues.h"
#include "core/AppState.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace aspectariancalc {

// The bodies chosen in the aspectarian window's lists (Read_Transit_Planets /
// Read_Natal_Planets). Selections hold Num_Points characters "0"/"1", one per chart point
// (character p - 1 for point p). The name lists hold the selected list entries in list
// order at 1..count; slot 0 and the slot after the last name are empty.
struct AspectarianSelection {
    QString Transit_Selection = QString(core::Num_Points, QLatin1Char('0'));
    QString Natal_Selection = QString(core::Num_Points, QLatin1Char('0'));
    QStringList Transit_Planet_Names = QStringList(2);
    int Transit_Planet_Count = 0;
    QStringList Natal_Planet_Names = QStringList(2);
    int Natal_Planet_Count = 0;
};

// The date range of a run as Read_Range reads it from the six date boxes. The research
// runs name their result files by the digit texts; the aspectarian window names its saved
// boxes by the month, day and year values.
struct RangeValues {
    int Range_Start_Month = 0, Range_Start_Day = 0, Range_Start_Year = 0;
    int Range_End_Month = 0, Range_End_Day = 0, Range_End_Year = 0;
    QString Range_Start_Text, Range_End_Text; // "3/5/2008" (or "5/3/2008" day-month)
    QString Range_Start_Digits, Range_End_Digits; // "03052008" (or "05032008")
    std::int32_t Range_Day_Count = 1;
    double Range_Start_JD = 0; // 0h UT of the start date
};

// The event lists of a run (the finder's day events, Sort_Day_Events, the pass publishing),
// as values (EventValues.h) but for the published lines. Day_Events holds the day in hand,
// Pass_Events the pass in hand. The published lists hold the last geocentric and
// heliocentric pass: their events, and their lines at 1..count with slot 0 empty (where the
// run writes lines: a research record reads the events alone, and its lines stay empty). No
// count has a 16-bit limit.
struct EventListState {
    Events Day_Events;
    Events Pass_Events;
    QStringList Geo_Event_Lines = QStringList(1);
    std::int32_t Geo_Event_Count = 0;
    QStringList Helio_Event_Lines = QStringList(1);
    std::int32_t Helio_Event_Count = 0;
    Events Geo_Events, Helio_Events;
    int Helio_Pass = 0; // 0 in the geocentric pass, 1 in the heliocentric pass
};

// The levels of a pivot computation (computePivotLevels).
struct PivotResults {
    double Pivot_Range = 0, Pivot_Point = 0, Pivot_R1 = 0, Pivot_R2 = 0, Pivot_S1 = 0, Pivot_S2 = 0;
    double Pivot_Breakout = 0, Pivot_Breakdown = 0;
};

// The rows of a price table, each of seven texts, held compactly: a row is one byte string
// of its texts in UTF-8 joined by the byte 0xFF, which UTF-8 never holds. So a large price
// file costs about two and a half times its size in memory, where a list of seven strings
// per row cost fifteen times.
class PriceRows {
public:
    PriceRows() { append(QStringList(7)); }
    qsizetype size() const { return rows_.size(); }
    // The seven texts of a row; seven empty texts for a row outside the table.
    QStringList operator[](qsizetype row) const
    {
        QStringList texts;
        if (row >= 0 && row < rows_.size())
            for (const QByteArray& t : rows_.at(row).split('\xff'))
                texts << QString::fromUtf8(t);
        texts.resize(7);
        return texts;
    }
    QStringList value(qsizetype row) const { return (*this)[row]; }
    // Adds a row of the first seven texts (missing ones empty).
    void append(const QStringList& texts) { rows_.append(joined(texts)); }
    void setText(qsizetype row, int column, const QString& text)
    {
        QStringList texts = (*this)[row];
        texts[column] = text;
        rows_[row] = joined(texts);
    }

private:
    static QByteArray joined(const QStringList& texts)
    {
        QByteArray row;
        for (int c = 0; c < 7; ++c) {
            if (c > 0)
                row += '\xff';
            row += texts.value(c).toUtf8();
        }
        return row;
    }
    QList<QByteArray> rows_;
};

// The value of each
// kind of aspect by its index (0 contra-parallel, 1 square, 2 opposition, 3 quincunx,
// 4 biquintile, 5 quintile, 6 semi-sextile, 7 sextile, 8 conjunction, 9 trine,
// 10 parallel), a second set for aspects in which Saturn takes part. Zero at start; kept
// only while the program runs.
struct AspectValueTables {
    std::array<double, 11> Aspect_Values {};
    std::array<double, 11> Saturn_Aspect_Values {};
};

} // namespace aspectariancalc

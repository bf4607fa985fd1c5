#include "aspectariancalc/EventLists.h"

#include "platform/Conversions.h"

#include <utility>
#include <vector>

namespace aspectariancalc {

namespace {

// Two characters of a line read as a number (a line too short reads 0).
int twoDigitsAt(const QString& line, int index)
{
    if (line.size() >= index + 2) {
        const QChar a = line.at(index), b = line.at(index + 1);
        if (a.isDigit() && b.isDigit() && a.unicode() < 128 && b.unicode() < 128)
            return (a.unicode() - '0') * 10 + (b.unicode() - '0');
    }
    return int(platform::Val(line.mid(index, 2)));
}

} // namespace

void startPass(EventListState& lists)
{
    lists.Event_Lines = QStringList(1);
    lists.Event_Line_Count = 1;
}

void sortEventLinesByTime(QStringList& lines)
{
    const qsizetype n = lines.size();
    std::vector<std::pair<int, int>> keys(static_cast<std::size_t>(n));
    for (qsizetype k = 0; k < n; ++k)
        keys[std::size_t(k)] = { twoDigitsAt(lines[k], 15), twoDigitsAt(lines[k], 18) };
    for (qsizetype i = 0; i + 1 < n; ++i) {
        for (qsizetype j = i + 1; j < n; ++j) {
            const auto& a = keys[std::size_t(i)];
            const auto& b = keys[std::size_t(j)];
            if (a.first > b.first || (a.first == b.first && a.second > b.second)) {
                lines.swapItemsAt(i, j);
                std::swap(keys[std::size_t(i)], keys[std::size_t(j)]);
            }
        }
    }
}

void Sort_Day_Events(EventListState& l)
{
    sortEventLinesByTime(l.Day_Event_Lines);
    const QChar letter = l.Helio_Pass == 0 ? QLatin1Char('g') : QLatin1Char('h');
    // The letter is written into the day list's own lines (each held once there, so no
    // copy is made), which the pass list then shares.
    for (QString& line : l.Day_Event_Lines) {
        if (!line.isEmpty())
            line[0] = letter;
        l.Event_Lines << line;
    }
    l.Event_Line_Count = int(l.Event_Lines.size());
}

QString eventBoxText(const QStringList& lines, qsizetype from)
{
    qsizetype size = 0;
    for (qsizetype k = from; k < lines.size(); ++k)
        size += lines[k].size() + 2;
    QString text;
    text.reserve(size);
    for (qsizetype k = from; k < lines.size(); ++k) {
        if (lines[k].isEmpty())
            continue;
        text += lines[k];
        text += QLatin1String("\r\n");
    }
    return text;
}

void publishPass(EventListState& l, int helioPass)
{
    QStringList published = l.Event_Lines;
    if (published.isEmpty())
        published << QString();
    published[0].clear();
    const auto count = std::int32_t(published.size() - 1);
    if (helioPass == 0) {
        l.Geo_Event_Lines = published;
        l.Geo_Event_Count = count;
    } else {
        l.Helio_Event_Lines = published;
        l.Helio_Event_Count = count;
    }
}

void clearPublishedLists(EventListState& l)
{
    l.Geo_Event_Lines = QStringList(1);
    l.Geo_Event_Count = 0;
    l.Helio_Event_Lines = QStringList(1);
    l.Helio_Event_Count = 0;
}

} // namespace aspectariancalc

#include "aspectariancalc/AspectValues.h"

#include "engine/PointNames.h"
#include "platform/Format.h"
#include "platform/Message.h"
#include "platform/TextFile.h"

#include <cmath>
#include <limits>

namespace aspectariancalc {

namespace {

constexpr int Saturn = core::Saturn_Point;

// The items of one file line as the program's item reader separates them: commas end
// items; an unquoted item loses its surrounding blanks; a quoted item runs to its closing
// quote (commas inside kept) and blanks after it are passed over. False for a quote
// without its closing quote, or text between a closing quote and the next comma.
bool lineItems(const QString& line, QStringList& items)
{
    items.clear();
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (true) {
        while (i < n && line.at(i) == u' ')
            ++i;
        QString item;
        if (i < n && line.at(i) == u'"') {
            const qsizetype close = line.indexOf(u'"', i + 1);
            if (close < 0)
                return false;
            item = line.mid(i + 1, close - i - 1);
            i = close + 1;
            while (i < n && line.at(i) == u' ')
                ++i;
            if (i < n && line.at(i) != u',')
                return false;
        } else {
            const qsizetype comma = line.indexOf(u',', i);
            const qsizetype end = comma < 0 ? n : comma;
            item = line.mid(i, end - i).trimmed();
            i = end;
        }
        items << item;
        if (i >= n)
            return true;
        ++i; // the comma
    }
}

bool writable(const QString& text)
{
    return !text.contains(u',') && !text.contains(u'"') && !text.contains(u'\r') && !text.contains(u'\n');
}

} // namespace

const std::array<QString, Aspect_Value_Kinds>& aspectValueCaptions()
{
    static const std::array<QString, Aspect_Value_Kinds> captions { QStringLiteral("Contra-parallel"),
        QStringLiteral("Square"), QStringLiteral("Opposition"), QStringLiteral("Quincunx"),
        QStringLiteral("Biquintile"), QStringLiteral("Quintile"), QStringLiteral("Semi-sextile"),
        QStringLiteral("Sextile"), QStringLiteral("Conjunction"), QStringLiteral("Trine"), QStringLiteral("Parallel") };
    return captions;
}

int aspectValueIndex(int value)
{
    switch (value) {
    case 177:
        return 0;
    case 90:
        return 1;
    case 180:
        return 2;
    case 150:
        return 3;
    case 144:
        return 4;
    case 72:
        return 5;
    case 30:
        return 6;
    case 60:
        return 7;
    case 0:
        return 8;
    case 120:
        return 9;
    case 166:
        return 10;
    default:
        return -1;
    }
}

double aspectValueOf(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && text.at(i) == u'-')
        ++i;
    bool point = false;
    bool digits = false;
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        if (c.unicode() >= '0' && c.unicode() <= '9') {
            digits = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0;
    const double v = text.left(i).toDouble();
    if (std::isfinite(v))
        return v;
    // A run of digits beyond the double range: the largest value of its sign.
    return text.startsWith(u'-') ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
}

AspectValueTables applyAspectValueBoxes(const AspectValueBoxes& boxes)
{
    AspectValueTables t;
    for (int i = 0; i < Aspect_Value_File_Lines; ++i) {
        const QString& text
            = boxes.pos[std::size_t(i)].isEmpty() ? boxes.neg[std::size_t(i)] : boxes.pos[std::size_t(i)];
        auto& table = i < Aspect_Value_Kinds ? t.Aspect_Values : t.Saturn_Aspect_Values;
        table[std::size_t(i % Aspect_Value_Kinds)] = aspectValueOf(text);
    }
    return t;
}

AspectValueFileContent readAspectValueFile(const QByteArray& bytes)
{
    AspectValueFileContent content;
    QStringList lines = platform::splitLines(platform::fromSingleByte(bytes));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    if (lines.size() != Aspect_Value_File_Lines) {
        content.fault = QStringLiteral("it holds %1 instead of %2")
                            .arg(platform::counted(lines.size(), u"line", u"lines"))
                            .arg(Aspect_Value_File_Lines);
        return content;
    }
    QStringList items;
    for (int k = 0; k < Aspect_Value_File_Lines; ++k) {
        if (!lineItems(lines[k], items)) {
            content.fault = QStringLiteral("line %1 has a quote out of place").arg(k + 1);
            return content;
        }
        if (items.size() != 3) {
            content.fault = QStringLiteral("line %1 holds %2 instead of 3")
                                .arg(k + 1)
                                .arg(platform::counted(items.size(), u"item", u"items"));
            return content;
        }
        content.lines[std::size_t(k)] = { items[0], items[1], items[2] };
    }
    return content;
}

std::optional<QByteArray> aspectValueFileBytes(const AspectValueBoxes& boxes, QString* fault)
{
    const auto& captions = aspectValueCaptions();
    QString text;
    for (int k = 0; k < Aspect_Value_File_Lines; ++k) {
        const QString pos = boxes.pos[std::size_t(k)].trimmed();
        const QString neg = boxes.neg[std::size_t(k)].trimmed();
        for (const QString* box : { &pos, &neg }) {
            if (!writable(*box)) {
                if (fault)
                    *fault = QStringLiteral("the %1 %2 value of %3 holds a comma, a quote or a line end")
                                 .arg(k < Aspect_Value_Kinds ? QString() : QStringLiteral("Saturn"),
                                     box == &pos ? QStringLiteral("Pos") : QStringLiteral("Neg"),
                                     captions[std::size_t(k % Aspect_Value_Kinds)])
                                 .simplified();
                return std::nullopt;
            }
        }
        text += captions[std::size_t(k % Aspect_Value_Kinds)] + u',' + pos + u',' + neg + QStringLiteral("\r\n");
    }
    return platform::toSingleByte(text);
}

std::int32_t addAspectValue(std::int32_t sum, double value)
{
    double v = double(sum) + value;
    if (std::isnan(v))
        return sum;
    // Halves to the even neighbour (the default rounding mode), then within 32 bits.
    v = std::nearbyint(v);
    if (v >= double(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (v <= double(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(v);
}

std::array<std::int32_t, 24> hourlyAspectSums(const QString& dateText, const QList<AspectGridRow>& longRows,
    const QList<AspectGridRow>& declRows, const AspectValueTables& values, bool dayMonthOrder)
{
    std::array<std::int32_t, 24> sums {};
    const std::optional<QDateTime> wanted = platform::CDate(dateText, dayMonthOrder);
    if (!wanted)
        return sums;
    const QDate day = wanted->date();
    for (AspectGridSource source : { AspectGridSource::Longitude, AspectGridSource::Declination }) {
        for (const AspectGridRow& row : source == AspectGridSource::Longitude ? longRows : declRows) {
            const QString& at = row.exactAt;
            if (at == QLatin1String("***"))
                continue;
            const qsizetype space = at.indexOf(u' ');
            const qsizetype colon = at.indexOf(u':');
            if (space <= 0 || colon <= space)
                continue; // not "date hh:mm"
            const std::optional<QDateTime> exact = platform::CDate(at.left(space), dayMonthOrder);
            if (!exact || exact->date() != day)
                continue;
            // The hour: the text between the first blank and the first colon, to the
            // nearest whole number (minutes ignored).
            bool ok = false;
            const double h = at.mid(space + 1, colon - space - 1).trimmed().toDouble(&ok);
            if (!ok || !std::isfinite(h))
                continue;
            const double hour = std::nearbyint(h);
            if (hour < 0 || hour > 23)
                continue;
            int value = -1;
            if (source == AspectGridSource::Longitude) {
                qsizetype d = 0;
                while (d < row.aspect.size() && d < 4 && row.aspect.at(d).unicode() >= '0'
                    && row.aspect.at(d).unicode() <= '9')
                    ++d;
                if (d > 0)
                    value = row.aspect.left(d).toInt();
            } else if (!row.aspect.isEmpty()) {
                value = row.aspect.at(0).unicode();
            }
            const int index = aspectValueIndex(value);
            if (index < 0)
                continue;
            const auto pointOf = [](const QString& name) {
                const int point = engine::Get_Planet_Number(name);
                if (point == engine::Invalid_Point)
                    platform::MsgBox(engine::unknownPlanetError(name));
                return point;
            };
            const int p1 = pointOf(row.point1);
            const int p2 = pointOf(row.point2);
            const auto& table = p1 == Saturn || p2 == Saturn ? values.Saturn_Aspect_Values : values.Aspect_Values;
            auto& sum = sums[std::size_t(hour)];
            sum = addAspectValue(sum, table[std::size_t(index)]);
        }
    }
    return sums;
}

} // namespace aspectariancalc

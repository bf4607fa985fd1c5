/*
 * Reads price files into a table, computes pivot levels from a high, a low and a close, and builds
 * and appends the lines of price and result files. Prices stay text in the table and become
 * numbers only in computePivotLevels, which yields all levels or none. Both readers pass each line
 * through addPriceLine, so they accept the same rows. For output, pivotDateDigits gives a date in
 * the eight-digit form that starts a line, and appendToFile adds finished bytes to a file.
 */
#include "aspectariancalc/PivotFiles.h"

#include "platform/Format.h"
#include "platform/GeneralHelpers.h"
#include "platform/RuntimeError.h"
#include "platform/TextFile.h"

#include <QDate>
#include <QFileInfo>
#include <cmath>

namespace aspectariancalc {

namespace {

// True for an empty text, which lets pivotPrice take "5." and ".5"; callers that need a digit must
// test for one themselves.
bool allDigits(QStringView text)
{
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

double pivotPrice(const QString& text, bool* ok)
{
    const QString t = text.trimmed();
    const qsizetype point = t.indexOf(u'.');
    const bool digitsOnly
        = point < 0 ? allDigits(t) : allDigits(QStringView(t).left(point)) && allDigits(QStringView(t).mid(point + 1));
    // Rejects an empty text and a lone ".", both of which pass the digit test.
    const bool hasDigit = t.size() > (point < 0 ? 0 : 1);
    bool read = false;
    const double value = digitsOnly && hasDigit ? t.toDouble(&read) : 0.0;
    *ok = read && std::isfinite(value);
    return *ok ? value : 0.0;
}

// For 110, 100 and 105 the range is 10 and the point 105; R1 and S1 are 110 and 100, R2 and S2 are
// 115 and 95, breakout 130 and breakdown 80. On failure out keeps its old contents.
bool computePivotLevels(const QString& high, const QString& low, const QString& close, PivotResults& out)
{
    bool okH = false, okL = false, okC = false;
    const double H = pivotPrice(high, &okH);
    const double L = pivotPrice(low, &okL);
    const double C = pivotPrice(close, &okC);
    if (!okH || !okL || !okC)
        return false;
    PivotResults r;
    r.Pivot_Range = H - L;
    r.Pivot_Point = (H + L + C) / 3;
    r.Pivot_R1 = 2 * r.Pivot_Point - L;
    r.Pivot_R2 = r.Pivot_Point + r.Pivot_Range;
    r.Pivot_S1 = 2 * r.Pivot_Point - H;
    r.Pivot_S2 = r.Pivot_Point - r.Pivot_Range;
    r.Pivot_Breakout = 2 * (r.Pivot_Point + r.Pivot_Range) - L;
    r.Pivot_Breakdown = 2 * (r.Pivot_Point - r.Pivot_Range) - H;
    // Prices near the top of the double range overflow; such levels are not shown.
    for (double v :
        { r.Pivot_Point, r.Pivot_R1, r.Pivot_R2, r.Pivot_S1, r.Pivot_S2, r.Pivot_Breakout, r.Pivot_Breakdown })
        if (!std::isfinite(v))
            return false;
    out = r;
    return true;
}

// The order here becomes the column order when the array is handed to pivotResultsLine.
std::array<QString, 7> pivotLevelTexts(const PivotResults& r)
{
    const QString p = QStringLiteral("0.00");
    return { platform::Format(r.Pivot_Point, p), platform::Format(r.Pivot_R1, p), platform::Format(r.Pivot_R2, p),
        platform::Format(r.Pivot_S1, p), platform::Format(r.Pivot_S2, p), platform::Format(r.Pivot_Breakout, p),
        platform::Format(r.Pivot_Breakdown, p) };
}

bool isPrnPriceFile(const QString& path)
{
    return path.right(3).toLower() == QLatin1String("prn");
}

QString pivotResultsPath(const QString& priceFile)
{
    const QString name = platform::Split_Path(priceFile).name;
    // A three-character extension is replaced, so "abc.prn" gives "abc.csv"; any other name gets
    // the ending added, so "abc.text" gives "abc.text.csv".
    if (name.size() >= 4 && name.at(name.size() - 4) == u'.')
        return priceFile.left(priceFile.size() - 3) + QStringLiteral("csv");
    return priceFile + QStringLiteral(".csv");
}

// "2024", "2", "9" gives "20240209"; "2023", "2", "29" gives an empty string, the sign of an
// invalid date.
QString pivotDateDigits(const QString& year, const QString& month, const QString& day)
{
    const QString y = year.trimmed(), m = month.trimmed(), d = day.trimmed();
    if (y.size() != 4 || !allDigits(y) || m.isEmpty() || m.size() > 2 || !allDigits(m) || d.isEmpty() || d.size() > 2
        || !allDigits(d))
        return QString();
    const int mm = m.toInt(), dd = d.toInt();
    // The month is checked before its length is asked for, and four digits at most keep the year
    // within 16 bits.
    if (mm < 1 || mm > 12 || dd < 1 || dd > platform::Days_In_Month(std::int16_t(y.toInt()), std::int16_t(mm)))
        return QString();
    return y + platform::Format(mm, QStringLiteral("00")) + platform::Format(dd, QStringLiteral("00"));
}

namespace {

// One line of a price file into the table: a row, a skipped line or nothing (blank).
void addPriceLine(PriceFileTable& table, const QString& line, bool prn)
{
    const int fieldCount = prn ? 6 : 7;
    if (line.trimmed().isEmpty())
        return;
    const QStringList f = line.split(u',');
    const QString& date = f.value(0);
    // The digit test comes before the conversions, so the date's parts are plain numbers when
    // QDate judges them. The other fields are not checked.
    if (f.size() != fieldCount || date.size() != 8 || !allDigits(date)
        || !QDate(date.left(4).toInt(), date.mid(4, 2).toInt(), date.right(2).toInt()).isValid()) {
        ++table.skipped;
        return;
    }
    // A row has seven cells in both formats; a prn row leaves the last one empty. The date is
    // rearranged, so "20240209" becomes "02/09/2024".
    QStringList row(7);
    row[0] = date.mid(4, 2) + u'/' + date.right(2) + u'/' + date.left(4);
    for (int c = 1; c < fieldCount; ++c)
        row[c] = f[c];
    table.rows.append(row);
}

} // namespace

PriceFileTable readPriceFile(const QByteArray& bytes, bool prn)
{
    PriceFileTable table;
    for (const QString& line : platform::splitLines(platform::fromSingleByte(bytes)))
        addPriceLine(table, line, prn);
    return table;
}

// Builds the same table as readPriceFile, but takes its lines from a callback instead of from
// bytes already in memory.
PriceFileTable loadPriceFile(const QString& path, bool prn)
{
    PriceFileTable table;
    platform::forEachLine(
        path,
        [&](const QString& line, bool) {
            addPriceLine(table, line, prn);
            return true;
        },
        Max_Price_File_Bytes);
    return table;
}

QByteArray priceFileLine(const QString& dateDigits, const std::array<QString, 6>& fields, bool prn)
{
    QString line = dateDigits;
    // Together with the date this makes 6 or 7 fields, the counts addPriceLine demands; fields[5]
    // is ignored for prn. Fields are not quoted, so a comma inside one would make the line be
    // skipped when read back.
    for (int i = 0; i < (prn ? 5 : 6); ++i)
        line += u',' + fields[std::size_t(i)];
    return platform::toSingleByte(line + QStringLiteral("\r\n"));
}

QByteArray pivotResultsLine(const QString& dateDigits, const std::array<QString, 7>& levels)
{
    QString line = dateDigits;
    for (const QString& level : levels)
        line += u',' + level;
    return platform::toSingleByte(line + QStringLiteral("\r\n"));
}

// Appends by writing the old content and the new bytes as one whole file, so the cost grows with
// the file. A missing file counts as empty.
bool appendToFile(const QString& path, const QByteArray& bytes, QString* error)
{
    QByteArray content;
    if (QFileInfo::exists(path)) {
        try {
            content = platform::readFileBytes(path);
        } catch (const platform::RuntimeError& e) {
            *error = e.description();
            // Stopping here matters: going on with empty content would replace the existing file
            // with the new bytes alone.
            return false;
        }
    }
    return platform::writeFileWhole(path, content + bytes, error);
}

} // namespace aspectariancalc

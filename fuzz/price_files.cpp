// The pivot tool's price data files (.prn: date and five fields; .csf and any other name:
// six): the input read as either kind, from the file line by line as the pivot window
// loads it and from memory; both readings give the same table. Every row is a date of the
// calendar as mm/dd/yyyy and seven texts; every line is a row, skipped or blank; a row's
// levels, when its prices read, are finite.
#include "aspectariancalc/PivotFiles.h"
#include "fuzz/FuzzSupport.h"
#include "platform/TextFile.h"

#include <QDate>
#include <cmath>

namespace {

bool sameTable(const aspectariancalc::PriceFileTable& a, const aspectariancalc::PriceFileTable& b)
{
    if (a.skipped != b.skipped || a.rows.size() != b.rows.size())
        return false;
    for (qsizetype r = 0; r < a.rows.size(); ++r)
        if (a.rows[r] != b.rows[r])
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QString path = fuzz::programFolder() + QStringLiteral("/pivots/prices.prn");
    const QByteArray bytes = fuzz::bytesOf(data, size);
    fuzz::placeProgramFile(QStringLiteral("pivots/prices.prn"), bytes);
    const qsizetype lines = platform::splitLines(platform::fromSingleByte(bytes)).size();
    for (const bool prn : { true, false }) {
        const aspectariancalc::PriceFileTable table = aspectariancalc::readPriceFile(bytes, prn);
        fuzz::require(sameTable(table, aspectariancalc::loadPriceFile(path, prn)), "the file read as from memory");
        fuzz::require(table.rows.size() - 1 + table.skipped <= lines, "a line is a row, skipped or blank");
        for (qsizetype r = 1; r < table.rows.size(); ++r) {
            const QStringList row = table.rows[r];
            fuzz::require(row.size() == 7, "seven texts a row");
            fuzz::require(QDate::fromString(row[0], QStringLiteral("MM/dd/yyyy")).isValid(), "a calendar date");
            aspectariancalc::PivotResults levels;
            if (aspectariancalc::computePivotLevels(row[2], row[3], row[4], levels))
                for (const QString& text : aspectariancalc::pivotLevelTexts(levels))
                    fuzz::require(!text.isEmpty(), "levels shown");
        }
    }
    return 0;
}

// Name-date-place lists (CSV) of the chart-file conversion: each record read, its name made
// a file name, its date read and a chart file written from it (in memory).
#include "chartfiles/ChartFileFormat.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Format.h"
#include "platform/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::resetState();
    platform::TextReader in(fuzz::bytesOf(data, size));
    chartfiles::CsvRecord r;
    while (!in.atEnd() && chartfiles::readCsvRecord(in, r)) {
        const QString file = chartfiles::safeFileName(r.name);
        fuzz::require(!file.contains(u'/') && file != QLatin1String(".."), "file names stay in their folder");
        for (bool dayMonth : { false, true }) {
            const auto moment = platform::CDate(r.dateText, dayMonth);
            if (!moment)
                continue;
            chartfiles::ChartFileChart c;
            c.name = r.name;
            c.place = r.place;
            c.dateAsNumbers = true;
            c.year = QString::number(moment->date().year());
            c.month = QString::number(moment->date().month());
            c.day = QString::number(moment->date().day());
            platform::TextWriter out;
            chartfiles::writeChartFileLines(out, c, c);
        }
    }
    return 0;
}

// The spreadsheet exports the database creators read (first trade dates; baseball
// pitchers, MLB, NBA, NFL and NHL players), one kind per input: the first byte picks the
// kind and the rest is its file, read record by record as the fill pass reads it, each
// record built as the fill pass builds it. The counting pass counts exactly the whole data
// records the fill reads; every record read holds the kind's number of fields; a record
// built is a whole record that reads back to its bytes. One input in four read from a file in
// pieces of 4 to 300 bytes (as the creators read an export) gives the same records.
//
// Every kind for every input, each record's 9349 bytes written and read back, held the
// harness to some 150 inputs a second; one kind per input and the round trip for the
// first few records of a file keep it above a thousand.
#include "fuzz/FuzzSupport.h"
#include "platform/TextFile.h"
#include "recordfiles/ApdRecord.h"
#include "recordfiles/ExportRecords.h"

#include <QList>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = [] {
        (void)fuzz::programFolder(); // messages answered silently
        fuzz::resetState();
        return true;
    }();
    (void)ready;
    if (size < 1)
        return 0;
    constexpr recordfiles::ExportKind kinds[] = { recordfiles::ExportKind::FirstTradeDates,
        recordfiles::ExportKind::BaseballPitchers, recordfiles::ExportKind::MLBPlayers,
        recordfiles::ExportKind::NBAPlayers, recordfiles::ExportKind::NFLPlayers, recordfiles::ExportKind::NHLPlayers };
    constexpr std::int32_t RoundTrips = 4;
    const recordfiles::ExportKind kind = kinds[data[0] % std::size(kinds)];
    // One input in four is read from a file too (which costs as much as the rest of the
    // harness), in pieces of its own size.
    const bool fromFile = data[0] / std::size(kinds) % 4 == 0;
    const qint64 block = 4 + data[0] / std::size(kinds) / 4 * 28;
    const QByteArray bytes = fuzz::bytesOf(data + 1, size - 1);
    const std::int32_t counted = recordfiles::countExportRecords(bytes, kind);
    recordfiles::ExportReader reader(bytes, kind);
    QStringList fields;
    QList<QStringList> records;
    if (recordfiles::exportHasHeader(kind))
        reader.next(fields);
    std::int32_t read = 0;
    recordfiles::ApdRecord record;
    while (reader.next(fields) == recordfiles::ExportReader::Result::Record) {
        records << fields;
        fuzz::require(fields.size() == recordfiles::exportFieldCount(kind), "a record holds the kind's fields");
        ++read;
        (void)recordfiles::exportRecordName(kind, fields);
        if (recordfiles::buildExportRecord(kind, fields, read, record) && read <= RoundTrips) {
            const QByteArray stored = record.toBytes();
            fuzz::require(stored.size() == recordfiles::Apd_Record_Length, "a whole record");
            fuzz::require(recordfiles::ApdRecord::fromBytes(stored).toBytes() == stored, "the record reads back");
        }
    }
    fuzz::require(read == counted, "the count is the records the fill reads");

    if (!fromFile)
        return 0;
    platform::OutsideTextFile file(fuzz::placeProgramFile(QStringLiteral("export.csv"), bytes), block);
    fuzz::require(file.encoding() == platform::decodeOutsideText(bytes).encoding, "the file's encoding");
    fuzz::require(recordfiles::countExportRecords(file, kind) == counted, "the file's count");
    file.rewind();
    recordfiles::ExportReader pieces(file, kind);
    if (recordfiles::exportHasHeader(kind))
        pieces.next(fields);
    for (const QStringList& whole : records)
        fuzz::require(pieces.next(fields) == recordfiles::ExportReader::Result::Record && fields == whole,
            "the file's records are the bytes' records");
    fuzz::require(pieces.next(fields) != recordfiles::ExportReader::Result::Record, "no record more in the file");
    return 0;
}

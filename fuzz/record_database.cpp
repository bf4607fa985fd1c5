// Research databases (*.apd, records of 9349 bytes): each record of the input read as the
// record windows read it, every date, zone and number turned into the texts they show; a
// record written back is the record read.
#include "fuzz/FuzzSupport.h"
#include "platform/Conversions.h"
#include "recordfiles/ApdRecord.h"
#include "recordfiles/RecordText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    for (qsizetype at = 0; at < bytes.size() && at < 4 * qsizetype(recordfiles::Apd_Record_Length);
         at += recordfiles::Apd_Record_Length) {
        const QByteArray block = bytes.mid(at, recordfiles::Apd_Record_Length);
        const recordfiles::ApdRecord r = recordfiles::ApdRecord::fromBytes(block);
        QByteArray padded = block;
        padded.append(recordfiles::Apd_Record_Length - block.size(), '\0');
        fuzz::require(r.toBytes() == padded, "a record written back is the record read");

        (void)r.PrimaryName.trimmed();
        for (const auto& c : r.ChartData) {
            (void)recordfiles::generalDateText(c.BirthDate.value());
            (void)recordfiles::singleText(c.BirthTZ.value());
            (void)c.BirthPlace.trimmed();
        }
        for (const auto& n : r.NameChange)
            (void)recordfiles::dateOrEmpty(n.ChangeDate.value());
        for (const auto& e : r.Email)
            (void)recordfiles::dateOrEmpty(e.EmailDate.value());
        for (const auto* phones : { &r.HomePhone, &r.WorkPhone, &r.CellPhone })
            for (const auto& p : *phones)
                (void)recordfiles::dateOrEmpty(p.PhoneDate.value());
        for (const auto& a : r.Address)
            (void)recordfiles::dateOrEmpty(a.Eff_Date.value());
        for (const auto& h : r.HistoricalDates)
            (void)recordfiles::typedDateSerial(h.DateText.trimmed());
        for (const auto& n : r.NumericData)
            (void)platform::CStr(platform::Val(n.Data.trimmed()));
    }
    return 0;
}

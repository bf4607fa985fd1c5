// Text day files (one number per line, as the station job and the workshop read them): the
// input read by the day-file library; what it accepts is finite, written back in every
// number form and read again to the same count of values.
#include "dayfiles/DayFiles.h"
#include "fuzz/FuzzSupport.h"
#include "platform/ProgramFolder.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool placed = [] {
        fuzz::programFolder();
        return true;
    }();
    (void)placed;
    fuzz::placeProgramFile(QStringLiteral("ascii/fuzz1900d.eph"), fuzz::bytesOf(data, size));
    const QString path = platform::programFile(QStringLiteral("ascii/fuzz1900d.eph"));
    dayfiles::AsciiEphemFile values;
    qint64 bad = 0;
    if (dayfiles::readAsciiEphemFile(path, values, &bad) != dayfiles::DayFileStatus::Ok) {
        fuzz::require(values.empty(), "a refused file gives no values");
        return 0;
    }
    for (double v : values)
        fuzz::require(std::isfinite(v), "values finite");
    for (auto form : { dayfiles::AsciiNumberForm::Fixed4, dayfiles::AsciiNumberForm::Padded,
             dayfiles::AsciiNumberForm::Hash, dayfiles::AsciiNumberForm::SinglePrint }) {
        fuzz::placeProgramFile(QStringLiteral("ascii/again.eph"), dayfiles::asciiBytes(values, form));
        dayfiles::AsciiEphemFile again;
        const auto status
            = dayfiles::readAsciiEphemFile(platform::programFile(QStringLiteral("ascii/again.eph")), again);
        // A single's print form of a value beyond the single range is no number to read back.
        if (form == dayfiles::AsciiNumberForm::SinglePrint && status != dayfiles::DayFileStatus::Ok)
            continue;
        fuzz::require(status == dayfiles::DayFileStatus::Ok, "written values read back");
        fuzz::require(again.size() == values.size(), "as many values read back as written");
    }
    return 0;
}

/*
 * Steps through the names of records 1 to count without copying them: next() advances one number,
 * readRun() refills the one buffer when that number passes the run it holds, and the name is set
 * as a view into the buffer. A view taken before a step may therefore point at overwritten bytes
 * after it. A failed read blanks the names of its whole run but does not end the scan.
 */
#include "recordfiles/PrimaryNameScan.h"

#include "platform/BinaryFile.h"
#include "platform/RuntimeError.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace recordfiles {

namespace {

// Records read at once: 112 records, 1,047,088 bytes.
constexpr std::int32_t Run_Records = (1 << 20) / Apd_Record_Length;
constexpr qint64 Name_Offset = offsetof(ApdRecord, PrimaryName);
constexpr qint64 Name_Width = sizeof(ApdRecord::PrimaryName);

} // namespace

PrimaryNameScan::PrimaryNameScan(const platform::RecordFile& file, std::int32_t count)
    : file_(file)
    , count_(std::max(count, 0))
{ }

PrimaryNameScan::~PrimaryNameScan() = default;

bool PrimaryNameScan::next()
{
    if (number_ >= count_)
        return false;
    ++number_;
    // runLast_ starts at 0, so the first step reads a run too.
    if (number_ > runLast_)
        readRun();
    if (!runOk_) {
        name_ = {};
        return true;
    }
    // The bytes of the field the file held; what it did not hold reads as zeros, which
    // end the text.
    const qint64 at = qint64(number_ - runFirst_) * Apd_Record_Length + Name_Offset;
    // The buffer is not zeroed when made, so the length is cut to the bytes read; a record that
    // starts past them gets 0 and a blank name.
    const qint64 held = std::clamp<qint64>(runBytes_ - at, 0, Name_Width);
    const char* field = buffer_.get() + at;
    const void* zero = std::memchr(field, 0, std::size_t(held));
    name_ = QLatin1StringView(field, zero ? static_cast<const char*>(zero) - field : held);
    return true;
}

void PrimaryNameScan::readRun()
{
    runFirst_ = number_;
    // With count_ 250 the runs are 1 to 112, 113 to 224 and 225 to 250.
    runLast_ = runFirst_ + std::min(Run_Records, count_ - runFirst_ + 1) - 1;
    if (!buffer_)
        buffer_ = std::make_unique_for_overwrite<char[]>(std::size_t(Run_Records) * Apd_Record_Length);
    try {
        runBytes_ = file_.readRun(runFirst_, runLast_ - runFirst_ + 1, buffer_.get());
        runOk_ = true;
    } catch (const platform::RuntimeError&) {
        runBytes_ = 0;
        runOk_ = false;
    }
}

QLatin1StringView PrimaryNameScan::trimmedName() const
{
    qsizetype first = 0, last = name_.size();
    while (first < last && name_.data()[first] == ' ')
        ++first;
    while (last > first && name_.data()[last - 1] == ' ')
        --last;
    return name_.sliced(first, last - first);
}

} // namespace recordfiles

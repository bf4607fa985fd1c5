#include "recordfiles/RecordReader.h"

#include "platform/BinaryFile.h"
#include "platform/RuntimeError.h"

#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

namespace recordfiles {

namespace {

// The file a path names, for comparing: its canonical path when it exists, else the
// absolute path written out.
QString fileKey(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

} // namespace

struct RecordReader::Handle {
    platform::RecordFile file;
    QString path;
    QString key; // fileKey(path) when opened
    qint64 length = 0;
    std::int32_t count = 0;
};

namespace {

// The files of the readers alive, by reader, for fileInUse (readers may be made and
// dropped on any thread).
struct Readers {
    std::mutex lock;
    std::vector<std::pair<const void*, QString>> live;
};
Readers& readers()
{
    static Readers r;
    return r;
}

void enrol(const void* reader, const QString& key)
{
    Readers& r = readers();
    const std::scoped_lock guard(r.lock);
    r.live.emplace_back(reader, key);
}

void release(const void* reader)
{
    Readers& r = readers();
    const std::scoped_lock guard(r.lock);
    std::erase_if(r.live, [reader](const auto& entry) { return entry.first == reader; });
}

} // namespace

std::optional<RecordReader> RecordReader::open(const QString& path, QString* error)
{
    auto handle = std::make_unique<Handle>();
    try {
        handle->file.open(path, Apd_Record_Length, platform::RecordFile::Access::Read);
    } catch (const platform::RuntimeError& e) {
        if (error)
            *error = e.description();
        return std::nullopt;
    }
    handle->path = path;
    handle->key = fileKey(path);
    handle->length = handle->file.length();
    handle->count
        = std::int32_t(std::min<qint64>(handle->length / Apd_Record_Length, std::numeric_limits<std::int32_t>::max()));
    return RecordReader(std::move(handle));
}

RecordReader::RecordReader(std::unique_ptr<Handle> handle)
    : handle_(std::move(handle))
{
    enrol(handle_.get(), handle_->key);
}

RecordReader::~RecordReader()
{
    if (handle_)
        release(handle_.get());
}

RecordReader::RecordReader(RecordReader&&) noexcept = default;

RecordReader& RecordReader::operator=(RecordReader&& other) noexcept
{
    if (this != &other) {
        if (handle_)
            release(handle_.get());
        handle_ = std::move(other.handle_);
    }
    return *this;
}

const QString& RecordReader::path() const
{
    return handle_->path;
}

qint64 RecordReader::length() const
{
    return handle_->length;
}

std::int32_t RecordReader::count() const
{
    return handle_->count;
}

bool RecordReader::read(std::int32_t n, ApdRecord& out) const
{
    static_assert(std::is_trivially_copyable_v<ApdRecord>, "a record is read as its bytes");
    std::memset(static_cast<void*>(&out), 0, sizeof out);
    if (n < 1)
        return false;
    const qint64 start = qint64(n - 1) * Apd_Record_Length;
    if (start >= handle_->length)
        return true;
    try {
        // The record's bytes straight into `out` (a record is some 9 KB, read once per chart
        // of a run); a record the file ends within keeps zeros past its end.
        auto* bytes = reinterpret_cast<char*>(&out);
        const qint64 got = handle_->file.readRun(n, 1, bytes);
        // Bytes the file has gained since it was opened are not the run's.
        const qint64 held = handle_->length - start;
        if (held < got)
            std::fill(bytes + held, bytes + got, '\0');
        return true;
    } catch (const platform::RuntimeError&) {
        return false;
    }
}

bool sameFile(const QString& a, const QString& b)
{
    return a == b || (!a.isEmpty() && !b.isEmpty() && fileKey(a) == fileKey(b));
}

bool fileInUse(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QString key = fileKey(path);
    Readers& r = readers();
    const std::scoped_lock guard(r.lock);
    return std::any_of(r.live.begin(), r.live.end(), [&](const auto& entry) { return entry.second == key; });
}

} // namespace recordfiles

/*
 * Converts between the raw bytes of an .apd record and the values the program works with. Texts go
 * through fixedTextOf and assignFixedText, numbers through the two little-endian helpers, and
 * whole records are copied as one block, with no field by field conversion.
 */
#include "recordfiles/ApdRecord.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace recordfiles {

namespace {

// Little-endian bytes of a value, whatever the machine's byte order.
template <class T> void storeLittleEndian(unsigned char* out, T v)
{
    // Copied bytewise because the record's byte arrays do not guarantee the alignment a double or
    // float needs.
    std::memcpy(out, &v, sizeof v);
    if constexpr (std::endian::native == std::endian::big)
        std::reverse(out, out + sizeof v);
}

template <class T> T loadLittleEndian(const unsigned char* in)
{
    unsigned char b[sizeof(T)];
    std::memcpy(b, in, sizeof b);
    if constexpr (std::endian::native == std::endian::big)
        std::reverse(b, b + sizeof b);
    T v;
    std::memcpy(&v, b, sizeof v);
    return v;
}

} // namespace

QString fixedTextOf(const char* bytes, int width)
{
    // The search is bounded by width, since a full field has no zero byte after it.
    const void* zero = std::memchr(bytes, 0, std::size_t(width));
    const qsizetype length = zero ? static_cast<const char*>(zero) - bytes : width;
    return QString::fromLatin1(bytes, length);
}

void assignFixedText(char* bytes, int width, const QString& value)
{
    // "AB" into a field of 5 stores "AB" and three blanks; "ABCDEFG" stores "ABCDE", with no
    // terminator.
    const qsizetype n = std::min<qsizetype>(value.size(), width);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = value.at(i).unicode();
        bytes[i] = c < 256 ? char(c) : '?';
    }
    std::memset(bytes + n, ' ', std::size_t(width - n));
}

double RecordDate::value() const
{
    return loadLittleEndian<double>(bytes.data());
}

void RecordDate::set(double serial)
{
    storeLittleEndian(bytes.data(), serial);
}

float RecordSingle::value() const
{
    return loadLittleEndian<float>(bytes.data());
}

void RecordSingle::set(float v)
{
    storeLittleEndian(bytes.data(), v);
}

QByteArray ApdRecord::toBytes() const
{
    return QByteArray(reinterpret_cast<const char*>(this), Apd_Record_Length);
}

ApdRecord ApdRecord::fromBytes(const QByteArray& bytes)
{
    ApdRecord r;
    // The minimum keeps a longer block from writing past r; after a shorter one the remaining
    // bytes keep their zero initial values.
    std::memcpy(
        static_cast<void*>(&r), bytes.constData(), std::size_t(std::min<qsizetype>(bytes.size(), Apd_Record_Length)));
    return r;
}

} // namespace recordfiles

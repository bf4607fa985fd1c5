#pragma once
// Small synthetic ephemeris table files for the reader's tests, written in the packed
// table layout: a 288-byte head, 48-byte directory records, then 32-bit sample words.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace ephemtest {

inline constexpr double R = 57.29577951471995; // the reader's degrees per radian
inline constexpr double Two_Pi = 2 * 3.1415926535;

// A circular table: 2^30 units of v per turn.
inline constexpr double Circular_Scale = Two_Pi / 4294967296.0;
// Degrees per unit of v of the reader for a record scale, as the reader keeps it.
inline float readerScale(double scaleRadians)
{
    return static_cast<float>(scaleRadians * R * 4);
}
// A non-circular record scale of `degrees` per unit of v.
inline double linearScale(double degreesPerUnit)
{
    return degreesPerUnit / (4 * R);
}

inline std::uint32_t word(std::int64_t v)
{
    return static_cast<std::uint32_t>(4 * v + 3);
}
// The word of a longitude in degrees in a circular table.
inline std::uint32_t circularWord(double degrees)
{
    std::int64_t v = std::llround(degrees / 360.0 * 1073741824.0) % 1073741824;
    if (v < 0)
        v += 1073741824;
    return word(v);
}

struct Table {
    QByteArray code = "SUN";
    std::int32_t quantity = 0;
    double step = 1;
    std::vector<std::uint32_t> words;
    double scale = Circular_Scale;
    double offset = 0;
    double accuracy = 0;
    std::int32_t countOverride = -1; // written instead of words.size() when >= 0
    std::int32_t firstWordShift = 0; // added to the first word written
};

struct FileSpec {
    double startDay = 2451540.5;
    double endDay = 2451560.5;
    std::vector<Table> tables;
    std::int16_t signature = 17989;
    std::int16_t version = 257;
    std::int32_t directoryShift = 0; // added to the directory offset written
    int paddingWords = 129;
};

template <typename T> void put(QByteArray& bytes, qsizetype at, T value)
{
    if (bytes.size() < at + qsizetype(sizeof(T)))
        bytes.resize(at + qsizetype(sizeof(T)), '\0');
    if constexpr (std::is_same_v<T, double>) {
        std::uint64_t bits;
        std::memcpy(&bits, &value, 8);
        qToLittleEndian(bits, bytes.data() + at);
    } else {
        qToLittleEndian(value, bytes.data() + at);
    }
}

inline QByteArray fileBytes(const FileSpec& spec)
{
    QByteArray bytes(288, '\0');
    const std::int32_t directory = 288;
    const std::int32_t sampleArea = directory + std::int32_t(spec.tables.size()) * 48;
    put<std::int16_t>(bytes, 0, spec.signature);
    put<std::int16_t>(bytes, 2, spec.version);
    put<double>(bytes, 4, spec.startDay);
    put<double>(bytes, 12, spec.endDay);
    put<std::int32_t>(bytes, 20, sampleArea);
    put<std::int32_t>(bytes, 24, directory + spec.directoryShift);
    put<std::int16_t>(bytes, 28, std::int16_t(spec.tables.size()));
    std::memcpy(bytes.data() + 32, "synthetic tables", 16);
    bytes.resize(sampleArea, '\0');
    std::int32_t first = 0;
    for (std::size_t t = 0; t < spec.tables.size(); ++t) {
        const auto& table = spec.tables[t];
        const qsizetype at = directory + qsizetype(t) * 48;
        std::memcpy(bytes.data() + at, table.code.constData(), 3);
        put<std::int32_t>(bytes, at + 4, table.quantity);
        put<double>(bytes, at + 8, table.step);
        put<std::int32_t>(bytes, at + 16, first + table.firstWordShift);
        put<std::int32_t>(
            bytes, at + 20, table.countOverride >= 0 ? table.countOverride : std::int32_t(table.words.size()));
        put<double>(bytes, at + 24, table.scale);
        put<double>(bytes, at + 32, table.offset);
        put<double>(bytes, at + 40, table.accuracy);
        for (std::uint32_t w : table.words)
            put<std::uint32_t>(bytes, bytes.size(), w);
        first += std::int32_t(table.words.size());
    }
    for (int i = 0; i < spec.paddingWords; ++i)
        put<std::uint32_t>(bytes, bytes.size(), 3u);
    return bytes;
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size();
}

// A circular table whose sample k holds degrees(k).
inline Table circularTable(
    const char* code, std::int32_t quantity, int count, const std::function<double(int)>& degrees, double step = 1)
{
    Table t;
    t.code = code;
    t.quantity = quantity;
    t.step = step;
    for (int k = 0; k < count; ++k)
        t.words.push_back(circularWord(degrees(k)));
    return t;
}

// A non-circular table at 2^-20 degrees per unit from -512 degrees (exact in single
// precision), whose sample k holds degrees(k).
inline constexpr double Linear_Unit = 1.0 / 1048576.0;
inline constexpr double Linear_Offset = -512.0;
inline Table linearTable(
    const char* code, std::int32_t quantity, int count, const std::function<double(int)>& degrees, double step = 1)
{
    Table t;
    t.code = code;
    t.quantity = quantity;
    t.step = step;
    t.scale = linearScale(Linear_Unit);
    t.offset = Linear_Offset / R;
    for (int k = 0; k < count; ++k)
        t.words.push_back(word(std::llround((degrees(k) - Linear_Offset) / Linear_Unit)));
    return t;
}

} // namespace ephemtest

#include "engine/Ephemeris.h"

#include "engine/EngineState.h"
#include "engine/EphemerisAccess.h"
#include "engine/Obliquity.h"
#include "engine/VectorUnit.h"
#include "platform/RuntimeError.h"
#include "platform/UiServices.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if CALVORIN_HAVE_AVX2_PATH
#include <immintrin.h>
#endif

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace engine {

namespace {

constexpr std::int64_t Word_Range = std::int64_t(1) << 30; // units of v in a full word
constexpr std::int64_t Half_Range = std::int64_t(1) << 29;

template <typename T> T readLE(const char* p)
{
    return qFromLittleEndian<T>(reinterpret_cast<const uchar*>(p));
}

double readDoubleLE(const char* p)
{
    const auto bits = readLE<quint64>(p);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The runtime's errors of the lookups, raised out of their way (so that the lookups, which
// never meet them on a sound table, stay short enough to be taken in line).
[[noreturn, gnu::cold, gnu::noinline]] void throwOverflow()
{
    throw platform::RuntimeError(platform::errOverflow);
}
[[noreturn, gnu::cold, gnu::noinline]] void throwDivisionByZero()
{
    throw platform::RuntimeError(11, QStringLiteral("Division by zero"));
}

// 1 / step where step is a power of two and its inverse a normal number, else 0.
double powerOfTwoInverse(double step)
{
    int exponent = 0;
    if (!std::isfinite(step) || std::fabs(std::frexp(step, &exponent)) != 0.5)
        return 0;
    const double inverse = 1 / step;
    return std::isnormal(inverse) ? inverse : 0;
}

// Round to the nearest whole number, halves to the even neighbour (the runtime's CLng),
// failing with "Overflow" outside the 32-bit range.
inline std::int32_t roundHalfEven(double x)
{
    if (!(x >= -2147483648.5 && x < 2147483647.5))
        throwOverflow();
    return roundInRange(x);
}

// A directory record's numbers as a table can have them: all finite, the whole range of
// the 30-bit samples (scale, radians per unit) and the offset within a million degrees,
// the accuracy too, and the step within a million days and, unless 0 (a calculation
// error when asked), not below a thousandth of a day, whose motions would overflow. A
// record beyond them makes the file malformed (its float conversions could not even be
// made).
bool plausible(double scale, double offset, double accuracy, double step)
{
    constexpr double Max_Degrees = 1e6;
    const auto within = [](double value, double limit) { return std::isfinite(value) && std::fabs(value) <= limit; };
    return within(scale * Rad_To_Deg * 4 * double(Word_Range), Max_Degrees) && within(offset * Rad_To_Deg, Max_Degrees)
        && within(accuracy * Rad_To_Deg, Max_Degrees) && within(step, 1e6) && (step == 0 || std::fabs(step) >= 1e-3);
}

// The size the open file has now. On Unix one seek to its end, cheaper than the full
// status query behind QFile::size().
qint64 presentSize(QFile& file)
{
#ifdef Q_OS_UNIX
    if (const int fd = file.handle(); fd >= 0) {
        const off_t end = ::lseek(fd, 0, SEEK_END);
        if (end >= 0)
            return qint64(end);
    }
#endif
    return file.size();
}

// Speed ranges, degrees per day, by body number: geocentric longitude min and max,
// declination max, heliocentric longitude min and max, heliocentric latitude max.
constexpr double Speed_Table[20][6] = {
    { 0.95332, 1.01928, 0.3965, 0, 0, 0 },
    { 11.765, 15.361, 7.2882, 0, 0, 0 },
    { 0, 2.2025, 0.93382, 2.7439, 6.3215, 0.749 },
    { 0, 1.2587, 0.5247, 1.5805, 1.6257, 0.09562 },
    { 0, 0, 0, 0.95321, 1.02234, 0 },
    { 0, 0.7913, 0.318, 0.4364, 0.6354, 0.01841 },
    { 0, 0.2423, 0.09586, 0.07548, 0.09184, 0.00192 },
    { 0, 0.1302, 0.04923, 0.03001, 0.0374, 0.001613 },
    { 0, 0.06319, 0.02278, 0.01073, 0.01297, 0.0001625 },
    { 0, 0.03802, 0.01498, 0.005908, 0.006138, 0.0001846 },
    { 0, 0.03744, 0.01142, 0.002564, 0.006108, 0.001674 },
    { 0, 0.146, 0.05292, 0.009471, 0.04678, 0.005552 },
    { 331.234, 720, 313.18, 0, 0, 0 },
    { 331.234, 394.116, 156.55, 0, 0, 0 },
    { 331.234, 720, 313.18, 0, 0, 0 },
    { 0, 0.2472, 0.09532, 0, 0, 0 },
    { 0, 0.4591, 0.1964, 0.1855, 0.256, 0.04207 },
    { 0, 0.5983, 0.436, 0.1259, 0.4013, 0.1847 },
    { 0, 0.5975, 0.2148, 0.1403, 0.4063, 0.07311 },
    { 0, 0.5407, 0.2076, 0.2265, 0.326, 0.03996 },
};

// A stamp no reader has had yet (Loaded.nextStamp counts them).
std::uint64_t nextStamp()
{
    return Loaded.nextStamp.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace

Ephemeris::Ephemeris()
    : Tables(1)
    , File_Numbers(1, 0)
    , Stamp(nextStamp())
{ }

Ephemeris::~Ephemeris()
{
    for (auto& open : openFiles)
        open.file->close(); // also ends the mapping
}

std::unique_ptr<Ephemeris> Ephemeris::copyForThread() const
{
    auto copy = std::make_unique<Ephemeris>();
    copy->Tables = Tables;
    copy->File_Numbers = File_Numbers;
    copy->Table_Index = Table_Index;
    copy->Indexed = Indexed;
    copy->Day_Spans = Day_Spans;
    copy->Speed_Ranges = Speed_Ranges;
    // The same stamp: the kept coefficient sets and the values an hour on stay valid.
    copy->Stamp = Stamp;
    copy->openFiles.reserve(openFiles.size());
    for (const OpenTableFile& open : openFiles) {
        OpenTableFile& entry = copy->openFiles.emplace_back();
        entry.number = open.number;
        entry.bytes = open.bytes; // shared: the tables' Words point into it
        entry.presentSize = open.presentSize;
        entry.readableEnd = open.readableEnd;
        // A file of its own, open where its samples are read from the file itself.
        entry.file = std::make_unique<QFile>(open.file->fileName());
        if (open.file->isOpen())
            entry.file->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    return copy;
}

int Ephemeris::loadedFileCount() const
{
    int count = 0;
    for (const auto& open : openFiles)
        count += open.file->isOpen() ? 1 : 0;
    return count;
}

bool Ephemeris::samplesHeldInMemory() const
{
    return std::all_of(openFiles.begin(), openFiles.end(),
        [](const OpenTableFile& open) { return !open.bytes.isEmpty() || !open.file->isOpen(); });
}

namespace {

// One directory record as a table of file number `fileNumber`, whose head gives its sample
// area, its size and its days; false where the record is no table of such a file (numbers
// beyond plausible, a known code with a quantity outside 0-7, fewer than 7 samples, samples
// outside the file).
bool readRecord(const char* rec, qint64 sampleArea, qint64 size, double startDay, double endDay,
    std::int16_t fileNumber, EphemTableHeader& t)
{
    t.Code = QString::fromLatin1(rec, 3);
    t.Quantity = readLE<qint32>(rec + 4);
    t.Step = readDoubleLE(rec + 8);
    t.Inverse_Step = powerOfTwoInverse(t.Step);
    const qint64 firstWord = readLE<qint32>(rec + 16);
    t.Sample_Count = readLE<qint32>(rec + 20);
    const double scale = readDoubleLE(rec + 24);
    const double offset = readDoubleLE(rec + 32);
    const double accuracy = readDoubleLE(rec + 40);
    t.Sample_Position = static_cast<std::int32_t>(sampleArea + 4 * firstWord + 1);
    t.File_Number = fileNumber;
    t.Start_JD = startDay;
    t.First_Day = static_cast<std::int32_t>(std::ceil(startDay));
    t.Last_Day = static_cast<std::int32_t>(std::floor(endDay));
    if (plausible(scale, offset, accuracy, t.Step)) {
        t.Scale = static_cast<float>(scale * Rad_To_Deg * 4);
        t.Offset = static_cast<float>(offset * Rad_To_Deg);
        t.Accuracy = accuracy == 0 ? 5.0f / 3600.0f : static_cast<float>(accuracy * Rad_To_Deg);
    }
    for (int b = 0; b < Ephemeris::Num_Table_Bodies; ++b) {
        if (t.Code == QLatin1String(Ephemeris::Body_Codes[b])) {
            t.Body = static_cast<std::int16_t>(b);
            break;
        }
    }
    const qint64 areaEnd = sampleArea + 4 * (firstWord + qint64(t.Sample_Count));
    return plausible(scale, offset, accuracy, t.Step)
        && !(t.Body >= 0 && (t.Quantity < 0 || t.Quantity >= Ephemeris::Num_Quantities))
        && t.Sample_Count >= ephemfile::Min_Samples && firstWord >= 0 && areaEnd <= size
        && areaEnd <= std::numeric_limits<std::int32_t>::max();
}

// Each table's samples its own: no two tables' samples overlap (a damaged directory whose
// tables all name one sample area is no table file).
bool ownSampleAreas(const std::vector<EphemTableHeader>& tables)
{
    std::vector<std::pair<qint64, qint64>> areas; // first and past-the-last byte
    areas.reserve(tables.size());
    for (const EphemTableHeader& t : tables)
        areas.emplace_back(qint64(t.Sample_Position) - 1, qint64(t.Sample_Position) - 1 + 4 * qint64(t.Sample_Count));
    std::sort(areas.begin(), areas.end());
    for (std::size_t k = 1; k < areas.size(); ++k)
        if (areas[k].first < areas[k - 1].second)
            return false;
    return true;
}

// Whether the lookups ever read table `t`: the Sun's longitude and declination (the latter
// serves its motion), the Moon's longitude, declination and node, and the four coordinates
// (0, 3, 4, 5) of the other bodies of points 2-17. The Earth, the Node and the angles are
// derived, and quantities 1, 2 and 7 are never asked for.
bool servesALookup(const EphemTableHeader& t)
{
    switch (t.Body) {
    case -1: // a code of no body
    case 4: // EAR
    case 12: // ASC
    case 13: // MID
    case 14: // VTX
    case 15: // NOD
        return false;
    case 0: // SUN
        return t.Quantity == 0 || t.Quantity == 3;
    case 1: // MOO
        return t.Quantity == 0 || t.Quantity == 3 || t.Quantity == 6;
    default:
        return t.Quantity == 0 || t.Quantity == 3 || t.Quantity == 4 || t.Quantity == 5;
    }
}

// The tables of an open table file of number `fileNumber` (its head, directory and sample
// areas checked before any table is taken, so that a bad file contributes nothing);
// nothing where the file is malformed or holds no table the lookups read (a directory of
// no record, or only of codes and quantities never asked for).
std::optional<std::vector<EphemTableHeader>> readDirectory(QFile& file, std::int16_t fileNumber)
{
    const qint64 size = file.size();
    const QByteArray head = file.read(ephemfile::Head_Size);
    if (!(head.size() >= 4 && readLE<qint16>(head.constData()) == ephemfile::Signature
            && readLE<qint16>(head.constData() + 2) == ephemfile::Version && head.size() == ephemfile::Head_Size))
        return std::nullopt;
    const char* h = head.constData();
    const double startDay = readDoubleLE(h + 4);
    const double endDay = readDoubleLE(h + 12);
    const qint64 sampleArea = readLE<qint32>(h + 20);
    const qint64 directory = readLE<qint32>(h + 24);
    const int count = readLE<qint16>(h + 28);
    // A directory of no record (a count of 0 or less) holds no table: no table file.
    if (count <= 0)
        return std::nullopt;
    const qint64 directoryBytes = qint64(count) * ephemfile::Record_Size;
    if (!(sampleArea >= 0 && directory >= 0 && directory + directoryBytes <= size && std::isfinite(startDay)
            && std::isfinite(endDay) && std::abs(startDay) < 2e9 && std::abs(endDay) < 2e9))
        return std::nullopt;
    if (!file.seek(directory))
        return std::nullopt;
    const QByteArray records = file.read(directoryBytes);
    if (records.size() != directoryBytes)
        return std::nullopt;
    std::vector<EphemTableHeader> tables;
    for (int r = 0; r < count; ++r) {
        EphemTableHeader t;
        const bool sound = readRecord(
            records.constData() + r * ephemfile::Record_Size, sampleArea, size, startDay, endDay, fileNumber, t);
        tables.push_back(std::move(t));
        if (!sound)
            return std::nullopt;
    }
    if (!ownSampleAreas(tables) || std::none_of(tables.begin(), tables.end(), servesALookup))
        return std::nullopt;
    return tables;
}

} // namespace

std::optional<Error> Ephemeris::OpenFile(const QString& path, std::int16_t index)
{
    Stamp = nextStamp();
    const QString failure = QStringLiteral("Unable to load ephemeris file ") + path;
    const std::int16_t fileNumber = static_cast<std::int16_t>(index + 100);

    auto file = std::make_unique<QFile>(path);
    // Unbuffered: without the bytes in memory, each lookup's samples are one read at their
    // own position.
    // Only an ordinary file is opened (a pipe would block the open).
    if (!QFileInfo(path).isFile() || !file->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return Error { failure };
    }
    File_Numbers.push_back(fileNumber);
    std::optional<std::vector<EphemTableHeader>> loaded = readDirectory(*file, fileNumber);
    if (!loaded) {
        file->close();
        return Error { failure };
    }
    // The entry of the file's number (a file reopened under its number takes the old one's).
    int slot = int(openFiles.size());
    for (std::size_t i = 0; i < openFiles.size(); ++i)
        if (openFiles[i].number == fileNumber)
            slot = int(i);
    takeTables(std::move(*loaded), slot);
    keepFile(std::move(file), fileNumber, slot);
    placeSamples(slot);
    indexDaySpans();
    return std::nullopt;
}

void Ephemeris::takeTables(std::vector<EphemTableHeader> loaded, int slot)
{
    // Link each table into the chain of its body and quantity, newest first.
    for (auto& t : loaded) {
        t.Open_File = slot;
        Tables.push_back(std::move(t));
        auto& entry = Tables.back();
        const auto tableNumber = static_cast<std::int16_t>(Tables.size() - 1);
        if (entry.Body >= 0) {
            if (Table_Index[entry.Body][entry.Quantity] == 0)
                Indexed.push_back({ entry.Body, std::int16_t(entry.Quantity) });
            entry.Next_Table = Table_Index[entry.Body][entry.Quantity];
            Table_Index[entry.Body][entry.Quantity] = tableNumber;
        }
    }
}

void Ephemeris::keepFile(std::unique_ptr<QFile> file, std::int16_t fileNumber, int slot)
{
    // The whole file in memory, so that a lookup reads its samples there and not through a
    // seek and a read (where it cannot be had the lookups read the file).
    const qint64 size = file->size();
    OpenTableFile entry;
    entry.number = fileNumber;
    if (file->seek(0))
        entry.bytes = file->read(size);
    if (entry.bytes.size() != size)
        entry.bytes.clear();
    entry.presentSize = size;
    entry.readableEnd = std::min<qint64>(entry.bytes.size(), size);
    entry.file = std::move(file);
    if (slot < int(openFiles.size())) {
        // A file reopened under its number: the old one ends, and no set counts as checked
        // against the new one's bytes.
        for (auto& table : Tables)
            for (auto& set : table.Coefficients)
                set.Checked_Stamp = CoefficientSet::Never_Checked;
        openFiles[std::size_t(slot)].file->close();
        openFiles[std::size_t(slot)] = std::move(entry);
    } else {
        openFiles.push_back(std::move(entry));
    }
}

void Ephemeris::placeSamples(int file)
{
    const OpenTableFile& open = openFiles[std::size_t(file)];
    // floor(v / 4), for any sign.
    const auto floorQuarter = [](std::int64_t v) { return v >= 0 ? v / 4 : -((-v + 3) / 4); };
    for (EphemTableHeader& t : Tables) {
        if (t.Open_File != file)
            continue;
        const std::int64_t base = std::int64_t(t.Sample_Position) - 1;
        const bool held = !open.bytes.isEmpty() && base >= 0;
        t.Words = held ? open.bytes.constData() + base : nullptr;
        // Centre n reads the words from base + 4 (n - 3) to base + 4 (n + 4).
        t.Last_Readable_Centre = held ? floorQuarter(open.readableEnd - base) - 4 : -1;
    }
}

void Ephemeris::indexDaySpans()
{
    // Every first day of a table and every day after a last one starts a new span.
    std::vector<std::int64_t> starts;
    for (const auto& [body, quantity] : Indexed)
        for (int index = Table_Index[body][quantity]; index != 0; index = Tables[std::size_t(index)].Next_Table) {
            starts.push_back(Tables[std::size_t(index)].First_Day);
            starts.push_back(std::int64_t(Tables[std::size_t(index)].Last_Day) + 1);
        }
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    Day_Spans.clear();
    lastSpan = 0;
    for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
        if (starts[k] > std::numeric_limits<std::int32_t>::max())
            break;
        DaySpan span;
        span.first = std::int32_t(std::max<std::int64_t>(starts[k], std::numeric_limits<std::int32_t>::min()));
        span.last = std::int32_t(std::min<std::int64_t>(starts[k + 1] - 1, std::numeric_limits<std::int32_t>::max()));
        // The table findTable gives for the span's days, where its samples are in memory.
        for (const auto& [body, quantity] : Indexed) {
            const int index = findTable(body, quantity, span.first);
            const auto& t = Tables[std::size_t(index)];
            if (index == 0 || t.Open_File < 0 || t.Open_File >= int(openFiles.size()))
                continue;
            const QByteArray& bytes = openFiles[std::size_t(t.Open_File)].bytes;
            if (bytes.size() < 28)
                continue;
            auto steps = std::find_if(span.steps.begin(), span.steps.end(), [&](const PrefetchedSteps& s) {
                return s.start == t.Start_JD && s.inverseStep == t.Inverse_Step && s.step == t.Step;
            });
            if (steps == span.steps.end())
                steps = span.steps.insert(steps, { t.Start_JD, t.Inverse_Step, t.Step, {} });
            // Served only where the usual lookup takes the body's own table (not a derived
            // quantity, whatever tables a file holds for it).
            if (isOwnTable(body, quantity))
                span.served[std::size_t(body)][std::size_t(quantity)]
                    = { std::int16_t(index), std::int16_t(steps - span.steps.begin()) };
            const PrefetchedTable& table = steps->tables.emplace_back(PrefetchedTable {
                qint64(t.Sample_Position) - 1 - 12, bytes.size() - 28, bytes.constData(), 1u << t.Quantity });
            steps->quantities |= table.quantityBit;
            // offset + 4 n from 0 to limit: n from ceil(-offset / 4) to floor((limit - offset) / 4)
            // (offset is -12 or more, limit - offset is 0 or more).
            steps->firstWhole = std::max(steps->firstWhole, (-table.offset + 3) / 4);
            steps->lastWhole = std::min(steps->lastWhole, (table.limit - table.offset) / 4);
        }
        if (!span.steps.empty())
            Day_Spans.push_back(std::move(span));
    }
}

inline const Ephemeris::DaySpan* Ephemeris::spanOf(std::int32_t day) const
{
    if (lastSpan < Day_Spans.size()) {
        const DaySpan& span = Day_Spans[lastSpan];
        if (span.first <= day && day <= span.last)
            return &span;
    }
    for (std::size_t k = 0; k < Day_Spans.size(); ++k) {
        if (Day_Spans[k].first <= day && day <= Day_Spans[k].last) {
            lastSpan = k;
            return &Day_Spans[k];
        }
    }
    return nullptr;
}

inline int Ephemeris::findTable(int body, int quantity, std::int32_t day) const
{
    int index = Table_Index[body][quantity];
    while (index != 0) {
        const auto& t = Tables[index];
        if (t.First_Day <= day && day <= t.Last_Day)
            return index;
        index = t.Next_Table;
    }
    return 0;
}

float Ephemeris::GetValue(double jd, std::int16_t body, std::int16_t component, ObliquityMemo& obliquities)
{
    try {
        // A quantity of the body's own table (most lookups): its table's value straight away.
        if (hasOwnTable(jd, body, component)) {
            float value;
            if (plainLookup<false>(jd, body, component, value, nullptr))
                return value;
            const int index = findTable(body, component, roundHalfEven(jd));
            if (index == 0)
                return No_Value;
            const bool circular = component % 2 == 0;
            return valueAt(tablePoint(Tables[std::size_t(index)], jd, circular), circular);
        }
        return valueOrFail(jd, body, component, obliquities);
    } catch (const platform::RuntimeError& error) {
        return failed(jd, body, component, error.description());
    }
}

float Ephemeris::failed(double jd, std::int16_t body, std::int16_t component, const QString& cause)
{
    if (!Calc_Error_Shown) {
        Calc_Error_Shown = true;
        Calc_Error = Error { QStringLiteral("Calculation Error: Pl=%1, comp=%2, jd=%3, cause=%4")
                                 .arg(body)
                                 .arg(component)
                                 .arg(QString::number(jd, 'g', 15), cause) };
    }
    return No_Value;
}

void Ephemeris::GetValueAndMotion(
    double jd, std::int16_t body, std::int16_t component, float& value, float& motion, ObliquityMemo& obliquities)
{
    // A body's own table of the quantity serves both, mostly the usual way.
    if (hasOwnTable(jd, body, component) && plainLookup<true>(jd, body, component, value, &motion))
        return;
    valueAndMotionOtherwise(jd, body, component, value, motion, obliquities);
}

[[gnu::noinline]] void Ephemeris::valueAndMotionOtherwise(
    double jd, std::int16_t body, std::int16_t component, float& value, float& motion, ObliquityMemo& obliquities)
{
    // The own table's general way; the derived quantities (the Earth, the Node, the Sun's
    // declination, the angles) and a quantity without a table go through GetValue.
    const bool ownTable = hasOwnTable(jd, body, component);
    const auto motionComponent = static_cast<std::int16_t>(component + 8);
    if (ownTable) {
        const bool circular = component % 2 == 0;
        TablePoint at {};
        try {
            const int index = findTable(body, component, roundHalfEven(jd));
            if (index != 0) {
                auto& t = Tables[index];
                at = tablePoint(t, jd, circular);
                value = valueAt(at, circular);
                try {
                    motion = motionAt(at, t);
                } catch (const platform::RuntimeError& error) {
                    motion = failed(jd, body, motionComponent, error.description());
                }
                return;
            }
        } catch (const platform::RuntimeError& error) {
            // As the value's GetValue would fail; the motion's is asked on its own.
            value = failed(jd, body, component, error.description());
            motion = GetValue(jd, body, motionComponent, obliquities);
            return;
        }
    }
    // The derived quantities (the Sun's declination, the Node, the Earth) from the plain
    // lookups where they serve, as GetValue would give them.
    const bool plain = !ownTable && plainValue(jd, body, component, value, obliquities);
    if (!plain)
        value = GetValue(jd, body, component, obliquities);
    // A motion without a table of its own is formed from the value and one 0.01 day
    // later: the value just found serves (GetValue would find it again).
    if (jd != 0 && body >= 0 && body < Num_Table_Bodies && component >= 0 && component < 8 && jd >= -2147483648.5
        && jd < 2147483647.5 && motionIsNumeric(jd, body, component)) {
        float later;
        if (plain && value != No_Value && plainValue(jd + 0.01, body, component, later, obliquities))
            motion = motionBetween(value, later, component);
        else
            motion = numericMotion(jd, body, component, value, obliquities);
    } else {
        motion = GetValue(jd, body, motionComponent, obliquities);
    }
}

float Ephemeris::valueOrFail(double jd, std::int16_t body, std::int16_t component, ObliquityMemo& obliquities)
{
    if (jd == 0 || body < 0 || body >= Num_Table_Bodies || component < 0 || component > 15)
        return No_Value;

    const bool motion = component >= 8;
    const int q = motion ? component - 8 : component;
    const bool circular = component % 2 == 0;
    const std::int32_t day = roundHalfEven(jd);

    int tableBody = body;
    bool fromTable = true;
    switch (body) {
    case 4: // Earth: heliocentric longitude from the Sun, latitude 0
        if (component == 4) {
            const float sun = GetValue(jd, 0, 0, obliquities);
            if (sun == No_Value)
                return No_Value;
            float earth = sun + 180.0f;
            if (earth > 360.0f)
                earth -= 360.0f;
            return earth;
        }
        if (component == 5)
            return 0.0f;
        fromTable = false;
        break;
    case 12:
    case 13:
    case 14:
        return No_Value;
    case 15: // Node: the Moon's node table
        if (component == 0) {
            tableBody = 1;
            break;
        }
        if (component == 3) // on the ecliptic: latitude 0
            return trueDeclination(jd, GetValue(jd, 1, 6, obliquities), 0.0f, obliquities);
        fromTable = false;
        break;
    case 0:
        if (component == 3) {
            // The Sun's small latitude (about 1") where a table holds it.
            const float latitude = findTable(0, 1, day) != 0 ? GetValue(jd, 0, 1, obliquities) : 0.0f;
            return trueDeclination(
                jd, GetValue(jd, 0, 0, obliquities), latitude == No_Value ? 0.0f : latitude, obliquities);
        }
        break;
    default:
        break;
    }
    const int tableQuantity = (body == 15 && component == 0) ? 6 : q;

    const int index = fromTable ? findTable(tableBody, tableQuantity, day) : 0;
    if (index == 0) {
        if (!motion)
            return No_Value;
        return numericMotion(jd, body, static_cast<std::int16_t>(q),
            GetValue(jd, body, static_cast<std::int16_t>(q), obliquities), obliquities);
    }

    auto& t = Tables[index];
    const TablePoint at = tablePoint(t, jd, circular);
    return motion ? motionAt(at, t) : valueAt(at, circular);
}

float Ephemeris::numericMotion(
    double jd, std::int16_t body, std::int16_t quantity, float value, ObliquityMemo& obliquities)
{
    if (value == No_Value)
        return No_Value;
    return motionBetween(value, GetValue(jd + 0.01, body, quantity, obliquities), quantity);
}

float Ephemeris::motionBetween(float value, float later, std::int16_t quantity)
{
    if (later == No_Value)
        return No_Value;
    float difference = later - value;
    if (quantity % 2 == 0) { // circular
        if (difference > 180.0f)
            difference -= 360.0f;
        else if (difference < -180.0f)
            difference += 360.0f;
    }
    return difference * 100.0f;
}

bool Ephemeris::motionIsNumeric(double jd, std::int16_t body, std::int16_t quantity) const
{
    switch (body) {
    case 4: // the Earth: no table of its own
    case 15: // the Node: its longitude from the Moon's node table, no table of its motion
        return true;
    case 12:
    case 13:
    case 14:
        return false;
    default:
        return findTable(body, quantity, roundHalfEven(jd)) == 0;
    }
}

// The centre sample of the polynomial for x (in steps from the table's start) and the
// offset p from it, the polynomial kept within the table's samples.
struct TableCentre {
    std::int32_t n;
    float p;
};
// (h: t.Order / 2.)
inline TableCentre tableCentreWith(const EphemTableHeader& t, double x, std::int32_t h)
{
    std::int32_t n = roundHalfEven(x);
    float p = static_cast<float>(x - n);
    if (n < h) {
        p = p - static_cast<float>(h - n);
        n = h;
    }
    const std::int32_t last = t.Sample_Count - 1 - h;
    if (n > last) {
        p = p + static_cast<float>(n - last);
        n = last;
    }
    return { n, p };
}
inline TableCentre tableCentre(const EphemTableHeader& t, double x)
{
    return tableCentreWith(t, x, t.Order / 2);
}

inline Ephemeris::TablePoint Ephemeris::tablePoint(EphemTableHeader& t, double jd, bool circular)
{
    if (t.Step == 0)
        throwDivisionByZero();
    const double x = inSteps(t, jd - t.Start_JD);
    const auto [n, p] = tableCentre(t, x);
    // Mostly the set the last lookup used, its samples checked against the files as they are.
    const CoefficientSet& kept = t.Coefficients[std::size_t(t.Last_Set)];
    if (kept.Coeff_Centre == n && kept.Checked_Stamp == Stamp)
        return { &kept, p };
    return { &coefficientsAt(t, n, circular), p };
}

// The polynomial of a set at p, term by term in the order below, as single-precision
// arithmetic gives it, before any check.
inline float polynomialValue(const std::array<float, 7>& c, float p)
{
    // r = c0 + c1 p + c2 p^2 + ... + c6 p^6, term by term in that order.
    float r = c[0] + c[1] * p;
    float power = p * p;
    r = r + c[2] * power;
    power = power * p;
    r = r + c[3] * power;
    power = power * p;
    r = r + c[4] * power;
    power = power * p;
    r = r + c[5] * power;
    power = power * p;
    r = r + c[6] * power;
    return r;
}
inline float circularValue(float r)
{
    if (r < 0)
        r = r + 360.0f;
    else if (r > 360.0f)
        r = r - 360.0f;
    return r;
}

inline float polynomialMotion(const std::array<float, 7>& c, float p, const EphemTableHeader& t)
{
    // r = c1 + 2 c2 p + 3 c3 p^2 + ... + 6 c6 p^5, term by term in that order.
    float r = 2.0f * c[2] * p + c[1];
    float power = p * p;
    r = r + c[3] * power * 3.0f;
    power = power * p;
    r = r + c[4] * power * 4.0f;
    power = power * p;
    r = r + c[5] * power * 5.0f;
    power = power * p;
    r = r + c[6] * power * 6.0f;
    return static_cast<float>(inSteps(t, r)); // r / Step
}

// Single-precision arithmetic that overflows (a damaged table asked far beyond its samples)
// is the runtime's Overflow, a calculation error, never an infinite value.
inline float Ephemeris::valueAt(const TablePoint& at, bool circular)
{
    float r = polynomialValue(at.coefficients->Taylor_Coeffs, at.p);
    if (circular)
        r = circularValue(r);
    if (!std::isfinite(r))
        throwOverflow();
    return r;
}

inline float Ephemeris::motionAt(const TablePoint& at, const EphemTableHeader& t)
{
    const float r = polynomialMotion(at.coefficients->Taylor_Coeffs, at.p, t);
    if (!std::isfinite(r))
        throwOverflow();
    return r;
}

#if CALVORIN_HAVE_AVX2_PATH
namespace {
// The coefficients of a set from its seven sample words on the AVX2 unit (below).
[[gnu::target("avx2")]] void coefficientsAvx2(
    std::array<float, 7>& c, const char* words, double scale, float offset, bool circular);
} // namespace
#endif

template <bool WithMotion>
inline bool Ephemeris::plainLookup(double jd, int body, int component, float& value, float* motion)
{
    if (!(jd >= -2147483648.5 && jd < 2147483647.5))
        return false;
    const int index = findTable(body, component, roundHalfEven(jd));
    if (index == 0)
        return false;
    EphemTableHeader& t = Tables[std::size_t(index)];
    if (t.Step == 0)
        return false;
    return lookupInSteps<WithMotion>(t, inSteps(t, jd - t.Start_JD), component, value, motion);
}

template <bool OnAvx2>
inline const std::array<float, 7>* Ephemeris::setInMemory(EphemTableHeader& t, std::int32_t n, bool circular)
{
    // As coefficientsAt, for samples held in memory: a kept set whose samples were found
    // readable at this stamp, else the set computed from them.
    auto& sets = t.Coefficients;
    const std::uint64_t stamp = Stamp;
    int use;
    if (sets[0].Coeff_Centre == n && sets[0].Checked_Stamp == stamp) {
        use = 0;
    } else if (sets[1].Coeff_Centre == n && sets[1].Checked_Stamp == stamp) {
        use = 1;
    } else {
        // (n is at least 3, the order's half: its first word is sample 0's or later.)
        if (n > t.Last_Readable_Centre)
            return nullptr;
        // Into the set used longest ago (the same numbers whenever they are computed).
        use = 1 - t.Last_Set;
        CoefficientSet& set = sets[std::size_t(use)];
        const char* const words = t.Words + 4 * (std::int64_t(n) - 3);
        if constexpr (OnAvx2) {
#if CALVORIN_HAVE_AVX2_PATH
            coefficientsAvx2(set.Taylor_Coeffs, words, t.Scale, t.Offset, circular);
            set.Coeff_Centre = n;
#endif
        } else {
            computeCoefficients(set, words, t.Scale, t.Offset, n, circular);
        }
        set.Checked_Stamp = stamp;
    }
    t.Last_Set = use;
    return &sets[std::size_t(use)].Taylor_Coeffs;
}

template <bool WithMotion, bool OnAvx2>
inline bool Ephemeris::lookupInSteps(
    EphemTableHeader& t, double x, int component, float& value, float* motion, const double* xLater, float* later)
{
    if (!(x >= -2147483648.5 && x < 2147483647.5))
        return false;
    // As tablePoint (the tables' order is 6: its half taken as it stands).
    const std::int32_t h = t.Order == 6 ? 3 : t.Order / 2;
    const auto [n, p] = tableCentreWith(t, x, h);
    const bool circular = component % 2 == 0;
    const std::array<float, 7>* const set = setInMemory<OnAvx2>(t, n, circular);
    if (!set)
        return false;
    const auto& c = *set;
    // The instant an hour on, where it has the same centre: the same set at its offset.
    float laterP = 0;
    bool laterHere = false;
    if (xLater && *xLater >= -2147483648.5 && *xLater < 2147483647.5) {
        const TableCentre there = tableCentreWith(t, *xLater, h);
        laterHere = there.n == n;
        laterP = there.p;
    }
    float r = polynomialValue(c, p), l = 0;
    if (circular)
        r = circularValue(r);
    if (laterHere) {
        l = polynomialValue(c, laterP);
        if (circular)
            l = circularValue(l);
    }
    // Anything not finite goes the general way, which fails as it always did.
    if (!std::isfinite(r))
        return false;
    if constexpr (WithMotion) {
        const float m = polynomialMotion(c, p, t);
        if (!std::isfinite(m))
            return false;
        *motion = m;
    }
    value = r;
    if (later)
        *later = laterHere && std::isfinite(l) ? l : std::numeric_limits<float>::quiet_NaN();
    return true;
}

Ephemeris::Instant Ephemeris::instant(double jd) const
{
    // A chart's geocentric and heliocentric passes ask for the same two instants in turn.
    for (const RecentInstant& recent : recentInstants)
        if (recent.stamp == Stamp && recent.at.jd == jd)
            return recent.at;
    Instant at = findInstant(jd);
    recentInstants[nextRecent] = { Stamp, at };
    nextRecent = (nextRecent + 1) % recentInstants.size();
    return at;
}

Ephemeris::Instant Ephemeris::findInstant(double jd) const
{
    Instant at;
    at.jd = jd;
    if (!(jd >= -2147483648.5 && jd < 2147483647.5))
        return at;
    const DaySpan* span = spanOf(roundHalfEven(jd));
    if (!span || span->steps.size() > std::size_t(Max_Step_Groups))
        return at;
    // As inSteps of each table of the group: the same start, inverse and step.
    for (std::size_t g = 0; g < span->steps.size(); ++g) {
        const PrefetchedSteps& steps = span->steps[g];
        const double days = jd - steps.start;
        at.x[g] = steps.inverseStep != 0 ? days * steps.inverseStep : days / steps.step;
    }
    at.span = span;
    return at;
}

template <bool WithMotion>
inline bool Ephemeris::instantLookup(const Instant& at, int body, int component, float& value, float* motion)
{
    // A table whose step is 0 has an instant in steps that is no number or infinite, which
    // lookupInSteps refuses as plainLookup refuses the table.
    const ServedTable served = static_cast<const DaySpan*>(at.span)->served[std::size_t(body)][std::size_t(component)];
    if (served.index == 0)
        return false;
    return lookupInSteps<WithMotion>(
        Tables[std::size_t(served.index)], at.x[std::size_t(served.steps)], component, value, motion);
}

void Ephemeris::GetValueAndMotion(const Instant& at, std::int16_t body, std::int16_t component, float& value,
    float& motion, ObliquityMemo& obliquities)
{
    if (at.span && hasOwnTable(at.jd, body, component) && instantLookup<true>(at, body, component, value, &motion))
        return;
    GetValueAndMotion(at.jd, body, component, value, motion, obliquities);
}

bool Ephemeris::plainValue(
    const Instant& at, std::int16_t body, std::int16_t component, float& value, ObliquityMemo& obliquities)
{
    if (at.span && hasOwnTable(at.jd, body, component))
        return instantLookup<false>(at, body, component, value, nullptr);
    return plainValue(at.jd, body, component, value, obliquities);
}

bool Ephemeris::plainValue(
    double jd, std::int16_t body, std::int16_t component, float& value, ObliquityMemo& obliquities)
{
    if (hasOwnTable(jd, body, component))
        return plainLookup<false>(jd, body, component, value, nullptr);
    // The derived quantities as valueOrFail forms them, from the plain lookups alone.
    if (jd == 0 || !(jd >= -2147483648.5 && jd < 2147483647.5))
        return false;
    float longitude = 0, latitude = 0;
    switch (body) {
    case 0: // the Sun's declination
        if (component != 3)
            return false;
        if (findTable(0, 1, roundHalfEven(jd)) != 0 && !plainLookup<false>(jd, 0, 1, latitude, nullptr))
            return false;
        if (!plainLookup<false>(jd, 0, 0, longitude, nullptr))
            return false;
        value = trueDeclination(jd, longitude, latitude == No_Value ? 0.0f : latitude, obliquities);
        return true;
    case 4: // the Earth's heliocentric longitude and latitude
        if (component == 5) {
            value = 0.0f;
            return true;
        }
        if (component != 4 || !plainLookup<false>(jd, 0, 0, longitude, nullptr) || longitude == No_Value)
            return false;
        value = longitude + 180.0f;
        if (value > 360.0f)
            value -= 360.0f;
        return true;
    case 15: // the Node's longitude and declination, from the Moon's node table
        if ((component != 0 && component != 3) || !plainLookup<false>(jd, 1, 6, longitude, nullptr))
            return false;
        value = component == 0 ? longitude : trueDeclination(jd, longitude, 0.0f, obliquities);
        return true;
    default:
        return false;
    }
}

Ephemeris::RowInstants Ephemeris::rowInstants(const double* jd, int count)
{
    RowInstants row { jd, count };
    if (count < 1 || !(jd[0] > 0 && jd[count - 1] < 2147483647.5))
        return row;
    for (int k = 1; k < count; ++k)
        if (!(jd[k] > jd[k - 1]))
            return row;
    row.rowed = true;
    row.firstDay = roundInRange(jd[0]);
    row.lastDay = roundInRange(jd[count - 1]);
    return row;
}

[[gnu::always_inline]] inline bool Ephemeris::ownTableRow(
    const RowInstants& row, int body, int component, float* values, std::uint64_t& unserved)
{
    // Increasing instants above 0 within the 32-bit range, on days that one table serves
    // (findTable's for each: no table before it in the chain holds any of them), whose
    // centre samples need no bound (tableCentreWith's n within the samples at the first and
    // last instant, so at every one): then each instant is the table's and its place in
    // steps, centre and offset plainLookup's without their checks.
    if (!row.rowed)
        return false;
    const std::int32_t firstDay = row.firstDay, lastDay = row.lastDay;
    int index = Table_Index[body][component];
    for (; index != 0; index = Tables[std::size_t(index)].Next_Table) {
        const EphemTableHeader& u = Tables[std::size_t(index)];
        if (u.First_Day <= firstDay && lastDay <= u.Last_Day)
            break;
        if (u.First_Day <= lastDay && firstDay <= u.Last_Day)
            return false;
    }
    if (index == 0)
        return false;
    EphemTableHeader& t = Tables[std::size_t(index)];
    // (A positive step: the places in steps increase with the instants.)
    if (!(t.Step > 0))
        return false;
    const std::int32_t h = t.Order == 6 ? 3 : t.Order / 2;
    const double start = t.Start_JD;
    const auto steps = [&t, start](double at) { return inSteps(t, at - start); };
    const double* const jd = row.jd;
    const int count = row.count;
    const double xFirst = steps(jd[0]), xLast = count == 1 ? xFirst : steps(jd[count - 1]);
    if (!(xFirst >= -2147483648.5 && xLast < 2147483647.5 && roundInRange(xFirst) >= h
            && roundInRange(xLast) <= t.Sample_Count - 1 - h))
        return false;
    const bool circular = component % 2 == 0;
    std::int32_t centre = -1;
    const std::array<float, 7>* c = nullptr;
    for (int k = 0; k < count; ++k) {
        const double x = k == 0 ? xFirst : steps(jd[k]);
        const std::int32_t n = roundInRange(x);
        const auto p = static_cast<float>(x - n);
        if (n != centre) {
            c = setInMemory(t, n, circular);
            centre = c ? n : -1;
        }
        float r = c ? polynomialValue(*c, p) : 0;
        if (circular)
            r = circularValue(r);
        if (!c || !std::isfinite(r))
            unserved |= std::uint64_t(1) << k;
        else
            values[k] = r;
    }
    return true;
}

std::uint64_t Ephemeris::ownTableValues(const RowInstants& row, int body, int component, float* values)
{
    std::uint64_t unserved = 0;
    if (ownTableRow(row, body, component, values, unserved))
        return unserved;
    return ownTableEach(row, body, component, values);
}

std::uint64_t Ephemeris::ownTableEach(const RowInstants& row, int body, int component, float* values)
{
    // plainLookup<false> at each instant, the table found again only where the day changes
    // and the coefficients only where the centre sample does.
    std::uint64_t unserved = 0;
    const bool circular = component % 2 == 0;
    EphemTableHeader* t = nullptr;
    std::int32_t h = 3, day = 0, centre = 0;
    bool dayKnown = false;
    const std::array<float, 7>* c = nullptr;
    for (int k = 0; k < row.count; ++k) {
        const double at = row.jd[k];
        // (hasOwnTable refuses a jd of 0.)
        if (at == 0 || !(at >= -2147483648.5 && at < 2147483647.5)) {
            unserved |= std::uint64_t(1) << k;
            continue;
        }
        const std::int32_t d = roundHalfEven(at);
        if (!dayKnown || d != day) {
            dayKnown = true;
            day = d;
            const int index = findTable(body, component, d);
            EphemTableHeader* found
                = index != 0 && Tables[std::size_t(index)].Step != 0 ? &Tables[std::size_t(index)] : nullptr;
            if (found != t) {
                t = found;
                c = nullptr;
                if (t)
                    h = t->Order == 6 ? 3 : t->Order / 2;
            }
        }
        if (!t) {
            unserved |= std::uint64_t(1) << k;
            continue;
        }
        const double x = inSteps(*t, at - t->Start_JD);
        if (!(x >= -2147483648.5 && x < 2147483647.5)) {
            unserved |= std::uint64_t(1) << k;
            continue;
        }
        const auto [n, p] = tableCentreWith(*t, x, h);
        if (!c || n != centre) {
            c = setInMemory(*t, n, circular);
            centre = n;
            if (!c) {
                unserved |= std::uint64_t(1) << k;
                continue;
            }
        }
        float r = polynomialValue(*c, p);
        if (circular)
            r = circularValue(r);
        if (!std::isfinite(r)) {
            unserved |= std::uint64_t(1) << k;
            continue;
        }
        values[k] = r;
    }
    return unserved;
}

bool Ephemeris::plainRows(const RowInstants& at, const PlainRow* rows, int rowCount, ObliquityMemo& obliquities)
{
    if (at.count > 64)
        return false;
    const float* sunLongitude = nullptr;
    for (int r = 0; r < rowCount; ++r) {
        const PlainRow& asked = rows[r];
        if (isOwnTable(asked.body, asked.component)) {
            std::uint64_t unserved = 0;
            if (!ownTableRow(at, asked.body, asked.component, asked.values, unserved))
                unserved = ownTableEach(at, asked.body, asked.component, asked.values);
            if (unserved != 0)
                return false;
        } else if (!derivedRow(at, asked.body, asked.component, asked.values, sunLongitude, obliquities)) {
            return false;
        }
        if (asked.body == 0 && asked.component == 0)
            sunLongitude = asked.values;
    }
    return true;
}

bool Ephemeris::derivedRow(const RowInstants& row, std::int16_t body, std::int16_t component, float* values,
    const float* sunLongitude, ObliquityMemo& obliquities)
{
    const double* const jd = row.jd;
    const int count = row.count;
    if (body == 0 && component == 3) {
        // As plainValue forms the Sun's declination: its latitude where a table serves the
        // day (else 0), its longitude, each plainly.
        std::array<float, 64> latitude;
        if (sunLongitude)
            std::copy_n(sunLongitude, count, values);
        else if (ownTableValues(row, 0, 0, values) != 0)
            return false;
        // (Without any table of the Sun's latitude, each is 0: the longitudes had so are
        // at instants other than 0 within the 32-bit range.)
        const bool latitudes = Table_Index[0][1] != 0;
        if (latitudes)
            for (std::uint64_t left = ownTableValues(row, 0, 1, latitude.data()); left; left &= left - 1) {
                const int k = std::countr_zero(left);
                if (jd[k] == 0 || findTable(0, 1, roundHalfEven(jd[k])) != 0)
                    return false;
                latitude[std::size_t(k)] = 0;
            }
        for (int k = 0; k < count; ++k) {
            const float b = latitudes ? latitude[std::size_t(k)] : 0.0f;
            values[k] = trueDeclination(jd[k], values[k], b == No_Value ? 0.0f : b, obliquities);
        }
        return true;
    }
    for (int k = 0; k < count; ++k)
        if (!plainValue(jd[k], body, component, values[k], obliquities))
            return false;
    return true;
}

float Ephemeris::trueDeclination(double jd, float longitude, float latitude, ObliquityMemo& obliquities)
{
    if (longitude == No_Value)
        return No_Value;
    return static_cast<float>(Declination_Of_Date(jd, longitude, latitude, obliquities));
}

void Ephemeris::checkFileSizes()
{
    for (OpenTableFile& open : openFiles) {
        if (!open.file)
            continue;
        open.presentSize = presentSize(*open.file);
        const qint64 readable = std::min<qint64>(open.bytes.size(), open.presentSize);
        if (readable != open.readableEnd) {
            open.readableEnd = readable;
            placeSamples(int(&open - openFiles.data()));
            // What the lookups give may change: kept values count as unchecked.
            Stamp = nextStamp();
        }
    }
}

const CoefficientSet& Ephemeris::coefficientsAt(EphemTableHeader& t, std::int32_t n, bool circular)
{
    auto& sets = t.Coefficients;
    int use = t.Last_Set;
    // A kept set whose samples were found readable since the files were last found changed:
    // the check below would find them so again.
    const std::uint64_t stamp = Stamp;
    if (sets[std::size_t(use)].Coeff_Centre == n && sets[std::size_t(use)].Checked_Stamp == stamp)
        return sets[std::size_t(use)];
    if (sets[std::size_t(1 - use)].Coeff_Centre == n && sets[std::size_t(1 - use)].Checked_Stamp == stamp) {
        t.Last_Set = 1 - use;
        return sets[std::size_t(1 - use)];
    }
    // The samples are checked on every lookup, kept coefficients or not: a kept set never
    // gives what a read of the file could not. Mostly they are in memory, within what the
    // file held when its size was last checked; stencil() sees to the rest.
    char copy[28];
    const char* words = nullptr;
    const qint64 position = qint64(t.Sample_Position) - 1 + 4 * (qint64(n) - 3);
    if (t.Open_File >= 0 && t.Open_File < int(openFiles.size())) {
        const OpenTableFile& open = openFiles[std::size_t(t.Open_File)];
        if (!open.bytes.isEmpty() && position >= 0 && position + qint64(sizeof copy) <= open.readableEnd)
            words = open.bytes.constData() + position;
    }
    if (!words)
        words = stencil(t, n, copy);
    if (sets[std::size_t(use)].Coeff_Centre != n) {
        use = 1 - use;
        if (sets[std::size_t(use)].Coeff_Centre != n)
            computeCoefficients(sets[std::size_t(use)], words, t.Scale, t.Offset, n, circular);
        t.Last_Set = use;
    }
    // Samples read from the file itself (not held in memory) are checked at every lookup.
    sets[std::size_t(use)].Checked_Stamp = words != copy ? stamp : CoefficientSet::Never_Checked;
    return sets[std::size_t(use)];
}

const char* Ephemeris::stencil(const EphemTableHeader& t, std::int32_t n, char (&words)[28])
{
    if (t.Open_File < 0 || t.Open_File >= int(openFiles.size()))
        throw platform::RuntimeError(platform::errBadFileName);
    OpenTableFile& open = openFiles[std::size_t(t.Open_File)];
    // Samples n - 3 to n + 3 (n >= 3 and n + 3 within the table's samples).
    const qint64 position = qint64(t.Sample_Position) - 1 + 4 * (qint64(n) - 3);
    constexpr qint64 length = sizeof words;
    if (!open.bytes.isEmpty()) {
        // The bytes a read would give: those the file still holds (a file cut short after
        // it was opened reads short, as a read would; no byte past the copy is touched).
        if (position < 0 || position + length > open.readableEnd)
            throw platform::RuntimeError(platform::errInputPastEnd);
        return open.bytes.constData() + position;
    }
    QFile* file = open.file.get();
    if (!file->isOpen())
        throw platform::RuntimeError(platform::errBadFileName);
    if (position < 0 || !file->seek(position) || file->read(words, length) != length)
        throw platform::RuntimeError(platform::errInputPastEnd);
    return words;
}

namespace {

// The coefficients of a set from its seven sample words, one value at a time. Every number
// below fits in 32 bits: a sample is below 2^30, so a difference from the centre sample
// lies strictly between -2^30 and 2^30, a sum or difference of two of them strictly between
// -2^31 and 2^31, and each combination of quotients below stays under 0.92 of 2^31; 32-bit
// arithmetic gives the same numbers as 64-bit, sooner.
// The coefficients from the seven samples' values sample(0) .. sample(6).
template <typename Sample>
inline void coefficientsFrom(std::array<float, 7>& c, Sample sample, double scale, float offset, bool circular)
{
    // The differences from the centre sample; circular: modulo 2^30, from -2^29 to
    // 2^29 - 1 (without a branch on their signs, which follow the body's direction).
    const std::int32_t mask = circular ? std::int32_t(Word_Range - 1) : -1;
    const std::int32_t half = circular ? std::int32_t(Half_Range) : 0;
    const std::int32_t d3 = sample(3);
    const auto e = [&](int k) { return ((sample(k) - d3 + half) & mask) - half; };
    const std::int32_t e0 = e(0), e1 = e(1), e2 = e(2), e4 = e(4), e5 = e(5), e6 = e(6);
    const std::int32_t S3 = e0 + e6, D3 = e6 - e0;
    const std::int32_t S2 = e1 + e5, D2 = e5 - e1;
    const std::int32_t S1 = e2 + e4, D1 = e4 - e2;

    // Whole-number quotients truncate toward zero before they are multiplied.
    c[0] = static_cast<float>(double(d3) * scale + double(offset));
    c[1] = static_cast<float>(double(D3 / 60 - 3 * (D2 / 20) + 3 * (D1 / 4)) * scale);
    c[2] = static_cast<float>(double(S3 / 180 - 3 * (S2 / 40) + 3 * (S1 / 4)) * scale);
    c[3] = static_cast<float>((double(D2 / 6 - D3 / 48) - 13.0 / 48.0 * double(D1)) * scale);
    c[4] = static_cast<float>((double(S2 / 12 - S3 / 144) - 13.0 / 48.0 * double(S1)) * scale);
    c[5] = static_cast<float>(double(D3 / 240 - D2 / 60 + D1 / 48) * scale);
    c[6] = static_cast<float>(double(S3 / 720 - S2 / 120 + S1 / 48) * scale);
}

void coefficientsPlain(std::array<float, 7>& c, const char* words, double scale, float offset, bool circular)
{
    coefficientsFrom(
        c, [words](int k) { return std::int32_t(Ephemeris::sampleValue(readLE<quint32>(words + 4 * k))); }, scale,
        offset, circular);
}

#if defined(__SSE2__)
// The same numbers on the vector unit. The whole-number part four samples at a time: the
// centre sample's value, and the differences and sums of the pairs of samples round it
// (D3, D2, D1, 0 and S3, S2, S1, 0).
struct StencilSums {
    std::int32_t d3;
    __m128i diffs, sums;
};
// sampleValue of four words. For a word w (a signed 32-bit number) of 3 or more, (w - 3) / 4
// is (w - 3) >> 2, below 2^30; below 3, (w - 3) / 4 truncated toward zero is the floor of
// w / 4, whose low 30 bits are those of w >> 2 taken without its sign. So each value is
// (w < 3 ? w : w - 3) >> 2, shifted as an unsigned number.
[[gnu::always_inline]] inline __m128i sampleValues(__m128i word)
{
    const __m128i three = _mm_set1_epi32(3);
    return _mm_srli_epi32(_mm_sub_epi32(word, _mm_andnot_si128(_mm_cmpgt_epi32(three, word), three)), 2);
}

// The centre sample's value and the sums and differences of the words at `words` (samples
// 0..3 and 3..6 four at a time).
[[gnu::always_inline]] inline StencilSums stencilSums(const char* words, bool circular)
{
    const __m128i first = sampleValues(_mm_loadu_si128(reinterpret_cast<const __m128i*>(words))); // 0..3
    const __m128i last = sampleValues(_mm_loadu_si128(reinterpret_cast<const __m128i*>(words + 12))); // 3..6
    const std::int32_t d3 = _mm_cvtsi128_si32(last);
    const __m128i centre = _mm_set1_epi32(d3);
    // As coefficientsPlain: circular differences modulo 2^30, from -2^29 to 2^29 - 1.
    const __m128i halfs = _mm_set1_epi32(circular ? std::int32_t(Half_Range) : 0);
    const __m128i masks = _mm_set1_epi32(circular ? std::int32_t(Word_Range - 1) : -1);
    const auto differences = [&](__m128i v) {
        return _mm_sub_epi32(_mm_and_si128(_mm_add_epi32(_mm_sub_epi32(v, centre), halfs), masks), halfs);
    };
    const __m128i e0123 = differences(first);
    const __m128i e6543 = _mm_shuffle_epi32(differences(last), _MM_SHUFFLE(0, 1, 2, 3));
    return { d3, _mm_sub_epi32(e6543, e0123), _mm_add_epi32(e0123, e6543) };
}

// Each quotient of two whole numbers is taken from the double-precision quotient
// truncated: a whole number below 2^31 divided by a divisor below a thousand is either
// whole or at least a thousandth from one, far more than the quotient's rounding. The
// quotient is taken as a product with the divisor's reciprocal, pushed a millionth away
// from zero before it is truncated: the product misses the quotient by less than 3e-7
// (below 2^31 / 4 times two roundings), so a whole quotient is not truncated one below,
// and a quotient that is not whole is more than a thousandth from the next.
constexpr double Quotient_Push = 1e-6;

void coefficientsSse2(std::array<float, 7>& c, const char* words, double scale, float offset, bool circular)
{
    const auto [d3, diffs, sums] = stencilSums(words, circular);
    // (D, S) pairs of each distance from the centre.
    const __m128i low = _mm_unpacklo_epi32(diffs, sums); // D3, S3, D2, S2
    const __m128d ds3 = _mm_cvtepi32_pd(low);
    const __m128d ds2 = _mm_cvtepi32_pd(_mm_shuffle_epi32(low, _MM_SHUFFLE(1, 0, 3, 2)));
    const __m128d ds1 = _mm_cvtepi32_pd(_mm_unpackhi_epi32(diffs, sums));
    const __m128d signs = _mm_set1_pd(-0.0), push = _mm_set1_pd(Quotient_Push);
    const auto quotient = [&](__m128d x, double dDivisor, double sDivisor) {
        const __m128d q = _mm_mul_pd(x, _mm_set_pd(1 / sDivisor, 1 / dDivisor));
        return _mm_cvtepi32_pd(_mm_cvttpd_epi32(_mm_add_pd(q, _mm_or_pd(_mm_and_pd(q, signs), push))));
    };
    const __m128d three = _mm_set1_pd(3);
    // c1, c2: D3 / 60 - 3 (D2 / 20) + 3 (D1 / 4) and S3 / 180 - 3 (S2 / 40) + 3 (S1 / 4).
    const __m128d c12 = _mm_add_pd(_mm_sub_pd(quotient(ds3, 60, 180), _mm_mul_pd(three, quotient(ds2, 20, 40))),
        _mm_mul_pd(three, quotient(ds1, 4, 4)));
    // c3, c4: (D2 / 6 - D3 / 48) - 13/48 D1 and (S2 / 12 - S3 / 144) - 13/48 S1.
    const __m128d c34 = _mm_sub_pd(
        _mm_sub_pd(quotient(ds2, 6, 12), quotient(ds3, 48, 144)), _mm_mul_pd(_mm_set1_pd(13.0 / 48.0), ds1));
    // c5, c6: D3 / 240 - D2 / 60 + D1 / 48 and S3 / 720 - S2 / 120 + S1 / 48.
    const __m128d c56 = _mm_add_pd(_mm_sub_pd(quotient(ds3, 240, 720), quotient(ds2, 60, 120)), quotient(ds1, 48, 48));
    const __m128d scales = _mm_set1_pd(scale);
    c[0] = static_cast<float>(double(d3) * scale + double(offset));
    _mm_storel_pi(reinterpret_cast<__m64*>(&c[1]), _mm_cvtpd_ps(_mm_mul_pd(c12, scales)));
    _mm_storel_pi(reinterpret_cast<__m64*>(&c[3]), _mm_cvtpd_ps(_mm_mul_pd(c34, scales)));
    _mm_storel_pi(reinterpret_cast<__m64*>(&c[5]), _mm_cvtpd_ps(_mm_mul_pd(c56, scales)));
}
#endif

#if CALVORIN_HAVE_AVX2_PATH
// Four quotients of coefficientsSse2: x times the reciprocals, truncated.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256d quotients(__m256d x, __m256d reciprocals)
{
    const __m256d q = _mm256_mul_pd(x, reciprocals);
    const __m256d pushed = _mm256_or_pd(_mm256_and_pd(q, _mm256_set1_pd(-0.0)), _mm256_set1_pd(Quotient_Push));
    return _mm256_cvtepi32_pd(_mm256_cvttpd_epi32(_mm256_add_pd(q, pushed)));
}

// coefficientsSse2 with the quotients four at a time. The sums and differences of whole
// quotients are whole numbers far below 2^53, exact in any order; the one product that
// rounds (13/48 of D1 and S1) is subtracted as the plain path does, as the sum of its
// negative.
[[gnu::target("avx2"), gnu::always_inline]] inline void coefficientsOfSumsAvx2(
    std::array<float, 7>& c, const StencilSums& stencil, double scale, float offset)
{
    const auto [d3, diffs, sums] = stencil;
    const __m256d ds32 = _mm256_cvtepi32_pd(_mm_unpacklo_epi32(diffs, sums)); // D3, S3, D2, S2
    const __m128d ds1 = _mm_cvtepi32_pd(_mm_unpackhi_epi32(diffs, sums)); // D1, S1
    const __m256d ds11 = _mm256_set_m128d(ds1, ds1);
    // _mm256_set_pd takes the lanes from the last to the first.
    const __m256d q12 = quotients(ds32, _mm256_set_pd(1.0 / 40, 1.0 / 20, 1.0 / 180, 1.0 / 60)); // D3/60 .. S2/40
    const __m256d q34 = quotients(ds32, _mm256_set_pd(1.0 / 12, 1.0 / 6, 1.0 / 144, 1.0 / 48)); // D3/48 .. S2/12
    const __m256d q56 = quotients(ds32, _mm256_set_pd(1.0 / 120, 1.0 / 60, 1.0 / 720, 1.0 / 240)); // D3/240 .. S2/120
    const __m256d q1 = quotients(ds11, _mm256_set_pd(1.0 / 48, 1.0 / 48, 1.0 / 4, 1.0 / 4)); // D1/4, S1/4, D1/48, S1/48
    // c1 .. c4 as (D3/60 - 3 D2/20, S3/180 - 3 S2/40, D2/6 - D3/48, S2/12 - S3/144)
    // + (3 D1/4, 3 S1/4, -(13/48 D1), -(13/48 S1)).
    const __m256d first = _mm256_blend_pd(q12, q34, 0xC); // D3/60, S3/180, D2/6, S2/12
    const __m256d second = _mm256_permute2f128_pd(q12, q34, 0x21); // D2/20, S2/40, D3/48, S3/144
    const __m256d whole = _mm256_sub_pd(first, _mm256_mul_pd(second, _mm256_set_pd(1, 1, 3, 3)));
    const __m256d third
        = _mm256_mul_pd(_mm256_blend_pd(q1, ds11, 0xC), _mm256_set_pd(-13.0 / 48.0, -13.0 / 48.0, 3, 3));
    const __m256d c1234 = _mm256_add_pd(whole, third);
    // c5, c6: D3 / 240 - D2 / 60 + D1 / 48 and S3 / 720 - S2 / 120 + S1 / 48.
    const __m128d c56 = _mm_add_pd(
        _mm_sub_pd(_mm256_castpd256_pd128(q56), _mm256_extractf128_pd(q56, 1)), _mm256_extractf128_pd(q1, 1));
    c[0] = static_cast<float>(double(d3) * scale + double(offset));
    _mm_storeu_ps(&c[1], _mm256_cvtpd_ps(_mm256_mul_pd(c1234, _mm256_set1_pd(scale))));
    _mm_storel_pi(reinterpret_cast<__m64*>(&c[5]), _mm_cvtpd_ps(_mm_mul_pd(c56, _mm_set1_pd(scale))));
}

[[gnu::target("avx2")]] void coefficientsAvx2(
    std::array<float, 7>& c, const char* words, double scale, float offset, bool circular)
{
    coefficientsOfSumsAvx2(c, stencilSums(words, circular), scale, offset);
}

#endif

} // namespace

inline void Ephemeris::computeCoefficients(
    CoefficientSet& set, const char* words, float scale, float offset, std::int32_t n, bool circular)
{
    switch (vectorUnit) {
#if CALVORIN_HAVE_AVX2_PATH
    case VectorUnit::Avx2:
        coefficientsAvx2(set.Taylor_Coeffs, words, scale, offset, circular);
        break;
#endif
#if defined(__SSE2__)
    case VectorUnit::Sse2:
        coefficientsSse2(set.Taylor_Coeffs, words, scale, offset, circular);
        break;
#endif
    default:
        coefficientsPlain(set.Taylor_Coeffs, words, scale, offset, circular);
        break;
    }
    set.Coeff_Centre = n;
}

inline bool Ephemeris::nodeLongitude(double jd, float& value)
{
    return jd != 0 && plainLookup<false>(jd, 1, 6, value, nullptr);
}

bool Ephemeris::sunDeclination(double jd, float longitude, float& value, float& motion, ObliquityMemo& obliquities)
{
    // As valueAndMotionOtherwise forms the Sun's declination from its plain longitude and
    // latitude, the longitude at jd given (the pass's own lookup: plainLookup's bits).
    // False, having written nothing, where it would go another way.
    float latitude = 0, then = 0;
    // (plainValue of the Sun's latitude table: its plain lookup, at any jd but 0.)
    if (!motionIsNumeric(jd, 0, 3) || jd == 0 || !plainLookup<false>(jd, 0, 1, latitude, nullptr))
        return false;
    const float now = trueDeclination(jd, longitude, latitude == No_Value ? 0.0f : latitude, obliquities);
    if (now == No_Value || !plainValue(jd + 0.01, 0, 3, then, obliquities))
        return false;
    value = now;
    motion = motionBetween(now, then, 3);
    return true;
}

bool Ephemeris::nodeValuesAndMotions(
    double jd, const Wanted& longitude, const Wanted& declination, ObliquityMemo& obliquities)
{
    // GetValueAndMotion of the Node's longitude and declination, each formed (as in
    // valueAndMotionOtherwise) from the plain longitude at jd and 0.01 day on, looked up
    // once for both. Where either is not plain, the general way answers for both.
    float now = 0, then = 0;
    if (!nodeLongitude(jd, now) || now == No_Value || !nodeLongitude(jd + 0.01, then))
        return false;
    *longitude.value = now;
    *longitude.motion = motionBetween(now, then, 0);
    const float declinationNow = trueDeclination(jd, now, 0.0f, obliquities);
    *declination.value = declinationNow;
    *declination.motion = declinationNow == No_Value
        ? numericMotion(jd, 15, 3, declinationNow, obliquities)
        : motionBetween(declinationNow, trueDeclination(jd + 0.01, then, 0.0f, obliquities), 3);
    return true;
}

template <bool OnAvx2>
inline std::uint64_t Ephemeris::usualLookups(const Instant& at, const Instant* later, const Wanted* wanted, int count)
{
    const auto& span = *static_cast<const DaySpan*>(at.span);
    std::uint64_t unserved = 0;
    for (int i = 0; i < count; ++i) {
        const Wanted& w = wanted[i];
        // (Only a body's own tables are served.)
        const ServedTable served = unsigned(w.body) < unsigned(Num_Table_Bodies) && unsigned(w.component) < 8
            ? span.served[std::size_t(w.body)][std::size_t(w.component)]
            : ServedTable {};
        const auto steps = std::size_t(served.steps);
        if (served.index == 0
            || !lookupInSteps<true, OnAvx2>(Tables[std::size_t(served.index)], at.x[steps], w.component, *w.value,
                w.motion, later ? &later->x[steps] : nullptr, later ? w.later : nullptr))
            unserved |= std::uint64_t(1) << i;
    }
    return unserved;
}

#if CALVORIN_HAVE_AVX2_PATH
[[gnu::target("avx2"), gnu::flatten]] std::uint64_t Ephemeris::usualLookupsAvx2(
    const Instant& at, const Instant* later, const Wanted* wanted, int count)
{
    return usualLookups<true>(at, later, wanted, count);
}
#endif

void Ephemeris::GetValuesAndMotions(
    const Instant& at, const Instant* later, const Wanted* wanted, int count, ObliquityMemo& obliquities)
{
    // plainValue at `later` looks up the same tables as here only within the same span, and
    // refuses a jd of 0.
    const bool withLater = later && at.span && later->span == at.span && later->jd != 0;
    for (int start = 0; start < count; start += 64) {
        const Wanted* const part = wanted + start;
        const int size = std::min(64, count - start);
        std::uint64_t unserved = size == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << size) - 1;
        // hasOwnTable refuses a jd of 0.
        if (at.span && at.jd != 0) {
#if CALVORIN_HAVE_AVX2_PATH
            if (vectorUnit == VectorUnit::Avx2)
                unserved = usualLookupsAvx2(at, withLater ? later : nullptr, part, size);
            else
#endif
                unserved = usualLookups<false>(at, withLater ? later : nullptr, part, size);
        }
        if (later && !withLater)
            for (int i = 0; i < size; ++i)
                *part[i].later = std::numeric_limits<float>::quiet_NaN();
        // The rest the general way, in their order.
        const std::uint64_t unservedAtFirst = unserved;
        for (; unserved != 0; unserved &= unserved - 1) {
            const int i = std::countr_zero(unserved);
            const Wanted& w = part[i];
            if (later)
                *w.later = std::numeric_limits<float>::quiet_NaN();
            // The Sun's declination with its longitude looked up above.
            if (w.body == 0 && w.component == 3) {
                const std::uint64_t servedHere = ~unservedAtFirst & ((std::uint64_t(1) << i) - 1);
                int sun = -1;
                for (std::uint64_t b = servedHere; b != 0; b &= b - 1)
                    if (part[std::countr_zero(b)].body == 0 && part[std::countr_zero(b)].component == 0)
                        sun = std::countr_zero(b);
                if (sun >= 0 && sunDeclination(at.jd, *part[sun].value, *w.value, *w.motion, obliquities)) {
                    // An hour on, from the longitude there the pass had at hand.
                    float latitude = 0;
                    if (later && !std::isnan(*part[sun].later) && later->jd != 0
                        && plainLookup<false>(later->jd, 0, 1, latitude, nullptr))
                        *w.later = trueDeclination(
                            later->jd, *part[sun].later, latitude == No_Value ? 0.0f : latitude, obliquities);
                    continue;
                }
            }
            // The Node's longitude with its declination next: one pair of lookups for both.
            const std::uint64_t next = unserved & (unserved - 1);
            if (w.body == 15 && w.component == 0 && next != 0) {
                const Wanted& d = part[std::countr_zero(next)];
                if (d.body == 15 && d.component == 3 && nodeValuesAndMotions(at.jd, w, d, obliquities)) {
                    if (later) {
                        // An hour on: plainValue's longitude and declination there.
                        float longitude = 0;
                        const bool had = nodeLongitude(later->jd, longitude);
                        *w.later = had ? longitude : std::numeric_limits<float>::quiet_NaN();
                        *d.later = had ? trueDeclination(later->jd, longitude, 0.0f, obliquities)
                                       : std::numeric_limits<float>::quiet_NaN();
                    }
                    unserved = next;
                    continue;
                }
            }
            GetValueAndMotion(at.jd, w.body, w.component, *w.value, *w.motion, obliquities);
        }
    }
}

void Ephemeris::prefetch(double jd, std::initializer_list<int> quantities, PrefetchMemo& memo) const
{
    if (!(jd >= -2147483648.5 && jd < 2147483647.5))
        return;
    unsigned wanted = 0;
    for (const int q : quantities)
        if (q >= 0 && q < Num_Quantities)
            wanted |= 1u << q;
    if (jd == memo.jd && (wanted & ~memo.quantities) == 0)
        return;
    memo = { jd, wanted };
    const DaySpan* span = spanOf(roundHalfEven(jd));
    if (!span)
        return;
    for (const PrefetchedSteps& steps : span->steps) {
        const double days = jd - steps.start;
        const double x = steps.inverseStep != 0 ? days * steps.inverseStep : days / steps.step; // as inSteps
        if (!(x >= 0 && x < 2147483647.5))
            continue;
        // The seven samples round the nearest one (the first and last bytes: two lines at
        // most); an instant beyond a table's last sample starts fetching what follows in the
        // file, which changes nothing.
        const qint64 n = qint64(x + 0.5);
        if ((wanted & steps.quantities) == steps.quantities && n >= steps.firstWhole && n <= steps.lastWhole) {
            // Every table of the group, each one's samples there (the usual case).
            for (const PrefetchedTable& t : steps.tables) {
                const char* const at = t.bytes + t.offset + 4 * n;
                __builtin_prefetch(at);
                __builtin_prefetch(at + 27);
            }
            continue;
        }
        for (const PrefetchedTable& t : steps.tables) {
            const qint64 position = t.offset + 4 * n;
            if ((wanted & t.quantityBit) && position >= 0 && position <= t.limit) {
                __builtin_prefetch(t.bytes + position);
                __builtin_prefetch(t.bytes + position + 27);
            }
        }
    }
}

std::optional<Ephemeris::SampleSpot> Ephemeris::sampleSpot(double jd, std::int16_t body, std::int16_t quantity) const
{
    if (!(jd >= -2147483648.5 && jd < 2147483647.5) || body < 0 || body >= Num_Table_Bodies || quantity < 0
        || quantity >= Num_Quantities)
        return std::nullopt;
    const int index = findTable(body, quantity, roundHalfEven(jd));
    if (index == 0)
        return std::nullopt;
    const EphemTableHeader& t = Tables[std::size_t(index)];
    if (t.Step == 0)
        return std::nullopt;
    // The centre sample and the distance from it, as tablePoint takes them.
    const double x = inSteps(t, jd - t.Start_JD);
    if (!(x >= -2147483648.5 && x < 2147483647.5))
        return std::nullopt;
    std::int32_t n = roundHalfEven(x);
    double p = x - n;
    const std::int32_t h = t.Order / 2;
    if (n < h) {
        p -= h - n;
        n = h;
    }
    const std::int32_t last = t.Sample_Count - 1 - h;
    if (n > last) {
        p += n - last;
        n = last;
    }
    return SampleSpot { index, n, p, t.Step };
}

bool Ephemeris::spotSamples(const SampleSpot& spot, std::int16_t quantity, std::array<double, 7>& degrees)
{
    const EphemTableHeader& t = Tables[std::size_t(spot.table)];
    char copy[28];
    const char* words;
    try {
        words = stencil(t, spot.centre, copy);
    } catch (const platform::RuntimeError&) {
        return false;
    }
    const bool circular = quantity % 2 == 0;
    const auto sample = [words](int k) { return sampleValue(readLE<quint32>(words + 4 * k)); };
    const std::int64_t centre = sample(3);
    for (int k = 0; k < 7; ++k) {
        std::int64_t e = sample(k) - centre;
        if (circular)
            e = ((e + Half_Range) & (Word_Range - 1)) - Half_Range;
        degrees[std::size_t(k)] = double(centre + e) * double(t.Scale) + double(t.Offset);
    }
    return true;
}

float Ephemeris::GetAccuracy(double jd, std::int16_t body, std::int16_t component)
{
    if (jd == 0 || component >= 8 || body < 0)
        return 0.0f;
    int tableBody = body;
    int quantity = component;
    switch (body) {
    case 4:
        return component == 4 ? GetAccuracy(jd, 0, 0) : 0.0f;
    case 12:
    case 13:
    case 14:
        return component == 0 ? 0.00001f : component == 3 ? 0.000004f : 0.0f;
    case 15:
        if (component == 3)
            return 0.4f * GetAccuracy(jd, 1, 6);
        if (component != 0)
            return 0.0f;
        tableBody = 1;
        quantity = 6;
        break;
    case 0:
        if (component == 3)
            return 0.4f * GetAccuracy(jd, 0, 0);
        break;
    default:
        break;
    }
    if (tableBody >= Num_Table_Bodies || quantity < 0)
        throw platform::RuntimeError(platform::errSubscript);
    const int index = findTable(tableBody, quantity, roundHalfEven(jd));
    return index == 0 ? 0.0f : Tables[index].Accuracy;
}

double Ephemeris::SpeedFactor(std::int16_t planet, double speed, std::int16_t component)
{
    if (Speed_Ranges.empty()) {
        Speed_Ranges.assign(6, std::vector<double>(Num_Table_Bodies));
        for (int b = 0; b < Num_Table_Bodies; ++b)
            for (int column = 0; column < 6; ++column)
                Speed_Ranges[column][b] = Speed_Table[b][column];
    }
    if (speed == -32768.0 || planet < 0 || planet >= Num_Table_Bodies)
        return 0.5;
    const double a = std::abs(speed);
    const auto range = [&](int column) { return Speed_Ranges[column][planet]; };
    double result;
    double divisor;
    switch (component) {
    case 0:
        divisor = range(1) - range(0);
        result = divisor == 0 ? NAN : 1 - (a - range(0)) / divisor;
        break;
    case 3:
        divisor = range(2);
        result = divisor == 0 ? NAN : 1 - a / divisor;
        break;
    case 4:
        divisor = range(4) - range(3);
        result = divisor == 0 ? NAN : 1 - (a - range(3)) / divisor;
        break;
    case 5:
        divisor = range(5);
        result = divisor == 0 ? NAN : 1 - a / divisor;
        break;
    default:
        return 0.0;
    }
    if (!std::isfinite(result))
        return 0.5; // a range of zero width or a maximum of 0
    return std::clamp(result, 0.0, 1.0);
}

} // namespace engine

// The ephemeris table files (veskeph/ephem00N.dat): the head and directory read, then every
// body's quantities, motions and accuracy figures asked at the file's first, middle and last
// day and at J2000. A value is a finite number or the no-value mark.
#include "engine/EngineState.h"
#include "engine/Ephemeris.h"
#include "fuzz/FuzzSupport.h"

#include <QtEndian>
#include <array>
#include <cmath>
#include <cstring>

namespace {

double headDouble(const QByteArray& bytes, int at)
{
    if (bytes.size() < at + 8)
        return 2451545.0;
    const quint64 bits = qFromLittleEndian<quint64>(bytes.constData() + at);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    // The program asks for instants of charts, within some 16000 years of J2000; a head
    // beyond them is asked at J2000 (an instant beyond the 32-bit day range is an
    // overflow error, which the program's callers never reach).
    return std::isfinite(value) && std::fabs(value - 2451545.0) < 6e6 ? value : 2451545.0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString path = fuzz::placeProgramFile(QStringLiteral("veskeph/ephem000.dat"), bytes);
    engine::Ephemeris reader;
    engine::ObliquityMemo obliquities;
    reader.OpenFile(path, 0);
    const double first = headDouble(bytes, 4), last = headDouble(bytes, 12);
    // A chart pass's lookups of every body's quantities at once, with their values an hour
    // on: the same values and motions as one lookup at a time.
    for (double jd : { first, (first + last) / 2, last }) {
        std::array<float, 3 * 8 * engine::Ephemeris::Num_Table_Bodies> out {};
        std::array<engine::Ephemeris::Wanted, 8 * engine::Ephemeris::Num_Table_Bodies> wanted;
        for (std::size_t k = 0; k < wanted.size(); ++k)
            wanted[k] = { std::int16_t(k / 8), std::int16_t(k % 8), &out[3 * k], &out[3 * k + 1], &out[3 * k + 2] };
        const engine::Ephemeris::Instant at = reader.instant(jd), later = reader.instant(jd + 1.0 / 24);
        reader.GetValuesAndMotions(at, &later, wanted.data(), int(wanted.size()), obliquities);
        for (std::size_t k = 0; k < wanted.size(); ++k) {
            float value = 0, motion = 0;
            reader.GetValueAndMotion(jd, wanted[k].body, wanted[k].component, value, motion, obliquities);
            fuzz::require(std::memcmp(&value, &out[3 * k], sizeof value) == 0
                    && std::memcmp(&motion, &out[3 * k + 1], sizeof motion) == 0,
                "a pass's lookups are the single lookups' own");
            fuzz::require(std::isfinite(out[3 * k + 2]) || std::isnan(out[3 * k + 2]), "values an hour on are numbers");
        }
    }
    for (double jd : { first, (first + last) / 2, last, 2451545.0 }) {
        for (std::int16_t body = 0; body < engine::Ephemeris::Num_Table_Bodies; ++body) {
            for (std::int16_t component = 0; component <= 15; ++component) {
                const float value = reader.GetValue(jd, body, component, obliquities);
                fuzz::require(std::isfinite(value), "table values are finite");
                if (component < 8)
                    (void)reader.GetAccuracy(jd, body, component);
                (void)reader.SpeedFactor(body, value, component);
            }
        }
    }
    return 0;
}

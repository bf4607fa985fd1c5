// The ephemeris table files (veskeph/ephem00N.dat): the head and directory read, then every
// body's quantities, motions and accuracy figures asked at the file's first, middle and last
// day and at J2000. A value is a finite number or the no-value mark.
#include "engine/EngineState.h"
#include "engine/Ephemeris.h"
#include "fuzz/FuzzSupport.h"

#include <QtEndian>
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
    engine::EphemTables.Calc_Error_Shown = false;
    engine::Ephemeris reader;
    reader.OpenFile(path, 0);
    const double first = headDouble(bytes, 4), last = headDouble(bytes, 12);
    for (double jd : { first, (first + last) / 2, last, 2451545.0 }) {
        for (std::int16_t body = 0; body < engine::Ephemeris::Num_Table_Bodies; ++body) {
            for (std::int16_t component = 0; component <= 15; ++component) {
                const float value = reader.GetValue(jd, body, component);
                fuzz::require(std::isfinite(value), "table values are finite");
                if (component < 8)
                    (void)reader.GetAccuracy(jd, body, component);
                (void)reader.SpeedFactor(body, value, component);
            }
        }
    }
    return 0;
}

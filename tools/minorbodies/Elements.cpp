#include "tools/minorbodies/Elements.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace minorbodies {

namespace {

constexpr double kDeg = M_PI / 180.0;
constexpr double kObliquityJ2000 = 84381.448 / 3600.0 * kDeg; // JPL ecliptic against the ICRF equator

std::vector<std::string> splitCsv(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    // getline yields no field after a final comma, so a row with an empty last column has nine
    // fields and is rejected.
    while (std::getline(in, field, ','))
        fields.push_back(field);
    return fields;
}

bool toDouble(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // The whole text must be consumed: "1.5x" fails, and so do "nan" and "inf".
    return end && *end == '\0' && std::isfinite(value);
}

} // namespace

bool readElementTable(const std::string& path, std::vector<OrbitalElements>& rows, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    rows.clear();
    std::string line;
    int lineNo = 0;
    bool headerSeen = false;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        // The first line that is neither blank nor a comment is dropped whatever it holds, so a
        // table without a header loses its first body.
        if (!headerSeen) { // the column names
            headerSeen = true;
            continue;
        }
        const auto f = splitCsv(line);
        OrbitalElements el;
        double number = 0;
        // The size test comes first because the later tests index the fields.
        if (f.size() != 10 || f[0].empty() || !toDouble(f[1], number) || !toDouble(f[2], el.epochJd)
            || !toDouble(f[3], el.a) || !toDouble(f[4], el.e) || !toDouble(f[5], el.i) || !toDouble(f[6], el.node)
            || !toDouble(f[7], el.peri) || !toDouble(f[8], el.meanAnomaly) || el.a <= 0 || el.e < 0 || el.e >= 1) {
            error = path + ", line " + std::to_string(lineNo) + ": malformed element row";
            return false;
        }
        el.name = f[0];
        el.number = static_cast<long>(number);
        el.orbitClass = f[9];
        rows.push_back(el);
    }
    if (rows.empty()) {
        error = path + ": no element rows";
        return false;
    }
    return true;
}

State stateFromElements(const OrbitalElements& el, double gm)
{
    const double e = el.e;
    // Brings the anomaly into -180..180 degrees, so 350 becomes -10; the starting value below
    // depends on its sign.
    const double m = std::remainder(el.meanAnomaly * kDeg, 2 * M_PI);
    // Kepler's equation by Newton's method, started where it converges for any e < 1.
    double ea = e > 0.8 ? (m < 0 ? -M_PI : M_PI) : m;
    for (int k = 0; k < 50; ++k) {
        const double d = (ea - e * std::sin(ea) - m) / (1 - e * std::cos(ea));
        ea -= d;
        if (std::fabs(d) < 1e-15)
            break;
    }
    const double cosE = std::cos(ea), sinE = std::sin(ea);
    const double sq = std::sqrt(1 - e * e);
    const double n = std::sqrt(gm / (el.a * el.a * el.a));
    const double px = el.a * (cosE - e), py = el.a * sq * sinE;
    // The axis times the rate of the eccentric anomaly, which is fastest at perihelion, where the
    // divisor is 1 - e.
    const double k = n * el.a / (1 - e * cosE);
    const double vx = -k * sinE, vy = k * sq * cosE;

    const double cw = std::cos(el.peri * kDeg), sw = std::sin(el.peri * kDeg);
    const double cn = std::cos(el.node * kDeg), sn = std::sin(el.node * kDeg);
    const double ci = std::cos(el.i * kDeg), si = std::sin(el.i * kDeg);
    // Columns of the rotation orbit plane -> ecliptic.
    const Vec3 p { cn * cw - sn * sw * ci, sn * cw + cn * sw * ci, sw * si };
    const Vec3 q { -cn * sw - sn * cw * ci, -sn * sw + cn * cw * ci, cw * si };
    const double ce = std::cos(kObliquityJ2000), se = std::sin(kObliquityJ2000);
    State s;
    // p points to perihelion and q lies 90 degrees ahead in the orbit plane, so the plane
    // coordinates are weights on these two vectors.
    for (int c = 0; c < 3; ++c) {
        s.r[c] = px * p[c] + py * q[c];
        s.v[c] = vx * p[c] + vy * q[c];
    }
    // Ecliptic -> equatorial.
    auto toEquator = [&](Vec3& w) {
        const double y = w[1] * ce - w[2] * se, z = w[1] * se + w[2] * ce;
        w[1] = y;
        w[2] = z;
    };
    // Position and velocity need the same turn, or the state would describe another orbit.
    toEquator(s.r);
    toEquator(s.v);
    return s;
}

} // namespace minorbodies

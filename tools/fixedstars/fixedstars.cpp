// Generator of the StarScope's fixed-star files FixedStars/"fixed star list.txt" and, for
// each star, "<name>l.eph" (ecliptic longitude) and "<name>d.eph" (declination): the
// apparent tropical places of date from the Swiss Ephemeris star catalogue, at 0h UT on
// 1 January 1900 and 36525 days later. The program places a star on a date by the straight
// line through these two values, so the line is exact on both dates.
// The verification holds the stars that the strip can show (declination within 45
// degrees) to the limit.
//
// Usage: fixedstars --list <stars.txt> --out <FixedStars folder> --ephe <library data folder>
//        fixedstars --verify <FixedStars folder> --ephe <folder> --from <year> --to <year>
//                   --step <years> --limit <arc minutes> --list <stars.txt>
// The verification compares the straight-line places of the written files with the
// library's at every step from the first year's 1 January and fails above the limit. With
// whole-year steps the dates share the stored dates' time of year; between them the
// annual aberration (up to 20" / cos(latitude) each way) is what a straight line cannot
// follow.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <swephexp.h>
#include <vector>

namespace {

constexpr double Epoch_1900 = 2415020.5; // 1 January 1900, 0h UT
constexpr double Span_Days = 36525.0;

struct Star {
    std::string abbreviation, code, nomenclature, name;
};

std::vector<Star> readList(const std::string& path)
{
    std::ifstream in(path);
    std::vector<Star> stars;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        Star s;
        fields >> s.abbreviation >> s.code >> s.nomenclature;
        std::getline(fields >> std::ws, s.name);
        if (s.abbreviation.size() != 3 || s.code.size() != 1 || s.name.empty()) {
            std::fprintf(stderr, "fixedstars: bad line in %s: %s\n", path.c_str(), line.c_str());
            std::exit(1);
        }
        stars.push_back(s);
    }
    if (stars.empty()) {
        std::fprintf(stderr, "fixedstars: no stars in %s\n", path.c_str());
        std::exit(1);
    }
    return stars;
}

// Apparent tropical ecliptic longitude and declination of date, as the chart positions.
void place(const Star& star, double jdUt, double& longitude, double& declination)
{
    char id[SE_MAX_STNAME * 2 + 1] = {};
    std::snprintf(id, sizeof id, ",%s", star.nomenclature.c_str());
    char error[AS_MAXCH] = {};
    double xx[6] = {};
    if (swe_fixstar2_ut(id, jdUt, SEFLG_SWIEPH, xx, error) < 0) {
        std::fprintf(stderr, "fixedstars: %s: %s\n", star.name.c_str(), error);
        std::exit(1);
    }
    longitude = xx[0];
    std::snprintf(id, sizeof id, ",%s", star.nomenclature.c_str());
    if (swe_fixstar2_ut(id, jdUt, SEFLG_SWIEPH | SEFLG_EQUATORIAL, xx, error) < 0) {
        std::fprintf(stderr, "fixedstars: %s: %s\n", star.name.c_str(), error);
        std::exit(1);
    }
    declination = xx[1];
}

bool writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return bool(out);
}

std::string number(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", value);
    return text;
}

int generate(const std::vector<Star>& stars, const std::filesystem::path& out)
{
    std::filesystem::create_directories(out);
    std::string list;
    for (const Star& s : stars) {
        double l0, d0, l1, d1;
        place(s, Epoch_1900, l0, d0);
        place(s, Epoch_1900 + Span_Days, l1, d1);
        // The program's files are single-byte text with CRLF line ends.
        list += s.abbreviation + ' ' + s.code + ' ' + s.name + "\r\n";
        if (!writeFile(out / (s.name + "l.eph"), number(l0) + "\r\n" + number(l1) + "\r\n")
            || !writeFile(out / (s.name + "d.eph"), number(d0) + "\r\n" + number(d1) + "\r\n")) {
            std::fprintf(stderr, "fixedstars: cannot write the files of %s\n", s.name.c_str());
            return 1;
        }
    }
    if (!writeFile(out / "fixed star list.txt", list)) {
        std::fprintf(stderr, "fixedstars: cannot write the star list\n");
        return 1;
    }
    std::printf("fixedstars: %zu stars written to %s\n", stars.size(), out.string().c_str());
    return 0;
}

bool readPair(const std::filesystem::path& path, double& first, double& second)
{
    std::ifstream in(path);
    return bool(in >> first >> second);
}

// Gregorian calendar date of a year's start, as a Julian day (0h UT).
double yearStart(double year)
{
    return swe_julday(int(std::floor(year)), 1, 1, 0.0, SE_GREG_CAL) + (year - std::floor(year)) * 365.2425;
}

int verify(const std::vector<Star>& stars, const std::filesystem::path& folder, double from, double to, double step,
    double limit)
{
    double worst = 0;
    std::string worstStar;
    for (const Star& s : stars) {
        double l0, l1, d0, d1;
        if (!readPair(folder / (s.name + "l.eph"), l0, l1) || !readPair(folder / (s.name + "d.eph"), d0, d1)) {
            std::fprintf(stderr, "fixedstars: the files of %s are missing or unreadable\n", s.name.c_str());
            return 1;
        }
        // Only the stars the strip can show (declination within 45 degrees) are held to the
        // limit: far from the ecliptic the longitude turns faster than a straight line.
        if (std::fabs(d0) > 45 && std::fabs(d1) > 45)
            continue;
        double dl = l1 - l0;
        if (dl < -180)
            dl += 360;
        for (double year = from; year <= to + 1e-9; year += step) {
            const double jd = yearStart(year);
            const double n = std::floor(jd - Epoch_1900 + 0.5);
            const double lon = std::fmod(std::fmod(l0 + n * dl / Span_Days, 360.0) + 360.0, 360.0);
            const double dec = d0 + n * (d1 - d0) / Span_Days;
            double trueLon, trueDec;
            place(s, Epoch_1900 + n, trueLon, trueDec);
            double dLon = std::fabs(lon - trueLon);
            dLon = std::min(dLon, 360 - dLon);
            // The longitude error as an arc on the sky at the star's declination would hide
            // errors near the poles; count it whole, as the strip draws it.
            const double error = std::max(dLon, std::fabs(dec - trueDec)) * 60.0;
            if (error > worst) {
                worst = error;
                worstStar = s.name;
            }
        }
    }
    std::printf("fixedstars: %zu stars, %.0f-%.0f every %.2f years: largest error %.2f' (%s), limit %.2f'\n",
        stars.size(), from, to, step, worst, worstStar.c_str(), limit);
    return worst <= limit ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    std::string list, out, ephe, verifyFolder;
    double from = 1900, to = 2000, step = 1, limit = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--list")
            list = value;
        else if (key == "--out")
            out = value;
        else if (key == "--ephe")
            ephe = value;
        else if (key == "--verify")
            verifyFolder = value;
        else if (key == "--from")
            from = std::stod(value);
        else if (key == "--to")
            to = std::stod(value);
        else if (key == "--step")
            step = std::max(0.01, std::stod(value));
        else if (key == "--limit")
            limit = std::stod(value);
    }
    if (list.empty() || ephe.empty() || (out.empty() && verifyFolder.empty())) {
        std::fprintf(stderr,
            "usage: fixedstars --list <stars.txt> --ephe <folder> (--out <folder> | --verify <folder> "
            "[--from Y --to Y --step YEARS --limit MINUTES])\n");
        return 2;
    }
    swe_set_ephe_path(ephe.data());
    const std::vector<Star> stars = readList(list);
    const int result = verifyFolder.empty() ? generate(stars, out) : verify(stars, verifyFolder, from, to, step, limit);
    swe_close();
    return result;
}

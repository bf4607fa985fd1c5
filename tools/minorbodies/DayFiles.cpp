#include "tools/minorbodies/DayFiles.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace minorbodies {

namespace {

void putFloat(std::vector<char>& out, float value)
{
    std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    for (int k = 0; k < 4; ++k)
        out.push_back(static_cast<char>((bits >> (8 * k)) & 0xFF));
}

bool writeWhole(const std::string& path, const std::vector<char>& bytes, std::string& error)
{
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            error = "cannot write " + temporary;
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        error = "cannot rename " + temporary + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> dayFileNames(const std::string& stem)
{
    return {stem + "1750geo.eph", stem + "1750helio.eph", stem + "1900geo.eph", stem + "1900helio.eph"};
}

bool writeDayFiles(const std::string& folder, const std::string& stem, const std::vector<DayPosition>& days,
                   std::string& error)
{
    if (static_cast<int>(days.size()) != kTotalDays) {
        error = stem + ": wrong number of days";
        return false;
    }
    const auto names = dayFileNames(stem);
    int file = 0;
    for (const DaySeries& series : {kSeries1750, kSeries1900}) {
        const int offset = static_cast<int>(series.firstJd - kFirstDayJd);
        for (const bool geo : {true, false}) {
            std::vector<char> bytes;
            bytes.reserve(static_cast<std::size_t>(series.days) * 8);
            for (int i = 0; i < series.days; ++i) {
                const DayPosition& d = days[static_cast<std::size_t>(offset + i)];
                putFloat(bytes, static_cast<float>((geo ? d.geoDeclination : d.helioLatitude) + 100.0));
                float longitude = static_cast<float>(geo ? d.geoLongitude : d.helioLongitude);
                if (longitude >= 360.0f)  // 359.99999997 rounds up
                    longitude -= 360.0f;
                putFloat(bytes, longitude);
            }
            if (!writeWhole(folder + "/" + names[static_cast<std::size_t>(file)], bytes, error))
                return false;
            ++file;
        }
    }
    return true;
}

}  // namespace minorbodies

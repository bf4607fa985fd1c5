/*
 * Collects the Swiss Ephemeris' own places for a list of days and measures how far other places
 * lie from them. The two halves meet by index: referencePlaces returns places in the order of
 * days, and comparePlaces pairs entry k of both lists with days[k], so the same day list must be
 * behind all three.
 */
#include "tools/minorbodies/Verification.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <swephexp.h>

namespace minorbodies {

bool referencePlaces(int sweBody, const DayFrames& frames, const std::vector<int>& days, std::vector<DayPosition>& out,
    std::string& error)
{
    out.clear();
    out.reserve(days.size());
    char serr[AS_MAXCH] = { 0 };
    for (const int d : days) {
        // Days index the frames directly, so the frames must already be filled for them.
        const double tt = frames[d].tt;
        double ecl[6], equ[6], hel[6];
        if (swe_calc(tt, sweBody, SEFLG_SWIEPH, ecl, serr) < 0
            || swe_calc(tt, sweBody, SEFLG_SWIEPH | SEFLG_EQUATORIAL, equ, serr) < 0
            || swe_calc(tt, sweBody, SEFLG_SWIEPH | SEFLG_HELCTR | SEFLG_TRUEPOS, hel, serr) < 0) {
            error = serr;
            return false;
        }
        DayPosition p;
        p.geoLongitude = ecl[0];
        p.geoDeclination = equ[1];
        p.helioLongitude = hel[0];
        p.helioLatitude = hel[1];
        out.push_back(p);
    }
    return true;
}

PlaceErrors comparePlaces(
    const std::vector<DayPosition>& ours, const std::vector<DayPosition>& reference, const std::vector<int>& days)
{
    // The remainder takes the short way round the circle: 359.9999 against 0.0001 degrees gives
    // 0.0002 degrees, or 0.72 arcseconds.
    auto angle = [](double a, double b) { return std::fabs(std::remainder(a - b, 360.0)) * 3600; };
    PlaceErrors e;
    for (std::size_t k = 0; k < ours.size() && k < reference.size(); ++k) {
        const DayPosition& p = ours[k];
        const DayPosition& q = reference[k];
        const double gl = angle(p.geoLongitude, q.geoLongitude);
        const double gd = angle(p.geoDeclination, q.geoDeclination);
        const double hl = angle(p.helioLongitude, q.helioLongitude);
        const double ht = angle(p.helioLatitude, q.helioLatitude);
        e.geoLongitude = std::max(e.geoLongitude, gl);
        e.geoDeclination = std::max(e.geoDeclination, gd);
        e.helioLongitude = std::max(e.helioLongitude, hl);
        e.helioLatitude = std::max(e.helioLatitude, ht);
        const double worst = std::max({ gl, gd, hl, ht });
        // The strict comparison keeps the earliest day on a tie, and leaves worstDay at 0 when
        // nothing differs.
        if (worst > e.largest) {
            e.largest = worst;
            e.worstDay = days[k];
        }
    }
    return e;
}

std::string dayDate(int day)
{
    int year = 0, month = 0, dayOfMonth = 0;
    double hour = 0;
    swe_revjul(kFirstDayJd + day, SE_GREG_CAL, &year, &month, &dayOfMonth, &hour);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, dayOfMonth);
    return text;
}

} // namespace minorbodies

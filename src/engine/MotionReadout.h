#pragma once
// Motion and station readout of a clicked chart point: its daily motion, days per degree
// and position in 30 days, and its previous and next station (longitude) or turning point
// (declination, heliocentric latitude), as texts the wheel window appends to its
// information text. Positions come from the ordinary lookups, geocentric or heliocentric
// as the caller asks (the wheel: by InputD's "Helio"). A turn of a point whose motion the
// ephemeris tables give (the Sun to Juno) is where that motion changes sign
// (engine/StationTiming.h), found hour by hour and narrowed to the second; the extra
// bodies' turns are the hour of the first hourly step against the starting direction,
// confirmed as below. Work tables: StationTables in EngineState.h.
#include "engine/ChartRequest.h"
#include "engine/EngineError.h"

#include <QString>
#include <cstdint>

namespace engine {

class Context;
struct ChartPair;
struct DateConversion;
struct StationTables;

// The frame of a readout: positions and motions geocentric or heliocentric.
enum class Frame { Geocentric, Heliocentric };

// What a readout reads and writes: the chart its point was clicked on (its input, angles and
// positions; its Positions take the lookups, as the program's lookups write them), the
// station work tables and the last date conversion (a station's date), and the date order
// its dates are written in (0 the month first, 1 the day first).
struct ReadoutChart {
    ChartPair& chart;
    StationTables& stations;
    DateConversion& lastDate;
    int dayMonthOrder = 0;
};

// point: 1..Num_Points a natal point, Num_Points + 1 .. 2 Num_Points the transit point of
// number point - Num_Points. coordinate: 0 longitude, any other value the declination
// (heliocentric latitude). The lookups are made in `context`. A lookup a day or 30 days on
// that the ephemeris refuses adds the out-of-range error to `errors` (the text then reads
// the positions left as they were).
QString Get_Daily_Delta_Text(Context& context, const ReadoutChart& chart, const Zodiac& zodiac, std::int16_t point,
    std::int16_t coordinate, Frame frame, Errors& errors);
// "" for points without stations (the Earth, the angles, point 20; the Sun, Moon and Node
// in longitude); else the station text or a range message.
QString Get_Next_Station_Text(Context& context, const ReadoutChart& chart, const Zodiac& zodiac, std::int16_t point,
    std::int16_t coordinate, Frame frame);
QString Get_Previous_Station_Text(Context& context, const ReadoutChart& chart, const Zodiac& zodiac, std::int16_t point,
    std::int16_t coordinate, Frame frame);

// The searches (isTransit 0 natal, 1 transit; point 1..Num_Points): the stations'
// Station_Text. The starting direction (Station_Count) is the sign of the motion at the
// start where the tables give it, else the lookup's retrograde or falling mark.
void Find_Next_Station(Context& context, const ReadoutChart& chart, const Zodiac& zodiac, std::int16_t isTransit,
    std::int16_t point, std::int16_t coordinate, Frame frame);
void Find_Previous_Station(Context& context, const ReadoutChart& chart, const Zodiac& zodiac, std::int16_t isTransit,
    std::int16_t point, std::int16_t coordinate, Frame frame);

// The hour scans of the day in the station tables: Station_Text = the candidate hour of
// the first turn against Station_Count(point) ("0".."23" forward, "24".."1" backward);
// unchanged when no hour step turns.
void Scan_Station_Hours_Forward(StationTables& stations, std::int16_t point, std::int16_t coordinate);
void Scan_Station_Hours_Backward(StationTables& stations, std::int16_t point, std::int16_t coordinate);

// True (-1) when the candidate day is accepted: always for the second coordinate and in
// heliocentric mode; for the geocentric longitude when the retrograde marks at 0h the day
// before and the day after differ (a day later for the candidate hour 24). Else 0. The
// next-station search confirms its candidates this way; the previous-station search
// confirms from 0h of the candidate's day to 0h two days later, the mirror image.
std::int16_t Confirm_Station_Day(Context& context, const ReadoutChart& chart, const Zodiac& zodiac, double dayJD,
    std::int16_t point, std::int16_t coordinate, Frame frame);

} // namespace engine

#pragma once
// Every aspect of a right-clicked point, for the middle pane of OutputD2: one line per
// aspect of the point in the chart pair on show (longitude aspects for a longitude glyph,
// parallels and contra-parallels for a declination glyph), with its orb, a(pplying) or
// s(eparating) and, while exact aspects are timed, the time to exactness and its moment.
// Each click's block goes on top of the earlier ones (Hexagon.Aspect_Data_Text).
#include <QString>

namespace wheels {

// PointCode: 1..Num_Points natal, above Num_Points transit. Both put the new block (the
// lines, then CRLF) in front of Aspect_Data_Text and return it.
QString Longitude_Aspects_Text(int PointCode);
QString Declination_Aspects_Text(int PointCode);

} // namespace wheels

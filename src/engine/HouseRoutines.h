#pragma once
// What every position pass runs on the positions it has just looked up: the house label
// of each selected point, the Part of Fortune, and the declinations of the angles. They
// work on the chart's positions and angles (Positions, Angles, Houses).
#include "core/AppState.h"
#include "engine/PointSelection.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <memory>

namespace engine {

// Writes `Count` blanks from `to` (one copy of a text of blanks).
template <std::size_t Count> inline void writeBlanks(QChar* to)
{
    static constexpr std::array<char16_t, Count> Blanks = [] {
        std::array<char16_t, Count> blanks {};
        blanks.fill(u' ');
        return blanks;
    }();
    std::memcpy(to, Blanks.data(), sizeof Blanks);
}

// The house labels, 10 characters per point: for each point `selection` selects in either
// chart that has a value in `longitudes`, four characters of house number (from the
// sector of `cusps`, in wheel order, that holds its longitude pushed on by 0.1
// arc-second: characters 4 d - 4 to 4 d - 1 of `houseNames` for sector d, the house names
// text, core::Tables.House_Names_Text) and " HOUSE"; blanks for the others.
QString houseLabels(const std::array<double, 14>& cusps, const std::array<double, core::Num_Points + 1>& longitudes,
    const PointSelection& selection, const QString& houseNames);
// The same for the points a selection text (laid out as Geo_Opts) selects.
QString houseLabels(const std::array<double, 14>& cusps, const std::array<double, core::Num_Points + 1>& longitudes,
    const QString& selection, const QString& houseNames);
// What placing house labels keeps from one call to the next: the order of the cusps last
// placed by and the labels built from the house names text. A chart computation's context
// holds one; houseLabels makes its own.
class HouseLabelMemo {
public:
    HouseLabelMemo();
    ~HouseLabelMemo();
    HouseLabelMemo(HouseLabelMemo&&) noexcept;
    HouseLabelMemo& operator=(HouseLabelMemo&&) noexcept;

    struct Kept; // engine/HouseRoutines.cpp
    Kept& kept() { return *kept_; }

private:
    std::unique_ptr<Kept> kept_;
};

// houseLabels written into `labels`: in place where it is a text of its own of that size
// (the chart computation's passes), else into a new one.
void placeHouseLabels(QString& labels, const std::array<double, 14>& cusps,
    const std::array<double, core::Num_Points + 1>& longitudes, const PointSelection& selection,
    const QString& houseNames, HouseLabelMemo& memo);

// Rewrites the Houses.House_Labels of `chart`: the house labels of its Positions.Planet_Long
// by its House_Cusps, for the points `selection` selects (also as a text laid out as
// Geo_Opts).
struct ChartPair;
void Put_Planets_In_Houses(ChartPair& chart, const PointSelection& selection, const QString& houseNames);
void Put_Planets_In_Houses(ChartPair& chart, const QString& selection, const QString& houseNames);

// Natal_PartOfFortune of `angles` = Moon + Ascendant - Sun of `positions`, reduced to
// 0..360 (no day/night rule); No_Value when the Sun or the Moon has none (its declination
// then has none either).
struct PointPositions;
struct ChartAngles;
void Calc_Part_Of_Fortune(const PointPositions& positions, ChartAngles& angles);

// Declinations of the Ascendant, the MC and point 20 of `angles` (the Part of Fortune where
// partOfFortune, else the Vertex) and Angle_Decl_Flags ("r" rising / "f" falling for each);
// with the sine and cosine of the obliquity kept in `memo` (a context's angles).
struct AngleMemo;
void Calc_Angle_Declinations(ChartAngles& angles, bool partOfFortune, const AngleMemo& memo);

// The latitude, in degrees, of the rectangular point (x, y, z).
double Rect_To_Spherical(double x, double y, double z);

} // namespace engine

#pragma once
// The ring of a duo wheel laid out so that no two of its labels overlap. The duo wheels are
// small (radius 105 against the single wheel's 200): in a crowded stretch of the zodiac, or
// with the natal and the second chart's points near each other, glyphs on neighbouring
// slots, their degree texts and the sign glyphs outside them would print on top of each
// other. The slots the placement chose stay the order of the points; where their glyphs
// and degree texts would overlap, the points of the crowded stretch are spread round the
// ring just as far as they need, and away from the sign glyphs their texts would reach.
// Where even that leaves no room (a window too small for the fonts), the ring's texts are
// made smaller until they fit.
#include "wheels/WheelTarget.h"

#include <QRectF>
#include <functional>
#include <vector>

namespace wheels {

// One point on the ring: its sorted position k (Placement's tables), its code, house and
// angle (the slot's angle as the placement chose it; the angle to draw it at once laid
// out).
struct RingEntry {
    int k = 0;
    int code = 0;
    int house = 0;
    double angle = 0;
};

// The angles under which a box is seen from the centre of the wheel, as offsets from the
// angle a (degrees, lo <= hi): a box that does not hold the centre.
struct AngularExtent {
    double lo = 0, hi = 0;
};
AngularExtent angularExtent(const QRectF& box, double a);

// Places the entries of one ring one after the other round the circle: entry i at angle
// theta[i], with theta[i] + extent[i].hi + gap <= theta[i + 1] + extent[i + 1].lo (and the
// last before the first, a turn on), each as near its wanted angle as that allows (the sum
// of the squared moves least). Entries marked fixed stay where they are. Wanted angles in
// [0, 360), in any order; the angles returned in [0, 360) in the same order. Empty when
// they do not fit.
std::vector<double> packRing(const std::vector<double>& wanted, const std::vector<AngularExtent>& extents,
    const std::vector<bool>& fixed, double gap);

// The boxes the ink of an entry's glyph and degree text (none: an empty box) covers.
struct RingBoxes {
    QRectF glyph, text;
};
// The boxes of entry e drawn at angle a with the ring's texts at factor f.
using RingBoxesOf = std::function<RingBoxes(const RingEntry& e, double a, double f)>;

// Lays out the entries of a ring of radius `radius` (units): where the slots leave every
// glyph and degree text clear of the others and of the fixed texts (the sign glyphs),
// nothing moves; else the entries are packed round the ring (packRing), with the fixed
// texts their labels reach among them, and where no packing leaves them clear the texts
// are tried smaller (factor 0.92 at a time, down to 0.45). Sets the entries' angles and
// returns the factor; laidOut receives the boxes as laid out.
double layOutRing(std::vector<RingEntry>& entries, double radius, const RingBoxesOf& boxesOf,
    const std::vector<QRectF>& fixed, std::vector<RingBoxes>* laidOut = nullptr);

// The duo wheel in hand: its ring laid out among its sign glyphs on the target, the
// factor in Draw.Ring_Font_Factor and the boxes in Draw.Ring_Label_Boxes.
void layOutDuoRing(const WheelTarget& t, std::vector<RingEntry>& entries, double radius);

// The boxes of entry e at angle a on the duo ring of radius R, texts at factor f.
RingBoxes ringBoxes(const WheelTarget& t, const RingEntry& e, double a, double R, double f);

} // namespace wheels

#include "wheels/RingLayout.h"

#include "core/AppState.h"
#include "platform/ui/DrawSurface.h"
#include "wheels/PointGlyphs.h"
#include "wheels/WheelFrame.h"
#include "wheels/WheelGlyph.h"
#include "wheels/WheelsState.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace wheels {
namespace {

constexpr double Degrees = 180 / std::numbers::pi;

double reduce360(double a)
{
    a = std::fmod(a, 360.0);
    return a < 0 ? a + 360 : a;
}

// From -180 (excluded) to 180.
double reduce180(double a)
{
    a = reduce360(a);
    return a > 180 ? a - 360 : a;
}

// One run of the linear placement: entries in sequence order at cumulative distances
// `at` from the first; a cluster is a run of entries that touch, placed as one.
struct Cluster {
    int first = 0, last = 0;
    double base = 0; // theta = base + at[j]
    double sum = 0; // of wanted[j] - at[j] over the members
    int count = 0;
    bool fixed = false;
};

// The linear placement of entries in sequence order: theta[j] >= theta[j - 1] + sep[j - 1],
// each as near want[j] as that allows, fixed ones kept. Empty when two fixed entries leave
// too little room between them.
std::vector<double> packLine(
    const std::vector<double>& want, const std::vector<double>& sep, const std::vector<bool>& fixed)
{
    const std::size_t n = want.size();
    std::vector<double> at(n, 0);
    for (std::size_t j = 1; j < n; ++j)
        at[j] = at[j - 1] + sep[j - 1];
    std::vector<Cluster> stack;
    constexpr double Eps = 1e-9;
    for (std::size_t j = 0; j < n; ++j) {
        Cluster c { int(j), int(j), want[j] - at[j], want[j] - at[j], 1, bool(fixed[j]) };
        while (!stack.empty() && stack.back().base > c.base + Eps) {
            const Cluster a = stack.back();
            stack.pop_back();
            if (a.fixed && c.fixed)
                return {};
            Cluster m { a.first, c.last, 0, a.sum + c.sum, a.count + c.count, a.fixed || c.fixed };
            m.base = a.fixed ? a.base : c.fixed ? c.base : m.sum / m.count;
            c = m;
        }
        stack.push_back(c);
    }
    std::vector<double> theta(n);
    for (const Cluster& c : stack)
        for (int j = c.first; j <= c.last; ++j)
            theta[std::size_t(j)] = c.base + at[std::size_t(j)];
    return theta;
}

// Each glyph's and degree text's boxes of the entries at the angles, at factor f.
std::vector<RingBoxes> boxesAt(
    const RingBoxesOf& boxesOf, const std::vector<RingEntry>& entries, const std::vector<double>& angles, double f)
{
    std::vector<RingBoxes> boxes;
    boxes.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        boxes.push_back(boxesOf(entries[i], angles[i], f));
    return boxes;
}

// True when no glyph or degree text of the ring touches another's, or a fixed text.
bool clear(const std::vector<RingBoxes>& boxes, const std::vector<QRectF>& signs)
{
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const RingBoxes &a = boxes[i], &b = boxes[j];
            if (a.glyph.intersects(b.glyph) || a.glyph.intersects(b.text) || a.text.intersects(b.glyph)
                || a.text.intersects(b.text))
                return false;
        }
        for (const QRectF& s : signs)
            if (boxes[i].glyph.intersects(s) || boxes[i].text.intersects(s))
                return false;
    }
    return true;
}

// The distance of the box's farthest corner from the centre, and of its nearest point.
double outerRadius(const QRectF& b)
{
    return std::max({ std::hypot(b.left(), b.top()), std::hypot(b.right(), b.top()), std::hypot(b.left(), b.bottom()),
        std::hypot(b.right(), b.bottom()) });
}
double innerRadius(const QRectF& b)
{
    const double x = std::clamp(0.0, b.left(), b.right()), y = std::clamp(0.0, b.top(), b.bottom());
    return std::hypot(x, y);
}

} // namespace

AngularExtent angularExtent(const QRectF& box, double a)
{
    AngularExtent e { 360, -360 };
    for (const QPointF& c : { box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight() }) {
        const double rel = reduce180(std::atan2(c.y(), c.x()) * Degrees - a);
        e.lo = std::min(e.lo, rel);
        e.hi = std::max(e.hi, rel);
    }
    return e;
}

std::vector<double> packRing(const std::vector<double>& wanted, const std::vector<AngularExtent>& extents,
    const std::vector<bool>& fixed, double gap)
{
    const std::size_t n = wanted.size();
    if (n == 0)
        return {};
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return wanted[a] < wanted[b]; });
    const auto sepAfter = [&](std::size_t a, std::size_t b) { return extents[a].hi - extents[b].lo + gap; };

    // Where the circle is cut: before a fixed entry (which then closes the line a turn on as
    // well), else after the widest room between neighbours.
    std::size_t start = 0;
    const auto firstFixed = std::find_if(order.begin(), order.end(), [&](std::size_t i) { return fixed[i]; });
    if (firstFixed != order.end()) {
        start = std::size_t(firstFixed - order.begin());
    } else {
        double widest = -1e9;
        for (std::size_t s = 0; s < n; ++s) {
            const std::size_t a = order[s], b = order[(s + 1) % n];
            const double room = reduce360(wanted[b] - wanted[a]) + (n == 1 ? 360 : 0) - sepAfter(a, b);
            if (room > widest) {
                widest = room;
                start = (s + 1) % n;
            }
        }
    }
    std::vector<std::size_t> line;
    std::vector<double> want, sep;
    std::vector<bool> fix;
    const double origin = wanted[order[start]];
    for (std::size_t s = 0; s < n; ++s) {
        const std::size_t i = order[(start + s) % n];
        line.push_back(i);
        want.push_back(origin + reduce360(wanted[i] - origin));
        fix.push_back(fixed[i]);
    }
    const bool closedByFixed = fixed[line.front()];
    if (closedByFixed) {
        line.push_back(line.front());
        want.push_back(origin + 360);
        fix.push_back(true);
    }
    for (std::size_t s = 0; s + 1 < line.size(); ++s)
        sep.push_back(sepAfter(line[s], line[s + 1]));

    std::vector<double> theta = packLine(want, sep, fix);
    if (theta.empty())
        return {};
    if (!closedByFixed && n > 1) {
        // The last entry must end before the first begins, a turn on.
        const double wrap = sepAfter(line.back(), line.front());
        if (theta.back() + wrap > theta.front() + 360 + 1e-9) {
            // No room to leave between the ends: all as one run about their wanted angles.
            const double total = std::accumulate(sep.begin(), sep.end(), 0.0) + wrap;
            if (total > 360)
                return {};
            double at = 0, sum = 0;
            std::vector<double> offset(n, 0);
            for (std::size_t s = 0; s < n; ++s) {
                offset[s] = at;
                sum += want[s] - at;
                if (s + 1 < n)
                    at += sep[s];
            }
            const double base = sum / double(n);
            for (std::size_t s = 0; s < n; ++s)
                theta[s] = base + offset[s];
        }
    }
    std::vector<double> result(n);
    for (std::size_t s = 0; s < n; ++s)
        result[line[s]] = reduce360(theta[s]);
    return result;
}

RingBoxes ringBoxes(const WheelTarget& t, const RingEntry& e, double a, double R, double f)
{
    const WheelGlyphLayout layout = wheelGlyphLayout(t, e.k, a, R, e.house, f);
    const double size = t->FontSize;
    RingBoxes boxes;
    t->FontSize = layout.glyphSize;
    const int point = e.code > core::Num_Points ? e.code - core::Num_Points : e.code;
    boxes.glyph = t->TextInkBox(pointGlyphText(point), layout.glyph.x(), layout.glyph.y());
    t->FontSize = layout.textSize;
    boxes.text = t->TextInkBox(layout.text, layout.textAt.x(), layout.textAt.y());
    t->FontSize = size;
    return boxes;
}

double layOutRing(std::vector<RingEntry>& entries, double radius, const RingBoxesOf& boxesOf,
    const std::vector<QRectF>& fixed, std::vector<RingBoxes>* laidOut)
{
    const auto done = [&](const std::vector<double>& angles, double f) {
        for (std::size_t i = 0; i < entries.size(); ++i)
            entries[i].angle = angles[i];
        if (laidOut)
            *laidOut = boxesAt(boxesOf, entries, angles, f);
        return f;
    };
    std::vector<double> wanted;
    for (const RingEntry& e : entries)
        wanted.push_back(e.angle);
    if (entries.empty() || clear(boxesAt(boxesOf, entries, wanted, 1), fixed))
        return done(wanted, 1); // the slots leave every label clear

    // A degree of the ring, in units, about where the degree texts stand.
    const double unitDegrees = Degrees / (radius * 1.2);
    std::vector<double> best = wanted;
    double bestFactor = 1;
    for (double f = 1; f > 0.45; f *= 0.92) {
        for (const double gapUnits : { 1.0, 2.5 }) {
            std::vector<double> theta = wanted;
            bool packed = false;
            for (int round = 0; round < 4; ++round) {
                const std::vector<RingBoxes> boxes = boxesAt(boxesOf, entries, theta, f);
                std::vector<AngularExtent> extents;
                std::vector<double> want = wanted;
                std::vector<bool> still(entries.size(), false);
                double reach = 0;
                for (std::size_t i = 0; i < boxes.size(); ++i) {
                    const QRectF both = boxes[i].glyph.united(boxes[i].text);
                    extents.push_back(angularExtent(both, theta[i]));
                    reach = std::max(reach, outerRadius(both));
                }
                // The fixed texts that the ring's labels reach stand among them.
                for (const QRectF& s : fixed) {
                    if (innerRadius(s) > reach + gapUnits)
                        continue;
                    const double a = reduce360(std::atan2(s.center().y(), s.center().x()) * Degrees);
                    want.push_back(a);
                    extents.push_back(angularExtent(s, a));
                    still.push_back(true);
                }
                const std::vector<double> solved = packRing(want, extents, still, gapUnits * unitDegrees);
                if (solved.empty())
                    break;
                theta.assign(solved.begin(), solved.begin() + std::ptrdiff_t(entries.size()));
                packed = true;
            }
            if (!packed)
                continue;
            best = theta;
            bestFactor = f;
            if (clear(boxesAt(boxesOf, entries, theta, f), fixed))
                return done(theta, f);
        }
    }
    // Nothing clear down to the smallest texts tried: the last layout that packed.
    return done(best, bestFactor);
}

void layOutDuoRing(const WheelTarget& t, std::vector<RingEntry>& entries, double radius)
{
    Draw.Ring_Font_Factor = 1;
    Draw.Ring_Label_Boxes.clear();
    if (!t)
        return;
    // The sign glyphs as they are drawn.
    std::vector<QRectF> signs;
    {
        const double size = t->FontSize;
        t->FontSize = t.look().signFontSize;
        for (const SignGlyphPlace& s : signGlyphPlaces(t))
            signs.push_back(t->TextInkBox(QString(QChar(128 + s.sign)), s.x, s.y));
        t->FontSize = size;
    }
    std::vector<RingBoxes> laidOut;
    Draw.Ring_Font_Factor = layOutRing(
        entries, radius, [&](const RingEntry& e, double a, double f) { return ringBoxes(t, e, a, radius, f); }, signs,
        &laidOut);
    for (const RingBoxes& b : laidOut) {
        Draw.Ring_Label_Boxes.push_back(b.glyph);
        Draw.Ring_Label_Boxes.push_back(b.text);
    }
}

} // namespace wheels

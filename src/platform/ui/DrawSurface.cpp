/*
 * Draws text, lines, boxes, ellipses and points given in user units on a device that a derived
 * class supplies. A drawing call asks activePainter for a painter, converts coordinates with
 * transform, which joins the scale fields to the device's size and resolution, and sends a
 * DrawCall to recorder when one is set. It then moves CurrentX and CurrentY, where Print,
 * PrintOnLine and LineTo go on. Without a painter only the painting is skipped, so a measuring
 * surface can run the same calls to find where they end. ImageSurface is the version that paints
 * into a QImage.
 */
#include "platform/ui/DrawSurface.h"

#include "platform/ui/Colors.h"
#include "platform/ui/GlyphFont.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::ui {
namespace {

constexpr double Screen_Pixels_Per_Inch = 96;

QStringList textLines(const QString& text)
{
    // The two-character line end comes first in the pattern, so CR LF counts as one break and not
    // two. An empty text gives one empty line.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    return text.split(lineEnd);
}

} // namespace

DrawSurface::DrawSurface() = default;
DrawSurface::~DrawSurface() = default;

void DrawSurface::Scale(double x1, double y1, double x2, double y2)
{
    // The hook must run first, while the scale fields still hold their old values.
    aboutToSetScale();
    ScaleLeft = x1;
    ScaleTop = y1;
    // The extents keep their sign: Scale(0, 100, 50, 0) stores ScaleTop 100 and ScaleHeight -100.
    // Code that needs sizes or ordered corners must allow for this, as recordText does with abs
    // and TextInkBox with min and max.
    ScaleWidth = x2 - x1;
    ScaleHeight = y2 - y1;
}

void DrawSurface::ScaleDefault()
{
    aboutToSetScale();
    const ScaleTransform t = ScaleTransform::twips(deviceSize(), deviceDpiX(), deviceDpiY());
    ScaleLeft = t.ScaleLeft;
    ScaleTop = t.ScaleTop;
    ScaleWidth = t.ScaleWidth;
    ScaleHeight = t.ScaleHeight;
}

// Built afresh on each call, so a change of the scale fields or of the device size takes effect
// with the next drawing call.
ScaleTransform DrawSurface::transform() const
{
    ScaleTransform t;
    t.device = deviceSize();
    t.dpiX = deviceDpiX();
    t.dpiY = deviceDpiY();
    t.ScaleLeft = ScaleLeft;
    t.ScaleTop = ScaleTop;
    t.ScaleWidth = ScaleWidth;
    t.ScaleHeight = ScaleHeight;
    return t;
}

QFont DrawSurface::font() const
{
    QFont f = programFont(FontName, FontSize, FontBold, FontItalic, FontUnderline);
    // Unhinted outlines measure alike on the screen, on paper and in an image.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

namespace {

DrawCall drawCall(DrawCall::Kind kind, double x, double y, std::uint32_t color)
{
    DrawCall c;
    c.kind = kind;
    c.x = x;
    c.y = y;
    c.color = color;
    return c;
}

DrawCall lineCall(DrawCall::Kind kind, double x1, double y1, double x2, double y2, std::uint32_t color)
{
    DrawCall c = drawCall(kind, x1, y1, color);
    c.x2 = x2;
    c.y2 = y2;
    return c;
}

} // namespace

// Adds the font fields to the call and hands it over. It does not test recorder, so callers must.
void DrawSurface::record(DrawCall call) const
{
    call.fontName = FontName;
    call.fontSize = FontSize;
    call.fontBold = FontBold;
    recorder(call);
}

void DrawSurface::recordText(const QString& line, double x, double y)
{
    if (!recorder)
        return;
    DrawCall c = drawCall(DrawCall::Text, x, y, ForeColor);
    c.width = std::abs(TextWidth(line));
    c.height = std::abs(TextHeight(line));
    c.ink = TextInkBox(line, x, y);
    c.text = line;
    record(c);
}

void DrawSurface::setBackColor(std::uint32_t bgr)
{
    // Stored before clearing, since Cls and opaque text use it later. Setting the colour wipes
    // what was drawn but, unlike Cls, leaves the current position alone.
    backColor_ = bgr;
    if (clearTo(toQColor(bgr)))
        contentChanged();
    if (recorder)
        record(drawCall(DrawCall::Clear, 0, 0, bgr));
}

void DrawSurface::Cls()
{
    if (clearTo(toQColor(backColor_)))
        contentChanged();
    if (recorder)
        record(drawCall(DrawCall::Clear, 0, 0, backColor_));
    CurrentX = 0;
    CurrentY = 0;
}

bool DrawSurface::clearTo(const QColor& color)
{
    QPainter* p = activePainter();
    if (!p)
        return false;
    const QSizeF size = deviceSize();
    p->fillRect(QRectF(QPointF(0, 0), size), color);
    return true;
}

// The width of the widest line, measured in device pixels and converted to user units at the end.
// It measures drawableText, the same form that drawTextLine paints, so that measured and drawn
// text agree.
double DrawSurface::TextWidth(const QString& text) const
{
    const QFont f = font();
    const QFontMetricsF fm(f, const_cast<QPaintDevice*>(metricsDevice()));
    double widest = 0;
    for (const QString& line : textLines(text))
        widest = std::max(widest, fm.horizontalAdvance(drawableText(line, f)));
    return transform().unitsX(widest);
}

QRectF DrawSurface::TextInkBox(const QString& text, double x, double y) const
{
    const QFont f = font();
    const QFontMetricsF fm(f, const_cast<QPaintDevice*>(metricsDevice()));
    const ScaleTransform t = transform();
    const QPointF topLeft = t.toDevice(x, y);
    // The tight rectangle is relative to the baseline, while x and y name the top left of the
    // line; adding the ascent bridges the two.
    const QRectF ink = fm.tightBoundingRect(drawableText(text, f)).translated(topLeft.x(), topLeft.y() + fm.ascent());
    const QPointF a = t.toUser(ink.topLeft()), b = t.toUser(ink.bottomRight());
    // With a reversed scale the device's top left is not the smallest user coordinate, so the
    // corners are sorted to keep width and height from going negative.
    return QRectF(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
        QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

double DrawSurface::TextHeight(const QString& text) const
{
    const QFontMetricsF fm(font(), const_cast<QPaintDevice*>(metricsDevice()));
    // An empty text counts as one line, which gives Print and PrintOnLine their line height.
    const qsizetype lines = text.isEmpty() ? 1 : textLines(text).size();
    return transform().unitsY(fm.lineSpacing() * double(lines));
}

void DrawSurface::drawTextLine(QPainter& p, const QString& line, double x, double y)
{
    const QFont f = font();
    const QString shown = drawableText(line, f);
    const QPointF topLeft = transform().toDevice(x, y);
    p.setFont(f);
    const QFontMetricsF fm(f, p.device());
    // Opaque text first fills its line's full cell with the background colour; this must come
    // before the glyphs or it would cover them.
    if (!FontTransparent)
        p.fillRect(QRectF(topLeft, QSizeF(fm.horizontalAdvance(shown), fm.lineSpacing())), toQColor(backColor_));
    p.setPen(toQColor(ForeColor));
    // Qt places text by its baseline, so the ascent is added to the top edge.
    p.drawText(QPointF(topLeft.x(), topLeft.y() + fm.ascent()), shown);
}

// The first line starts at CurrentX and later ones at ScaleLeft. Every line, the last included,
// ends by moving down: two lines printed from y 10 with a line height of 2 end at y 14. An empty
// text therefore moves down one line.
void DrawSurface::Print(const QString& text)
{
    QPainter* p = activePainter();
    const double lineHeight = TextHeight();
    for (const QString& line : textLines(text)) {
        if (p && !line.isEmpty())
            drawTextLine(*p, line, CurrentX, CurrentY);
        if (!line.isEmpty())
            recordText(line, CurrentX, CurrentY);
        CurrentY += lineHeight;
        CurrentX = ScaleLeft;
    }
    contentChanged();
}

void DrawSurface::PrintOnLine(const QString& text)
{
    QPainter* p = activePainter();
    const QStringList lines = textLines(text);
    const double lineHeight = TextHeight();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (p && !lines[i].isEmpty())
            drawTextLine(*p, lines[i], CurrentX, CurrentY);
        if (!lines[i].isEmpty())
            recordText(lines[i], CurrentX, CurrentY);
        // Only a break between lines moves down; the last line leaves the position at its right
        // end, so the next call continues there. Two lines from y 10 with a line height of 2 end
        // at y 12, not at 14 as with Print.
        if (i + 1 < lines.size()) {
            CurrentY += lineHeight;
            CurrentX = ScaleLeft;
        } else {
            CurrentX += TextWidth(lines[i]);
        }
    }
    contentChanged();
}

void DrawSurface::prepareLinePen(QPainter& p, std::uint32_t color) const
{
    QPen pen(toQColor(color));
    // Widths below 1 count as 1. A width of 1 becomes 1 device pixel at 96 dpi and 600 / 96 = 6.25
    // at 600 dpi.
    const double width = std::max(1.0, DrawWidth);
    // Widths count pixels of a 96-dpi screen on every device. Qt measures a styled pen's
    // dashes in pen widths, so a line one screen pixel wide prints its dashes as long as the
    // screen shows them too (a one-device-pixel pen would print them a tenth of a
    // millimetre long at 600 dpi: a solid line).
    pen.setWidthF(width * deviceDpiX() / Screen_Pixels_Per_Inch);
    // Round caps reach half the pen width past each end. Lines of width 1 get flat ones, which
    // also keep caps from lengthening dashes and closing their gaps.
    pen.setCapStyle(width > 1 ? Qt::RoundCap : Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    Qt::PenStyle style = Qt::SolidLine;
    if (DrawStyle == vbInvisible)
        style = Qt::NoPen;
    else if (width == 1) {
        // Styled pens exist only one pixel wide, as with the system's pens.
        switch (DrawStyle) {
        case vbDash:
            style = Qt::DashLine;
            break;
        case vbDot:
            style = Qt::DotLine;
            break;
        case vbDashDot:
            style = Qt::DashDotLine;
            break;
        case vbDashDotDot:
            style = Qt::DashDotDotLine;
            break;
        default:
            break;
        }
    }
    pen.setStyle(style);
    p.setPen(pen);
    p.setRenderHint(QPainter::Antialiasing, false);
}

void DrawSurface::Line(double x1, double y1, double x2, double y2)
{
    Line(x1, y1, x2, y2, ForeColor);
}

void DrawSurface::Line(double x1, double y1, double x2, double y2, std::uint32_t color)
{
    if (QPainter* p = activePainter()) {
        prepareLinePen(*p, color);
        const ScaleTransform t = transform();
        p->drawLine(t.toDevice(x1, y1), t.toDevice(x2, y2));
    }
    if (recorder)
        record(lineCall(DrawCall::Line, x1, y1, x2, y2, color));
    CurrentX = x2;
    CurrentY = y2;
    contentChanged();
}

void DrawSurface::LineTo(double x, double y)
{
    // The start is passed by value before Line moves the position to x, y, so successive calls
    // join into one connected line.
    Line(CurrentX, CurrentY, x, y, ForeColor);
}
void DrawSurface::LineTo(double x, double y, std::uint32_t color)
{
    Line(CurrentX, CurrentY, x, y, color);
}

void DrawSurface::Box(double x1, double y1, double x2, double y2, std::uint32_t color, bool filled)
{
    if (QPainter* p = activePainter()) {
        const ScaleTransform t = transform();
        // Normalizing lets the corners come in any order and copes with a reversed scale.
        const QRectF r = QRectF(t.toDevice(x1, y1), t.toDevice(x2, y2)).normalized();
        // A filled box is painted in color alone, without an outline. Otherwise color is the
        // outline and FillColor the inside, painted first so that it does not cover the outline.
        if (filled) {
            p->fillRect(r, toQColor(color));
        } else {
            if (FillStyle == vbFSSolid)
                p->fillRect(r, toQColor(FillColor));
            prepareLinePen(*p, color);
            // The painter is kept between calls, so a brush left by an ellipse would fill this
            // rectangle.
            p->setBrush(Qt::NoBrush);
            p->drawRect(r);
        }
    }
    if (recorder)
        record(lineCall(DrawCall::Box, x1, y1, x2, y2, color));
    CurrentX = x2;
    CurrentY = y2;
    contentChanged();
}

void DrawSurface::Circle(double x, double y, double radius)
{
    drawArcOrFigure(x, y, radius, ForeColor, 0, 0, 1, true);
}

void DrawSurface::Circle(double x, double y, double radius, std::uint32_t color)
{
    drawArcOrFigure(x, y, radius, color, 0, 0, 1, true);
}

// Takes angles in radians, where the sign is a flag and not a direction: a negative start or end
// also draws the radius from the centre to that end of the arc.
void DrawSurface::Circle(
    double x, double y, double radius, std::uint32_t color, double start, double end, double aspect)
{
    drawArcOrFigure(x, y, radius, color, start, end, aspect, false);
}

void DrawSurface::Ellipse(double x, double y, double radius, std::uint32_t color, double aspect)
{
    drawArcOrFigure(x, y, radius, color, 0, 0, aspect, true);
}

// Does the work of the Circle overloads and Ellipse. The radius is measured on the horizontal
// scale and is the longer half-axis; aspect is height over width in device pixels. With whole set,
// or both angles 0, the full ellipse is drawn.
void DrawSurface::drawArcOrFigure(
    double x, double y, double radius, std::uint32_t color, double start, double end, double aspect, bool whole)
{
    if (recorder) {
        // The half-axes in user units: the radius is horizontal, the aspect a device ratio.
        const ScaleTransform t = transform();
        const double a = std::abs(aspect);
        const double rx = std::abs(radius) * (a > 1 ? 1 / a : 1);
        // With radius 10, aspect 2 and 2 by 4 pixels per unit, radiusX is 5 and the vertical
        // half-axis is 20 pixels, so radiusY is 20 / 4 = 5. Equal radii in user units can thus be
        // a tall ellipse on the device.
        const double ryDevice = std::abs(radius * t.pixelsPerUnitX()) * (a > 1 ? 1 : a);
        const double ppuY = std::abs(t.pixelsPerUnitY());
        DrawCall c = drawCall(DrawCall::Ellipse, x, y, color);
        c.radiusX = rx;
        c.radiusY = ppuY > 0 ? ryDevice / ppuY : 0;
        c.arc = !(whole || (start == 0 && end == 0));
        record(c);
    }
    if (QPainter* p = activePainter()) {
        const ScaleTransform t = transform();
        const QPointF c = t.toDevice(x, y);
        const double r = std::abs(radius * t.pixelsPerUnitX());
        aspect = std::abs(aspect);
        double rx = r, ry = r;
        // Aspect 2 halves the width and aspect 0.5 halves the height, so neither half-axis exceeds
        // r.
        if (aspect > 1)
            rx = r / aspect;
        else
            ry = r * aspect;
        prepareLinePen(*p, color);
        p->setBrush(FillStyle == vbFSSolid ? QBrush(toQColor(FillColor)) : QBrush(Qt::NoBrush));
        const QRectF box(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry);
        const double twoPi = 2 * std::numbers::pi;
        // The sign has served as a flag, so only the size is the angle, brought within one turn.
        // An arc from 0 to a full turn therefore ends up with two equal angles and is drawn as a
        // whole ellipse.
        const double a0 = std::fmod(std::abs(start), twoPi);
        const double a1 = std::fmod(std::abs(end), twoPi);
        if (whole || (start == 0 && end == 0) || a0 == a1) {
            p->drawEllipse(box);
        } else {
            double span = a1 - a0;
            // Arcs run anticlockwise from start to end. From 270 to 90 degrees the difference is
            // -180; adding a turn gives 180, which passes through 0.
            if (span < 0)
                span += twoPi;
            const double d0 = a0 * 180 / std::numbers::pi;
            const double dspan = span * 180 / std::numbers::pi;
            QPainterPath path;
            if (start < 0)
                path.moveTo(c); // arcTo joins the centre to the arc's start: a radius
            else
                path.arcMoveTo(box, d0);
            path.arcTo(box, d0, dspan);
            if (end < 0)
                path.lineTo(c);
            if (!(start < 0 && end < 0))
                p->setBrush(Qt::NoBrush); // only a closed pie is filled
            p->drawPath(path);
        }
    }
    CurrentX = x;
    CurrentY = y;
    contentChanged();
}

void DrawSurface::PSet(double x, double y, std::uint32_t color)
{
    if (QPainter* p = activePainter()) {
        // The point uses the line pen, so DrawWidth sets its size and vbInvisible hides it.
        prepareLinePen(*p, color);
        p->drawPoint(transform().toDevice(x, y));
    }
    if (recorder)
        record(drawCall(DrawCall::Point, x, y, color));
    CurrentX = x;
    CurrentY = y;
    contentChanged();
}

// ---------------------------------------------------------------- measuring

class DrawSurface::Measuring : public DrawSurface {
public:
    // Keeps a reference, so the surface measured for must outlive this one.
    explicit Measuring(const DrawSurface& like)
        : like_(like)
    { }

protected:
    // Device questions go to the original, so text and scale come out as they would there.
    const QPaintDevice* metricsDevice() const override { return like_.metricsDevice(); }
    QSizeF deviceSize() const override { return like_.deviceSize(); }
    double deviceDpiX() const override { return like_.deviceDpiX(); }
    double deviceDpiY() const override { return like_.deviceDpiY(); }
    // No painter means that drawing calls paint nothing and only move the position.
    QPainter* activePainter() override { return nullptr; }
    bool clearTo(const QColor&) override { return false; }

private:
    const DrawSurface& like_;
};

// Copies the drawing state as it is now; later changes to the original's fields are not followed,
// and moves here do not touch the original. The recorder is not copied, so trial drawing does not
// reach it. A field added to the drawing state has to be added here too.
std::unique_ptr<DrawSurface> DrawSurface::measuringSurface() const
{
    auto m = std::make_unique<Measuring>(*this);
    m->ScaleLeft = ScaleLeft;
    m->ScaleTop = ScaleTop;
    m->ScaleWidth = ScaleWidth;
    m->ScaleHeight = ScaleHeight;
    m->CurrentX = CurrentX;
    m->CurrentY = CurrentY;
    m->ForeColor = ForeColor;
    m->FillColor = FillColor;
    m->FillStyle = FillStyle;
    m->DrawWidth = DrawWidth;
    m->DrawStyle = DrawStyle;
    m->FontName = FontName;
    m->FontSize = FontSize;
    m->FontBold = FontBold;
    m->FontItalic = FontItalic;
    m->FontUnderline = FontUnderline;
    m->FontTransparent = FontTransparent;
    m->backColor_ = backColor_;
    return m;
}

// ---------------------------------------------------------------- image

ImageSurface::ImageSurface(const QSize& size, double dpi, std::uint32_t background)
    : image_(std::make_unique<QImage>(size, QImage::Format_RGB32))
    , dpi_(dpi)
{
    // QImage holds whole dots per metre: 96 / 0.0254 is 3779.5, stored as 3780. The scale uses the
    // exact dpi_ instead.
    const int dpm = int(std::lround(dpi / 0.0254));
    image_->setDotsPerMeterX(dpm);
    image_->setDotsPerMeterY(dpm);
    // Set directly along with a plain fill, so no painter is opened yet.
    backColor_ = background;
    image_->fill(toQColor(background));
    // Needs image_ and dpi_ in place, since it asks for the device size and resolution.
    ScaleDefault();
}

ImageSurface::~ImageSurface()
{
    // A QPainter must end before the image it paints on is destroyed.
    endPainting();
}

void ImageSurface::endPainting()
{
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

// Ends painting first so that the image is complete and free for other use. Drawing may go on
// afterwards, because activePainter opens a new painter.
const QImage& ImageSurface::image()
{
    endPainting();
    return *image_;
}

bool ImageSurface::save(const QString& pngPath)
{
    return image().save(pngPath, "PNG");
}

const QPaintDevice* ImageSurface::metricsDevice() const
{
    return image_.get();
}
QSizeF ImageSurface::deviceSize() const
{
    return QSizeF(image_->size());
}
double ImageSurface::deviceDpiX() const
{
    return dpi_;
}
double ImageSurface::deviceDpiY() const
{
    return dpi_;
}

QPainter* ImageSurface::activePainter()
{
    // One painter serves successive calls until endPainting. If it cannot begin, it is dropped and
    // null returned, so callers skip painting and the next call tries again.
    if (!painter_) {
        painter_ = std::make_unique<QPainter>();
        if (!painter_->begin(image_.get())) {
            painter_.reset();
            return nullptr;
        }
        // Hints belong to the painter, so a new one needs this set again.
        painter_->setRenderHint(QPainter::TextAntialiasing, true);
    }
    return painter_.get();
}

} // namespace platform::ui

#pragma once
// The drawing surface the windows draw on: the picture-box model (user scale, current
// position, printing text at the pen, lines, boxes, circles and arcs, pen width and
// style, colours, fonts) implemented once over QPainter. Three back ends share it: a
// window (PictureBox: painted content persists), the printer (Printer: pages of a
// document) and an image (ImageSurface: tests and screenshots). Paint code takes a
// DrawSurface& and never names the device.
//
//   surface.Scale(-272, 225, 272, -225);   // y grows upward
//   surface.FontName = "VeskGeo"; surface.FontSize = 12;
//   surface.CurrentX = 10; surface.CurrentY = 20;
//   surface.Print(text);                    // then down one line, x back to ScaleLeft
//   surface.PrintOnLine(text);              // stays on the line, x moves past the text
//   surface.Line(0, 0, 100, 100, color);
//   surface.Circle(0, 0, 200);
//
// Units: every position and length is in user units of the current scale, except
// DrawWidth (pixels of a 96-dpi screen, 1/96 inch on any device, so that a line and its
// dashes keep on paper the millimetres the screen shows) and FontSize (points). The default scale is twips with the
// origin at the top-left corner (for the printer, of the printable area). TextWidth and
// TextHeight come back signed like ScaleWidth and ScaleHeight (a y-up scale gives a
// negative height). Colours are 0x00BBGGRR (see Colors.h). Text in the glyph font is
// mapped to its private-use codes when drawn (GlyphFont.h).
#include "platform/ui/ScaleTransform.h"

#include <QFont>
#include <QRectF>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class QImage;
class QPainter;
class QPaintDevice;

namespace platform::ui {

enum DrawStyleValue : int {
    vbSolid = 0,
    vbDash = 1,
    vbDot = 2,
    vbDashDot = 3,
    vbDashDotDot = 4,
    vbInvisible = 5,
    vbInsideSolid = 6,
};
enum FillStyleValue : int { vbFSSolid = 0, vbFSTransparent = 1 };

// One drawing call as a recorder sees it, in user units of the scale in force when it
// was made (tests check layouts this way: positions in user units do not depend on the
// fonts installed, pixels do).
struct DrawCall {
    enum Kind { Text, Line, Box, Ellipse, Point, Clear };
    Kind kind = Text;
    double x = 0, y = 0; // text: top-left corner; line, box: first point; ellipse: centre
    double x2 = 0, y2 = 0; // line, box: second point
    double width = 0, height = 0; // text: its width and height (positive)
    QRectF ink; // text: the box its ink covers (TextInkBox)
    double radiusX = 0, radiusY = 0; // ellipse: half-axes along x and y (positive)
    bool arc = false; // ellipse: only an arc of it
    QString text; // text: one line as the program wrote it (glyph codes unmapped)
    QString fontName;
    double fontSize = 0;
    bool fontBold = false;
    std::uint32_t color = 0; // pen or text colour (Clear: the background)
};

class DrawSurface {
public:
    DrawSurface();
    virtual ~DrawSurface();
    DrawSurface(const DrawSurface&) = delete;
    DrawSurface& operator=(const DrawSurface&) = delete;

    // The user scale. Set the fields directly, or all four at once with Scale().
    double ScaleLeft = 0;
    double ScaleTop = 0;
    double ScaleWidth = 1;
    double ScaleHeight = 1;
    // Lays the scale so that (x1, y1) is the top-left and (x2, y2) the bottom-right corner.
    void Scale(double x1, double y1, double x2, double y2);
    // Back to the default scale (twips from the top-left corner).
    void ScaleDefault();
    // The transform in force (device size and resolution with the scale above).
    ScaleTransform transform() const;

    // The pen position: the top-left corner of the next printed text, the start of Line
    // without a start point, and where the last Line or Print left it.
    double CurrentX = 0;
    double CurrentY = 0;

    std::uint32_t ForeColor = 0; // pen and text colour
    std::uint32_t FillColor = 0; // interior of circles and unfilled boxes
    int FillStyle = vbFSTransparent; // vbFSSolid fills circles and boxes with FillColor
    double DrawWidth = 1; // pen width in screen pixels (1/96 inch), at least 1
    int DrawStyle = vbSolid; // dashes, as long as the screen's; only with DrawWidth 1, like the system pen
    QString FontName = QStringLiteral("MS Sans Serif");
    double FontSize = 8.25; // points
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    bool FontTransparent = true; // false: text cells are filled with BackColor

    std::uint32_t BackColor() const { return backColor_; }
    // Sets the background colour; on a window or image this clears the surface to it
    // (the printer keeps its paper).
    void setBackColor(std::uint32_t bgr);
    // Clears to BackColor and puts the pen at (0, 0) of the scale's units. Nothing on the
    // printer.
    void Cls();

    // Prints text with its top-left corner at the pen; then the pen goes to the start
    // (ScaleLeft) of the next line. A text holding line ends prints one line each.
    void Print(const QString& text = QString());
    // Prints text at the pen and leaves the pen on the line, just after the text.
    void PrintOnLine(const QString& text);
    // Width of the widest line and height of all lines of text in the current font,
    // in user units (signed like the scale). An empty text is one line high.
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text = QString()) const;
    // The box the ink of one line of text covers when it is printed at (x, y) in the current
    // font, in user units: x from its left to its right edge, y from its lowest to its
    // highest value whichever way the scale runs (a glyph's ink, not its line's height).
    QRectF TextInkBox(const QString& text, double x, double y) const;
    // The current font as Qt sees it.
    QFont font() const;

    // A line in ForeColor (or color) from (x1, y1) to (x2, y2); the pen moves to its end.
    void Line(double x1, double y1, double x2, double y2);
    void Line(double x1, double y1, double x2, double y2, std::uint32_t color);
    // A line from the pen to (x, y).
    void LineTo(double x, double y);
    void LineTo(double x, double y, std::uint32_t color);
    // A box with corners (x1, y1) and (x2, y2): filled with color, or outlined in color
    // (its inside filled by FillStyle and FillColor). The pen moves to (x2, y2).
    void Box(double x1, double y1, double x2, double y2, std::uint32_t color, bool filled);
    // A circle, ellipse or arc about (x, y). The radius is measured in horizontal units;
    // aspect is the ratio of the vertical to the horizontal radius on the device (1 gives
    // a true circle whatever the scale). With aspect above 1 the radius is the vertical
    // one. start and end are angles in radians, counter-clockwise from the right as seen
    // on the device; a negative angle also draws the radius to that end. Without them the
    // whole figure is drawn. The pen moves to (x, y).
    void Circle(double x, double y, double radius);
    void Circle(double x, double y, double radius, std::uint32_t color);
    void Circle(double x, double y, double radius, std::uint32_t color, double start, double end, double aspect = 1.0);
    void Ellipse(double x, double y, double radius, std::uint32_t color, double aspect);
    // A dot of one screen pixel (1/96 inch) at (x, y).
    void PSet(double x, double y, std::uint32_t color);

    // Called with every drawing call made from now on (tests); empty: nothing recorded.
    std::function<void(const DrawCall&)> recorder;

    // A surface on this one's device with its scale, pen and font that draws nothing: what
    // a painter draws on it its recorder sees, with every text's ink box (for laying out
    // before drawing). It must not outlive this surface.
    std::unique_ptr<DrawSurface> measuringSurface() const;

protected:
    // The back end: the device drawn on (for font metrics), its drawable size and
    // resolution, and a painter that is active on it (nullptr when it cannot paint).
    virtual const QPaintDevice* metricsDevice() const = 0;
    virtual QSizeF deviceSize() const = 0;
    virtual double deviceDpiX() const = 0;
    virtual double deviceDpiY() const = 0;
    virtual QPainter* activePainter() = 0;
    // Called before Scale() or ScaleDefault() sets the scale (a window first takes in a
    // size change that has not reached it yet, so the new scale is laid over the new size).
    virtual void aboutToSetScale() { }
    // Called after each drawing call (a window schedules its repaint).
    virtual void contentChanged() { }
    // Fills the whole drawable area; false where the device has no background (paper).
    virtual bool clearTo(const QColor& color);

    std::uint32_t backColor_ = 0xFFFFFF;

private:
    class Measuring;
    void drawTextLine(QPainter& p, const QString& line, double x, double y);
    void prepareLinePen(QPainter& p, std::uint32_t color) const;
    void drawArcOrFigure(
        double x, double y, double radius, std::uint32_t color, double start, double end, double aspect, bool whole);
    void recordText(const QString& line, double x, double y);
    void record(DrawCall call) const;
};

// A drawing surface on an image: what tests and screenshots draw on. The image has the
// given size in pixels and resolution (96 pixels per inch, as the screen, by default).
class ImageSurface : public DrawSurface {
public:
    explicit ImageSurface(const QSize& size, double dpi = 96, std::uint32_t background = 0xFFFFFF);
    ~ImageSurface() override;
    // The picture so far.
    const QImage& image();
    bool save(const QString& pngPath);

protected:
    const QPaintDevice* metricsDevice() const override;
    QSizeF deviceSize() const override;
    double deviceDpiX() const override;
    double deviceDpiY() const override;
    QPainter* activePainter() override;

private:
    void endPainting();
    std::unique_ptr<QImage> image_;
    std::unique_ptr<QPainter> painter_;
    double dpi_;
};

} // namespace platform::ui

#pragma once
// The user-units-to-device transform of a drawing surface: the device's drawable area in
// device pixels and its resolution, and the user scale laid over it (ScaleLeft and
// ScaleTop at the top-left corner, ScaleWidth and ScaleHeight across; a negative
// ScaleHeight makes y grow upward). Screen, printer and image differ only in this value,
// so geometry can be checked as numbers.
#include <QPointF>
#include <QSizeF>

namespace platform::ui {

struct ScaleTransform {
    QSizeF device; // drawable area in device pixels
    double dpiX = 96; // device pixels per inch
    double dpiY = 96;
    double ScaleLeft = 0;
    double ScaleTop = 0;
    double ScaleWidth = 1;
    double ScaleHeight = 1;

    // The default scale: twips (1440 per inch), origin at the top-left corner.
    static ScaleTransform twips(const QSizeF& device, double dpiX, double dpiY)
    {
        ScaleTransform t;
        t.device = device;
        t.dpiX = dpiX;
        t.dpiY = dpiY;
        t.ScaleWidth = device.width() * 1440.0 / dpiX;
        t.ScaleHeight = device.height() * 1440.0 / dpiY;
        return t;
    }

    // Device pixels per user unit (signed: negative along an axis that runs backwards).
    double pixelsPerUnitX() const { return ScaleWidth != 0 ? device.width() / ScaleWidth : 0; }
    double pixelsPerUnitY() const { return ScaleHeight != 0 ? device.height() / ScaleHeight : 0; }

    QPointF toDevice(double x, double y) const
    {
        return { (x - ScaleLeft) * pixelsPerUnitX(), (y - ScaleTop) * pixelsPerUnitY() };
    }
    QPointF toUser(const QPointF& p) const
    {
        const double px = pixelsPerUnitX(), py = pixelsPerUnitY();
        return { px != 0 ? ScaleLeft + p.x() / px : ScaleLeft, py != 0 ? ScaleTop + p.y() / py : ScaleTop };
    }
    // Device lengths as user lengths along x or y (signed like the scale).
    double unitsX(double pixels) const { return device.width() != 0 ? pixels * ScaleWidth / device.width() : 0; }
    double unitsY(double pixels) const { return device.height() != 0 ? pixels * ScaleHeight / device.height() : 0; }
    // The point of the drawable area in user units, normalised to 0..1 across and down
    // (for comparing layouts between devices of different sizes).
    QPointF normalised(double x, double y) const
    {
        const QPointF d = toDevice(x, y);
        return { device.width() != 0 ? d.x() / device.width() : 0, device.height() != 0 ? d.y() / device.height() : 0 };
    }
};

} // namespace platform::ui

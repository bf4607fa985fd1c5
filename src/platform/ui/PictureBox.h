#pragma once
// A window surface with the picture-box model of DrawSurface: what is drawn on it stays
// (it is kept in an image of the widget's size and shown from there), so a window draws
// its picture once and the toolkit repaints it as often as needed. Derive a window from it
// (the wheel windows are PictureBoxes) or place it as a control.
//
// The image has the screen's device pixel ratio, so drawings are as sharp as the widgets
// at any display scale; user units and DrawWidth count logical pixels. It is made when
// drawing starts, at the size the widget has then: a window placed and sized before its
// first drawing fills one image only.
//
// Resizing keeps the length of a user unit on the screen: ScaleWidth and ScaleHeight grow
// and shrink with the widget, ScaleLeft and ScaleTop stay. New area is filled with
// BackColor; old content stays where it was. A window resized while hidden gets no resize
// event until it is shown: it takes the new size in when it is shown, at its next drawing
// call, at Scale() or ScaleDefault(), or at followSize(), whichever comes first. Code that
// assigns the scale fields of a hidden window that may have been resized calls
// followSize() first, so that the values are laid over the size the window has now.
//
// Events, with positions in user units and the button and shift codes the program uses
// (buttons 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt): MouseDown, MouseUp,
// MouseMove, Click, DblClick; Paint when the widget is shown, Resize after a size change.
#include "platform/ui/DrawSurface.h"

#include <QImage>
#include <QWidget>
#include <memory>

namespace platform::ui {

class PictureBox : public QWidget, public DrawSurface {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    ~PictureBox() override;

    // Takes in a size change that has not reached the surface yet (see above).
    void followSize() const { syncSize(); }
    // What the widget shows (the drawing so far), at the widget's size and device pixel
    // ratio (its pixels are the screen's: twice the widget's size at a ratio of 2).
    QImage picture();
    // Mouse buttons and shift keys in the program's codes.
    static int buttonCode(Qt::MouseButtons buttons);
    static int shiftCode(Qt::KeyboardModifiers modifiers);

signals:
    void MouseDown(int Button, int Shift, double X, double Y);
    void MouseUp(int Button, int Shift, double X, double Y);
    void MouseMove(int Button, int Shift, double X, double Y);
    void Click();
    void DblClick();
    void Paint();
    void Resize();

protected:
    const QPaintDevice* metricsDevice() const override;
    QSizeF deviceSize() const override;
    double deviceDpiX() const override;
    double deviceDpiY() const override;
    QPainter* activePainter() override;
    void contentChanged() override;
    void aboutToSetScale() override { syncSize(); }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void endPainting();
    double pixelRatio() const;
    // Follows a size change (also one made while hidden, before its resize event).
    void syncSize() const;
    void emitMouse(QMouseEvent* event, int kind);
    QSize lastSize_;
    QImage backing_;
    std::unique_ptr<QPainter> painter_;
};

} // namespace platform::ui

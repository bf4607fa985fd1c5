#pragma once
// The two large chart-wheel windows: Wheels (one wheel: the natal chart, or the combined
// wheel with the natal chart inside and the transit chart outside) and Wheels_2 (a
// geocentric and a heliocentric wheel side by side). Borderless children of the main
// window; everything on them is drawn by their paint, on the window (Form_Paint) or on the
// target a print hands it (paintWheel). A redraw unloads the window and shows it again
// (Show_Single_Chartwheel, Show_Duo_Chartwheels), so its load takes the staged arrays afresh.
#include "platform/ui/PictureBox.h"
#include "wheels/WheelTarget.h"

#include <QString>

namespace wheels {

// What the two windows share: made with their name and black ink, their paint, resize and
// mouse handlers wired; the end of their load (the load's scale, the place left of InputD
// and a first resize, taken while Wheel_Form_Loading is set); and their resize, which
// takes the wheel's scale from the new size and paints again.
class LargeWheelWindow : public platform::ui::PictureBox {
    Q_OBJECT
public:
    void Form_Resize();
    // The paint on the window; paintWheel draws the same wheel on any target.
    virtual void Form_Paint() = 0;
    virtual void paintWheel(const WheelTarget& t) = 0;
    virtual void Form_MouseUp(int Button, int Shift, double X, double Y) = 0;

protected:
    LargeWheelWindow(const QString& name, QWidget* parent);
    // The load's last steps, after the window has taken its staged data.
    void placeForLoad();

private:
    QSize resized_;
};

class Wheels : public LargeWheelWindow {
    Q_OBJECT
public:
    explicit Wheels(QWidget* parent = nullptr);

    // Puts one line on the clipboard: "geo_"/"hel_", "nat_"/"tra_", the point's name cut
    // or padded to 5 characters, the position formatted "0.0000".
    void Set_Clipboard_Contents(int p_num, double p_pos, int g_h);

    void Form_Load();
    void Form_Paint() override;
    void paintWheel(const WheelTarget& t) override;
    // A click on a glyph (ClickIdentification.cpp): left opens its aspects in
    // DataGrdAspects, right writes its position, motion and aspects to OutputD2.
    void Form_MouseUp(int Button, int Shift, double X, double Y) override;
};

class Wheels_2 : public LargeWheelWindow {
    Q_OBJECT
public:
    explicit Wheels_2(QWidget* parent = nullptr);

    void Form_Load();
    void Form_Paint() override;
    void paintWheel(const WheelTarget& t) override;
    // A click on a glyph of either wheel (ClickIdentification.cpp).
    void Form_MouseUp(int Button, int Shift, double X, double Y) override;
};

// Half the width of a wide drawing area in wheel units, 225 × width / height (the height
// less any margin the caller takes off), rounded as CInt does. An area so much wider than
// high that the 16-bit scale cannot hold it (about 146 times, or a height of 0) gets
// 32767: a very small wheel, never an overflow.
std::int16_t wideHalfWidth(double width, double height);

// The clipboard text of Set_Clipboard_Contents.
QString clipboardText(int p_num, double p_pos, int g_h);

// The loaded windows (nullptr when not loaded).
Wheels* loadedWheels();
Wheels_2* loadedWheels_2();
// Load (create as a child of the main window, running Form_Load) without showing.
Wheels* loadWheels();
Wheels_2* loadWheels_2();
// Unload: close and release; nothing when not loaded.
void Unload_Wheels();
void Unload_Wheels_2();

// The printer's scale for a printed wheel whose window centre is (cx, cy) in the wheel's
// coordinates (0, 0 for one wheel): the wheel's layout on the page, with circles round
// and the ring's ticks and aspect lines meeting them on any paper size and orientation.
void setWheelPrinterScale(platform::ui::DrawSurface& printer, double cx, double cy);

// The main window's printer dialog (a dialog of its own when there is no main window);
// false when the user cancelled it: the print command then ends and prints nothing.
bool Show_Printer_Dialog();

// The start of every wheel paint (the large wheels' and the house wheel's), on the
// screen or on paper: the drawing state records the surface drawn on.
void beginWheelPaint(const WheelTarget& t);

} // namespace wheels

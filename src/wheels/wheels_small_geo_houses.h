#pragma once
// The house-system wheel window: the chart as a geocentric house wheel in the house system
// chosen from its menu (13 systems, keys F1..F9, F11, Shift+F1..F3). Each house is an
// equal 30-degree sector; the true cusps are labelled at the sector edges and every shown
// point stands in its house in proportion to its distance past the cusp. It prints itself,
// tells the position of a point clicked with the right button, and opens the union views.
// Owned by the main window; every show (Show_Natal_House_Wheel, Show_VUZ_House_Wheel)
// unloads it and shows it again, and its load takes the chart the show computed. It draws
// and tells that one chart only: a chart computed later without a show (a chart file
// loaded) or a date refused leaves it whole as it was.
#include "wheels/OwnedWheelWindow.h"
#include "wheels/WheelTarget.h"
#include "wheels/WheelsState.h"

class QAction;

namespace platform::ui {
class DrawSurface;
} // namespace platform::ui

namespace wheels {

class wheels_small_geo_houses : public OwnedWheelWindow {
    Q_OBJECT
public:
    explicit wheels_small_geo_houses(QWidget* owner = nullptr);
    ~wheels_small_geo_houses() override;

    void Form_Load();
    void Form_Resize() override;
    // The paint on the window; paintWheel draws the same wheel on any target.
    void Form_Paint() override;
    void paintWheel(const WheelTarget& t);
    void Form_Deactivate() override;
    void Form_Unload();
    void Form_MouseUp(int Button, int Shift, double X, double Y) override;

    void mnuPrintWheel_Click();
    void mnuViewEclipses_Click();
    void mnuViewVUZEclipses_Click();
    // Every house-system item: uncheck all, check this one, apply.
    void houseSystemItem_Click(QAction* item);

    // The chart the window draws (taken at its load).
    const HouseWheelChart& chart() const { return chart_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Print_House_Cusp_Labels(const WheelTarget& t);
    void Print_House_Numbers(const WheelTarget& t);
    void Place_House_Wheel_Glyphs(const WheelTarget& t);
    void Clear_House_System_Checks();
    void Apply_House_System_Choice();
    void setScreenScale();

    HouseWheelChart chart_;
};

// The loaded window, or nullptr.
wheels_small_geo_houses* loadedHouseWheel();
// Unloads the window when it is loaded, then loads it afresh and shows it.
void openHouseWheelWindow();
void unloadHouseWheel();

// The house system text of a menu item's objectName ("mnuHouseKoch" -> "Koch"); empty for
// any other name.
QString houseSystemOfItem(const QString& itemName);

} // namespace wheels

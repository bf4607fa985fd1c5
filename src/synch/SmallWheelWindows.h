#pragma once
// The four small wheel windows. wheels_small_geo and wheels_small_helio page through the
// groups of the last synchronization search (S mode: natal-only groups; D mode: natal and
// transit points together, by priority); wheels_small_sym_geo and wheels_small_sym_helio
// through the symmetrical patterns of the last pattern search. F3 and F2 page forward and
// back (with wrap), "Display degrees" toggles degree labels, a right click on a glyph
// writes the point's position into OutputD2; the synchronization wheels' "Interpretations"
// (D mode) opens the synastry report of the group shown.
//
// The openers stage the natal (and transit) longitudes of the window's coordinate in
// twelve equal sign-houses from 90 degrees, with the header lines, then unload the window
// and show it afresh, owned by the main window; every page turn and degree toggle goes
// through them. What a window draws is its own copy, taken at its load: the chart-wheel
// windows' display data and header lines stay as they were.
#include "synch/SmallWheelDrawing.h"
#include "wheels/OwnedWheelWindow.h"

namespace synch {

class SmallWheelWindow : public wheels::OwnedWheelWindow {
    Q_OBJECT
public:
    SmallWheelWindow(SmallWheelKind kind, QWidget* owner);

    void Form_Load();
    void Form_Resize() override;
    void Form_Paint() override;
    void Form_Deactivate() override;
    void Form_MouseUp(int Button, int Shift, double X, double Y) override;
    void mnuForward_Click();
    void mnuBackward_Click();
    void mnuDisplayDegrees_Click();
    void mnuInterpretations_Click();

    // Prints the wheel on one page of the printer (fixed printer scale and fonts), then
    // paints the window again; the window's caption stays.
    void printWheel();
    // Draws the whole wheel on t: the screen branch or, printer true, the printer's.
    void paintWheel(platform::ui::DrawSurface& t, bool printer);

    SmallWheelKind kind() const { return kind_; }
    const SmallWheelData& data() const { return data_; }

private:
    void reopen();

    SmallWheelKind kind_;
    SmallWheelData data_;
    bool Form_Is_Loading = false;
};

class wheels_small_geo : public SmallWheelWindow {
    Q_OBJECT
public:
    explicit wheels_small_geo(QWidget* owner = nullptr)
        : SmallWheelWindow(SmallWheelKind::Geo, owner)
    { }
};
class wheels_small_helio : public SmallWheelWindow {
    Q_OBJECT
public:
    explicit wheels_small_helio(QWidget* owner = nullptr)
        : SmallWheelWindow(SmallWheelKind::Helio, owner)
    { }
};
class wheels_small_sym_geo : public SmallWheelWindow {
    Q_OBJECT
public:
    explicit wheels_small_sym_geo(QWidget* owner = nullptr)
        : SmallWheelWindow(SmallWheelKind::SymGeo, owner)
    { }
};
class wheels_small_sym_helio : public SmallWheelWindow {
    Q_OBJECT
public:
    explicit wheels_small_sym_helio(QWidget* owner = nullptr)
        : SmallWheelWindow(SmallWheelKind::SymHelio, owner)
    { }
};

// The loaded window of a kind, or nullptr.
SmallWheelWindow* loadedSmallWheel(SmallWheelKind kind);

// Opens the window of the kind in its current mode (modeFlagOf): stages the display data
// and reopens the window. The named openers (SmallWheelOpeners.h: Show_Synch_SGL_Window ...
// Show_DHL_Symmetry_Wheel) are this with the kind and mode.
void Show_Small_Wheel(SmallWheelKind kind, bool vuz);

} // namespace synch

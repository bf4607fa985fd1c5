#pragma once
// SiderealForm ("Sidereal Zodiac"): while it is open the chart computation works in a
// sidereal zodiac (Sidereal_On), shifted by the SVP ("SVP (Sidereal Vernal Point)",
// optSiderealType) or by the true ayanamsa ("True Ayanamsa", optProgressionsType); the
// two options are one group, kept in chartdata::session().Current.Sidereal.SVP_Selected for the engine.
// Nothing is recomputed on opening; "Calculate" recomputes, and closing the window
// recomputes in the tropical zodiac.
#include "chartdata/CurrentChart.h"
#include "predictive/ToolWindow.h"

class QPushButton;

namespace platform::ui {
class OptionButton;
} // namespace platform::ui

namespace predictive {

class SiderealForm : public DefaultInstanceWindow<SiderealForm> {
    Q_OBJECT
public:
    explicit SiderealForm(QWidget* owner = nullptr);
    platform::ui::OptionButton* optSiderealType; // index 0
    platform::ui::OptionButton* optProgressionsType; // index 1
    QPushButton* cmdCalculate;

    void cmdCalculate_Click();

protected:
    void Form_Unload() override;
};

// The menu item: unload the window when it is open, show a fresh one (no recalculation).
void openSiderealForm();

// True while "SVP (Sidereal Vernal Point)" is chosen (also when the window is closed).

} // namespace predictive

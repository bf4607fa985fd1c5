#pragma once
// frmArabicParts ("Arabic Part Formulas"): day formulas, night formulas, or the day or
// night by the Sun's place ("Use Western Astrology rules", the default), and "Calculate",
// which reports the 126 parts of the natal chart in a fresh frmDisplayArabicParts.
#include "predictive/ToolWindow.h"

#include <array>

class QPushButton;

namespace platform::ui {
class OptionButton;
} // namespace platform::ui

namespace predictive {

class frmArabicParts : public DefaultInstanceWindow<frmArabicParts> {
    Q_OBJECT
public:
    explicit frmArabicParts(QWidget* owner = nullptr);
    std::array<platform::ui::OptionButton*, 3> optArabicPartFormula {};
    QPushButton* cmdCalculate;

    void cmdCalculate_Click();
};

void openArabicParts();

} // namespace predictive

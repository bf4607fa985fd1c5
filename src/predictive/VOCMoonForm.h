#pragma once
// VOCMoonForm ("Void of Course Moon"): the year and the time zone of the table, whether
// semisextiles, quincunxes and Chiron count, and "Calculate VOC", which builds the table
// (VocMoon.h) with a progress bar and shows it in a fresh frmDisplayVOC.
#include "predictive/ToolWindow.h"

class QPushButton;

namespace platform::ui {
class CheckBox;
class SpinButton;
class TextBox;
} // namespace platform::ui

namespace predictive {

class VOCMoonForm : public DefaultInstanceWindow<VOCMoonForm> {
    Q_OBJECT
public:
    explicit VOCMoonForm(QWidget* owner = nullptr);
    platform::ui::TextBox *txtYear, *txtTZ;
    platform::ui::SpinButton *udYear, *udTZ;
    platform::ui::CheckBox *chkInclude30, *chkInclude150, *chkIncludeChiron;
    QPushButton* cmdCalculateVOC;

    void cmdCalculateVOC_Click() { CalcMoonAspectarian(); }
    // The whole run, from the fields to the report window.
    void CalcMoonAspectarian();
};

// The menu item: opens a fresh window when the natal Moon is selected, else says so.
void openVOCMoonForm();

} // namespace predictive

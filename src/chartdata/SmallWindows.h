#pragma once
// The two small companion windows of the data-entry window: the time-orb filter
// (frmTimeOrbFilter) and the applying-only line window (frmApplyingOnly). Both run their
// unload steps however they are closed (their close box, a command, or the menu's
// unload-and-reopen pattern).
#include <QWidget>
#include <array>

class QPushButton;

namespace platform::ui {
class OptionButton;
class SpinButton;
class TextBox;
} // namespace platform::ui

namespace chartdata {

// frmTimeOrbFilter ("Time Orb Filter"): the time orb in days, hours and minutes, and the
// filter switched on ("On", optOnOff index 0) or off. TimeOrbFilter_On is True while it
// is loaded; closing it recomputes the chart without the filter.
class frmTimeOrbFilter : public QWidget {
    Q_OBJECT
public:
    explicit frmTimeOrbFilter(QWidget* owner = nullptr);
    platform::ui::TextBox *txtDay, *txtHour, *txtMinute;
    platform::ui::SpinButton *udDay, *udHour, *udMinute;
    std::array<platform::ui::OptionButton*, 2> optOnOff {};
    QPushButton* cmdResetTimeOrb;

    void cmdResetTimeOrb_Click();
    void txtDay_Change();
    void txtHour_Change();
    void txtMinute_Change();
    void udHour_Change();
    void udMinute_Change();

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Form_Unload();
    bool unloaded_ = false;
};

// TimeOrbFilter_Orb := days + hours / 24 + minutes / 1440 (of the settings values).
void Find_Value();

// True when the filter applies: the window is loaded with "On" set and InputD's "Exact"
// is ticked.
bool timeOrbFilterApplies();

// frmApplyingOnly ("Applying ONLY"): while open the wheels draw applying aspects only, in
// one width (Applying_Only 1) or with the width by orb (2).
class frmApplyingOnly : public QWidget {
    Q_OBJECT
public:
    explicit frmApplyingOnly(QWidget* owner = nullptr);
    platform::ui::OptionButton *optSingleLineThickness, *optVariableThickness;
    QPushButton* cmdClose;

    void Get_Thickness();
    void cmdClose_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Form_Unload();
    bool unloaded_ = false;
};

void openTimeOrbFilter();
void openApplyingOnly();
void unloadApplyingOnly();

} // namespace chartdata

#pragma once
// "Planet Motion": steps the natal or the transit chart of the StarScope a number of times
// at a chosen pace, so that the bodies move across the fixed stars, and puts back the dates
// and times InputD held when the window opened.
#include <QWidget>
#include <cstdint>

class QLabel;
class QPushButton;

namespace platform::ui {
class SpinButton;
class TextBox;
} // namespace platform::ui

namespace unions {

class frmPlanetMotion : public QWidget {
    Q_OBJECT
public:
    // Form_Load: Stop_Motion = true, periods 10, speed 1, the twelve date fields saved.
    explicit frmPlanetMotion(QWidget* owner = nullptr);
    ~frmPlanetMotion() override;

    platform::ui::TextBox *txtTimePeriods = nullptr, *txtSpeed = nullptr;
    platform::ui::SpinButton *udTimePeriods = nullptr, *udSpeed = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QPushButton *cmdBeginNatalMotion = nullptr, *cmdBeginTransitMotion = nullptr, *cmdStop = nullptr,
                *cmdRestore = nullptr;

    void cmdBeginNatalMotion_Click() { animate(false); }
    void cmdBeginTransitMotion_Click() { animate(true); }
    void cmdStop_Click();
    void cmdRestore_Click();

    // The dates and times saved when the window loaded (natal, then transit).
    struct SavedChartTime {
        std::int16_t Month = 0, Day = 0, Year = 0, Hour = 0, Minute = 0;
        bool Morning = true;
    };
    SavedChartTime savedNatal() const { return natal_; }
    SavedChartTime savedTransit() const { return transit_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The animation: |n| steps of the chosen chart, a pause of 1/speed seconds after each
    // on a monotonic clock while the windows stay responsive; ends early on Stop or when
    // the StarScope is closed.
    void animate(bool transit);
    SavedChartTime natal_, transit_;
};

} // namespace unions

#pragma once
// The information windows, shown modeless and owned by the main window:
// - OutputD2: collected output lines (RichText1, filled from reports/lastpage2.txt by
//   engine/LineLists.h), the aspect data of clicked planets (RichText_Middle, from
//   wheels::Hexagon.Aspect_Data_Text) and symbolism texts (RichText2), side by side.
// - OutputD3: the interpretation texts of aspect-grid clicks (RichText1, from
//   reports/lastpage3.txt by InterpretationList.h).
// - Overflow: points that did not fit on a wheel (RichText1, reports/lastpage4.txt).
// Each is reached through forms::form<>(); its constructor is its load. OutputD2 and
// OutputD3 take their place from the settings (DataOutput2*, DataOutput3*) and store it
// at each layout pass (resize, deactivation) unless minimized or loading; closing one
// releases it and gives the focus to the main window. A double-click in a pane clears it
// and the list behind it.
#include "platform/ui/RichTextBox.h"

#include <QWidget>

class OutputD2 : public QWidget {
    Q_OBJECT
public:
    explicit OutputD2(QWidget* owner = nullptr);

    // The layout pass: RichText1 4880 twips wide, RichText_Middle 6800 while InputD's
    // "Exact" is ticked (else 3700), RichText2 the rest less 120 twips; a window narrower
    // than the two left panes + 120 is widened to them + 520.
    void Form_Resize();
    void Form_Deactivate() { Form_Resize(); }
    void RichText1_DblClick();
    // Empties the aspect data of clicked planets (wheels::Hexagon.Aspect_Data_Text) and the pane.
    void RichText_Middle_DblClick();
    void RichText2_DblClick();

    platform::ui::RichTextBox* RichText1 = nullptr;
    platform::ui::RichTextBox* RichText_Middle = nullptr;
    platform::ui::RichTextBox* RichText2 = nullptr;
    // The coordinate unit of the window (1 = twips); its load and Reset_Output_Lines set it.
    int ScaleMode = 1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool layingOut_ = false;
};

class OutputD3 : public QWidget {
    Q_OBJECT
public:
    explicit OutputD3(QWidget* owner = nullptr);

    // RichText1 fills the window.
    void Form_Resize();
    void Form_Deactivate() { Form_Resize(); }
    // Empties the interpretation lists (both) and the pane.
    void RichText1_DblClick();

    platform::ui::RichTextBox* RichText1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

class Overflow : public QWidget {
    Q_OBJECT
public:
    explicit Overflow(QWidget* owner = nullptr);

    void RichText1_DblClick();

    platform::ui::RichTextBox* RichText1 = nullptr;
    // The coordinate unit of the window (1 = twips); its load and Reset_Overflow_Lines set it.
    int ScaleMode = 1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

namespace interp {

// Connects the engine's line lists (engine::hooks.outputD2, engine::hooks.overflow) to
// the windows, installs chartdata::ChartDataHooks.Reset_Text_Windows (closes OutputD0, OutputD1,
// Overflow and OutputD3, full reset of the line lists and the interpretation lists), the
// wheels' information hooks, the aspect grids' row
// interpretation and the synchronization wheels' report (ReportWindows.h). Start-up
// installs them.
void installInformationWindowHooks();
// The part of it that lets the wheels open OutputD2 and fill its panes (wheels::InfoHooks).
void installWheelInfoHooks();

// Puts the point's text and a line break in front of OutputD2's RichText2 (loading the
// window hidden when it is not loaded). Numbers above Num_Points are transit points.
void Display_Planet_Symbolism(int PointNumber);

} // namespace interp

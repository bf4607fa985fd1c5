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

// The line lists' procedures (the lists themselves: engine/LineLists.h).
// Add_Output_Line appends text to the data list; a full list says "Buffer cannot hold any
// more data." (critical, "Warning!") and takes nothing.
void Add_Output_Line(const QString& text);
// Writes reports/lastpage2.txt from the display list (an empty line, then the newest to
// the oldest line, CR LF each), loads it into OutputD2.RichText1 and shows OutputD2 with
// its aspect-data caption. Does nothing while OutputD2 is minimized (asking opens it,
// hidden) or no line was added since the full reset. A page that cannot be written raises
// platform::RuntimeError.
void Show_Output_Lines();
// Clears the display data list only (the full list stays) and gives OutputD2 the
// ScaleMode its load gives (opening it when it is not open).
void Reset_Output_Lines();
// The same on the overflow list, reports/lastpage4.txt and the window Overflow, which
// the show closes and opens afresh (placed, sized, empty) before loading the page; its
// caption is then "Overflow Planets".
void Add_Overflow_Line(const QString& text);
void Show_Overflow_Lines();
void Reset_Overflow_Lines();

// Installs chartdata::ChartDataHooks.Reset_Text_Windows (closes OutputD0, OutputD1,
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

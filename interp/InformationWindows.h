#pragma once
// The information windows that show the engine's line lists: OutputD2 (collected output
// lines in RichText1, the aspect data of clicked planets in RichText_Middle, symbolism
// texts in RichText2) and Overflow (points that did not fit on a wheel, in RichText1).
// Both are reached through app::form<>() and shown modeless, owned by the main window;
// the filling code writes a page file and loads it into RichText1 (engine/LineLists.h).
// A double-click in RichText1 clears the list behind it and the pane.
#include "platform/ui/RichTextBox.h"

#include <QWidget>

class OutputD2 : public QWidget {
    Q_OBJECT
public:
    explicit OutputD2(QWidget* owner = nullptr);

    void RichText1_DblClick();
    // Empties the aspect data of clicked planets (wheels::Hexagon.Aspect_Data_Text) and the pane.
    void RichText_Middle_DblClick();

    platform::ui::RichTextBox* RichText1 = nullptr;
    platform::ui::RichTextBox* RichText_Middle = nullptr;
    platform::ui::RichTextBox* RichText2 = nullptr;
    // The coordinate unit of the window (1 = twips); its load and Reset_Output_Lines set it.
    int ScaleMode = 1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Puts the aspect data back into the middle pane and sets the caption that says so.
    void resizeEvent(QResizeEvent* event) override;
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
// the two windows, and installs engine::hooks.Reset_Text_Windows (closes Overflow, full
// reset of both lists). Start-up installs them.
void installInformationWindowHooks();
// The part of it that lets the wheels open OutputD2 and fill its panes (wheels::InfoHooks).
void installWheelInfoHooks();

} // namespace interp

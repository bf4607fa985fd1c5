#pragma once
// The natal interpretation window: RichText1 (9 points) with the natal interpretations of
// rows of the point-aspect list, composed from the symbol files (interpstore/SymbolFiles.h). Its menu
// bar has three views of the same row, each appending a fresh composition: "Full",
// "Romance only", "Money only". A row click on DataGrdAspects opens it afresh; a
// double-click empties it. Its place is kept in the settings (natal_interps*), stored at
// each resize and deactivation unless minimized or loading.
#include "platform/ui/RichTextBox.h"

#include <QWidget>

class QMenuBar;

class natal_interps : public QWidget {
    Q_OBJECT
public:
    explicit natal_interps(QWidget* owner = nullptr);

    void Form_Resize();
    void Form_Deactivate() { Form_Resize(); }
    void mnuFull_Click();
    void mnuRomanceOnly_Click();
    void mnuMoneyOnly_Click();
    void RichText1_DblClick();

    QMenuBar* menuBar = nullptr;
    platform::ui::RichTextBox* RichText1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showView(int kind);
};

namespace interp {

// Appends the natal interpretation of row Natal_Interp_Row of DataGrdAspects, composed
// from the group of Natal_Interp_Kind, to natal_interps.RichText1 and sets its caption.
// Does not show the window; nothing when DataGrdAspects is not loaded.
void Display_Natal_Interps();

} // namespace interp

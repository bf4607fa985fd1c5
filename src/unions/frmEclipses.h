#pragma once
// "Select and view planetary eclipses/unions": the bodies of the natal chart on the union
// plane round a primary body or in one of six two-sign windows, with the unions of the
// natal chart found, stepped through and ringed. Opened from the main window's "View
// eclipses/unions".
#include "unions/UnionView.h"

namespace unions {

class frmEclipses : public UnionView {
    Q_OBJECT
public:
    // Form_Load.
    explicit frmEclipses(QWidget* owner = nullptr);

    platform::ui::PictureBox* pic0 = nullptr;

    void Display_pictorial() { redraw(); }
    void Initialize_pic0() { setUpPlane(); }
    void Display_natal_unions() { showUnion(); }
    void Check1_Click(int Index) { bodyBoxClick(Check1[Index], Index + 1); }
    void pic0_MouseUp(int Button, int Shift, double X, double Y) { pictureMouseUp(Button, Shift, X, Y); }
    void cmdSignBySignMinus_Click() { stepWindow(-1); }
    void cmdSignBySignPlus_Click() { stepWindow(1); }
};

} // namespace unions

#pragma once
// The natal union view of frmEclipses walking the natal chart house by house: the plane
// centred on one house of the natal cusps (in the house system of the house wheel), with
// the house heading, its two cusps and their lines. Opened from the house wheel's
// "View house eclipses/unions".
#include "unions/UnionView.h"

namespace unions {

class frmEclipses_houses : public UnionView {
    Q_OBJECT
public:
    // Form_Load.
    explicit frmEclipses_houses(QWidget* owner = nullptr);

    platform::ui::PictureBox* pic0 = nullptr;

    void Display_pictorial() { redraw(); }
    void Initialize_pic0() { setUpPlane(); }
    void Display_natal_unions() { showUnion(); }
    void Check1_Click(int Index) { bodyBoxClick(Check1[Index], Index + 1); }
    void pic0_MouseUp(int Button, int Shift, double X, double Y) { pictureMouseUp(Button, Shift, X, Y); }
    void cmdHouseByHouseMinus_Click() { stepWindow(-1); }
    void cmdHouseByHousePlus_Click() { stepWindow(1); }
};

} // namespace unions

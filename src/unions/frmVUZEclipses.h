#pragma once
// "Select and view VUZ planetary eclipses/unions": the natal bodies (black, yellow on
// black) and the transit bodies (red) on one union plane round a natal primary body or in
// one of six two-sign windows, with the natal-by-transit unions found and stepped through.
// Opened from the main window's "View VUZ eclipses/unions".
#include "unions/UnionView.h"

namespace unions {

class frmVUZEclipses : public UnionView {
    Q_OBJECT
public:
    // Form_Load.
    explicit frmVUZEclipses(QWidget* owner = nullptr);

    platform::ui::PictureBox* pic1 = nullptr;

    void Display_VUZ_pictorial() { redraw(); }
    void Initialize_pic1() { setUpPlane(); }
    void Display_VUZ_unions() { showUnion(); }
    void chkNatalPlanet_Click(int Index) { bodyBoxClick(chkNatalPlanet[Index], Index - 52); }
    void chkTransitPlanet_Click(int Index) { bodyBoxClick(chkTransitPlanet[Index], Index + 1); }
    void pic1_MouseUp(int Button, int Shift, double X, double Y) { pictureMouseUp(Button, Shift, X, Y); }
    void cmdSignBySignMinus_Click() { stepWindow(-1); }
    void cmdSignBySignPlus_Click() { stepWindow(1); }
};

} // namespace unions

#pragma once
// The natal-by-transit union view by house: natal bodies (black, yellow on black) and
// transit bodies (red) round a natal primary body or within one natal house (the house
// heading, its two cusps and their lines), with the natal-by-transit unions found and
// stepped through. Opened from the house wheel's "View house VUZ eclipses/unions" while it
// shows the two charts.
#include "unions/UnionView.h"

namespace unions {

class frmVUZEclipses_houses : public UnionView {
    Q_OBJECT
public:
    // Form_Load.
    explicit frmVUZEclipses_houses(QWidget* owner = nullptr);

    platform::ui::PictureBox* pic1 = nullptr;

    void Display_VUZ_pictorial() { redraw(); }
    void Initialize_pic1() { setUpPlane(); }
    void Display_VUZ_unions() { showUnion(); }
    void chkNatalPlanet_Click(int Index) { bodyBoxClick(chkNatalPlanet[Index], Index - 52); }
    void chkTransitPlanet_Click(int Index) { bodyBoxClick(chkTransitPlanet[Index], Index + 1); }
    void pic1_MouseUp(int Button, int Shift, double X, double Y) { pictureMouseUp(Button, Shift, X, Y); }
    void cmdHouseByHouseMinus_Click() { stepWindow(-1); }
    void cmdHouseByHousePlus_Click() { stepWindow(1); }
};

} // namespace unions

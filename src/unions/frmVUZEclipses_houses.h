#pragma once
// The natal-by-transit union view by house: natal bodies (black, yellow on black) and
// transit bodies (red) round a natal primary body or within one natal house (the house
// heading, its two cusps and their lines), with the natal-by-transit unions found and
// stepped through. Opened from the house wheel's "View house VUZ eclipses/unions" while it
// shows the two charts.
//
// It is the shared union view (UnionView) with natal and transit bodies and house
// windows; an extra body without a glyph shows the first and last characters of its
// abbreviation apart. The accessors below give the shared state this window's names.
#include "unions/UnionView.h"

namespace unions {

class frmVUZEclipses_houses : public UnionView {
    Q_OBJECT
public:
    // Form_Load.
    explicit frmVUZEclipses_houses(QWidget* owner = nullptr);

    platform::ui::PictureBox* pic1 = nullptr;
    QPushButton* cmdHouseByHouseMinus = nullptr; // "Hse by house (-)"
    QPushButton* cmdHouseByHousePlus = nullptr; // "Hse by house (+)"

    void Display_VUZ_pictorial() { redraw(); }
    void Initialize_pic1() { setUpPlane(); }
    void Display_VUZ_unions() { showUnion(); }
    void chkNatalPlanet_Click(int Index) { bodyBoxClick(chkNatalPlanet[Index], Index - 52); }
    void chkTransitPlanet_Click(int Index) { bodyBoxClick(chkTransitPlanet[Index], Index + 1); }
    void pic1_MouseUp(int Button, int Shift, double X, double Y) { pictureMouseUp(Button, Shift, X, Y); }
    void cmdHouseByHouseMinus_Click() { stepWindow(-1); }
    void cmdHouseByHousePlus_Click() { stepWindow(1); }

    // ---- The window's state under its own names (UnionViewState, VUZEclipsesHouses)
    // 0 the range round the primary body, 1..12 that natal house.
    std::int16_t& Selected_House() const { return state().Window_Number; }
    double House_Start() const { return state().House_Window_Start; }
    double House_End() const { return state().House_Window_End; }
    double House_Center() const { return state().House_Window_Centre; }
    double House_Width() const { return state().House_Window_Width; }
    // Natal cusps in house order at 1..12 (slot 13 = slot 1), as the last drawing read them.
    const std::array<double, 14>& System_House_Cusps() const { return state().House_Cusps; }
    std::int16_t Num_Unions() const { return state().Union_Count; }
    std::int16_t Current_Union() const { return state().Current_Union; }
    const std::vector<unionscalc::UnionPair>& Union_List() const { return state().Union_Rows; }
    std::int16_t Background_Color_Mode() const { return state().Background_Index; }
    std::int16_t Printing_Unions() const { return state().Union_Printing; }
    int Primary_Planet_Busy() const { return primaryBusy(); }
};

} // namespace unions

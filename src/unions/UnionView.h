#pragma once
// What the four union windows share: the controls, the plane set-up, the glyph printers,
// the pictorial display, the perimeters, the union search and stepping, the date step,
// the background, printing, "All within range" and the window steps. The windows differ
// in two ways (UnionViewKind): whether they pair the natal chart with itself or with the
// transit chart, and whether they step through sign windows or through the natal houses;
// each window class gives the shared procedures its own names.
//
// Redrawing. Every command ends with the view drawn for the final state of its controls.
// Setting a box or an option from code runs its click handler as a user's click does;
// while a command sets several of them (a union shown, "All within range") the redraws
// they ask for are gathered into one, drawn when the command ends.
#include "unions/UnionsState.h"

#include <QSet>
#include <QString>
#include <QWidget>
#include <array>

class QGridLayout;
class QLabel;
class QPushButton;

namespace platform::ui {
class CheckBox;
class DrawSurface;
class OptionButton;
class PictureBox;
} // namespace platform::ui

namespace unions {

using platform::ui::CheckBox;
using platform::ui::OptionButton;

struct UnionViewKind {
    bool twoCharts = false; // natal bodies against transit bodies
    bool houses = false; // house windows (1..12) instead of sign windows (1..6)
    // An extra body without a glyph shows the first and the last character of its
    // abbreviation Union_Long_Margin apart (the natal-by-transit house view), rather than
    // the abbreviation as one text.
    bool abbreviationApart = false;
};

class UnionView : public QWidget {
    Q_OBJECT
public:
    ~UnionView() override;

    // ---- Controls (indexes as the windows number them; UnionsState.h)
    platform::ui::PictureBox* picture() const { return picture_; }
    std::array<OptionButton*, 2 * N> optPrimaryPlanet {}; // 53..105
    std::array<CheckBox*, N> Check1 {}; // 0..52, one-chart windows
    std::array<CheckBox*, 2 * N> chkNatalPlanet {}; // 53..105, two-chart windows
    std::array<CheckBox*, N> chkTransitPlanet {}; // 0..52, two-chart windows
    QPushButton *cmdApply = nullptr, *cmdAutoFind = nullptr, *cmdNextUnion = nullptr, *cmdPreviousUnion = nullptr;
    QPushButton *cmdNext = nullptr, *cmdPrev = nullptr, *cmdToggleBackgroundColor = nullptr, *cmdPrint = nullptr;
    QPushButton *cmdLargePerimeter = nullptr, *cmdSmallPerimeter = nullptr, *cmdClearPerimeters = nullptr;
    QPushButton* cmdAllWithinRange = nullptr;
    // "Sign by sign (-)/(+)" or "Hse by house (-)/(+)".
    QPushButton *cmdWindowMinus = nullptr, *cmdWindowPlus = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
           *Label6 = nullptr;

    // ---- Handlers common to the four windows
    void cmdApply_Click();
    void cmdAutoFind_Click();
    void cmdNextUnion_Click();
    void cmdPreviousUnion_Click();
    void cmdNext_Click();
    void cmdPrev_Click();
    void cmdToggleBackgroundColor_Click();
    void cmdPrint_Click();
    void cmdLargePerimeter_Click();
    void cmdSmallPerimeter_Click();
    void cmdClearPerimeters_Click();
    void cmdAllWithinRange_Click();
    void optPrimaryPlanet_Click(int Index);
    // Rings the first glyph whose box holds (X, Y): large for Button 1, small otherwise.
    void Draw_Ellipses(float X, float Y, int Button);
    // Print the glyph (or abbreviation) of a body at the canvas's pen and record its size
    // under the slot passed (two-chart windows: transit bodies at point + Num_Points).
    void PrintPlanetGlyph_eclipses(int body);
    void PrintAsteroidGlyph_eclipses(int body);

    // The surface the view draws on: the picture, or the printer while printing.
    platform::ui::DrawSurface* Union_Canvas() const { return canvas_; }
    UnionViewState& state() const { return state_; }
    const UnionViewKind& kind() const { return kind_; }
    // The primary body the view is centred on (the Sun, or Mercury heliocentrically, when
    // no button is set).
    int primaryPoint() const;
    // The number of redraws so far (tests count how many a command makes).
    int redrawCount() const { return redrawCount_; }

protected:
    UnionView(
        QWidget* owner, const UnionViewKind& kind, UnionViewState& state, const QString& name, const QString& caption);

    // Form_Load: names the extra bodies in use, the box of point 20, black background,
    // whole plane; then the first drawing.
    void loadWindow();
    // The window's display procedure (Display_pictorial, Display_VUZ_pictorial).
    void redraw();
    // The plane set-up (Initialize_pic0, Initialize_pic1).
    void setUpPlane();
    // Shows the current union (Display_natal_unions, Display_VUZ_unions).
    void showUnion();
    // A body box clicked (Check1_Click, chkNatalPlanet_Click, chkTransitPlanet_Click).
    void bodyBoxClick(CheckBox* box, int point);
    // The picture's mouse button released (pic0_MouseUp, pic1_MouseUp).
    void pictureMouseUp(int Button, int Shift, double X, double Y);
    // Sign by sign / house by house, one window on or back.
    void stepWindow(int step);

    // 1 while the view corrects the primary button itself (the button's handler is quiet).
    int primaryBusy() const { return optionsBusy_; }

    // The window's plain caption (without the union counter).
    QString plainCaption_;

private:
    class RedrawBatch;
    friend class RedrawBatch;

    void buildControls();
    void drawView();
    bool helioMode() const;
    void correctPrimary();
    double centreLongitude(int primary);
    void computeNatalHouses();
    void drawWindowHeading(double centre);
    void drawDegreeLabel(double longitude, double column, double y);
    void placeGlyph(int slot, int point, double x, double y);
    void setNatalInk();
    CheckBox* natalBox(int point) const;
    CheckBox* transitBox(int point) const { return chkTransitPlanet[point - 1]; }
    void setPlaneScale();

    const UnionViewKind kind_;
    UnionViewState& state_;
    platform::ui::PictureBox* picture_ = nullptr;
    platform::ui::DrawSurface* canvas_ = nullptr;
    // 1 while the view selects a primary button itself (Union_Options_Busy,
    // Primary_Planet_Busy): the button's click handler then does nothing.
    int optionsBusy_ = 0;
    int batchDepth_ = 0;
    bool redrawPending_ = false;
    bool drawing_ = false;
    int redrawCount_ = 0;
    // Messages of the house computation already shown by this window (a latitude beyond
    // the polar circle is told once, not at every redraw).
    QSet<QString> houseMessagesShown_;
};

// The window number's upper end: 6 sign windows or 12 houses.
int Window_Count(const UnionViewKind& kind);

} // namespace unions

#pragma once
// "Vesk StarScope": the fixed stars with the natal (and transit) bodies on one half of the
// zodiac (StarScope_routines draws it), the two halves, the star-label modes, "VUZ/natal
// only" for the transit bodies, the natal and transit step buttons, "Planet Motion" and
// "Print". Opened from the main window's "Vesk StarScope".
#include <QImage>
#include <QWidget>
#include <array>

class QLabel;
class QPushButton;

namespace platform::ui {
class CheckBox;
class PictureBox;
} // namespace platform::ui

namespace unions {

class frmStarScope : public QWidget {
    Q_OBJECT
public:
    // Form_Load.
    explicit frmStarScope(QWidget* owner = nullptr);
    ~frmStarScope() override;

    platform::ui::PictureBox* pic0 = nullptr;
    QPushButton *cmdVirLeoCanGemTauAri = nullptr, *cmdPisAquCapSagScoLib = nullptr;
    std::array<QPushButton*, 3> cmdStarScopeState {};
    platform::ui::CheckBox* chkVUZ = nullptr;
    QPushButton *cmdNext_Natal = nullptr, *cmdPrev_Natal = nullptr, *cmdNext_Transit = nullptr,
                *cmdPrev_Transit = nullptr;
    QPushButton *cmdPlanetMotion = nullptr, *cmdPrint = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;

    void cmdVirLeoCanGemTauAri_Click();
    void cmdPisAquCapSagScoLib_Click();
    void cmdStarScopeState_Click(int Index);
    void chkVUZ_Click();
    void cmdNext_Natal_Click() { step(QStringLiteral("n"), 1); }
    void cmdPrev_Natal_Click() { step(QStringLiteral("n"), -1); }
    void cmdNext_Transit_Click() { step(QStringLiteral("t"), 1); }
    void cmdPrev_Transit_Click() { step(QStringLiteral("t"), -1); }
    void cmdPlanetMotion_Click();
    // Asks "Continue print?", then prints the window's image for the paper (paperImage) on
    // one landscape page; a cancelled printer dialog prints nothing.
    void cmdPrint_Click();
    // The window as printed: its controls on white, the strip in paper colours (white
    // background, black text, grey grid, blue natal and red transit bodies), at the
    // window's size and pixel ratio. The window itself is not redrawn.
    QImage paperImage() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Sets the chart to move in InputD's txtNatTran and steps it; the recomputation's
    // refresh of the open windows redraws the view.
    void step(const QString& chart, int direction);
    bool unloaded_ = false;
};

void openStarScope(); // the main window's "Vesk StarScope"

} // namespace unions

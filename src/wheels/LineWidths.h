#pragma once
// Two small windows of the wheel display. frmChangeLineWidths sets the four pen widths the
// printed wheels use (aspect lines, ring circles, declination hexagon, conjunction arcs),
// each kept within 1..12 while typed; "Apply above values" stores them, "Restore default
// values" stores 1, 1, 2 and 12 at once. frmDisplaySinglePlanetAspectsOnly stands open while
// the large wheels draw the aspect lines of one chosen point only: opening it switches that
// mode on, closing it switches it off (the point is chosen in the position grids).
#include <QWidget>
#include <array>

class QLabel;
class QPushButton;

namespace platform::ui {
class TextBox;
}

namespace wheels {

class frmChangeLineWidths : public QWidget {
    Q_OBJECT
public:
    explicit frmChangeLineWidths(QWidget* owner = nullptr);

    void Form_Load();
    void txtLineWidth_GotFocus(int Index);
    void txtLineWidth_KeyPress(int Index, int& KeyAscii);
    void txtLineWidth_Change(int Index);
    void cmdApply_Click();
    void cmdRestoreDefaults_Click();

    std::array<QLabel*, 4> Label1 {};
    std::array<platform::ui::TextBox*, 4> txtLineWidth {};
    QPushButton* cmdRestoreDefaults = nullptr;
    QPushButton* cmdApply = nullptr;
};

class frmDisplaySinglePlanetAspectsOnly : public QWidget {
    Q_OBJECT
public:
    explicit frmDisplaySinglePlanetAspectsOnly(QWidget* owner = nullptr);
    ~frmDisplaySinglePlanetAspectsOnly() override;

    void Form_Load();
    void Form_Unload();

    QLabel* Label1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool unloaded_ = false;
};

// The main window's menu items: open the dialog, and (re)open the notice.
void openChangeLineWidths();
void openSinglePlanetAspectsOnly();

} // namespace wheels

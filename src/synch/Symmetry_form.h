#pragma once
// Symmetry_form ("Symmetrical Patterns"): the symmetrical-pattern search over the points
// of the synch planet file in use (or of the planet-list window), 3-planet or 4-planet,
// and the buttons that page through the patterns on the small symmetry wheels.
// frmSetSymOrbs ("Set symmetrical orbs"): the search's two orbs.
#include <QWidget>
#include <array>

class QLabel;
class QPushButton;

namespace platform::ui {
class OptionButton;
class TextBox;
} // namespace platform::ui

namespace synch {

class Symmetry_form : public QWidget {
    Q_OBJECT
public:
    explicit Symmetry_form(QWidget* owner = nullptr);

    std::array<platform::ui::OptionButton*, 2> optNumPlanets {};
    QPushButton *cmdSelect_Sym_Planets, *cmdLoadSynchFiles, *cmdCalcSymmetricalPatterns;
    QPushButton *cmdLoadSGLWindow, *cmdLoadDGLWindow, *cmdLoadSHLWindow, *cmdLoadDHLWindow;

    void cmdSelect_Sym_Planets_Click();
    void cmdLoadSynchFiles_Click();
    void cmdCalcSymmetricalPatterns_Click();
    void cmdLoadSGLWindow_Click();
    void cmdLoadDGLWindow_Click();
    void cmdLoadSHLWindow_Click();
    void cmdLoadDHLWindow_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
};

class frmSetSymOrbs : public QWidget {
    Q_OBJECT
public:
    explicit frmSetSymOrbs(QWidget* owner = nullptr);

    platform::ui::TextBox *txtOrb_gl, *txtOrb_hl;
    QLabel *Label3, *Label4, *Label6;
    QPushButton* cmdApply;

    // Sym_Orb_Geo and Sym_Orb_Helio from the boxes (a box without a number gives 0).
    void cmdApply_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
};

// Reads the synch planet file in use (OutputNameFile_SynchOpt; the caller has made sure
// it exists) into the point lists of the symmetry search: every line holding "-n" or "-t"
// into Synch_Planet_List, every line holding "-n" into Synch_Natal_Planet_List, at most
// Max_Synch_Entries each, counted in Sym_Planet_Count and Sym_Natal_Planet_Count (the
// synchronization counts stay). Symmetry_form's caption names the file.
void Load_Symmetry_Planet_List();

// The main window's menu commands: unload and show anew.
void openSymmetry_form();
void openfrmSetSymOrbs();

} // namespace synch

#pragma once
// PlanetPriorities_Opt ("Synch Planet Priorities"): the weights of the first 20 chart
// points, natal and transit, with which the synchronization rating weighs every group it
// finds. Ten groups of priority files (.ord): five named files, group6.ord .. group9.ord,
// and a file of the user's choice as group 10. Closing the window, APPLY and both saves
// store the boxes into Planet_Priorities.
#include <QWidget>
#include <array>

class QLabel;
class QPushButton;

namespace platform::ui {
class TextBox;
}

namespace synch {

class PlanetPriorities_Opt : public QWidget {
    Q_OBJECT
public:
    explicit PlanetPriorities_Opt(QWidget* owner = nullptr);

    // Control arrays by index: natal point p at p - 1, transit point p at Num_Points + p - 1
    // (only the 40 rows of points 1..20 exist; the other entries stay nullptr).
    static constexpr int Row_Count = 2 * 53;
    std::array<platform::ui::TextBox*, Row_Count> txt3D_Values {};
    std::array<QLabel*, Row_Count> lbl3D_Values {};
    std::array<QPushButton*, 10> cmdGroup1 {};
    QLabel *Label1, *Label3, *lblCurrentGroup, *lblGroupNumber;
    QPushButton *cmdSaveGroup, *cmdSave, *cmdLoad, *cmdApply, *cmdHelp;

    void cmdGroup1_Click(int Index);
    void cmdLoad_Click();
    void cmdSaveGroup_Click();
    void cmdSave_Click();
    void cmdApply_Click();
    void cmdHelp_Click();
    // Every box into Planet_Priorities (its leading number, 0 for an empty box, held
    // within the 16-bit range).
    void Record_3D_Values();

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Form_Load();
    void Form_Unload();
    void fillBoxes();
    void showSaveGroupCaption();
    // The 40 lines, an empty line and the closing line, from the boxes.
    QStringList priorityFileLines() const;
    bool unloaded_ = false;
};

// The file of a priority group (1..10) in the program folder: GeneralUse.ord,
// RomanceCompatibility.ord, RomanceTransits.ord, FinancialCompatibiity.ord,
// FinancialTransits.ord, group6.ord .. group10.ord.
QString priorityGroupFile(int group);

// Unload and show anew (Synch_Ratings), unload ("Wizard/Synch").
void openPlanetPriorities_Opt();
void unloadPlanetPriorities_Opt();

} // namespace synch

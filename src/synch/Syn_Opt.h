#pragma once
// Syn_Opt ("Select Planets for Synchronization"): which natal and which transit points
// take part in the synchronization and symmetry searches. The ticks are Synch_Opts; Apply
// (which also runs on every load of the window and of a group) turns them into the point
// lists of the searches, and from then on the searches take their lists from here
// (Synch_From_Form). Groups live in .syn files; of their buttons only "Load Synch File"
// (group 10, a file of the user's choice) is visible, with "Save As" and "Apply".
#include <QList>
#include <QStringList>
#include <QWidget>
#include <array>

class QLabel;
class QPushButton;

namespace platform::ui {
class CheckBox;
}

namespace synch {

class Syn_Opt : public QWidget {
    Q_OBJECT
public:
    static constexpr int Box_Count = 2 * 53;
    explicit Syn_Opt(QWidget* owner = nullptr);

    // Box k: natal point k + 1 (k < Num_Points), else transit point k + 1 - Num_Points.
    std::array<platform::ui::CheckBox*, Box_Count> Check1 {};
    QLabel *Label1, *Label2, *Label3, *Label4, *lblCurrentGroup, *lblGroupNumber;
    std::array<QPushButton*, 10> cmdGroup1 {};
    QPushButton *cmdSaveGroup, *cmdSave, *cmdLoad, *cmdApply, *Command7;

    // Enables a box when its point is shown (Geo_Opts) and in use, ticks it when enabled
    // and selected in Synch_Opts.
    void SetCheckBoxes();
    // Synch_Opts from the boxes.
    void SetSyn_OptFlags();
    void Check1_Click(int Index);
    void cmdGroup1_Click(int Index);
    void cmdLoad_Click();
    void cmdSaveGroup_Click();
    void cmdSave_Click();
    // Synch_Opts and both point lists (natal boxes, then all boxes) from the boxes.
    void cmdApply_Click();
    void Command7_Click();

    // The entry name of a box: its caption in lower case without an extra-body prefix.
    QString entryName(int box) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Form_Load();
    bool unloaded_ = false;
};

// Unload and show anew (the main window's menu, Synch_Ratings and Symmetry_form), unload
// ("Wizard/Synch").
void openSyn_Opt();
void unloadSyn_Opt();
// The check boxes of Syn_Opt in index order (the window is loaded when it is not).
void synOptBoxes(QStringList& captions, QList<bool>& ticked);

} // namespace synch

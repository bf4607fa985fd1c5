#pragma once
// The three point-selection dialogs of one design: Geo_Opt (Geo_Opts, the points computed,
// shown and searched; ten groups in group1.sel ..), Crucial_Opt (Crucial_Opts; ten groups in
// group1.cru ..) and Blue_Opt (Blue_Opts; .blu files of the user's choice), and the small
// window frmBluePlanetsMessage that stands open while the blue display is on.
//
// Each dialog has one control array Check1 of 106 boxes: box i shows character i + 1 of
// its selection string (boxes 0..52 natal points 1..53, 53..105 transit points 1..53).
// Boxes of points beyond those in use exist hidden. Setting a box from code raises
// Check1_Click as a user's click does; in Geo_Opt a natal switch point's click is mirrored
// into InputD's point switches. All three run their unload steps however they close.
#include <QWidget>
#include <array>

class QLabel;
class QPushButton;

namespace platform::ui {
class CheckBox;
}

namespace chartdata {

class PointSelectionDialog : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Geo, Crucial, Blue };
    static constexpr int Box_Count = 106;

    Kind kind() const { return kind_; }

    std::array<platform::ui::CheckBox*, Box_Count> Check1 {};
    QLabel *Label1, *Label2, *Label3, *Label4;
    QPushButton *cmdApply, *cmdLoad, *cmdSave, *cmdHelpButton;
    // Geo_Opt and Crucial_Opt only (nullptr in Blue_Opt).
    QLabel *lblCurrentGroup = nullptr, *lblGroupNumber = nullptr;
    std::array<QPushButton*, 10> cmdGroup1 {};
    QPushButton* cmdSaveGroup = nullptr;
    QPushButton* cmdClose = nullptr; // Crucial_Opt only, hidden

    // Selection string -> boxes, in ascending box order (each change raises Check1_Click).
    void SetCheckBoxes();
    // Boxes -> selection string (SetGeo_OptFlags, SetCrucial_OptFlags, SetBlue_OptFlags).
    void setOptFlags();
    void Check1_Click(int Index);
    void cmdGroup1_Click(int Index);
    void cmdSaveGroup_Click();
    void cmdLoad_Click();
    void cmdSave_Click();
    void applyClick();
    void helpClick();

protected:
    PointSelectionDialog(QWidget* owner, Kind kind);
    void Form_Load();
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QString& selection() const;
    std::int16_t& groupNumber() const;
    std::array<QString, 11>* groupTable() const;
    QString& pathVariable() const;
    QString ending() const; // ".sel", ".cru", ".blu"
    void Form_Unload();
    // Unloads this dialog and shows a fresh one (after a load that named unknown points).
    void reopen();
    void showGroupNumber(bool accessKey);

    Kind kind_;
    bool unloaded_ = false;
};

// "Select Planetary Body Options": Geo_Opts and its groups; Apply recomputes the charts.
class Geo_Opt : public PointSelectionDialog {
    Q_OBJECT
public:
    explicit Geo_Opt(QWidget* owner = nullptr);
    void SetGeo_OptFlags() { setOptFlags(); }
    void Command1_Click() { applyClick(); }
    void Command7_Click() { helpClick(); }
};

// "Select Crucial Planet Options": Crucial_Opts and its groups; Apply redraws the wheels.
class Crucial_Opt : public PointSelectionDialog {
    Q_OBJECT
public:
    explicit Crucial_Opt(QWidget* owner = nullptr);
    void SetCrucial_OptFlags() { setOptFlags(); }
    void cmdOK_Click() { applyClick(); }
    void cmdHelp_Click() { helpClick(); }
    void cmdClose_Click();
};

// "Select Planets to Display in Blue": Blue_Opts; Apply only stores the boxes.
class Blue_Opt : public PointSelectionDialog {
    Q_OBJECT
public:
    explicit Blue_Opt(QWidget* owner = nullptr);
    void SetBlue_OptFlags() { setOptFlags(); }
    void cmdOK_Click() { applyClick(); }
    void cmdHelp_Click() { helpClick(); }
};

// "Blue planets are now blue": closing it (its button or its close box) turns the blue
// display off and recomputes the charts.
class frmBluePlanetsMessage : public QWidget {
    Q_OBJECT
public:
    explicit frmBluePlanetsMessage(QWidget* owner = nullptr);
    QPushButton* cmdBackToNormal;
    void cmdBackToNormal_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Form_Unload();
    bool unloaded_ = false;
};

// The main window's menu commands.
void openGeoOpt();
void openCrucialOpt();
void openBlueOpt();
// "Display blue planets": shows frmBluePlanetsMessage, turns the blue display on, loads
// what the selected points lack and recomputes.
void Display_Blue_Planets();

} // namespace chartdata

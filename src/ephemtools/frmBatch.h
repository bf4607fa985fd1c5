#pragma once
// The fixed-point batch (".fix file"): the points of a .fix file in two lists; in one run
// the fixed-point ephemeris sets of several points ("1-planet ephems") or of the midpoints
// of one point with several others ("Midpoint ephems"), text day files into the program
// folder's fixed_ascii, binary files into the folder chosen. Opened from the ephemeris
// workshop's menu "Batch Fixed".
#include "ephemtools/FixedEphems.h"
#include "ephemtools/WorkshopForms.h"

#include <QWidget>
#include <array>
#include <optional>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;

namespace platform::ui {
class CheckBox;
class ListBox;
class OptionButton;
} // namespace platform::ui

namespace ephemtools {

class frmBatch : public WorkshopToolWindow<frmBatch> {
    Q_OBJECT
public:
    explicit frmBatch(QWidget* owner = nullptr);

    std::array<platform::ui::OptionButton*, 2> optEphemType {};
    platform::ui::ListBox* lst_p1 = nullptr;
    platform::ui::ListBox* lst_p2 = nullptr;
    platform::ui::CheckBox* chk_Underscore = nullptr;
    std::array<QGroupBox*, 3> Frames {}; // Frame1 .. Frame3
    std::array<platform::ui::OptionButton*, 3> optAbbrev_1 {};
    std::array<platform::ui::OptionButton*, 3> optAbbrev_2 {};
    std::array<platform::ui::OptionButton*, 3> optAbbrev_3 {};
    QPushButton* cmdLoadFile = nullptr;
    QPushButton* cmdCreateFixedBinaryEphems = nullptr;
    QLabel* Label1 = nullptr;

    // The points of the .fix file loaded, in file order (entry k of both lists).
    const std::vector<FixPoint>& Fix_Points() const { return points_; }

    // The open dialog for a .fix file: the chosen path (see showFixFileDialog).
    std::optional<QString> GetFIXFileFilename();
    // Output_Ephem_Name of the set of the two points (P1 unused in "1-planet ephems").
    void GetName_of_EphemFile_FIXED(const QString& ephem_filename1, const QString& ephem_filename2);
    // Selected_Files: the lst_p1 entry, then the lst_p2 entries (as list indexes in text);
    // Num_Selected_Files 0 unless exactly one lst_p1 entry is selected.
    void GetSelectedFiles_fixed_batch();
    void cmdLoadFile_Click();
    void cmdCreateFixedBinaryEphems_Click();

private:
    void status(const QString& text);
    std::vector<FixPoint> points_;
};

// The workshop menu item "Batch Fixed": any open batch window unloaded, a fresh one shown.
frmBatch* openFixedBatch(QWidget* owner);

} // namespace ephemtools

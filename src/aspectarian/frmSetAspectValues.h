#pragma once
// The window "Load/Save/Set Aspect Values": a Pos box (a positive whole number) and a Neg
// box (a signed number) for each of the eleven kinds of aspect, once for aspects in
// general and once for aspects in which Saturn takes part. Typing into one box of a row
// empties its partner; Apply puts the boxes into the value tables; Load and Save read and
// write the box texts as an aspect value file (.qqq) in the folder qqq. It opens with all
// boxes empty, whatever the tables hold.
#include "aspectariancalc/AspectValues.h"

#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>

class QLabel;
class QPushButton;

namespace platform::ui {
class TextBox;
} // namespace platform::ui

namespace aspectarian {

class frmSetAspectValues : public QWidget {
    Q_OBJECT
public:
    explicit frmSetAspectValues(QWidget* owner = nullptr);

    std::array<QLabel*, 6> lblLabel1 {};
    std::array<QLabel*, aspectariancalc::Aspect_Value_Kinds> lblAspects {}, lblSaturnAspects {};
    std::array<platform::ui::TextBox*, aspectariancalc::Aspect_Value_Kinds> txtPosValue {}, txtNegValue {},
        txtPosSaturnValue {}, txtNegSaturnValue {};
    QPushButton *cmdLoadFile, *cmdSaveFile, *cmdApply, *cmdClear, *cmdClearSaturn;

    // The file dialog: load_save 0 chooses a file to load, any other value one to save.
    // The chosen path, also put into Aspect_Value_File_Name and (its folder)
    // Aspect_Value_Folder; nothing when cancelled or when the file to load is refused (no
    // ordinary file, or larger than an aspect value file: a message says why).
    std::optional<QString> GetQQQFileFilename(std::int16_t& load_save);

    void cmdApply_Click();
    void cmdClear_Click();
    void cmdClearSaturn_Click();
    void cmdLoadFile_Click();
    void cmdSaveFile_Click();

    // The 22 rows of box texts (general rows, then Saturn rows), and setting them as a
    // load does: Pos first, then Neg, each through its Change rule.
    aspectariancalc::AspectValueBoxes boxTexts() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The file dialog of a load (0) or save (1): false when cancelled; else the chosen path
    // and its file name.
    bool chooseFile(std::int16_t load_save, QString& path, QString& name);
    // Change of a box: empties the other box of its row (guarded by Text_Window_Resizing).
    void partnerChange(platform::ui::TextBox* partner);
};

// The menu item "Set aspect values" and the graph's "&Load aspect value data/file": the
// window anew.
void openSetAspectValues();

} // namespace aspectarian

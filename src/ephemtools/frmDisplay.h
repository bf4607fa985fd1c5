#pragma once
// The fixed-point list editor (".fix file"): a .fix file in a text box to edit, load and
// save, and the fixed-point ephemeris set of the point whose name the user highlights:
// eight text day files into the fixed text folder, then the four binary files into the
// folder chosen. Opened from the ephemeris workshop's menu "Create Fixed".
#include "ephemtools/WorkshopForms.h"

#include <QWidget>
#include <cstdint>
#include <optional>

class QLabel;
class QPushButton;

namespace platform::ui {
class RichTextBox;
}

namespace ephemtools {

class frmDisplay : public WorkshopToolWindow<frmDisplay> {
    Q_OBJECT
public:
    explicit frmDisplay(QWidget* owner = nullptr);

    platform::ui::RichTextBox* RichText1 = nullptr;
    QPushButton* cmdLoadFile = nullptr;
    QPushButton* cmdSaveAsFile = nullptr;
    QPushButton* cmdCreateFixedEphems = nullptr;
    QLabel* Label1 = nullptr;

    // The .fix dialog: load_save 0 titles it for loading, any other value for saving; a
    // save dialog either way. The chosen path (see showFixFileDialog).
    std::optional<QString> GetFIXFileFilename(std::int16_t load_save);
    void cmdLoadFile_Click();
    void cmdSaveAsFile_Click();
    void cmdCreateFixedEphems_Click();

protected:
    void Form_Resize() override;

private:
    // The file's text in the text box; false (after the message naming the reason) for a
    // file that cannot be a fixed-point list (no ordinary file, too large), which is not read.
    bool showFixFile(const QString& path);
    int rightColumn_ = 0; // width of the buttons' column right of the text box
};

// The workshop menu item "Create Fixed": any open editor unloaded, a fresh one shown.
frmDisplay* openFixedDisplay(QWidget* owner);

} // namespace ephemtools

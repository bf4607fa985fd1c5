#pragma once
// The two help viewers, one design for two plain-text help files in the program folder:
// frmHelpFiles ("Help", help.txt, from the main menu's Help) and frmHelpMidpointFiles
// ("Help - Midpoints", HelpMidpoint.txt, from the Help button of the midpoint and
// extra-body selection). The text is free to edit and reaches a file only through
// "Save help file"; the file last loaded or saved stays the window's file for the run
// (interp::TextFiles), so a reopened window shows it again. Both are reached through
// forms::form<>(); the constructor is the load, closing releases the window and gives the
// focus to the main window.
#include "interp/InterpState.h"

#include <QString>
#include <QWidget>
#include <optional>

class QPushButton;

namespace platform::ui {
class RichTextBox;
}

namespace interp {

// What tells the two help viewers apart.
struct HelpViewerKind {
    const char* objectName;
    const char* designCaption; // caption before the load names the file
    const char* defaultFile; // in the program folder
    const char* captionPrefix; // + file name after a load or save
    const char* filter;
    const char* loadTitle;
    const char* saveTitle;
    QString TextWindowFiles::*path;
    QString TextWindowFiles::*folder;
};

// The file dialog of a help viewer on the main window's shared dialog: load_save 0 opens,
// any other value saves. Accepted: the chosen path and its folder become the viewer's
// (TextFiles), and the path is returned; cancelled, or a file to load that is there but
// cannot be read (a message says why): nothing, and both stay.
std::optional<QString> GetHELPFileFilename(int load_save);
std::optional<QString> GetHELP_Midpoint_FileFilename(int load_save);

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    // "Edit/Load help file": the open dialog, then the chosen file in the pane (when it
    // exists) and its name in the caption. A file that cannot be read is reported and the
    // window's file stays the one before.
    void cmdLoadFile_Click();
    // "Save help file": the save dialog, then the pane's text written to the chosen file
    // and its name in the caption. A failed write is reported and changes nothing.
    void cmdSaveAsFile_Click();
    // The layout pass (not while minimized): the pane fills the window right of the buttons.
    void Form_Resize();
    void Form_Deactivate() { Form_Resize(); }

    QPushButton* cmdLoadFile = nullptr;
    QPushButton* cmdSaveAsFile = nullptr;
    platform::ui::RichTextBox* RichText1 = nullptr;

protected:
    HelpViewer(QWidget* owner, const HelpViewerKind& kind);
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showFileName(const QString& path);
    // The dialog (0 open, else save), then the load or the save; a failure restores the
    // window's file.
    void fileCommand(int load_save);
    const HelpViewerKind& kind_;
};

} // namespace interp

class frmHelpFiles : public interp::HelpViewer {
    Q_OBJECT
public:
    explicit frmHelpFiles(QWidget* owner = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
};

class frmHelpMidpointFiles : public interp::HelpViewer {
    Q_OBJECT
public:
    explicit frmHelpMidpointFiles(QWidget* owner = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
};

namespace interp {
// The menu item and the selection window's Help button: any earlier instance unloaded, a
// fresh one shown modeless, owned by the main window.
void openHelpFiles();
void openHelpMidpointFiles();
} // namespace interp

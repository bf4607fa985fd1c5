#pragma once
// "View/Modify up to 3 Files": three panes one above the other, each with its own load and
// save-as buttons, for text files of any kind (shown as plain text, a rich-text file with
// its markup). The file of pane 0 is named in the window caption ("Top file = "), those of
// panes 1 and 2 in Label2 and Label3 ("File = "). The panes' paths live in
// interp::TextFiles.ReadFiles_Paths for the run, so a new window's dialogs start at the
// previous files; the window itself starts empty and saves nothing on its own. A file is
// read as UTF-8 when it is UTF-8 (or carries a byte-order mark), else in single bytes, and
// its pane is saved in the encoding it was read in (a pane never loaded, or plain ASCII,
// in single bytes). Reached through forms::form<>(); the constructor is the load.
#include "platform/TextFile.h"

#include <QWidget>
#include <array>

class QLabel;
class QPushButton;

namespace platform::ui {
class RichTextBox;
}

class frmReadFiles : public QWidget {
    Q_OBJECT
public:
    explicit frmReadFiles(QWidget* owner = nullptr);

    // The open dialog ("Load text file", every file), then the chosen file in pane Index
    // and its name in the pane's caption. A chosen file that is missing changes neither;
    // one that cannot be read, or is larger than 16 MB, is reported and the pane's path
    // stays the one before.
    void LoadfrmReadFiles(int Index);
    // The save dialog, proposing the pane's file, with the pattern "*." + the text after
    // the last "." of that path ("*.*" when it has none or is empty), then the pane's text
    // written to the chosen file and its name in the caption. A failed write is reported
    // and changes nothing.
    void SavefrmReadFiles(int Index);
    void cmdLoadFile_Click(int Index);
    void cmdSaveAsFile_Click(int Index);
    // The layout pass (not while minimized): in the normal state the window's height is
    // held at 10280 twips; the panes take the window's width less the button column.
    void Form_Resize();
    void Form_Deactivate() { Form_Resize(); }

    std::array<QPushButton*, 3> cmdLoadFile {};
    std::array<QPushButton*, 3> cmdSaveAsFile {};
    std::array<platform::ui::RichTextBox*, 3> RichText {};
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showFileName(int Index, const QString& path);
    bool layingOut_ = false;
    // How each pane's file was written, for writing it back.
    std::array<platform::TextEncoding, 3> paneEncodings_ {};
};

namespace interp {
// The save pattern of a path: "*." + everything after its last "." (folder separators
// included), or "*.*" when it holds no "." or is empty.
QString readFilesSavePattern(const QString& path);
// The menu item "Read/save text files".
void openReadFiles();
} // namespace interp

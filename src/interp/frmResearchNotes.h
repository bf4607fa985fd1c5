#pragma once
// The research notes window frmResearchNotes ("Research Notes"): free notes on the chart
// pair in hand. "Save As" writes them with the chart into a scrambled notes file (*.rch,
// interpstore/NotesFile.h); "Load" reads one back, which also puts its chart into InputD
// and recomputes it; "Print" prints the wheel in use with the notes below it on the current
// printer; "Encrypt" saves the same content as dbase/lesson file N (1..24), scrambled with
// alphabet N, for the lesson viewer frmLessonDisplay. The window keeps its place in the
// frmResearchNotes settings.
#include "platform/ui/RichTextBox.h"

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

class QAction;
class QMenu;
class QMenuBar;

namespace interp {

// The research-notes file dialog on the main window's shared dialog: load_save 0 opens,
// any other value saves. The chosen path, also put into OutputNameFileRESEARCH and (its
// folder) Research_Folder; nothing when cancelled or when a file to load cannot be read (no
// ordinary file, larger than a notes file: a message says why; both then unchanged).
std::optional<QString> GetRESEARCHFileFilename(std::int16_t load_save);

// Writes the pane's notes with InputD's chart pair as a notes file at path, scrambled with
// Scrambler_Alphabet_Index, whole (temporary file, then rename). A chart InputD cannot
// write, or a file that cannot be written, is reported and nothing is written.
void Write_Notes_File(const QString& path, const QString& notes);

// Reads a notes file written with Scrambler_Alphabet_Index into the pane: its chart into
// InputD, recomputed, and its notes into pane. A file that cannot be read, or whose content
// is not a notes file for that alphabet (a lesson read under another number), is reported
// and changes nothing; a chart block the chart reader refuses leaves the pane as it was.
void Read_Notes_File(const QString& path, platform::ui::RichTextBox& pane);

// The printed notes below the wheel: the lines of text broken to width as the printout
// breaks them (a line wider than width breaks before the last of " \"+*#-$|/([\\~{'`" or
// after the last of ",.:;!<>?=%&" that fits; a blank break character is dropped, the others
// start the next line; no break character: the line stays whole). measure gives a text's
// width.
QStringList Break_Notes_Line(const QString& line, double width, const std::function<double(const QString&)>& measure);

} // namespace interp

// The lesson viewer frmLessonDisplay ("DBase/Lessons"): its Load menu reads dbase/lesson
// file N (1..24) with alphabet N into the pane, and the file's chart becomes the chart in
// hand, recomputed. It saves nothing. The window keeps its place in the frmLessonDisplay
// settings.
class frmLessonDisplay : public QWidget {
    Q_OBJECT
public:
    explicit frmLessonDisplay(QWidget* owner = nullptr);

    void mnuLoad_Click(int Index);
    void Form_Resize();
    void Form_Deactivate() { Form_Resize(); }
    void RichText1_KeyUp() { }

    QMenuBar* menuBar = nullptr;
    QMenu* mnuMainLoad = nullptr;
    QAction* mnuLoad[25] {}; // 1..24
    platform::ui::RichTextBox* RichText1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

class frmResearchNotes : public QWidget {
    Q_OBJECT
public:
    explicit frmResearchNotes(QWidget* owner = nullptr);

    void mnuLoad_Click();
    void mnuSaveAs_Click();
    void mnuPrint_Click();
    void mnuEncrypt_Click();
    void Form_Resize();
    void Form_Deactivate() { Form_Resize(); }
    void RichText1_KeyUp() { }

    QMenuBar* menuBar = nullptr;
    QAction* mnuLoad = nullptr;
    QAction* mnuSaveAs = nullptr;
    QAction* mnuPrint = nullptr;
    QAction* mnuEncrypt = nullptr;
    platform::ui::RichTextBox* RichText1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

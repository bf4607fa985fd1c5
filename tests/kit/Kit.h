#pragma once
// The test kit: runs the whole program in-process on a temporary program folder and
// drives its real windows the way a user would, by the names the windows and controls
// carry (their Qt objectName).
//
//   kit::ProgramFolder folder;             // temporary copy of the shipped program folder
//   kit::UiScript ui;                      // records every message box, answers by script
//   ui.answerMessages({platform::vbYes});
//   kit::Program program(folder.path());   // start-up, as from the executable ("Continue" pressed)
//   kit::typeInto("txtBirthHour", "10");   // focus, select all, type key by key
//   kit::click("cmdOK");
//   EXPECT_EQ(kit::gridCell("grdPositions", 1, 2), "...");
//   kit::trigger("mnuFileExit");           // a menu item by its name
//   EXPECT_EQ(ui.messages().front().title, "...");
//
// Dialogs: answerFileDialog(path) answers the next file dialog, cancelDialog() cancels the
// next one, answerColor(bgr) the next colour dialog, answerPrinter() accepts the next
// printer dialog. Unanswered message boxes take their first button; unanswered input
// boxes and dialogs are cancelled. Printed pages go to the PDF named by setPrinterPdf().
//
// Windows are made offscreen (QT_QPA_PLATFORM=offscreen) by the test main.
#include "app/Program.h"
#include "platform/UiServices.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <optional>

class QAction;
class QWidget;
class Calvorin_Pro;

namespace kit {

// The build tree's program folder (executables, shipped data, generated ephemerides).
QString buildProgramFolder();

// A temporary program folder, removed when the object goes. With Shipped it holds a copy
// of every file the build lays beside the executables (the large ephemeris files are
// and interpretation files are linked, not copied); with Empty it holds nothing.
class ProgramFolder {
public:
    enum Contents { Shipped, Empty };
    explicit ProgramFolder(Contents contents = Shipped);
    QString path() const { return dir_.path(); }
    QString file(const QString& relative) const { return dir_.path() + '/' + relative; }
    // Writes text (Latin-1, as given: put "\r\n" yourself) into a file of the folder.
    void write(const QString& relative, const QByteArray& bytes) const;
    QByteArray read(const QString& relative) const;
    bool exists(const QString& relative) const;

private:
    QTemporaryDir dir_;
};

struct MessageRecord {
    QString prompt;
    QString title;
    int style = 0; // buttons + icon + default button
    int answer = 0;
};
struct InputRecord {
    QString prompt;
    QString title;
    QString defaultText;
    std::optional<QString> answer; // nullopt: cancelled
};
struct DialogRecord {
    platform::DialogKind kind;
    platform::CommonDialog dialog; // as the program prepared it
    bool accepted = false;
};

// Replaces the user-interface handlers while it lives; records and answers by script.
class UiScript {
public:
    UiScript();
    ~UiScript();
    UiScript(const UiScript&) = delete;
    UiScript& operator=(const UiScript&) = delete;

    void answerMessages(std::initializer_list<int> answers);
    void answerInputs(std::initializer_list<std::optional<QString>> answers);
    void answerFileDialog(const QString& path);
    void answerColor(std::uint32_t bgr);
    void answerPrinter();
    void cancelDialog();

    const QList<MessageRecord>& messages() const { return messages_; }
    const QList<InputRecord>& inputs() const { return inputs_; }
    const QList<DialogRecord>& dialogs() const { return dialogs_; }
    // Every message prompt so far, one per line (for failure output).
    QString messageLog() const;
    void clear();

private:
    struct DialogAnswer {
        bool accept = false;
        QString path;
        std::uint32_t color = 0;
    };
    platform::UiHandlers saved_;
    std::deque<int> messageAnswers_;
    std::deque<std::optional<QString>> inputAnswers_;
    std::deque<DialogAnswer> dialogAnswers_;
    QList<MessageRecord> messages_;
    QList<InputRecord> inputs_;
    QList<DialogRecord> dialogs_;
};

// The whole program started in-process on a program folder; closed when the object goes.
// The title window's "Continue" is pressed as soon as start-up offers it (pressContinue).
class Program {
public:
    explicit Program(const QString& programFolder, const forms::StartOptions& options = {}, bool pressContinue = true);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    bool started() const { return started_; }
    Calvorin_Pro* mainWindow() const;

    // The present moment of every program a test starts, so that the start-up chart (and
    // everything drawn from it) is the same on every run; a test that set its own clock
    // before starting keeps it.
    static QDateTime fixedNow();

private:
    bool started_ = false;
    std::function<QDateTime()> savedClock_;
};

// Finding windows, controls and menu items by name (nullptr when absent). A window the
// program has unloaded (forms::unloadForm, waiting for deletion) is not found any more.
QWidget* findWidget(const QString& name);
template <class T> T* find(const QString& name)
{
    return qobject_cast<T*>(findWidget(name));
}
QAction* findAction(const QString& name);
// The program's windows shown now, the main window, unloaded windows and popups left out.
QList<QWidget*> shownWindows();

// Reading controls: text of a text box, label, button or combo; state of a check box or
// option button; value of a spin button.
QString text(const QString& name);
bool checked(const QString& name);
int value(const QString& name);
bool isVisible(const QString& name);
bool isEnabled(const QString& name);

// Acting as a user: focus the control and type key by key (clearFirst selects all first),
// press a key, click a button, check box or option button, trigger a menu item.
void typeInto(const QString& name, const QString& text, bool clearFirst = true);
void pressKey(const QString& name, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void click(const QString& name);
void trigger(const QString& actionName);

// A cell of a grid window or control (its TextMatrix(row, col)).
QString gridCell(const QString& gridName, int row, int col);

// Printed pages go to this PDF file (empty: back to the printer).
void setPrinterPdf(const QString& pdfPath);

// Lets queued events and timers run for the given time.
void processEvents(int milliseconds = 0);

// Saves a picture of a window to a PNG file (for looking at it).
bool grab(const QString& name, const QString& pngPath);

// Texts cut off in a window as shown: every visible label, button, check box and option
// button whose text does not fit its control in its font, and every grid heading or cell
// wider than its column. A button whose caption wraps (synch::WrapButton) is measured as
// wrapped: every word within its width, the lines within its height. One line per text: "name: \"text\" needs W x H,
// has W x H".
QStringList clippedTexts(const QWidget* window);

} // namespace kit

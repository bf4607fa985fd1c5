#pragma once
// User-interface services that every subsystem calls, the engine included: message
// boxes, input boxes and the common dialogs (file open/save, colour, printer).
//
// The services are replaceable handlers. Qt Core alone gives a quiet default (messages
// go to standard error, dialogs are cancelled); the widget layer (platform/ui) installs
// real dialogs at start-up; the test kit installs recorders that answer by script.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

namespace platform {

// Message box styles and answers, with the values the program's code was written for.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// Buttons part (style & 7), icon part (style & 0x70) and default button (style & 0x300).
inline int msgBoxButtons(int style)
{
    return style & 7;
}
inline int msgBoxIcon(int style)
{
    return style & 0x70;
}
inline int msgBoxDefaultButton(int style)
{
    return (style & 0x300) >> 8;
}

// A modal message box; returns the button pressed (vbOK for an OK-only box). An empty
// title means the program's name.
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString());

// A modal input box; returns the typed text, or the empty string when cancelled
// (as the program's code expects: cancelling and an empty answer look alike).
QString InputBox(const QString& prompt, const QString& title = QString(), const QString& defaultText = QString());

// What kind of common dialog is asked for.
enum class DialogKind { Open, Save, Color, Printer };

// Flags of the common dialog the program uses.
enum CommonDialogFlags : long {
    cdlOFNReadOnly = 0x1,
    cdlOFNOverwritePrompt = 0x2,
    cdlOFNHideReadOnly = 0x4,
    cdlOFNNoChangeDir = 0x8,
    cdlOFNAllowMultiselect = 0x200,
    cdlOFNPathMustExist = 0x800,
    cdlOFNFileMustExist = 0x1000,
    cdlOFNCreatePrompt = 0x2000,
    cdlOFNExplorer = 0x80000,
    cdlCCRGBInit = 0x1,
    cdlPDReturnDC = 0x100,
};

// The titles of the colour and printer dialogs, which show no DialogTitle.
inline constexpr const char* ColorDialogTitle = "Color";
inline constexpr const char* PrinterDialogTitle = "Print";

// The common dialog control: properties set one by one, then one of the Show calls.
// Filter is "Desc (*.opt) | *.opt | Other (*.txt) | *.txt"; InitDir may name a file,
// whose folder is then used. A Show call returns true when the user accepted; on
// cancel it returns false and leaves FileName as it was. DialogTitle is the title of the
// Open and Save dialogs; the colour and printer dialogs keep their own titles.
// Colors are 0x00BBGGRR as the program stores them.
struct CommonDialog {
    QString FileName; // full path chosen (with "/" separators)
    QString FileTitle; // the name part of FileName
    QString DialogTitle;
    QString Filter;
    QString InitDir;
    QString DefaultExt; // added when the typed name has no extension
    int FilterIndex = 1;
    long Flags = 0;
    bool CancelError = false; // informative only: Show calls never throw
    std::uint32_t Color = 0;
    int Copies = 1;

    bool ShowOpen();
    bool ShowSave();
    bool ShowColor();
    bool ShowPrinter();

    // ShowOpen (kind Open) or ShowSave (kind Save) with the answer as a value: the chosen
    // path (FileName), or nothing when the user cancelled.
    std::optional<QString> chooseFile(DialogKind kind);
};

// One dialog filter entry parsed from a Filter string.
struct FilterEntry {
    QString description;
    QStringList patterns; // "*.opt", "*.*" ...
};
// Parses "Desc (*.opt) | *.opt | All (*.*) | *.*" into its entries (blanks around "|" ignored,
// several patterns separated by ";").
QList<FilterEntry> parseFilter(const QString& filter);
// True when fileName (no folder) matches one of the patterns, ignoring the case of the
// extension so that a Linux file named CHART.OPT matches "*.opt".
bool filterMatches(const QStringList& patterns, const QString& fileName);
// The folder a dialog starts in: InitDir itself, or its folder when it names a file.
QString dialogStartFolder(const QString& initDir);
// FileName with DefaultExt added when it has none.
QString withDefaultExtension(const QString& fileName, const QString& defaultExt);

// The handlers behind the services. Each may be replaced as a whole.
struct UiHandlers {
    std::function<int(const QString& prompt, int style, const QString& title)> msgBox;
    // nullopt = cancelled
    std::function<std::optional<QString>(const QString& prompt, const QString& title, const QString& defaultText)>
        inputBox;
    // Shows dialog of the given kind; fills FileName/Color/Copies on acceptance.
    std::function<bool(DialogKind kind, CommonDialog& dialog)> commonDialog;
};

// The handlers in force (quiet defaults until someone installs others).
UiHandlers& uiHandlers();
// The quiet defaults: message to standard error with answer vbOK/vbYes... as first button,
// input box cancelled, dialogs cancelled.
UiHandlers quietUiHandlers();

// While one lives, the message boxes and dialogs of the services open over `window` (a
// widget, while it is shown) instead of over the window the user is in: a notice about a
// run (it stopped) opens over the run's own window. They nest; the innermost holds.
class DialogsOver {
public:
    explicit DialogsOver(QObject* window);
    ~DialogsOver();
    DialogsOver(const DialogsOver&) = delete;
    DialogsOver& operator=(const DialogsOver&) = delete;

private:
    QPointer<QObject> saved_;
};
// The window a living DialogsOver names (nullptr when none, or when it is gone).
QObject* dialogsOver();

// The file that printed pages go to when set (a PDF); empty means the real printer.
QString& printerOutputFile();

// Set when the user accepts a printer dialog (ShowPrinter), until the printer begins the
// next document or control returns to the event loop, whichever comes first: a document
// begun by the command that showed the dialog goes where the dialog said, replacing a PDF
// file the user named there. A document printed without a dialog never replaces a PDF file.
bool& printerDialogAccepted();

} // namespace platform

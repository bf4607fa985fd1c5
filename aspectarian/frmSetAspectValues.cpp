/*
 * Edits the aspect values in two sets of Pos and Neg boxes, the lower set for Saturn, and loads or
 * saves them as .qqq files. Text entered in one box of a pair empties the other. The boxes are a
 * working copy: AspectValues changes when cmdApply_Click runs, from its button or at the end of a
 * successful load, while saving writes the box texts whether applied or not. Both file commands
 * get their path from chooseFile, and AspectValueFile remembers the last file and folder between
 * uses.
 */
#include "aspectarian/frmSetAspectValues.h"

#include "chartdata/ChartFile.h"
#include "chartdata/FieldFamily.h"
#include "core/AppState.h"
#include "forms/Forms.h"
#include "platform/GeneralHelpers.h"
#include "platform/ProgramFolder.h"
#include "platform/RuntimeError.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/TextBox.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace aspectarian {

using platform::ui::TextBox;

namespace {

const QString Qqq_Filter = QStringLiteral("Aspect Value Data Files (*.qqq) | *.qqq");
const QString Load_Title = QStringLiteral("Load aspect value file data");
const QString Save_Title = QStringLiteral("Save aspect value file data");

// Layout in pixels (the design's twips / 15, the box columns a little wider so that a
// signed value shows whole).
constexpr int Row_Step = 20;
constexpr int Box_Width = 44;
constexpr int Box_Height = 19;
constexpr int Pos_X = 112;
// The columns build on one another: Neg_X comes to 162 and Buttons_X to 218, so a wider box moves
// whatever stands to its right.
constexpr int Neg_X = Pos_X + Box_Width + 6;
constexpr int Buttons_X = Neg_X + Box_Width + 12;

} // namespace

// Places the controls by fixed coordinates, without a layout. The order of steps counts: the
// button width decides the window size, and the window size decides the centred position.
frmSetAspectValues::frmSetAspectValues(QWidget* owner)
    : QWidget(owner)
{
    setObjectName(QStringLiteral("frmSetAspectValues"));
    setWindowTitle(QStringLiteral("Load/Save/Set Aspect Values"));
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    QFont bold = small;
    bold.setBold(true);

    auto label = [this](const QString& name, const QString& caption, int index, QRect where) {
        auto* l = new QLabel(caption, this);
        l->setObjectName(name);
        // A whole column shares one object name, so Index is what tells its rows apart.
        l->setProperty("Index", index);
        l->setGeometry(where);
        return l;
    };
    auto box = [this](const QString& name, int index, QRect where, chartdata::KeyFilter filter) {
        auto* t = new TextBox(this);
        t->setObjectName(name);
        t->setProperty("Index", index);
        t->setGeometry(where);
        chartdata::attachField(t, true, filter);
        return t;
    };
    using chartdata::KeyFilter;

    const auto& captions = aspectValueCaptions();
    const std::array<const char*, 6> headings { "Aspect", "Pos", "Neg", "Saturn Aspects", "Pos", "Neg" };
    for (int set = 0; set < 2; ++set) {
        // The upper rows start at 22 and step by 20, so the eleventh ends at 241, above the second
        // heading at 252. A twelfth would run into it, and these offsets would have to move.
        const int headY = set == 0 ? 6 : 252;
        const int firstY = set == 0 ? 22 : 268;
        for (int c = 0; c < 3; ++c) {
            // Numbers the headings of both sets in one run: set 1, column 2 gives 5, the second
            // "Neg".
            const int k = set * 3 + c;
            const int x = c == 0 ? 6 : c == 1 ? Pos_X : Neg_X;
            lblLabel1[std::size_t(k)] = label(QStringLiteral("lblLabel1"), QLatin1String(headings[std::size_t(k)]), k,
                { x, headY, c == 0 ? 96 : Box_Width, 16 });
            lblLabel1[std::size_t(k)]->setFont(bold);
        }
        for (int i = 0; i < Aspect_Value_Kinds; ++i) {
            const int y = firstY + i * Row_Step;
            const auto at = std::size_t(i);
            auto& lbl = set == 0 ? lblAspects : lblSaturnAspects;
            lbl[at] = label(set == 0 ? QStringLiteral("lblAspects") : QStringLiteral("lblSaturnAspects"), captions[at],
                i, { 6, y + 2, Pos_X - 8, 16 });
            auto& pos = set == 0 ? txtPosValue : txtPosSaturnValue;
            auto& neg = set == 0 ? txtNegValue : txtNegSaturnValue;
            pos[at] = box(set == 0 ? QStringLiteral("txtPosValue") : QStringLiteral("txtPosSaturnValue"), i,
                { Pos_X, y, Box_Width, Box_Height }, KeyFilter::Digits);
            neg[at] = box(set == 0 ? QStringLiteral("txtNegValue") : QStringLiteral("txtNegSaturnValue"), i,
                { Neg_X, y, Box_Width, Box_Height }, KeyFilter::SignedDecimal);
            // The lambdas capture these pointers by value, so each box stays tied to the partner
            // in its own row after the loop moves on.
            TextBox* p = pos[at];
            TextBox* n = neg[at];
            connect(p, &TextBox::Change, this, [this, n] { partnerChange(n); });
            connect(n, &TextBox::Change, this, [this, p] { partnerChange(p); });
        }
    }

    // Five tall buttons beside the boxes, wide enough for their captions.
    const std::array<const char*, 5> buttonCaptions { "Load .qqq file", "Save .qqq file", "Apply",
        "Clear top set of boxes", "Clear Saturn boxes" };
    // Measured in the bold font because the buttons use it; the widest caption plus 16 pixels sets
    // the width for all five, with 87 as the minimum.
    const QFontMetrics fm(bold);
    int buttonWidth = 87;
    for (const char* c : buttonCaptions)
        buttonWidth = std::max(buttonWidth, fm.horizontalAdvance(QLatin1String(c)) + 16);
    auto button = [this, &bold, buttonWidth](const QString& name, const char* caption, int y) {
        auto* b = new QPushButton(QLatin1String(caption), this);
        b->setObjectName(name);
        b->setFont(bold);
        b->setGeometry(Buttons_X, y, buttonWidth, 80);
        return b;
    };
    cmdLoadFile = button(QStringLiteral("cmdLoadFile"), buttonCaptions[0], 22);
    cmdSaveFile = button(QStringLiteral("cmdSaveFile"), buttonCaptions[1], 108);
    cmdApply = button(QStringLiteral("cmdApply"), buttonCaptions[2], 194);
    cmdClear = button(QStringLiteral("cmdClear"), buttonCaptions[3], 280);
    cmdClearSaturn = button(QStringLiteral("cmdClearSaturn"), buttonCaptions[4], 366);
    // The height follows the Saturn rows, not the buttons. The last button ends at 446, which fits
    // from nine kinds up (268 + 180 + 8 = 456).
    setFixedSize(Buttons_X + buttonWidth + 8, 268 + Aspect_Value_Kinds * Row_Step + 8);

    // Tab order: Pos and Neg row by row, the Saturn rows the same way, then the buttons.
    QList<QWidget*> order;
    for (int i = 0; i < Aspect_Value_Kinds; ++i)
        order << txtPosValue[std::size_t(i)] << txtNegValue[std::size_t(i)];
    for (int i = 0; i < Aspect_Value_Kinds; ++i)
        order << txtPosSaturnValue[std::size_t(i)] << txtNegSaturnValue[std::size_t(i)];
    order << cmdLoadFile << cmdSaveFile << cmdApply << cmdClear << cmdClearSaturn;
    // setTabOrder links two widgets at a time, so the chain is built from neighbouring pairs,
    // starting at the second entry.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(cmdApply, &QPushButton::clicked, this, &frmSetAspectValues::cmdApply_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmSetAspectValues::cmdClear_Click);
    connect(cmdClearSaturn, &QPushButton::clicked, this, &frmSetAspectValues::cmdClearSaturn_Click);
    connect(cmdLoadFile, &QPushButton::clicked, this, &frmSetAspectValues::cmdLoadFile_Click);
    connect(cmdSaveFile, &QPushButton::clicked, this, &frmSetAspectValues::cmdSaveFile_Click);

    // Centred on the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->availableGeometry();
        move(s.center() - QPoint(width() / 2, height() / 2));
    }
}

// Empties the other box of a pair when one changes. Setting the partner's text raises its own
// Change, which would come back and erase what was just entered; the flag stops that second call.
// The flag lives in the shared core::Run, so while other code holds it non-zero, no partner is
// emptied either.
void frmSetAspectValues::partnerChange(TextBox* partner)
{
    auto& flag = core::Run.Text_Window_Resizing;
    if (flag != 0)
        return;
    flag = 1;
    partner->setText(QString());
    flag = 0;
}

// Gathers the texts in the order the file code uses: the ordinary rows first, then the Saturn rows
// shifted by Aspect_Value_Kinds. cmdLoadFile_Click undoes the same shift, so the two must change
// together.
AspectValueBoxes frmSetAspectValues::boxTexts() const
{
    AspectValueBoxes b;
    for (int i = 0; i < Aspect_Value_Kinds; ++i) {
        const auto at = std::size_t(i);
        b.pos[at] = txtPosValue[at]->text();
        b.neg[at] = txtNegValue[at]->text();
        b.pos[at + Aspect_Value_Kinds] = txtPosSaturnValue[at]->text();
        b.neg[at + Aspect_Value_Kinds] = txtNegSaturnValue[at]->text();
    }
    return b;
}

// Replaces AspectValues as a whole from the current texts of both sets, not just the rows that
// were edited.
void frmSetAspectValues::cmdApply_Click()
{
    AspectValues = applyAspectValueBoxes(boxTexts());
}

// Empties boxes only; AspectValues keeps its values until Apply is pressed.
void frmSetAspectValues::cmdClear_Click()
{
    for (int i = 0; i < Aspect_Value_Kinds; ++i) {
        txtPosValue[std::size_t(i)]->setText(QString());
        txtNegValue[std::size_t(i)]->setText(QString());
    }
}

void frmSetAspectValues::cmdClearSaturn_Click()
{
    for (int i = 0; i < Aspect_Value_Kinds; ++i) {
        txtPosSaturnValue[std::size_t(i)]->setText(QString());
        txtNegSaturnValue[std::size_t(i)]->setText(QString());
    }
}

// Asks for a file to open when load_save is 0 and for one to save under any other value. The
// outcome is reported through Run.Dialog_Cancelled; after a cancel AspectValueFile still holds the
// previous choice.
void frmSetAspectValues::GetQQQFileFilename(std::int16_t& load_save)
{
    auto& run = core::Run;
    auto& file = AspectValueFile;
    run.Dialog_Cancelled = 0;
    // The dialog object is shared with other code, so its settings are filled in again on each
    // call.
    platform::CommonDialog& dlg = chartdata::sharedFileDialog();
    dlg.CancelError = true;
    dlg.DefaultExt = QStringLiteral("qqq");
    // Starts in the folder of the last choice, or in the program's qqq folder while there is none.
    dlg.InitDir
        = file.Aspect_Value_Folder.isEmpty() ? platform::programFile(QStringLiteral("qqq")) : file.Aspect_Value_Folder;
    dlg.FileName = file.Aspect_Value_File_Name;
    dlg.Filter = Qqq_Filter;
    dlg.FilterIndex = 1;
    dlg.Flags = platform::cdlOFNPathMustExist | platform::cdlOFNOverwritePrompt;
    const bool load = load_save == 0;
    dlg.DialogTitle = load ? Load_Title : Save_Title;
    if (!(load ? dlg.ShowOpen() : dlg.ShowSave())) {
        run.Dialog_Cancelled = 1;
        return;
    }
    file.Aspect_Value_File_Name = dlg.FileName;
    // Split_Path leaves its result in the global PathSplit, so the folder is copied out right
    // after the call.
    platform::Split_Path(file.Aspect_Value_File_Name);
    file.Aspect_Value_Folder = platform::PathSplit.Parsed_Folder;
}

// Turns the dialog's shared cancel flag into a return value. On false, path and name are left
// untouched; on true, path is for file access and name for messages.
bool frmSetAspectValues::chooseFile(std::int16_t load_save, QString& path, QString& name)
{
    GetQQQFileFilename(load_save);
    if (core::Run.Dialog_Cancelled == 1) {
        // Reset here so that other code reading the shared flag does not take this cancel for its
        // own.
        core::Run.Dialog_Cancelled = 0;
        return false;
    }
    path = AspectValueFile.Aspect_Value_File_Name;
    name = QFileInfo(path).fileName();
    return true;
}

// Loads in stages: choose, check the size, read and parse, then fill the boxes. Each failure
// returns before the first setText, which is what lets the messages say that the values are
// unchanged.
void frmSetAspectValues::cmdLoadFile_Click()
{
    QString path, name;
    if (!chooseFile(0, path, name))
        return;
    // A file too large to be an aspect value file is refused before it is read; any other
    // is read and checked whole before a box changes.
    if (!platform::pickedFileFits(path, Max_Aspect_Value_File_Bytes))
        return;
    AspectValueFileContent content;
    try {
        content = readAspectValueFile(platform::readFileBytes(path));
    } catch (const platform::RuntimeError& e) {
        platform::MsgBox(QStringLiteral("Could not read the aspect value file ") + name + QStringLiteral(": ")
                + e.description() + QStringLiteral(". The values are unchanged."),
            platform::vbExclamation, Load_Title);
        return;
    }
    if (!content.fault.isEmpty()) {
        platform::MsgBox(QStringLiteral("The file ") + name + QStringLiteral(" is not an aspect value file: ")
                + content.fault + QStringLiteral(". The values are unchanged."),
            platform::vbExclamation, Load_Title);
        return;
    }
    // Lines whose caption matches their row's label load (Pos, then Neg, each through its
    // Change rule); others leave their row as it is.
    const auto& captions = aspectValueCaptions();
    // Lines run through the ordinary rows and then the Saturn rows. Line Aspect_Value_Kinds + 2
    // gives i = 2 with saturn true, so it goes to the third Saturn row.
    for (int k = 0; k < Aspect_Value_File_Lines; ++k) {
        const AspectValueLine& line = content.lines[std::size_t(k)];
        const auto i = std::size_t(k % Aspect_Value_Kinds);
        if (line.label != captions[i])
            continue;
        const bool saturn = k >= Aspect_Value_Kinds;
        (saturn ? txtPosSaturnValue : txtPosValue)[i]->setText(line.pos);
        (saturn ? txtNegSaturnValue : txtNegValue)[i]->setText(line.neg);
    }
    // Applies every box, so rows skipped above go in with whatever text they already held.
    cmdApply_Click();
}

// Saves what the boxes show, including edits not yet applied, and leaves AspectValues alone.
void frmSetAspectValues::cmdSaveFile_Click()
{
    QString path, name;
    if (!chooseFile(1, path, name))
        return;
    QString fault;
    // The bytes are made before the file is touched, so texts that cannot be saved leave an
    // existing file as it was.
    const std::optional<QByteArray> bytes = aspectValueFileBytes(boxTexts(), &fault);
    if (!bytes) {
        platform::MsgBox(QStringLiteral("The file ") + name + QStringLiteral(" was not saved: ") + fault + u'.',
            platform::vbExclamation, Save_Title);
        return;
    }
    QString error;
    if (!platform::writeFileWhole(path, *bytes, &error))
        platform::MsgBox(QStringLiteral("Could not save the aspect value file ") + name + QStringLiteral(": ") + error,
            platform::vbExclamation, Save_Title);
}

void frmSetAspectValues::closeEvent(QCloseEvent* event)
{
    // Ignored so that Qt does not close the window by itself; unloadForm takes over from there.
    event->ignore();
    forms::unloadForm<frmSetAspectValues>();
}

void openSetAspectValues()
{
    forms::openForm<frmSetAspectValues>();
}

} // namespace aspectarian

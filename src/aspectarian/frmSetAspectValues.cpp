#include "aspectarian/frmSetAspectValues.h"

#include "aspectarian/AspectarianState.h"
#include "chartdata/ChartFile.h"
#include "chartdata/FieldFamily.h"
#include "core/AppState.h"
#include "forms/FileDialogs.h"
#include "forms/Forms.h"
#include "platform/GeneralHelpers.h"
#include "platform/ProgramFolder.h"
#include "platform/RuntimeError.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/TextBox.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace aspectarian {

using platform::ui::addButton;
using platform::ui::addLabel;
using platform::ui::addTextBox;
using platform::ui::pixelsToTwips;
using platform::ui::twipsToPixels;

using platform::ui::TextBox;

namespace {

const QString Qqq_Filter = QStringLiteral("Aspect Value Data Files (*.qqq) | *.qqq");
const QString Load_Title = QStringLiteral("Load aspect value file data");
const QString Save_Title = QStringLiteral("Save aspect value file data");

// Layout in pixels (the design's twips / 15, the box columns a little wider so that a
// signed value shows whole).
constexpr int Row_Step = 300; // twips
constexpr int Box_Width = 660;
constexpr int Box_Height = 285;
constexpr int Pos_X = 1680;
constexpr int Neg_X = Pos_X + Box_Width + 90;
constexpr int Buttons_X = Neg_X + Box_Width + 180;

} // namespace

frmSetAspectValues::frmSetAspectValues(QWidget* owner)
    : QWidget(owner, forms::OwnedWindowFlags)
{
    setObjectName(QStringLiteral("frmSetAspectValues"));
    setWindowTitle(QStringLiteral("Load/Save/Set Aspect Values"));
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    QFont bold = small;
    bold.setBold(true);

    // An element of a control array, typed through the field family.
    auto indexed = [](auto* control, int index) {
        control->setProperty("Index", index);
        return control;
    };
    auto field = [](TextBox* box, chartdata::KeyFilter filter) {
        chartdata::attachField(box, true, filter);
        return box;
    };
    using chartdata::KeyFilter;

    const auto& captions = aspectariancalc::aspectValueCaptions();
    const std::array<const char*, 6> headings { "Aspect", "Pos", "Neg", "Saturn Aspects", "Pos", "Neg" };
    for (int set = 0; set < 2; ++set) {
        const int headY = set == 0 ? 90 : 3780;
        const int firstY = set == 0 ? 330 : 4020;
        for (int c = 0; c < 3; ++c) {
            const int k = set * 3 + c;
            const int x = c == 0 ? 90 : c == 1 ? Pos_X : Neg_X;
            lblLabel1[std::size_t(k)]
                = indexed(addLabel(this, QStringLiteral("lblLabel1"), QLatin1String(headings[std::size_t(k)]),
                              { x, headY, c == 0 ? 1440 : Box_Width, 240 }),
                    k);
            lblLabel1[std::size_t(k)]->setFont(bold);
        }
        for (int i = 0; i < aspectariancalc::Aspect_Value_Kinds; ++i) {
            const int y = firstY + i * Row_Step;
            const auto at = std::size_t(i);
            auto& lbl = set == 0 ? lblAspects : lblSaturnAspects;
            lbl[at]
                = indexed(addLabel(this, set == 0 ? QStringLiteral("lblAspects") : QStringLiteral("lblSaturnAspects"),
                              captions[at], { 90, y + 30, Pos_X - 120, 240 }),
                    i);
            auto& pos = set == 0 ? txtPosValue : txtPosSaturnValue;
            auto& neg = set == 0 ? txtNegValue : txtNegSaturnValue;
            pos[at] = field(
                indexed(addTextBox(this, set == 0 ? QStringLiteral("txtPosValue") : QStringLiteral("txtPosSaturnValue"),
                            { Pos_X, y, Box_Width, Box_Height }),
                    i),
                KeyFilter::Digits);
            neg[at] = field(
                indexed(addTextBox(this, set == 0 ? QStringLiteral("txtNegValue") : QStringLiteral("txtNegSaturnValue"),
                            { Neg_X, y, Box_Width, Box_Height }),
                    i),
                KeyFilter::SignedDecimal);
            TextBox* p = pos[at];
            TextBox* n = neg[at];
            connect(p, &TextBox::Change, this, [this, n] { partnerChange(n); });
            connect(n, &TextBox::Change, this, [this, p] { partnerChange(p); });
        }
    }

    // Five tall buttons beside the boxes, wide enough for their captions.
    const std::array<const char*, 5> buttonCaptions { "Load .qqq file", "Save .qqq file", "Apply",
        "Clear top set of boxes", "Clear Saturn boxes" };
    const QFontMetrics fm(bold);
    int buttonWidth = 1305;
    for (const char* c : buttonCaptions)
        buttonWidth = std::max(buttonWidth, int(pixelsToTwips(fm.horizontalAdvance(QLatin1String(c)) + 16)));
    const std::array<QPushButton**, 5> buttons { &cmdLoadFile, &cmdSaveFile, &cmdApply, &cmdClear, &cmdClearSaturn };
    const std::array<const char*, 5> buttonNames { "cmdLoadFile", "cmdSaveFile", "cmdApply", "cmdClear",
        "cmdClearSaturn" };
    for (int k = 0; k < 5; ++k) {
        *buttons[std::size_t(k)] = addButton(this, QLatin1String(buttonNames[std::size_t(k)]),
            QLatin1String(buttonCaptions[std::size_t(k)]), { Buttons_X, 330 + 1290 * k, buttonWidth, 1200 });
        (*buttons[std::size_t(k)])->setFont(bold);
    }
    setFixedSize(twipsToPixels(Buttons_X + buttonWidth + 120),
        twipsToPixels(4020 + aspectariancalc::Aspect_Value_Kinds * Row_Step + 120));

    // Tab order: Pos and Neg row by row, the Saturn rows the same way, then the buttons.
    QList<QWidget*> order;
    for (int i = 0; i < aspectariancalc::Aspect_Value_Kinds; ++i)
        order << txtPosValue[std::size_t(i)] << txtNegValue[std::size_t(i)];
    for (int i = 0; i < aspectariancalc::Aspect_Value_Kinds; ++i)
        order << txtPosSaturnValue[std::size_t(i)] << txtNegSaturnValue[std::size_t(i)];
    order << cmdLoadFile << cmdSaveFile << cmdApply << cmdClear << cmdClearSaturn;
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

void frmSetAspectValues::partnerChange(TextBox* partner)
{
    auto& flag = core::Run.Text_Window_Resizing;
    if (flag != 0)
        return;
    flag = 1;
    partner->setText(QString());
    flag = 0;
}

aspectariancalc::AspectValueBoxes frmSetAspectValues::boxTexts() const
{
    aspectariancalc::AspectValueBoxes b;
    for (int i = 0; i < aspectariancalc::Aspect_Value_Kinds; ++i) {
        const auto at = std::size_t(i);
        b.pos[at] = txtPosValue[at]->text();
        b.neg[at] = txtNegValue[at]->text();
        b.pos[at + aspectariancalc::Aspect_Value_Kinds] = txtPosSaturnValue[at]->text();
        b.neg[at + aspectariancalc::Aspect_Value_Kinds] = txtNegSaturnValue[at]->text();
    }
    return b;
}

void frmSetAspectValues::cmdApply_Click()
{
    AspectValues = aspectariancalc::applyAspectValueBoxes(boxTexts());
}

void frmSetAspectValues::cmdClear_Click()
{
    for (int i = 0; i < aspectariancalc::Aspect_Value_Kinds; ++i) {
        txtPosValue[std::size_t(i)]->setText(QString());
        txtNegValue[std::size_t(i)]->setText(QString());
    }
}

void frmSetAspectValues::cmdClearSaturn_Click()
{
    for (int i = 0; i < aspectariancalc::Aspect_Value_Kinds; ++i) {
        txtPosSaturnValue[std::size_t(i)]->setText(QString());
        txtNegSaturnValue[std::size_t(i)]->setText(QString());
    }
}

std::optional<QString> frmSetAspectValues::GetQQQFileFilename(std::int16_t& load_save)
{
    auto& file = AspectValueFile;
    const bool load = load_save == 0;
    // A file to load is checked first: an ordinary file no larger than an aspect value file.
    return forms::askFileName({ .kind = load ? platform::DialogKind::Open : platform::DialogKind::Save,
        .title = load ? Load_Title : Save_Title,
        .defaultExt = QStringLiteral("qqq"),
        .initDir
        = file.Aspect_Value_Folder.isEmpty() ? platform::programFile(QStringLiteral("qqq")) : file.Aspect_Value_Folder,
        .fileName = file.Aspect_Value_File_Name,
        .filter = Qqq_Filter,
        .flags = platform::cdlOFNPathMustExist | platform::cdlOFNOverwritePrompt,
        .path = &file.Aspect_Value_File_Name,
        .folder = &file.Aspect_Value_Folder,
        .reads = load ? std::optional<qint64>(aspectariancalc::Max_Aspect_Value_File_Bytes) : std::nullopt,
        .over = this });
}

bool frmSetAspectValues::chooseFile(std::int16_t load_save, QString& path, QString& name)
{
    const std::optional<QString> chosen = GetQQQFileFilename(load_save);
    if (!chosen)
        return false;
    path = *chosen;
    name = QFileInfo(path).fileName();
    return true;
}

void frmSetAspectValues::cmdLoadFile_Click()
{
    auto& file = AspectValueFile;
    const QString beforeFile = file.Aspect_Value_File_Name, beforeFolder = file.Aspect_Value_Folder;
    QString path, name;
    if (!chooseFile(0, path, name))
        return;
    // A refused file does not become the file remembered (the next dialog proposes the one
    // before, and Save does not offer to overwrite what was refused).
    const auto refuse = [&] {
        file.Aspect_Value_File_Name = beforeFile;
        file.Aspect_Value_Folder = beforeFolder;
    };
    // The file is read and checked whole before a box changes.
    aspectariancalc::AspectValueFileContent content;
    try {
        content = aspectariancalc::readAspectValueFile(
            platform::readFileBytes(path, aspectariancalc::Max_Aspect_Value_File_Bytes));
    } catch (const platform::RuntimeError& e) {
        refuse();
        platform::MsgBox(QStringLiteral("Could not read the aspect value file ") + name + QStringLiteral(": ")
                + e.description() + QStringLiteral(". The values are unchanged."),
            platform::vbExclamation, Load_Title);
        return;
    }
    if (!content.fault.isEmpty()) {
        refuse();
        platform::MsgBox(QStringLiteral("The file ") + name + QStringLiteral(" is not an aspect value file: ")
                + content.fault + QStringLiteral(". The values are unchanged."),
            platform::vbExclamation, Load_Title);
        return;
    }
    // Lines whose caption matches their row's label load (Pos, then Neg, each through its
    // Change rule); others leave their row as it is.
    const auto& captions = aspectariancalc::aspectValueCaptions();
    for (int k = 0; k < aspectariancalc::Aspect_Value_File_Lines; ++k) {
        const aspectariancalc::AspectValueLine& line = content.lines[std::size_t(k)];
        const auto i = std::size_t(k % aspectariancalc::Aspect_Value_Kinds);
        if (line.label != captions[i])
            continue;
        const bool saturn = k >= aspectariancalc::Aspect_Value_Kinds;
        (saturn ? txtPosSaturnValue : txtPosValue)[i]->setText(line.pos);
        (saturn ? txtNegSaturnValue : txtNegValue)[i]->setText(line.neg);
    }
    cmdApply_Click();
}

void frmSetAspectValues::cmdSaveFile_Click()
{
    QString path, name;
    if (!chooseFile(1, path, name))
        return;
    QString fault;
    const std::optional<QByteArray> bytes = aspectariancalc::aspectValueFileBytes(boxTexts(), &fault);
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
    event->ignore();
    forms::unloadForm<frmSetAspectValues>();
}

void openSetAspectValues()
{
    forms::openForm<frmSetAspectValues>();
}

} // namespace aspectarian

#include "interp/frmReadFiles.h"

#include "chartdata/ChartFile.h"
#include "core/AppState.h"
#include "forms/FileDialogs.h"
#include "forms/Forms.h"
#include "interp/InterpState.h"
#include "interp/PlainTextPanes.h"
#include "interp/WindowPlacement.h"
#include "platform/GeneralHelpers.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/Twips.h"
#include "synch/WindowParts.h"

#include <QCloseEvent>
#include <QLabel>
#include <algorithm>

namespace {

using platform::ui::TwipsPerPixel;
using platform::ui::twipsToPixels;

constexpr int Normal_Height = 10280; // outer height in the normal state
constexpr int Button_Column = 1345; // outer width less the panes' width

// Places at design (twips): buttons and pane of each row, and the two file-name labels.
struct RowPlace {
    int buttonTop;
    int saveTop;
    int paneTop;
    int paneWidth;
};
constexpr std::array<RowPlace, 3> Rows { { { 60, 930, 60, 9325 }, { 3390, 4260, 3390, 9330 },
    { 6720, 7590, 6720, 9330 } } };

// The folder part of a path ("" when it has none).
QString folderOf(const QString& path)
{
    return platform::Split_Path(path).folder;
}

} // namespace

namespace interp {

QString readFilesSavePattern(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (path.isEmpty() || dot < 0)
        return QStringLiteral("*.*");
    return QStringLiteral("*.") + path.mid(dot + 1);
}

void openReadFiles()
{
    forms::openForm<frmReadFiles>();
}

} // namespace interp

frmReadFiles::frmReadFiles(QWidget* owner)
    : QWidget(owner, forms::OwnedWindowFlags)
{
    setObjectName(QStringLiteral("frmReadFiles"));
    setWindowTitle(QStringLiteral("View/Modify up to 3 Files"));
    for (int i = 0; i < 3; ++i) {
        const RowPlace& row = Rows[std::size_t(i)];
        cmdLoadFile[i] = platform::ui::addButton<synch::WrapButton>(this, QStringLiteral("cmdLoadFile"),
            QStringLiteral("Load File %1").arg(i + 1), { 60, row.buttonTop, 1000, 800 });
        cmdLoadFile[i]->setProperty("Index", i);
        cmdSaveAsFile[i] = platform::ui::addButton<synch::WrapButton>(this, QStringLiteral("cmdSaveAsFile"),
            QStringLiteral("Save As File %1").arg(i + 1), { 60, row.saveTop, 1000, 800 });
        cmdSaveAsFile[i]->setProperty("Index", i);
        connect(cmdLoadFile[i], &QPushButton::clicked, this, [this, i] { cmdLoadFile_Click(i); });
        connect(cmdSaveAsFile[i], &QPushButton::clicked, this, [this, i] { cmdSaveAsFile_Click(i); });

        auto* pane = platform::ui::addRichTextBox(this, QStringLiteral("RichText"));
        pane->setProperty("Index", i);
        pane->setReadOnly(false);
        platform::ui::placeTwips(pane, { 1140, row.paneTop, row.paneWidth, 3000 });
        RichText[i] = pane;
    }
    Label2 = platform::ui::addLabel(
        this, QStringLiteral("Label2"), QStringLiteral("Filename:"), { 1140, 3120, 9330, 255 });
    Label3 = platform::ui::addLabel(
        this, QStringLiteral("Label3"), QStringLiteral("Filename:"), { 1140, 6450, 9330, 255 });

    // Load: pane 0 in Courier New 9, the others copying it, and the window's own font size too.
    RichText[0]->setFontName(QStringLiteral("Courier New"));
    RichText[0]->setFontSize(9);
    for (int i = 1; i < 3; ++i) {
        RichText[i]->setFontName(RichText[0]->font().family());
        RichText[i]->setFontSize(RichText[0]->font().pointSizeF());
    }
    QFont own = font();
    own.setPointSizeF(9);
    setFont(own);
    for (auto* pane : RichText) {
        pane->resize(pane->width(), twipsToPixels(3000));
        pane->setText(QString());
        // A pane's width stays as a file comes in: a scroll bar appearing would lay a long
        // file out a second time at the narrower width.
        pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Text of any kind is shown unshaped where its script needs no shaping (Latin,
        // digits): a long file lays out in about half the time.
        QFont unshaped = pane->font();
        unshaped.setStyleStrategy(QFont::PreferNoShaping);
        pane->setFont(unshaped);
        pane->document()->setDefaultFont(unshaped);
    }
    resize(twipsToPixels(9330 + Button_Column), twipsToPixels(Normal_Height));
}

void frmReadFiles::showFileName(int Index, const QString& path)
{
    const QString name = platform::Split_Path(path).name;
    if (Index == 0)
        setWindowTitle(QStringLiteral("Top file = ") + name);
    else
        (Index == 1 ? Label2 : Label3)->setText(QStringLiteral("File = ") + name);
}

void frmReadFiles::LoadfrmReadFiles(int Index)
{
    if (Index < 0 || Index > 2)
        return;
    // The dialog and every message of the load open over this window.
    const platform::DialogsOver over(this);
    QString& path = interp::TextFiles.ReadFiles_Paths[std::size_t(Index)];
    const std::optional<QString> chosen = forms::askFileName({ .kind = platform::DialogKind::Open,
        .title = QStringLiteral("Load text file"),
        .initDir = path.isEmpty() ? platform::App_Path() : folderOf(path),
        .filter = QStringLiteral("Text file (*.*) | *.*"),
        .reads = interp::Max_Pane_File_Bytes });
    if (!chosen)
        return;
    // A missing file changes only the path remembered (the next dialog starts there).
    platform::TextEncoding encoding = paneEncodings_[std::size_t(Index)];
    const interp::PaneLoad load = interp::loadPlainTextPane(RichText[std::size_t(Index)], *chosen, &encoding);
    if (load == interp::PaneLoad::Failed)
        return;
    path = *chosen;
    if (load == interp::PaneLoad::Missing)
        return;
    paneEncodings_[std::size_t(Index)] = encoding;
    showFileName(Index, *chosen);
}

void frmReadFiles::SavefrmReadFiles(int Index)
{
    if (Index < 0 || Index > 2)
        return;
    const platform::DialogsOver over(this);
    QString& path = interp::TextFiles.ReadFiles_Paths[std::size_t(Index)];
    const QString pattern = interp::readFilesSavePattern(path);
    // The pattern's extension is added to a name typed without one; a pattern taken from a
    // folder name (it holds a separator) is no extension.
    const QString extension = pattern == u"*.*" ? QString() : pattern.mid(2);
    const bool inFolderName = extension.contains(QLatin1Char('/')) || extension.contains(QLatin1Char('\\'));
    const std::optional<QString> chosen = forms::askFileName({ .kind = platform::DialogKind::Save,
        .title = QStringLiteral("Save text file"),
        .defaultExt = inFolderName ? QString() : extension,
        .initDir = path.isEmpty() ? platform::App_Path() : folderOf(path),
        .fileName = path,
        .filter = QStringLiteral("Text File (") + pattern + QStringLiteral(") | ") + pattern });
    if (!chosen)
        return;
    if (!interp::savePlainTextPane(RichText[std::size_t(Index)], *chosen, paneEncodings_[std::size_t(Index)]))
        return;
    path = *chosen;
    showFileName(Index, *chosen);
}

void frmReadFiles::cmdLoadFile_Click(int Index)
{
    LoadfrmReadFiles(Index);
}

void frmReadFiles::cmdSaveAsFile_Click(int Index)
{
    SavefrmReadFiles(Index);
}

void frmReadFiles::Form_Resize()
{
    if (isMinimized() || layingOut_)
        return;
    layingOut_ = true;
    if (!isMaximized() && !isFullScreen()) {
        const int frameExtra = platform::ui::frameRect(this).height() - height();
        const int wanted = twipsToPixels(Normal_Height) - frameExtra;
        if (height() != wanted)
            resize(width(), wanted);
    }
    const int paneWidth
        = std::max(0, twipsToPixels(platform::ui::frameRect(this).width() * TwipsPerPixel - Button_Column));
    for (auto* pane : RichText)
        pane->resize(paneWidth, pane->height());
    layingOut_ = false;
}

void frmReadFiles::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmReadFiles::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange || interp::isDeactivation(this, event))
        Form_Deactivate();
}

void frmReadFiles::closeEvent(QCloseEvent* event)
{
    event->accept();
    forms::unloadForm<frmReadFiles>();
}

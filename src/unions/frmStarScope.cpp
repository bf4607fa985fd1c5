/*
 * Builds the StarScope window, a strip in a picture with its controls below, and ties it to the
 * shared StarScope state. The half and label buttons change that state and redraw, while the natal
 * and transit steps go through the chart time stepping; the Planet Motion window calls the same
 * step handlers. StarScope_Open and StarScope_Picture tell other code whether there is a view, so
 * they are set at load and cleared at unload. Printing asks for consent, draws the window afresh
 * in paper colours and scales that image to a landscape page.
 */
#include "unions/frmStarScope.h"

#include "chartdata/ChartTimeStepping.h"
#include "chartdata/InputD.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "forms/Forms.h"
#include "forms/MainWindowServices.h"
#include "platform/UiServices.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Printer.h"
#include "platform/ui/WaitCursor.h"
#include "unions/StarScopeState.h"
#include "unions/StarScope_routines.h"
#include "unions/frmContinuePrint.h"
#include "unions/frmPlanetMotion.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace unions {

using platform::ui::addButton;
using platform::ui::addCheckBox;
using platform::ui::addLabel;

namespace {

// The strip's size on the screen, logical pixels: about six pixels a degree across and
// down, so that the glyphs and labels keep their places at any display scale.
constexpr int Strip_Width = 1160;
constexpr int Strip_Height = 600;

} // namespace

frmStarScope::frmStarScope(QWidget* owner)
    : QWidget(owner, forms::OwnedWindowFlags)
{
    setObjectName(QStringLiteral("frmStarScope"));
    setWindowTitle(QStringLiteral("Vesk StarScope"));
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    Label1 = addLabel(this, QStringLiteral("Label1"), QString());
    layout->addWidget(Label1);

    pic0 = new platform::ui::PictureBox(this);
    pic0->setObjectName(QStringLiteral("pic0"));
    pic0->setFixedSize(Strip_Width, Strip_Height);
    pic0->FontName = core::Run.Glyph_Font_Name;
    layout->addWidget(pic0);

    Label2 = addLabel(this, QStringLiteral("Label2"), QString());
    layout->addWidget(Label2);

    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    // Adds each button to the row as it is made, so the order of the calls below is the order on
    // the screen from left to right.
    const auto button = [&](const char* name, const QString& caption, auto handler) {
        QPushButton* b = addButton(this, QLatin1String(name), caption);
        b->setAutoDefault(false);
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    cmdVirLeoCanGemTauAri = button(
        "cmdVirLeoCanGemTauAri", QStringLiteral("Virgo through Aries"), [this] { cmdVirLeoCanGemTauAri_Click(); });
    cmdPisAquCapSagScoLib = button(
        "cmdPisAquCapSagScoLib", QStringLiteral("Pisces through Libra"), [this] { cmdPisAquCapSagScoLib_Click(); });
    const QString labelCaptions[3]
        = { QStringLiteral("Star full name"), QStringLiteral("Abbr."), QStringLiteral("No name") };
    for (int i = 0; i < 3; ++i) {
        cmdStarScopeState[i] = button("cmdStarScopeState", labelCaptions[i], [this, i] { cmdStarScopeState_Click(i); });
        // The three buttons share one object name; this property tells them apart.
        cmdStarScopeState[i]->setProperty("Index", i);
    }
    chkVUZ = addCheckBox(this, QStringLiteral("chkVUZ"), QStringLiteral("VUZ/natal only"));
    row->addWidget(chkVUZ);
    connect(chkVUZ, &platform::ui::CheckBox::Click, this, [this] { chkVUZ_Click(); });
    cmdPrev_Natal = button("cmdPrev_Natal", QStringLiteral("-n"), [this] { cmdPrev_Natal_Click(); });
    cmdNext_Natal = button("cmdNext_Natal", QStringLiteral("+n"), [this] { cmdNext_Natal_Click(); });
    cmdPrev_Transit = button("cmdPrev_Transit", QStringLiteral("-t"), [this] { cmdPrev_Transit_Click(); });
    cmdNext_Transit = button("cmdNext_Transit", QStringLiteral("+t"), [this] { cmdNext_Transit_Click(); });
    cmdPlanetMotion = button("cmdPlanetMotion", QStringLiteral("Planet Motion"), [this] { cmdPlanetMotion_Click(); });
    cmdPrint = button("cmdPrint", QStringLiteral("Print"), [this] { cmdPrint_Click(); });
    row->addStretch(1);
    // Matches the unticked box: the transit steps become available only through chkVUZ_Click().
    cmdNext_Transit->setEnabled(false);
    cmdPrev_Transit->setEnabled(false);

    // Form_Load.
    auto& st = StarScope;
    // The margins, the picture and the half are all set before the first Display_StarScope(),
    // which takes no arguments and has to find them in the shared state.
    st.StarScope_Top_Margin = 3.0f;
    st.StarScope_Left_Margin = 4.0f;
    st.StarScope_Bottom_Margin = 4.0f;
    st.StarScope_Right_Margin = 3.0f;
    st.StarScope_Picture = pic0;
    pic0->setBackColor(platform::ui::RGB(0, 0, 0));
    pic0->ForeColor = platform::ui::RGB(255, 255, 255);
    st.StarScope_Half = 1;
    Display_StarScope();
    // Set only once the first drawing is done. An animation tests this flag and ends when it is
    // false.
    st.StarScope_Open = true;
}

// Does the unload work for a window that is destroyed without having gone through it in
// hideEvent(); unloaded_ keeps it from being done twice.
frmStarScope::~frmStarScope()
{
    // Form_Unload, unless a fresh window has taken the view's state.
    if (!unloaded_ && forms::isCurrentForm(this)) {
        StarScope.StarScope_Open = false;
        StarScope.StarScope_Picture = nullptr;
        PlanetMotion.Stop_Motion = true;
    }
}

void frmStarScope::closeEvent(QCloseEvent* event)
{
    event->ignore();
    forms::unloadForm<frmStarScope>();
}

void frmStarScope::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A hide that is not part of an unload leaves the shared state alone, so the view still counts
    // as open.
    if (forms::hiddenForUnload(this, event, unloaded_)) {
        // Form_Unload: the view is closed, and a running animation stops with it.
        StarScope.StarScope_Open = false;
        // Cleared only if it is still this window's picture, so that a newer window does not lose
        // its own.
        if (StarScope.StarScope_Picture == pic0)
            StarScope.StarScope_Picture = nullptr;
        PlanetMotion.Stop_Motion = true;
    }
}

void frmStarScope::cmdVirLeoCanGemTauAri_Click()
{
    StarScope.StarScope_Half = 1;
    Display_StarScope();
}

void frmStarScope::cmdPisAquCapSagScoLib_Click()
{
    StarScope.StarScope_Half = 2;
    Display_StarScope();
}

void frmStarScope::cmdStarScopeState_Click(int Index)
{
    // The button's index is itself the mode: 0 full name, 1 abbreviation, 2 no name.
    StarScope.Star_Label_Mode = std::int16_t(Index);
    Display_StarScope();
}

void frmStarScope::chkVUZ_Click()
{
    // Only the value 1 counts as ticked.
    const bool on = chkVUZ->Value() == 1;
    cmdNext_Transit->setEnabled(on);
    cmdPrev_Transit->setEnabled(on);
    Display_StarScope();
}

// Steps one chart in time. The marker has to be set first, because Step_Chart_Time() is given only
// the direction and not the chart. There is no drawing call here, unlike in the other handlers:
// the refresh of the result windows redraws an open StarScope, through the hooks set by
// installUnionHooks().
void frmStarScope::step(const QString& chart, int direction)
{
    chartdata::setChartMarker(chart);
    core::Run.Time_Step_Direction = direction;
    chartdata::Step_Chart_Time(core::Run.Time_Step_Direction);
}

void frmStarScope::cmdPlanetMotion_Click()
{
    forms::openForm<frmPlanetMotion>();
}

QImage frmStarScope::paperImage() const
{
    // The window and its controls on white paper: the controls drawn without the window's
    // background, the strip drawn afresh in paper colours where the picture stands. The
    // window on the screen is left as it is.
    const double ratio = devicePixelRatioF();
    // Sized in device pixels, with the ratio set on the image so that the painter still works in
    // the window's logical coordinates. At a ratio of 1.5 the 1160 by 600 strip takes 1740 by 900
    // pixels, at 144 dots per inch.
    QImage image((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Direct children only: render() draws a child's own children with it, so a deeper search
    // would paint them twice.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The picture is left out because its screen drawing has a black ground.
        if (child == pic0 || !child->isVisible())
            continue;
        child->render(&painter, child->pos(), QRegion(), QWidget::DrawChildren);
    }
    // 96 dots per inch at a pixel ratio of 1, as the window's picture.
    platform::ui::ImageSurface strip(
        (QSizeF(pic0->size()) * ratio).toSize(), 96 * ratio, platform::ui::RGB(255, 255, 255));
    strip.FontName = pic0->FontName;
    drawStarScope(strip, StarScopeColours::Paper);
    // The target is the picture's logical rectangle, so the strip's extra pixels add sharpness and
    // not size.
    painter.drawImage(QRectF(pic0->geometry()), strip.image());
    return image;
}

void frmStarScope::cmdPrint_Click()
{
    {
        // The inner block destroys the question before the printer dialog opens.
        frmContinuePrint question(this);
        question.exec();
    }
    // The flag carries the answer; the result of exec() is not used.
    if (!PlanetMotion.Continue_Printing)
        return;

    platform::CommonDialog* dialog = forms::mainWindowServices.printDlg();
    // Without a dialog service the print goes ahead and nothing more is asked.
    if (dialog && !dialog->ShowPrinter())
        return; // a cancelled printer dialog prints nothing

    // Lives to the end of the handler, so each return below also ends the wait cursor.
    const platform::ui::WaitCursor busy;
    auto& printer = platform::ui::printer();
    if (printer.printing())
        printer.EndDoc(); // a page of its own, as the change of orientation always gave
    // The window's image on one landscape page, as large as the page allows with its
    // proportions kept; the printer's own orientation is not changed.
    const QImage image = paperImage();
    QPainter* painter = printer.documentPainter(QPageLayout::Landscape);
    // Covers a printer that gave no painter and an image that could not be created. The job is
    // dropped before the message is shown, so that no document stays open behind it.
    if (!painter || image.isNull()) {
        printer.KillDoc();
        platform::MsgBox(QStringLiteral("The view could not be printed: the printer did not start a page."),
            platform::vbExclamation, QStringLiteral("Print StarScope"));
        return;
    }
    const QSizeF page = printer.pagePixels();
    // The smaller of the two scale factors wins. A 1200 by 700 window on a 3000 by 2000 page could
    // grow 2.5 times across or 2.86 down; it is drawn 2.5 times larger, at 3000 by 1750, from the
    // top left corner.
    const QSizeF size = (QSizeF(image.size()) / image.devicePixelRatio()).scaled(page, Qt::KeepAspectRatio);
    // The source rectangle is in the image's real pixels, without the device pixel ratio, so the
    // whole image is taken.
    painter->drawImage(QRectF(QPointF(0, 0), size), image, QRectF(image.rect()));
    printer.EndDoc();
}

void openStarScope()
{
    forms::openForm<frmStarScope>();
}

} // namespace unions

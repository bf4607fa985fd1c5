/*
 * Shows collected text in three modeless windows and connects them to the rest of the program
 * through hooks. A line first goes into a list of the current session; the show step then writes
 * that list to a page file and loads the file into a pane, so the lists, not the panes, are the
 * source of the text. Aspect data and symbolism texts skip the lists and go to their panes
 * directly. Double-clicks arrive through event filters and clear a pane together with whatever
 * would refill it. The installed reset hook clears the lists when a chart computation starts.
 */
#include "interp/InformationWindows.h"

#include "chartdata/ChartDataState.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/InputD.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "engine/LineLists.h"
#include "forms/Forms.h"
#include "interp/GridInterpretation.h"
#include "interp/HelpWindows.h"
#include "interp/InterpState.h"
#include "interp/InterpretationList.h"
#include "interp/ReportWindows.h"
#include "interp/WindowPlacement.h"
#include "interpstore/SymbolFiles.h"
#include "interpstore/Symbolism.h"
#include "platform/GeneralHelpers.h"
#include "platform/Message.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/FormKit.h"
#include "wheels/WheelsState.h"

#include <QCloseEvent>
#include <QEvent>
#include <QVBoxLayout>
#include <algorithm>

namespace {

using platform::ui::TwipsPerPixel;
using platform::ui::twipsToPixels;

// Form_Resize and setAspectDataCaption both set this text, so the constructor's plain caption
// lasts only until the first full layout pass.
const QString Aspect_Data_Caption
    = QStringLiteral("Planet Data - Aspect Data (left double-click on window to clear data)");

// A pane in its face and size, editable.
platform::ui::RichTextBox* editablePane(platform::ui::RichTextBox* pane, const char* font, double size)
{
    pane->setFontName(QString::fromLatin1(font));
    pane->setFontSize(size);
    pane->setReadOnly(false);
    return pane;
}

bool isDoubleClick(QEvent* event)
{
    return event->type() == QEvent::MouseButtonDblClick;
}

bool exactTicked()
{
    return chartdata::Switches.Exact;
}

} // namespace

// ---------------------------------------------------------------- OutputD2

OutputD2::OutputD2(QWidget* owner)
    : QWidget(owner, forms::OwnedWindowFlags)
{
    setObjectName(QStringLiteral("OutputD2"));
    setWindowTitle(QStringLiteral("Information"));
    RichText1 = editablePane(platform::ui::addRichTextBox(this, QStringLiteral("RichText1")), "Arial", 9);
    RichText_Middle
        = editablePane(platform::ui::addRichTextBox(this, QStringLiteral("RichText_Middle")), "Courier New", 8.25);
    RichText2 = editablePane(platform::ui::addRichTextBox(this, QStringLiteral("RichText2")), "Arial", 8.25);
    // The filter sits on the viewports because a scrolling Qt widget receives its mouse events
    // there; eventFilter compares against the same viewports.
    for (auto* pane : { RichText1, RichText_Middle, RichText2 })
        pane->viewport()->installEventFilter(this);

    interp::applyWindowPlace(this, QStringLiteral("DataOutput2"));
    RichText1->resize(twipsToPixels(4880), RichText1->height());
    RichText_Middle->resize(twipsToPixels(3700), RichText_Middle->height());
    RichText1->setText(QString());
    RichText2->setText(QString());
    // The aspect text lives in wheels::Hexagon and outlasts the window, so a reopened window shows
    // it again, while the two outer panes start empty.
    RichText_Middle->setText(wheels::Hexagon.Aspect_Data_Text);
    ScaleMode = 1;
}

void OutputD2::Form_Resize()
{
    // The resize further down can send a resize event at once, which would start this pass again
    // from inside; layingOut_ stops that nested call.
    if (isMinimized() || layingOut_)
        return;
    layingOut_ = true;
    interp::storeWindowPlaceUnlessLoading(this, QStringLiteral("DataOutput2"));
    setWindowTitle(Aspect_Data_Caption);

    const int inner = height();
    const int leftTwips = 4880;
    // With Exact ticked the two left panes take 4880 + 6800 = 11680 twips, otherwise 4880 + 3700 =
    // 8580, before rounding to pixels.
    const int middleTwips = exactTicked() ? 6800 : 3700;
    RichText1->setGeometry(0, 0, twipsToPixels(leftTwips), inner);
    RichText_Middle->setGeometry(RichText1->width(), 0, twipsToPixels(middleTwips), inner);
    // Summed from the pixel widths the panes really have, so the width test and the third pane
    // agree with the rounded sizes.
    const int panesTwips = (RichText1->width() + RichText_Middle->width()) * TwipsPerPixel;
    // resize takes the width without the window frame, while the comparison below uses the outer
    // width, so the frame's share has to be taken off.
    const int frameExtra = platform::ui::frameRect(this).width() - width();
    if (panesTwips + 120 > platform::ui::frameRect(this).width() * TwipsPerPixel)
        resize(twipsToPixels(panesTwips + 520) - frameExtra, height());
    // Read again because the window may just have been widened; it is then 520 twips wider than
    // the two panes, which leaves about 520 - 120 = 400 for RichText2.
    const int outerTwips = platform::ui::frameRect(this).width() * TwipsPerPixel;
    RichText2->setGeometry(RichText1->width() + RichText_Middle->width(), 0,
        std::max(0, twipsToPixels(outerTwips - panesTwips - 120)), inner);
    layingOut_ = false;
}

void OutputD2::RichText1_DblClick()
{
    // Reset_Output_Lines empties only the display list; the second call also resets the full list,
    // after which Show_Output_Lines does nothing until a line is added.
    interp::Reset_Output_Lines();
    engine::Clear_Output_Lines(chartdata::session().Current.LineLists);
    RichText1->setText(QString());
}

void OutputD2::RichText_Middle_DblClick()
{
    // Clearing the pane alone would not last, because the constructor fills it from this string
    // when the window is opened again.
    wheels::Hexagon.Aspect_Data_Text.clear();
    RichText_Middle->setText(QString());
}

void OutputD2::RichText2_DblClick()
{
    // No list stands behind this pane: Display_Planet_Symbolism builds on the text the pane holds,
    // so emptying the pane is enough.
    RichText2->setText(QString());
}

bool OutputD2::eventFilter(QObject* watched, QEvent* event)
{
    if (isDoubleClick(event)) {
        if (watched == RichText1->viewport()) {
            RichText1_DblClick();
            // Returning true ends the event here, so the pane's own double-click action does not
            // run on the text just cleared.
            return true;
        }
        if (watched == RichText_Middle->viewport()) {
            RichText_Middle_DblClick();
            return true;
        }
        if (watched == RichText2->viewport()) {
            RichText2_DblClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OutputD2::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void OutputD2::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (interp::isDeactivation(this, event))
        Form_Deactivate();
}

void OutputD2::closeEvent(QCloseEvent* event)
{
    event->accept();
    interp::unloadAndFocusMain<OutputD2>();
}

// ---------------------------------------------------------------- OutputD3

OutputD3::OutputD3(QWidget* owner)
    : QWidget(owner, forms::OwnedWindowFlags)
{
    setObjectName(QStringLiteral("OutputD3"));
    setWindowTitle(QStringLiteral("Interpretation"));
    RichText1 = editablePane(platform::ui::addRichTextBox(this, QStringLiteral("RichText1")), "Arial", 9);
    RichText1->viewport()->installEventFilter(this);
    interp::applyWindowPlace(this, QStringLiteral("DataOutput3"));
    RichText1->resize(platform::ui::frameRect(this).width(), RichText1->height());
    RichText1->setText(QString());
}

void OutputD3::Form_Resize()
{
    if (isMinimized())
        return;
    interp::storeWindowPlaceUnlessLoading(this, QStringLiteral("DataOutput3"));
    RichText1->setGeometry(0, 0, width(), height());
}

void OutputD3::RichText1_DblClick()
{
    interp::Clear_Interp_List();
    interp::InterpLists = {};
    RichText1->setText(QString());
}

bool OutputD3::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == RichText1->viewport() && isDoubleClick(event)) {
        RichText1_DblClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void OutputD3::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void OutputD3::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (interp::isDeactivation(this, event))
        Form_Deactivate();
}

void OutputD3::closeEvent(QCloseEvent* event)
{
    event->accept();
    interp::unloadAndFocusMain<OutputD3>();
}

// ---------------------------------------------------------------- Overflow

Overflow::Overflow(QWidget* owner)
    : QWidget(owner, forms::OwnedWindowFlags)
{
    setObjectName(QStringLiteral("Overflow"));
    setWindowTitle(QStringLiteral("Overflow Information"));
    RichText1 = editablePane(platform::ui::addRichTextBox(this, QStringLiteral("RichText1")), "Arial", 9);
    // The layout keeps the pane as large as the window, so this class needs no layout pass of its
    // own.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(RichText1);
    RichText1->viewport()->installEventFilter(this);
    // 4200 twips high, as wide as the data-entry window and at its left; its top is the
    // data-entry window's height less 4200 twips (not less than 0).
    const int height = twipsToPixels(4200);
    // The clamp matters when the data-entry window is low: if 4200 twips came to 280 pixels, a
    // window 500 high would give a top of 220, and one 200 high would give 0 instead of -80.
    if (const QWidget* input = forms::loadedForm<chartdata::InputD>())
        setGeometry(input->x(), std::max(0, input->height() - height), input->width(), height);
    else
        resize(width(), height);
    ScaleMode = 1;
}

void Overflow::RichText1_DblClick()
{
    interp::Reset_Overflow_Lines();
    engine::Clear_Overflow_Lines(chartdata::session().Current.LineLists);
    RichText1->setText(QString());
}

bool Overflow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == RichText1->viewport() && isDoubleClick(event)) {
        RichText1_DblClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

namespace interp {
namespace {

// The caption of OutputD2 while it shows planet and aspect data (wheels::Set_Aspect_Data_Caption).
void setAspectDataCaption()
{
    forms::form<OutputD2>()->setWindowTitle(Aspect_Data_Caption);
}

template <class W> void showOwned()
{
    W* window = forms::form<W>();
    window->show();
    window->raise();
}

} // namespace

void Display_Planet_Symbolism(int PointNumber)
{
    // Transit points are numbered straight after the natal ones, so Num_Points + 3 becomes 3. The
    // block is taken off once only; a number still above Num_Points, like a negative one, is
    // ignored.
    if (PointNumber > core::Num_Points)
        PointNumber -= core::Num_Points;
    if (PointNumber < 0 || PointNumber > core::Num_Points)
        return;
    OutputD2* out = forms::form<OutputD2>();
    out->RichText2->setText(
        interpstore::Symbolism.Symbolism_Texts[PointNumber] + core::Run.CRLF + out->RichText2->Text());
}

void Add_Output_Line(const QString& text)
{
    if (!engine::appendOutputLine(chartdata::session().Current.LineLists, text))
        platform::MsgBox(engine::listFullError());
}

void Show_Output_Lines()
{
    // Asking whether it is minimized opens it, hidden, when it is not open.
    OutputD2* window = forms::form<OutputD2>();
    if (window->isMinimized() || chartdata::session().Current.LineLists.Output_Lines_Count == 0)
        return;
    const auto& l = chartdata::session().Current.LineLists;
    const QString page = QString::fromLatin1(engine::Output_Page_File);
    // The test above looks at the full list but the page takes the display list, so after
    // Reset_Output_Lines alone a call still rewrites the page and shows the window.
    engine::Write_List_Page(page, l.Output_Display_Lines, l.Output_Display_Count);
    if (const QString path = platform::programFile(page); platform::FileExists(path))
        window->RichText1->LoadFile(path, platform::ui::rtfText);
    showOwned<OutputD2>();
    setAspectDataCaption();
}

void Reset_Output_Lines()
{
    engine::clearOutputDisplay(chartdata::session().Current.LineLists);
    forms::form<OutputD2>()->ScaleMode = 1;
}

void Add_Overflow_Line(const QString& text)
{
    if (!engine::appendOverflowLine(chartdata::session().Current.LineLists, text))
        platform::MsgBox(engine::listFullError());
}

void Show_Overflow_Lines()
{
    if (forms::form<Overflow>()->isMinimized() || chartdata::session().Current.LineLists.Overflow_Lines_Count == 0)
        return;
    const auto& l = chartdata::session().Current.LineLists;
    const QString page = QString::fromLatin1(engine::Overflow_Page_File);
    // Written before the window is replaced: when the write raises an error, the window already
    // open stays as it was.
    engine::Write_List_Page(page, l.Overflow_Points, l.Overflow_Point_Count);
    // A fresh window: placed, sized and empty.
    forms::unloadForm<Overflow>();
    // The pointer is fetched after the unload, since one taken earlier would refer to the window
    // just released.
    Overflow* window = forms::form<Overflow>();
    if (const QString path = platform::programFile(page); platform::FileExists(path))
        window->RichText1->LoadFile(path, platform::ui::rtfText);
    showOwned<Overflow>();
    window->setWindowTitle(QStringLiteral("Overflow Planets"));
}

void Reset_Overflow_Lines()
{
    engine::clearOverflowDisplay(chartdata::session().Current.LineLists);
    forms::form<Overflow>()->ScaleMode = 1;
}

void installWheelInfoHooks()
{
    auto& w = wheels::InfoHooks;
    w.openOutputD2 = [] { forms::openForm<OutputD2>(); };
    w.showAspectData = [](const QString& text) { forms::form<OutputD2>()->RichText_Middle->setText(text); };
    w.setAspectDataCaption = &setAspectDataCaption;
    w.displayPlanetSymbolism = &Display_Planet_Symbolism;
    // Append first, then show, so that the page includes the new line. When the list is full, the
    // message appears and the older lines are still shown.
    w.writeOutputLine = [](const QString& text) {
        Add_Output_Line(text);
        Show_Output_Lines();
    };
    w.writeOverflowLine = [](const QString& text) {
        Add_Overflow_Line(text);
        Show_Overflow_Lines();
    };
}

void installInformationWindowHooks()
{
    installWheelInfoHooks();
    installGridInterpretationHooks();
    installReportHooks();
    chartdata::ChartDataHooks.Show_frmHelpMidpointFiles = &openHelpMidpointFiles;
    // The start of every chart computation: the report, overflow and interpretation windows
    // close and every list starts afresh.
    chartdata::ChartDataHooks.Reset_Text_Windows = [] {
        // OutputD2 is not in this group: it is not closed here, though the list behind its left
        // pane is emptied below.
        forms::unloadForm<OutputD0>();
        forms::unloadForm<OutputD1>();
        forms::unloadForm<Overflow>();
        forms::unloadForm<OutputD3>();
        // The session is looked up when the hook runs, not when it is installed, so the lists
        // cleared are those of the session current at that time.
        engine::Clear_Output_Lines(chartdata::session().Current.LineLists);
        engine::Clear_Overflow_Lines(chartdata::session().Current.LineLists);
        InterpLists = {};
    };
}

} // namespace interp

/*
 * Builds two text windows and connects them to the engine's and the wheels' hook tables, so that
 * code elsewhere can open, fill and clear them through function pointers. Text arrives when a hook
 * loads a page file or sets a pane; a double-click caught by the event filter empties both the
 * pane and the list or string behind it. The aspect text is kept in wheels::Hexagon, from which
 * the middle pane is filled on construction and on each resize. The install functions must run
 * before those hooks are used.
 */
#include "interp/InformationWindows.h"

#include "app/Forms.h"
#include "core/AppState.h"
#include "core/SettingsFile.h"
#include "chartdata/InputD.h"
#include "engine/EngineState.h"
#include "engine/LineLists.h"
#include "interp/Symbolism.h"
#include "platform/ui/Twips.h"
#include "wheels/WheelsState.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The pane is a child of its owner, so Qt deletes it with the window and nobody else may free it.
// It is left editable, so the user can type into it; such text lives in the pane alone.
platform::ui::RichTextBox* newPane(QWidget* owner, const char* name, const char* font, double size)
{
    auto* pane = new platform::ui::RichTextBox(owner);
    pane->setObjectName(QString::fromLatin1(name));
    pane->setFontName(QString::fromLatin1(font));
    pane->setFontSize(size);
    pane->setReadOnly(false);
    return pane;
}

bool isDoubleClick(QEvent* event)
{
    return event->type() == QEvent::MouseButtonDblClick;
}

} // namespace

// The window flag makes this a window of its own although it has a parent, which still deletes it
// when the parent goes.
OutputD2::OutputD2(QWidget* owner)
    : QWidget(owner)
{
    setWindowFlag(Qt::Window, true);
    setObjectName(QStringLiteral("OutputD2"));
    setWindowTitle(QStringLiteral("Information"));
    RichText1 = newPane(this, "RichText1", "Arial", 9);
    RichText_Middle = newPane(this, "RichText_Middle", "Courier New", 8.25);
    RichText2 = newPane(this, "RichText2", "Arial", 8.25);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The numbers are stretch factors, not sizes: they add up to 11355, so a window 1135 pixels
    // wide gives the panes about 488, 370 and 277 as far as their minimum sizes allow.
    layout->addWidget(RichText1, 4880);
    layout->addWidget(RichText_Middle, 3700);
    layout->addWidget(RichText2, 2775);
    // Mouse events of a scrolling text widget arrive at its viewport, so a filter on the pane
    // itself would miss the double-clicks. RichText2 gets no filter and keeps its ordinary
    // double-click.
    RichText1->viewport()->installEventFilter(this);
    RichText_Middle->viewport()->installEventFilter(this);
    RichText_Middle->setText(wheels::Hexagon.Aspect_Data_Text);

    using platform::ui::twipsToPixels;
    // A stored place counts only when both its width and height are positive; otherwise the window
    // keeps the default geometry.
    const app::WindowPlace place = app::windowPlace(QStringLiteral("DataOutput2"));
    if (place.Width > 0 && place.Height > 0)
        setGeometry(twipsToPixels(place.Left), twipsToPixels(place.Top), twipsToPixels(place.Width),
            twipsToPixels(place.Height));
    ScaleMode = 1;
}

// The list has to be emptied along with the pane, or the next page written from it would bring the
// old lines back.
void OutputD2::RichText1_DblClick()
{
    engine::Reset_Output_Lines();
    engine::Clear_Output_Lines();
    RichText1->setText(QString());
}

void OutputD2::RichText_Middle_DblClick()
{
    wheels::Hexagon.Aspect_Data_Text.clear();
    RichText_Middle->setText(QString());
}

// Returning true consumes the double-click, so the pane does not go on to select the word under
// the pointer. Everything else passes to the base class.
bool OutputD2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == RichText1->viewport() && isDoubleClick(event)) {
        RichText1_DblClick();
        return true;
    }
    if (watched == RichText_Middle->viewport() && isDoubleClick(event)) {
        RichText_Middle_DblClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void OutputD2::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Whatever the pane showed is replaced here, so text that should survive a resize must also be
    // in wheels::Hexagon.Aspect_Data_Text.
    RichText_Middle->setText(wheels::Hexagon.Aspect_Data_Text);
    // The caption of wheels::Set_Aspect_Data_Caption, set on this window itself (it may not
    // be the registered instance yet while it loads).
    setWindowTitle(QStringLiteral("Planet Data - Aspect Data (left double-click on window to clear data)"));
}

Overflow::Overflow(QWidget* owner)
    : QWidget(owner)
{
    setWindowFlag(Qt::Window, true);
    setObjectName(QStringLiteral("Overflow"));
    setWindowTitle(QStringLiteral("Overflow Information"));
    RichText1 = newPane(this, "RichText1", "Arial", 9);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(RichText1);
    RichText1->viewport()->installEventFilter(this);
    // 4200 twips high, as wide as the data-entry window and at its left; its top is the
    // data-entry window's height less 4200 twips (not less than 0).
    using platform::ui::twipsToPixels;
    const int height = twipsToPixels(4200);
    // With a data-entry window 700 pixels high and 4200 twips coming to 280, the top is 420; one
    // only 200 high gives 0. When no data-entry window is loaded, only the height is set.
    if (const QWidget* input = app::loadedForm<chartdata::InputD>())
        setGeometry(input->x(), std::max(0, input->height() - height), input->width(), height);
    else
        resize(width(), height);
    ScaleMode = 1;
}

void Overflow::RichText1_DblClick()
{
    engine::Reset_Overflow_Lines();
    engine::Clear_Overflow_Lines();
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
    app::form<OutputD2>()->setWindowTitle(
        QStringLiteral("Planet Data - Aspect Data (left double-click on window to clear data)"));
}

// show() alone would leave a window that is already visible behind others, so raise() follows it.
template <class W> void showOwned()
{
    W* window = app::form<W>();
    window->show();
    window->raise();
}

} // namespace

// The lambdas look the window up at each call and keep no pointer, so they stay valid after the
// window has been unloaded and opened again.
void installWheelInfoHooks()
{
    auto& w = wheels::InfoHooks;
    w.openOutputD2 = [] { app::openForm<OutputD2>(); };
    w.showAspectData = [](const QString& text) { app::form<OutputD2>()->RichText_Middle->setText(text); };
    w.setAspectDataCaption = &setAspectDataCaption;
    w.displayPlanetSymbolism = &Display_Planet_Symbolism;
}

void installInformationWindowHooks()
{
    installWheelInfoHooks();
    installSymbolismHooks();
    auto& d = engine::hooks.outputD2;
    d.zeroHeight = [] { return app::form<OutputD2>()->isMinimized(); };
    d.loadFile = [](const QString& path) { app::form<OutputD2>()->RichText1->LoadFile(path, platform::ui::rtfText); };
    d.show = [] {
        showOwned<OutputD2>();
        setAspectDataCaption();
    };
    d.resetDisplay = [] { app::form<OutputD2>()->ScaleMode = 1; };

    auto& o = engine::hooks.overflow;
    o.zeroHeight = [] { return app::form<Overflow>()->isMinimized(); };
    // Unloading first makes the constructor run again, which places the window by the data-entry
    // window's present size.
    o.reopen = [] {
        app::unloadForm<Overflow>();
        app::form<Overflow>();
    };
    o.loadFile = [](const QString& path) { app::form<Overflow>()->RichText1->LoadFile(path, platform::ui::rtfText); };
    o.show = [] {
        showOwned<Overflow>();
        // Replaces the caption the constructor gave.
        app::form<Overflow>()->setWindowTitle(QStringLiteral("Overflow Planets"));
    };
    o.resetDisplay = [] { app::form<Overflow>()->ScaleMode = 1; };

    // The start of every chart computation: the overflow window closes and both line
    // lists start afresh. (The interpretation windows and their list join here.)
    engine::hooks.Reset_Text_Windows = [] {
        app::unloadForm<Overflow>();
        engine::Clear_Output_Lines();
        engine::Clear_Overflow_Lines();
    };
}

} // namespace interp

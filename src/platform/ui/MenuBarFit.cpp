/*
 * Works out how wide a menu bar must be to show its items in one row and makes that the minimum
 * width of its window. keepMenuBarWhole fits the window once and installs an event filter on the
 * bar, which fits it again whenever the actions, font or style change. The width is measured
 * afresh each time, so no earlier result is stored.
 */
#include "platform/ui/MenuBarFit.h"

#include <QAction>
#include <QEvent>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <algorithm>

namespace platform::ui {
namespace {

// The caption's width as the menu bar draws it: the mnemonic marks take no room.
int captionWidth(const QFontMetrics& fm, const QString& text)
{
    QString shown = text;
    // A doubled ampersand is a visible one, so it is parked as \x01 while the single marks are
    // removed: "Save && E&xit" is measured as "Save & Exit".
    shown.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    shown.remove(u'&');
    shown.replace(u'\x01', u'&');
    return fm.horizontalAdvance(shown);
}

class MenuBarWidthKeeper : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ActionAdded:
        case QEvent::ActionRemoved:
        case QEvent::ActionChanged:
        case QEvent::FontChange:
        case QEvent::StyleChange:
            // The cast holds because keepMenuBarWhole installs this filter on menu bars only.
            fit(static_cast<QMenuBar*>(watched));
            break;
        default:
            break;
        }
        // Returning false lets the bar handle the event itself as usual.
        return false;
    }
    static void fit(QMenuBar* bar)
    {
        QWidget* window = bar->window();
        // A bar without a parent is its own window, and there is nothing around it to widen.
        if (!window || window == bar)
            return;
        // The bar spans the window's client area (a layout without margins).
        const int needed = menuBarWidthNeeded(bar);
        // The minimum follows the need both up and down, replacing any minimum set before. The
        // window itself is widened when too narrow but not made narrower here.
        window->setMinimumWidth(needed);
        if (window->width() < needed)
            window->resize(needed, window->height());
    }
};

} // namespace

int menuBarWidthNeeded(const QMenuBar* bar)
{
    const QStyle* style = bar->style();
    const int panel = style->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, bar);
    const int margin = style->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, bar);
    const int spacing = style->pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, bar);
    const QFontMetrics fm = bar->fontMetrics();
    // Frame and margin count on both sides. One spacing is added here and one after each item, so
    // three visible items have four.
    int width = 2 * panel + 2 * margin + spacing;
    for (QAction* action : bar->actions()) {
        // Hidden actions take no room; showing one later sends ActionChanged, which leads to a new
        // fit.
        if (!action->isVisible())
            continue;
        QSize content;
        if (action->isSeparator()) {
            content = QSize(style->pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, bar), 0);
        } else if (!action->icon().isNull()) {
            const int extent = style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, bar);
            content = QSize(extent, extent);
        } else {
            content = QSize(captionWidth(fm, action->text()), fm.height());
        }
        QStyleOptionMenuItem option;
        option.initFrom(bar);
        option.menuItemType = action->isSeparator() ? QStyleOptionMenuItem::Separator : QStyleOptionMenuItem::Normal;
        option.text = action->text();
        option.icon = action->icon();
        option.font = action->font();
        option.fontMetrics = fm;
        option.menuRect = bar->rect();
        option.checkType = QStyleOptionMenuItem::NotCheckable;
        // The style adds its own padding around the bare content size, so the result differs from
        // style to style.
        const QSize item = style->sizeFromContents(QStyle::CT_MenuBarItem, &option, content, bar);
        width += item.width() + spacing;
    }
    // A few pixels to spare: the bar rounds its item rectangles on its own.
    return width + 4;
}

void keepMenuBarWhole(QMenuBar* bar)
{
    // The bar is the keeper's parent and deletes it, so nobody else has to hold the pointer.
    auto* keeper = new MenuBarWidthKeeper(bar);
    bar->installEventFilter(keeper);
    // Actions added before the filter was installed send no further event, so they are fitted now.
    MenuBarWidthKeeper::fit(bar);
}

} // namespace platform::ui

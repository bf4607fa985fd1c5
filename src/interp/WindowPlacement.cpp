#include "interp/WindowPlacement.h"

#include "chartdata/ChartDataState.h"
#include "core/SettingsFile.h"
#include "platform/ui/Twips.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace interp {

void applyWindowPlace(QWidget* window, const QString& prefix)
{
    applyWindowPlace(window, prefix, chartdata::Grids.Form_Is_Loading);
}

namespace {

// Five inches: some 30 lines of a report's 8.25-point text under its menu bar, in twips.
constexpr int Page_Twips = 7200;

// The height (twips) of a window whose place says `place`: its own while the user has set
// one, else (the default height, a few lines) tall enough to read a page: down to the
// bottom of the screen's work area, at least Page_Twips (placing it moves it up where the
// screen below it is shorter), at most the work area.
int readableHeight(const core::WindowPlace& place, const QString& prefix)
{
    if (place.Height != core::defaultWindowPlace(prefix).Height)
        return place.Height;
    const QPoint topLeft(platform::ui::twipsToPixels(place.Left), platform::ui::twipsToPixels(place.Top));
    const QScreen* screen = QGuiApplication::screenAt(topLeft);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return place.Height;
    const QRect area = screen->availableGeometry();
    const int below = int(platform::ui::pixelsToTwips(area.bottom() + 1 - std::max(topLeft.y(), area.top())));
    const int whole = int(platform::ui::pixelsToTwips(area.height()));
    return std::max(place.Height, std::min(whole, std::max(below, Page_Twips)));
}

} // namespace

void applyWindowPlace(QWidget* window, const QString& prefix, std::int16_t& loading)
{
    core::WindowPlace p = core::windowPlace(prefix);
    p.Height = readableHeight(p, prefix);
    loading = 1;
    if (p.Width > 0 && p.Height > 0)
        platform::ui::setGeometryTwips(window, { p.Left, p.Top, p.Width, p.Height });
    loading = 0;
}

void storeWindowPlaceUnlessLoading(const QWidget* window, const QString& prefix)
{
    storeWindowPlaceUnlessLoading(window, prefix, chartdata::Grids.Form_Is_Loading);
}

void storeWindowPlaceUnlessLoading(const QWidget* window, const QString& prefix, std::int16_t loadingFlag)
{
    if (window->isMinimized() || loadingFlag != 0)
        return;
    const platform::ui::TwipsGeometry g = platform::ui::geometryTwips(window);
    core::storeWindowPlace(prefix, { g.Top, g.Left, g.Height, g.Width });
}

bool isDeactivation(const QWidget* window, const QEvent* event)
{
    return event->type() == QEvent::ActivationChange && !window->isActiveWindow();
}

void giveFocusToMainWindow()
{
    if (QWidget* main = forms::ownerWindow())
        main->activateWindow();
}

} // namespace interp

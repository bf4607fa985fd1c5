/*
 * Moves windows to the place kept in the settings under a prefix and writes that place back.
 * Form_Is_Loading in chartdata::Grids joins the two: it is up while a stored place is applied, and
 * nothing is written during that time. Places are in twips of the outer frame.
 */
#include "interp/WindowPlacement.h"

#include "chartdata/ChartDataState.h"
#include "core/SettingsFile.h"
#include "platform/ui/Twips.h"

#include <QEvent>
#include <QWidget>

namespace interp {

void applyWindowPlace(QWidget* window, const QString& prefix)
{
    const app::WindowPlace p = app::windowPlace(prefix);
    auto& loading = chartdata::Grids.Form_Is_Loading;
    loading = 1;
    // Without a positive width and height the window stays as it is.
    if (p.Width > 0 && p.Height > 0)
        platform::ui::setGeometryTwips(window, { p.Left, p.Top, p.Width, p.Height });
    loading = 0;
}

void storeWindowPlaceUnlessLoading(const QWidget* window, const QString& prefix)
{
    if (window->isMinimized() || chartdata::Grids.Form_Is_Loading != 0)
        return;
    const platform::ui::TwipsGeometry g = platform::ui::geometryTwips(window);
    app::storeWindowPlace(prefix, { g.Top, g.Left, g.Height, g.Width });
}

// ActivationChange comes on gaining and on losing activation; the window's present state tells
// which.
bool isDeactivation(const QWidget* window, const QEvent* event)
{
    return event->type() == QEvent::ActivationChange && !window->isActiveWindow();
}

void giveFocusToMainWindow()
{
    if (QWidget* main = app::ownerWindow())
        main->activateWindow();
}

} // namespace interp

#include "interp/WindowPlacement.h"

#include "chartdata/ChartDataState.h"
#include "core/SettingsFile.h"
#include "platform/ui/Twips.h"

#include <QEvent>
#include <QWidget>

namespace interp {

void applyWindowPlace(QWidget* window, const QString& prefix)
{
    applyWindowPlace(window, prefix, chartdata::Grids.Form_Is_Loading);
}

void applyWindowPlace(QWidget* window, const QString& prefix, std::int16_t& loading)
{
    const core::WindowPlace p = core::windowPlace(prefix);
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

#include "forms/WorkArea.h"

#include "forms/MainWindowServices.h"

#include <QMdiArea>
#include <QScrollBar>

namespace forms {

QPoint workAreaOrigin()
{
    const QMdiArea* area = mainWindowServices.mdiArea();
    if (!area)
        return {};
    // Scrolling by a value moves every window of the area by as much the other way.
    return { -area->horizontalScrollBar()->value(), -area->verticalScrollBar()->value() };
}

} // namespace forms

/*
 * Sets up the shared union view for natal and transit bodies without house windows, then loads it.
 */
#include "unions/frmVUZEclipses.h"

namespace unions {

frmVUZEclipses::frmVUZEclipses(QWidget* owner)
    : UnionView(owner, { .twoCharts = true, .houses = false }, VUZEclipses, QStringLiteral("frmVUZEclipses"),
        QStringLiteral("Select and view VUZ planetary eclipses/unions"))
{
    pic1 = picture();
    loadWindow();
}

} // namespace unions

/*
 * Sets up the shared union view for natal pairs in sign windows, with Eclipses as its state.
 */
#include "unions/frmEclipses.h"

namespace unions {

frmEclipses::frmEclipses(QWidget* owner)
    : UnionView(owner, { .twoCharts = false, .houses = false }, Eclipses, QStringLiteral("frmEclipses"),
        QStringLiteral("Select and view planetary eclipses/unions"))
{
    pic0 = picture();
    loadWindow();
}

} // namespace unions

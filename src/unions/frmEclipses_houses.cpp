/*
 * Sets up the shared union view for natal pairs in house windows, with EclipsesHouses as its
 * state.
 */
#include "unions/frmEclipses_houses.h"

namespace unions {

frmEclipses_houses::frmEclipses_houses(QWidget* owner)
    : UnionView(owner, { .twoCharts = false, .houses = true }, EclipsesHouses, QStringLiteral("frmEclipses_houses"),
        QStringLiteral("Select and view planetary eclipses/unions"))
{
    pic0 = picture();
    loadWindow();
}

} // namespace unions

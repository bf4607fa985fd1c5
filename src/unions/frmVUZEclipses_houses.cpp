/*
 * Sets up the shared union view with two charts and house windows, and points this window's own
 * names at the base's controls.
 */
#include "unions/frmVUZEclipses_houses.h"

namespace unions {

frmVUZEclipses_houses::frmVUZEclipses_houses(QWidget* owner)
    : UnionView(owner, { .twoCharts = true, .houses = true, .abbreviationApart = true }, VUZEclipsesHouses,
        QStringLiteral("frmVUZEclipses_houses"), QStringLiteral("Select and view VUZ planetary eclipses/unions"))
{
    pic1 = picture();
    cmdHouseByHouseMinus = cmdWindowMinus;
    cmdHouseByHousePlus = cmdWindowPlus;
    loadWindow();
}

} // namespace unions

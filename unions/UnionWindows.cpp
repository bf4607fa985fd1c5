/*
 * Opens the four union windows, one function each through app::openForm, and hands the two house
 * openers to wheels::UnionHooks, through which wheel code can reach them.
 */
#include "unions/UnionWindows.h"

#include "platform/forms/Forms.h"
#include "unions/StarScope_routines.h"
#include "unions/frmEclipses.h"
#include "unions/frmEclipses_houses.h"
#include "unions/frmVUZEclipses.h"
#include "unions/frmVUZEclipses_houses.h"
#include "wheels/WheelsState.h"

namespace unions {

void openEclipses()
{
    app::openForm<frmEclipses>();
}

void openVUZEclipses()
{
    app::openForm<frmVUZEclipses>();
}

void openEclipsesHouses()
{
    app::openForm<frmEclipses_houses>();
}

void openVUZEclipsesHouses()
{
    app::openForm<frmVUZEclipses_houses>();
}

void installUnionHooks()
{
    // Plain assignment replaces any opener set earlier, so the last one installed wins.
    wheels::UnionHooks.openHouseUnions = openEclipsesHouses;
    wheels::UnionHooks.openHouseVUZUnions = openVUZEclipsesHouses;
    installStarScopeHooks();
}

} // namespace unions

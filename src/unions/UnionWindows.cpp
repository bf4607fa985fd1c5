/*
 * Opens the four union windows through the forms layer and hands the two house openers to the
 * wheels layer as hooks, so that it can open them without knowing their classes.
 */
#include "unions/UnionWindows.h"

#include "forms/Forms.h"
#include "unions/StarScope_routines.h"
#include "unions/frmEclipses.h"
#include "unions/frmEclipses_houses.h"
#include "unions/frmVUZEclipses.h"
#include "unions/frmVUZEclipses_houses.h"
#include "wheels/WheelsState.h"

namespace unions {

void openEclipses()
{
    forms::openForm<frmEclipses>();
}

void openVUZEclipses()
{
    forms::openForm<frmVUZEclipses>();
}

void openEclipsesHouses()
{
    forms::openForm<frmEclipses_houses>();
}

void openVUZEclipsesHouses()
{
    forms::openForm<frmVUZEclipses_houses>();
}

void installUnionHooks()
{
    // The openers themselves are stored, not a window, so an entry stays valid after its window
    // closes.
    wheels::UnionHooks.openHouseUnions = openEclipsesHouses;
    wheels::UnionHooks.openHouseVUZUnions = openVUZEclipsesHouses;
    installStarScopeHooks();
}

} // namespace unions

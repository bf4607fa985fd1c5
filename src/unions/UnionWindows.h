#pragma once
// Opening the union windows: each unloads an open instance and shows a fresh one,
// modeless, owned by the main window, so that its load takes the chart afresh.
namespace unions {

void openEclipses(); // frmEclipses (main window: "View eclipses/unions")
void openVUZEclipses(); // frmVUZEclipses (main window: "View VUZ eclipses/unions")
void openEclipsesHouses(); // frmEclipses_houses (house wheel: "&View house eclipses/unions")
void openVUZEclipsesHouses(); // frmVUZEclipses_houses (house wheel: "View house VUZ eclipses/unions")

// Registration with the layers below: the house wheel's two union items open the house
// views (wheels::UnionHooks), and the refresh of the result windows redraws an open
// StarScope. Called once by the start-up.
void installUnionHooks();

} // namespace unions

#pragma once
// The face shared by the point-selection windows (Geo_Opt, Crucial_Opt, Blue_Opt and the
// synchronization's Syn_Opt): the control array Check1 of 2 Num_Points boxes, box i for
// natal point i + 1 (i < Num_Points, the right half) or transit point i + 1 - Num_Points
// (the left half), each half in two columns of 27 under its headings, and the line
// between the halves. The boxes of the fixed points bear their names; the others are
// hidden, captioned "x", until a window names its extra bodies.
#include "core/AppState.h"

#include <array>
#include <functional>

class QLabel;
class QWidget;

namespace platform::ui {
class CheckBox;
}

namespace chartdata {

struct PointBoxes {
    std::array<platform::ui::CheckBox*, 2 * core::Num_Points> Check1 {};
    // The headings: "Transiting" over the left columns (Label1, Label2), "Natal" over the
    // right ones (Label3, Label4); those of the second columns hidden.
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
};

// Gives the window its small face (the captions fit the twips layout) and builds the
// boxes, the headings and the line on it. A click on box i, by the user or from code,
// calls onClick(i).
PointBoxes addPointBoxes(QWidget* window, const std::function<void(int)>& onClick);

} // namespace chartdata

/*
 * Lays out one check box per natal and per transit point on a window, together with the column
 * headings and the dividing line, and hands the made widgets back in a PointBoxes. The box index
 * is the only link to the caller: it fixes half, column and row here, and every click passes it to
 * onClick. The window's font is changed first, so the widgets added afterwards take it over.
 */
#include "chartdata/PointBoxes.h"

#include "platform/ui/CheckBox.h"
#include "platform/ui/FormKit.h"

#include <QFrame>
#include <QLabel>
#include <iterator>

namespace chartdata {

namespace {

constexpr int N = core::Num_Points;

const char* const kDesignCaptions[] = { "Sun", "Mercury", "Venus", "Moon", "Mars", "Jupiter", "Saturn", "Uranus",
    "Neptune", "Pluto", "Earth", "Chiron", "Node", "Ceres", "Pallas", "Vesta", "Juno", "Ascendant", "MC", "Vertex" };
// Captions are looked up by point - 1, so a missing or extra name must stop the build rather than
// shift or overrun the list.
static_assert(std::size(kDesignCaptions) == core::Num_Core_Points);

} // namespace

PointBoxes addPointBoxes(QWidget* window, const std::function<void(int)>& onClick)
{
    using platform::ui::addLabel;
    using platform::ui::CheckBox;
    using platform::ui::placeTwips;
    QFont small = window->font();
    small.setPointSizeF(7.5);
    window->setFont(small);

    PointBoxes made;
    // Transit boxes 53..79 and 80..105 at Left 60 and 2120; natal 0..26 and 27..52 at 4320 and 6380.
    for (int i = 0; i < 2 * N; ++i) {
        const bool natal = i < N;
        // Example with N = 53: box 85 is a transit box with k = 32, so column 1 and row 5, placed
        // at left 60 + 2060 = 2120 and top 330 + 1250 = 1580.
        const int k = natal ? i : i - N; // point - 1
        const int column = k < 27 ? 0 : 1;
        const int row = column == 0 ? k : k - 27;
        auto* box = new CheckBox(
            k < core::Num_Core_Points ? QString::fromLatin1(kDesignCaptions[k]) : QStringLiteral("x"), window);
        box->setObjectName(QStringLiteral("Check1"));
        box->setProperty("Index", i);
        placeTwips(box, { (natal ? 4320 : 60) + column * 2060, 330 + 250 * row, 2000, 255 });
        box->setVisible(k < core::Num_Core_Points);
        made.Check1[std::size_t(i)] = box;
        // The lambda keeps its own copies of onClick and i, so the caller's function object may go
        // away after this call.
        QObject::connect(box, &CheckBox::Click, window, [onClick, i] { onClick(i); });
    }
    made.Label1 = addLabel(window, QStringLiteral("Label1"), QStringLiteral("Transiting"), { 180, 30, 1800, 255 });
    made.Label3 = addLabel(window, QStringLiteral("Label3"), QStringLiteral("Natal"), { 4425, 30, 1800, 255 });
    made.Label2 = addLabel(window, QStringLiteral("Label2"), QStringLiteral("Transiting"), { 2205, 30, 1800, 255 });
    made.Label4 = addLabel(window, QStringLiteral("Label4"), QStringLiteral("Natal"), { 6465, 30, 1800, 255 });
    made.Label2->hide();
    made.Label4->hide();
    auto* line = new QFrame(window);
    line->setFrameShape(QFrame::VLine);
    placeTwips(line, { 4215, 0, 15, 7400 });
    return made;
}

} // namespace chartdata

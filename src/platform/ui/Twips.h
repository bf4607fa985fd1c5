#pragma once
// Twips, the unit of window geometry the program stores: 1440 per inch, 15 per logical
// pixel (96 logical pixels per inch). The settings file keeps geometry as 16-bit values,
// so stored values are clamped to the 16-bit range (a wide screen must not overflow).
#include <QRect>
#include <cstdint>

class QWidget;

namespace platform::ui {

inline constexpr int TwipsPerPixel = 15;
inline constexpr int TwipsPerInch = 1440;

inline int twipsToPixels(double twips)
{
    return int(twips >= 0 ? twips / TwipsPerPixel + 0.5 : twips / TwipsPerPixel - 0.5);
}
inline double pixelsToTwips(double pixels)
{
    return pixels * TwipsPerPixel;
}
// A twips value as the 16-bit settings keep it: rounded, then clamped to -32768..32767.
std::int16_t clampTwips16(double twips);

// The frame a top-level window has round its client area once the window system has
// framed it: measured when it has, otherwise the frame last measured on a framed window of
// the program (a window not shown yet, or shown a moment ago, reports none of its own
// until the window manager has put its title bar round it). Empty for child widgets and
// frameless windows.
QMargins windowFrame(const QWidget* window);
// The window's outer rectangle as it stands, or will stand once framed: its position
// (which for a top-level window is its frame's corner) and its size with windowFrame().
QRect frameRect(const QWidget* window);
// Moves a top-level window, and shrinks it when it is larger, so that its frame lies
// within the available area of its screen (the screen without task bars and panels).
void keepWithinScreen(QWidget* window);
// Lets the window system show and frame a window just shown (at most about a second,
// user input left queued), so that its frame geometry is the real one afterwards. A place
// set by setFrameGeometry() meanwhile is then put into effect with the real frame (a
// window placed while the window manager framed it may have been framed round the place,
// its title bar above it).
void waitUntilFramed(QWidget* window);
// Sets the frame assumed for windows not framed yet, until a framed window of the program
// is measured again (a test stands in for a window manager's frame with it).
void assumeWindowFrame(const QMargins& frame);

// Geometry of a window in twips: its frame's top-left corner (relative to its parent, or
// to the screen for a top-level window) and its frame size.
struct TwipsGeometry {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};
TwipsGeometry geometryTwips(const QWidget* window);
// Places a window by its outer rectangle, frame included (in its parent's coordinates, or
// the screen's for a top-level window): the frame's corner at the rectangle's, the client
// area the rectangle less the frame. A window not framed yet is sized for the frame
// windowFrame() assumes; should the window manager frame it otherwise, it is sized again
// once framed (unless it was placed anew meanwhile), so that its frame stands exactly at
// the rectangle. Windows that remember their place reopen where they were with it.
void setFrameGeometry(QWidget* window, const QRect& frame);
// True while a window placed by setFrameGeometry() waits for the window manager's frame:
// its position is then its frame's corner, and its geometry() not yet its client area's.
bool awaitsFrame(const QWidget* window);
// Places and sizes a window from twips (frame geometry, as the program stores it), kept
// within reach as withinReach() tells, through setFrameGeometry().
void setGeometryTwips(QWidget* window, const TwipsGeometry& g);
// Moves a window so that its frame's top-left corner stands at (left, top) twips, as
// setGeometryTwips() places it; its size stays.
void moveTwips(QWidget* window, int left, int top);
// A place for a window (in its parent's coordinates, or the screen's for a top-level
// window) moved and, when larger, shrunk into the available area of the screen it falls
// on (the primary screen when on none), or into its parent: places stored on another
// screen or in a larger window never put a window out of reach. The place is the window's
// frame, or its client area (the frame it will get is then kept in reach too).
enum class PlaceOf { Frame, ClientArea };
QRect withinReach(const QWidget* window, const QRect& place, PlaceOf of = PlaceOf::Frame);
// A place for a window brought within reach and then moved down and right, a title bar's
// height at a time, while another shown window of the program stands at the same corner
// (two grids opened at one stored place would hide each other).
QRect cascaded(const QWidget* window, const QRect& place, PlaceOf of = PlaceOf::Frame);
// A place for a window's frame of the given size clear of another window's frame, on the
// screen the other stands on: right of it, else left of it (top edges level), else below
// it, else above it (left edges level). When no side has room for the whole frame, the
// side that falls least short, the frame then kept in reach (over the other where it must).
QRect besideWindow(const QWidget* window, const QSize& frameSize, const QWidget* other);
// A place for a window's frame (its size with the frame it has or will get) centred over
// another window's frame, kept in reach as withinReach() tells: where a dialog opens over
// the window that raised it.
QRect centredOver(const QWidget* window, const QWidget* over);
// The same values, each clamped to 16 bits, ready to store in the settings.
TwipsGeometry storedGeometryTwips(const QWidget* window);

} // namespace platform::ui

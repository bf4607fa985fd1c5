#pragma once
// Field rows, the layout of the data-entry windows: rows FieldRowHeight twips tall, each
// of labels and text boxes, a text box often with its spin button just right of it, an
// option pair ending the row. Places are in twips, from the row's top.
//
//   addFieldLabel(this, "Year", 120, y, 720);
//   TextBox* year = addFieldText(this, "txtYear", 900, y, 660, 4);
//   SpinButton* udYear = addSpin(this, "udYear", year, 1500, 2300);
#include <QString>
#include <initializer_list>
#include <utility>

class QLabel;
class QWidget;

namespace platform::ui {

class OptionButton;
class SpinButton;
class TextBox;

// Height of one field row in twips.
inline constexpr int FieldRowHeight = 345;

// A field row's label (unnamed) and text box (named `name`, maxLength 0: no limit, its text
// aligned as asked or as text boxes align it), at (left, top) twips in the row.
QLabel* addFieldLabel(QWidget* parent, const QString& caption, int left, int top, int width);
TextBox* addFieldText(
    QWidget* parent, const QString& name, int left, int top, int width, int maxLength, Qt::Alignment alignment = {});
// A bold field-row label.
QLabel* addHeading(QWidget* parent, const QString& caption, int left, int top, int width);

// Binds a spin button to its field with its bounds (step 1, no wrap).
void bindSpin(SpinButton* spin, TextBox* field, int min, int max);
// A spin button named `name` just right of its field and as tall as it, bound to it.
SpinButton* addSpin(QWidget* parent, const QString& name, TextBox* field, int min, int max);

// An option-button pair in a frame of its own at (left, top) twips, two buttons 630 twips
// wide and `height` tall side by side (selecting one clears its partner only).
std::pair<OptionButton*, OptionButton*> addOptionPair(QWidget* parent, int left, int top, int height,
    const QString& first, const char* firstCaption, const QString& second, const char* secondCaption);

// The width in twips a column of field labels needs in the parent's font: the widest
// caption with two pixels of room, and at least `least` twips (the width the window was
// laid out with).
int labelColumnWidth(const QWidget* parent, std::initializer_list<const char*> captions, int least);

} // namespace platform::ui

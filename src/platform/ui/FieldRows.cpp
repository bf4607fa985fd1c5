/*
 * Builds the parts of a data-entry row at twip positions, with the small offsets that make them
 * line up. Labels and text boxes are placed by the FormKit helpers. A spin button takes its place
 * from the finished geometry of its text box, so the box must exist and be placed first.
 */
#include "platform/ui/FieldRows.h"

#include "platform/ui/FormKit.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"

#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <algorithm>
#include <cmath>

namespace platform::ui {

QLabel* addFieldLabel(QWidget* parent, const QString& caption, int left, int top, int width)
{
    // The label runs from 45 to 330 twips of the 345-twip row, which brings its text level with
    // that of the box beside it.
    return addLabel(parent, QString(), caption, { left, top + 45, width, FieldRowHeight - 60 });
}

TextBox* addFieldText(
    QWidget* parent, const QString& name, int left, int top, int width, int maxLength, Qt::Alignment alignment)
{
    // 315 twips tall, so 30 twips stay free between the boxes of two rows.
    TextBox* field = addTextBox(parent, name, { left, top, width, FieldRowHeight - 30 }, maxLength);
    // Empty flags test false and leave the box's own alignment alone.
    if (alignment)
        field->setAlignment(alignment);
    return field;
}

QLabel* addHeading(QWidget* parent, const QString& caption, int left, int top, int width)
{
    QLabel* heading = addFieldLabel(parent, caption, left, top, width);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    return heading;
}

void bindSpin(SpinButton* spin, TextBox* field, int min, int max)
{
    spin->setBuddy(field);
    spin->setRange(min, max);
    spin->setIncrement(1);
    spin->setWrap(false);
}

SpinButton* addSpin(QWidget* parent, const QString& name, TextBox* field, int min, int max)
{
    // geometry() is in pixels, so the place goes back to twips for placeControl. QRect::right() is
    // the last pixel inside the field, hence the + 1.
    const QRect r = field->geometry();
    auto* s = placeControl(new SpinButton(parent), name,
        { int(pixelsToTwips(r.right() + 1)), int(pixelsToTwips(r.top())), 210, int(pixelsToTwips(r.height())) });
    bindSpin(s, field, min, max);
    return s;
}

std::pair<OptionButton*, OptionButton*> addOptionPair(QWidget* parent, int left, int top, int height,
    const QString& first, const char* firstCaption, const QString& second, const char* secondCaption)
{
    // The frame gives the pair a parent of its own, which keeps other option buttons in the row
    // out of its group.
    auto* frame = placeControl(new QFrame(parent), QString(), { left, top, 1260, height });
    frame->setFrameShape(QFrame::NoFrame);
    return { addOptionButton(frame, first, QLatin1String(firstCaption), { 0, 0, 630, height }),
        addOptionButton(frame, second, QLatin1String(secondCaption), { 630, 0, 630, height }) };
}

int labelColumnWidth(const QWidget* parent, std::initializer_list<const char*> captions, int least)
{
    const QFontMetricsF fm(parent->font());
    double widest = 0;
    for (const char* caption : captions)
        widest = std::max(widest, fm.horizontalAdvance(QString::fromLatin1(caption)));
    // For a widest caption of 70.3 pixels this asks for 71 + 2 = 73 pixels, in twips.
    return std::max(least, int(pixelsToTwips(std::ceil(widest) + 2)));
}

} // namespace platform::ui

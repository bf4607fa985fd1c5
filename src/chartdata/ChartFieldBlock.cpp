/*
 * Builds the input fields of one chart row by row, and has helpers that copy such fields between
 * windows and place a window. addChartFieldBlock keeps one running position y: a row is laid out
 * at y, which then moves down by a row height, so the order of the statements is the order on
 * screen. Control names are put together from a prefix, an optional "Diurnal" or "Birth" and a
 * field word, and copyFieldsByName relies on equal names to match controls.
 */
#include "chartdata/ChartFieldBlock.h"

#include "chartdata/FieldFamily.h"
#include "forms/Forms.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"

#include <QLabel>
#include <QWidget>
#include <tuple>

namespace chartdata {

using platform::ui::OptionButton;
using platform::ui::SpinButton;
using platform::ui::TextBox;

namespace {

// A field row's label, named when the layout names its labels.
void addRowLabel(QWidget* parent, const ChartBlockLayout& layout, const char* caption, const QString& name, int left,
    int top, int width)
{
    QLabel* label = addFieldLabel(parent, QLatin1String(caption), left, top, width);
    if (layout.namedLabels)
        label->setObjectName(name);
}

// The alignment of the date, time, coordinate and zone fields.
Qt::Alignment numberAlignment(const ChartBlockLayout& layout)
{
    return layout.centred ? Qt::AlignCenter : Qt::Alignment();
}

} // namespace

DateRow addDateRow(QWidget* parent, const QString& stem, int top, const ChartBlockLayout& layout)
{
    // With the stem "Diurnal", txt and Month give txtDiurnalMonth; with an empty stem they give
    // txtMonth.
    const auto n = [&stem](const char* prefix, const char* rest) {
        return QString::fromLatin1(prefix) + stem + QString::fromLatin1(rest);
    };
    const ChartBlockLayout& l = layout;
    DateRow r;
    addRowLabel(parent, l, "Month", n("lbl", "Month"), 60, top, l.labelWidth);
    r.month = addFieldText(parent, n("txt", "Month"), l.field1, top, 420, 3, numberAlignment(l));
    r.udMonth = addSpin(parent, n("ud", "Month"), r.month, 0, 13);
    addRowLabel(parent, l, "Day", n("lbl", "Day"), l.dayLabel, top, l.dayLabelWidth);
    r.day = addFieldText(parent, n("txt", "Day"), l.day, top, 420, 2, numberAlignment(l));
    r.udDay = addSpin(parent, n("ud", "Day"), r.day, 0, 32);
    addRowLabel(parent, l, "Year", n("lbl", "Year"), l.yearLabel, top, l.yearLabelWidth);
    r.year = addFieldText(parent, n("txt", "Year"), l.year, top, 600, 4, numberAlignment(l));
    r.udYear = addSpin(parent, n("ud", "Year"), r.year, 1500, 2300);
    // The date fields get their handlers here, so a caller such as addChartFieldBlock leaves them
    // out of its own list.
    for (TextBox* t : { r.month, r.day, r.year })
        attachField(t, true, KeyFilter::Digits);
    return r;
}

int addChartFieldBlock(
    QWidget* parent, bool transit, const QString& heading, int top, ChartFieldBlock& b, const ChartBlockLayout& layout)
{
    const QString stem = transit ? QStringLiteral("Diurnal") : QString();
    const auto n = [&stem](const char* prefix, const char* rest) {
        return QString::fromLatin1(prefix) + stem + QString::fromLatin1(rest);
    };
    // The time and zone fields of the natal chart are named "Birth" rather than plain.
    const auto timeName = [transit](const char* prefix, const char* rest) {
        return QString::fromLatin1(prefix) + (transit ? QStringLiteral("Diurnal") : QStringLiteral("Birth"))
            + QString::fromLatin1(rest);
    };
    const ChartBlockLayout& l = layout;
    constexpr int RowH = FieldRowHeight;
    // The 45 taken off cancels the default headingDrop, which puts the heading exactly at top. The
    // rows below are placed from top alone, so another headingDrop moves the heading and not the
    // fields.
    addHeading(parent, heading, 60, top + l.headingDrop - 45, 3000);
    int y = top + RowH - 60;
    addRowLabel(parent, l, "Name", n("lbl", "Name"), 60, y, l.labelWidth);
    b.name = addFieldText(parent, n("txt", "Name"), l.field1, y, l.textWidth, 0);
    y += RowH;
    addRowLabel(parent, l, "Place", n("lbl", "Place"), 60, y, l.labelWidth);
    b.place = addFieldText(parent, n("txt", "Place"), l.field1, y, l.textWidth, 0);
    y += RowH;
    b.date = addDateRow(parent, stem, y, l);
    y += RowH;
    addRowLabel(parent, l, "Hour", timeName("lbl", "Hour"), 60, y, l.labelWidth);
    b.hour = addFieldText(parent, timeName("txt", "Hour"), l.field1, y, 420, 2, numberAlignment(l));
    b.udHour = addSpin(parent, timeName("ud", "Hour"), b.hour, 1, 12);
    addRowLabel(parent, l, "Minute", timeName("lbl", "Minute"), l.label2, y, l.label2Width);
    b.minute = addFieldText(parent, timeName("txt", "Minute"), l.field2, y, 420, 2, numberAlignment(l));
    b.udMinute = addSpin(parent, timeName("ud", "Minute"), b.minute, -1, 60);
    std::tie(b.am, b.pm) = addOptionPair(parent, l.options, y, RowH - 30, n("opt", "AM"), "AM", n("opt", "PM"), "PM");
    y += RowH;
    // One coordinate: degrees and minutes with their spin buttons, and its hemisphere pair.
    struct Coordinate {
        TextBox *degrees, *minutes;
        SpinButton *udDegrees, *udMinutes;
        OptionButton *first, *second;
    };
    // Captures y by reference and moves it on, so the calls for longitude and latitude must stay
    // in their order on screen. The natal longitude gets names such as txtLongDeg, udLongMin and
    // optWest, the transit one txtDiurnalLongDeg and so on.
    const auto coordinate = [&](const char* label, const char* stemName, int maxDegrees, int degreeDigits,
                                const char* first, const char* firstCaption, const char* second,
                                const char* secondCaption) {
        const QString degrees = n("", stemName) + QStringLiteral("Deg"),
                      minutes = n("", stemName) + QStringLiteral("Min");
        // Held in variables because constData() points into them and must stay valid while the
        // labels are made.
        const QByteArray degreeLabel = QByteArray(label) + " Deg", minuteLabel = QByteArray(label) + " Min";
        Coordinate c;
        addRowLabel(parent, l, degreeLabel.constData(), QStringLiteral("lbl") + degrees, 60, y, l.labelWidth);
        c.degrees
            = addFieldText(parent, QStringLiteral("txt") + degrees, l.field1, y, 420, degreeDigits, numberAlignment(l));
        c.udDegrees = addSpin(parent, QStringLiteral("ud") + degrees, c.degrees, 0, maxDegrees);
        addRowLabel(parent, l, minuteLabel.constData(), QStringLiteral("lbl") + minutes, l.label2, y, l.label2Width);
        c.minutes = addFieldText(parent, QStringLiteral("txt") + minutes, l.field2, y, 420, 2, numberAlignment(l));
        c.udMinutes = addSpin(parent, QStringLiteral("ud") + minutes, c.minutes, 0, 59);
        std::tie(c.first, c.second) = addOptionPair(
            parent, l.options, y, RowH - 30, n("opt", first), firstCaption, n("opt", second), secondCaption);
        y += RowH;
        return c;
    };
    const Coordinate lng = coordinate("Lng", "Long", 180, 3, "West", "W", "East", "E");
    b.longDeg = lng.degrees, b.longMin = lng.minutes, b.udLongDeg = lng.udDegrees, b.udLongMin = lng.udMinutes;
    // first and second follow the captions passed in: west and east here, north and south for the
    // latitude.
    b.west = lng.first, b.east = lng.second;
    const Coordinate lat = coordinate("Lat", "Lat", 66, 2, "North", "N", "South", "S");
    b.latDeg = lat.degrees, b.latMin = lat.minutes, b.udLatDeg = lat.udDegrees, b.udLatMin = lat.udMinutes;
    b.north = lat.first, b.south = lat.second;
    addRowLabel(parent, l, "T Zone", timeName("lbl", "TZ"), 60, y, l.labelWidth);
    // Uses n and not timeName: the natal zone box is txtTZ, the name NatalTextFields copies by,
    // although its label is named lblBirthTZ.
    b.tz = addFieldText(parent, n("txt", "TZ"), l.field1, y, 510, 4, numberAlignment(l));
    b.udTZ = addSpin(parent, n("ud", "TZ"), b.tz, -13, 13);
    b.tz->setToolTip(QString::fromLatin1(Zone_Tooltip));

    // Field family: the name selects on focus, the place has no handler.
    attachField(b.name, true, KeyFilter::None);
    for (TextBox* t : { b.hour, b.minute, b.longDeg, b.longMin, b.latDeg, b.latMin })
        attachField(t, true, KeyFilter::Digits);
    // Zones east of Greenwich are negative, so a filter for digits alone would keep out an entry
    // such as -1 for Paris.
    attachField(b.tz, true, KeyFilter::SignedDecimal);
    // Seven field rows follow the heading, so the result is top + 8 * RowH - 60.
    return y + RowH;
}

void placeAtMainLowerRight(QWidget* window)
{
    if (QWidget* main = forms::ownerWindow()) {
        const QRect outer = main->frameGeometry();
        const QRect own = platform::ui::frameRect(window);
        // QRect::right() is the last pixel inside, hence the 1: a frame at x 100 with width 800
        // has right() 899 and its edge at 900, so a window 300 wide starts at 600 less the margin.
        // The window's frame size counts because move() places a top-level window by its frame.
        window->move(outer.right() + 1 - own.width() - 65 / platform::ui::TwipsPerPixel,
            outer.bottom() + 1 - own.height() - 120 / platform::ui::TwipsPerPixel);
    }
}

void copyFieldsByName(
    const QWidget* from, QWidget* to, std::span<const char* const> texts, std::span<const char* const> options)
{
    for (const char* n : texts) {
        const QString name = QString::fromLatin1(n);
        // The search covers nested children and matches the type as well as the name.
        auto* source = from->findChild<TextBox*>(name);
        auto* target = to->findChild<TextBox*>(name);
        if (source && target)
            target->setText(source->text());
    }
    // Written after the texts, so a button that a text's events have changed still ends with the
    // source's value. Buttons that are off are copied too: with P.M. chosen in the source, optAM
    // gets false before optPM gets true.
    for (const char* n : options) {
        const QString name = QString::fromLatin1(n);
        auto* source = from->findChild<OptionButton*>(name);
        auto* target = to->findChild<OptionButton*>(name);
        if (source && target)
            target->setValue(source->Value());
    }
}

} // namespace chartdata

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

QLabel* addFieldLabel(QWidget* parent, const QString& caption, int left, int top, int width)
{
    return platform::ui::addLabel(parent, QString(), caption, { left, top + 45, width, FieldRowHeight - 60 });
}

TextBox* addFieldText(QWidget* parent, const QString& name, int left, int top, int width, int maxLength)
{
    return platform::ui::addTextBox(parent, name, { left, top, width, FieldRowHeight - 30 }, maxLength);
}

QLabel* addHeading(QWidget* parent, const QString& caption, int left, int top, int width)
{
    QLabel* heading = addFieldLabel(parent, caption, left, top, width);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    return heading;
}

DateRow addDateRow(QWidget* parent, const QString& stem, int top)
{
    const auto n = [&stem](const char* prefix, const char* rest) {
        return QString::fromLatin1(prefix) + stem + QString::fromLatin1(rest);
    };
    DateRow r;
    addFieldLabel(parent, QStringLiteral("Month"), 60, top, Column1 - 90);
    r.month = addFieldText(parent, n("txt", "Month"), Column1, top, 420, 3);
    r.udMonth = addSpin(parent, n("ud", "Month"), r.month, 0, 13);
    addFieldLabel(parent, QStringLiteral("Day"), Column2Label, top, Column2 - Column2Label - 30);
    r.day = addFieldText(parent, n("txt", "Day"), Column2, top, 420, 2);
    r.udDay = addSpin(parent, n("ud", "Day"), r.day, 0, 32);
    addFieldLabel(parent, QStringLiteral("Year"), Column3Label, top, 510);
    r.year = addFieldText(parent, n("txt", "Year"), Column3Label + 540, top, 600, 4);
    r.udYear = addSpin(parent, n("ud", "Year"), r.year, 1500, 2300);
    for (TextBox* t : { r.month, r.day, r.year })
        attachField(t, true, KeyFilter::Digits);
    return r;
}

int addChartFieldBlock(QWidget* parent, bool transit, const QString& heading, int top, ChartFieldBlock& b)
{
    const QString stem = transit ? QStringLiteral("Diurnal") : QString();
    const auto n = [&stem](const char* prefix, const char* rest) {
        return QString::fromLatin1(prefix) + stem + QString::fromLatin1(rest);
    };
    constexpr int RowH = FieldRowHeight;
    addHeading(parent, heading, 60, top, 3000);
    int y = top + RowH - 60;
    addFieldLabel(parent, QStringLiteral("Name"), 60, y, Column1 - 90);
    b.name = addFieldText(parent, n("txt", "Name"), Column1, y, 3600, 0);
    y += RowH;
    addFieldLabel(parent, QStringLiteral("Place"), 60, y, Column1 - 90);
    b.place = addFieldText(parent, n("txt", "Place"), Column1, y, 3600, 0);
    y += RowH;
    b.date = addDateRow(parent, stem, y);
    y += RowH;
    addFieldLabel(parent, QStringLiteral("Hour"), 60, y, Column1 - 90);
    b.hour = addFieldText(
        parent, transit ? QStringLiteral("txtDiurnalHour") : QStringLiteral("txtBirthHour"), Column1, y, 420, 2);
    b.udHour
        = addSpin(parent, transit ? QStringLiteral("udDiurnalHour") : QStringLiteral("udBirthHour"), b.hour, 1, 12);
    addFieldLabel(parent, QStringLiteral("Minute"), Column2Label, y, Column2 - Column2Label - 30);
    b.minute = addFieldText(
        parent, transit ? QStringLiteral("txtDiurnalMinute") : QStringLiteral("txtBirthMinute"), Column2, y, 420, 2);
    b.udMinute = addSpin(
        parent, transit ? QStringLiteral("udDiurnalMinute") : QStringLiteral("udBirthMinute"), b.minute, -1, 60);
    std::tie(b.am, b.pm)
        = addOptionPair(parent, Column3Label, y, RowH - 30, n("opt", "AM"), "AM", n("opt", "PM"), "PM");
    y += RowH;
    // One coordinate: degrees and minutes with their spin buttons, and its hemisphere pair.
    struct Coordinate {
        TextBox *degrees, *minutes;
        SpinButton *udDegrees, *udMinutes;
        OptionButton *first, *second;
    };
    const auto coordinate = [&](const char* label, const char* stemName, int maxDegrees, int degreeDigits,
                                const char* first, const char* firstCaption, const char* second,
                                const char* secondCaption) {
        Coordinate c;
        addFieldLabel(parent, QString::fromLatin1(label) + QStringLiteral(" Deg"), 60, y, Column1 - 90);
        c.degrees = addFieldText(parent, n("txt", stemName) + QStringLiteral("Deg"), Column1, y, 420, degreeDigits);
        c.udDegrees = addSpin(parent, n("ud", stemName) + QStringLiteral("Deg"), c.degrees, 0, maxDegrees);
        addFieldLabel(
            parent, QString::fromLatin1(label) + QStringLiteral(" Min"), Column2Label, y, Column2 - Column2Label - 30);
        c.minutes = addFieldText(parent, n("txt", stemName) + QStringLiteral("Min"), Column2, y, 420, 2);
        c.udMinutes = addSpin(parent, n("ud", stemName) + QStringLiteral("Min"), c.minutes, 0, 59);
        std::tie(c.first, c.second) = addOptionPair(
            parent, Column3Label, y, RowH - 30, n("opt", first), firstCaption, n("opt", second), secondCaption);
        y += RowH;
        return c;
    };
    const Coordinate lng = coordinate("Lng", "Long", 180, 3, "West", "W", "East", "E");
    b.longDeg = lng.degrees, b.longMin = lng.minutes, b.udLongDeg = lng.udDegrees, b.udLongMin = lng.udMinutes;
    b.west = lng.first, b.east = lng.second;
    const Coordinate lat = coordinate("Lat", "Lat", 66, 2, "North", "N", "South", "S");
    b.latDeg = lat.degrees, b.latMin = lat.minutes, b.udLatDeg = lat.udDegrees, b.udLatMin = lat.udMinutes;
    b.north = lat.first, b.south = lat.second;
    addFieldLabel(parent, QStringLiteral("T Zone"), 60, y, Column1 - 90);
    b.tz = addFieldText(parent, n("txt", "TZ"), Column1, y, 510, 4);
    b.udTZ = addSpin(parent, n("ud", "TZ"), b.tz, -13, 13);

    // Field family: the name selects on focus, the place has no handler.
    attachField(b.name, true, KeyFilter::None);
    for (TextBox* t : { b.hour, b.minute, b.longDeg, b.longMin, b.latDeg, b.latMin })
        attachField(t, true, KeyFilter::Digits);
    attachField(b.tz, true, KeyFilter::SignedDecimal);
    return y + RowH;
}

void placeAtMainLowerRight(QWidget* window)
{
    if (QWidget* main = forms::ownerWindow()) {
        const QRect outer = main->frameGeometry();
        const QRect own = platform::ui::frameRect(window);
        window->move(outer.right() + 1 - own.width() - 65 / platform::ui::TwipsPerPixel,
            outer.bottom() + 1 - own.height() - 120 / platform::ui::TwipsPerPixel);
    }
}

void copyFieldsByName(
    const QWidget* from, QWidget* to, std::span<const char* const> texts, std::span<const char* const> options)
{
    for (const char* n : texts) {
        const QString name = QString::fromLatin1(n);
        auto* source = from->findChild<TextBox*>(name);
        auto* target = to->findChild<TextBox*>(name);
        if (source && target)
            target->setText(source->text());
    }
    for (const char* n : options) {
        const QString name = QString::fromLatin1(n);
        auto* source = from->findChild<OptionButton*>(name);
        auto* target = to->findChild<OptionButton*>(name);
        if (source && target)
            target->setValue(source->Value());
    }
}

} // namespace chartdata

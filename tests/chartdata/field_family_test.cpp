// The field family on bare controls: key filters, the hour rule and the carries of the
// minute, day, month and time-orb spin buttons, driven through real spin buttons.
#include "chartdata/ChartEntry.h"
#include "chartdata/FieldFamily.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/TextBox.h"
#include "tests/kit/Kit.h"

#include <QObject>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using chartdata::KeyFilter;
using platform::ui::OptionButton;
using platform::ui::SpinButton;
using platform::ui::TextBox;

namespace {

// One chart's date and time fields with the InputD wiring: hour rule on the hour field,
// minute/day/month carries on their spin buttons.
struct ChartFields {
    // Declared first because members are initialised in declaration order: the fields below are
    // created as its children, and it deletes them when it is destroyed. The raw pointers here
    // therefore need no delete and must not be used after the struct is gone.
    QWidget window;
    TextBox* day = new TextBox(&window);
    TextBox* month = new TextBox(&window);
    TextBox* year = new TextBox(&window);
    TextBox* hour = new TextBox(&window);
    TextBox* minute = new TextBox(&window);
    QWidget* pair = new QWidget(&window);
    OptionButton* am = new OptionButton(QStringLiteral("AM"), pair);
    OptionButton* pm = new OptionButton(QStringLiteral("PM"), pair);
    SpinButton* udDay = new SpinButton(&window);
    SpinButton* udMonth = new SpinButton(&window);
    SpinButton* udMinute = new SpinButton(&window);

    // The signals are connected while the fields are still empty, so the hour rule already watches
    // the first hour that set() or a test writes.
    ChartFields()
    {
        // The limits lie one step outside the real days: from 1 a step down reaches 0 and from 31
        // a step up reaches 32. Those overshoots are what a carry needs to see before it moves the
        // month. Limits of 1 and 31 would stop the button at the month's ends.
        chartdata::bindSpin(udDay, day, 0, 32);
        chartdata::bindSpin(udMonth, month, 0, 13);
        // Minutes start at 0, so the overshoot values are -1 and 60 here, where the day and month
        // use 0 as their lower one.
        chartdata::bindSpin(udMinute, minute, -1, 60);
        const chartdata::DateFields date { day, month, year };
        const chartdata::TimeFields time { hour, minute, am, pm };
        // The rule hangs on the text's Change, so it runs for text set by code as well as for
        // typed text. The lambda reaches the fields through this, and naming hour as context ends
        // the connection when that field is destroyed.
        QObject::connect(
            hour, &TextBox::Change, hour, [this] { chartdata::hourRule(hour, am, pm, QStringLiteral("birth hour")); });
        // The carries hang on the spin button's Change, not on the text's, so writing a minute,
        // day or month with set() carries nothing. The structs of pointers are captured by value
        // because the locals date and time end with this constructor.
        QObject::connect(udMinute, &SpinButton::Change, udMinute, [=] { chartdata::minuteCarry(time, date); });
        QObject::connect(udDay, &SpinButton::Change, udDay, [=] { chartdata::dayCarry(date); });
        QObject::connect(udMonth, &SpinButton::Change, udMonth, [=] { chartdata::monthCarry(date); });
        // Every test starts with one half selected. With neither selected, state() would show
        // "--".
        am->setValue(true);
    }
    // Writes a moment of the 12-hour clock. The half is chosen before the hour because the hour
    // rule runs as soon as the hour text changes, and hours 1 to 12 keep the half they find.
    // Numbers are written without leading zeros, so minute 0 reads "0" in the expected texts.
    void set(int y, int mo, int d, int h, int mi, bool isPm)
    {
        year->setText(QString::number(y));
        month->setText(QString::number(mo));
        day->setText(QString::number(d));
        (isPm ? pm : am)->setValue(true);
        hour->setText(QString::number(h));
        minute->setText(QString::number(mi));
    }
    // Joins the fields into one text, such as "2024-5-10 12:0 PM", so that one comparison covers a
    // whole carry. P.M. is looked at first, and "--" stands for no half selected.
    QString state() const
    {
        return QStringLiteral("%1-%2-%3 %4:%5 %6")
            .arg(year->text(), month->text(), day->text(), hour->text(), minute->text(),
                pm->Value()       ? QStringLiteral("PM")
                    : am->Value() ? QStringLiteral("AM")
                                  : QStringLiteral("--"));
    }
};

} // namespace

// filterKey answers with the key's own code when it lets the key through and with 0 when it
// swallows it. Both directions are checked, so a filter that passes everything fails as surely as
// one that passes nothing.
TEST(FieldFamily, KeyFiltersLetOnlyTheirCharactersThrough)
{
    struct Case {
        KeyFilter filter;
        const char* accepted;
        const char* refused;
    };
    // Backspace is in each accepted list, since a filter that swallowed it would leave no way to
    // correct a field. The minus sign shows the difference between the last two filters: Decimal
    // refuses it and SignedDecimal takes it.
    const Case cases[] = {
        { KeyFilter::Digits, "0123456789\b", "a.-/ +\t" },
        { KeyFilter::Decimal, "0123456789.\b", "a-/ +" },
        { KeyFilter::SignedDecimal, "0123456789.-\b", "a/ +," },
    };
    for (const Case& c : cases) {
        for (const char* k = c.accepted; *k; ++k)
            EXPECT_EQ(chartdata::filterKey(c.filter, *k), int(*k)) << "key " << int(*k);
        for (const char* k = c.refused; *k; ++k)
            EXPECT_EQ(chartdata::filterKey(c.filter, *k), 0) << "key " << int(*k);
    }
    // The letter that the three filters above refuse passes here, so None really means no
    // filtering.
    EXPECT_EQ(chartdata::filterKey(KeyFilter::None, 'a'), int('a'));
}

TEST(FieldFamily, TypedKeysAreFilteredAndFocusSelectsTheText)
{
    QWidget window;
    auto* field = new TextBox(&window);
    field->setObjectName(QStringLiteral("txtField"));
    chartdata::attachField(field, true, KeyFilter::Digits);
    auto* other = new TextBox(&window);
    window.show();
    window.activateWindow();
    // Keyboard focus is given only inside an active window, and activation comes through the event
    // loop. Without this wait the focus changes below might not happen.
    EXPECT_TRUE(kit::waitUntil([&window] { return window.isActiveWindow(); }));
    // Focus is parked on the second box so that typing into the first one begins with a real
    // focus-in, the event that selects its text.
    other->setFocus();
    field->setText(QStringLiteral("12"));
    kit::typeInto(QStringLiteral("txtField"), QStringLiteral("7"), false); // focus selects, "7" replaces
    EXPECT_EQ(field->text(), "7");
    // Leaving the field again makes the next entry select the "7". The keys a, point and minus are
    // then swallowed and the 3 replaces the selection; without the selection the text would end as
    // "73".
    other->setFocus();
    kit::typeInto(QStringLiteral("txtField"), QStringLiteral("a.-3"), false);
    EXPECT_EQ(field->text(), "3");
}

// Hours of the 24-hour clock become their 12-hour form whichever half was selected: 0 is
// midnight, 12 A.M. (it once kept a selected P.M.: noon, a chart twelve hours off), 13 to
// 23 their P.M. hour; 12 keeps its half, and so does an hour of the 12-hour clock. The
// same on a field and on a chart's values (as a chart read for a run takes its hour).
TEST(FieldFamily, HourRuleTurnsHoursIntoTwelveHourForm)
{
    struct Case {
        const char* typed;
        bool pmBefore;
        const char* shown;
        bool pmAfter;
    };
    const Case cases[] = {
        { "0", false, "12", false },
        { "0", true, "12", false },
        { "12", false, "12", false },
        { "12", true, "12", true },
        { "13", false, "1", true },
        { "13", true, "1", true },
        { "23", false, "11", true },
        { "23", true, "11", true },
        { "15", false, "3", true },
        { "9", false, "9", false },
        { "9", true, "9", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed ") + c.typed + (c.pmBefore ? " with P.M." : " with A.M."));
        ChartFields f;
        // An ordinary hour goes in first, so that the typed text differs from what stands in the
        // box and raises a Change in each case.
        f.hour->setText(QStringLiteral("5"));
        (c.pmBefore ? f.pm : f.am)->setValue(true);
        // For "13" with A.M. selected the rule takes 13 - 12 = 1, writes "1" and selects P.M. For
        // "0" with P.M. selected it writes "12" and moves the half back to A.M.
        f.hour->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(f.hour->text(), c.shown);
        EXPECT_EQ(f.pm->Value(), c.pmAfter);
        // Two booleans that differ mean exactly one is set, so this catches both halves selected
        // as well as neither.
        EXPECT_NE(f.am->Value(), f.pm->Value()) << "one half selected";

        // The form for plain values changes the hour and the half in place. It takes an A.M. flag
        // where the cases hold a P.M. flag, hence the negation here and in the check below.
        QString hour = QString::fromLatin1(c.typed);
        bool am = !c.pmBefore;
        chartdata::applyHourRule(hour, am, QStringLiteral("Please fill in a value for birth hour."));
        EXPECT_EQ(hour, c.shown) << "on values";
        EXPECT_EQ(am, !c.pmAfter) << "on values";
    }
}

// An hour of 24 or more is no hour of the day: the field warns, naming itself, and keeps
// the hour it had (24 used to become 12 P.M., 25 1 P.M., without a word).
TEST(FieldFamily, HourRuleRefusesHoursPastTheDay)
{
    struct Case {
        const char* before;
        bool pmBefore;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        { "5", false, "24", "5" },
        { "5", true, "24", "5" },
        { "0", false, "25", "12" }, // the hour it had, as the rule left it
        { "15", false, "99", "3" },
    };
    for (const Case& c : cases) {
        // A fresh script for each case starts with no messages, so the count of one below belongs
        // to this case alone.
        kit::UiScript ui;
        ChartFields f;
        (c.pmBefore ? f.pm : f.am)->setValue(true);
        f.hour->setText(QString::fromLatin1(c.before));
        // The half is recorded after the rule has dealt with the first hour, not taken from the
        // case: 15 with A.M. has by now become 3 P.M., and P.M. is what the refused 99 must leave.
        const bool pm = f.pm->Value();
        f.hour->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(f.hour->text(), c.shown) << "typed " << c.typed;
        EXPECT_EQ(f.pm->Value(), pm) << "typed " << c.typed;
        // Exactly one message also proves that putting the old hour back, itself a change of the
        // text, does not warn a second time. The assertion stops the test here because the next
        // lines read the first message.
        ASSERT_EQ(ui.messages().size(), 1) << ui.messageLog().toStdString();
        EXPECT_EQ(ui.messages()[0].prompt,
            QStringLiteral("The birth hour (%1) is not an hour of the day. Please type an hour from 1 to 12, or from 0 "
                           "to 23 (0 and 13 to 23 are turned into A.M. and P.M.).")
                .arg(QLatin1String(c.typed)));
        EXPECT_EQ(ui.messages()[0].title, "Warning!");
    }
    // A field the rule never let an hour stand in keeps the refused text, selected.
    kit::UiScript ui;
    QWidget window;
    auto* hour = new TextBox(&window);
    // The rule also works for a field without A.M. and P.M. buttons, which is told by two null
    // pointers.
    QObject::connect(hour, &TextBox::Change, hour,
        [hour] { chartdata::hourRule(hour, nullptr, nullptr, QStringLiteral("transit hour")); });
    hour->setText(QStringLiteral("24"));
    EXPECT_EQ(hour->text(), "24");
    EXPECT_EQ(hour->selectedText(), "24");
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].prompt.startsWith("The transit hour (24) is not an hour of the day."));
}

// Empty text is treated differently from an hour past the day: the field warns but stays empty, so
// that a new hour can be typed, and the 7 does not come back. The 7 is written first so that
// emptying the field is a change.
TEST(FieldFamily, EmptiedHourFieldWarns)
{
    kit::UiScript ui;
    ChartFields f;
    f.hour->setText(QStringLiteral("7"));
    f.hour->setText(QString());
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].prompt, "Please fill in a value for birth hour.");
    EXPECT_EQ(ui.messages()[0].title, "Warning!");
    EXPECT_EQ(ui.messages()[0].style, platform::vbInformation | platform::vbOKOnly);
    EXPECT_EQ(f.hour->text(), "");
}

// Each case takes one step from a full moment. From 11:59 P.M. on 31 December 2023 the minute 60
// becomes 0, the hour becomes 12, the half turns to A.M. and the day, month and year move on to
// 2024-1-1. The half changes between 11 and 12, not between 12 and 1.
TEST(FieldFamily, MinuteSpinCarriesThroughNoonMidnightAndTheDate)
{
    struct Case {
        int y, mo, d, h, mi;
        bool pm;
        int direction;
        const char* expected;
    };
    const Case cases[] = {
        { 2024, 5, 10, 11, 59, false, +1, "2024-5-10 12:0 PM" }, // noon
        { 2024, 5, 10, 12, 0, true, -1, "2024-5-10 11:59 AM" }, // back over noon
        { 2024, 5, 10, 1, 0, true, -1, "2024-5-10 12:59 PM" }, // 1 P.M. back to 12:59 P.M.
        { 2024, 5, 10, 12, 59, true, +1, "2024-5-10 1:0 PM" },
        { 2024, 5, 10, 12, 59, false, +1, "2024-5-10 1:0 AM" }, // just after midnight stays A.M.
        { 2024, 5, 10, 11, 59, true, +1, "2024-5-11 12:0 AM" }, // midnight: next day
        { 2024, 5, 11, 12, 0, false, -1, "2024-5-10 11:59 PM" }, // and back
        { 2023, 12, 31, 11, 59, true, +1, "2024-1-1 12:0 AM" }, // year end
        { 2024, 3, 1, 12, 0, false, -1, "2024-2-29 11:59 PM" }, // leap day
        { 2023, 3, 1, 12, 0, false, -1, "2023-2-28 11:59 PM" },
        { 2024, 5, 10, 3, 30, true, +1, "2024-5-10 3:31 PM" }, // no carry
    };
    for (const Case& c : cases) {
        ChartFields f;
        f.set(c.y, c.mo, c.d, c.h, c.mi, c.pm);
        const QString before = f.state();
        if (c.direction > 0)
            f.udMinute->stepUp();
        else
            f.udMinute->stepDown();
        EXPECT_EQ(f.state(), c.expected) << "from " << before.toStdString() << " step " << c.direction;
    }
}

// A month step keeps the day where the new month has it and otherwise lowers it to that month's
// last day: 31 March back one month gives 28 February in 2023 and 29 in 2024. A day step past the
// end moves the month, and from December the year.
TEST(FieldFamily, DayAndMonthSpinsCarryAcrossMonthAndYearEnds)
{
    struct Case {
        int y, mo, d;
        bool daySpin;
        int direction;
        const char* expected; // year-month-day
    };
    const Case cases[] = {
        { 2023, 2, 28, true, +1, "2023-3-1" },
        { 1999, 12, 31, true, +1, "2000-1-1" },
        { 2024, 3, 1, true, -1, "2024-2-29" },
        { 2000, 1, 1, true, -1, "1999-12-31" },
        { 2024, 2, 28, true, +1, "2024-2-29" },
        { 2024, 4, 30, true, +1, "2024-5-1" },
        { 2024, 5, 15, true, +1, "2024-5-16" },
        { 2024, 1, 5, false, -1, "2023-12-5" },
        { 2024, 12, 5, false, +1, "2025-1-5" },
        { 2023, 3, 31, false, -1, "2023-2-28" },
        { 2024, 3, 31, false, -1, "2024-2-29" },
        { 2024, 1, 31, false, +1, "2024-2-29" },
    };
    for (const Case& c : cases) {
        ChartFields f;
        // The time is the same in each case, since neither of these two spin buttons is expected
        // to touch it.
        f.set(c.y, c.mo, c.d, 10, 0, false);
        SpinButton* spin = c.daySpin ? f.udDay : f.udMonth;
        if (c.direction > 0)
            spin->stepUp();
        else
            spin->stepDown();
        const QString date = f.year->text() + u'-' + f.month->text() + u'-' + f.day->text();
        EXPECT_EQ(date, c.expected) << c.y << "-" << c.mo << "-" << c.d << (c.daySpin ? " day " : " month ")
                                    << c.direction;
    }
}

TEST(FieldFamily, CarriesSurviveFieldsWithoutNumbers)
{
    ChartFields f;
    f.year->setText(QString());
    f.month->setText(QStringLiteral("x"));
    // 31 is the last real day, so the step reaches 32 and the carry has to work out a month length
    // from the unreadable month and year. The check asks merely that the day field still holds
    // something.
    f.day->setText(QStringLiteral("31"));
    f.udDay->stepUp(); // no crash; month "x" counts as 0 (December of year -1: 31 days)
    EXPECT_FALSE(f.day->text().isEmpty());
}

// The orb is a span, not a date, so the day may go below zero: 0/0/0 less an hour is -1/23/0. A
// minute step carries into the hour alone: 0/23/59 plus a minute gives 0/24/0 and leaves the day,
// because the hour's own carry hangs on its spin button, not on its text.
TEST(FieldFamily, TimeOrbCarries)
{
    struct Case {
        int day, hour, minute;
        const char* spin;
        int direction;
        const char* expected; // day/hour/minute
    };
    const Case cases[] = {
        { 1, 23, 0, "hour", +1, "2/0/0" },
        { 2, 0, 0, "hour", -1, "1/23/0" },
        { 0, 0, 0, "hour", -1, "-1/23/0" },
        { 0, 23, 59, "minute", +1, "0/24/0" },
        { 0, 5, 0, "minute", -1, "0/4/59" },
        { 0, 0, 0, "minute", -1, "0/-1/59" },
    };
    for (const Case& c : cases) {
        QWidget w;
        auto* day = new TextBox(&w);
        auto* hour = new TextBox(&w);
        auto* minute = new TextBox(&w);
        auto* udHour = new SpinButton(&w);
        auto* udMinute = new SpinButton(&w);
        chartdata::bindSpin(udHour, hour, -1, 24);
        chartdata::bindSpin(udMinute, minute, -1, 60);
        QObject::connect(udHour, &SpinButton::Change, udHour, [=] { chartdata::timeOrbHourCarry(hour, day); });
        QObject::connect(udMinute, &SpinButton::Change, udMinute, [=] { chartdata::timeOrbMinuteCarry(minute, hour); });
        day->setText(QString::number(c.day));
        hour->setText(QString::number(c.hour));
        minute->setText(QString::number(c.minute));
        SpinButton* spin = QLatin1String(c.spin) == QLatin1String("hour") ? udHour : udMinute;
        if (c.direction > 0)
            spin->stepUp();
        else
            spin->stepDown();
        EXPECT_EQ(day->text() + u'/' + hour->text() + u'/' + minute->text(), c.expected)
            << c.day << "/" << c.hour << "/" << c.minute << " " << c.spin << " " << c.direction;
    }
}

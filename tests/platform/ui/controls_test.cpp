// The controls' event rules that the windows' handlers are written for: a text box's
// Change runs inside the code that sets its text, key filters see typed keys only, check
// boxes click only on a change, option groups may be all clear, and spin buttons write
// plain digits within bounds that reach one step past the valid values, so that carries
// written as Change handlers run as chains.
#include "platform/ui/CheckBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowKeys.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace platform::ui;

int number(const QLineEdit* box)
{
    return box->text().toInt();
}

int daysInMonth(int year, int month)
{
    static const int days[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0))
        return 29;
    return month >= 1 && month <= 12 ? days[month - 1] : 31;
}

// A date and time entry written the way the data-entry windows write theirs: the hour rule
// and the carries are Change handlers that write other fields.
struct DateTimeForm {
    QWidget window;
    TextBox* hour = new TextBox(&window);
    TextBox* minute = new TextBox(&window);
    TextBox* day = new TextBox(&window);
    TextBox* month = new TextBox(&window);
    TextBox* year = new TextBox(&window);
    QWidget* ampm = new QWidget(&window);
    OptionButton* am = new OptionButton(QStringLiteral("A.M."), ampm);
    OptionButton* pm = new OptionButton(QStringLiteral("P.M."), ampm);
    SpinButton* udMinute = new SpinButton(&window);
    SpinButton* udDay = new SpinButton(&window);
    SpinButton* udMonth = new SpinButton(&window);
    QStringList warnings;
    QStringList log;

    DateTimeForm()
    {
        udMinute->setBuddy(minute);
        udMinute->setRange(-1, 60);
        udDay->setBuddy(day);
        udDay->setRange(0, 32);
        udMonth->setBuddy(month);
        udMonth->setRange(0, 13);
        QObject::connect(hour, &TextBox::Change, [this] { hourRule(); });
        QObject::connect(minute, &TextBox::Change, [this] { log << "minute " + minute->text(); });
        QObject::connect(udMinute, &SpinButton::Change, [this] {
            log << "udMinute";
            minuteCarry();
        });
        QObject::connect(udDay, &SpinButton::Change, [this] { dayCarry(); });
        QObject::connect(udMonth, &SpinButton::Change, [this] { monthCarry(); });
        for (TextBox* box : { hour, minute, day, month, year })
            QObject::connect(box, &TextBox::KeyPress, [](int& key) {
                if (key != 8 && (key < '0' || key > '9'))
                    key = 0;
            });
    }
    void hourRule()
    {
        if (hour->text().isEmpty()) {
            warnings << QStringLiteral("Please fill in a value for birth hour.");
            return;
        }
        if (number(hour) == 0)
            hour->setText(QStringLiteral("12"));
        if (number(hour) > 12) {
            pm->setValue(true);
            hour->setText(QString::number(number(hour) - 12));
        }
    }
    void swapAmPm() { (am->Value() ? pm : am)->setValue(true); }
    void minuteCarry()
    {
        if (minute->text() == QLatin1String("60")) {
            minute->setText(QStringLiteral("0"));
            hour->setText(QString::number(number(hour) + 1));
            if (hour->text() == QLatin1String("12"))
                swapAmPm();
        } else if (minute->text() == QLatin1String("-1")) {
            minute->setText(QStringLiteral("59"));
            hour->setText(QString::number(number(hour) - 1));
            if (hour->text() == QLatin1String("11"))
                swapAmPm();
        }
    }
    void monthCarry()
    {
        if (month->text() == QLatin1String("13")) {
            month->setText(QStringLiteral("1"));
            year->setText(QString::number(number(year) + 1));
        } else if (month->text() == QLatin1String("0")) {
            month->setText(QStringLiteral("12"));
            year->setText(QString::number(number(year) - 1));
        }
        const int d = daysInMonth(number(year), number(month));
        if (number(day) > d)
            day->setText(QString::number(d));
    }
    void dayCarry()
    {
        const int d = daysInMonth(number(year), number(month));
        if (number(day) == d + 1) {
            day->setText(QStringLiteral("1"));
            month->setText(QString::number(number(month) + 1));
            monthCarry();
        } else if (day->text() == QLatin1String("0")) {
            month->setText(QString::number(number(month) - 1));
            monthCarry();
            day->setText(QString::number(daysInMonth(number(year), number(month))));
        }
    }
    void setTime(const char* h, const char* m, bool isPm)
    {
        hour->setText(QString::fromLatin1(h));
        minute->setText(QString::fromLatin1(m));
        (isPm ? pm : am)->setValue(true);
    }
    void setDate(const char* d, const char* m, const char* y)
    {
        year->setText(QString::fromLatin1(y));
        month->setText(QString::fromLatin1(m));
        day->setText(QString::fromLatin1(d));
    }
    QString date() const { return day->text() + '/' + month->text() + '/' + year->text(); }
    QString time() const { return hour->text() + ':' + minute->text() + (pm->Value() ? " PM" : " AM"); }
};

TEST(TextBoxChange, RunsInsideTheSettingCallAndChainsThroughTheHourRule)
{
    DateTimeForm f;
    f.am->setValue(true);
    f.hour->setText(QStringLiteral("25")); // 25 -> 13 -> 1, P.M.
    EXPECT_EQ(f.hour->text(), QStringLiteral("1"));
    EXPECT_TRUE(f.pm->Value());
    f.am->setValue(true);
    f.hour->setText(QStringLiteral("0"));
    EXPECT_EQ(f.hour->text(), QStringLiteral("12"));
    EXPECT_TRUE(f.am->Value()) << "0 becomes 12 without touching A.M./P.M.";
    // Setting the text it already has runs nothing.
    int changes = 0;
    QObject::connect(f.hour, &TextBox::Change, [&] { ++changes; });
    f.hour->setText(QStringLiteral("12"));
    EXPECT_EQ(changes, 0);
    f.hour->setText(QString());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(f.warnings, QStringList { QStringLiteral("Please fill in a value for birth hour.") });
}

TEST(SpinButtonCarries, StepPastTheEndCarriesIntoTheNextUnit)
{
    struct TimeCase {
        const char *hour, *minute;
        bool pm;
        bool up;
        const char* expected;
    };
    const TimeCase times[] = {
        { "11", "59", false, true, "12:0 PM" },
        { "12", "0", true, false, "11:59 AM" },
        { "1", "0", true, false, "12:59 PM" }, // the carry writes 0, which the hour rule makes 12
        { "5", "30", false, true, "5:31 AM" },
    };
    for (const TimeCase& c : times) {
        DateTimeForm f;
        f.setTime(c.hour, c.minute, c.pm);
        c.up ? f.udMinute->stepUp() : f.udMinute->stepDown();
        EXPECT_EQ(f.time(), QString::fromLatin1(c.expected)) << c.hour << ":" << c.minute << (c.up ? " up" : " down");
    }
    struct DateCase {
        const char *d, *m, *y;
        SpinButton* DateTimeForm::*spin;
        bool up;
        const char* expected;
    };
    const DateCase dates[] = {
        { "28", "2", "2023", &DateTimeForm::udDay, true, "1/3/2023" },
        { "31", "12", "1999", &DateTimeForm::udDay, true, "1/1/2000" },
        { "1", "3", "2024", &DateTimeForm::udDay, false, "29/2/2024" },
        { "1", "1", "2000", &DateTimeForm::udDay, false, "31/12/1999" },
        { "15", "1", "2000", &DateTimeForm::udMonth, false, "15/12/1999" },
        { "15", "12", "2000", &DateTimeForm::udMonth, true, "15/1/2001" },
        { "31", "3", "2023", &DateTimeForm::udMonth, false, "28/2/2023" },
    };
    for (const DateCase& c : dates) {
        DateTimeForm f;
        f.setDate(c.d, c.m, c.y);
        SpinButton* spin = f.*(c.spin);
        c.up ? spin->stepUp() : spin->stepDown();
        EXPECT_EQ(f.date(), QString::fromLatin1(c.expected))
            << c.d << "/" << c.m << "/" << c.y << (c.up ? " up" : " down");
    }
}

TEST(SpinButtonSteps, WritesPlainDigitsWithinItsBoundsBuddyFirst)
{
    DateTimeForm f;
    f.minute->setText(QStringLiteral("05"));
    f.log.clear();
    f.udMinute->stepUp();
    EXPECT_EQ(f.minute->text(), QStringLiteral("6"));
    EXPECT_EQ(f.log, (QStringList { QStringLiteral("minute 6"), QStringLiteral("udMinute") }));
    EXPECT_EQ(f.udMinute->Value(), 6);

    SpinButton spin;
    TextBox box;
    spin.setBuddy(&box);
    spin.setRange(-13, 13);
    int changes = 0;
    QObject::connect(&spin, &SpinButton::Change, [&] { ++changes; });
    box.setText(QStringLiteral("0"));
    spin.stepDown();
    EXPECT_EQ(box.text(), QStringLiteral("-1"));
    box.setText(QStringLiteral("13"));
    changes = 0;
    spin.stepUp(); // at the bound: nothing written, nothing runs
    EXPECT_EQ(box.text(), QStringLiteral("13"));
    EXPECT_EQ(changes, 0);
    box.setText(QStringLiteral("-5.5"));
    spin.stepUp(); // the number at the start of the text
    EXPECT_EQ(box.text(), QStringLiteral("-4"));
    box.setText(QStringLiteral("40"));
    spin.stepDown(); // typed beyond the bounds: back inside
    EXPECT_EQ(box.text(), QStringLiteral("13"));
    box.setText(QString());
    spin.stepUp();
    EXPECT_EQ(box.text(), QStringLiteral("1"));
    EXPECT_EQ(spin.property("Value").toInt(), 1);
}

TEST(TextBoxKeys, FiltersSeeTypedKeysOnlyAndFocusSelectsAll)
{
    DateTimeForm f;
    f.window.show();
    QApplication::setActiveWindow(&f.window);
    TextBox* box = f.year;
    box->setSelectAllOnFocus(true);
    box->setText(QStringLiteral("1950"));
    box->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(box->SelStart(), 0);
    EXPECT_EQ(box->SelLength(), 4);
    QTest::keyClicks(box, QStringLiteral("7a.-"));
    EXPECT_EQ(box->text(), QStringLiteral("7")) << "typing replaces the selection; letters are filtered";
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), QString());
    // Shortcuts and Delete are not typed keys: select all and delete still work.
    box->setText(QStringLiteral("1234"));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(box->text(), QString());
    // A handler may type another character instead.
    TextBox upper;
    QObject::connect(&upper, &TextBox::KeyPress, [](int& key) {
        if (key >= 'a' && key <= 'z')
            key -= 32;
    });
    QTest::keyClicks(&upper, QStringLiteral("ab1"));
    EXPECT_EQ(upper.text(), QStringLiteral("AB1"));
    upper.setSelStart(1);
    upper.setSelLength(1);
    EXPECT_EQ(upper.SelText(), QStringLiteral("B"));
}

TEST(CheckBoxClick, RunsOnlyWhenTheStateChanges)
{
    CheckBox box;
    int clicks = 0;
    QObject::connect(&box, &CheckBox::Click, [&] { ++clicks; });
    box.setValue(0);
    EXPECT_EQ(clicks, 0);
    box.setValue(1);
    box.setValue(1);
    EXPECT_EQ(clicks, 1);
    box.click(); // the user's click
    EXPECT_EQ(box.Value(), 0);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(box.property("Value").toInt(), 0);
}

TEST(OptionButtonGroup, OneSelectedAtMostAndAllMayBeClear)
{
    QWidget frame;
    OptionButton a(QStringLiteral("a"), &frame), b(QStringLiteral("b"), &frame);
    QWidget other;
    OptionButton c(QStringLiteral("c"), &other);
    QStringList clicks;
    QObject::connect(&a, &OptionButton::Click, [&] { clicks << "a"; });
    QObject::connect(&b, &OptionButton::Click, [&] { clicks << "b"; });
    EXPECT_FALSE(a.Value() || b.Value());
    a.setValue(true);
    c.setValue(true);
    b.setValue(true);
    EXPECT_FALSE(a.Value());
    EXPECT_TRUE(b.Value());
    EXPECT_TRUE(c.Value()) << "another parent is another group";
    b.click(); // clicking the selected one keeps it selected, no Click
    EXPECT_TRUE(b.Value());
    b.setValue(false); // code may clear the whole group
    EXPECT_FALSE(a.Value() || b.Value());
    a.click();
    EXPECT_EQ(clicks, (QStringList { "a", "b", "a" }));
}

// An option group is one place in the tab order, as on the desktop: Tab stops at its
// selected button (the first reachable one while none is), and the arrow keys move within
// the group, round it, selecting the button they reach.
TEST(OptionButtonGroup, IsOneTabStopAndTheArrowsMoveWithinIt)
{
    QWidget window;
    auto* before = new TextBox(&window);
    auto* frame = new QWidget(&window);
    auto* am = new OptionButton(QStringLiteral("AM"), frame);
    auto* pm = new OptionButton(QStringLiteral("PM"), frame);
    auto* after = new TextBox(&window);
    QWidget::setTabOrder(before, am);
    QWidget::setTabOrder(am, pm);
    QWidget::setTabOrder(pm, after);
    QStringList clicks;
    QObject::connect(am, &OptionButton::Click, [&] { clicks << "AM"; });
    QObject::connect(pm, &OptionButton::Click, [&] { clicks << "PM"; });
    am->setValue(true);
    clicks.clear();
    window.show();
    QApplication::setActiveWindow(&window);
    const auto tab = [](Qt::Key key = Qt::Key_Tab) {
        QTest::keyClick(QApplication::focusWidget(), key);
        return QApplication::focusWidget();
    };
    before->setFocus();
    EXPECT_EQ(tab(), am);
    EXPECT_EQ(tab(), after) << "the group's other button is no Tab stop";
    EXPECT_EQ(tab(Qt::Key_Backtab), am);
    EXPECT_EQ(tab(Qt::Key_Backtab), before);

    am->setFocus();
    QTest::keyClick(am, Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), pm);
    EXPECT_TRUE(pm->Value() && !am->Value());
    QTest::keyClick(pm, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), am) << "round the group";
    QTest::keyClick(am, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), pm);
    QTest::keyClick(pm, Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), am);
    EXPECT_EQ(clicks, (QStringList { "PM", "AM", "PM", "AM" }));

    // The Tab stop follows the selection; with none selected it is the first button, and
    // a disabled button is passed over.
    pm->setValue(true);
    before->setFocus();
    EXPECT_EQ(tab(), pm);
    EXPECT_EQ(tab(), after);
    pm->setValue(false);
    before->setFocus();
    EXPECT_EQ(tab(), am);
    am->setEnabled(false);
    before->setFocus();
    EXPECT_EQ(tab(), pm);
    EXPECT_EQ(tab(), after);
}

// A window's default button takes Enter, its cancel button Esc, from any of its controls,
// before the control's key filter sees the key; a focused command button takes Enter for
// itself, a multi-line text box keeps it; a disabled button is not pressed.
TEST(WindowKeys, EnterAndEscPressTheWindowsButtons)
{
    QWidget window;
    auto* box = new TextBox(&window);
    auto* notes = new QTextEdit(&window);
    auto* ok = new QPushButton(QStringLiteral("OK"), &window);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &window);
    auto* other = new QPushButton(QStringLiteral("Other"), &window);
    setDefaultButton(&window, ok);
    setCancelButton(&window, cancel);
    EXPECT_EQ(defaultButton(&window), ok);
    EXPECT_EQ(cancelButton(&window), cancel);
    QStringList pressed;
    for (QPushButton* b : { ok, cancel, other })
        QObject::connect(b, &QPushButton::clicked, [&pressed, b] { pressed << b->text(); });
    QList<int> typed;
    QObject::connect(box, &TextBox::KeyPress, [&typed](int& key) { typed << key; });
    window.show();
    QApplication::setActiveWindow(&window);

    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(pressed, (QStringList { "OK", "OK", "Cancel" }));
    EXPECT_TRUE(typed.isEmpty()) << "the key filter never saw Enter or Esc";
    pressed.clear();

    notes->setFocus();
    QTest::keyClick(notes, Qt::Key_Return);
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("\n"));
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Return);
    QTest::keyClick(other, Qt::Key_Escape);
    EXPECT_EQ(pressed, (QStringList { "Other", "Cancel" }));
    pressed.clear();

    ok->setEnabled(false);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(pressed.isEmpty());

    // A window without such buttons: the keys go to the control as before.
    QWidget plain;
    auto* field = new TextBox(&plain);
    QList<int> seen;
    QObject::connect(field, &TextBox::KeyPress, [&seen](int& key) { seen << key; });
    plain.show();
    QApplication::setActiveWindow(&plain);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(seen, (QList<int> { 13 }));
}

TEST(Twips, GeometryIsStoredIn16BitTwips)
{
    EXPECT_EQ(twipsToPixels(15), 1);
    EXPECT_EQ(twipsToPixels(11235), 749);
    EXPECT_EQ(clampTwips16(2560 * 15.0), 32767) << "a wide screen does not overflow";
    EXPECT_EQ(clampTwips16(-40000), -32768);
    EXPECT_EQ(clampTwips16(4640.4), 4640);
    QWidget w;
    setGeometryTwips(&w, { 1500, 3000, 6000, 4500 });
    const TwipsGeometry g = geometryTwips(&w);
    EXPECT_EQ(g.Left, 1500);
    EXPECT_EQ(g.Top, 3000);
    EXPECT_EQ(g.Width, 6000);
    EXPECT_EQ(g.Height, 4500);
    w.resize(3000, 100);
    EXPECT_EQ(storedGeometryTwips(&w).Width, 32767);
}

// Places stored on another (larger) screen, or off it, bring the window back within the
// available area: moved in, and shrunk only when larger than the area. A child window stays
// within its parent.
TEST(Twips, StoredPlacesOffTheScreenAreBroughtWithinReach)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget w;
    for (const TwipsGeometry& far :
        { TwipsGeometry { 30000, 30000, 6000, 4500 }, TwipsGeometry { -20000, -9000, 6000, 4500 } }) {
        setGeometryTwips(&w, far);
        EXPECT_TRUE(area.contains(w.frameGeometry())) << far.Left << ", " << far.Top;
        EXPECT_EQ(w.size(), QSize(400, 300)) << "the size is kept";
    }
    setGeometryTwips(&w, { 0, 0, 32000, 32000 });
    EXPECT_TRUE(area.contains(w.frameGeometry()));
    EXPECT_EQ(w.frameGeometry().size(), area.size()) << "larger than the screen: as large as it";
    QWidget parent;
    parent.resize(300, 200);
    QWidget child(&parent);
    setGeometryTwips(&child, { 6000, 6000, 1500, 1500 });
    EXPECT_EQ(child.geometry(), QRect(200, 100, 100, 100));
}

// A window opened at the place where another shown window of the program stands goes a
// title bar's height down and right, as often as needed.
TEST(Twips, ASecondWindowAtTheSamePlaceIsCascaded)
{
    QWidget first, second;
    first.setGeometry(100, 120, 200, 150);
    first.show();
    second.setGeometry(124, 144, 200, 150);
    second.show();
    QWidget third;
    const QRect place(100, 120, 200, 150);
    EXPECT_EQ(cascaded(&third, place), place.translated(48, 48));
    EXPECT_EQ(cascaded(&third, QRect(300, 300, 200, 150)), QRect(300, 300, 200, 150)) << "a free place stays";
    EXPECT_EQ(cascaded(&first, place), place) << "a window does not move away from itself";
}

} // namespace

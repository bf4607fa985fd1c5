// The keys of the program's windows as on the desktop: where a window has a default button,
// Enter in any of its fields presses it (the field's key filter never sees the key); where
// it has a cancel button, Esc presses it; an option pair of the data-entry window is one
// place in its tab order, the arrow keys moving within the pair.
#include "database/NameSearch.h"
#include "forms/Forms.h"
#include "forms/LongRun.h"
#include "forms/ProgressWindows.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/WindowKeys.h"
#include "tests/kit/Kit.h"
#include "unions/StarScopeState.h"
#include "unions/frmContinuePrint.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace window_keys {

class WindowKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        program_.emplace(folder_.path());
        ASSERT_TRUE(program_->started()) << ui_.messageLog().toStdString();
    }
    void TearDown() override { program_.reset(); }

    kit::ProgramFolder folder_;
    kit::UiScript ui_;
    std::optional<kit::Program> program_;
};

// Focuses a control of a window as the user does (the window active) and presses a key in it.
void pressIn(QWidget* window, QWidget* control, Qt::Key key)
{
    QApplication::setActiveWindow(window);
    control->setFocus(Qt::TabFocusReason);
    QTest::keyClick(control, key);
    kit::processEvents();
}

// The windows whose default or cancel button the keys press: how each opens, the controls
// the key is pressed in, the key and the button it presses.
TEST_F(WindowKeysTest, EnterAndEscPressTheButtonsTheWindowsName)
{
    struct Case {
        const char* window;
        std::function<void()> open;
        std::vector<const char*> controls;
        Qt::Key key;
        const char* button;
    };
    const auto menu = [](const char* item) { return [item] { kit::trigger(QLatin1String(item)); }; };
    // The Cancel windows shown by a run, whose Esc asks it to stop.
    std::optional<forms::LongRun> run;
    const auto runShowing = [&run](forms::RunProgress progress) {
        return [&run, progress] {
            run.emplace(nullptr);
            run->showProgress(progress);
        };
    };
    const Case cases[] = {
        { "InputD", [] {},
            { "txtName", "txtYear", "txtBirthHour", "txtTZ", "txtDiurnalPlace", "txtDelta", "txtOrb_gl" },
            Qt::Key_Return, "cmdOK" },
        { "frmTimeOrbFilter", menu("mnuDataTimeOrbFilter"), { "txtDay", "txtHour", "txtMinute" }, Qt::Key_Return,
            "cmdResetTimeOrb" },
        { "frmPivot", menu("mnuTradingToolsPivots"), { "txtMonth", "txtDataEntry", "txtDataPoint" }, Qt::Key_Enter,
            "cmdCalculate" },
        { "VOCMoonForm", menu("mnuWestern_VOC_Moon"), { "txtYear", "txtTZ" }, Qt::Key_Return, "cmdCalculateVOC" },
        { "frmSearch", [] { forms::openForm<database::frmSearch>(); }, { "txtSearchTerm" }, Qt::Key_Return,
            "cmdSearch" },
        { "frmStatus_with_Cancel", runShowing(forms::RunProgress::WithCancel), { "" }, Qt::Key_Escape, "cmdCancel" },
        { "Cancel_me", runShowing(forms::RunProgress::TextWithCancel), { "", "cmdCancel" }, Qt::Key_Escape,
            "cmdCancel" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        c.open();
        kit::processEvents();
        QWidget* window = kit::findWidget(QLatin1String(c.window));
        ASSERT_NE(window, nullptr);
        auto* button = window->findChild<QAbstractButton*>(QLatin1String(c.button));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(
            c.key == Qt::Key_Escape ? platform::ui::cancelButton(window) : platform::ui::defaultButton(window), button);
        int presses = 0;
        const QMetaObject::Connection counted
            = QObject::connect(button, &QAbstractButton::clicked, [&presses] { ++presses; });
        for (const char* name : c.controls) {
            QWidget* control = *name ? window->findChild<QWidget*>(QLatin1String(name)) : window;
            ASSERT_NE(control, nullptr) << name;
            const QString before = control->property("text").toString();
            pressIn(window, control, c.key);
            EXPECT_EQ(control->property("text").toString(), before) << name << ": the key reached the field";
        }
        QObject::disconnect(counted);
        EXPECT_EQ(presses, int(c.controls.size()));
        if (run) {
            EXPECT_TRUE(run->stopWanted()) << "Esc asked the run to stop";
            run.reset();
        }
    }
}

// The print question's CANCEL is its cancel button: Esc answers it, printing nothing.
TEST_F(WindowKeysTest, EscAnswersTheContinuePrintQuestionWithCancel)
{
    unions::frmContinuePrint question(forms::ownerWindow());
    question.show();
    unions::PlanetMotion.Continue_Printing = true;
    pressIn(&question, &question, Qt::Key_Escape);
    EXPECT_FALSE(unions::PlanetMotion.Continue_Printing);
    EXPECT_EQ(question.result(), QDialog::Rejected);
}

// The data-entry window's A.M./P.M., W/E and N/S pairs, natal and transit, are one Tab stop
// each, at the selected button; the arrows move within a pair and select.
TEST_F(WindowKeysTest, EachOptionPairOfTheDataEntryWindowIsOneTabStop)
{
    QWidget* input = kit::findWidget(QStringLiteral("InputD"));
    ASSERT_NE(input, nullptr);
    QApplication::setActiveWindow(input);
    const auto at = [input](const char* name) { return input->findChild<QWidget*>(QLatin1String(name)); };
    const std::vector<const char*> natal { "txtBirthMinute", "optAM", "txtLongDeg", "txtLongMin", "optWest",
        "txtLatDeg", "txtLatMin", "optNorth", "txtTZ" };
    const std::vector<const char*> transit { "txtDiurnalMinute", "optDiurnalAM", "txtDiurnalLongDeg",
        "txtDiurnalLongMin", "optDiurnalWest", "txtDiurnalLatDeg", "txtDiurnalLatMin", "optDiurnalNorth",
        "txtDiurnalTZ" };
    for (const auto* order : { &natal, &transit }) {
        for (const char* name : *order)
            if (auto* option = qobject_cast<platform::ui::OptionButton*>(at(name)))
                option->setValue(true);
        at(order->front())->setFocus(Qt::TabFocusReason);
        for (std::size_t i = 1; i < order->size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), at((*order)[i]))
                << "Tab after " << (*order)[i - 1] << " went to "
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
        }
        for (std::size_t i = order->size() - 1; i > 0; --i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            EXPECT_EQ(QApplication::focusWidget(), at((*order)[i - 1])) << "Shift+Tab from " << (*order)[i];
        }
    }
    // The arrows in a pair: P.M. selected and focused, then back; the Tab stop follows.
    struct Pair {
        const char *first, *second;
    };
    for (const Pair& p : { Pair { "optAM", "optPM" }, Pair { "optWest", "optEast" }, Pair { "optNorth", "optSouth" },
             Pair { "optDiurnalAM", "optDiurnalPM" } }) {
        SCOPED_TRACE(p.first);
        auto* first = qobject_cast<platform::ui::OptionButton*>(at(p.first));
        auto* second = qobject_cast<platform::ui::OptionButton*>(at(p.second));
        ASSERT_TRUE(first && second);
        first->setValue(true);
        first->setFocus(Qt::TabFocusReason);
        QTest::keyClick(first, Qt::Key_Right);
        EXPECT_EQ(QApplication::focusWidget(), second);
        EXPECT_TRUE(second->Value());
        EXPECT_FALSE(first->Value());
        EXPECT_TRUE(second->focusPolicy() & Qt::TabFocus);
        EXPECT_FALSE(first->focusPolicy() & Qt::TabFocus);
        QTest::keyClick(second, Qt::Key_Left);
        EXPECT_EQ(QApplication::focusWidget(), first);
        EXPECT_TRUE(first->Value());
    }
}

} // namespace window_keys

#pragma once
// A started program with the present moment fixed, for the data-entry window's tests.
#include "chartdata/ChartDataState.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/InputD.h"
#include "engine/EngineState.h"
#include "tests/kit/Kit.h"

#include <QDateTime>
#include <QTest>
#include <QTimeZone>
#include <QWidget>
#include <gtest/gtest.h>

namespace chartdata_test {

// Controls of InputD by name (names such as txtDay also exist on other windows).
template <class T = QWidget> T* control(const QString& name)
{
    chartdata::InputD* w = chartdata::loadedInputD();
    return w ? w->findChild<T*>(name) : nullptr;
}

class InputDTest : public ::testing::Test {
protected:
    // A moment given by its clock time in a zone (hours, positive west of Greenwich, as
    // typed in a zone box): "Now" shows that clock time in a chart of that zone.
    static QDateTime inZone(const QDate& date, const QTime& time, double zone = 5)
    {
        return QDateTime(date, time, QTimeZone(int(-zone * 3600)));
    }
    // The moment the "Now" setters read: 15:07:42 in the default zone (5).
    static QDateTime fixedNow() { return inZone(QDate(2024, 3, 5), QTime(15, 7, 42)); }

    void SetUp() override
    {
        savedResults_ = chartdata::session().Current.Results;
        savedRun_ = chartdata::session().Current.ChartRun;
        savedHooks_ = engine::hooks;
        chartdata::Clock.now = [this] { return now_; };
        prepareFolder(folder_);
        program_.emplace(folder_.path(), options_);
        ASSERT_TRUE(program_->started()) << ui_.messageLog().toStdString();
        ui_.clear();
        input_ = chartdata::loadedInputD();
        ASSERT_NE(input_, nullptr);
        // Keyboard focus needs the active window (a real display has no window manager here).
        if (QWidget* main = input_->window()) {
            main->activateWindow();
            (void)kit::waitUntil([main] { return main->isActiveWindow(); });
        }
    }
    void TearDown() override
    {
        program_.reset();
        chartdata::Clock.now = nullptr;
        chartdata::session().Current.Results = savedResults_;
        chartdata::session().Current.ChartRun = savedRun_;
        engine::hooks = savedHooks_;
    }
    // Lets a test change the program folder before the start.
    virtual void prepareFolder(kit::ProgramFolder&) { }

    QDateTime now_ = fixedNow();
    forms::StartOptions options_;
    kit::ProgramFolder folder_;
    kit::UiScript ui_;
    std::optional<kit::Program> program_;
    chartdata::InputD* input_ = nullptr;

private:
    engine::ChartResults savedResults_;
    engine::ChartRunState savedRun_;
    engine::Hooks savedHooks_;
};

} // namespace chartdata_test

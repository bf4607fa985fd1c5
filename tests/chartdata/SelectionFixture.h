/*
 * Runs a started program around each test and puts the shared globals back afterwards. The member
 * initialisers take the saved copies when the fixture is constructed, before SetUp starts
 * anything. SetUp lets a derived test change the folder through prepareFolder, starts the program
 * and forgets the messages of the start. TearDown ends the program first, so that whatever it
 * writes while closing is overwritten by the saved copies. In between, child and press reach the
 * controls of a window by name and click them.
 */
#pragma once
// A started program for the point-selection and extra-body selection windows, with the
// shared state they change saved and restored.
#include "chartdata/ChartDataState.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/InputD.h"
#include "chartfiles/ChartFilesState.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "tests/kit/Kit.h"

#include <QAbstractButton>
#include <QWidget>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

// Failure messages print texts as texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace chartdata_test {

class SelectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        prepareFolder(folder_);
        program_.emplace(folder_.path());
        ASSERT_TRUE(program_->started()) << ui_.messageLog().toStdString();
        ui_.clear();
    }
    void TearDown() override
    {
        program_.reset();
        core::Tables = tables_;
        core::Settings = settings_;
        core::Run = run_;
        core::Display = display_;
        chartfiles::Groups = groups_;
        chartfiles::ExtraBodies = extra_;
        engine::hooks = hooks_;
        chartdata::session().Current.Results = results_;
        chartdata::session().Current.ChartRun = chartRun_;
    }
    virtual void prepareFolder(kit::ProgramFolder&) { }

    // A child of a window by name (names such as cmdOK recur across windows).
    template <class T = QWidget> static T* child(const QString& window, const QString& name)
    {
        QWidget* w = kit::findWidget(window);
        return w ? w->findChild<T*>(name) : nullptr;
    }
    static void press(QAbstractButton* b)
    {
        // A null button ends press here but not the calling test: ASSERT_NE returns only from the
        // function it stands in.
        ASSERT_NE(b, nullptr);
        b->click();
        // Lets work queued by the click run before the caller checks its results.
        kit::processEvents();
    }

    kit::ProgramFolder folder_;
    kit::UiScript ui_;
    std::optional<kit::Program> program_;

private:
    core::PointTables tables_ = core::Tables;
    core::SettingsValues settings_ = core::Settings;
    core::RunFlags run_ = core::Run;
    core::DisplayState display_ = core::Display;
    chartfiles::PlanetGroupState groups_ = chartfiles::Groups;
    chartfiles::ExtraBodyState extra_ = chartfiles::ExtraBodies;
    engine::Hooks hooks_ = engine::hooks;
    engine::ChartResults results_ = chartdata::session().Current.Results;
    engine::ChartRunState chartRun_ = chartdata::session().Current.ChartRun;
};

} // namespace chartdata_test

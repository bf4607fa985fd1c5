#pragma once
// Fixture of the predictive tests that work on shared state: every piece of shell,
// engine and predictive state they touch is saved and restored, and the point selection
// starts empty.
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "predictive/PredictiveState.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Texts print as text in failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << "{";
    for (const QString& t : list)
        *os << "\n  \"" << t.toStdString() << '"';
    *os << " }";
}

namespace predictive_test {

// Deletes the windows the program has unloaded.
inline void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Selection text with the given points on for the natal chart.
inline QString natalSelection(std::initializer_list<int> points)
{
    QString opts(2 * core::Num_Points, QLatin1Char('0'));
    for (int p : points)
        opts[p - 1] = QLatin1Char('1');
    return opts;
}

class PredictiveStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = std::make_unique<Saved>(Saved { core::Tables, core::Settings, core::Run, engine::hooks,
            engine::LastDate, engine::Input, engine::Houses, engine::Results, engine::ChartRun, engine::Angles,
            engine::Positions, predictive::VocMoon, predictive::ArabicParts });
        core::Tables = {};
        core::Settings.Geo_Opts = natalSelection({});
        engine::hooks = {};
        predictive::VocMoon = {};
        predictive::ArabicParts = {};
    }
    void TearDown() override
    {
        core::Tables = saved_->tables;
        core::Settings = saved_->settings;
        core::Run = saved_->run;
        engine::hooks = saved_->hooks;
        engine::LastDate = saved_->lastDate;
        engine::Input = saved_->input;
        engine::Houses = saved_->houses;
        engine::Results = saved_->results;
        engine::ChartRun = saved_->chartRun;
        engine::Angles = saved_->angles;
        engine::Positions = saved_->positions;
        predictive::VocMoon = saved_->voc;
        predictive::ArabicParts = saved_->arabic;
    }

private:
    struct Saved {
        core::PointTables tables;
        core::SettingsValues settings;
        core::RunFlags run;
        engine::Hooks hooks;
        engine::DateConversion lastDate;
        engine::ChartInput input;
        engine::HouseState houses;
        engine::ChartResults results;
        engine::ChartRunState chartRun;
        engine::ChartAngles angles;
        engine::PointPositions positions;
        predictive::VocMoonState voc;
        predictive::ArabicPartsState arabic;
    };
    std::unique_ptr<Saved> saved_;
};

} // namespace predictive_test

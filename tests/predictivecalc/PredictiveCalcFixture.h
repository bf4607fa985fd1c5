#pragma once
// Fixture of the predictive computation tests that work on shared state: every piece of
// shell, engine and void-of-course state they touch is saved and restored, and the point
// selection starts empty.
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "predictivecalc/PredictiveCalcState.h"

#include <QStringList>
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

// Selection text with the given points on for the natal chart.
inline QString natalSelection(std::initializer_list<int> points)
{
    QString opts(2 * core::Num_Points, QLatin1Char('0'));
    for (int p : points)
        opts[p - 1] = QLatin1Char('1');
    return opts;
}

class PredictiveCalcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = std::make_unique<Saved>(
            Saved { core::Tables, core::Settings, core::Run, engine::hooks, predictivecalc::VocMoon });
        core::Tables = {};
        core::Settings.Geo_Opts = natalSelection({});
        engine::hooks = {};
        predictivecalc::VocMoon = {};
    }
    void TearDown() override
    {
        core::Tables = saved_->tables;
        core::Settings = saved_->settings;
        core::Run = saved_->run;
        engine::hooks = saved_->hooks;
        predictivecalc::VocMoon = saved_->voc;
    }

private:
    struct Saved {
        core::PointTables tables;
        core::SettingsValues settings;
        core::RunFlags run;
        engine::Hooks hooks;
        predictivecalc::VocMoonState voc;
    };
    std::unique_ptr<Saved> saved_;
};

} // namespace predictive_test

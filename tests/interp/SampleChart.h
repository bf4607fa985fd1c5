#pragma once
// The running program for the interpretation tests (a fresh program folder, the messages
// recorded, the interpretation state emptied afterwards), and a fixed pair of charts in it
// with all 20 core points of both: natal 4 August 1961, 7.00 A.M.; second chart 20 March
// 2024, 11.00 A.M.; computed by "Recalc".
#include "chartdata/InputD.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "interp/InterpState.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "tests/kit/Kit.h"

#include <gtest/gtest.h>
#include <optional>
#include <utility>

namespace interptest {

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        program_.emplace(folder_.path());
        ASSERT_TRUE(program_->started()) << ui_.messageLog().toStdString();
        ui_.clear();
    }
    void TearDown() override
    {
        program_.reset();
        interpstore::InterpStore = {};
        interp::InterpLists = {};
        interp::NatalInterp = {};
    }

    kit::ProgramFolder folder_;
    kit::UiScript ui_;
    std::optional<kit::Program> program_;
};

inline void sampleChart()
{
    QString opts(2 * core::Num_Points, u'0');
    for (int p = 1; p <= core::Num_Core_Points; ++p)
        opts[p - 1] = opts[core::Num_Points + p - 1] = u'1';
    core::Settings.Geo_Opts = opts;
    const std::pair<const char*, const char*> fields[]
        = { { "txtYear", "1961" }, { "txtMonth", "8" }, { "txtDay", "4" }, { "txtBirthHour", "7" },
              { "txtBirthMinute", "0" }, { "txtDiurnalYear", "2024" }, { "txtDiurnalMonth", "3" },
              { "txtDiurnalDay", "20" }, { "txtDiurnalHour", "11" }, { "txtDiurnalMinute", "0" } };
    chartdata::InputD* input = chartdata::inputD();
    for (const auto& [name, value] : fields)
        input->findChild<platform::ui::TextBox*>(QLatin1String(name))->setText(QLatin1String(value));
    input->optAM->setValue(true);
    input->optDiurnalAM->setValue(true);
    kit::click(QStringLiteral("cmdOK"));
}

} // namespace interptest

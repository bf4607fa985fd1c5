#pragma once
// Shared set-up of the synchronization window tests: the state the search, the runs and
// the windows read and write saved and restored, a temporary program folder, recorded
// messages and dialogs, and helpers that build constructed positions and point lists
// (tests/synchcalc/SynchCalcFixture.h).
#include "chartdata/ChartDataState.h"
#include "chartdata/CurrentChart.h"
#include "chartfiles/ChartFilesState.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "platform/ProgramFolder.h"
#include "synch/SynchState.h"
#include "synchcalc/SynchSearch.h"
#include "tests/kit/Kit.h"
#include "tests/kit/Pictures.h"
#include "tests/synchcalc/SynchCalcFixture.h"

#include <QFile>
#include <gtest/gtest.h>
#include <initializer_list>
#include <ostream>

namespace synchtest {

// Saves and restores every piece of shared state the synchronization code touches: the
// searches' (SavedCalcState) and the windows', their current chart among it.
class SavedState {
public:
    ~SavedState()
    {
        chartdata::session().Current.Results = results_;
        chartdata::session().Current.Input = input_;
        chartdata::session().Current.ChartRun = chartRun_;
        chartdata::session().Current.Angles = angles_;
        chartdata::session().Current.LastDate = lastDate_;
        synch::Files = files_;
        synch::WheelPaging = paging_;
        synch::SymPaging = symPaging_;
    }

private:
    SavedCalcState calc_;
    engine::ChartResults results_ = chartdata::session().Current.Results;
    engine::ChartInput input_ = chartdata::session().Current.Input;
    engine::ChartRunState chartRun_ = chartdata::session().Current.ChartRun;
    engine::ChartAngles angles_ = chartdata::session().Current.Angles;
    engine::DateConversion lastDate_ = chartdata::session().Current.LastDate;
    synch::SynchFileChoice files_ = synch::Files;
    synch::SynchWheelPaging paging_ = synch::WheelPaging;
    synch::SymmetryPaging symPaging_ = synch::SymPaging;
};

// Library tests of the synchronization code with windows' state: as SynchCalcTest, with
// every piece of the synchronization state at its start values and the windows' current
// chart without positions.
class SynchLibraryTest : public SynchCalcTest {
protected:
    void SetUp() override
    {
        SynchCalcTest::SetUp();
        synch::resetSynchState();
        chartdata::session().Current.Results = {};
    }

private:
    SavedState windowState_;
};

// A picture of the window of that objectName to look at, when asked for:
// CALVORIN_SCREENSHOTS names the folder it goes to; the file is named after the window
// unless file names it.
inline void picture(const char* window, const char* file = nullptr)
{
    if (const QString shots = kit::pictureFolder(); !shots.isEmpty()) {
        EXPECT_TRUE(kit::grab(QLatin1String(window), shots + u'/' + QLatin1String(file ? file : window) + ".png"));
    }
}

} // namespace synchtest

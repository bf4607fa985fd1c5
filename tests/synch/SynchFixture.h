#pragma once
// Shared set-up of the synchronization window tests: the state the search, the runs and
// the windows read and write saved and restored, a temporary program folder, recorded
// messages and dialogs, and helpers that build constructed positions and point lists
// (tests/synchcalc/SynchCalcFixture.h).
#include "chartdata/ChartDataState.h"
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
// searches' (SavedCalcState) and the windows'.
class SavedState {
public:
    ~SavedState()
    {
        synch::Files = files_;
        synch::WheelPaging = paging_;
        synch::SymPaging = symPaging_;
    }

private:
    SavedCalcState calc_;
    synch::SynchFileChoice files_ = synch::Files;
    synch::SynchWheelPaging paging_ = synch::WheelPaging;
    synch::SymmetryPaging symPaging_ = synch::SymPaging;
};

// Library tests of the synchronization code with windows' state: as SynchCalcTest, with
// every piece of the synchronization state at its start values.
class SynchLibraryTest : public SynchCalcTest {
protected:
    void SetUp() override
    {
        SynchCalcTest::SetUp();
        synch::resetSynchState();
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

#pragma once
// Fixture of the predictive tests that work on shared state: as PredictiveCalcTest
// (tests/predictivecalc/PredictiveCalcFixture.h), with the windows' current chart and the
// Arabic parts' state saved and restored too.
#include "chartdata/CurrentChart.h"
#include "predictive/PredictiveState.h"
#include "tests/predictivecalc/PredictiveCalcFixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <memory>

namespace predictive_test {

// Deletes the windows the program has unloaded.
inline void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class PredictiveStateTest : public PredictiveCalcTest {
protected:
    void SetUp() override
    {
        PredictiveCalcTest::SetUp();
        current_ = std::make_unique<chartdata::CurrentChart>(chartdata::session().Current);
        arabic_ = predictive::ArabicParts;
        predictive::ArabicParts = {};
    }
    void TearDown() override
    {
        predictive::ArabicParts = arabic_;
        chartdata::session().Current = std::move(*current_);
        PredictiveCalcTest::TearDown();
    }

private:
    std::unique_ptr<chartdata::CurrentChart> current_;
    predictive::ArabicPartsState arabic_;
};

} // namespace predictive_test

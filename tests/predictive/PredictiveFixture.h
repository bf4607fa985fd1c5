#pragma once
// Fixture of the predictive tests that work on shared state: as PredictiveCalcTest
// (tests/predictivecalc/PredictiveCalcFixture.h), with the Arabic parts' state saved and
// restored too.
#include "predictive/PredictiveState.h"
#include "tests/predictivecalc/PredictiveCalcFixture.h"

#include <QCoreApplication>
#include <QEvent>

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
        arabic_ = predictive::ArabicParts;
        predictive::ArabicParts = {};
    }
    void TearDown() override
    {
        predictive::ArabicParts = arabic_;
        PredictiveCalcTest::TearDown();
    }

private:
    predictive::ArabicPartsState arabic_;
};

} // namespace predictive_test

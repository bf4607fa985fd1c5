// The symbolism texts: "symbolism.txt" read into one text per point, and their display in
// front of OutputD2's right pane.
#include "core/AppState.h"
#include "forms/Forms.h"
#include "interp/InformationWindows.h"
#include "interp/InterpState.h"
#include "interpstore/Symbolism.h"

#include <gtest/gtest.h>

namespace {

class SymbolismTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = interpstore::Symbolism; }
    void TearDown() override
    {
        forms::unloadForm<OutputD2>();
        interpstore::Symbolism = saved_;
    }

private:
    interpstore::SymbolismState saved_;
};

TEST_F(SymbolismTest, SectionsUpToTheEmptyMarker)
{
    interpstore::readSymbolismText(QByteArray("[sun]\r\nThe self.\r\nSecond line.\r\n[Mercury]\r\nThought.\r\n"
                                              "[jupiter]\r\n\r\n[]\r\n[moon]\r\nNever read.\r\n"));
    const auto& t = interpstore::Symbolism.Symbolism_Texts;
    EXPECT_EQ(t[1], QStringLiteral("The self.\r\nSecond line."));
    EXPECT_EQ(t[2], QStringLiteral("Thought.")); // names in any case, looked up by five letters
    EXPECT_EQ(t[6], QString());
    EXPECT_EQ(t[4], QString());
}

TEST_F(SymbolismTest, ATransitPointShowsItsPointsTextOnTop)
{
    interpstore::Symbolism.Symbolism_Texts[7] = QStringLiteral("Saturn text");
    interpstore::Symbolism.Symbolism_Texts[1] = QStringLiteral("Sun text");
    interp::Display_Planet_Symbolism(core::Num_Points + 7);
    interp::Display_Planet_Symbolism(1);
    EXPECT_EQ(forms::form<OutputD2>()->RichText2->Text(), QStringLiteral("Sun text\r\nSaturn text\r\n"));
}

} // namespace

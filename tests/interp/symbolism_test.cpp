// The symbolism texts: "symbolism.txt" read into one text per point, and their display in
// front of OutputD2's right pane.
#include "core/AppState.h"
#include "forms/Forms.h"
#include "interp/InformationWindows.h"
#include "interp/InterpState.h"
#include "interpstore/Symbolism.h"
#include "tests/kit/UiScript.h"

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

// A section no point has is said by its name as written, not cut to the five letters it
// is looked up by ("foobar", not "fooba").
TEST_F(SymbolismTest, AnUnknownSectionIsNamedAsWritten)
{
    kit::UiScript ui;
    interpstore::readSymbolismText(QByteArray("[foobar]\r\nLost.\r\n[sun]\r\nKept.\r\n[]\r\n"));
    ASSERT_EQ(ui.messages().size(), 1) << ui.messageLog().toStdString();
    EXPECT_EQ(ui.messages()[0].prompt,
        "I was looking for the planet named foobar - I could not find it. I have left it out.");
    EXPECT_EQ(interpstore::Symbolism.Symbolism_Texts[1], QStringLiteral("Kept."));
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

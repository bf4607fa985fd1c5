// The extra bodies' abbreviations and the point-name helpers.
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "engine/PointNames.h"
#include "engine/StartupData.h"
#include "tests/kit/UiScript.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Saves and restores the tables, run flags and hooks the tests change.
class StartupDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedTables_ = core::Tables;
        savedRun_ = core::Run;
        savedHooks_ = engine::hooks;
        core::Tables = {};
        core::Run = {};
        engine::hooks = {};
    }
    void TearDown() override
    {
        core::Tables = savedTables_;
        core::Run = savedRun_;
        engine::hooks = savedHooks_;
    }

    // Installs extra bodies at points 21 on.
    static void setExtraBodies(const QStringList& names)
    {
        auto& t = core::Tables;
        for (int k = 0; k < names.size(); ++k)
            t.Planet_Names[21 + k] = names[k];
        t.Num_Bodies = std::int16_t(21 + names.size());
    }
    static QStringList abbrevs(int from, int count)
    {
        QStringList out;
        for (int p = from; p < from + count; ++p)
            out << core::Tables.Planet_Abbrevs[p];
        return out;
    }

private:
    core::PointTables savedTables_;
    core::RunFlags savedRun_;
    engine::Hooks savedHooks_;
};

} // namespace

TEST_F(StartupDataTest, AbbreviationsFollowTheLetterCounter)
{
    struct Case {
        QStringList names;
        QStringList expected;
    };
    const Case cases[] = {
        // The worked example: the counter belongs to the first letter, not to the pair.
        { { "saturnus", "sappho", "sapientia", "selene", "setebos" }, { "sa", "s1", "s2", "se", "s3" } },
        { { "Selene", "SELENE" }, { "se", "s1" } },
        // Asteroid names in any case get no abbreviation here; "[pandora" is no asteroid.
        { { "Pandora", "eros", "[pandora", "[psyche", "x" }, { "", "", "[P", "[p", "x" } },
        // A body whose own two letters are "s1" keeps them; the copy of "sa" passes over it.
        { { "s1body", "sappho", "saturnus" }, { "s1", "sa", "s2" } },
        { { "sappho", "saturnus", "s1body" }, { "sa", "s2", "s1" } },
    };
    for (const Case& c : cases) {
        core::Tables = {};
        setExtraBodies(c.names);
        engine::Make_Planet_Abbrevs();
        EXPECT_EQ(abbrevs(21, int(c.names.size())), c.expected) << c.names.join(',').toStdString();
        EXPECT_EQ(core::Tables.Planet_Abbrevs[1], QString()) << "the fixed points have none";
    }
}

TEST_F(StartupDataTest, AbbreviationsStayUniquePastNineCollisions)
{
    QStringList names;
    for (int k = 0; k < 12; ++k)
        names << QStringLiteral("sa%1").arg(k);
    setExtraBodies(names);
    engine::Make_Planet_Abbrevs();
    EXPECT_EQ(
        abbrevs(21, 12), QStringList({ "sa", "s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8", "s9", "s10", "s11" }));
}

TEST_F(StartupDataTest, AbbreviationsLeftFromAnEarlierSetKeepTheirTextsAndStayUnique)
{
    // A selection window rebuilt the set: slot 23 is above Num_Bodies now but keeps "me",
    // and an asteroid-named body keeps its old entry; both still take part.
    setExtraBodies({ "mercator", "hebe" });
    core::Tables.Planet_Abbrevs[22] = QStringLiteral("m");
    core::Tables.Planet_Abbrevs[23] = QStringLiteral("me");
    core::Tables.Planet_Abbrevs[24] = QStringLiteral("m");
    engine::Make_Planet_Abbrevs();
    EXPECT_EQ(abbrevs(21, 4), QStringList({ "me", "m", "m1", "m2" }));
}

TEST_F(StartupDataTest, GetPlanetNumberComparesTheFirstFiveCharacters)
{
    core::Tables.Planet_Names[21] = QStringLiteral("sappho");
    core::Tables.Num_Bodies = 22;
    struct Case {
        const char* name;
        int point;
    };
    const Case found[] = { { "sun", 1 }, { "mc ", 19 }, { "mc", 0 }, { "jupit", 6 }, { "partf", 20 }, { "sapph", 21 } };
    for (const Case& c : found) {
        kit::UiScript ui;
        EXPECT_EQ(engine::Get_Planet_Number(QString::fromLatin1(c.name)), c.point) << c.name;
        EXPECT_TRUE(ui.messages().isEmpty()) << c.name;
    }
    // Unknown, too long (never matches the five stored characters), wrong case.
    // The lookup says nothing; unknownPlanetError is what its callers say.
    for (const char* name : { "vulcan", "jupiter", "Sun" }) {
        kit::UiScript ui;
        EXPECT_EQ(engine::Get_Planet_Number(QString::fromLatin1(name)), engine::Invalid_Point) << name;
        EXPECT_TRUE(ui.messages().isEmpty()) << name;
        const engine::Error error = engine::unknownPlanetError(QString::fromLatin1(name));
        EXPECT_EQ(error.text,
            QStringLiteral("I was looking for the planet named ") + name
                + " - I could not find it. I have left it out.");
        EXPECT_EQ(error.title, "Could not find proper planet name");
        EXPECT_EQ(platform::msgBoxIcon(error.style), platform::vbInformation);
    }
}

TEST_F(StartupDataTest, MidpointNamesAndNameTexts)
{
    // Sun's glyph "s", the Moon's code "mo", any mark, "mp".
    struct Case {
        const char* code;
        const char* name;
    };
    const Case cases[] = {
        { "smo++mp", "(Sun/Moon)" }, { "hjp--mp", "(Satur/Jupit)" }, { "smo++mpx", "" }, // eight characters
        { "smo++xx", "" }, // no "mp"
        { "#mo++mp", "(/Moon)" }, // no body has that glyph
        { "s##++mp", "(Sun)" }, // no body has that code
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::Get_Midpoint_Name(QString::fromLatin1(c.code)), QString::fromLatin1(c.name)) << c.code;

    EXPECT_EQ(engine::Text_Before_Dash("sun-n"), "sun");
    EXPECT_EQ(engine::Text_Before_Dash("-n"), "");
    EXPECT_EQ(engine::Text_Before_Dash("venus"), "venus");
    EXPECT_EQ(engine::Text_Before_Dash("mc -t"), "mc ");
    EXPECT_EQ(engine::Pad_Or_Cut_5("mc"), "mc   ");
    EXPECT_EQ(engine::Pad_Or_Cut_5("jupiter"), "jupit");
    EXPECT_EQ(engine::Pad_Or_Cut_5(""), "     ");
    EXPECT_EQ(engine::Pad_Or_Cut_5("earth"), "earth");
}

// The symbol files: sections, the skip word, the phrase limit and unknown names; and the
// natal interpretation composed from them for a row of the point-aspect list.
#include "aspectgrids/AspectGridWindows.h"
#include "aspectgrids/AspectGridsState.h"
#include "forms/Forms.h"
#include "interp/InterpState.h"
#include "interp/natal_interps.h"
#include "interpstore/SymbolFiles.h"
#include "platform/ui/FlexGrid.h"
#include "tests/kit/Kit.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <optional>

namespace {

using interpstore::Symbols;

class SymbolFilesTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = interpstore::Symbols; }
    void TearDown() override
    {
        interpstore::Symbols = saved_;
        interp::NatalInterp = {};
    }
    static QStringList phrases(int table, int point)
    {
        QStringList out;
        for (int n = 0; n <= interpstore::Natal_Interp_Limit; ++n)
            if (!Symbols.phrase(table, n, point).isEmpty())
                out << QStringLiteral("%1:").arg(n) + Symbols.phrase(table, n, point);
        return out;
    }
    kit::UiScript ui_;

private:
    interpstore::SymbolTableState saved_;
};

TEST_F(SymbolFilesTest, SectionsPhrasesAndSkippedLines)
{
    struct Case {
        const char* name;
        QByteArray text;
        int point;
        QStringList expected;
    };
    const QList<Case> cases {
        { "skip word and blank lines", "[Sun]\r\na\r\n  (c) Copyright line\r\n\r\n  b  \r\n", 1, { "1:a", "2:b" } },
        { "before the first section: point 0 from 0", "x\r\ny\r\n[moon]\r\nm\r\n", 0, { "0:x", "1:y" } },
        { "an empty name keeps the point, counting afresh", "[mars]\r\na\r\nb\r\n[]\r\nc\r\n", 5, { "1:c", "2:b" } },
        { "five letters name the point", "[JUPITER]\r\nj\r\n", 6, { "1:j" } },
        { "the MC with its blank", "[mc ]\r\nm\r\n", 19, { "1:m" } },
        { "no closing bracket: the rest of the line", "[venus\r\nv\r\n", 3, { "1:v" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        interpstore::readSymbolsText(7, c.text);
        EXPECT_EQ(phrases(7, c.point), c.expected);
    }
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();

    // A name no point has: its message names it as written (not cut to the five letters it
    // is looked up by), and its phrases go nowhere.
    interpstore::readSymbolsText(7, "[nosuch]\r\nlost\r\n[sun]\r\nkept\r\n");
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(ui_.messages()[0].prompt,
        "I was looking for the planet named nosuch - I could not find it. I have left it out.");
    EXPECT_EQ(phrases(7, 1), QStringList({ "1:kept" }));
}

TEST_F(SymbolFilesTest, APointKeepsAtMostTheLimitOfPhrases)
{
    const auto section = [](const char* name, int count) {
        QByteArray text = QByteArray("[") + name + "]\r\n";
        for (int k = 1; k <= count; ++k)
            text += QByteArray("phrase ") + QByteArray::number(k) + "\r\n";
        return text;
    };
    // Exactly the limit: all kept, no message.
    interpstore::readSymbolsText(2, section("sun", 250) + section("moon", 2));
    EXPECT_EQ(Symbols.phrase(2, 250, 1), "phrase 250");
    EXPECT_EQ(Symbols.phrase(2, 2, 4), "phrase 2");
    EXPECT_TRUE(ui_.messages().isEmpty());

    // Beyond it: the message once per file, the rest of that point left out, the next
    // points read.
    interpstore::readSymbolsText(2, section("sun", 252) + section("mars", 251) + section("moon", 2));
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(ui_.messages()[0].prompt,
        "I cannot add any more natal interps - I have reached my limit of 250 (Read_Symbols_Files)");
    EXPECT_EQ(ui_.messages()[0].title, "Limit reached");
    EXPECT_EQ(platform::msgBoxIcon(ui_.messages()[0].style), platform::vbExclamation);
    EXPECT_EQ(Symbols.phrase(2, 250, 1), "phrase 250");
    EXPECT_EQ(Symbols.phrase(2, 250, 5), "phrase 250");
    EXPECT_EQ(Symbols.phrase(2, 2, 4), "phrase 2");
}

TEST_F(SymbolFilesTest, StartUpReadsTheShippedFiles)
{
    kit::ProgramFolder folder;
    kit::Program program(folder.path());
    ASSERT_TRUE(program.started());
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    for (int table = 0; table < interpstore::Num_Symbol_Tables; ++table) {
        SCOPED_TRACE(interpstore::Symbol_File_Names[std::size_t(table)]);
        EXPECT_TRUE(QFile::exists(folder.file(QLatin1String(interpstore::Symbol_File_Names[std::size_t(table)]))));
        for (int point = 1; point <= 20; ++point)
            EXPECT_FALSE(Symbols.phrase(table, 1, point).isEmpty()) << "point " << point;
        EXPECT_TRUE(Symbols.phrase(table, 1, 21).isEmpty());
    }
}

// The composition, in the running program on a point-aspect list whose rows are set by hand.
class NatalCompositionTest : public SymbolFilesTest {
protected:
    void SetUp() override
    {
        SymbolFilesTest::SetUp();
        program_.emplace(folder_.path());
        ASSERT_TRUE(program_->started());
        for (int t = 0; t < interpstore::Num_Symbol_Tables; ++t)
            interpstore::readSymbolsText(t, QByteArray());
        // General group: Sun clashes (table 1) and linkages (0), Moon symbols (2); the
        // other direction: Moon clashes (4) and linkages (3), Sun symbols (5).
        interpstore::readSymbolsText(1, "[sun]\r\nSun clash 1\r\nSun clash 2\r\n");
        interpstore::readSymbolsText(0, "[sun]\r\nSun link 1\r\n");
        interpstore::readSymbolsText(2, "[moon]\r\nmoon sym 1.\r\nmoon sym 2.\r\nmoon sym 3.\r\n");
        interpstore::readSymbolsText(4, "[moon]\r\nMoon clash\r\n");
        interpstore::readSymbolsText(3, "[moon]\r\nMoon link\r\n");
        interpstore::readSymbolsText(5, "[sun]\r\nsun sym.\r\n");
        interpstore::readSymbolsText(11, "[sun]\r\nsun romance.\r\n");
        interpstore::readSymbolsText(9, "[moon]\r\nMoon romance link\r\n");
        aspectgrids::showGridWindow(aspectgrids::GridWindowKind::Point);
        grid_ = aspectgrids::loadedGridWindow(aspectgrids::GridWindowKind::Point)->grdOutput;
        grid_->setRows(2);
    }
    void TearDown() override
    {
        program_.reset();
        SymbolFilesTest::TearDown();
    }
    QString compose(const QString& aspect, int kind = 0)
    {
        grid_->setTextMatrix(1, 2, QStringLiteral("sun"));
        grid_->setTextMatrix(1, 3, aspect);
        grid_->setTextMatrix(1, 4, QStringLiteral("moon"));
        interp::NatalInterp.Natal_Interp_Row = 1;
        interp::NatalInterp.Natal_Interp_Kind = std::int16_t(kind);
        forms::form<natal_interps>()->RichText1->setText(QString());
        interp::Display_Natal_Interps();
        return forms::form<natal_interps>()->RichText1->Text();
    }
    kit::ProgramFolder folder_;
    std::optional<kit::Program> program_;
    platform::ui::FlexGrid* grid_ = nullptr;
};

TEST_F(NatalCompositionTest, HardAspectsJoinClashesAndEasyOnesLinkages)
{
    // Square: two Sun clashes x three Moon symbols, then the Moon clash x the Sun symbol.
    EXPECT_EQ(compose(QStringLiteral("090")),
        "Sun clash 1 moon sym 1.\r\nSun clash 1 moon sym 2.\r\nSun clash 1 moon sym 3.\r\n"
        "Sun clash 2 moon sym 1.\r\nSun clash 2 moon sym 2.\r\nSun clash 2 moon sym 3.\r\n\r\n"
        "Moon clash sun sym.\r\n\r\n");
    EXPECT_EQ(forms::form<natal_interps>()->windowTitle(), "Natal Interpretations - Full");
    EXPECT_EQ(compose(QStringLiteral("120")),
        "Sun link 1 moon sym 1.\r\nSun link 1 moon sym 2.\r\nSun link 1 moon sym 3.\r\n\r\nMoon link sun sym.\r\n\r\n");
    // A parallel glyph (code 166) counts as a conjunction; so does a contra-parallel (177).
    EXPECT_EQ(compose(QString(QChar(char16_t(166)))), compose(QStringLiteral("000")));
    EXPECT_EQ(compose(QString(QChar(char16_t(177)))), compose(QStringLiteral("000")));
    // A sextile adds nothing, yet the caption is set.
    forms::form<natal_interps>()->setWindowTitle(QString());
    EXPECT_EQ(compose(QStringLiteral("060")), "");
    EXPECT_EQ(forms::form<natal_interps>()->windowTitle(), "Natal Interpretations - Full");
    // The romance group: only the second direction has phrases.
    EXPECT_EQ(compose(QStringLiteral("000"), 1), "Moon romance link sun romance.\r\n\r\n");
    EXPECT_EQ(forms::form<natal_interps>()->windowTitle(), "Natal Interpretations - Romance only");
    EXPECT_EQ(compose(QStringLiteral("000"), 2), "");
    EXPECT_EQ(forms::form<natal_interps>()->windowTitle(), "Natal Interpretations - Money only");
}

} // namespace

#include "ProgramFolderFixture.h"
#include "core/OptionsFile.h"

#include <map>

using namespace core;

using OptionsFile = ProgramFolderTest;

namespace {
std::array<float, Num_Options_Values + 1> defaults()
{
    return OptionsState {}.Options_Values;
}
} // namespace

TEST_F(OptionsFile, DefaultsWhenMissing)
{
    Options.Options_Values[18] = 99;
    Read_Options_File();
    const auto v = Options.Options_Values;
    const std::map<int, float> expected { { 17, 1 }, { 18, 5 }, { 19, 73 }, { 20, 59 }, { 21, 0 }, { 22, 40 },
        { 23, 46 }, { 24, 0 }, { 43, 0 }, { 44, 6 }, { 48, 12 } };
    for (int k = 0; k <= Num_Options_Values; ++k) {
        const auto it = expected.find(k);
        EXPECT_EQ(v[k], it == expected.end() ? 0.0f : it->second) << k;
    }
}

TEST_F(OptionsFile, LinesGiveEntries)
{
    QByteArray lines17;
    for (int k = 1; k <= 17; ++k)
        lines17 += "0\r\n";
    const struct {
        QByteArray content;
        std::map<int, float> changed; // entries that differ from the defaults
    } cases[] = {
        { "8\r\n", { { 1, 8 } } },
        { lines17 + "-5.5\r\n", { { 17, 0 }, { 18, -5.5f } } },
        { "12345678\r\n", { { 1, 1234567 } } }, // first seven characters only
        { "1\r\n\r\n3\r\n", { { 1, 1 } } }, // an empty line ends the data
        { "\r\n5\r\n", {} }, // empty first line: all defaults
        { "abc\r\n 4 2\r\n", { { 1, 0 }, { 2, 42 } } }, // no number gives 0; blanks ignored
        { "1\n2", { { 1, 1 }, { 2, 2 } } }, // LF lines, no final line end
        // beyond single precision: the default stays; the largest single is taken
        { "9.9E+99\r\n-1E+300\r\n3.4E+38\r\n", { { 3, 3.4e38f } } },
    };
    for (const auto& c : cases) {
        write(Options_File_Name, c.content);
        Read_Options_File();
        auto expected = defaults();
        for (const auto& [k, value] : c.changed)
            expected[k] = value;
        for (int k = 0; k <= Num_Options_Values; ++k)
            EXPECT_EQ(Options.Options_Values[k], expected[k]) << "entry " << k << " of " << c.content.toStdString();
    }
}

TEST_F(OptionsFile, ReadsAtMostSixtyLines)
{
    QByteArray content;
    for (int k = 1; k <= 75; ++k)
        content += QByteArray::number(k) + "\r\n";
    write(Options_File_Name, content);
    Read_Options_File();
    EXPECT_EQ(Options.Options_Values[0], 0.0f);
    for (int k = 1; k <= Num_Options_Values; ++k)
        EXPECT_EQ(Options.Options_Values[k], float(k)) << k;
}

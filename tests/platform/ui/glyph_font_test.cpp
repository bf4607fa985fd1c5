// The glyph font built into the program folder: every code the program draws in it is a
// real glyph, reached through the private-use mapping, and distinct where it must be.
#include "platform/ui/DrawSurface.h"
#include "platform/ui/GlyphFont.h"
#include "tests/kit/Widgets.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <gtest/gtest.h>
#include <map>

namespace {

using platform::ui::glyphFontFamily;

QString fontFile()
{
    return kit::buildProgramFolder() + QStringLiteral("/VeskGeo.ttf");
}

// Each test on this fixture starts with the font added and ends with it removed, so the plain TEST
// below can expect glyphFontLoaded() to be false. The fatal ASSERT in SetUp keeps a test's body
// from running when the font can't be loaded.
struct GlyphFontLoaded : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(platform::ui::addGlyphFont(fontFile())) << fontFile().toStdString(); }
    void TearDown() override { platform::ui::removeGlyphFont(); }
};

// Every code the program draws in the glyph font, with what it stands for.
std::map<int, const char*> drawnCodes()
{
    // The map keeps the codes in ascending order, which is also the order of the cells in the
    // chart at the end. The ranges filled below don't overlap, so no entry replaces another.
    std::map<int, const char*> codes;
    static const char* signs[] = { "Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio",
        "Sagittarius", "Capricorn", "Aquarius", "Pisces" };
    // Each sign goes in twice, 53 codes apart: Aries at 129 and 182, Pisces at 140 and 193.
    for (int s = 1; s <= 12; ++s) {
        codes[128 + s] = signs[s - 1];
        codes[181 + s] = signs[s - 1];
    }
    static const char* points[] = { "Sun", "Mercury", "Venus", "Moon", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune",
        "Pluto", "Earth", "Chiron", "Node", "Ceres", "Pallas", "Vesta", "Juno", "Ascendant", "MC", "Vertex" };
    // Runs from 195 (Sun) to 214 (Vertex), directly before the asteroids, which take 215 to 237.
    for (int p = 1; p <= 20; ++p)
        codes[194 + p] = points[p - 1];
    for (int k = 0; k < 23; ++k)
        codes[215 + k] = "asteroid";
    static const std::map<int, const char*> aspects = { { 2, "conjunction" }, { 3, "sextile" }, { 4, "square" },
        { 5, "trine" }, { 6, "opposition" }, { 7, "parallel" }, { 8, "semi-sextile" }, { 9, "semi-square" },
        { 10, "sesquiquadrate" }, { 11, "quincunx" }, { 12, "decile" }, { 13, "novile" }, { 14, "quintile" },
        { 15, "tredecile" }, { 16, "biquintile" }, { 18, "contra-parallel" } };
    // The keys leave out 17 because 159 + 17 is 176, the degree sign set below. Parallel (7) lands
    // on 166 and contra-parallel (18) on 177, the pair compared in the test of differing symbols.
    for (const auto& [code, name] : aspects)
        codes[159 + code] = name;
    codes[156] = "retrograde";
    codes[176] = "degree";
    codes[240] = "falling";
    codes[247] = "star";
    codes[250] = "Part of Fortune";
    codes[252] = "notice";
    return codes;
}

// Draws one code in black on an opaque white image whose size depends only on `size`, so two
// results can be compared pixel by pixel with ==. At size 40 the image is 120 by 80, with the text
// starting at x = 10 on a baseline at y = 56. The font size is set in pixels, which keeps it
// independent of the screen's resolution.
QImage renderCode(int code, int size = 40)
{
    QImage image(size * 3, size * 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    QFont font(glyphFontFamily());
    font.setPixelSize(size);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPointF(size / 4.0, size * 1.4), platform::ui::drawableText(QString(QChar(char16_t(code))), font));
    return image;
}

// Counts pixels darker than mid grey, so the faint edges left by smoothing add nothing.
int inkPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++n;
    return n;
}

TEST_F(GlyphFontLoaded, EveryDrawnCodeIsAGlyphOfTheFontAtItsPrivateUseCode)
{
    QFont font(glyphFontFamily());
    font.setPixelSize(40);
    // The raw font is the one Qt really chose. Comparing its family name shows that no substitute
    // is answering the checks below.
    const QRawFont raw = QRawFont::fromFont(font);
    ASSERT_TRUE(raw.isValid());
    EXPECT_EQ(raw.familyName(), glyphFontFamily());
    for (const auto& [code, name] : drawnCodes()) {
        SCOPED_TRACE(std::to_string(code) + " " + name);
        EXPECT_TRUE(raw.supportsCharacter(char32_t(0xF000 + code)));
        // A code can be mapped to an empty glyph, so the drawing must leave ink as well.
        EXPECT_GT(inkPixels(renderCode(code)), 20);
    }
    // Readable text: digits, letters and punctuation keep their shapes.
    for (char c : QByteArrayLiteral("0123456789 AZaz.,:()-/=\"'")) {
        if (c) {
            EXPECT_TRUE(raw.supportsCharacter(char32_t(c))) << c;
        }
    }
}

TEST_F(GlyphFontLoaded, SymbolsThatMustDifferDiffer)
{
    // Twelve different signs, twenty different points, parallel against contra-parallel.
    auto allDistinct = [](int first, int count) {
        // Compares every pair once, 66 pairs for the twelve signs, and stops at the first two that
        // look alike so the message can name them.
        for (int a = first; a < first + count; ++a)
            for (int b = a + 1; b < first + count; ++b)
                if (renderCode(a) == renderCode(b))
                    return testing::AssertionFailure() << a << " and " << b << " look alike";
        return testing::AssertionSuccess();
    };
    EXPECT_TRUE(allDistinct(129, 12));
    EXPECT_TRUE(allDistinct(195, 20));
    EXPECT_TRUE(allDistinct(215, 23));
    EXPECT_NE(renderCode(166), renderCode(177));
    // Both sign ranges draw the same symbols.
    for (int s = 1; s <= 12; ++s)
        EXPECT_EQ(renderCode(128 + s), renderCode(181 + s)) << s;
}

TEST_F(GlyphFontLoaded, OtherFontNamesDoNotFallOnTheGlyphFont)
{
    for (const char* name : { "MS Sans Serif", "Arial", "Courier New" }) {
        // QFontInfo gives the family the request was resolved to, not the one asked for, so a
        // fallback to the glyph font would show here.
        const QFontInfo info(platform::ui::programFont(QString::fromLatin1(name), 9));
        EXPECT_NE(info.family(), glyphFontFamily()) << name;
    }
    // Whatever font stands in for Courier New must be fixed in pitch: four narrow letters as wide
    // as four broad ones.
    const QFontMetricsF typewriter(platform::ui::programFont(QStringLiteral("Courier New"), 9));
    EXPECT_DOUBLE_EQ(
        typewriter.horizontalAdvance(QStringLiteral("iiii")), typewriter.horizontalAdvance(QStringLiteral("MMMM")));
    EXPECT_EQ(QFontInfo(platform::ui::programFont(glyphFontFamily(), 9)).family(), glyphFontFamily());
}

TEST(GlyphFontText, MapsOnlyCodesFrom128InTheGlyphFont)
{
    // Six characters: the codes from 128 up sit at 2 and 5. 129 is 0x81 and becomes 0xF081, 240 is
    // 0xF0 and becomes 0xF0F0, while the digits stay.
    const QString text = QStringLiteral("12") + QChar(char16_t(129)) + QStringLiteral("30") + QChar(char16_t(240));
    const QString mapped = platform::ui::toGlyphCodes(text);
    EXPECT_EQ(mapped.at(0), QChar('1'));
    EXPECT_EQ(mapped.at(2).unicode(), 0xF081);
    EXPECT_EQ(mapped.at(5).unicode(), 0xF0F0);
    // The family name is matched without regard to case, and the font needn't be loaded for the
    // text to be mapped.
    EXPECT_EQ(platform::ui::drawableText(text, QFont(QStringLiteral("veskgeo"))), mapped);
    EXPECT_EQ(platform::ui::drawableText(text, QFont(QStringLiteral("Arial"))), text);
    EXPECT_FALSE(platform::ui::addGlyphFont(QStringLiteral("/nonexistent/VeskGeo.ttf")));
    EXPECT_FALSE(platform::ui::glyphFontLoaded());
}

TEST_F(GlyphFontLoaded, ChartOfAllCodesForLooking)
{
    // A picture of every drawn code with its number, for a person to look at.
    platform::ui::ImageSurface chart(QSize(1280, 760));
    int i = 0;
    for (const auto& [code, name] : drawnCodes()) {
        // Twelve cells to a row, placed in the surface's own units rather than pixels: entry 13
        // stands at x = 1530, y = 1060. The sample line at 10300 lies below the last row.
        const double x = 30 + (i % 12) * 1500;
        const double y = 60 + (i / 12) * 1000;
        chart.FontName = QStringLiteral("Arial");
        chart.FontSize = 7;
        chart.CurrentX = x;
        chart.CurrentY = y;
        chart.Print(QString::number(code));
        chart.FontName = glyphFontFamily();
        chart.FontSize = 22;
        chart.CurrentX = x + 400;
        chart.CurrentY = y + 100;
        chart.Print(QString(QChar(char16_t(code))));
        ++i;
    }
    chart.FontName = glyphFontFamily();
    chart.FontSize = 14;
    chart.CurrentX = 30;
    chart.CurrentY = 10300;
    chart.Print(QStringLiteral("Sample text: Natal = Ann, 14 Jul 1950 10.30 A.M. (5) 073.58 West 40.45 North"));
    // Saving is the only thing checked here. The fixed path means each run replaces the picture of
    // the run before.
    EXPECT_TRUE(chart.save(QStringLiteral("/tmp/ui-glyph-codes.png")));
}

} // namespace

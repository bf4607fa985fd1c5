/*
 * Loads one glyph font file into Qt's application fonts and recodes text for drawing in it. The id
 * in addedFontId() is the only state, shared by the functions that add, remove and query the font.
 * Recoding goes by the font's family name alone, whether or not a file is loaded.
 */
#include "platform/ui/GlyphFont.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QStringList>

namespace platform::ui {
namespace {
// Qt's id of the loaded font; -1 while there is none.
int& addedFontId()
{
    static int id = -1;
    return id;
}
} // namespace

QString glyphFontFamily()
{
    return QStringLiteral("VeskGeo");
}

bool isGlyphFont(const QString& family)
{
    return family.compare(glyphFontFamily(), Qt::CaseInsensitive) == 0;
}

bool isGlyphFont(const QFont& font)
{
    // The glyph family counts anywhere in the font's list, even as a fallback.
    for (const QString& family : font.families())
        if (isGlyphFont(family))
            return true;
    return isGlyphFont(font.family());
}

QString toGlyphCodes(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        // Moves 128 to 255 into the Private Use Area, so 0xE1 becomes 0xF0E1. Other codes stay, so
        // converting twice changes nothing more.
        if (u >= 128 && u < 256)
            c = QChar(char16_t(0xF000 + u));
    }
    return out;
}

QString drawableText(const QString& text, const QFont& font)
{
    return isGlyphFont(font) ? toGlyphCodes(text) : text;
}

QFont programFont(const QString& name, double pointSize, bool bold, bool italic, bool underline)
{
    QFont font(name);
    const QString lower = name.toLower();
    if (lower.contains(QLatin1String("courier")) || lower.contains(QLatin1String("mono"))
        || lower.contains(QLatin1String("fixedsys")) || lower.contains(QLatin1String("terminal"))) {
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
        // Where the named face is missing, the system's fixed-pitch face (not the default
        // proportional face that the font matcher would give).
        if (!QFontDatabase::hasFamily(name)) {
            const QString dejaVuMono = QStringLiteral("DejaVu Sans Mono");
            font.setFamily(QFontDatabase::hasFamily(dejaVuMono)
                    ? dejaVuMono
                    : QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
        }
    } else if (!isGlyphFont(name)) {
        font.setStyleHint(QFont::SansSerif);
    }
    // Zero or a negative size keeps Qt's default size, as setPointSizeF() accepts only positive
    // values.
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

bool addGlyphFont(const QString& fontFile)
{
    // The old font goes before the new file is checked, so a failed call leaves no glyph font
    // loaded.
    removeGlyphFont();
    // Only an ordinary file: the font database would wait for ever on a pipe.
    if (!QFileInfo(fontFile).isFile())
        return false;
    const int id = QFontDatabase::addApplicationFont(fontFile);
    if (id < 0)
        return false;
    addedFontId() = id;
    return true;
}

void removeGlyphFont()
{
    if (addedFontId() >= 0)
        QFontDatabase::removeApplicationFont(addedFontId());
    addedFontId() = -1;
}

bool glyphFontLoaded()
{
    return addedFontId() >= 0;
}

} // namespace platform::ui

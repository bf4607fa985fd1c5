#pragma once
// The glyph font "VeskGeo": the program's symbols (signs, points, asteroids, aspects,
// marks) are single-byte codes 128..255 in strings and files and are drawn in this font.
// Qt treats codes 128..159 as control characters, so text drawn in the glyph font has
// every code of 128 and above moved to the private-use character U+F000 + code, which is
// where the font's character map holds them. Only drawing code calls drawableText();
// program strings keep the single byte.
#include <QFont>
#include <QString>

namespace platform::ui {

// The family name of the glyph font.
QString glyphFontFamily();
// True when family names the glyph font (case ignored, as font names are).
bool isGlyphFont(const QString& family);
bool isGlyphFont(const QFont& font);

// Text with every code >= 128 (and below U+0100) moved to U+F000 + code.
QString toGlyphCodes(const QString& text);
// The text as it must be handed to Qt for drawing in font: mapped when font is the glyph
// font, unchanged otherwise.
QString drawableText(const QString& text, const QFont& font);

// A font by the name the program uses ("VeskGeo", "MS Sans Serif", "Courier New",
// "Arial"), with a fixed-pitch hint for the typewriter faces so that column layouts keep
// their alignment where the named face is not installed.
QFont programFont(
    const QString& name, double pointSize, bool bold = false, bool italic = false, bool underline = false);

// Adds the font file (normally App_Path() + "/VeskGeo.ttf") to the application's fonts
// for this run; false when the file is missing or not a font. Adding it again replaces
// the earlier copy.
bool addGlyphFont(const QString& fontFile);
// Removes the font added by addGlyphFont (at exit). Does nothing when none was added.
void removeGlyphFont();
// True while a glyph font added by addGlyphFont is in use.
bool glyphFontLoaded();

} // namespace platform::ui

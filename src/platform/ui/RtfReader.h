#pragma once
// Reads the rich-text (RTF) subset that the program's reports write into a QTextDocument:
// groups; the font table (names) and colour table; \plain \f \fs \b \i \ul (\ulnone, \b0,
// \i0, \ul0) \cf; paragraphs \pard \ql \qc \qr \qj \fi \li \ri \par; \line \tab; bytes
// \'hh (taken as single-byte characters, so the glyph font's codes survive); \u with its
// \uc replacement count; the escapes \\ \{ \}; page margins \margl \margr \margt \margb.
// Other control words are skipped, and so are the groups of other destinations (\*,
// \info, \stylesheet, \pict, headers and footers). Text after the document's closing
// brace is ignored.
#include <QFont>
#include <QString>

class QTextDocument;

namespace platform::ui {

struct RtfPageMargins {
    int left = 0; // twips; 0 when the document gives none
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// Replaces doc's content with the document read from rtf. defaultFont is used where the
// document names no font or size. Returns false (and leaves doc holding the text read up
// to there) when rtf does not begin with "{\rtf".
bool readRtf(const QString& rtf, QTextDocument* doc, const QFont& defaultFont, RtfPageMargins* margins = nullptr);

// True when text begins (after blanks) with "{\rtf".
bool looksLikeRtf(const QString& text);

// A plain text as a small RTF document (for saving in the rich-text format).
QString plainTextToRtf(const QString& text, const QString& fontName, double pointSize);

} // namespace platform::ui

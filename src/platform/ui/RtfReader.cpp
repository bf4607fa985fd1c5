/*
 * Turns RTF into a formatted QTextDocument and plain text into RTF. Reader walks the source once,
 * keeping the current formatting in a State that an opening brace saves on a stack and a closing
 * brace brings back. Plain characters go to text(), control words to control(); the State's
 * destination decides whether they become document text, font or colour table entries, or nothing.
 * Document text gathers in pending_ and is inserted by flush() with the format it was read under,
 * so flush() must run before that format changes. The tables have to come before the text that
 * refers to them, because formats are looked up at insertion.
 */
#include "platform/ui/RtfReader.h"

#include <QColor>
#include <QMap>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <vector>

namespace platform::ui {
namespace {

// Where characters go: into the document, into one of the two tables, or nowhere. A nested group
// inherits it, and the closing brace of the group that changed it ends it.
enum class Dest { Normal, FontTable, ColorTable, Skip };

// The formatting in force at one point of the source. A font or color of -1 means that none was
// chosen, and indents are twips.
struct State {
    Dest dest = Dest::Normal;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int font = -1;
    int halfPoints = 0; // 0: the default size
    int color = -1;
    int uc = 1;
    // paragraph
    Qt::Alignment align = Qt::AlignLeft;
    int firstIndent = 0;
    int leftIndent = 0;
    int rightIndent = 0;
};

class Reader {
public:
    Reader(const QString& rtf, QTextDocument* doc, const QFont& defaultFont, RtfPageMargins* margins)
        : s_(rtf)
        , doc_(doc)
        , cursor_(doc)
        , defaultFont_(defaultFont)
        , margins_(margins)
    { }

    void run()
    {
        doc_->clear();
        cursor_ = QTextCursor(doc_);
        std::vector<State> stack;
        State st;
        bool started = false;
        int skipChars = 0;
        qsizetype i = 0;
        const qsizetype n = s_.size();
        while (i < n) {
            const QChar c = s_[i];
            if (c == '{') {
                // Text read so far is inserted under the outer format before the group can change
                // it.
                flush(st);
                stack.push_back(st);
                started = true;
                ++i;
                // A group that opens with \* is an optional destination: skipped.
                if (i + 1 < n && s_[i] == '\\' && s_[i + 1] == '*')
                    st.dest = Dest::Skip;
                continue;
            }
            if (c == '}') {
                // This has to precede the restoring of the outer state, or the group's last text
                // would get the outer format.
                flush(st);
                if (st.dest == Dest::FontTable && !fontName_.isEmpty())
                    endFontEntry();
                // A closing brace without an opening one ends the reading.
                if (stack.empty())
                    break;
                const Dest inner = st.dest;
                st = stack.back();
                stack.pop_back();
                if (inner == Dest::FontTable && st.dest == Dest::FontTable)
                    endFontEntry();
                ++i;
                if (stack.empty() && started)
                    break; // the document's closing brace: what follows is not read
                continue;
            }
            if (c == '\\') {
                ++i;
                if (i >= n)
                    break;
                const QChar d = s_[i];
                if (d == '\\' || d == '{' || d == '}') {
                    text(st, d, skipChars);
                    ++i;
                    continue;
                }
                // Two hex digits give the character of that number: \'e9 is U+00E9. Quote and
                // digits are stepped over together, and digits that do not parse add nothing.
                if (d == '\'') {
                    bool ok = false;
                    const int byte = s_.mid(i + 1, 2).toInt(&ok, 16);
                    i += 3;
                    if (ok)
                        text(st, QChar(char16_t(byte)), skipChars);
                    continue;
                }
                if (d == '~') {
                    text(st, QChar(char16_t(0xA0)), skipChars);
                    ++i;
                    continue;
                }
                if (d == '\r' || d == '\n') { // an escaped line end is a paragraph mark
                    control(st, QStringLiteral("par"), 0, false, skipChars);
                    ++i;
                    continue;
                }
                if (!d.isLetter()) {
                    ++i; // other control symbols (\- \_ \* ...) carry nothing shown
                    continue;
                }
                qsizetype j = i;
                while (j < n && s_[j].isLetter())
                    ++j;
                // A control word is its letters, an optional signed number and one optional blank:
                // "\fs24 Hi" gives the word "fs", the parameter 24 and the text "Hi".
                const QString word = s_.mid(i, j - i);
                bool hasParam = false;
                int param = 0;
                qsizetype k = j;
                if (k < n && (s_[k] == '-' || s_[k].isDigit())) {
                    const qsizetype numStart = k;
                    if (s_[k] == '-')
                        ++k;
                    while (k < n && s_[k].isDigit())
                        ++k;
                    // A number that does not fit an int, or a lone minus sign, leaves hasParam
                    // false and param 0.
                    param = s_.mid(numStart, k - numStart).toInt(&hasParam);
                }
                if (k < n && s_[k] == ' ')
                    ++k; // the delimiting blank belongs to the control word
                i = k;
                control(st, word, param, hasParam, skipChars);
                continue;
            }
            // Bare line ends only break up the source; paragraphs come from \par.
            if (c == '\r' || c == '\n') {
                ++i;
                continue;
            }
            text(st, c, skipChars);
            ++i;
        }
        // The last paragraph need not end in \par, so its remaining text and its paragraph format
        // are applied here.
        flush(st);
        cursor_.setBlockFormat(blockFormat(st));
    }

private:
    // Stores the collected name under the last \f number, without blanks and the closing
    // semicolon. It may run more than once for an entry: the name is cleared, and an empty one
    // stores nothing.
    void endFontEntry()
    {
        QString name = fontName_.trimmed();
        if (name.endsWith(';'))
            name.chop(1);
        if (fontIndex_ >= 0 && !name.isEmpty())
            fonts_[fontIndex_] = name.trimmed();
        fontName_.clear();
    }

    void text(State& st, QChar ch, int& skipChars)
    {
        if (skipChars > 0) {
            --skipChars;
            return;
        }
        switch (st.dest) {
        case Dest::Skip:
            return;
        case Dest::FontTable:
            // The semicolon ends an entry, so a table that lists its fonts without a group for
            // each is read too.
            if (ch == ';') {
                fontName_ += ch;
                endFontEntry();
            } else {
                fontName_ += ch;
            }
            return;
        case Dest::ColorTable:
            if (ch == ';') {
                // An entry without components is kept as an invalid colour so that later numbers
                // stay right. In "\colortbl;\red255\green0\blue0;" entry 0 is invalid, meaning the
                // default colour, and \cf1 is red.
                colors_.push_back(colorDefined_ ? QColor(red_, green_, blue_) : QColor());
                red_ = green_ = blue_ = 0;
                colorDefined_ = false;
            }
            return;
        case Dest::Normal:
            pending_ += ch;
            return;
        }
    }

    void control(State& st, const QString& w, int p, bool hasParam, int& skipChars)
    {
        // Nothing inside a skipped group may alter state, tables or margins; only its closing
        // brace ends the skipping.
        if (st.dest == Dest::Skip)
            return;
        if (st.dest == Dest::ColorTable) {
            if (w == QLatin1String("red")) {
                red_ = p;
                colorDefined_ = true;
            } else if (w == QLatin1String("green")) {
                green_ = p;
                colorDefined_ = true;
            } else if (w == QLatin1String("blue")) {
                blue_ = p;
                colorDefined_ = true;
            }
            return;
        }
        if (st.dest == Dest::FontTable) {
            if (w == QLatin1String("f")) {
                // A new \f number ends an entry that had no semicolon, before the index is
                // overwritten.
                if (!fontName_.trimmed().isEmpty())
                    endFontEntry();
                fontIndex_ = p;
                fontName_.clear();
            }
            return;
        }
        // Groups opened by these words hold no body text for the document. The rest of such a
        // group, nested groups included, is passed over.
        static const QStringList skipped = { QStringLiteral("info"), QStringLiteral("stylesheet"),
            QStringLiteral("pict"), QStringLiteral("header"), QStringLiteral("footer"), QStringLiteral("headerl"),
            QStringLiteral("headerr"), QStringLiteral("headerf"), QStringLiteral("footerl"), QStringLiteral("footerr"),
            QStringLiteral("footerf"), QStringLiteral("listtable"), QStringLiteral("listoverridetable"),
            QStringLiteral("revtbl"), QStringLiteral("object"), QStringLiteral("field"), QStringLiteral("fldinst"),
            QStringLiteral("xe"), QStringLiteral("tc"), QStringLiteral("generator") };
        if (w == QLatin1String("fonttbl")) {
            flush(st);
            st.dest = Dest::FontTable;
            return;
        }
        if (w == QLatin1String("colortbl")) {
            flush(st);
            st.dest = Dest::ColorTable;
            return;
        }
        if (skipped.contains(w)) {
            flush(st);
            st.dest = Dest::Skip;
            return;
        }
        // A switch without a number turns on, and 0 turns it off: \b and \b1 start bold, \b0 ends
        // it.
        const bool on = !hasParam || p != 0;
        if (w == QLatin1String("par")) {
            flush(st);
            // A paragraph takes the format in force at its end, so the finished block is formatted
            // here; the next one starts with the same format until \pard or another word changes
            // it.
            cursor_.setBlockFormat(blockFormat(st));
            cursor_.insertBlock(blockFormat(st), charFormat(st));
        } else if (w == QLatin1String("line")) {
            text(st, QChar(QChar::LineSeparator), skipChars);
        } else if (w == QLatin1String("tab")) {
            text(st, QChar('\t'), skipChars);
        } else if (w == QLatin1String("u")) {
            // RTF writes the code as a signed 16-bit number, so values from 32768 up arrive
            // negative: -3913 + 65536 = 61623, which is U+F0B7.
            text(st, QChar(char16_t(p < 0 ? p + 65536 : p)), skipChars);
            // Set after the character itself has passed through text(), which would otherwise drop
            // it as a fallback.
            skipChars = st.uc;
        } else if (w == QLatin1String("uc")) {
            st.uc = p;
        } else if (w == QLatin1String("emdash") || w == QLatin1String("endash")) {
            text(st, QChar('-'), skipChars);
        } else if (w == QLatin1String("bullet")) {
            text(st, QChar(char16_t(0x2022)), skipChars);
        } else if (w == QLatin1String("lquote") || w == QLatin1String("rquote")) {
            text(st, QChar('\''), skipChars);
        } else if (w == QLatin1String("ldblquote") || w == QLatin1String("rdblquote")) {
            text(st, QChar('"'), skipChars);
        } else {
            // The remaining words may change the character format, so the text before them is
            // inserted first. An unknown word only splits the run.
            flush(st);
            if (w == QLatin1String("plain")) {
                st.bold = st.italic = st.underline = false;
                st.font = -1;
                st.halfPoints = 0;
                st.color = -1;
            } else if (w == QLatin1String("b")) {
                st.bold = on;
            } else if (w == QLatin1String("i")) {
                st.italic = on;
            } else if (w == QLatin1String("ul")) {
                st.underline = on;
            } else if (w == QLatin1String("ulnone")) {
                st.underline = false;
            } else if (w == QLatin1String("f")) {
                st.font = p;
            } else if (w == QLatin1String("fs")) {
                st.halfPoints = p;
            } else if (w == QLatin1String("cf")) {
                st.color = p;
            } else if (w == QLatin1String("pard")) {
                // Resets paragraph properties only; \plain does the same for character properties,
                // and neither touches the other's.
                st.align = Qt::AlignLeft;
                st.firstIndent = st.leftIndent = st.rightIndent = 0;
            } else if (w == QLatin1String("ql")) {
                st.align = Qt::AlignLeft;
            } else if (w == QLatin1String("qc")) {
                st.align = Qt::AlignHCenter;
            } else if (w == QLatin1String("qr")) {
                st.align = Qt::AlignRight;
            } else if (w == QLatin1String("qj")) {
                st.align = Qt::AlignJustify;
            } else if (w == QLatin1String("fi")) {
                st.firstIndent = p;
            } else if (w == QLatin1String("li")) {
                st.leftIndent = p;
            } else if (w == QLatin1String("ri")) {
                st.rightIndent = p;
            } else if (margins_ && w == QLatin1String("margl")) {
                // Margins belong to the whole document, so they are kept outside State and a
                // closing brace does not undo them.
                margins_->left = p;
            } else if (margins_ && w == QLatin1String("margr")) {
                margins_->right = p;
            } else if (margins_ && w == QLatin1String("margt")) {
                margins_->top = p;
            } else if (margins_ && w == QLatin1String("margb")) {
                margins_->bottom = p;
            }
        }
    }

    // Twips as screen pixels (15 twips per pixel), the unit QTextDocument lays out in.
    static double px(int twips) { return twips / 15.0; }

    QTextBlockFormat blockFormat(const State& st) const
    {
        QTextBlockFormat f;
        f.setAlignment(st.align);
        // "\fi-360\li360" gives a text indent of -24 and a left margin of 24 pixels, a hanging
        // first line.
        f.setTextIndent(px(st.firstIndent));
        f.setLeftMargin(px(st.leftIndent));
        f.setRightMargin(px(st.rightIndent));
        return f;
    }

    QTextCharFormat charFormat(const State& st) const
    {
        QTextCharFormat f;
        // Family and size fall back to the default font, while bold, italic and underline always
        // come from the state, so a bold default font does not make the text bold.
        QFont font = defaultFont_;
        if (st.font >= 0 && fonts_.contains(st.font))
            font.setFamilies({ fonts_.value(st.font) });
        // Sizes count half points: \fs24 is 12 points.
        if (st.halfPoints > 0)
            font.setPointSizeF(st.halfPoints / 2.0);
        font.setBold(st.bold);
        font.setItalic(st.italic);
        font.setUnderline(st.underline);
        f.setFont(font);
        // A number outside the table, or an entry without components, sets no colour and leaves
        // the document's default.
        if (st.color >= 0 && st.color < int(colors_.size()) && colors_[size_t(st.color)].isValid())
            f.setForeground(colors_[size_t(st.color)]);
        return f;
    }

    // Inserts the gathered run in one piece with a single format. With nothing pending it does
    // nothing, so it can be called ahead of every possible change.
    void flush(const State& st)
    {
        if (pending_.isEmpty())
            return;
        cursor_.insertText(pending_, charFormat(st));
        pending_.clear();
    }

    // A reference, not a copy: the source string must outlive the reader, as readRtf's argument
    // does.
    const QString& s_;
    QTextDocument* doc_;
    QTextCursor cursor_;
    QFont defaultFont_;
    RtfPageMargins* margins_;
    QString pending_;
    QMap<int, QString> fonts_;
    int fontIndex_ = -1;
    QString fontName_;
    std::vector<QColor> colors_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorDefined_ = false;
};

} // namespace

bool looksLikeRtf(const QString& text)
{
    return text.trimmed().startsWith(QLatin1String("{\\rtf"));
}

// Clears and fills the document even when the text does not begin as RTF; the result reports only
// that beginning, not whether everything was understood. Margins the text does not name come back
// at their defaults.
bool readRtf(const QString& rtf, QTextDocument* doc, const QFont& defaultFont, RtfPageMargins* margins)
{
    if (margins)
        *margins = {};
    Reader reader(rtf, doc, defaultFont, margins);
    reader.run();
    return looksLikeRtf(rtf);
}

// Writes text that Reader reads back to the same characters, with every kind of line end as \par.
// The size is rounded to half points: 9.75 points give 9.75 * 2 + 0.5 = 20, so \fs20.
QString plainTextToRtf(const QString& text, const QString& fontName, double pointSize)
{
    QString out = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 %1;}}\\pard\\plain\\f0\\fs%2 ")
                      .arg(fontName)
                      .arg(int(pointSize * 2 + 0.5));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == '\r') {
            // The LF of a pair is stepped over, so that CR LF makes one paragraph end.
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            // The line end after \par closes the control word, so following letters cannot join
            // it, and Reader ignores it as text. \tab uses a blank for the same purpose.
            out += QStringLiteral("\\par\r\n");
        } else if (c == '\n') {
            out += QStringLiteral("\\par\r\n");
        } else if (c == '\\' || c == '{' || c == '}') {
            // Unescaped, these three would be read as control words or groups.
            out += '\\';
            out += c;
        } else if (c == '\t') {
            out += QStringLiteral("\\tab ");
        } else if (c.unicode() >= 128 && c.unicode() < 256) {
            out += QStringLiteral("\\'%1").arg(int(c.unicode()), 2, 16, QChar('0'));
        } else if (c.unicode() >= 256) {
            out += QStringLiteral("\\u%1?").arg(int(qint16(c.unicode())));
        } else {
            out += c;
        }
    }
    out += QStringLiteral("}\r\n");
    return out;
}

} // namespace platform::ui

#pragma once
// Text files in the program's formats: single-byte text (each byte one character,
// Latin-1), CR LF written, CR LF, LF or CR read. TextReader reads a file line by line
// (lineInput) or item by item (inputString / inputNumber / inputItem); TextWriter builds
// print lines with 14-column zones (print, nextZone), comma-separated quoted lines
// (writeLine) and plain lines, and writes the file whole through writeFileWhole
// (temporary file, then rename), as every writer of the program does.
#include "platform/RuntimeError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QStringConverter>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <variant>

namespace platform {

// Bytes to text, one byte one character, and back; characters above 255 become "?".
QString fromSingleByte(const QByteArray& bytes);
QByteArray toSingleByte(const QString& text);

// How a text file brought from outside the program is written: in single bytes, as the
// program's own files are (Latin-1, or Windows-1252 for a file read as such), or in a
// Unicode encoding (UTF-8, or the one a byte-order mark names), with or without its mark.
struct TextEncoding {
    bool unicode = false;
    QStringConverter::Encoding encoding = QStringConverter::Utf8; // when unicode
    bool byteOrderMark = false;
    bool windows1252 = false; // single bytes as Windows-1252 (when not unicode)
    bool operator==(const TextEncoding&) const = default;
};

struct DecodedText {
    QString text;
    TextEncoding encoding;
};

// Reads the bytes of a file from outside (a spreadsheet export, a text file of any kind):
// in the encoding their byte-order mark names (UTF-8, UTF-16 or UTF-32, the mark dropped);
// else as UTF-8 when they are valid UTF-8 and hold a byte above 127; else as Windows-1252,
// in which Windows programs write single bytes (the same characters as Latin-1 from 0xA0
// up; 0x80 to 0x9F are the euro sign, typographic quotes, Š, Ž, Œ, Ÿ and others rather than
// control characters; the five bytes it leaves undefined are read as the control
// characters of their codes, so the file's bytes come back whole). Plain ASCII reads the
// same every way and counts as single bytes, so that it is written back as the program
// writes its own files.
DecodedText decodeOutsideText(const QByteArray& bytes);

// A file from outside read as decodeOutsideText reads its bytes, block by block, for files
// too large to be held whole: opening it finds its encoding in one pass over the file, and
// next() then gives its text piece by piece (the pieces joined are decodeOutsideText's
// text). It holds one block at a time. Errors (on opening and on reading) as readFileBytes.
class OutsideTextFile {
public:
    // A file that gives more than `limit` bytes (a special file whose size reads 0, a file
    // that grows) raises FileTooLarge, read no further than the limit and a block.
    explicit OutsideTextFile(
        const QString& path, qint64 blockBytes = 1024 * 1024, qint64 limit = std::numeric_limits<qint64>::max());
    ~OutsideTextFile();
    OutsideTextFile(const OutsideTextFile&) = delete;
    OutsideTextFile& operator=(const OutsideTextFile&) = delete;

    const TextEncoding& encoding() const { return encoding_; }
    // The next piece of the text, not empty; false at the end (nothing left to give).
    bool next(QString& piece);
    // Back to the start of the text.
    void rewind();

private:
    // The next block of bytes, after what an earlier block held back; empty at the end.
    QByteArray nextBlock();
    std::unique_ptr<QFile> file_;
    qint64 blockBytes_;
    qint64 limit_;
    qint64 read_ = 0; // the bytes read since the start
    TextEncoding encoding_;
    std::optional<QStringDecoder> decoder_; // text with a byte-order mark: across blocks
    QByteArray heldBack_; // UTF-8 without a mark: a sequence cut by the block's end
};
// The text in `encoding` (its byte-order mark first where it had one); single bytes as
// toSingleByte writes them, Windows-1252 with "?" for what it cannot hold.
QByteArray encodeText(const QString& text, const TextEncoding& encoding);
// The characters of `text` that `encoding` cannot hold (none for a Unicode encoding),
// each once, in the order met.
QStringList charactersNotEncoded(const QString& text, const TextEncoding& encoding);

// The characters of `text` that single bytes cannot hold (above U+00FF), each once, in
// the order met (a surrogate pair is one character).
QStringList charactersBeyondSingleByte(const QString& text);
// The characters of outside text that the program's single-byte texts (records, chart
// files) do not keep: those above U+00FF and the control characters U+0080 to U+009F,
// which show as nothing (or as boxes) in a name. Each once, in the order met.
QStringList charactersNotKept(const QString& text);
// `text` with each character charactersNotKept lists written as one "?".
QString keptCharacters(const QString& text);
// Such characters for a message: each with its code, "Ł (U+0141), ś (U+015B)" (a control
// character by its code alone, "U+0085"); past `most` of them, the number of the others
// ("and 12 more").
QString characterListText(const QStringList& characters, int most = 30);

// Opens path for reading (QFile::ReadOnly with `mode`) when it is an ordinary file, without
// waiting on it: missing file or a folder: RuntimeError 53; no ordinary file (a pipe, a
// device, a socket, also one put in its place meanwhile) or unreadable: 75 with the reason.
void openOrdinaryFile(QFile& file, const QString& path, QIODevice::OpenMode mode = QIODevice::NotOpen);

// Reads a whole file as bytes, at most `limit` of them whatever size the file system
// reports: a file that gives more (a /proc file whose size reads 0, one growing while it is
// read) raises FileTooLarge, read no further than the limit and a page past it that tells
// there is more. Other errors as openOrdinaryFile, and 75 for a failed read.
QByteArray readFileBytes(const QString& path, qint64 limit = std::numeric_limits<qint64>::max());
// The next line of device as QIODevice::readLine gives it (its LF kept), with at most `keep`
// bytes of it kept: the rest of a longer line is read and dropped, so a file of one endless
// line takes no more memory than that. The bytes read, kept or not, are added to *read.
QByteArray readLineKeeping(QIODevice& device, qint64 keep, qint64* read);

// Writes bytes as the whole new content of path (WholeFileWriter, platform/FileSystem.h):
// to a temporary file in the same folder, every write and the flush to disk checked, then
// renamed over path, so the old content survives any failure. Missing folder: RuntimeError
// 76; disk full 61; no permission 70; any other failure 75. The bool form reports instead
// of throwing: errorText gets the reason (the system's text).
void writeFileWhole(const QString& path, const QByteArray& bytes);
bool writeFileWhole(const QString& path, const QByteArray& bytes, QString* errorText);

// The lines of a text (or of a whole file), as lineInput returns them one by one.
QStringList splitLines(const QString& text);
QStringList readTextLines(const QString& path); // errors as readFileBytes

// Reads a file line by line, split as lineInput splits it (CR LF, LF or CR), holding no
// more of it than the line in hand. `take` gets each line and whether a line end followed
// it (false only for a last line without one), and returns false to stop reading. Errors
// as readFileBytes: a file that gives more than `limit` bytes raises FileTooLarge before
// the lines past the limit are given.
void forEachLine(const QString& path, const std::function<bool(const QString& line, bool ended)>& take,
    qint64 limit = std::numeric_limits<qint64>::max());
// forEachLine on the bytes: each line as a view of its bytes, valid during the call
// (nothing is converted or kept), and after each block read the bytes read so far.
void forEachLineBytes(const QString& path, const std::function<bool(QByteArrayView line, bool ended)>& take,
    const std::function<bool(qint64 bytesRead)>& blockRead = {}, qint64 limit = std::numeric_limits<qint64>::max());

// The lines of a text held in memory, split as lineInput splits it, each given to take
// as a view into the text: nothing is copied and no list is made.
template <class Take> void forEachTextLine(QStringView text, Take take)
{
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    while (p != end) {
        const char16_t* stop = p;
        while (stop != end && *stop != u'\r' && *stop != u'\n')
            ++stop;
        take(QStringView(p, stop));
        p = stop;
        if (p != end && *p == u'\r')
            ++p;
        if (p != end && *p == u'\n')
            ++p;
    }
}

// Sequential reading of a text held whole in memory.
//
// Items (inputString, inputNumber, inputItem): blanks and line ends before an item are
// skipped; a quoted item runs to its closing quote, may hold commas and line ends and is
// returned without its quotes; after an item, blanks and then one comma or one line end
// are taken. So line ends only separate items: records need not follow lines. Blank
// lines after the last item count as the end of the file. Reading past the end raises
// RuntimeError 62 ("Input past end of file").
class TextReader {
public:
    TextReader() = default;
    explicit TextReader(const QByteArray& bytes)
        : text_(fromSingleByte(bytes))
    { }
    explicit TextReader(const QString& text)
        : text_(text)
    { }
    // Opens path for reading (errors as readFileBytes).
    static TextReader open(const QString& path);

    // True when nothing is left to read (EOF).
    bool atEnd() const { return pos_ >= text_.size(); }
    // The next line without its line end (CR LF, LF or CR).
    QString lineInput();
    // A text item: quoted, or unquoted up to the next comma or line end (blanks inside
    // kept, trailing blanks dropped).
    QString inputString();
    // A number item: up to the next blank, comma or line end, read as Val reads it
    // ("#TRUE#" is -1, "#FALSE#" is 0); a quoted item is read as Val of its content.
    double inputNumber();
    // A word item: quoted, or up to the next blank, comma or line end, as text.
    QString inputItem();

    qsizetype position() const { return pos_; }
    const QString& text() const { return text_; }

private:
    void skipSeparatorsBeforeItem();
    void finishItem();
    QStringView readQuoted();
    // A quoted item, or an unquoted one up to a comma or the line end (or a blank, when
    // blankEndsItem), without trailing blanks; then the separator after it.
    QString readItem(bool blankEndsItem);
    // The next item as a view into the text (valid while the reader lives).
    QStringView readItemView(bool blankEndsItem);

    QString text_;
    qsizetype pos_ = 0;
};

// One item of a print or write line: a text, a whole number, a single or a double, a
// Boolean. A float prints with seven significant digits, a double with fifteen.
class PrintItem {
public:
    PrintItem(const QString& text)
        : value_(text)
    { }
    PrintItem(const char* text)
        : value_(QString::fromLatin1(text))
    { }
    PrintItem(QChar c)
        : value_(QString(c))
    { }
    PrintItem(int v)
        : value_(std::int64_t(v))
    { }
    PrintItem(long v)
        : value_(std::int64_t(v))
    { }
    PrintItem(long long v)
        : value_(std::int64_t(v))
    { }
    PrintItem(short v)
        : value_(std::int64_t(v))
    { }
    PrintItem(unsigned short v)
        : value_(std::int64_t(v))
    { }
    PrintItem(unsigned v)
        : value_(std::int64_t(v))
    { }
    PrintItem(unsigned long v)
        : value_(std::int64_t(v))
    { }
    PrintItem(unsigned long long v)
        : value_(std::int64_t(v))
    { }
    PrintItem(char c)
        : value_(QString(QChar::fromLatin1(c)))
    { }
    PrintItem(float v)
        : value_(v)
    { }
    PrintItem(double v)
        : value_(v)
    { }
    PrintItem(bool v)
        : value_(v)
    { }

    // As Print # writes it: texts as they stand, numbers with a sign blank in front and
    // a blank after (" 5 ", "-2.5 ", " .5 "), Booleans "True"/"False".
    QString printText() const;
    // As Write # writes it: texts quoted, numbers bare ("5", "-2.5", ".5"), Booleans
    // "#TRUE#"/"#FALSE#".
    QString writeText() const;

private:
    std::variant<QString, std::int64_t, float, double, bool> value_;
};

// A separator in a print line: Zone is the comma of a Print # list (next 14-column
// zone), Join the semicolon (next item follows directly).
enum class PrintSeparator { Zone, Join };
inline constexpr PrintSeparator Zone = PrintSeparator::Zone;
inline constexpr PrintSeparator Join = PrintSeparator::Join;

class PrintArg {
public:
    template <typename T>
    PrintArg(const T& item)
        : item_(PrintItem(item))
    { }
    PrintArg(PrintSeparator separator)
        : separator_(separator)
        , isSeparator_(true)
    { }
    bool isSeparator() const { return isSeparator_; }
    PrintSeparator separator() const { return separator_; }
    const PrintItem& item() const { return item_; }

private:
    PrintItem item_ = PrintItem(QString());
    PrintSeparator separator_ = PrintSeparator::Join;
    bool isSeparator_ = false;
};

// Text in "double quotes", as the program puts names into print lines.
inline QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

// Builds a text file in memory and writes it whole with commit().
class TextWriter {
public:
    enum class Mode { Output, Append };
    static constexpr int zoneWidth = 14;

    // The file to write at commit; Append starts from its present content (if any).
    explicit TextWriter(const QString& path = QString(), Mode mode = Mode::Output);

    // Print # pieces: an item at the present column, the next print zone, Tab(column)
    // (1-based; on the next line when already past it), Spc(count), the line end.
    TextWriter& print(const PrintItem& item);
    TextWriter& nextZone();
    TextWriter& tab(int column);
    TextWriter& spc(int count);
    TextWriter& endLine();
    // A whole Print # statement: items joined unless a Zone stands between them; the
    // line ends unless the last argument is a separator.
    TextWriter& printLine(std::initializer_list<PrintArg> args);
    // Items each in its own print zone (a Print # list separated by commas), then CR LF.
    TextWriter& printZones(std::initializer_list<PrintItem> items);
    // A Write # statement: items separated by commas, texts quoted, then CR LF.
    TextWriter& writeLine(std::initializer_list<PrintItem> items);
    // Plain text and a line of text followed by CR LF.
    TextWriter& text(const QString& text);
    TextWriter& line(const QString& text = QString());

    // The present column, 0-based (characters since the last line end).
    int column() const { return column_; }
    const QString& content() const { return content_; }
    QByteArray bytes() const { return toSingleByte(content_); }

    // Writes the whole content to the path given at construction (errors as writeFileWhole).
    void commit() const;
    bool commit(QString* errorText) const;

private:
    QString path_;
    QString content_;
    int column_ = 0;
};

} // namespace platform

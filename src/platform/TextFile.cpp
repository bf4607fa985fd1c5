#include "platform/TextFile.h"

#include "platform/Conversions.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

QString fromSingleByte(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes);
}

QByteArray toSingleByte(const QString& text)
{
    const qsizetype n = text.size();
    QByteArray out(n, Qt::Uninitialized);
    // Through plain pointers: indexing the array checks for sharing at every character.
    const auto* in = reinterpret_cast<const char16_t*>(text.constData());
    char* to = out.data();
    for (qsizetype i = 0; i < n; ++i)
        to[i] = in[i] < 256 ? char(in[i]) : '?';
    return out;
}

namespace {

// Windows-1252 from 0x80 to 0x9F; the five codes it leaves undefined stand for themselves.
constexpr char16_t Windows1252High[32] = { 0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6,
    0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
    0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178 };

QString fromWindows1252(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out[i] = b >= 0x80 && b < 0xA0 ? Windows1252High[b - 0x80] : char16_t(b);
    }
    return text;
}

// The Windows-1252 byte of a character, if it has one.
std::optional<char> windows1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c < 0x100))
        return char(c);
    for (int k = 0; k < 32; ++k)
        if (Windows1252High[k] == c)
            return char(0x80 + k);
    return std::nullopt;
}

// The characters of text for which `held` is false, each once, in the order met; a
// surrogate pair is one character (and never held).
template <class Held> QStringList charactersNotHeld(const QString& text, Held held)
{
    QStringList found;
    QSet<char32_t> seen;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (!pair && held(text[i].unicode()))
            continue;
        const char32_t code = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        if (!seen.contains(code)) {
            seen.insert(code);
            found << text.mid(i, pair ? 2 : 1);
        }
        if (pair)
            ++i;
    }
    return found;
}

bool keptInSingleByte(char16_t c)
{
    return c < 0x80 || (c >= 0xA0 && c < 0x100);
}

} // namespace

DecodedText decodeOutsideText(const QByteArray& bytes)
{
    if (const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*marked);
        return { decoder(bytes), { true, *marked, true } };
    }
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (unsigned char)c < 0x80; });
    if (ascii)
        return { fromSingleByte(bytes), {} };
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder(bytes);
    if (!decoder.hasError())
        return { std::move(text), { true, QStringConverter::Utf8, false } };
    TextEncoding windows1252;
    windows1252.windows1252 = true;
    return { fromWindows1252(bytes), windows1252 };
}

namespace {

// How many bytes at the end of a block of UTF-8 start a sequence that the block cuts short
// (0 when none): the rest of that character is in the next block.
qsizetype cutUtf8Tail(QByteArrayView block)
{
    const qsizetype n = block.size();
    for (qsizetype back = 1; back <= 3 && back <= n; ++back) {
        const auto b = static_cast<unsigned char>(block[n - back]);
        if ((b & 0xC0) == 0x80)
            continue; // a continuation byte: the sequence starts further back
        const qsizetype length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

} // namespace

OutsideTextFile::OutsideTextFile(const QString& path, qint64 blockBytes, qint64 limit)
    : blockBytes_(std::max<qint64>(blockBytes, 4))
    , limit_(std::max<qint64>(limit, 0))
{
    file_ = std::make_unique<QFile>();
    openOrdinaryFile(*file_, path);
    // The byte-order mark stands in the first four bytes.
    const QByteArray first = file_->peek(4);
    if (const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(first)) {
        encoding_ = { true, *marked, true };
        rewind();
        return;
    }
    bool ascii = true, utf8 = true;
    QStringDecoder check(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    for (QByteArray block = nextBlock(); !block.isEmpty() && utf8; block = nextBlock()) {
        ascii = ascii && std::all_of(block.begin(), block.end(), [](char c) { return (unsigned char)c < 0x80; });
        if (ascii)
            continue;
        const qsizetype cut = cutUtf8Tail(block);
        // (The decoder decodes when its result becomes a string.)
        const QString decoded = check(QByteArrayView(block).first(block.size() - cut));
        heldBack_ = block.right(cut);
        utf8 = !check.hasError();
    }
    // A sequence left cut at the end of the file is no UTF-8.
    utf8 = utf8 && heldBack_.isEmpty();
    if (ascii)
        encoding_ = {};
    else if (utf8)
        encoding_ = { true, QStringConverter::Utf8, false };
    else
        encoding_.windows1252 = true;
    rewind();
}

OutsideTextFile::~OutsideTextFile() = default;

void OutsideTextFile::rewind()
{
    if (!file_->seek(0))
        throw RuntimeError(errPathFileAccess);
    read_ = 0;
    heldBack_.clear();
    decoder_.reset();
    if (encoding_.byteOrderMark)
        decoder_.emplace(encoding_.encoding);
}

QByteArray OutsideTextFile::nextBlock()
{
    QByteArray block = file_->read(blockBytes_);
    if (block.isEmpty()) {
        if (file_->error() != QFileDevice::NoError)
            throw RuntimeError(errPathFileAccess);
        return block; // the end: what a block held back stays held back
    }
    read_ += block.size();
    if (read_ > limit_)
        throw FileTooLarge(limit_);
    if (!heldBack_.isEmpty())
        block.prepend(std::exchange(heldBack_, {}));
    return block;
}

bool OutsideTextFile::next(QString& piece)
{
    for (;;) {
        QByteArray block = nextBlock();
        if (block.isEmpty()) {
            if (heldBack_.isEmpty())
                return false;
            // A sequence cut at the end of a file that was UTF-8 when it was opened (it has
            // changed since): as UTF-8 reads it.
            piece = QString::fromUtf8(std::exchange(heldBack_, {}));
            return true;
        }
        if (decoder_) {
            piece = (*decoder_)(block);
        } else if (encoding_.unicode) {
            // UTF-8 without a mark, valid throughout: each piece ends where a character does.
            const qsizetype cut = cutUtf8Tail(block);
            heldBack_ = block.right(cut);
            block.chop(cut);
            piece = QString::fromUtf8(block);
        } else {
            piece = encoding_.windows1252 ? fromWindows1252(block) : fromSingleByte(block);
        }
        if (!piece.isEmpty())
            return true;
    }
}

QByteArray encodeText(const QString& text, const TextEncoding& encoding)
{
    if (!encoding.unicode && encoding.windows1252) {
        QByteArray out(text.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i)
            out[i] = windows1252Byte(text[i].unicode()).value_or('?');
        return out;
    }
    if (!encoding.unicode)
        return toSingleByte(text);
    QStringEncoder encoder(
        encoding.encoding, encoding.byteOrderMark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    return encoder(text);
}

QStringList charactersNotEncoded(const QString& text, const TextEncoding& encoding)
{
    if (encoding.unicode)
        return {};
    if (encoding.windows1252)
        return charactersNotHeld(text, [](char16_t c) { return windows1252Byte(c).has_value(); });
    return charactersBeyondSingleByte(text);
}

QStringList charactersBeyondSingleByte(const QString& text)
{
    return charactersNotHeld(text, [](char16_t c) { return c < 256; });
}

QStringList charactersNotKept(const QString& text)
{
    return charactersNotHeld(text, keptInSingleByte);
}

QString keptCharacters(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (keptInSingleByte(c.unicode())) {
            out += c;
            continue;
        }
        out += u'?';
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    }
    return out;
}

QString characterListText(const QStringList& characters, int most)
{
    QStringList shown;
    for (const QString& c : characters) {
        if (shown.size() == most)
            break;
        const char32_t code = c.size() == 2 ? QChar::surrogateToUcs4(c[0], c[1]) : c[0].unicode();
        const QString number = QStringLiteral("U+") + QString::number(uint(code), 16).toUpper().rightJustified(4, u'0');
        // A control character shows as nothing: its code alone names it.
        const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0);
        shown << (control ? number : c + QStringLiteral(" (") + number + u')');
    }
    QString list = shown.join(QStringLiteral(", "));
    if (characters.size() > shown.size())
        list += QStringLiteral(" and %1 more").arg(characters.size() - shown.size());
    return list;
}

// A missing path or a folder is "File not found"; a pipe, device or socket in a file's
// place would block or never end, so only ordinary files are read.
namespace {
void requireOrdinaryFile(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || info.isDir())
        throw RuntimeError(errFileNotFound);
    if (!info.isFile())
        throw RuntimeError(errPathFileAccess, QStringLiteral("Not an ordinary file: ") + path);
}
} // namespace

void openOrdinaryFile(QFile& file, const QString& path, QIODevice::OpenMode mode)
{
    requireOrdinaryFile(path);
    // Opened without waiting and checked on the open descriptor: a pipe put in the file's
    // place since the check cannot hold the reader, nor a device feed it for ever.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        throw RuntimeError(error == ENOENT ? errFileNotFound : errPathFileAccess, qt_error_string(error));
    }
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw RuntimeError(errPathFileAccess, QStringLiteral("Not an ordinary file: ") + path);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, mode | QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw RuntimeError(errPathFileAccess, file.errorString());
    }
}

QByteArray readFileBytes(const QString& path, qint64 limit)
{
    QFile file;
    // Unbuffered: the file is read straight into the block that holds it.
    openOrdinaryFile(file, path, QIODevice::Unbuffered);
    limit = std::max<qint64>(limit, 0);
    // The size the file system reports only sizes the reads (a /proc file reports 0 and
    // gives more): the file is read up to the limit in pieces, the first of its size.
    constexpr qint64 Piece = 64 * 1024;
    const qint64 size = std::max<qint64>(file.size(), 0);
    QByteArray bytes;
    qint64 have = 0;
    while (have < limit) {
        const qint64 want = std::min(std::max(size - have, Piece), limit - have);
        bytes.resize(qsizetype(have + want));
        const qint64 n = file.read(bytes.data() + have, want);
        if (n < 0)
            throw RuntimeError(errPathFileAccess, file.errorString());
        have += n;
        if (n == 0)
            break;
    }
    bytes.resize(qsizetype(have));
    // At the limit, a piece more tells whether the file holds more.
    if (have == limit) {
        char more[4096];
        const qint64 n = file.read(more, sizeof more);
        if (n < 0)
            throw RuntimeError(errPathFileAccess, file.errorString());
        if (n > 0)
            throw FileTooLarge(limit);
    }
    return bytes;
}

QByteArray readLineKeeping(QIODevice& device, qint64 keep, qint64* read)
{
    // Read in pieces of a fixed size: QIODevice::readLine(n) makes a buffer of n bytes.
    constexpr qint64 Piece = 4096;
    QByteArray line = device.readLine(std::min(std::max<qint64>(keep, 1), Piece) + 1);
    *read += line.size();
    while (!line.endsWith('\n') && !device.atEnd()) {
        const QByteArray piece = device.readLine(Piece + 1);
        if (piece.isEmpty())
            break;
        *read += piece.size();
        if (line.size() < keep)
            line += piece.left(keep - line.size());
        if (piece.endsWith('\n'))
            break;
    }
    return line;
}

bool writeFileWhole(const QString& path, const QByteArray& bytes, QString* errorText)
{
    WholeFileWriter out(path);
    if (out.open() && out.write(bytes) && out.commit())
        return true;
    if (errorText)
        *errorText = out.errorText();
    return false;
}

void writeFileWhole(const QString& path, const QByteArray& bytes)
{
    WholeFileWriter out(path);
    if (!out.open() || !out.write(bytes) || !out.commit())
        throw RuntimeError(out.errorNumber(), out.errorText());
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    forEachTextLine(text, [&lines](QStringView line) { lines << line.toString(); });
    return lines;
}

QStringList readTextLines(const QString& path)
{
    return splitLines(fromSingleByte(readFileBytes(path)));
}

void forEachLine(const QString& path, const std::function<bool(const QString& line, bool ended)>& take, qint64 limit)
{
    forEachLineBytes(
        path, [&](QByteArrayView line, bool ended) { return take(QString::fromLatin1(line), ended); }, {}, limit);
}

void forEachLineBytes(const QString& path, const std::function<bool(QByteArrayView line, bool ended)>& take,
    const std::function<bool(qint64 bytesRead)>& blockRead, qint64 limit)
{
    QFile file;
    openOrdinaryFile(file, path);
    QByteArray line; // the start of a line that runs past the block in hand
    bool afterCr = false; // the last byte read was a CR: an LF right after it belongs to it
    std::vector<char> buffer(64 * 1024);
    qint64 total = 0;
    for (;;) {
        const qint64 n = file.read(buffer.data(), qint64(buffer.size()));
        if (n < 0)
            throw RuntimeError(errPathFileAccess);
        if (n == 0)
            break;
        if (n > limit - total)
            throw FileTooLarge(limit);
        const char* p = buffer.data();
        const char* const end = p + n;
        if (afterCr && *p == '\n')
            ++p;
        afterCr = false;
        while (p != end) {
            const char* stop = p;
            while (stop != end && *stop != '\r' && *stop != '\n')
                ++stop;
            if (stop == end) {
                line.append(p, stop - p);
                break;
            }
            bool go = true;
            if (line.isEmpty()) {
                go = take(QByteArrayView(p, stop - p), true);
            } else {
                line.append(p, stop - p);
                go = take(QByteArrayView(line), true);
                line.clear();
            }
            if (!go)
                return;
            p = stop + 1;
            if (*stop == '\r') {
                if (p == end)
                    afterCr = true;
                else if (*p == '\n')
                    ++p;
            }
        }
        total += n;
        if (blockRead && !blockRead(total))
            return;
    }
    if (!line.isEmpty())
        take(QByteArrayView(line), false);
}

// ---- TextReader ----

TextReader TextReader::open(const QString& path)
{
    return TextReader(readFileBytes(path));
}

QString TextReader::lineInput()
{
    if (atEnd())
        throw RuntimeError(errInputPastEnd);
    // The text is read through const access only: it stays shared with the caller's copy.
    qsizetype end = pos_;
    while (end < text_.size() && text_.at(end) != u'\r' && text_.at(end) != u'\n')
        ++end;
    QString line = text_.mid(pos_, end - pos_);
    pos_ = end;
    if (pos_ < text_.size() && text_.at(pos_) == u'\r')
        ++pos_;
    if (pos_ < text_.size() && text_.at(pos_) == u'\n')
        ++pos_;
    return line;
}

static bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}
static bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

void TextReader::skipSeparatorsBeforeItem()
{
    while (pos_ < text_.size() && (isBlank(text_.at(pos_)) || isLineEnd(text_.at(pos_))))
        ++pos_;
    if (atEnd())
        throw RuntimeError(errInputPastEnd);
}

void TextReader::finishItem()
{
    while (pos_ < text_.size() && isBlank(text_.at(pos_)))
        ++pos_;
    if (pos_ >= text_.size())
        return;
    if (text_.at(pos_) == u',') {
        ++pos_;
    } else if (text_.at(pos_) == u'\r') {
        ++pos_;
        if (pos_ < text_.size() && text_.at(pos_) == u'\n')
            ++pos_;
    } else if (text_.at(pos_) == u'\n') {
        ++pos_;
    }
    // Blank lines at the end of a file hold no item: reaching them is the end, so a
    // loop reading items until atEnd() stops there instead of reading past the end.
    qsizetype rest = pos_;
    while (rest < text_.size() && (isBlank(text_.at(rest)) || isLineEnd(text_.at(rest))))
        ++rest;
    if (rest == text_.size())
        pos_ = rest;
}

QStringView TextReader::readQuoted()
{
    ++pos_; // opening quote
    const qsizetype close = text_.indexOf(u'"', pos_);
    const qsizetype end = close < 0 ? text_.size() : close;
    const QStringView item = QStringView(text_).sliced(pos_, end - pos_);
    pos_ = close < 0 ? end : end + 1;
    return item;
}

QStringView TextReader::readItemView(bool blankEndsItem)
{
    skipSeparatorsBeforeItem();
    QStringView item;
    if (text_.at(pos_) == u'"') {
        item = readQuoted();
    } else {
        const qsizetype start = pos_;
        while (pos_ < text_.size() && text_.at(pos_) != u',' && !isLineEnd(text_.at(pos_))
            && !(blankEndsItem && isBlank(text_.at(pos_))))
            ++pos_;
        item = QStringView(text_).sliced(start, pos_ - start);
        while (!item.isEmpty() && isBlank(item.back()))
            item.chop(1);
    }
    finishItem();
    return item;
}

QString TextReader::readItem(bool blankEndsItem)
{
    return readItemView(blankEndsItem).toString();
}

QString TextReader::inputString()
{
    return readItem(false);
}

QString TextReader::inputItem()
{
    return readItem(true);
}

double TextReader::inputNumber()
{
    // Looked at in place: a number needs no copy of its text.
    const QStringView item = readItemView(true);
    if (item.compare(u"#TRUE#", Qt::CaseInsensitive) == 0)
        return -1;
    if (item.compare(u"#FALSE#", Qt::CaseInsensitive) == 0)
        return 0;
    return Val(item);
}

// ---- PrintItem ----

QString PrintItem::printText() const
{
    return std::visit(
        [](const auto& v) -> QString {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, QString>)
                return v;
            else if constexpr (std::is_same_v<T, bool>)
                return v ? QStringLiteral("True") : QStringLiteral("False");
            else
                return Str(v) + u' ';
        },
        value_);
}

QString PrintItem::writeText() const
{
    return std::visit(
        [](const auto& v) -> QString {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, QString>)
                return quoted(v);
            else if constexpr (std::is_same_v<T, bool>)
                return v ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#");
            else
                return Str(v).trimmed();
        },
        value_);
}

// ---- TextWriter ----

TextWriter::TextWriter(const QString& path, Mode mode)
    : path_(path)
{
    if (mode == Mode::Append && QFileInfo(path).isFile()) {
        content_ = fromSingleByte(readFileBytes(path));
        const qsizetype lastEnd = content_.lastIndexOf(u'\n');
        column_ = int(content_.size() - (lastEnd + 1));
    }
}

TextWriter& TextWriter::text(const QString& text)
{
    content_ += text;
    const qsizetype lastEnd = text.lastIndexOf(u'\n');
    column_ = lastEnd < 0 ? column_ + int(text.size()) : int(text.size() - (lastEnd + 1));
    return *this;
}

TextWriter& TextWriter::line(const QString& text)
{
    this->text(text);
    return endLine();
}

TextWriter& TextWriter::print(const PrintItem& item)
{
    return text(item.printText());
}

TextWriter& TextWriter::nextZone()
{
    const int next = (column_ / zoneWidth + 1) * zoneWidth;
    return spc(next - column_);
}

TextWriter& TextWriter::tab(int column)
{
    const int target = std::max(column, 1) - 1;
    if (column_ > target)
        endLine();
    return spc(target - column_);
}

TextWriter& TextWriter::spc(int count)
{
    if (count > 0)
        text(QString(count, u' '));
    return *this;
}

TextWriter& TextWriter::endLine()
{
    content_ += QStringLiteral("\r\n");
    column_ = 0;
    return *this;
}

TextWriter& TextWriter::printLine(std::initializer_list<PrintArg> args)
{
    bool endsWithSeparator = false;
    for (const PrintArg& a : args) {
        endsWithSeparator = a.isSeparator();
        if (!a.isSeparator())
            print(a.item());
        else if (a.separator() == PrintSeparator::Zone)
            nextZone();
    }
    if (!endsWithSeparator)
        endLine();
    return *this;
}

TextWriter& TextWriter::printZones(std::initializer_list<PrintItem> items)
{
    bool first = true;
    for (const PrintItem& item : items) {
        if (!first)
            nextZone();
        first = false;
        print(item);
    }
    return endLine();
}

TextWriter& TextWriter::writeLine(std::initializer_list<PrintItem> items)
{
    bool first = true;
    for (const PrintItem& item : items) {
        if (!first)
            text(QStringLiteral(","));
        first = false;
        text(item.writeText());
    }
    return endLine();
}

void TextWriter::commit() const
{
    writeFileWhole(path_, bytes());
}

bool TextWriter::commit(QString* errorText) const
{
    return writeFileWhole(path_, bytes(), errorText);
}

} // namespace platform

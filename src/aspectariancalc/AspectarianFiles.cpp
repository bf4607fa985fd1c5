/*
 * Turns saved event-line files into one merged file in key order, and builds the names proposed
 * for saved and merged files. Reading copies the bytes of the dated lines into one buffer and
 * keeps a small record of place and key for each; sorting moves those records alone, and writing
 * follows them back to the bytes. The buffer must therefore stay unchanged from reading to
 * writing, and lines written without the sort come out in file order. A reading that was stopped,
 * hit an unreadable file or grew too large still returns a MergeInput, so look at those fields
 * before using its lines.
 */
#include "aspectariancalc/AspectarianFiles.h"

#include "aspectariancalc/ExchangeSort.h"
#include "platform/Conversions.h"
#include "platform/FileSystem.h"
#include "platform/Format.h"
#include "platform/RuntimeError.h"
#include "platform/TextFile.h"

#include <QDate>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cmath>

namespace aspectariancalc {

namespace {

// A box read as a whole number the way the date boxes are read; nullopt beyond 16 bits.
std::optional<int> boxValue(const QString& text)
{
    const double v = platform::roundHalfEven(platform::Val(text));
    // The range is tested before the cast because converting a double outside int's range is
    // undefined. NaN passes both comparisons, so only isfinite catches it.
    if (!std::isfinite(v) || v > 32767 || v < -32768)
        return std::nullopt;
    return int(v);
}

int digit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : -1;
}

// "dd Mon yyyy" exactly as the writer writes it.
std::optional<QDate> writtenDate(QStringView t)
{
    // The length is tested first, which makes the fixed indexes here and below valid.
    if (t.size() != 11 || t[2] != u' ' || t[6] != u' ')
        return std::nullopt;
    const int d1 = digit(t[0]), d2 = digit(t[1]);
    int year = 0;
    for (int k = 7; k < 11; ++k) {
        const int v = digit(t[k]);
        // The day's digits are tested here too, so d1 and d2 are never -1 once the loop is over.
        if (v < 0 || d1 < 0 || d2 < 0)
            return std::nullopt;
        year = year * 10 + v;
    }
    // The writer's month abbreviations, made once: every line of a merge is read here.
    static const std::array<QString, 12> abbreviations = [] {
        std::array<QString, 12> names;
        for (int m = 1; m <= 12; ++m)
            names[std::size_t(m - 1)] = platform::monthName(m, true);
        return names;
    }();
    // Letters of the Latin alphabet compared directly (what the writer writes); anything
    // else the general way below.
    static const std::array<std::array<char16_t, 3>, 12> lowered = [] {
        // An abbreviation of fewer than three characters leaves zeros here, which cannot match a
        // month whose three letters are all nonzero.
        std::array<std::array<char16_t, 3>, 12> l {};
        for (std::size_t m = 0; m < 12; ++m)
            for (std::size_t c = 0; c < 3 && c < std::size_t(abbreviations[m].size()); ++c)
                l[m][c] = abbreviations[m][qsizetype(c)].toLower().unicode();
        return l;
    }();
    const auto latinLower = [](QChar c) -> char16_t {
        const char16_t u = c.unicode();
        // Setting bit 0x20 lowers an ASCII capital: "M" (0x4D) becomes "m" (0x6D). Anything but a
        // Latin letter gives 0, which sends the month to the general comparison.
        return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ? char16_t(u | 0x20) : 0;
    };
    const std::array<char16_t, 3> month { latinLower(t[3]), latinLower(t[4]), latinLower(t[5]) };
    if (month[0] != 0 && month[1] != 0 && month[2] != 0) {
        for (std::size_t m = 0; m < 12; ++m) {
            if (lowered[m] == month) {
                // A known month with an impossible day, such as "31 Apr 2008", ends the search at
                // once: no other month could match.
                const QDate date(year, int(m) + 1, d1 * 10 + d2);
                if (date.isValid())
                    return date;
                return std::nullopt;
            }
        }
    }
    for (int m = 1; m <= 12; ++m) {
        if (t.mid(3, 3).compare(abbreviations[std::size_t(m - 1)], Qt::CaseInsensitive) == 0) {
            const QDate date(year, m, d1 * 10 + d2);
            if (date.isValid())
                return date;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Whether the text starts with "geo" or "helio" in any letter case (the heading lines of
// the passes). The lines are single-byte text, in which only the ASCII capitals lower to
// ASCII letters: a letter-by-letter look gives what lowering the text would.
bool startsAsHeading(const QString& line)
{
    const auto startsWith = [&line](QLatin1String word) {
        if (line.size() < word.size())
            return false;
        for (qsizetype k = 0; k < word.size(); ++k) {
            const char16_t c = line.at(k).unicode();
            if ((c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c) != char16_t(word[k].unicode()))
                return false;
        }
        return true;
    };
    return startsWith(QLatin1String("geo")) || startsWith(QLatin1String("helio"));
}

// Equal keys are earlier in neither direction, so their order is left to the exchange sort.
bool earlier(const MergeKey& a, const MergeKey& b)
{
    return a.day < b.day || (a.day == b.day && a.time < b.time);
}

} // namespace

QString boxDateText(const QString& month, const QString& day, const QString& year)
{
    const auto m = boxValue(month), d = boxValue(day), y = boxValue(year);
    // QDate also accepts negative years, so the year needs its own test.
    if (m && d && y && *y >= 1) {
        const QDate date(*y, *m, *d);
        if (date.isValid())
            return platform::Format(date, QStringLiteral("dd mmm yyyy"));
    }
    return month + u'-' + day + u'-' + year;
}

QString fileNamePart(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (QStringView(u"\\/:*?\"<>|").contains(c))
            c = u'_';
    return out;
}

// The name is cleaned as a whole at the end, since both the natal name and box texts that make no
// date can hold characters a file name may not. A transit-transit name looks like "05 Mar 2008 to
// 07 Mar 2008_tt_geo".
QString proposedAspectarianName(const RangeBoxes& b, bool transitNatal, const QString& natalName, const QString& suffix)
{
    const QString range = boxDateText(b.Month, b.Day, b.Year) + QLatin1String(" to ")
        + boxDateText(b.DiurnalMonth, b.DiurnalDay, b.DiurnalYear);
    if (!transitNatal)
        return fileNamePart(range + QLatin1String("_tt") + suffix);
    return fileNamePart(range + QLatin1String(" for ") + natalName + QLatin1String("_tn") + suffix);
}

QString proposedMergeName(const std::vector<MergeLine>& lines, bool transitNatal, const QString& natalName)
{
    if (lines.empty())
        return QStringLiteral("merged");
    // The earliest and latest days are searched for, so the lines may be sorted or not. A single
    // line serves as both ends.
    const auto [first, last] = std::minmax_element(
        lines.begin(), lines.end(), [](const MergeLine& a, const MergeLine& b) { return a.key.day < b.key.day; });
    const QString range = platform::Format(QDate::fromJulianDay(first->key.day), QStringLiteral("dd mmm yyyy"))
        + QLatin1String(" to ") + platform::Format(QDate::fromJulianDay(last->key.day), QStringLiteral("dd mmm yyyy"));
    if (!transitNatal)
        return fileNamePart(range + QLatin1String("_tt"));
    return fileNamePart(range + QLatin1String(" for ") + natalName + QLatin1String("_tn"));
}

std::optional<MergeKey> mergeKey(const QString& line)
{
    // mid cuts short at the end of the line, so a line under 13 characters gives a shorter text,
    // which writtenDate refuses by its length.
    const QStringView dateText = QStringView(line).mid(2, 11);
    std::optional<QDate> date = writtenDate(dateText);
    if (!date) {
        // Whatever the strict reader refuses gets a second try here, a well-formed but impossible
        // date included.
        const auto other = platform::CDate(dateText.toString(), false);
        if (!other)
            return std::nullopt;
        date = other->date();
    }
    if (!date->isValid())
        return std::nullopt;
    // "hh:mm" as Val reads "hh.mm": the quotient of the four digits by 100, rounded once,
    // is the nearest double to that decimal, as Val gives it.
    if (line.size() >= 20) {
        const QStringView t = QStringView(line).mid(15, 5);
        const int h1 = digit(t[0]), h2 = digit(t[1]), m1 = digit(t[3]), m2 = digit(t[4]);
        // "14:23" gives 1423 / 100 = 14.23.
        if (h1 >= 0 && h2 >= 0 && t[2] == u':' && m1 >= 0 && m2 >= 0)
            return MergeKey { date->toJulianDay(), double(h1 * 1000 + h2 * 100 + m1 * 10 + m2) / 100.0 };
    }
    // Columns 16-20 with the ":" read as ".", read in place.
    std::array<char16_t, 5> time {};
    // Short lines and times without four digits come here. Val would stop at the ":" and lose the
    // minutes; with the "." put in, " 9:05" reads as 9.05.
    const QStringView columns = QStringView(line).mid(15, 5);
    std::copy(columns.utf16(), columns.utf16() + columns.size(), time.begin());
    if (columns.size() >= 3)
        time[2] = u'.';
    return MergeKey { date->toJulianDay(), platform::Val(QStringView(time.data(), columns.size())) };
}

void exchangeSortByKey(std::vector<MergeKey>& keys, QStringList& lines)
{
    // order[k] is the old index of the line that belongs at place k. Each index occurs once, so
    // the texts can be moved out below.
    const std::vector<std::size_t> order
        = exchangeSortOrder(keys.size(), [&keys](std::size_t a, std::size_t b) { return earlier(keys[a], keys[b]); });
    std::vector<MergeKey> sortedKeys;
    sortedKeys.reserve(keys.size());
    QStringList sortedLines;
    sortedLines.reserve(lines.size());
    for (const std::size_t k : order) {
        sortedKeys.push_back(keys[k]);
        sortedLines.push_back(std::move(lines[qsizetype(k)]));
    }
    keys = std::move(sortedKeys);
    lines = std::move(sortedLines);
}

MergeInput readMergeFiles(const QString& folder, const QStringList& names, const MergeProgress& progress)
{
    MergeInput in;
    qint64 total = 0;
    if (progress)
        for (const QString& name : names)
            total += QFileInfo(folder + u'/' + name).size();
    constexpr qint64 Progress_Step = 1024 * 1024;
    qint64 done = 0, told = 0;
    for (const QString& name : names) {
        qint64 fileRead = 0;
        bool dated = false;
        const auto take = [&](QByteArrayView bytes, bool) {
            if (bytes.isEmpty())
                return true;
            // Latin-1 makes one character of each byte, so the columns mergeKey cuts are byte
            // columns.
            const QString line = QString::fromLatin1(bytes);
            if (startsAsHeading(line))
                return true;
            const auto key = mergeKey(line);
            if (!key) {
                // Only undated lines are counted; blank and heading lines have already returned
                // above.
                ++in.skippedWithoutDate;
                return true;
            }
            // Set before the size checks, so that a dated file read after the limit was passed is
            // not reported as having no dates.
            dated = true;
            in.mergedBytes += bytes.size() + 2;
            if (in.tooLarge)
                return true;
            if (in.mergedBytes > Max_Aspectarian_File_Bytes) {
                // Nothing will be written: hold nothing more.
                in.tooLarge = true;
                in.text = QByteArray();
                in.lines = {};
                return true;
            }
            // The offset is the buffer's size before the append, so the record must be made first.
            // The size limit keeps offsets within 32 bits.
            in.lines.push_back({ std::uint32_t(in.text.size()), std::uint32_t(bytes.size()), *key });
            in.text.append(bytes.data(), bytes.size());
            return true;
        };
        const auto blockRead = [&](qint64 read) {
            fileRead = read;
            // The sizes were taken before the reading, so a file that has grown since could pass
            // the total; the minimum prevents that.
            const qint64 now = std::min(done + read, total);
            if (!progress || now - told < Progress_Step)
                return true;
            told = now;
            if (progress(now, total))
                return true;
            in.stopped = true;
            return false;
        };
        try {
            platform::forEachLineBytes(folder + u'/' + name, take, blockRead, Max_Aspectarian_File_Bytes);
        } catch (const platform::RuntimeError&) {
            // Lines kept before the failure stay in the result.
            in.unreadable = name;
            return in;
        }
        // This must come before the check for dates: a file broken off early may not have reached
        // its dated lines.
        if (in.stopped)
            return in;
        if (!dated)
            in.filesWithoutDates << name;
        done = std::min(done + fileRead, total);
        told = done;
        if (progress && !progress(done, total)) {
            in.stopped = true;
            return in;
        }
    }
    return in;
}

void sortMergeLines(MergeInput& in)
{
    std::vector<MergeLine>& lines = in.lines;
    const std::vector<std::size_t> order = exchangeSortOrder(
        lines.size(), [&lines](std::size_t a, std::size_t b) { return earlier(lines[a].key, lines[b].key); });
    // The lines put in that order in place, cycle by cycle (place k takes line order[k]).
    std::vector<bool> done(lines.size());
    for (std::size_t start = 0; start < lines.size(); ++start) {
        if (done[start])
            continue;
        // The first record of a cycle is saved because its place is overwritten first. With keys
        // 3, 1, 2 the order is 1, 2, 0: places 0 and 1 take 1 and 2, and the saved 3 goes into
        // place 2.
        const MergeLine first = lines[start];
        std::size_t k = start;
        while (order[k] != start) {
            lines[k] = lines[order[k]];
            done[k] = true;
            k = order[k];
        }
        lines[k] = first;
        done[k] = true;
    }
}

QByteArray mergedFileText(const MergeInput& in)
{
    QByteArray out;
    // This is the exact final size: the buffer holds no line ends, so each line adds two bytes.
    out.reserve(in.text.size() + 2 * qsizetype(in.lines.size()));
    for (const MergeLine& line : in.lines) {
        out.append(in.text.constData() + line.offset, line.length);
        out.append("\r\n", 2);
    }
    return out;
}

bool writeMergedFile(const QString& path, const MergeInput& in, QString* errorText)
{
    platform::WholeFileWriter out(path);
    constexpr qsizetype Block = 1024 * 1024;
    QByteArray block;
    // The extra 64 KB leaves room for the line that carries the block past its limit before it is
    // flushed.
    block.reserve(Block + 64 * 1024);
    const auto flush = [&] {
        const bool written = out.write(block);
        block.resize(0); // the capacity stays
        return written;
    };
    bool ok = out.open();
    for (std::size_t k = 0; ok && k < in.lines.size(); ++k) {
        const MergeLine& line = in.lines[k];
        block.append(in.text.constData() + line.offset, line.length);
        block.append("\r\n", 2);
        if (block.size() >= Block)
            ok = flush();
    }
    // The last flush writes what is left under a full block. Any earlier failure skips the commit,
    // so a partial file never replaces the one at path.
    ok = ok && flush() && out.commit();
    if (!ok && errorText)
        *errorText = out.errorText();
    return ok;
}

qint64 mergedFileBytes(const QStringList& lines)
{
    qint64 bytes = 0;
    // Characters stand for bytes here because the lines are single-byte text.
    for (const QString& line : lines)
        bytes += line.size() + 2;
    return bytes;
}

QString mergeBaseName(const QString& name)
{
    // Names ending in "_tt_geo.att" and "_tt_helio.att" both keep everything up to "_tt_", so the
    // two passes of one range share a base.
    const qsizetype underscore = name.lastIndexOf(u'_');
    if (underscore >= 0)
        return name.left(underscore + 1);
    const qsizetype dot = name.indexOf(u'.');
    return dot >= 0 ? name.left(dot + 1) : QString();
}

QString automaticMergeName(const QStringList& names)
{
    if (names.size() != 2)
        return {};
    const QString a = mergeBaseName(names[0]), b = mergeBaseName(names[1]);
    // Two names with neither "_" nor "." both have an empty base, which counts as equal and gives
    // "combined.att".
    return a == b ? a + QLatin1String("combined.att") : QString();
}

} // namespace aspectariancalc

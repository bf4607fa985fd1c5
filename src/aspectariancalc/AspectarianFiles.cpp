#include "aspectariancalc/AspectarianFiles.h"

#include "platform/Conversions.h"
#include "platform/Format.h"
#include "platform/RuntimeError.h"
#include "platform/TextFile.h"

#include <QDate>
#include <array>
#include <cmath>

namespace aspectariancalc {

namespace {

// A box read as a whole number the way the date boxes are read; nullopt beyond 16 bits.
std::optional<int> boxValue(const QString& text)
{
    const double v = platform::roundHalfEven(platform::Val(text));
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
    if (t.size() != 11 || t[2] != u' ' || t[6] != u' ')
        return std::nullopt;
    const int d1 = digit(t[0]), d2 = digit(t[1]);
    int year = 0;
    for (int k = 7; k < 11; ++k) {
        const int v = digit(t[k]);
        if (v < 0 || d1 < 0 || d2 < 0)
            return std::nullopt;
        year = year * 10 + v;
    }
    static constexpr std::array<QLatin1StringView, 12> Months { QLatin1StringView("Jan"), QLatin1StringView("Feb"),
        QLatin1StringView("Mar"), QLatin1StringView("Apr"), QLatin1StringView("May"), QLatin1StringView("Jun"),
        QLatin1StringView("Jul"), QLatin1StringView("Aug"), QLatin1StringView("Sep"), QLatin1StringView("Oct"),
        QLatin1StringView("Nov"), QLatin1StringView("Dec") };
    for (int m = 1; m <= 12; ++m) {
        if (t.mid(3, 3).compare(Months[std::size_t(m - 1)], Qt::CaseInsensitive) == 0) {
            const QDate date(year, m, d1 * 10 + d2);
            if (date.isValid())
                return date;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

bool earlier(const MergeKey& a, const MergeKey& b)
{
    return a.day < b.day || (a.day == b.day && a.time < b.time);
}

// Minimum tree over the keys for "the first position from l whose key is earlier than x".
class EarliestTree {
public:
    explicit EarliestTree(const std::vector<MergeKey>& keys)
        : n_(keys.size())
    {
        size_ = 1;
        while (size_ < n_)
            size_ *= 2;
        tree_.assign(2 * size_, MergeKey { INT64_MAX, 0 });
        for (std::size_t k = 0; k < n_; ++k)
            tree_[size_ + k] = keys[k];
        for (std::size_t k = size_ - 1; k >= 1; --k)
            tree_[k] = minOf(tree_[2 * k], tree_[2 * k + 1]);
    }

    void set(std::size_t pos, const MergeKey& key)
    {
        std::size_t k = size_ + pos;
        tree_[k] = key;
        for (k /= 2; k >= 1; k /= 2)
            tree_[k] = minOf(tree_[2 * k], tree_[2 * k + 1]);
    }

    // The first position >= from holding a key earlier than x, or -1.
    std::ptrdiff_t firstEarlier(std::size_t from, const MergeKey& x) const
    {
        return from >= n_ ? -1 : search(1, 0, size_, from, x);
    }

private:
    static MergeKey minOf(const MergeKey& a, const MergeKey& b) { return earlier(b, a) ? b : a; }

    std::ptrdiff_t search(std::size_t node, std::size_t lo, std::size_t hi, std::size_t from, const MergeKey& x) const
    {
        if (hi <= from || !earlier(tree_[node], x))
            return -1;
        if (hi - lo == 1)
            return std::ptrdiff_t(lo);
        const std::size_t mid = (lo + hi) / 2;
        const std::ptrdiff_t left = search(2 * node, lo, mid, from, x);
        return left >= 0 ? left : search(2 * node + 1, mid, hi, from, x);
    }

    std::size_t n_, size_;
    std::vector<MergeKey> tree_;
};

} // namespace

QString boxDateText(const QString& month, const QString& day, const QString& year)
{
    const auto m = boxValue(month), d = boxValue(day), y = boxValue(year);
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

QString proposedAspectarianName(const RangeBoxes& b, bool transitNatal, const QString& natalName, const QString& suffix)
{
    const QString range = boxDateText(b.Month, b.Day, b.Year) + QLatin1String(" to ")
        + boxDateText(b.DiurnalMonth, b.DiurnalDay, b.DiurnalYear);
    if (!transitNatal)
        return fileNamePart(range + QLatin1String("_tt") + suffix);
    return fileNamePart(range + QLatin1String(" for ") + natalName + QLatin1String("_tn") + suffix);
}

std::optional<MergeKey> mergeKey(const QString& line)
{
    const QStringView dateText = QStringView(line).mid(2, 11);
    std::optional<QDate> date = writtenDate(dateText);
    if (!date) {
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
        if (h1 >= 0 && h2 >= 0 && t[2] == u':' && m1 >= 0 && m2 >= 0)
            return MergeKey { date->toJulianDay(), double(h1 * 1000 + h2 * 100 + m1 * 10 + m2) / 100.0 };
    }
    QString time = line.mid(15, 5);
    if (time.size() >= 3)
        time[2] = u'.';
    return MergeKey { date->toJulianDay(), platform::Val(time) };
}

void exchangeSortByKey(std::vector<MergeKey>& keys, QStringList& lines)
{
    const std::size_t n = keys.size();
    if (n < 2)
        return;
    EarliestTree tree(keys);
    std::vector<std::size_t> chain;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // Pass i swaps in each later line earlier than the one held at i: the held line
        // goes to the place of the line that replaces it.
        chain.assign(1, i);
        std::size_t p = i;
        for (;;) {
            const std::ptrdiff_t j = tree.firstEarlier(p + 1, keys[p]);
            if (j < 0)
                break;
            p = std::size_t(j);
            chain.push_back(p);
        }
        if (chain.size() == 1)
            continue;
        const MergeKey lastKey = keys[chain.back()];
        const QString lastLine = lines[qsizetype(chain.back())];
        for (std::size_t m = chain.size() - 1; m >= 1; --m) {
            keys[chain[m]] = keys[chain[m - 1]];
            lines[qsizetype(chain[m])] = lines[qsizetype(chain[m - 1])];
        }
        keys[i] = lastKey;
        lines[qsizetype(i)] = lastLine;
        for (std::size_t pos : chain)
            tree.set(pos, keys[pos]);
    }
}

MergeInput readMergeFiles(const QString& folder, const QStringList& names)
{
    MergeInput in;
    for (const QString& name : names) {
        QStringList fileLines;
        try {
            fileLines = platform::readTextLines(folder + u'/' + name);
        } catch (const platform::RuntimeError&) {
            in.unreadable = name;
            return in;
        }
        for (const QString& line : std::as_const(fileLines)) {
            if (line.isEmpty() || line.left(3).toLower() == QLatin1String("geo")
                || line.left(5).toLower() == QLatin1String("helio"))
                continue;
            const auto key = mergeKey(line);
            if (!key) {
                ++in.skippedWithoutDate;
                continue;
            }
            in.lines << line;
            in.keys.push_back(*key);
        }
    }
    return in;
}

QString mergeBaseName(const QString& name)
{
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
    return a == b ? a + QLatin1String("combined.att") : QString();
}

} // namespace aspectariancalc

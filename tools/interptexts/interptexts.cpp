// Builds the interpretation data files coded_interp41.dat .. coded_interp74.dat (indexed
// form) from the meanings in this folder, with the program's own store and scrambler.
//
//   interptexts --sources <folder of points.txt, aspects.txt, advice.txt> --out <folder>
//               [--master <file>]
//
// One text per second-chart point, aspect and natal point: the 20 core points, point 20
// both as "par" (Part of Fortune) and "ver" (Vertex); the longitude files (sets 4, 6) hold
// the eleven longitude aspects, the declination and latitude files (5, 7) the parallel and
// the contra-parallel. A text is "[HEADING]", CR LF and a body composed from the meanings
// of both points, the aspect and the interpretation kind, with a rating line ("=") and the
// notice "( )" at its end; only the body is scrambled. Each file is written under a
// temporary name, read back and checked text by text, then renamed into place.
//
// With --master it also writes the master list of interpretation headings for the 20 core
// points (both charts), which the revision editor offers in interp_revisions.
#include "core/AppState.h"
#include "interpstore/InterpFiles.h"
#include "interpstore/Scrambler.h"
#include "interpstore/StoreState.h"
#include "interpstore/StringMap.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

struct Point {
    int number;
    QString shortName; // the three characters of the key
    QString heading; // the point in the heading
};

const QString CRLF = QStringLiteral("\r\n");

[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

// The meanings of every source file by key (lower case), each text on one line.
class Meanings {
public:
    void load(const QString& path)
    {
        interpstore::StringMap map;
        if (!map.ImportAscii(path))
            fail(QStringLiteral("cannot read ") + path);
        for (const QString& key : map.keys()) {
            QString text = map.GetAt(key);
            text.replace(CRLF, QStringLiteral(" "));
            texts_.insert(key.toLower(), text.trimmed());
        }
    }
    QString operator()(const QString& key) const
    {
        const auto it = texts_.constFind(key);
        if (it == texts_.cend() || it->isEmpty())
            fail(QStringLiteral("no meaning for \"") + key + QStringLiteral("\""));
        return *it;
    }
    int number(const QString& key) const
    {
        bool ok = false;
        const int v = (*this)(key).toInt(&ok);
        if (!ok)
            fail(QStringLiteral("\"") + key + QStringLiteral("\" is not a number"));
        return v;
    }

private:
    QHash<QString, QString> texts_;
};

std::vector<Point> corePoints()
{
    std::vector<Point> points;
    for (int p = 1; p <= 19; ++p)
        points.push_back({ p, interpstore::Interp_Short_Name(p), interpstore::Interp_Heading_Name(p) });
    // Point 20 is the Part of Fortune or the Vertex, by the user's switch.
    points.push_back({ 20, QStringLiteral("par"), QStringLiteral("PART OF FORTUNE") });
    points.push_back({ 20, QStringLiteral("ver"), interpstore::Interp_Heading_Name(20) });
    return points;
}

// A stable hash of the key, to pick one of the advice wordings.
unsigned keyHash(const QString& key)
{
    unsigned h = 2166136261u;
    for (const QChar c : key)
        h = (h ^ c.unicode()) * 16777619u;
    return h;
}

QString pronouns(QString phrase, bool your)
{
    phrase.replace(QStringLiteral("%p"), your ? QStringLiteral("your") : QStringLiteral("their"));
    phrase.replace(QStringLiteral("%s"), your ? QStringLiteral("you") : QStringLiteral("they"));
    phrase.replace(QStringLiteral("%o"), your ? QStringLiteral("you") : QStringLiteral("them"));
    return phrase;
}

int rating(const Meanings& m, const QString& code, const Point& a, const Point& b)
{
    const QString nature = m(code + QStringLiteral(" nature"));
    const int tones = m.number(a.shortName + QStringLiteral(" tone")) + m.number(b.shortName + QStringLiteral(" tone"));
    int r = m.number(code + QStringLiteral(" rating"));
    if (nature == QLatin1String("blend"))
        r += tones;
    else if (tones > 0)
        r += 1; // a benefic eases the contact
    else if (tones < 0 && nature != QLatin1String("easy") && nature != QLatin1String("mild"))
        r -= 1; // a malefic sharpens a tense one
    return std::clamp(r, -3, 3);
}

// The stored text's plain form: heading, CR LF, body.
QString compose(
    const Meanings& m, int set, int kind, const Point& a, int aspectNumber, const Point& b, const QString& key)
{
    const bool transit = kind >= 3;
    const QString area = kind == 1 || kind == 3 ? QStringLiteral("romance") : QStringLiteral("finance");
    const QString code = core::Tables.Aspect_Name_Codes[std::size_t(aspectNumber)];
    const QString aspect = core::Tables.Aspect_Names_Upper[std::size_t(aspectNumber)];
    const QString heading = QStringLiteral("[") + a.heading + QStringLiteral(" ") + aspect + QStringLiteral(" YOUR ")
        + b.heading + QStringLiteral("]");
    const QString nameA = m(a.shortName + QStringLiteral(" name"));
    const QString nameB = m(b.shortName + QStringLiteral(" name"));
    const QString joins = m(code + QStringLiteral(" joins"));
    const QString phraseB = pronouns(m(b.shortName + u' ' + area), true);

    QString body;
    if (transit) {
        body = QStringLiteral("Transiting ") + nameA + QStringLiteral(", ")
            + m(a.shortName + QStringLiteral(" transit ") + area) + QStringLiteral(", ") + joins
            + QStringLiteral(" your natal ") + nameB + QStringLiteral(", ") + phraseB + QStringLiteral(". It is felt ")
            + m(a.shortName + QStringLiteral(" pace")) + QStringLiteral(".");
    } else {
        body = QStringLiteral("Their ") + nameA + QStringLiteral(", ") + pronouns(m(a.shortName + u' ' + area), false)
            + QStringLiteral(", ") + joins + QStringLiteral(" your ") + nameB + QStringLiteral(", ") + phraseB
            + QStringLiteral(".");
    }
    const QString nature = m(code + QStringLiteral(" nature"));
    const QString advice = (transit ? area + QStringLiteral(" transit ") : area + u' ') + nature + u' '
        + QString::number(keyHash(key) % 2 + 1);
    body += CRLF + m(code + QStringLiteral(" text")) + u' ' + m(advice);
    if (set == interpstore::Geo_Decl_Set)
        body += CRLF + m(QStringLiteral("decl note"));
    else if (set == interpstore::Helio_Lat_Set)
        body += CRLF + m(QStringLiteral("lat note"));
    else if (set == interpstore::Helio_Long_Set)
        body += CRLF + m(QStringLiteral("helio note"));
    const int r = rating(m, code, a, b);
    body += CRLF + QStringLiteral("Rating = ") + (r > 0 ? QStringLiteral("+") : QString()) + QString::number(r)
        + QStringLiteral(" (") + m(QStringLiteral("rating ") + QString::number(r)) + QStringLiteral(")");
    body += CRLF + QStringLiteral("( )");
    return heading + CRLF + body;
}

// What every text must be: printable ASCII lines, a rating line, no characters that rich
// text reserves, and the notice only at its end.
void check(const QString& key, const QString& text)
{
    const qsizetype notice = text.indexOf(QLatin1String("( )"));
    bool printable = true;
    for (const QChar c : text)
        printable = printable && (c == u'\r' || c == u'\n' || (c.unicode() >= 32 && c.unicode() < 127));
    if (!printable || text.contains(u'\\') || text.contains(u'{') || text.contains(u'}') || !text.contains(u'=')
        || notice != text.size() - 3 || text.contains(QLatin1String("(Copyright")))
        fail(QStringLiteral("text of ") + key + QStringLiteral(" breaks the rules of the format"));
}

int buildFile(const Meanings& m, const QString& folder, int set, int kind)
{
    const bool longitude = set == interpstore::Geo_Long_Set || set == interpstore::Helio_Long_Set;
    const std::vector<Point> points = corePoints();
    struct Text {
        QString key, plain;
    };
    std::vector<Text> texts;
    for (const Point& a : points)
        for (int k = longitude ? 1 : 12; k <= (longitude ? 11 : 13); ++k)
            for (const Point& b : points) {
                const QString key
                    = QStringLiteral("T") + a.shortName + core::Tables.Aspect_Name_Codes[std::size_t(k)] + b.shortName;
                texts.push_back({ key, compose(m, set, kind, a, k, b, key) });
            }
    if (texts.size() >= 32768)
        fail(QStringLiteral("too many keys for one file"));

    // Inserted in a fixed shuffled order, the tree stays shallow while it grows.
    std::vector<std::size_t> order(texts.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    std::mt19937 random(unsigned(set * 10 + kind));
    for (std::size_t k = order.size() - 1; k > 0; --k)
        std::swap(order[k], order[random() % (k + 1)]);

    const QString name = QStringLiteral("coded_interp%1%2.dat").arg(set).arg(kind);
    const QString path = QDir(folder).filePath(name);
    const QString temporary = path + QStringLiteral(".tmp");
    QFile::remove(temporary);
    {
        interpstore::StringMap map;
        for (const std::size_t k : order) {
            const Text& t = texts[k];
            check(t.key, t.plain);
            const qsizetype close = t.plain.indexOf(u']');
            const QString body = t.plain.mid(close + 3);
            const QString scrambled = interpstore::Encrypt_Interpretation_Text(body, t.key);
            if (interpstore::Decrypt_Interpretation_Text(scrambled, t.key) != body)
                fail(QStringLiteral("text of ") + t.key + QStringLiteral(" does not unscramble"));
            map.SetAt(t.key, t.plain.left(close + 1) + CRLF + scrambled);
        }
        map.ReBalance();
        map.setFileName(temporary);
        map.setIndexed(true);
        map.WriteFile();
    }
    {
        // Read back as every lookup reads it.
        interpstore::StringMap map;
        if (!map.OpenFile(temporary, interpstore::StringMap::Access::ReadOnly) || map.count() != int(texts.size()))
            fail(name + QStringLiteral(" cannot be read back"));
        for (const Text& t : texts)
            if (map.GetAt_Decrypt(t.key) != t.plain)
                fail(name + QStringLiteral(": the text of ") + t.key + QStringLiteral(" differs when read back"));
    }
    QFile::remove(path);
    if (!QFile::rename(temporary, path))
        fail(QStringLiteral("cannot write ") + path);
    return int(texts.size());
}

// The master list of the 20 core points of both charts, one heading per line, CR LF.
void writeMasterList(const QString& path)
{
    QString selection(2 * core::Num_Points, u'0');
    for (int p = 1; p <= core::Num_Core_Points; ++p)
        selection[p - 1] = selection[core::Num_Points + p - 1] = u'1';
    QString text;
    for (const QString& line : interpstore::Master_Interp_List(selection))
        text += line + CRLF;
    QString error;
    if (!platform::writeFileWhole(path, platform::toSingleByte(text), &error))
        fail(QStringLiteral("cannot write ") + path + QStringLiteral(": ") + error);
}

} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer timer;
    timer.start();
    QString sources, out, master;
    for (int k = 1; k + 1 < argc; k += 2) {
        const QString option = QString::fromLocal8Bit(argv[k]);
        const QString value = QString::fromLocal8Bit(argv[k + 1]);
        if (option == QLatin1String("--sources"))
            sources = value;
        else if (option == QLatin1String("--out"))
            out = value;
        else if (option == QLatin1String("--master"))
            master = value;
    }
    if (sources.isEmpty() || out.isEmpty()) {
        std::fprintf(stderr, "usage: interptexts --sources <folder> --out <folder>\n");
        return 2;
    }
    try {
        Meanings meanings;
        for (const char* file : { "points.txt", "aspects.txt", "advice.txt" })
            meanings.load(QDir(sources).filePath(QLatin1String(file)));
        if (!QDir().mkpath(out))
            fail(QStringLiteral("cannot make ") + out);
        int total = 0;
        for (int set = interpstore::Geo_Long_Set; set <= interpstore::Helio_Lat_Set; ++set)
            for (int kind = 1; kind <= 4; ++kind)
                total += buildFile(meanings, out, set, kind);
        if (!master.isEmpty()) {
            if (!QDir().mkpath(QFileInfo(master).absolutePath()))
                fail(QStringLiteral("cannot make the folder of ") + master);
            writeMasterList(master);
        }
        std::printf("interptexts: 16 interpretation files, %d texts, in %.2f s\n", total, timer.elapsed() / 1000.0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "interptexts: %s\n", e.what());
        return 1;
    }
    return 0;
}

/*
 * Wraps Qt's file functions for callers that may pass "\" paths: each path is converted by
 * internalPath before Qt sees it. Listing and folder creation report by their return value, while
 * copying, deleting and measuring throw a RuntimeError with the number of the failure. Nothing is
 * kept between calls.
 */
#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace platform {

namespace {

void sortIgnoringCase(QStringList& names)
{
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        // Names equal but for case fall back to the exact comparison, so "A.dat" comes before
        // "a.dat" whatever order the folder gave them in.
        return c != 0 ? c < 0 : a < b;
    });
}

} // namespace

QString internalPath(const QString& path)
{
    QString p = path;
    p.replace(u'\\', u'/');
    return p;
}

QString joinPath(const QString& folder, const QString& name)
{
    QString f = internalPath(folder);
    QString n = internalPath(name);
    // A leading separator would make the name absolute or double the slash: "C:\data" and "\x.dat"
    // give "C:/data/x.dat". With an empty folder the name comes back without it too.
    while (n.startsWith(u'/'))
        n.remove(0, 1);
    if (f.isEmpty())
        return n;
    if (f.endsWith(u'/'))
        return f + n;
    return f + u'/' + n;
}

bool makeFolder(const QString& path)
{
    if (path.isEmpty())
        return false;
    QDir dir;
    return dir.mkpath(internalPath(path)) && QFileInfo(internalPath(path)).isDir();
}

QStringList listFiles(const QString& folder, const QStringList& patterns)
{
    QList<QRegularExpression> res;
    // The converted pattern is anchored at both ends, so "*.dat" does not match "a.dat.bak".
    for (const QString& p : patterns)
        res << QRegularExpression(
            QRegularExpression::wildcardToRegularExpression(p.trimmed()), QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    const QDir dir(internalPath(folder));
    for (const QString& name : dir.entryList(QDir::Files | QDir::NoDotAndDotDot)) {
        for (const QRegularExpression& re : res) {
            if (re.match(name).hasMatch()) {
                names << name;
                // One match is enough; going on would list a name twice when two patterns fit it.
                break;
            }
        }
    }
    sortIgnoringCase(names);
    return names;
}

QStringList listFolders(const QString& folder)
{
    QStringList names = QDir(internalPath(folder)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    sortIgnoringCase(names);
    return names;
}

void copyFile(const QString& source, const QString& destination)
{
    const QString from = internalPath(source);
    const QString to = internalPath(destination);
    if (!QFileInfo(from).isFile())
        throw RuntimeError(errFileNotFound);
    const QFileInfo target(to);
    if (!target.absoluteDir().exists())
        throw RuntimeError(errPathNotFound);
    // Must come before the removal below, which would otherwise delete the source when both paths
    // lead to the same file. A target that does not exist has an empty canonical path and never
    // equals the source's.
    if (QFileInfo(from).canonicalFilePath() == target.canonicalFilePath())
        return;
    // QFile::copy refuses to overwrite, so the old file has to go first. A folder of that name is
    // an error and is left alone.
    if (target.exists() && (target.isDir() || !QFile::remove(to)))
        throw RuntimeError(errPathFileAccess);
    if (!QFile::copy(from, to))
        throw RuntimeError(errPathFileAccess);
    // A copy of a read-only file stays writable for the program that made it.
    QFile::setPermissions(to, QFile::permissions(to) | QFile::WriteOwner);
}

void removeFile(const QString& path)
{
    const QString p = internalPath(path);
    if (!QFileInfo(p).isFile())
        throw RuntimeError(errFileNotFound);
    if (!QFile::remove(p))
        throw RuntimeError(errPathFileAccess);
}

qint64 fileLength(const QString& path)
{
    const QFileInfo info(internalPath(path));
    if (!info.isFile())
        throw RuntimeError(errFileNotFound);
    return info.size();
}

} // namespace platform

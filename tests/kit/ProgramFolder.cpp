/*
 * Gives a test a program folder of its own, filled once from the build tree's folder when the
 * object is made. Executables stay behind, small files are copied and large data files are linked.
 * Each file keeps its relative path, which write, read and exists then use to reach it.
 */
#include "tests/kit/ProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace kit {

QString buildProgramFolder()
{
    return QStringLiteral(CALVORIN_BUILD_PROGRAM_DIR);
}

ProgramFolder::ProgramFolder(Contents contents)
{
    if (contents == Empty)
        return;
    const QDir source(buildProgramFolder());
    QDirIterator it(source.path(), QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QFileInfo info(from);
        if (info.isExecutable())
            continue; // the programs themselves
        const QString rel = source.relativeFilePath(from);
        const QString to = dir_.path() + '/' + rel;
        QDir().mkpath(QFileInfo(to).path());
        // Ephemeris and interpretation files are large and only read: link them. (A test
        // that puts other bytes in their place removes the link first.)
        const bool readOnlyData
            = rel.startsWith(QLatin1String("veskeph/")) || rel.startsWith(QLatin1String("interps/"));
        // Both conditions must hold: a file of 65536 bytes under veskeph/ is still copied, one of
        // 65537 is linked.
        if (readOnlyData && info.size() > 64 * 1024)
            QFile::link(from, to);
        else
            QFile::copy(from, to);
        // A copy takes over the permissions of its source; without the owner's write bit write()
        // could not open it.
        QFile(to).setPermissions(QFile(to).permissions() | QFileDevice::WriteOwner);
    }
}

void ProgramFolder::write(const QString& relative, const QByteArray& bytes) const
{
    const QString to = file(relative);
    QDir().mkpath(QFileInfo(to).path());
    QFile f(to);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QByteArray ProgramFolder::read(const QString& relative) const
{
    QFile f(file(relative));
    // A missing file reads as empty, just like a file of no bytes; exists() tells the two apart.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool ProgramFolder::exists(const QString& relative) const
{
    return QFileInfo::exists(file(relative));
}

} // namespace kit

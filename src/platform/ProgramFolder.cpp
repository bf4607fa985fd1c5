/*
 * App_Path consults the override on each call, so setProgramFolder affects later lookups but not
 * paths already handed out.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>

namespace platform {
namespace {
QString& overrideFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString App_Path()
{
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString& folder)
{
    QString f = folder;
    // Stops at one character, so "/" stays "/" instead of becoming empty, which would cancel the
    // override.
    while (f.size() > 1 && f.endsWith('/'))
        f.chop(1);
    overrideFolder() = f;
}

QString programFile(const QString& relative)
{
    QString rel = relative;
    rel.replace('\\', '/');
    if (rel.startsWith('/'))
        return App_Path() + rel;
    return App_Path() + '/' + rel;
}

} // namespace platform

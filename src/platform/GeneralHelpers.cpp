/*
 * Stateless helpers for files, text, month lengths and message boxes. The file functions refuse
 * empty and wildcard names before asking the file system; a failed test gives false, a failed read
 * throws and a failed space query gives 0. Show_Message_Box leaves the choice of icon to
 * messageIconStyle.
 */
#include "platform/GeneralHelpers.h"

#include "platform/TextFile.h"
#include "platform/UiServices.h"

#include <QFile>
#include <QFileInfo>
#include <sys/statvfs.h>

namespace platform {

bool FileExists(const QString& FileName)
{
    if (FileName.isEmpty() || FileName.contains(u'*') || FileName.contains(u'?'))
        return false;
    // Asked of the file system, never by opening: opening a pipe would wait for a writer.
    const QFileInfo info(FileName);
    return info.isFile() && info.isReadable();
}

PathParts Split_Path(const QString& FullPath)
{
    // lastIndexOf gives -1 for a separator that is absent, so the larger index is the rightmost
    // separator of either kind, or -1 when there is none.
    const qsizetype last = std::max(FullPath.lastIndexOf(u'\\'), FullPath.lastIndexOf(u'/'));
    if (last < 0)
        return { QString(), FullPath, false };
    // "/a.txt" gives an empty folder with hasFolder true, which tells it apart from a bare
    // "a.txt".
    return { FullPath.left(last), FullPath.mid(last + 1), true };
}

QString Read_Whole_File(const QString& FileName)
{
    if (FileName.isEmpty() || FileName.contains(u'*') || FileName.contains(u'?'))
        throw RuntimeError(errFileNotFound);
    const QFileInfo info(FileName);
    if (!info.exists() || !info.isFile() || info.isHidden())
        throw RuntimeError(errFileNotFound);
    return fromSingleByte(readFileBytes(FileName));
}

QString Replace_String(const QString& Expression, const QString& Find, const QString& Replacement, std::int32_t Start,
    std::int32_t Count, std::int32_t Compare)
{
    // With no Count limit, an empty Find would match again after each insertion while the text
    // grows, and the loop would never end.
    if (Find.isEmpty() || Find == Replacement)
        return Expression;
    const Qt::CaseSensitivity cs = Compare == 1 ? Qt::CaseInsensitive : Qt::CaseSensitive;
    QString text = Expression;
    // Turns the 1-based Start into a 0-based index; values below 1 search from the beginning, and
    // one past the end replaces nothing.
    qsizetype from = std::max<std::int32_t>(Start, 1) - 1;
    std::int32_t replaced = 0;
    while (from <= text.size()) {
        const qsizetype hit = text.indexOf(Find, from, cs);
        if (hit < 0)
            break;
        text.replace(hit, Find.size(), Replacement);
        ++replaced;
        if (Count != -1 && replaced >= Count)
            break;
        // Continues behind the inserted text: replacing "a" by "aa" in "aba" gives "aabaa" and
        // stops, where searching from hit would find the new "a" forever.
        from = hit + Replacement.size();
    }
    return text;
}

QString trimBlanks(const QString& text)
{
    // The kept range is first up to but not including last; in a text of blanks the two meet and
    // the result is empty.
    qsizetype first = 0, last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

std::int16_t Days_In_Month(std::int16_t Year, std::int16_t Month)
{
    // Day 0 of the following month is the last day of this one: normalise the month
    // index (which may run outside 1..12) into a year and a month.
    const long index = long(Year) * 12 + (long(Month) - 1);
    // Rounds down for negative indexes too. Year 0, month 0 has index -1, giving year -1 and month
    // 12; plain division would give year 0 and month 0, and lengths would be read before its
    // start.
    const long year = index >= 0 ? index / 12 : -((-index + 11) / 12);
    const long month = index - year * 12 + 1;
    static const int lengths[12] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    if (month == 2) {
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    return std::int16_t(lengths[month - 1]);
}

std::int64_t Get_Disk_Free_Space(const QString& Path)
{
    if (Path.isEmpty())
        return 0;
    struct statvfs fs { };
    if (statvfs(QFile::encodeName(Path).constData(), &fs) != 0)
        return 0;
    // f_bavail counts blocks of f_frsize bytes; both are widened first so that the product is
    // computed in 64 bits.
    return std::int64_t(fs.f_bavail) * std::int64_t(fs.f_frsize);
}

int messageIconStyle(const QString& IconName)
{
    if (IconName == u"vbCritical")
        return vbCritical;
    if (IconName == u"vbQuestion")
        return vbQuestion;
    if (IconName == u"vbExclamation")
        return vbExclamation;
    return vbInformation;
}

void Show_Message_Box(const QString& Prompt, const QString& IconName, const QString& Title)
{
    MsgBox(Prompt, vbOKOnly | messageIconStyle(IconName), Title);
}

} // namespace platform

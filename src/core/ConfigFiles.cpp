/*
 * Loads the start-up configuration into the globals Config, Printout and Messages, and returns the
 * date order to the caller. Each reader gets its lines through configio::readLines, where no value
 * means the file could not be read; it then keeps the defaults or writes a starter file.
 * Set_Global_Defaults has to come first, since it replaces Config as a whole and would discard
 * capacities that Read_Arrays_File had taken.
 */
#include "core/ConfigFiles.h"

#include "core/AppState.h"
#include "core/ConfigIo.h"
#include "platform/Conversions.h"
#include "platform/ProgramFolder.h"

namespace core {
namespace {

// Blanks only, as the runtime's Trim removes them (tabs stay).
QString trimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == QLatin1Char(' '))
        ++begin;
    // Stopping at begin makes a text of blanks only come out empty.
    while (end > begin && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

void Set_Global_Defaults()
{
    Config = {};
}

void Read_Arrays_File()
{
    const QString path = platform::programFile(Arrays_File_Name);
    const auto lines = configio::readLines(path);
    if (!lines) {
        configio::writeLines(path,
            { QStringLiteral("Num_Aspects=") + QString::number(Config.Num_Aspects),
                QStringLiteral("num_synchs_syms_allowed_in_array=")
                    + QString::number(Config.num_synchs_syms_allowed_in_array) });
        return;
    }
    for (const QString& raw : *lines) {
        const QString line = trimBlanks(raw);
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const double number = platform::Val(eq < 0 ? line : line.mid(eq + 1));
        bool ok = false;
        // 70000 does not fit 16 bits and clears ok; -5 converts but fails the range test below.
        // Either way the capacity in force stays.
        const std::int16_t value = platform::CInt(number, &ok);
        // A capacity sizes arrays: an overflowing or negative value would break them.
        const bool usable = ok && value >= 0;
        if (line.startsWith(QLatin1String("Num_Aspects"))) {
            if (usable)
                Config.Num_Aspects = value;
        } else if (line.startsWith(QLatin1String("num_synchs_syms_allowed_in_array"))) {
            if (usable)
                Config.num_synchs_syms_allowed_in_array = value;
        }
    }
}

void Read_Printout_Info_File()
{
    Printout = {};
    const auto lines = configio::readLines(platform::programFile(Printout_Info_File_Name));
    if (!lines)
        return;
    const QStringList& l = *lines;
    // value() gives an empty string past the end of the list, so a file with fewer than three
    // lines needs no check.
    Printout.Printout_Heading_1 = l.value(0);
    Printout.Printout_Heading_2 = l.value(1);
    Printout.Printout_Heading_3 = l.value(2);
    QString text;
    for (qsizetype i = 3; i < l.size() && i < 3 + 200; ++i)
        text += l[i] + QStringLiteral("\r\n");
    Printout.Printout_Heading_Text = text;
}

void Read_Error_Message_File()
{
    Messages = {};
    const auto lines = configio::readLines(platform::programFile(Error_Message_File_Name));
    QStringList list { QString() };
    if (lines) {
        for (const QString& raw : *lines) {
            const QString line = trimBlanks(raw);
            if (line.isEmpty() || line == Config.Error_Message_Separator)
                continue;
            if (line.startsWith(QLatin1Char('*')) && line.endsWith(QLatin1Char('*')))
                continue;
            list.append(line);
        }
    }
    // Counted before the spare element goes on and without element 0: two messages give a list of
    // four and a count of 2.
    Messages.Error_Message_Count = int(list.size()) - 1;
    list.append(QString());
    Messages.Error_Messages = list;
}

bool Read_Date_Style_File()
{
    const QString path = platform::programFile(Date_Style_File_Name);
    const auto lines = configio::readLines(path);
    if (!lines) {
        configio::writeLines(path, { QStringLiteral("American") });
        return true;
    }
    const QString first = lines->value(0);
    // Blanks and case are forgiven for the word but not for the digit: " AMERICAN " gives true, "
    // 1" gives false.
    return trimBlanks(first).toLower() == QLatin1String("american") || first == QLatin1String("1");
}

} // namespace core

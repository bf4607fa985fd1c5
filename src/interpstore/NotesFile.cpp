/*
 * Writes and reads the scrambled notes format in memory, Notes_File_Bytes putting a fresh seed
 * before the scrambled text and Notes_File_Text taking it back to unscramble, with the seed left
 * in the shared Scrambler state, whose alphabet index must already be set for the file.
 */
#include "interpstore/NotesFile.h"

#include "interpstore/Scrambler.h"
#include "interpstore/StoreState.h"

namespace interpstore {
namespace {

const QString CRLF = QStringLiteral("\r\n");

} // namespace

QString Notes_Plain_Content(const QString& chartLines, const QString& notes)
{
    return chartLines + QLatin1String(Notes_Start_Marker) + CRLF + notes + CRLF + QLatin1String(Notes_End_Marker)
        + CRLF;
}

QByteArray Notes_File_Bytes(const QString& plain)
{
    Make_Random_Encryption_Seed();
    const QString seed = Scrambler.Scrambler_Seed;
    return platform::toSingleByte(seed + CRLF + Encrypt_Decrypt_Text(plain, seed, 0) + CRLF);
}

QString Notes_File_Text(const QByteArray& bytes)
{
    const QString text = platform::fromSingleByte(bytes);
    Scrambler.Scrambler_Seed = text.left(12);
    if (text.size() <= 14)
        return QString();
    // The part handed over still ends in the file's CR LF, which mode 1 leaves out of its length.
    return Encrypt_Decrypt_Text(text.mid(14), Scrambler.Scrambler_Seed, 1) + CRLF;
}

QString Notes_After_Chart_Block(platform::TextReader& in)
{
    QString notes;
    while (!in.atEnd()) {
        const QString line = in.lineInput();
        if (line != QLatin1String(Notes_Start_Marker) && line != QLatin1String(Notes_End_Marker))
            notes += line + CRLF;
    }
    return notes;
}

} // namespace interpstore

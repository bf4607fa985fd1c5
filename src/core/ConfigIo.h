#pragma once
// Reading and writing of the shell's small text files over the runtime's text files:
// a missing or unreadable file is a normal case here (the defaults stay), not an error.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace core::configio {

// The lines of a text file; nullopt when it cannot be read.
std::optional<QStringList> readLines(const QString& path);

// Writes each line followed by CR LF, or the bytes as they are, as the whole new file
// (temporary file, then rename). False when the file cannot be written (why, when given,
// gets the reason).
bool writeLines(const QString& path, const QStringList& lines);
bool writeBytes(const QString& path, const QByteArray& bytes, QString* why = nullptr);

} // namespace core::configio

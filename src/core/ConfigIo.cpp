/*
 * Gives callers plain results for small files: an empty optional for one that is missing or fails
 * to read, and a success flag for a write.
 */
#include "core/ConfigIo.h"

#include "platform/GeneralHelpers.h"
#include "platform/TextFile.h"

namespace core::configio {

std::optional<QStringList> readLines(const QString& path)
{
    if (!platform::FileExists(path))
        return std::nullopt;
    // A file that exists can still fail to be read; the exception becomes the same empty result.
    try {
        return platform::readTextLines(path);
    } catch (const platform::RuntimeError&) {
        return std::nullopt;
    }
}

bool writeLines(const QString& path, const QStringList& lines)
{
    platform::TextWriter writer(path);
    for (const QString& line : lines)
        writer.line(line);
    return writer.commit(nullptr);
}

bool writeBytes(const QString& path, const QByteArray& bytes, QString* why)
{
    return platform::writeFileWhole(path, bytes, why);
}

} // namespace core::configio

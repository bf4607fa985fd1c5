/*
 * Turns the state of a path into a refusal, and a refusal into a message. pickFile runs the
 * dialog, passes the answer through pickedFileReadable when the request sets a read limit, and
 * writes through the request's pointers only after that. tellFileNotRead serves the later stage,
 * when a reader has already thrown, and asks pickedFileRefusal again for a reason. A check holds
 * only for the moment it is made, so a reader still needs its own error handling.
 */
#include "platform/PickedFiles.h"

#include "platform/GeneralHelpers.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

FileRefusal refusal(FileRefusal::Kind kind, const QString& reason, qint64 size = -1)
{
    return { kind, reason, size };
}

QString kindReason(mode_t mode)
{
    if (S_ISFIFO(mode))
        return QStringLiteral("it is a pipe (FIFO), not an ordinary file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("it is a device, not an ordinary file");
    if (S_ISSOCK(mode))
        return QStringLiteral("it is a socket, not an ordinary file");
    return QStringLiteral("it is not an ordinary file");
}

} // namespace

std::optional<FileRefusal> pickedFileRefusal(const QString& path, qint64 limit)
{
    using Kind = FileRefusal::Kind;
    const QByteArray name = QFile::encodeName(path);
    struct stat st { };
    if (path.isEmpty() || ::stat(name.constData(), &st) != 0) {
        // An empty path never reaches stat, so errno would be left from some earlier call; ENOENT
        // stands in for it.
        const int error = path.isEmpty() ? ENOENT : errno;
        // ENOTDIR means a parent in the path is not a folder, as in "a.txt/b", so nothing can
        // exist there. A link to nothing also ends here, since stat follows links.
        if (error == ENOENT || error == ENOTDIR)
            return refusal(Kind::Missing, QStringLiteral("it does not exist"));
        return refusal(Kind::Unreadable, qt_error_string(error));
    }
    if (S_ISDIR(st.st_mode))
        return refusal(Kind::Folder, QStringLiteral("it is a folder"));
    if (!S_ISREG(st.st_mode))
        return refusal(Kind::NotOrdinary, kindReason(st.st_mode));
    // Opened without waiting, only to learn whether it may be read.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return refusal(Kind::Unreadable, qt_error_string(errno));
    struct stat opened { };
    // The path may name something else by the time it is opened, so the type is tested again on
    // the descriptor.
    const bool ordinary = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
    ::close(fd);
    if (!ordinary)
        return refusal(Kind::NotOrdinary, kindReason(opened.st_mode));
    // A size equal to the limit passes: with a limit of 1000, 1000 bytes are accepted and 1001
    // refused.
    if (qint64(st.st_size) > limit)
        return refusal(Kind::TooLarge, QStringLiteral("it is too large"), qint64(st.st_size));
    return std::nullopt;
}

void tellFileRefused(const QString& path, const FileRefusal& refused, qint64 limit)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (refused.kind != FileRefusal::Kind::TooLarge) {
        // Both values go into one arg call, so a "%2" inside the path is not taken for a
        // placeholder.
        MsgBox(QStringLiteral("The file %1 was not read: %2.").arg(shown, refused.reason), vbExclamation,
            QStringLiteral("File not read"));
        return;
    }
    // The sizes in bytes: a file one byte over the limit must read as over it.
    constexpr double MB = 1024.0 * 1024.0;
    // A fixed locale groups digits the same way on every system: 1048577 reads "1,048,577".
    const QLocale grouped(QLocale::English, QLocale::UnitedStates);
    const QString holds = refused.size >= 0 ? QStringLiteral("it holds %1 bytes").arg(grouped.toString(refused.size))
                                            : QStringLiteral("it gave more bytes than its size said");
    MsgBox(QStringLiteral("The file %1 is too large to load: %2, and files of this kind are read up to %3 MB (%4 "
                          "bytes). It was not read.")
               .arg(shown, holds, QString::number(double(limit) / MB, 'g', 6), grouped.toString(limit)),
        vbExclamation, QStringLiteral("File too large"));
}

bool pickedFileReadable(const QString& path, qint64 limit)
{
    const std::optional<FileRefusal> refused = pickedFileRefusal(path, limit);
    if (!refused || refused->kind == FileRefusal::Kind::Missing)
        return true;
    tellFileRefused(path, *refused, limit);
    return false;
}

void tellFileNotRead(const QString& path, const RuntimeError& error)
{
    // Tested first because a file that reports 0 bytes and gives more would pass the check below.
    // The size stays -1, which selects the wording without a byte count.
    if (const auto* tooLarge = dynamic_cast<const FileTooLarge*>(&error)) {
        tellFileRefused(path, refusal(FileRefusal::Kind::TooLarge, QString()), tooLarge->limit());
        return;
    }
    // What the file system shows now names the fault better than the error's number.
    if (const std::optional<FileRefusal> refused = pickedFileRefusal(path, Any_Size)) {
        tellFileRefused(path, *refused, Any_Size);
        return;
    }
    tellFileRefused(path, refusal(FileRefusal::Kind::Unreadable, error.description()), Any_Size);
}

std::optional<QString> chosenFolder(const QString& path)
{
    const PathParts parts = Split_Path(path);
    if (!parts.hasFolder)
        return std::nullopt;
    // For "/a.txt" an empty folder part becomes "/", so the root is not confused with no folder.
    return parts.folder.isEmpty() && path.startsWith(u'/') ? QStringLiteral("/") : parts.folder;
}

std::optional<QString> pickFile(CommonDialog& dialog, const FileRequest& request)
{
    // Lives until the function returns, so it spans both the dialog and a refusal's message.
    std::optional<DialogsOver> over;
    if (request.over)
        over.emplace(request.over);
    dialog.CancelError = true;
    dialog.DialogTitle = request.title;
    dialog.DefaultExt = request.defaultExt;
    dialog.InitDir = request.initDir;
    dialog.FileName = request.fileName;
    dialog.Filter = request.filter;
    dialog.FilterIndex = 1;
    dialog.Flags = request.flags;
    const std::optional<QString> chosen = dialog.chooseFile(request.kind);
    if (!chosen)
        return std::nullopt;
    // A missing file passes this check and is kept like any other.
    if (request.reads && !pickedFileReadable(*chosen, *request.reads))
        return std::nullopt;
    if (request.path)
        *request.path = *chosen;
    const PathParts parts = Split_Path(*chosen);
    if (request.name)
        *request.name = parts.name;
    if (request.folder)
        *request.folder = chosenFolder(*chosen).value_or(*request.folder);
    return chosen;
}

} // namespace platform

#pragma once
// Files the user picks in a file dialog, asked one way: pickFile shows the dialog the
// command uses over the window that asked, checks a file that is to be read before its
// reader opens it (an ordinary file, not a folder, pipe, device or socket, that may be read
// and is no longer than that reader takes) and only then keeps the answer where the command
// remembers it. A file that cannot be read is named in a message with the reason, at once
// (the file system is asked, the file never waited on), and nothing changes.
#include "platform/RuntimeError.h"
#include "platform/UiServices.h"

#include <QString>
#include <limits>
#include <optional>

namespace platform {

// The limit of a reader that takes a file of any size (one that streams it, or reads
// records where it needs them).
inline constexpr qint64 Any_Size = std::numeric_limits<qint64>::max();

// Why a reader that takes at most `limit` bytes cannot read a file.
struct FileRefusal {
    enum class Kind { Missing, Folder, NotOrdinary, Unreadable, TooLarge };
    Kind kind = Kind::Missing;
    QString reason; // for the message: "it is a folder", "it is a pipe (FIFO), not an ordinary file", ...
    qint64 size = -1; // TooLarge: the bytes the file system reports, or -1 when it gave more than it said
};

// The refusal of the file at path, or nothing when it may be read: asked of the file system
// (the file is opened without waiting, to learn whether it may be read, and closed again).
std::optional<FileRefusal> pickedFileRefusal(const QString& path, qint64 limit);
// The message for a refusal: "File too large" with the file's size and the limit, else
// "File not read" with the reason; both name the file.
void tellFileRefused(const QString& path, const FileRefusal& refusal, qint64 limit);

// pickedFileRefusal with its message: false, after the message, when a file that is there
// is refused. A missing file passes: what it means is the command's (it makes the file,
// says nothing, or has its own message).
bool pickedFileReadable(const QString& path, qint64 limit);

// The message for a read of a picked file that failed (the errors of readFileBytes and the
// other readers of platform/TextFile.h): "File too large" for FileTooLarge, else "File not
// read" with the error's description.
void tellFileNotRead(const QString& path, const RuntimeError& error);

// A file dialog as a command shows it, and where its answer is kept.
struct FileRequest {
    DialogKind kind = DialogKind::Open;
    QString title {};
    QString defaultExt {};
    QString initDir {}; // a folder, or a file whose folder the dialog opens in
    QString fileName {}; // the name proposed
    QString filter {}; // "Desc (*.opt) | *.opt"; the first entry is chosen
    long flags = 2050; // ask before replacing a file; the path must exist
    // Where the answer is kept, each when given: the chosen path, its name and its folder
    // (a path without a folder keeps the folder remembered). Nothing is kept on cancel or
    // when the file is refused.
    QString* path = nullptr;
    QString* name = nullptr;
    QString* folder = nullptr;
    // For a file that is to be read: the most bytes its reader takes (Any_Size for one that
    // takes any), against which the chosen file is checked (pickedFileReadable) before it is
    // kept. Nothing for a file to be written or a folder to be chosen.
    std::optional<qint64> reads {};
    // The window that asked: the dialog and the message of a refusal open over it
    // (nullptr: over the window the user is in).
    QObject* over = nullptr;
};

// Shows `dialog` as the request says (cancelling reported, the first filter chosen) and
// returns the chosen path, or nothing when the user cancelled or the file was refused.
std::optional<QString> pickFile(CommonDialog& dialog, const FileRequest& request);

// The folder part of a chosen path: "/" for a file in the root folder, nothing when the
// path names no folder.
std::optional<QString> chosenFolder(const QString& path);

} // namespace platform

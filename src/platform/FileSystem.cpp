#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

void sortIgnoringCase(QStringList& names)
{
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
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
    for (const QString& p : patterns)
        res << QRegularExpression(
            QRegularExpression::wildcardToRegularExpression(p.trimmed()), QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    const QDir dir(internalPath(folder));
    for (const QString& name : dir.entryList(QDir::Files | QDir::NoDotAndDotDot)) {
        for (const QRegularExpression& re : res) {
            if (re.match(name).hasMatch()) {
                names << name;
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
    if (QFileInfo(from).canonicalFilePath() == target.canonicalFilePath())
        return;
    if (target.isDir())
        throw RuntimeError(errPathFileAccess);
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        throw RuntimeError(errPathFileAccess, in.errorString());
    // A copy of a read-only file stays writable for the program that made it: the new
    // file gets the writer's usual permissions, not the source's.
    WholeFileWriter out(to);
    bool ok = out.open();
    while (ok && !in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            throw RuntimeError(errPathFileAccess, in.errorString());
        ok = out.write(chunk);
    }
    if (!ok || !out.commit())
        throw RuntimeError(out.errorNumber(), out.errorText());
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

// ---- whole-file replacement ----

namespace {

const QString Temporary_Prefix = QStringLiteral(".calvtmp-");

const QRegularExpression& temporaryNamePattern()
{
    static const QRegularExpression re(QStringLiteral("^\\.calvtmp-(\\d{1,10})-[0-9a-z]{6}-.+$"));
    return re;
}

bool processRunning(qint64 pid)
{
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// Writes all of size bytes to the descriptor, in pieces the system takes; 0, or the
// system's error (a write that takes nothing counts as a full disk).
int writeAllToDescriptor(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(std::min<qint64>(size, 1 << 30)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : ENOSPC;
        data += n;
        size -= n;
    }
    return 0;
}

// The runtime's error number for the system's error of a file operation: 61 for a full
// disk (or a file past its size limit), 70 when access is refused, 76 for a missing
// folder, 75 otherwise.
int runtimeErrorOfSystem(int systemError)
{
    return systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG ? int(errDiskFull)
        : systemError == EACCES || systemError == EPERM || systemError == EROFS   ? int(errPermissionDenied)
        : systemError == ENOENT || systemError == ENOTDIR                         ? int(errPathNotFound)
                                                                                  : int(errPathFileAccess);
}

} // namespace

QString temporaryFileName(const QString& fileName)
{
    static const char letters[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    QString tag;
    for (int i = 0; i < 6; ++i)
        tag += QLatin1Char(letters[QRandomGenerator::system()->bounded(36)]);
    // The original name only helps a person recognise the file: cut to stay well within
    // the file system's name length.
    return Temporary_Prefix + QString::number(::getpid()) + u'-' + tag + u'-' + fileName.left(100);
}

namespace {

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// How long a temporary file nobody holds, named after a process running here, is left
// alone after its last change. A writer of this build holds its file from the moment it
// makes it (one that loses it to a clean-up before its lock makes another), so the wait
// is only for writers that take no lock (older builds): they change their file while they
// write. The number in a name does not say who is alive: a writer that died in another
// PID namespace left the number it had there, which may belong to any process here.
constexpr std::int64_t Unheld_Grace_Seconds = 60;

bool changedWithinGrace(const struct stat& st)
{
    const std::int64_t now = std::int64_t(std::time(nullptr));
    return std::int64_t(st.st_mtime) > now - Unheld_Grace_Seconds;
}

// Removes one temporary file of a whole-file writer when no writer holds it. A writer
// holds an exclusive lock on its temporary file from making it to renaming it, in any
// process, PID namespace or machine sharing the folder (the lock is the file's, not the
// process's, and ends with the process); the lock taken here keeps a writer from taking
// the file meanwhile, and a writer that finds its new file gone makes another. So a file
// nobody holds is removed whatever process id its name carries: at once when that process
// has ended here or is this one, after Unheld_Grace_Seconds unchanged when it runs here.
// Where the file system keeps no locks the process id is all there is: a file whose
// process runs here stays (this process's own only at start-up, with ownToo).
bool removeUnheldTemporaryFile(const QByteArray& path, qint64 pid, bool ownToo)
{
    const qint64 self = ::getpid();
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool removed = false;
    struct stat held {
    }, named {};
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode)) {
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        const bool lockless = !locked && errno != EWOULDBLOCK && errno != EINTR;
        bool stale = false; // held by a writer: stays
        if (locked)
            stale = pid == self || !processRunning(pid) || !changedWithinGrace(held);
        else if (lockless)
            stale = pid == self ? ownToo : !processRunning(pid);
        if (stale && ::lstat(path.constData(), &named) == 0 && sameFile(held, named))
            removed = ::unlink(path.constData()) == 0;
    }
    ::close(fd);
    return removed;
}

// Removes the temporary files of whole-file writers in folder alone that no writer holds
// (removeUnheldTemporaryFile; ownToo as there). Only the names are
// read: other files cost a comparison of their first bytes, and only ordinary files are
// removed.
int removeEndedWritersFiles(const QString& folder, bool ownToo)
{
    const QByteArray encoded = QFile::encodeName(folder);
    DIR* dir = ::opendir(encoded.constData());
    if (!dir)
        return 0;
    const QByteArray prefix = Temporary_Prefix.toLatin1();
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, prefix.constData(), std::size_t(prefix.size())) != 0)
            continue;
        const auto match = temporaryNamePattern().match(QFile::decodeName(entry->d_name));
        if (!match.hasMatch())
            continue;
        if (removeUnheldTemporaryFile(encoded + '/' + entry->d_name, match.captured(1).toLongLong(), ownToo))
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

// Before a writer adds its temporary file to folder: the files of ended runs there are
// removed, at most once a second for a folder, so a run that writes thousands of files
// into one folder reads its names only now and then. The first write into a folder in a
// run always looks.
void removeEndedWritersFilesBefore(const QString& folder)
{
    using Clock = std::chrono::steady_clock;
    static constexpr auto Interval = std::chrono::seconds(1);
    static std::mutex guard;
    static QHash<QString, Clock::time_point> lastLook;
    const Clock::time_point now = Clock::now();
    {
        const std::lock_guard<std::mutex> lock(guard);
        const auto it = lastLook.constFind(folder);
        if (it != lastLook.cend() && now - *it < Interval)
            return;
        if (lastLook.size() >= 1024)
            lastLook.removeIf([now](const auto& entry) { return now - entry.value() >= Interval; });
        lastLook.insert(folder, now);
    }
    removeEndedWritersFiles(folder, false);
}

} // namespace

int removeStaleTemporaryFiles(const QString& folder, int depth)
{
    const QDir dir(internalPath(folder));
    if (folder.isEmpty() || !dir.exists())
        return 0;
    int removed = removeEndedWritersFiles(dir.path(), true);
    if (depth > 0) {
        for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks))
            removed += removeStaleTemporaryFiles(dir.filePath(sub), depth - 1);
    }
    return removed;
}

WholeFileWriter::WholeFileWriter(const QString& path)
    : path_(internalPath(path))
{ }

WholeFileWriter::~WholeFileWriter()
{
    discard();
}

bool WholeFileWriter::fail(int number, const QString& text)
{
    errorNumber_ = number;
    errorText_ = text;
    discard();
    return false;
}

bool writeAllTo(QFileDevice& file, const char* data, qint64 size, QString* errorText)
{
    while (size > 0) {
        // Qt reports a short write as written without an error; the next one fails and
        // says why.
        const qint64 n = file.write(data, size);
        if (n <= 0) {
            if (errorText)
                *errorText = file.error() != QFileDevice::NoError ? file.errorString() : qt_error_string(ENOSPC);
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

bool WholeFileWriter::failFromSystem(int systemError)
{
    return fail(runtimeErrorOfSystem(systemError), qt_error_string(systemError));
}

void WholeFileWriter::discard()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temporary_.isEmpty())
        ::unlink(QFile::encodeName(temporary_).constData());
    temporary_.clear();
}

bool WholeFileWriter::open()
{
    discard();
    if (path_.isEmpty())
        return fail(errBadFileName, RuntimeError::standardDescription(errBadFileName));
    QFileInfo info(path_);
    if (info.isSymLink()) {
        path_ = info.symLinkTarget();
        info = QFileInfo(path_);
    }
    if (!info.absoluteDir().exists())
        return fail(errPathNotFound,
            RuntimeError::standardDescription(errPathNotFound) + QStringLiteral(": ") + info.absolutePath());
    if (info.isDir())
        return fail(
            errPathFileAccess, RuntimeError::standardDescription(errPathFileAccess) + QStringLiteral(": ") + path_);
    if (info.exists() && !info.isWritable())
        return fail(
            errPermissionDenied, RuntimeError::standardDescription(errPermissionDenied) + QStringLiteral(": ") + path_);
    // A run killed in the middle of a save left its temporary file here: gone before this
    // writer adds one.
    removeEndedWritersFilesBefore(info.absolutePath());
    // The replacement keeps the permissions of the file it replaces. A new file gets the
    // usual ones: read and write less the process's mask (or the folder's default access
    // list), which the system applies when it creates the file with 0666; fchmod would
    // ignore the mask.
    struct stat old { };
    const QByteArray target = QFile::encodeName(path_);
    const bool replacing = ::stat(target.constData(), &old) == 0;
    for (int attempt = 0; attempt < 20; ++attempt) {
        const QString candidate = info.absoluteDir().filePath(temporaryFileName(info.fileName()));
        const QByteArray name = QFile::encodeName(candidate);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replacing ? 0600 : 0666);
        if (fd < 0) {
            if (errno != EEXIST)
                return failFromSystem(errno);
            continue;
        }
        // Held for the writer's whole life, so that no clean-up (of any process) removes it.
        // A clean-up that came between the making and the lock holds it or took it away:
        // the writer leaves it and makes another. Where the file system has no locks the
        // writer goes on without one.
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        const bool lockless = !locked && errno != EWOULDBLOCK && errno != EINTR;
        struct stat held {
        }, named {};
        const bool kept = ::fstat(fd, &held) == 0 && ::lstat(name.constData(), &named) == 0 && sameFile(held, named);
        if (!kept || (!locked && !lockless)) {
            if (kept)
                ::unlink(name.constData());
            ::close(fd);
            continue;
        }
        fd_ = fd;
        temporary_ = candidate;
        written_ = writeBackStarted_ = 0;
        if (replacing && ::fchmod(fd_, old.st_mode & 07777) != 0 && errno != EPERM)
            return failFromSystem(errno);
        return true;
    }
    return failFromSystem(EEXIST);
}

bool WholeFileWriter::write(const char* data, qint64 size)
{
    if (fd_ < 0)
        return errorNumber_ != 0 ? false : fail(errBadFileMode, RuntimeError::standardDescription(errBadFileMode));
    const int error = writeAllToDescriptor(fd_, data, size);
    if (error != 0)
        return failFromSystem(error);
    written_ += size;
    startWriteBack();
    return true;
}

// A long file's bytes set out for the disk while it is written, some megabytes at a time,
// so the flush before the rename waits for the last of them only: a research summary of
// 30 MB written record by record would otherwise wait at its end for all of them. Only a
// start (the system writes the pages meanwhile); what fails shows at the flush.
void WholeFileWriter::startWriteBack()
{
#ifdef __linux__
    constexpr qint64 Write_Back_Step = qint64(4) << 20;
    if (written_ - writeBackStarted_ < Write_Back_Step)
        return;
    ::sync_file_range(fd_, writeBackStarted_, written_ - writeBackStarted_, SYNC_FILE_RANGE_WRITE);
    writeBackStarted_ = written_;
#endif
}

bool WholeFileWriter::commit()
{
    if (fd_ < 0)
        return errorNumber_ != 0 ? false : fail(errBadFileMode, RuntimeError::standardDescription(errBadFileMode));
    // Only a file whose bytes have all reached the disk replaces the old one: the flush
    // is where a full disk shows on file systems that delay allocation.
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != ENOTSUP)
        return failFromSystem(errno);
    // The lock stays with a second descriptor of the file until the rename is done: the
    // writing one is closed first, so that a failure to close still keeps the old file.
    const int holder = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    if (holder < 0)
        return failFromSystem(errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) {
        const int error = errno;
        ::close(holder);
        return failFromSystem(error);
    }
    const bool renamed = ::rename(QFile::encodeName(temporary_).constData(), QFile::encodeName(path_).constData()) == 0;
    const int error = errno;
    ::close(holder);
    if (!renamed)
        return failFromSystem(error);
    temporary_.clear();
    return true;
}

} // namespace platform

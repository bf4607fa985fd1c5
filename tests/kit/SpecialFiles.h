#pragma once
// Files that are not what their size says, for tests of the readers of picked files:
//
//   kit::FedPipe pipe(dir.filePath("export.csv"), 40 << 20);  // a FIFO a thread writes
//                                                             // 40 MB into, once read
//   ... pick pipe.path() ...
//   EXPECT_LT(pipe.release(), 64 * 1024);   // what any reader took of it
//
//   if (auto endless = kit::endlessEmptyFile())   // a file reporting size 0 that gives
//       ...                                       // more than any reader takes
//   kit::bytesReadByProcess()                     // to see how much a reader read
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <pthread.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace kit {

// A FIFO at path with a thread that writes `bytes` into it as soon as something opens it
// for reading. release() ends the writer (it opens and closes the reading end itself, so a
// writer that nothing read stops at once) and gives how many bytes it wrote: what the
// readers took, and at most a pipe's buffer more.
class FedPipe {
public:
    FedPipe(const QString& path, qint64 bytes)
        : path_(path)
    {
        made_ = ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
        if (!made_)
            return;
        writer_ = std::thread([this, bytes] {
            // A write after the readers have gone fails with EPIPE rather than ending the test.
            sigset_t pipeSignal;
            sigemptyset(&pipeSignal);
            sigaddset(&pipeSignal, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
            const int fd = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_CLOEXEC);
            opened_ = true;
            opened_.notify_all();
            if (fd < 0)
                return;
            const QByteArray block(64 * 1024, 'x');
            while (written_ < bytes) {
                const ssize_t n
                    = ::write(fd, block.constData(), size_t(std::min<qint64>(block.size(), bytes - written_)));
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    break;
                written_ += n;
            }
            ::close(fd);
        });
    }
    ~FedPipe() { release(); }
    FedPipe(const FedPipe&) = delete;
    FedPipe& operator=(const FedPipe&) = delete;

    bool made() const { return made_; }
    const QString& path() const { return path_; }

    qint64 release()
    {
        if (writer_.joinable()) {
            // The reading end stays open until the writer has opened its end (which it
            // does now, if it was waiting or had not begun), then closes: its next write
            // fails, and it ends.
            const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            opened_.wait(false);
            if (fd >= 0)
                ::close(fd);
            writer_.join();
        }
        return written_;
    }

private:
    QString path_;
    bool made_ = false;
    std::atomic<bool> opened_ { false };
    std::atomic<qint64> written_ { 0 };
    std::thread writer_;
};

// A file the file system reports as empty that gives far more when read (the page map of
// this process, 8 bytes for every page of its address space); nothing where there is none.
inline std::optional<QString> endlessEmptyFile()
{
    const QString path = QStringLiteral("/proc/self/pagemap");
    QFile f(path);
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() != 0 || !f.open(QIODevice::ReadOnly)
        || f.read(16).size() != 16)
        return std::nullopt;
    return path;
}

// The bytes this process has read so far (all its threads), as the system counts them.
inline std::optional<qint64> bytesReadByProcess()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return std::nullopt;
}

} // namespace kit

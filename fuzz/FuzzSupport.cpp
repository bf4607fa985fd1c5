#include "fuzz/FuzzSupport.h"

#include "core/AppState.h"
#include "engine/EngineState.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace fuzz {

const QString& programFolder()
{
    static const QString folder = [] {
        // Memory-backed when the system has it: a harness writes its file millions of times.
        const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        static auto dir = std::make_unique<QTemporaryDir>(base + QStringLiteral("/calvorin-fuzz-XXXXXX"));
        dir->setAutoRemove(true);
        QDir(dir->path()).mkpath(QStringLiteral("veskeph"));
        platform::setProgramFolder(dir->path());
        // Messages would flood the output at a million inputs: answered at once, unseen.
        platform::UiHandlers quiet;
        quiet.msgBox = [](const QString&, int style, const QString&) {
            return platform::msgBoxButtons(style) == platform::vbYesNo
                    || platform::msgBoxButtons(style) == platform::vbYesNoCancel
                ? int(platform::vbYes)
                : int(platform::vbOK);
        };
        quiet.inputBox = [](const QString&, const QString&, const QString&) { return std::optional<QString>(); };
        quiet.commonDialog = [](platform::DialogKind, platform::CommonDialog&) { return false; };
        platform::uiHandlers() = quiet;
        return dir->path();
    }();
    return folder;
}

QByteArray bytesOf(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

namespace {

// A file a harness writes once per input: its path, and its name as the system takes it,
// its folder made on first use. Kept per relative name, so that an input costs one open,
// one write and one close, nothing else.
struct PlacedFile {
    QString path;
    QByteArray encoded;
};

const PlacedFile& placedFile(const QString& relative)
{
    static QHash<QString, PlacedFile> files;
    const auto found = files.constFind(relative);
    if (found != files.cend())
        return *found;
    const QString path = programFolder() + u'/' + relative;
    QDir().mkpath(QFileInfo(path).path());
    return *files.insert(relative, PlacedFile { path, QFile::encodeName(path) });
}

} // namespace

QString placeProgramFile(const QString& relative, const std::uint8_t* data, std::size_t size)
{
    const PlacedFile& file = placedFile(relative);
    const int fd = ::open(file.encoded.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool written = fd >= 0;
    for (std::size_t done = 0; written && done < size;) {
        const ssize_t n = ::write(fd, data + done, size - done);
        written = n > 0;
        done += written ? std::size_t(n) : 0;
    }
    if (fd >= 0 && ::close(fd) != 0)
        written = false;
    if (!written) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", file.encoded.constData());
        std::abort();
    }
    return file.path;
}

QString placeProgramFile(const QString& relative, const QByteArray& bytes)
{
    return placeProgramFile(
        relative, reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
}

void resetState()
{
    core::Config = {};
    core::Tables = {};
    core::Tables.Num_Bodies = 21;
    core::Printout = {};
    core::Messages = {};
    core::Settings = {};
    core::Options = {};
    core::Run = {};
    core::Run.Ephem_Directory = QStringLiteral("/veskeph");
    engine::Loaded.Ephem_Folder_Found = 1;
}

void require(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "fuzz: property broken: %s\n", what);
    std::abort();
}

} // namespace fuzz

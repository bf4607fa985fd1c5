#include "fuzz/FuzzSupport.h"

#include "core/AppState.h"
#include "engine/EngineState.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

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

QString placeProgramFile(const QString& relative, const QByteArray& bytes)
{
    const QString path = programFolder() + u'/' + relative;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // Unbuffered: one write, without a buffer made (and filled by the sanitizer) per input.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)
        || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", qPrintable(path));
        std::abort();
    }
    return path;
}

QString placeProgramFile(const QString& relative, const std::uint8_t* data, std::size_t size)
{
    return placeProgramFile(relative, bytesOf(data, size));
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
    core::Run.Ephem_Folder_Found = 1;
}

void require(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "fuzz: property broken: %s\n", what);
    std::abort();
}

} // namespace fuzz

// The start-up's data step: planet groups that name a point without ephemeris files are
// listed and the program ends before anything is written; known names let it start.
//
// The start-up rewrites the group-1 files with their defaults before reading them back,
// so the test puts its own group1.sel in place between the two: it watches the captions
// on the title window and writes the file when the select-group reading is announced.
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "tests/kit/Kit.h"

#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Stand-in for a start-up that has no select-group reader installed: the group-file rule
// (trimmed line, name = the line less its "-n"/"-t", compared in lower case with the
// points in use), collecting the unknown lines.
void readSelectGroupStandIn()
{
    auto& run = core::Run;
    run.Group_Load_Messages.clear();
    const QStringList lines = platform::readTextLines(platform::programFile(QStringLiteral("group1.sel")));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (!line.contains(u'-'))
            continue;
        const QString name = line.left(line.size() - 2).toLower();
        bool known = false;
        for (int p = 1; p <= core::Tables.Num_Bodies - 1; ++p)
            known = known || core::Tables.Planet_Names[p].toLower() == name;
        if (!known)
            run.Group_Load_Messages += line + QStringLiteral(" for group1.sel") + run.CRLF;
    }
}

struct StartResult {
    bool started = false;
    QStringList captions;
    QList<kit::MessageRecord> messages;
};

// Starts the program on folder with group1.sel replaced by selBytes once the defaults
// have been written.
StartResult startWithSelectGroup(const kit::ProgramFolder& folder, const QByteArray& selBytes)
{
    const engine::Hooks saved = engine::hooks;
    StartResult result;
    bool wrapped = false;
    // The start-up yields once before it loads its data; by then the title-window hook
    // is in place and gets wrapped.
    QTimer watcher;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (wrapped || !engine::hooks.titleStep)
            return;
        wrapped = true;
        auto inner = engine::hooks.titleStep;
        engine::hooks.titleStep = [&, inner](const QString& caption) {
            result.captions << caption;
            if (caption == QLatin1String("Reading select planet groups data")) {
                folder.write(QStringLiteral("group1.sel"), selBytes);
                if (!engine::hooks.Read_Select_Group_File)
                    engine::hooks.Read_Select_Group_File = readSelectGroupStandIn;
            }
            inner(caption);
        };
    });
    watcher.start();
    kit::UiScript ui;
    {
        kit::Program program(folder.path());
        result.started = program.started();
        watcher.stop();
    }
    result.messages = ui.messages();
    engine::hooks = saved;
    return result;
}

} // namespace

TEST(StartupDataStep, AGroupPointWithoutEphemerisFilesIsListedAndEndsTheProgram)
{
    kit::ProgramFolder folder;
    QFile::remove(folder.file("Calvorin_Pro.INI"));
    ASSERT_FALSE(folder.exists("veskeph/vulcan1900geo.eph"));
    const StartResult r = startWithSelectGroup(folder, "sun-n\r\n  vulcan-n \r\nmoon-t\r\nmc -t\r\nPan-t\r\n");

    EXPECT_FALSE(r.started);
    EXPECT_EQ(kit::findWidget("Calvorin_Pro"), nullptr);
    EXPECT_EQ(kit::findWidget("TitleScreen"), nullptr);
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_EQ(r.messages[0].prompt,
        "You are missing the following ephemeris files. Please add them.\r\n\r\n"
        "vulcan-n for group1.sel\r\nPan-t for group1.sel\r\n");
    EXPECT_EQ(r.messages[0].title, "Missing ephemeris files");
    EXPECT_EQ(platform::msgBoxIcon(r.messages[0].style), platform::vbCritical);
    EXPECT_EQ(core::Run.Ephem_Files_Missing, 1);
    ASSERT_FALSE(r.captions.isEmpty());
    EXPECT_EQ(r.captions.last(), "Reading select planet groups data") << "no later step runs";
    EXPECT_FALSE(folder.exists("Calvorin_Pro.INI")) << "the settings file is not written";
}

TEST(StartupDataStep, KnownGroupNamesLetTheProgramStartAfterEveryStep)
{
    kit::ProgramFolder folder;
    const StartResult r = startWithSelectGroup(folder, "Sun-n\r\nmoon-t\r\nmc -t\r\nPartF-n\r\n");
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.messages.isEmpty());
    const QStringList steps { "Reading the symbolism.txt file", "Reading the various symbols files",
        "Setting up select planet group #1 data", "Setting up crucial planet group #1 data",
        "Setting up synch planet group #1 data", "Setting up synch planet priority group #1 data",
        "Reading select planet groups data", "Reading crucial planet groups data", "Reading synch planet groups data",
        "Reading synch planet priority groups data", "Setting up planetary arrays" };
    ASSERT_GE(r.captions.size(), steps.size());
    EXPECT_EQ(r.captions.mid(0, steps.size()), steps);
}

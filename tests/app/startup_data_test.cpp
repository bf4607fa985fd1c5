// The start-up's data step: its steps and captions in order, and planet groups that name a
// point without ephemeris files are listed and the program ends before anything is written;
// known names let it start.
//
// The start-up rewrites the group-1 files with their defaults before reading them back,
// so the test puts its own group1.sel in place between the two: it watches the captions
// on the title window and writes the file when the select-group reading is announced.
#include "app/StartupDataLoader.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "tests/kit/Kit.h"

#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// What one start leaves behind, copied out so that a test can check it after the program is gone:
// captions in the order announced, messages in the order shown.
struct StartResult {
    bool started = false;
    QStringList captions;
    QList<kit::MessageRecord> messages;
};

// Starts the program on folder with group1.sel replaced by selBytes once the defaults
// have been written.
StartResult startWithSelectGroup(const kit::ProgramFolder& folder, const QByteArray& selBytes)
{
    // The wrapped hook set below refers to this function's locals, so the saved hooks have to be
    // put back before returning.
    const engine::Hooks saved = engine::hooks;
    StartResult result;
    bool wrapped = false;
    // The start-up yields once before it loads its data; by then the title-window hook
    // is in place and gets wrapped.
    QTimer watcher;
    // With interval 0 the timer fires as soon as the event loop gets a turn, so the single yield
    // before the data step is enough to install the wrapper.
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        // The timer keeps firing after the hook is wrapped. Without the flag each further turn
        // would wrap the wrapper again and record every caption several times.
        if (wrapped || !engine::hooks.titleStep)
            return;
        wrapped = true;
        // A copy of the hook, because calling engine::hooks.titleStep from inside the wrapper
        // would call the wrapper itself without end.
        auto inner = engine::hooks.titleStep;
        engine::hooks.titleStep = [&, inner](const QString& caption) {
            result.captions << caption;
            // This caption comes after the defaults are written and before the file is read.
            // Writing earlier would be undone by the defaults; writing later would miss the
            // reader.
            if (caption == QLatin1String("Reading select planet groups data")) {
                folder.write(QStringLiteral("group1.sel"), selBytes);
            }
            inner(caption);
        };
    });
    watcher.start();
    // Declared outside the block so that it outlives the program and its messages can still be
    // read afterwards.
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
    // Removed first, so that its absence at the end proves that this start did not write it.
    QFile::remove(folder.file("Calvorin_Pro.INI"));
    // Precondition of the case: with this file present, vulcan-n might count as known and not be
    // listed.
    ASSERT_FALSE(folder.exists("veskeph/vulcan1900geo.eph"));
    // Five lines, two of them unknown: vulcan-n, with blanks around it that the message drops, and
    // Pan-t. The lower-case sun-n, moon-t and "mc -t" have to pass unlisted.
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
    // More captions may follow the data step, so only the first 11 are compared. The size check
    // comes first because mid would return a shorter list.
    ASSERT_GE(r.captions.size(), steps.size());
    EXPECT_EQ(r.captions.mid(0, steps.size()), steps);
}

namespace {

// Saves and restores the run flags and hooks the loader tests change.
class StartupDataLoaderTest : public ::testing::Test {
protected:
    // Starts each test from value-initialised flags and empty hooks, so the loader meets only what
    // the test installs.
    void SetUp() override
    {
        savedRun_ = core::Run;
        savedHooks_ = engine::hooks;
        core::Run = {};
        engine::hooks = {};
    }
    // The tests' hooks capture their local variables by reference, so they must not stay installed
    // once the test body has returned.
    void TearDown() override
    {
        core::Run = savedRun_;
        engine::hooks = savedHooks_;
    }

private:
    core::RunFlags savedRun_;
    engine::Hooks savedHooks_;
};

} // namespace

TEST_F(StartupDataLoaderTest, LoadStartupDataShowsEveryStepAndCallsInOrder)
{
    // Hooks and steps write to one log, so the comparison also proves how captions, pointer
    // changes and calls interleave.
    QStringList log;
    auto& h = engine::hooks;
    h.titleStep = [&](const QString& caption) { log << "caption:" + caption; };
    h.hourglass = [&](bool busy) { log << (busy ? "busy" : "default"); };
    app::StartupDataSteps steps;
    steps.readSymbolism = [&] { log << "symbolism"; };
    steps.readSymbols = [&](std::int16_t& k) { log << QStringLiteral("symbols %1").arg(k); };
    const char* names[]
        = { "writeSel", "writeCru", "writeSyn", "writeOrd", "readSel", "readCru", "readSyn", "readOrd" };
    // Indexes 0 to 3 fill the writers and 4 to 7 the readers; k = 5, for example, puts "readCru"
    // in readGroups[1]. The name is captured by value because k moves on before the step runs.
    for (int k = 0; k < 8; ++k)
        (k < 4 ? steps.writeDefaultGroups[std::size_t(k)] : steps.readGroups[std::size_t(k - 4)])
            = [&log, name = QString::fromLatin1(names[k])] { log << name; };

    kit::UiScript ui;
    app::Load_Startup_Data(steps);

    QStringList expected { "busy", "caption:Reading the symbolism.txt file", "symbolism",
        "caption:Reading the various symbols files" };
    // One caption covers 18 calls, with indexes 0 to 17 in rising order.
    for (int k = 0; k <= 17; ++k)
        expected << QStringLiteral("symbols %1").arg(k);
    // All four defaults are written before the first group file is read, each call directly after
    // its own caption.
    expected << "caption:Setting up select planet group #1 data"
             << "writeSel"
             << "caption:Setting up crucial planet group #1 data"
             << "writeCru"
             << "caption:Setting up synch planet group #1 data"
             << "writeSyn"
             << "caption:Setting up synch planet priority group #1 data"
             << "writeOrd"
             << "caption:Reading select planet groups data"
             << "readSel"
             << "caption:Reading crucial planet groups data"
             << "readCru"
             << "caption:Reading synch planet groups data"
             << "readSyn"
             << "caption:Reading synch planet priority groups data"
             << "readOrd"
             << "caption:Setting up planetary arrays"
             << "default";
    EXPECT_EQ(log, expected);
    // No reader here puts anything in Group_Load_Messages, which SetUp left empty, so nothing
    // counts as missing.
    EXPECT_EQ(core::Run.Ephem_Files_Missing, 0);
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageLog().toStdString();
}

TEST_F(StartupDataLoaderTest, UnknownGroupNamesAreReportedAndStopTheLoading)
{
    // The sel, cru and syn texts are what each reader leaves in Group_Load_Messages; empty means
    // that it found no unknown name. The lastSteps are the readers expected to run, up to and
    // including the one that stops the loading.
    struct Case {
        const char* what;
        QString sel, cru, syn;
        QString listed;
        QStringList lastSteps;
    };
    const QString crlf = QStringLiteral("\r\n");
    const Case cases[] = {
        { "select group", "sedna-n for group1.sel" + crlf, {}, {}, "sedna-n for group1.sel" + crlf, { "readSel" } },
        // Only the first reader that finds unknown names is listed.
        { "crucial and synch groups", {}, "ixion-t for group1.cru" + crlf, "orcus-n for group1.syn" + crlf,
            "ixion-t for group1.cru" + crlf, { "readSel", "readCru" } },
    };
    for (const Case& c : cases) {
        // The case before leaves Ephem_Files_Missing at 1 and its message text in the flags, so
        // each case starts afresh.
        core::Run = {};
        QStringList log;
        auto& h = engine::hooks;
        // Drops the hooks of the previous case, whose captured log and busy no longer exist.
        h = {};
        h.titleStep = [&](const QString& caption) { log << caption; };
        bool busy = false;
        h.hourglass = [&](bool b) { busy = b; };
        // Builds a reader that logs its call and then sets its result. Name and text are captured
        // by value because the returned lambda outlives this call; the log is shared by reference.
        const auto reader = [&log](const char* name, QString text) {
            return [&log, name, text] {
                log << QString::fromLatin1(name);
                core::Run.Group_Load_Messages = text; // each reader empties it, then collects
            };
        };
        app::StartupDataSteps steps;
        steps.readGroups
            = { reader("readSel", c.sel), reader("readCru", c.cru), reader("readSyn", c.syn), reader("readOrd", {}) };

        kit::UiScript ui;
        app::Load_Startup_Data(steps);

        QStringList readers;
        // The comparison is case-sensitive, so "readSel" is kept while captions such as "Reading
        // select planet groups data" are left out.
        for (const QString& entry : log)
            if (entry.startsWith(QLatin1String("read")))
                readers << entry;
        EXPECT_EQ(readers, c.lastSteps) << c.what;
        EXPECT_FALSE(log.contains("Setting up planetary arrays")) << c.what;
        EXPECT_EQ(core::Run.Ephem_Files_Missing, 1) << c.what;
        // Stopping early has to reset the pointer as well, so the last hourglass call must have
        // passed false.
        EXPECT_FALSE(busy) << "the pointer is not left busy: " << c.what;
        ASSERT_EQ(ui.messages().size(), 1) << c.what;
        // The loader puts the heading and an empty line before the reader's list, and the same
        // full text stays in Group_Load_Messages after the message is shown.
        const QString text = "You are missing the following ephemeris files. Please add them." + crlf + crlf + c.listed;
        EXPECT_EQ(ui.messages()[0].prompt, text) << c.what;
        EXPECT_EQ(core::Run.Group_Load_Messages, text) << c.what;
        EXPECT_EQ(ui.messages()[0].title, "Missing ephemeris files");
        EXPECT_EQ(platform::msgBoxIcon(ui.messages()[0].style), platform::vbCritical);
        EXPECT_EQ(platform::msgBoxButtons(ui.messages()[0].style), platform::vbOKOnly);
    }
}

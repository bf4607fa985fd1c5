// The start-up's data step: planet groups that name a point without ephemeris files are
// listed and the program ends before anything is written; known names let it start.
//
// Until the planet-group files have their own readers, the select-group reader here is a
// stand-in installed through the engine's hook: it reads group1.sel from the program
// folder by the group-file rule (trimmed line, name = the line less its "-n"/"-t",
// compared in lower case with the points in use) and collects the unknown lines.
#include "tests/kit/Kit.h"

#include "app/core/AppState.h"
#include "engine/EngineState.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

void readSelectGroupStandIn()
{
    auto& run = app::Run;
    run.Group_Load_Messages.clear();
    run.Ephem_Files_Missing = 0;
    const QStringList lines = platform::readTextLines(platform::programFile(QStringLiteral("group1.sel")));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (!line.contains(u'-'))
            continue;
        const QString name = line.left(line.size() - 2).toLower();
        bool known = false;
        for (int p = 1; p <= app::Tables.Num_Bodies - 1; ++p)
            known = known || app::Tables.Planet_Names[p].toLower() == name;
        if (!known)
            run.Group_Load_Messages += line + QStringLiteral(" for group1.sel") + run.CRLF;
    }
}

class StartupDataStep : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = engine::hooks;
        engine::hooks.Read_Select_Group_File = readSelectGroupStandIn;
        QFile::remove(folder_.file("Calvorin_Pro.INI"));
    }
    void TearDown() override { engine::hooks = saved_; }

    kit::ProgramFolder folder_;

private:
    engine::Hooks saved_;
};

}  // namespace

TEST_F(StartupDataStep, AGroupPointWithoutEphemerisFilesIsListedAndEndsTheProgram)
{
    folder_.write("group1.sel", "sun-n\r\n  vulcan-n \r\nmoon-t\r\nmc -t\r\nPan-t\r\n");
    ASSERT_FALSE(folder_.exists("veskeph/vulcan1900geo.eph"));
    kit::UiScript ui;
    {
        kit::Program program(folder_.path());
        EXPECT_FALSE(program.started());
        EXPECT_EQ(program.mainWindow(), nullptr);
        EXPECT_EQ(kit::findWidget("Calvorin_Pro"), nullptr);
        EXPECT_EQ(kit::findWidget("TitleScreen"), nullptr);
    }
    ASSERT_EQ(ui.messages().size(), 1) << ui.messageLog().toStdString();
    EXPECT_EQ(ui.messages()[0].prompt,
              "You are missing the following ephemeris files. Please add them.\r\n\r\n"
              "vulcan-n for group1.sel\r\nPan-t for group1.sel\r\n");
    EXPECT_EQ(ui.messages()[0].title, "Missing ephemeris files");
    EXPECT_EQ(platform::msgBoxIcon(ui.messages()[0].style), platform::vbCritical);
    EXPECT_EQ(app::Run.Ephem_Files_Missing, 1);
    EXPECT_FALSE(folder_.exists("Calvorin_Pro.INI")) << "the settings file is not written";
}

TEST_F(StartupDataStep, KnownGroupNamesLetTheProgramStart)
{
    folder_.write("group1.sel", "sun-n\r\nmoon-t\r\nmc -t\r\nPartF-n\r\n");
    kit::UiScript ui;
    {
        kit::Program program(folder_.path());
        EXPECT_TRUE(program.started());
        EXPECT_EQ(app::Run.Ephem_Files_Missing, 0);
    }
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageLog().toStdString();
}

#include "tests/kit/Kit.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

TEST(ProgramStart, OpensTheMainWindowOnAProgramFolder)
{
    kit::ProgramFolder folder;
    kit::UiScript ui;
    kit::Program program(folder.path());
    ASSERT_TRUE(program.started()) << ui.messageLog().toStdString();
    ASSERT_NE(kit::findWidget("Calvorin_Pro"), nullptr);
    EXPECT_TRUE(kit::isVisible("Calvorin_Pro"));
}

TEST(ProgramStart, RefusesAProgramFolderThatCannotBeWritten)
{
    // A folder that does not exist cannot be written, even by root.
    kit::ProgramFolder folder(kit::ProgramFolder::Empty);
    kit::UiScript ui;
    {
        kit::Program program(folder.file("missing"));
        EXPECT_FALSE(program.started());
        EXPECT_EQ(kit::findWidget("Calvorin_Pro"), nullptr);
    }
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].title, "Program folder not writable");
}

// Without a window system (a display no server answers) the program says it cannot start
// and ends with a failure status; it used to abort (SIGABRT, a core dump) before any window.
TEST(ProgramStart, WithoutAWindowSystemItEndsWithAMessageNotAnAbort)
{
    for (const char* executable : { "Calvorin_Pro", "EuroCalvorin_Pro" }) {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral("unix:59999"));
        program.setProcessEnvironment(env);
        program.start(kit::buildProgramFolder() + u'/' + QLatin1String(executable), {});
        ASSERT_TRUE(program.waitForFinished(60000)) << executable;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << executable;
        EXPECT_EQ(program.exitCode(), 1) << executable;
        const QByteArray error = program.readAllStandardError();
        EXPECT_TRUE(error.contains(QByteArray(executable) + " cannot start: no window system could be reached"))
            << error.toStdString();
    }
}

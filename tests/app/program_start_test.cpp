#include "tests/kit/Kit.h"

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

#pragma once
// Fixtures of the database tests: the database state saved and restored around a test, a
// temporary folder, sample .apd files written record by record, and a started program
// for the record windows.
#include "core/AppState.h"
#include "database/DatabaseState.h"
#include "platform/ProgramFolder.h"
#include "recordfiles/ApdRecord.h"
#include "recordfiles/DatabaseFiles.h"
#include "recordfiles/RecordFilesState.h"
#include "tests/kit/Kit.h"
#include "tests/recordfiles/RecordFilesFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace dbtest {

// Lets deferred deletions of unloaded windows happen.
inline void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Database state and run flags saved and restored (on top of the record file state); a
// temporary folder.
class DatabaseStateTest : public RecordFilesTest {
protected:
    void SetUp() override
    {
        RecordFilesTest::SetUp();
        database::Choices = {};
        database::WindowFlags = {};
        database::HandOff = {};
    }
    void TearDown() override
    {
        RecordFilesTest::TearDown();
        database::Choices = choices_;
        database::WindowFlags = flags_;
        database::HandOff = handOff_;
        core::Run = run_;
    }

private:
    database::FileChoices choices_ = database::Choices;
    database::RecordWindowFlags flags_ = database::WindowFlags;
    database::BrowserHandOff handOff_ = database::HandOff;
    core::RunFlags run_ = core::Run;
};

// The whole program started on a temporary program folder (its DatabaseFiles folder
// holds the test's databases).
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        program_.emplace(folder_.path(), options_);
        ASSERT_TRUE(program_->started()) << ui_.messageLog().toStdString();
        ui_.clear();
        if (QWidget* main = kit::findWidget(QStringLiteral("Calvorin_Pro"))) {
            main->activateWindow();
            (void)kit::waitUntil([main] { return main->isActiveWindow(); });
        }
    }
    void TearDown() override { program_.reset(); }
    QString dbFile(const QString& name) const { return folder_.file(QStringLiteral("DatabaseFiles/") + name); }

    forms::StartOptions options_;
    kit::ProgramFolder folder_;
    kit::UiScript ui_;
    std::optional<kit::Program> program_;
};

// Types into one given box as a user does (focus, select all, keys; an empty text
// deletes the selection).
inline void typeInto(QWidget* box, const QString& text)
{
    box->setFocus(Qt::OtherFocusReason);
    // Typing replaces the selection; only an empty text needs Delete.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
    kit::processEvents();
}

} // namespace dbtest

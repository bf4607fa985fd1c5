/*
 * Gives each test its own program folder and puts the shared core state back afterwards.
 * GoogleTest builds a new fixture object per test, so the member initializers copy the globals
 * before SetUp redirects the program folder, and TearDown writes the copies back.
 */
#pragma once
// A temporary program folder for the configuration readers, with the shell state saved
// before each test and restored after it.
#include "core/AppState.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        platform::setProgramFolder(dir_.path());
    }
    // Runs before dir_ is destroyed, so the program folder no longer points at the temporary
    // directory when that is removed.
    void TearDown() override
    {
        platform::setProgramFolder(QString());
        core::Config = savedConfig_;
        core::Tables = savedTables_;
        core::Printout = savedPrintout_;
        core::Messages = savedMessages_;
        core::Settings = savedSettings_;
        core::Options = savedOptions_;
    }

    QString folder() const { return dir_.path(); }
    QString path(const QString& name) const { return dir_.path() + '/' + name; }
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A missing file and an empty one both give an empty array; use exists() to tell them apart.
    QByteArray read(const QString& name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool exists(const QString& name) const { return QFile::exists(path(name)); }

private:
    QTemporaryDir dir_;
    core::GlobalDefaults savedConfig_ = core::Config;
    core::PointTables savedTables_ = core::Tables;
    core::PrintoutInfo savedPrintout_ = core::Printout;
    core::MessageList savedMessages_ = core::Messages;
    core::SettingsValues savedSettings_ = core::Settings;
    core::OptionsState savedOptions_ = core::Options;
};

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
    void TearDown() override
    {
        platform::setProgramFolder(QString());
        app::Config = savedConfig_;
        app::Tables = savedTables_;
        app::Printout = savedPrintout_;
        app::Messages = savedMessages_;
        app::Settings = savedSettings_;
        app::Options = savedOptions_;
    }

    QString folder() const { return dir_.path(); }
    QString path(const QString& name) const { return dir_.path() + '/' + name; }
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray read(const QString& name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool exists(const QString& name) const { return QFile::exists(path(name)); }

private:
    QTemporaryDir dir_;
    app::GlobalDefaults savedConfig_ = app::Config;
    app::PointTables savedTables_ = app::Tables;
    app::PrintoutInfo savedPrintout_ = app::Printout;
    app::MessageList savedMessages_ = app::Messages;
    app::SettingsValues savedSettings_ = app::Settings;
    app::OptionsState savedOptions_ = app::Options;
};

#pragma once
// Fixtures of the record file tests (and the database window tests): sample .apd files
// written and read record by record, and the record file state saved and restored around
// a test in a temporary folder.
#include "recordfiles/ApdRecord.h"
#include "recordfiles/DatabaseFiles.h"
#include "recordfiles/RecordFilesState.h"
#include "tests/kit/UiScript.h"

#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace dbtest {

// Writes records as the whole content of a file.
inline void writeRecords(const QString& path, const QList<recordfiles::ApdRecord>& records)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (const auto& r : records)
        f.write(r.toBytes());
}

inline QList<recordfiles::ApdRecord> readRecords(const QString& path)
{
    QList<recordfiles::ApdRecord> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const QByteArray all = f.readAll();
    for (qsizetype at = 0; at + recordfiles::Apd_Record_Length <= all.size(); at += recordfiles::Apd_Record_Length)
        out << recordfiles::ApdRecord::fromBytes(all.mid(at, recordfiles::Apd_Record_Length));
    return out;
}

// A person record as the tests use it.
inline recordfiles::ApdRecord person(const QString& primary, double birthSerial = 0)
{
    recordfiles::ApdRecord r;
    r.PrimaryName = primary;
    r.ChartData[0].BirthDate = birthSerial;
    return r;
}

// The open database closed and the record file state saved and restored; a temporary
// folder.
class RecordFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        recordfiles::Close_Database_Files();
        recordfiles::Current = {};
        recordfiles::Parsed = {};
    }
    void TearDown() override
    {
        recordfiles::Close_Database_Files();
        recordfiles::Current = current_;
        recordfiles::Parsed = parsed_;
    }
    QString file(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
    kit::UiScript ui_;

private:
    recordfiles::CurrentDatabase current_ = recordfiles::Current;
    recordfiles::ParsedNames parsed_ = recordfiles::Parsed;
};

} // namespace dbtest

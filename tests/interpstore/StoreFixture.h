/*
 * Keeps a test's changes to the program's shared state from reaching the next test. The fixture
 * copies the core globals when it is constructed, before SetUp runs, and TearDown puts them back.
 * The store and scrambler state is not saved but set to its defaults at both ends, before the
 * temporary folder is removed.
 */
#pragma once
// Fixture of the interpretation store tests: a temporary folder, the shared state the
// store and the scramblers use saved and restored, and little-endian byte builders for
// the expected file contents.
#include "core/AppState.h"
#include "interpstore/StoreState.h"
#include "platform/UiServices.h"
#include "tests/kit/ProgramFolder.h"
#include "tests/kit/UiScript.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <gtest/gtest.h>
#include <initializer_list>

namespace storetest {

// Bytes of little-endian Longs.
inline QByteArray le32(std::initializer_list<std::int32_t> values)
{
    // The cast to unsigned keeps negative values well defined: -1 gives FF FF FF FF.
    QByteArray out;
    for (std::int32_t v : values)
        for (int k = 0; k < 4; ++k)
            out.append(char((std::uint32_t(v) >> (8 * k)) & 0xFF));
    return out;
}

inline QByteArray le16(int v)
{
    QByteArray out;
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
    return out;
}

inline std::int32_t longAt(const QByteArray& bytes, int offset)
{
    // Going through unsigned char stops bytes from 0x80 up from sign-extending over the higher
    // ones. Four bytes must exist from offset on.
    std::uint32_t v = 0;
    for (int k = 0; k < 4; ++k)
        v |= std::uint32_t(static_cast<unsigned char>(bytes.at(offset + k))) << (8 * k);
    return std::int32_t(v);
}

inline QByteArray readAll(const QString& path)
{
    // A file that cannot be opened reads as empty.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // A failed assertion leaves only this helper; the calling test runs on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        interpstore::InterpStore = {};
        interpstore::Scrambler = {};
    }
    void TearDown() override
    {
        interpstore::InterpStore = {};
        interpstore::Scrambler = {};
        core::Config = config_;
        core::Run = run_;
        core::Settings = settings_;
        core::Tables = tables_;
    }
    QString file(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
    kit::UiScript ui_;

private:
    core::GlobalDefaults config_ = core::Config;
    core::RunFlags run_ = core::Run;
    core::SettingsValues settings_ = core::Settings;
    core::PointTables tables_ = core::Tables;
};

} // namespace storetest

#pragma once
// Fixture of the day-array tests: a temporary empty program folder with a veskeph folder,
// the engine and shell state saved and restored around each test, message boxes recorded,
// and a chart pair and a context of the test's own. Day files are written in the binary
// day-file layout.
#include "core/AppState.h"
#include "engine/Context.h"
#include "engine/DayFileLoaders.h"
#include "engine/EngineState.h"
#include "platform/ProgramFolder.h"
#include "tests/kit/ProgramFolder.h"
#include "tests/kit/UiScript.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <bit>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace daytest {

inline constexpr int Days1900 = core::Num_Ephem_Days_1900;
inline constexpr int Days1750 = core::Num_Ephem_Days_1750;
inline constexpr int First1900Index = core::Num_Ephem_Days_1750;

// One day record's two values as the file holds them: A (declination or latitude + 100),
// then B (longitude).
struct Record {
    float a;
    float b;
};

inline QByteArray dayFileBytes(int records, const std::function<Record(int)>& record)
{
    QByteArray bytes;
    bytes.reserve(records * 8);
    for (int k = 0; k < records; ++k) {
        const Record r = record(k);
        for (float v : { r.a, r.b }) {
            const quint32 word = qToLittleEndian(std::bit_cast<quint32>(v));
            bytes.append(reinterpret_cast<const char*>(&word), 4);
        }
    }
    return bytes;
}

class DayArraysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedTables_ = core::Tables;
        savedSettings_ = core::Settings;
        savedRun_ = core::Run;
        savedDays_ = std::move(engine::Loaded.EphemDays);
        savedSets_ = { engine::Loaded.Ephem_Folder_Found, engine::Loaded.Ephem_1750_Loaded };
        savedHooks_ = engine::hooks;
        engine::Loaded.EphemDays = {};
        engine::hooks = {};
        core::Settings.Geo_Opts = QString(2 * core::Num_Points, QLatin1Char('0'));
        core::Run.Ephem_Directory = QStringLiteral("/veskeph");
        engine::Loaded.Ephem_Folder_Found = 1;
        engine::Loaded.Ephem_1750_Loaded = 0;
        platform::setProgramFolder(folder_.path());
        QDir(folder_.path()).mkpath(QStringLiteral("veskeph"));
        ASSERT_TRUE(engine::dimensionEphemDayArrays());
    }
    void TearDown() override
    {
        platform::setProgramFolder(QString());
        core::Tables = savedTables_;
        core::Settings = savedSettings_;
        core::Run = savedRun_;
        engine::Loaded.EphemDays = std::move(savedDays_);
        engine::Loaded.Ephem_Folder_Found = savedSets_[0];
        engine::Loaded.Ephem_1750_Loaded = savedSets_[1];
        engine::hooks = savedHooks_;
    }

    // Installs extra bodies at points 21 on.
    void installBodies(const QStringList& names)
    {
        for (int i = 0; i < names.size(); ++i)
            core::Tables.Planet_Names[21 + i] = names[i];
        core::Tables.Num_Bodies = std::int16_t(21 + names.size());
    }
    void select(int point, bool natal, bool transit = false)
    {
        core::Settings.Geo_Opts[point - 1] = natal ? QLatin1Char('1') : QLatin1Char('0');
        core::Settings.Geo_Opts[core::Num_Points + point - 1] = transit ? QLatin1Char('1') : QLatin1Char('0');
    }
    void writeDayFile(const QString& name, int records, const std::function<Record(int)>& record)
    {
        folder_.write(QStringLiteral("veskeph/") + name, dayFileBytes(records, record));
    }
    // A body's four files with recognisable values: the set (1900 = 1, 1750 = 2), the kind
    // (geo = 0, helio = 1) and the record number can be read back from every cell.
    void writeBodyFiles(const QString& name, bool with1750 = true)
    {
        writeDayFile(name + "1900geo.eph", Days1900, [](int k) {
            return Record { float(100 + 10 + k % 7), float(k % 360) + 0.25f };
        });
        writeDayFile(name + "1900helio.eph", Days1900, [](int k) {
            return Record { float(100 - 3 - k % 5), float(k % 360) + 0.5f };
        });
        if (with1750) {
            writeDayFile(name + "1750geo.eph", Days1750, [](int k) {
                return Record { float(100 + 20 + k % 7), float(k % 360) + 0.75f };
            });
            writeDayFile(name + "1750helio.eph", Days1750, [](int k) {
                return Record { float(100 - 30 - k % 5), float(k % 360) };
            });
        }
    }

    kit::ProgramFolder folder_ { kit::ProgramFolder::Empty };
    kit::UiScript ui_;
    // What the test's engine procedures compute in (the loaded reader).
    engine::Context context_;
    // A chart pair of the test's own: the pair its procedures work on, and the positions
    // its lookups write.
    engine::ChartPair chart_;

private:
    core::PointTables savedTables_;
    core::SettingsValues savedSettings_;
    core::RunFlags savedRun_;
    engine::EphemDayArrays savedDays_;
    std::array<int, 2> savedSets_ {}; // the folder found, the 1750 set loaded
    engine::Hooks savedHooks_;
};

} // namespace daytest

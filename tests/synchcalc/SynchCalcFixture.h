#pragma once
// Shared set-up of the synchronization and symmetry search tests: the state the searches
// read and write saved and restored, a temporary program folder, recorded messages, a chart
// pair of the test's own, and helpers that build constructed positions and point lists.
#include "chartfiles/ChartFilesState.h"
#include "core/AppState.h"
#include "engine/ChartComputation.h"
#include "engine/EngineState.h"
#include "platform/ProgramFolder.h"
#include "synchcalc/SynchCalcState.h"
#include "synchcalc/SynchSearch.h"
#include "tests/kit/ProgramFolder.h"
#include "tests/kit/UiScript.h"

#include <QFile>
#include <gtest/gtest.h>
#include <initializer_list>
#include <ostream>

// Failure messages print texts as texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace synchtest {

inline constexpr int N = core::Num_Points;

// Saves and restores every piece of shared state the searches touch.
class SavedCalcState {
public:
    ~SavedCalcState()
    {
        core::Tables = tables_;
        core::Settings = settings_;
        core::Run = run_;
        chartfiles::Groups = groups_;
        chartfiles::DateTexts = dates_;
        engine::hooks = hooks_;
        synchcalc::Selection = selection_;
        synchcalc::Results = synchResults_;
        synchcalc::KeyPlanets = keys_;
        synchcalc::SymOrbs = orbs_;
        synchcalc::Symmetry = symmetry_;
    }

private:
    core::PointTables tables_ = core::Tables;
    core::SettingsValues settings_ = core::Settings;
    core::RunFlags run_ = core::Run;
    chartfiles::PlanetGroupState groups_ = chartfiles::Groups;
    chartfiles::ChartDateTexts dates_ = chartfiles::DateTexts;
    engine::Hooks hooks_ = engine::hooks;
    synchcalc::SynchSelection selection_ = synchcalc::Selection;
    synchcalc::SynchResults synchResults_ = synchcalc::Results;
    synchcalc::InterpKeyPlanets keys_ = synchcalc::KeyPlanets;
    synchcalc::SymmetryOrbs orbs_ = synchcalc::SymOrbs;
    synchcalc::SymmetryResults symmetry_ = synchcalc::Symmetry;
};

// No program running: an empty temporary program folder, every point selected in
// Geo_Opts, the searches' state at its start values, positions (in the test's own chart
// pair) and lists set by the test.
class SynchCalcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::setProgramFolder(folder_.path());
        core::Tables = {};
        core::Settings.Geo_Opts = QString(2 * N, QLatin1Char('1'));
        core::Settings.OutputNameFile_SynchOpt = folder_.file(QStringLiteral("group1.syn"));
        engine::hooks = {};
        synchcalc::Selection = {};
        synchcalc::Results = {};
        synchcalc::KeyPlanets = {};
        synchcalc::SymOrbs = {};
        synchcalc::Symmetry = {};
        synchcalc::resetSynchNotices();
    }
    void TearDown() override { platform::setProgramFolder(QString()); }

    // Point lists: natal entries "-n" also go to the natal list.
    static void setLists(const QStringList& entries)
    {
        auto& s = synchcalc::Selection;
        s.Synch_Planet_List = QStringList { QString() } + entries;
        s.Synch_Natal_Planet_List = { QString() };
        for (const QString& e : entries)
            if (e.contains(QLatin1String("-n")))
                s.Synch_Natal_Planet_List << e;
        s.Synch_Planet_Count = std::int16_t(s.Synch_Planet_List.size() - 1);
        s.Synch_Natal_Planet_Count = std::int16_t(s.Synch_Natal_Planet_List.size() - 1);
    }

    QByteArray readFile(const QString& relative) const
    {
        QFile f(folder_.file(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Sets a position of a point in one chart of the test's pair and one coordinate (0 geo
    // long, 1 decl, 2 helio long, 3 helio lat).
    void setPosition(bool transit, int coordinate, int point, double value)
    {
        auto& r = chart_.Results;
        std::array<double, N + 1>* table[2][4] = {
            { &r.Natal_Geo_Long, &r.Natal_Geo_Decl, &r.Natal_Helio_Long, &r.Natal_Helio_Lat },
            { &r.Transit_Geo_Long, &r.Transit_Geo_Decl, &r.Transit_Helio_Long, &r.Transit_Helio_Lat },
        };
        (*table[transit ? 1 : 0][coordinate])[point] = value;
    }

    SavedCalcState saved_;
    kit::ProgramFolder folder_ { kit::ProgramFolder::Empty };
    kit::UiScript ui_;
    // A chart pair of the test's own: the positions and chart data the searches read, and
    // the points counted as computed (every one, as the test set them).
    engine::ChartPair chart_;
    engine::ComputedPoints computed_ = engine::everyPointComputed();
};

} // namespace synchtest

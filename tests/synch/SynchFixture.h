#pragma once
// Shared set-up of the synchronization tests: the state the search and the runs read and
// write saved and restored, a temporary program folder, recorded messages and dialogs,
// and helpers that build constructed positions and point lists.
#include "chartdata/ChartDataState.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "platform/ProgramFolder.h"
#include "synch/SynchSearch.h"
#include "synch/SynchState.h"
#include "tests/kit/Kit.h"
#include "tests/kit/Pictures.h"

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

// Saves and restores every piece of shared state the synchronization code touches.
class SavedState {
public:
    ~SavedState()
    {
        core::Tables = tables_;
        core::Settings = settings_;
        core::Run = run_;
        chartdata::Groups = groups_;
        chartdata::DateTexts = dates_;
        engine::Results = results_;
        engine::Input = input_;
        engine::ChartRun = chartRun_;
        engine::Angles = angles_;
        engine::LastDate = lastDate_;
        engine::hooks = hooks_;
        synch::Selection = selection_;
        synch::Files = files_;
        synch::Results = synchResults_;
        synch::KeyPlanets = keys_;
        synch::WheelPaging = paging_;
        synch::SymOrbs = orbs_;
        synch::Symmetry = symmetry_;
        synch::SymPaging = symPaging_;
    }

private:
    core::PointTables tables_ = core::Tables;
    core::SettingsValues settings_ = core::Settings;
    core::RunFlags run_ = core::Run;
    chartdata::PlanetGroupState groups_ = chartdata::Groups;
    chartdata::ChartDateTexts dates_ = chartdata::DateTexts;
    engine::ChartResults results_ = engine::Results;
    engine::ChartInput input_ = engine::Input;
    engine::ChartRunState chartRun_ = engine::ChartRun;
    engine::ChartAngles angles_ = engine::Angles;
    engine::DateConversion lastDate_ = engine::LastDate;
    engine::Hooks hooks_ = engine::hooks;
    synch::SynchSelection selection_ = synch::Selection;
    synch::SynchFileChoice files_ = synch::Files;
    synch::SynchResults synchResults_ = synch::Results;
    synch::InterpKeyPlanets keys_ = synch::KeyPlanets;
    synch::SynchWheelPaging paging_ = synch::WheelPaging;
    synch::SymmetryOrbs orbs_ = synch::SymOrbs;
    synch::SymmetryResults symmetry_ = synch::Symmetry;
    synch::SymmetryPaging symPaging_ = synch::SymPaging;
};

// Library tests: no program running; an empty temporary program folder, every point
// selected in Geo_Opts, positions and lists set by the test.
class SynchLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::setProgramFolder(folder_.path());
        core::Tables = {};
        core::Settings.Geo_Opts = QString(2 * N, QLatin1Char('1'));
        core::Settings.OutputNameFile_SynchOpt = folder_.file(QStringLiteral("group1.syn"));
        engine::Results = {};
        engine::hooks = {};
        synch::resetSynchState();
        synch::resetSynchNotices();
    }
    void TearDown() override { platform::setProgramFolder(QString()); }

    // Point lists: natal entries "-n" also go to the natal list.
    static void setLists(const QStringList& entries)
    {
        auto& s = synch::Selection;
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

    SavedState saved_;
    kit::ProgramFolder folder_ { kit::ProgramFolder::Empty };
    kit::UiScript ui_;
};

// Sets a position of a point in one chart and coordinate (0 geo long, 1 decl, 2 helio
// long, 3 helio lat).
inline void setPosition(bool transit, int coordinate, int point, double value)
{
    auto& r = engine::Results;
    std::array<double, N + 1>* table[2][4] = {
        { &r.Natal_Geo_Long, &r.Natal_Geo_Decl, &r.Natal_Helio_Long, &r.Natal_Helio_Lat },
        { &r.Transit_Geo_Long, &r.Transit_Geo_Decl, &r.Transit_Helio_Long, &r.Transit_Helio_Lat },
    };
    (*table[transit ? 1 : 0][coordinate])[point] = value;
}

// A picture of the window of that objectName to look at, when asked for:
// CALVORIN_SCREENSHOTS names the folder it goes to; the file is named after the window
// unless file names it.
inline void picture(const char* window, const char* file = nullptr)
{
    if (const QString shots = kit::pictureFolder(); !shots.isEmpty()) {
        EXPECT_TRUE(kit::grab(QLatin1String(window), shots + u'/' + QLatin1String(file ? file : window) + ".png"));
    }
}

} // namespace synchtest

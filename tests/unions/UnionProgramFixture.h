#pragma once
// Fixture of the union views in the running program: the whole program started on a
// temporary program folder (the build's ephemeris tables), the union views' state saved
// and restored, and a folder for pictures and printed pages (CALVORIN_UNION_SHOTS, or a
// temporary one).
#include "app/Forms.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "tests/kit/Kit.h"
#include "unions/UnionsState.h"
#include "wheels/WheelsState.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace uniontest {

class UnionProgramFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = { unions::Eclipses, unions::EclipsesHouses, unions::VUZEclipses, unions::VUZEclipsesHouses };
        houseWheel_ = wheels::HouseWheel;
        settings_ = app::Settings;
        shots_ = qEnvironmentVariable("CALVORIN_UNION_SHOTS");
        if (shots_.isEmpty())
            shots_ = temp_.path();
        QDir().mkpath(shots_);
        program_ = std::make_unique<kit::Program>(folder_.path());
        ASSERT_TRUE(program_->started()) << ui_.messageLog().toStdString();
        kit::processEvents(30);
        ui_.clear();
    }
    void TearDown() override
    {
        kit::setPrinterPdf(QString());
        program_.reset();
        unions::Eclipses = saved_[0];
        unions::EclipsesHouses = saved_[1];
        unions::VUZEclipses = saved_[2];
        unions::VUZEclipsesHouses = saved_[3];
        wheels::HouseWheel = houseWheel_;
        app::Settings = settings_;
    }

    // Deferred deletions of unloaded windows run (as the event loop would run them).
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QString shot(const QString& name) const { return shots_ + u'/' + name; }

    std::array<unions::UnionViewState, 4> saved_;
    wheels::HouseWheelState houseWheel_;
    app::SettingsValues settings_;
    QTemporaryDir temp_;
    QString shots_;
    kit::ProgramFolder folder_;
    kit::UiScript ui_;
    std::unique_ptr<kit::Program> program_;
};

} // namespace uniontest

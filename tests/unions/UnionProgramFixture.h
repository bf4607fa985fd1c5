#pragma once
// Fixture of the union views in the running program: the whole program started on a
// temporary program folder (the build's ephemeris tables), the union views' state saved
// and restored, and a folder for pictures and printed pages (CALVORIN_SCREENSHOTS, or a
// temporary one).
#include "chartdata/InputD.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "forms/Forms.h"
#include "tests/kit/Kit.h"
#include "tests/kit/Pictures.h"
#include "unions/UnionsState.h"
#include "wheels/WheelsState.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QPointF>
#include <QPushButton>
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
        settings_ = core::Settings;
        shots_ = kit::pictureFolder();
        if (shots_.isEmpty())
            shots_ = temp_.path();
        QDir().mkpath(shots_);
        program_ = std::make_unique<kit::Program>(folder_.path());
        ASSERT_TRUE(program_->started()) << ui_.messageLog().toStdString();
        kit::processEvents();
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
        core::Settings = settings_;
    }

    // Deferred deletions of unloaded windows run (as the event loop would run them).
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QString shot(const QString& name) const { return shots_ + u'/' + name; }

    // Tab into a field of InputD (its text is selected) and type over it, as a user does.
    static void typeOver(const char* name, const QString& text)
    {
        if (chartdata::InputD* w = chartdata::loadedInputD())
            w->cmdOK->setFocus(Qt::OtherFocusReason);
        kit::typeInto(QString::fromLatin1(name), text, false);
    }
    // A known chart pair: 17 May 1960, 3.45 P.M., New York; the second chart 21 June 2024
    // at noon, same place; recalculated.
    static void knownChart()
    {
        typeOver("txtMonth", QStringLiteral("5"));
        typeOver("txtDay", QStringLiteral("17"));
        typeOver("txtYear", QStringLiteral("1960"));
        typeOver("txtBirthHour", QStringLiteral("3"));
        kit::click(QStringLiteral("optPM"));
        typeOver("txtBirthMinute", QStringLiteral("45"));
        typeOver("txtTZ", QStringLiteral("5"));
        typeOver("txtDiurnalMonth", QStringLiteral("6"));
        typeOver("txtDiurnalDay", QStringLiteral("21"));
        typeOver("txtDiurnalYear", QStringLiteral("2024"));
        typeOver("txtDiurnalHour", QStringLiteral("12"));
        typeOver("txtDiurnalMinute", QStringLiteral("0"));
        kit::click(QStringLiteral("optDiurnalPM"));
        kit::click(QStringLiteral("cmdOK"));
        settle();
    }
    // Centre of a drawn glyph's box from a window's glyph tables.
    static QPointF glyphCentre(const unions::UnionViewState& s, int slot)
    {
        return { double(s.Glyph_X[slot]) + double(s.Glyph_Width[slot]) / 2,
            double(s.Glyph_Y[slot]) - double(s.Glyph_Height[slot]) / 2 };
    }

    std::array<unions::UnionViewState, 4> saved_;
    wheels::HouseWheelState houseWheel_;
    core::SettingsValues settings_;
    QTemporaryDir temp_;
    QString shots_;
    kit::ProgramFolder folder_;
    kit::UiScript ui_;
    std::unique_ptr<kit::Program> program_;
};

} // namespace uniontest

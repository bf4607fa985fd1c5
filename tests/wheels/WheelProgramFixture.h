#pragma once
// Fixture of the wheel tests in the running program: the whole program started on a
// temporary program folder, and a folder for pictures (CALVORIN_SCREENSHOTS, or a
// temporary one).
#include "tests/kit/Kit.h"
#include "tests/kit/Pictures.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace wheeltest {

class WheelProgramFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        shots_ = kit::pictureFolder();
        if (shots_.isEmpty())
            shots_ = temp_.path();
        QDir().mkpath(shots_);
        program_ = std::make_unique<kit::Program>(folder_.path());
        ASSERT_TRUE(program_->started()) << ui_.messageLog().toStdString();
        kit::processEvents();
    }
    void TearDown() override
    {
        kit::setPrinterPdf(QString());
        program_.reset();
    }

    QString shot(const char* name) const { return shots_ + u'/' + QLatin1String(name); }

    QTemporaryDir temp_;
    QString shots_;
    kit::ProgramFolder folder_;
    kit::UiScript ui_;
    std::unique_ptr<kit::Program> program_;
};

} // namespace wheeltest

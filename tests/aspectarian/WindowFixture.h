#pragma once
// A started program (on a temporary copy of the program folder, with the build's
// ephemeris tables) with the aspectarian window opened from its menu item.
#include "aspectarian/AspectarianState.h"
#include "aspectarian/VeskAspectarian.h"
#include "chartdata/InputD.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "forms/Forms.h"
#include "forms/ProgressWindows.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/TextBox.h"
#include "tests/kit/Kit.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace windowtest {

class AspectarianWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedMerge_ = aspectarian::Merge;
        // The screen at every step of a run, so that the tests see every step's state.
        forms::setScreenPace(0);
        program_.emplace(folder_.path());
        ASSERT_TRUE(program_->started()) << ui_.messageLog().toStdString();
        ui_.clear();
        input_ = chartdata::loadedInputD();
        ASSERT_NE(input_, nullptr);
    }
    void TearDown() override
    {
        program_.reset();
        aspectarian::Merge = savedMerge_;
        forms::setScreenPace(forms::Screen_Pace_Ms);
    }

    // Deferred deletions of unloaded windows run (as the event loop would run them).
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    aspectarian::VeskAspectarian* open()
    {
        kit::trigger(QStringLiteral("mnuAdvancedGenerateAspectarian"));
        settle();
        return forms::loadedForm<aspectarian::VeskAspectarian>();
    }

    // Selects list entries by their text.
    static void select(platform::ui::ListBox* list, std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            bool found = false;
            for (int i = 0; i < list->ListCount(); ++i)
                if (list->List(i) == QLatin1String(name)) {
                    list->setSelected(i, true);
                    found = true;
                }
            EXPECT_TRUE(found) << name;
        }
    }

    static void setRange(aspectarian::VeskAspectarian* w, QStringList start, QStringList end)
    {
        w->txtMonth->setText(start[0]);
        w->txtDay->setText(start[1]);
        w->txtYear->setText(start[2]);
        w->txtDiurnalMonth->setText(end[0]);
        w->txtDiurnalDay->setText(end[1]);
        w->txtDiurnalYear->setText(end[2]);
    }

    kit::ProgramFolder folder_;
    kit::UiScript ui_;
    std::optional<kit::Program> program_;
    chartdata::InputD* input_ = nullptr;

private:
    aspectarian::MergeSelection savedMerge_;
};

} // namespace windowtest

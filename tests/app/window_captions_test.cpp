// Every window the main window's menus open shows the whole caption of each of its
// buttons, check boxes and option buttons (and its labels and grid texts) in the control's
// own font: the test walks the menu bar as a user would, chooses each item in turn and
// measures every window then shown (kit::clippedTexts). CTest runs it at scale 1 and again
// at QT_SCALE_FACTOR=2.
#include "app/Calvorin_Pro.h"
#include "core/AppState.h"
#include "forms/Forms.h"
#include "tests/kit/Kit.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <optional>
#include <set>

namespace {

// Items left out, and why: they only run a job, print, or ask for a file or a colour
// (their dialogs are no windows of the program), or they end the program.
const std::map<QString, const char*> skipped = {
    { QStringLiteral("mnuFileLoadNewData"), "file dialog: loads a chart file" },
    { QStringLiteral("mnuFileSaveAsData"), "file dialog: saves a chart file" },
    { QStringLiteral("mnuFile_LoadNatalDataOnly"), "file dialog: loads a chart file" },
    { QStringLiteral("mnuFileSaveFixedEphemData"), "file dialog: saves a .fix file" },
    { QStringLiteral("mnuFilePrintWheel"), "prints" },
    { QStringLiteral("mnuFilePrintNatalPositions"), "prints" },
    { QStringLiteral("mnuFilePrintNatalAspects"), "prints" },
    { QStringLiteral("mnuFilePrintSinglePlanetsAspects"), "prints" },
    { QStringLiteral("mnuFilePrintMidpoints"), "prints" },
    { QStringLiteral("mnuFilePrintTransitPositions"), "prints" },
    { QStringLiteral("mnuFileExit"), "ends the program" },
    { QStringLiteral("mnuDataSetDataInputBackgroundColor"), "colour dialog" },
    { QStringLiteral("mnuInterpsSelectInterpDirectory"), "file dialog: picks the interpretation folder" },
    { QStringLiteral("mnuAdvanced_Convert_VS_ephems"), "folder dialog, then a conversion job" },
    { QStringLiteral("mnuAdvancedPlanetaryStationInfo"), "job: writes the station files" },
    { QStringLiteral("mnuVeskOracleCreateVeskianSearchFiles"), "folder dialog, then a job writing search files" },
    { QStringLiteral("mnuMakeMasterDatabaseFile"), "input box and file dialog, then a job writing a database" },
    { QStringLiteral("mnuCreateFTDDatabase"), "file dialogs, then a job writing a database" },
    { QStringLiteral("mnuCreateBBPitchersDatabase"), "file dialogs, then a job writing a database" },
    { QStringLiteral("mnuCreateMLBPlayersDatabase"), "file dialogs, then a job writing a database" },
    { QStringLiteral("mnuCreateNBAPlayersDatabase"), "file dialogs, then a job writing a database" },
    { QStringLiteral("mnuCreateNFLPlayersDatabase"), "file dialogs, then a job writing a database" },
    { QStringLiteral("mnuCreateNHLPlayersDatabase"), "file dialogs, then a job writing a database" },
};

// Hidden items a key still chooses (Ctrl+Shift+E, Ctrl+Shift+S; Ctrl+Shift+C is skipped).
const std::set<QString> reachedByKey
    = { QStringLiteral("mnuAdvancedOpenEphemsMidpoint"), QStringLiteral("mnuSelectUniversal") };

// The items of a menu and its submenus, in menu order.
void collectItems(const QList<QAction*>& actions, QList<QAction*>& out)
{
    for (QAction* a : actions) {
        if (a->isSeparator())
            continue;
        if (a->menu())
            collectItems(a->menu()->actions(), out);
        else
            out << a;
    }
}

// True for an item a user can choose in the menus: it and every menu above it shown and
// enabled (a hidden item counts as disabled).
bool shownAndEnabled(const QAction* item)
{
    for (const QObject* o = item; o; o = o->parent()) {
        if (const auto* menu = qobject_cast<const QMenu*>(o)) {
            if (!menu->menuAction()->isVisible() || !menu->menuAction()->isEnabled())
                return false;
        }
    }
    return item->isVisible() && item->isEnabled();
}

class WindowCaptions : public ::testing::Test {
protected:
    void SetUp() override
    {
        program_.emplace(folder_.path());
        ASSERT_TRUE(program_->started()) << ui_.messageLog().toStdString();
        kit::processEvents();
    }
    void TearDown() override { program_.reset(); }

    // What an item needs answered to open its window rather than stop at its dialog.
    void prepare(const QString& item)
    {
        const QString people = folder_.file(QStringLiteral("DatabaseFiles/sample_people.apd"));
        if (item == QLatin1String("mnuFileOpenDB") || item == QLatin1String("mnuViewPersonalInfo")
            || item == QLatin1String("mnuSearch") || item.startsWith(QLatin1String("mnuAdvancedDatabase_")))
            ui_.answerFileDialog(people);
        if (item == QLatin1String("mnuDataLineWidth")) {
            core::Settings.LineWidthCode = QStringLiteral("abcdefg");
            ui_.answerInputs({ QStringLiteral("abcdefg") });
        }
    }

    kit::ProgramFolder folder_;
    kit::UiScript ui_;
    std::optional<kit::Program> program_;
};

TEST_F(WindowCaptions, EveryWindowTheMenusOpenShowsItsWholeCaptions)
{
    QList<QAction*> items;
    collectItems(program_->mainWindow()->menuBar()->actions(), items);
    QList<QPointer<QAction>> walk;
    for (QAction* a : items)
        walk << a;

    const QList<QWidget*> atStart = kit::shownWindows();
    std::map<std::string, std::string> opened; // window -> the item that opened it
    for (const QPointer<QAction>& item : walk) {
        if (!item)
            continue;
        const QString name = item->objectName();
        if (skipped.count(name) || !(reachedByKey.count(name) || shownAndEnabled(item)))
            continue;
        ui_.clear();
        prepare(name);
        item->trigger();
        kit::processEvents();
        for (QWidget* w : kit::shownWindows()) {
            if (atStart.contains(w))
                continue;
            const std::string window = w->objectName().toStdString();
            opened.emplace(window, name.toStdString());
            const QStringList clipped = kit::clippedTexts(w);
            EXPECT_TRUE(clipped.isEmpty()) << name.toStdString() << " -> " << window << ":\n"
                                           << clipped.join(u'\n').toStdString();
        }
        // Back to the main window alone (with the windows start-up showed).
        for (QWidget* w : kit::shownWindows())
            if (!atStart.contains(w))
                w->close();
        kit::processEvents();
    }

    std::string list;
    for (const auto& [window, item] : opened)
        list += window + " (" + item + ")\n";
    std::cout << opened.size() << " windows opened:\n" << list;
    // The walk reaches the windows of every menu.
    for (const char* window : { "frmBluePlanetsMessage", "Geo_Opt", "frmTimeOrbFilter", "frmPivot", "VeskAspectarian",
             "ReturnsForm", "VOCMoonForm", "frmArabicParts", "display_personal", "frmSearch", "EphemsMidpoint",
             "frmUniversalSelection", "frmLessonDisplay", "Synch_Ratings", "frmStarScope" })
        EXPECT_TRUE(opened.count(window)) << window << " was not opened; opened:\n" << list;
}

} // namespace

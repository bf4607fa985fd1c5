// Ephemeris table files the reader cannot use: refused as start-up opens them, with the
// message every damaged table file gets; with no table file left, the first chart is not
// computed, and Recalc, a research summary and the aspectarian say that the tables are
// missing instead of filling their results with "no value".
#include "aspectarian/VeskAspectarian.h"
#include "chartdata/CurrentChart.h"
#include "engine/EngineState.h"
#include "forms/Forms.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/RichTextBox.h"
#include "tests/kit/Kit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QPushButton>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// The shipped table file with its table count (head bytes 28-29) replaced; the link to
// the build's file is replaced by a file of its own.
void damageTableCount(const kit::ProgramFolder& folder, std::int16_t count)
{
    const QString relative = QStringLiteral("veskeph/ephem000.dat");
    QByteArray bytes = folder.read(relative);
    ASSERT_GT(bytes.size(), 288);
    qToLittleEndian(count, bytes.data() + 28);
    QFile::remove(folder.file(relative));
    folder.write(relative, bytes);
    ASSERT_EQ(folder.read(relative), bytes);
}

int noValueCount(const engine::ChartResults& r)
{
    int count = 0;
    for (const auto* values : { &r.Natal_Geo_Long, &r.Natal_Geo_Decl, &r.Natal_Helio_Long, &r.Natal_Helio_Lat,
             &r.Transit_Geo_Long, &r.Transit_Geo_Decl, &r.Transit_Helio_Long, &r.Transit_Helio_Lat })
        for (double v : *values)
            count += v == engine::No_Value ? 1 : 0;
    return count;
}

bool isTablesMissing(const kit::MessageRecord& m)
{
    return m.title == QLatin1String("Ephemeris tables missing")
        && m.prompt.startsWith(QLatin1String("No ephemeris table file (ephem000.dat to ephem006.dat) could be opened"));
}

} // namespace

TEST(DamagedTables, ACountOfZeroOrLessIsRefusedAndWhatNeedsTablesSaysSo)
{
    for (const std::int16_t count : { std::int16_t(0), std::int16_t(-1) }) {
        SCOPED_TRACE(count);
        kit::ProgramFolder folder;
        damageTableCount(folder, count);
        kit::UiScript ui;
        kit::Program program(folder.path());
        ASSERT_TRUE(program.started()) << ui.messageLog().toStdString();

        // Start-up: the file refused, then the tables said missing, once; no chart computed.
        ASSERT_EQ(ui.messages().size(), 2) << ui.messageLog().toStdString();
        EXPECT_EQ(ui.messages()[0].prompt,
            QStringLiteral("Unable to load ephemeris file ") + folder.file(QStringLiteral("veskeph/ephem000.dat")));
        EXPECT_TRUE(isTablesMissing(ui.messages()[1])) << ui.messageLog().toStdString();
        EXPECT_EQ(engine::Loaded.EphemTables.Ephemeris_Object->loadedFileCount(), 0);
        EXPECT_EQ(noValueCount(chartdata::session().Current.Results), 0);

        // Recalc: said again, and the chart stays as it was.
        ui.clear();
        kit::click(QStringLiteral("cmdOK"));
        ASSERT_EQ(ui.messages().size(), 1) << ui.messageLog().toStdString();
        EXPECT_TRUE(isTablesMissing(ui.messages()[0])) << ui.messageLog().toStdString();
        EXPECT_EQ(noValueCount(chartdata::session().Current.Results), 0);

        // A research summary over the sample database: refused before it asks for a file.
        kit::trigger(QStringLiteral("mnuAdvancedGenerateAspectarian"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* w = forms::loadedForm<aspectarian::VeskAspectarian>();
        ASSERT_NE(w, nullptr);
        for (int i : { 0, 1 }) {
            w->List1->setSelected(i, true);
            w->List2->setSelected(i, true);
        }
        const QString summary = folder.file(QStringLiteral("summary/run.csv"));
        for (auto* button : { w->cmdDBTransits_Summary, w->cmdDBTransits, w->cmdCalc }) {
            SCOPED_TRACE(button->objectName().toStdString());
            ui.clear();
            ui.answerFileDialog(folder.file(QStringLiteral("DatabaseFiles/sample_people.apd")));
            ui.answerFileDialog(summary);
            button->click();
            ASSERT_EQ(ui.messages().size(), 1) << ui.messageLog().toStdString();
            EXPECT_TRUE(isTablesMissing(ui.messages()[0])) << ui.messageLog().toStdString();
            EXPECT_TRUE(ui.dialogs().isEmpty()) << ui.dialogs().value(0).dialog.DialogTitle.toStdString();
            EXPECT_FALSE(QFile::exists(summary));
            EXPECT_TRUE(w->RichText1->Text().isEmpty());
        }
    }
}

// The void-of-course and Arabic parts windows and their two report windows in the running
// program: opening from the menus, a run shown in a fresh report window, the remembered
// place, and printing (to a PDF file) with page breaks.
#include "PredictiveFixture.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/InputD.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "forms/Forms.h"
#include "forms/LongRun.h"
#include "forms/ProgressWindows.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/Printer.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/TextBox.h"
#include "predictive/ReportWindows.h"
#include "predictive/SiderealForm.h"
#include "predictive/VOCMoonForm.h"
#include "predictive/frmArabicParts.h"
#include "predictivecalc/PredictiveCalcState.h"
#include "tests/chartdata/InputDFixture.h"
#include "tests/engine/LineMotion.h"
#include "tests/kit/Pictures.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <map>

using predictive::frmArabicParts;
using predictive::frmDisplayArabicParts;
using predictive::frmDisplayVOC;
using predictive::VOCMoonForm;
using predictive_test::settle;

namespace {

int loadedCount(const QString& name)
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += w->objectName() == name && !w->property("calvorinUnloaded").toBool();
    return n;
}

// The parts of an Arabic parts report by name: their longitudes as the table writes them
// ("DD SSS MM", to the minute).
std::map<QString, double> partLongitudes(const QString& report)
{
    static const QStringList signs
        = { "ARI", "TAU", "GEM", "CAN", "LEO", "VIR", "LIB", "SCO", "SAG", "CPR", "AQU", "PIS" };
    static const QRegularExpression entry(QStringLiteral("(\\d\\d) ([A-Z]{3}) (\\d\\d) = (\\S.{0,15})"));
    std::map<QString, double> parts;
    // The table ends with the first empty line after it; the aspect lines repeat the parts.
    const qsizetype end = report.indexOf(QStringLiteral("\r\n  \r\n"));
    for (auto it = entry.globalMatch(report.left(end)); it.hasNext();) {
        const auto m = it.next();
        parts[m.captured(4).trimmed()]
            = 30 * signs.indexOf(m.captured(2)) + m.captured(1).toDouble() + m.captured(3).toDouble() / 60;
    }
    return parts;
}

QString shownReport()
{
    const frmDisplayArabicParts* report = forms::loadedForm<frmDisplayArabicParts>();
    return report ? report->RichText1->Text() : QString();
}

} // namespace

class ReportWindowsTest : public chartdata_test::InputDTest {
protected:
    void SetUp() override
    {
        InputDTest::SetUp();
        savedSettings_ = core::Settings;
    }
    void TearDown() override
    {
        platform::printerOutputFile().clear();
        core::Settings = savedSettings_;
        InputDTest::TearDown();
    }
    core::SettingsValues savedSettings_;
};

TEST_F(ReportWindowsTest, VoidOfCourseTableOfAYear)
{
    // The menu asks for the natal Moon.
    QString& opts = core::Settings.Geo_Opts;
    opts[3] = '0';
    kit::trigger("mnuWestern_VOC_Moon");
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(ui_.messages().front().prompt, "You must select the Moon in order for this feature to work.");
    EXPECT_EQ(ui_.messages().front().title, "Moon not selected in Select Planets");
    EXPECT_EQ(forms::loadedForm<VOCMoonForm>(), nullptr);
    opts[3] = '1';
    ui_.clear();

    input_->txtTZ->setText("5");
    kit::trigger("mnuWestern_VOC_Moon");
    settle();
    VOCMoonForm* w = forms::loadedForm<VOCMoonForm>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Void of Course Moon");
    EXPECT_EQ(w->txtYear->text(), "2024");
    EXPECT_EQ(w->txtTZ->text(), "5");
    EXPECT_EQ(w->chkInclude30->Value() + w->chkInclude150->Value() + w->chkIncludeChiron->Value(), 0);

    const auto planets = chartdata::session().Current.Positions.Planet_Long;
    kit::click("cmdCalculateVOC");
    settle();
    EXPECT_EQ(forms::loadedForm<StatusDlg>(), nullptr);
    EXPECT_EQ(chartdata::session().Current.Positions.Planet_Long, planets) << "the chart's positions stay";
    frmDisplayVOC* report = forms::loadedForm<frmDisplayVOC>();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->windowTitle(), "Moon - void of course");
    const QStringList lines = report->RichText1->Text().split("\r\n");
    EXPECT_EQ(lines[0], "  For year 2024 at time zone = 5");
    EXPECT_EQ(lines[2], "  VOC starts at          VOC ends at");
    // About one period for each of the Moon's 13 or so circuits of 12 signs.
    EXPECT_GT(lines.size(), 3 + 120);
    EXPECT_LT(lines.size(), 3 + 170);
    EXPECT_TRUE(lines[3].startsWith("  31 Dec 2023") || lines[3].startsWith("  01 Jan 2024")) << lines[3].toStdString();
    EXPECT_TRUE(report->RichText1->font().fixedPitch());
    if (const QString dir = kit::pictureFolder(); !dir.isEmpty()) {
        report->resize(520, 400);
        kit::grab("frmDisplayVOC", dir + "/frmDisplayVOC.png");
        kit::grab("VOCMoonForm", dir + "/VOCMoonForm.png");
    }

    // A second run replaces the report window; a year outside the ephemeris is said once
    // and opens none.
    w->txtYear->setText("2025");
    kit::click("cmdCalculateVOC");
    settle();
    EXPECT_EQ(loadedCount("frmDisplayVOC"), 1);
    EXPECT_TRUE(forms::loadedForm<frmDisplayVOC>()->RichText1->Text().startsWith("  For year 2025"));
    w->txtYear->setText("1800");
    ui_.clear();
    kit::click("cmdCalculateVOC");
    settle();
    ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
    EXPECT_EQ(ui_.messages().front().title, "Error - Some Data Produced Is Inaccurate");
    ASSERT_NE(forms::loadedForm<frmDisplayVOC>(), nullptr) << "the last report stays";
    EXPECT_TRUE(forms::loadedForm<frmDisplayVOC>()->RichText1->Text().startsWith("  For year 2025"));
    EXPECT_EQ(forms::loadedForm<StatusDlg>(), nullptr);
}

TEST_F(ReportWindowsTest, ArabicPartsOfTheNatalChart)
{
    input_->txtName->setText("Parts Chart");
    kit::click("cmdOK");
    kit::trigger("mnuWesternArabicParts");
    settle();
    frmArabicParts* w = forms::loadedForm<frmArabicParts>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Arabic Part Formulas");
    EXPECT_TRUE(w->optArabicPartFormula[2]->Value());
    w->optArabicPartFormula[0]->setValue(true);
    kit::click("cmdCalculate");
    settle();
    frmDisplayArabicParts* report = forms::loadedForm<frmDisplayArabicParts>();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->windowTitle(), "Arabic Parts - natal");
    const QString first = report->RichText1->Text();
    EXPECT_TRUE(first.startsWith("  Parts Chart\r\n")) << first.left(80).toStdString();
    EXPECT_TRUE(first.contains("= FORTUNE, day")) << first.toStdString();
    if (const QString dir = kit::pictureFolder(); !dir.isEmpty()) {
        report->resize(640, 500);
        kit::grab("frmDisplayArabicParts", dir + "/frmDisplayArabicParts.png");
        kit::grab("frmArabicParts", dir + "/frmArabicParts.png");
    }

    // Night formulas change the swapped rows; one report window at a time.
    w->optArabicPartFormula[1]->setValue(true);
    kit::click("cmdCalculate");
    settle();
    EXPECT_EQ(loadedCount("frmDisplayArabicParts"), 1);
    EXPECT_NE(forms::loadedForm<frmDisplayArabicParts>()->RichText1->Text(), first);
    // Reopened from the menu, the window starts with the Western rule again.
    kit::trigger("mnuWesternArabicParts");
    settle();
    EXPECT_TRUE(forms::loadedForm<frmArabicParts>()->optArabicPartFormula[2]->Value());
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

// The parts are those of the chart on screen, in the zodiac it was computed in. The sidereal
// window open without its Calculate pressed changes none of them (they once took the house
// cusps in the window's zodiac under the chart's tropical bodies, every part about 24.6
// degrees off); Calculate gives the report shown the parts of the chart computed
// sidereally: each part A + B - C moves by the offset once, those with a fixed arc
// (A + 19 - C) not at all.
TEST_F(ReportWindowsTest, ArabicPartsFollowTheZodiacOfTheChartOnScreen)
{
    kit::click("cmdOK");
    kit::trigger("mnuWesternArabicParts");
    settle();
    frmArabicParts* formulas = forms::loadedForm<frmArabicParts>();
    ASSERT_NE(formulas, nullptr);
    const auto calculate = [formulas] {
        formulas->cmdCalculate->click();
        settle();
        return shownReport();
    };
    const QString tropical = calculate();
    const std::map<QString, double> tropicalParts = partLongitudes(tropical);
    ASSERT_EQ(tropicalParts.size(), 126u) << tropical.toStdString();
    EXPECT_FALSE(tropical.contains("Sidereal"));
    const double tropicalSun = chartdata::session().Current.Results.Natal_Geo_Long[1];

    kit::trigger("mnuWesternSiderealChart");
    settle();
    predictive::SiderealForm* sidereal = forms::loadedForm<predictive::SiderealForm>();
    ASSERT_NE(sidereal, nullptr);
    EXPECT_EQ(shownReport(), tropical) << "opening the window changes no part";
    EXPECT_EQ(calculate(), tropical) << "nor does a run before Calculate";

    sidereal->cmdCalculate->click();
    settle();
    const QString shown = shownReport();
    EXPECT_EQ(shown.split("\r\n").value(3), "  Sidereal") << shown.left(300).toStdString();
    EXPECT_EQ(calculate(), shown) << "the report shown is the one a run gives now";
    // The natal chart's offset, as its Sun moved.
    const double offset
        = charttest::angleDifference(chartdata::session().Current.Results.Natal_Geo_Long[1], tropicalSun);
    ASSERT_NEAR(offset, -25, 1);
    const std::map<QString, double> siderealParts = partLongitudes(shown);
    ASSERT_EQ(siderealParts.size(), 126u);
    for (const auto& [name, longitude] : tropicalParts) {
        const bool fixedArc = name == "DEATH, SIBLING" || name == "HONOR" || name == "WIDOWHOOD";
        // Both written to the minute: a minute apart at most from the exact shift.
        EXPECT_NEAR(charttest::angleDifference(siderealParts.at(name), longitude), fixedArc ? 0 : offset, 1.01 / 60)
            << name.toStdString();
    }

    // Closing the window computes the chart tropically again, and the report follows.
    sidereal->close();
    settle();
    EXPECT_EQ(chartdata::session().Current.Sidereal.Sidereal_On, 0);
    EXPECT_EQ(shownReport(), tropical);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

// The report shown follows each new chart; one whose house system falls back beyond the
// polar circles (Placidus at 70 north) says so once, over the report it changes, and a
// second such chart with the same fallback says nothing more.
TEST_F(ReportWindowsTest, ArabicPartsReportSaysAPolarFallbackOnce)
{
    kit::click("cmdOK");
    kit::trigger("mnuWesternArabicParts");
    settle();
    kit::click("cmdCalculate");
    settle();
    ASSERT_NE(forms::loadedForm<frmDisplayArabicParts>(), nullptr);
    ASSERT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    const QString before = shownReport();
    const auto polarMessages = [this] {
        int n = 0;
        for (const kit::MessageRecord& m : ui_.messages())
            n += m.title == QStringLiteral("House system not available") ? 1 : 0;
        return n;
    };
    kit::typeInto(QStringLiteral("txtLatDeg"), QStringLiteral("70"));
    kit::click("cmdOK");
    settle();
    EXPECT_EQ(polarMessages(), 1) << ui_.messageLog().toStdString();
    EXPECT_NE(shownReport(), before) << "the report follows the new chart";
    kit::click("cmdOK");
    settle();
    EXPECT_EQ(polarMessages(), 1) << ui_.messageLog().toStdString();
}

// The void-of-course table belongs to no chart: it takes the zodiac the user has chosen,
// the sidereal window's even before its Calculate, and says "Sidereal" under its heading
// then (its periods end where the Moon enters a sidereal sign).
TEST_F(ReportWindowsTest, VoidOfCourseTableSaysWhenItIsSidereal)
{
    kit::trigger("mnuWestern_VOC_Moon");
    settle();
    VOCMoonForm* w = forms::loadedForm<VOCMoonForm>();
    ASSERT_NE(w, nullptr);
    w->txtYear->setText("2024");
    const auto calculate = [w] {
        w->cmdCalculateVOC->click();
        settle();
        const frmDisplayVOC* report = forms::loadedForm<frmDisplayVOC>();
        return report ? report->RichText1->Text().split("\r\n") : QStringList();
    };
    const QStringList tropical = calculate();
    ASSERT_GT(tropical.size(), 100);
    EXPECT_EQ(tropical[1], "");
    EXPECT_FALSE(tropical.join('\n').contains("Sidereal"));

    kit::trigger("mnuWesternSiderealChart");
    settle();
    const QStringList sidereal = calculate();
    ASSERT_GT(sidereal.size(), 100);
    EXPECT_EQ(sidereal[0], tropical[0]);
    EXPECT_EQ(sidereal[1], "  Sidereal");
    EXPECT_EQ(sidereal[2], "");
    EXPECT_EQ(sidereal[3], "  VOC starts at          VOC ends at");
    EXPECT_NE(sidereal.mid(4, 20), tropical.mid(3, 20)) << "other periods";

    forms::loadedForm<predictive::SiderealForm>()->close();
    settle();
    EXPECT_EQ(calculate(), tropical);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

// Closing the void-of-course window while its table is computed stops the computation at
// the day in hand: no report, and the window closes as the run ends.
TEST_F(ReportWindowsTest, ClosingTheVoidOfCourseWindowStopsItsTable)
{
    kit::trigger("mnuWestern_VOC_Moon");
    settle();
    const QPointer<VOCMoonForm> w = forms::loadedForm<VOCMoonForm>();
    ASSERT_NE(w, nullptr);
    w->txtYear->setText("2024");
    predictivecalc::VocMoon.Date_Text.clear();
    bool closed = false;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const StatusDlg* bar = forms::loadedForm<StatusDlg>();
        if (!closed && w && bar && bar->isVisible()) {
            closed = true;
            EXPECT_FALSE(w->close()) << "held back while the table is computed";
        }
    });
    watch.start();
    w->cmdCalculateVOC->click();
    watch.stop();
    ASSERT_TRUE(closed);
    settle();
    EXPECT_EQ(w, nullptr);
    EXPECT_EQ(forms::loadedForm<frmDisplayVOC>(), nullptr);
    EXPECT_EQ(forms::loadedForm<StatusDlg>(), nullptr);
    EXPECT_FALSE(forms::runInProgress());
    // The days ended before the last one, 1 January 2025 (none when it stopped before the
    // first).
    EXPECT_FALSE(predictivecalc::VocMoon.Date_Text.endsWith(QLatin1String("2025")))
        << predictivecalc::VocMoon.Date_Text.toStdString();
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

// At their default size both reports open wide enough to show every line whole (no
// sideways scrolling), on the screen and clear of the window that asked for them.
TEST_F(ReportWindowsTest, ReportsOpenWideEnoughBesideTheWindowThatAskedForThem)
{
    const auto check = [](const QWidget* asker, const char* reportName) {
        const auto* report = qobject_cast<const predictive::ReportWindow*>(kit::findWidget(reportName));
        ASSERT_NE(report, nullptr) << reportName;
        const QScrollBar* sideways = report->RichText1->horizontalScrollBar();
        EXPECT_EQ(sideways->maximum(), 0) << reportName << " scrolls sideways by " << sideways->maximum() << " px";
        const QRect frame = report->frameGeometry(), asking = asker->frameGeometry();
        EXPECT_FALSE(frame.intersects(asking))
            << reportName << " (" << frame.x() << ", " << frame.y() << ") " << frame.width() << " x " << frame.height()
            << " over " << asker->objectName().toStdString() << " (" << asking.x() << ", " << asking.y() << ") "
            << asking.width() << " x " << asking.height();
        EXPECT_TRUE(report->screen()->availableGeometry().contains(frame)) << reportName;
        // More than the six lines of the default size.
        EXPECT_GT(report->RichText1->viewport()->height(), 12 * report->RichText1->fontMetrics().height())
            << reportName;
    };
    kit::trigger("mnuWestern_VOC_Moon");
    settle();
    kit::click("cmdCalculateVOC");
    settle();
    check(forms::loadedForm<VOCMoonForm>(), "frmDisplayVOC");

    kit::trigger("mnuWesternArabicParts");
    settle();
    kit::click("cmdCalculate");
    settle();
    check(forms::loadedForm<frmArabicParts>(), "frmDisplayArabicParts");

    // A size the user chose (remembered in the settings) is kept, narrower than the report.
    core::Settings.frmDisplayVOCWidth = 5000;
    core::Settings.frmDisplayVOCHeight = 3000;
    kit::click("cmdCalculateVOC");
    settle();
    const QWidget* chosen = forms::loadedForm<frmDisplayVOC>();
    ASSERT_NE(chosen, nullptr);
    EXPECT_NEAR(chosen->frameGeometry().width() * 15, 5000, 30);
    EXPECT_NEAR(chosen->frameGeometry().height() * 15, 3000, 30);
    EXPECT_FALSE(chosen->frameGeometry().intersects(forms::loadedForm<VOCMoonForm>()->frameGeometry()));
}

TEST_F(ReportWindowsTest, ReportWindowsRememberTheirPlace)
{
    auto& s = core::Settings;
    s.frmDisplayVOCTop = 1500;
    s.frmDisplayVOCLeft = 300;
    s.frmDisplayVOCWidth = 6000;
    s.frmDisplayVOCHeight = 4500;
    predictive::showReport<frmDisplayVOC>("one\r\ntwo");
    frmDisplayVOC* w = forms::loadedForm<frmDisplayVOC>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->RichText1->Text(), "one\r\ntwo");
    EXPECT_NEAR(w->frameGeometry().width() * 15, 6000, 30);
    EXPECT_NEAR(w->frameGeometry().height() * 15, 4500, 30);
    // The report box fills the window under its menu.
    EXPECT_EQ(w->RichText1->width(), w->width());
    EXPECT_GT(w->RichText1->height(), w->height() - 40);

    w->resize(500, 300);
    QCoreApplication::processEvents();
    EXPECT_NEAR(s.frmDisplayVOCWidth, w->frameGeometry().width() * 15, 1);
    EXPECT_NEAR(s.frmDisplayVOCHeight, w->frameGeometry().height() * 15, 1);
    // Minimized, the window stores nothing.
    const auto stored = s.frmDisplayVOCWidth;
    w->setWindowState(Qt::WindowMinimized);
    w->resize(700, 500);
    QCoreApplication::processEvents();
    EXPECT_EQ(s.frmDisplayVOCWidth, stored);
    w->setWindowState(Qt::WindowNoState);
    w->resize(500, 300);
    QCoreApplication::processEvents();
    // The other window keeps its own keys.
    EXPECT_EQ(s.frmDisplayArabicPartsWidth, savedSettings_.frmDisplayArabicPartsWidth);

    const QRect frame = w->frameGeometry();
    w->close();
    settle();
    EXPECT_EQ(forms::loadedForm<frmDisplayVOC>(), nullptr);
    predictive::showReport<frmDisplayVOC>(QString());
    EXPECT_EQ(forms::loadedForm<frmDisplayVOC>()->frameGeometry().size(), frame.size()) << "no creep from the frame";
}

TEST_F(ReportWindowsTest, PrintingBreaksPagesAndKeepsEveryLine)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("report.pdf");
    kit::setPrinterPdf(pdf);
    QStringList lines;
    for (int k = 1; k <= 150; ++k)
        lines
            << QStringLiteral("  line %1 of the report, long enough to be a report line %1").arg(k, 3, 10, QChar('0'));
    predictive::showReport<frmDisplayArabicParts>(lines.join("\r\n"));
    kit::trigger("mnuPrint");
    platform::ui::Printer& printer = platform::ui::printer();
    EXPECT_GE(printer.lastDocumentPages(), 3);
    EXPECT_LE(printer.lastDocumentPages(), 4);
    EXPECT_TRUE(kit::printerScaleIsDefault());
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();

    if (const QString shots = kit::pictureFolder(); !shots.isEmpty())
        QFile::copy(pdf, shots + "/report.pdf");
    const QString reader = QStandardPaths::findExecutable("pdftotext");
    if (!reader.isEmpty()) {
        // Page by page the lines follow on, each once, in order.
        int next = 1;
        for (int page = 1; page <= printer.lastDocumentPages(); ++page) {
            QProcess p;
            p.start(reader, { "-layout", "-f", QString::number(page), "-l", QString::number(page), pdf, "-" });
            ASSERT_TRUE(p.waitForFinished(20000));
            const QString text = QString::fromUtf8(p.readAllStandardOutput());
            int onPage = 0;
            for (const QString& l : text.split('\n'))
                if (l.contains("of the report")) {
                    EXPECT_TRUE(l.contains(QStringLiteral("line %1 ").arg(next, 3, 10, QChar('0')))) << l.toStdString();
                    ++next;
                    ++onPage;
                }
            if (page < printer.lastDocumentPages()) {
                EXPECT_GT(onPage, 40) << "page " << page;
            }
        }
        EXPECT_EQ(next, 151);
    }

    // An empty report prints one page.
    forms::loadedForm<frmDisplayArabicParts>()->RichText1->setText(QString());
    kit::trigger("mnuPrint");
    EXPECT_EQ(printer.lastDocumentPages(), 1);

    // A printer that cannot start ends the job with a message; pointer and state restored.
    kit::setPrinterPdf(dir.filePath("no such folder/report.pdf"));
    kit::trigger("mnuPrint");
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(ui_.messages().front().title, "Printing failed");
    EXPECT_TRUE(kit::printerScaleIsDefault());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(printer.printing());
}

// Esc closes either report window, as its close box does, from the report's text and from
// the window itself.
TEST_F(ReportWindowsTest, EscClosesEitherReport)
{
    kit::trigger("mnuWestern_VOC_Moon");
    settle();
    struct Case {
        const char* report;
        const char* button;
        bool inText;
    };
    for (const Case& c :
        { Case { "frmDisplayVOC", "cmdCalculateVOC", true }, Case { "frmDisplayVOC", "cmdCalculateVOC", false },
            Case { "frmDisplayArabicParts", "cmdCalculate", true } }) {
        SCOPED_TRACE(std::string(c.report) + (c.inText ? " (text)" : " (window)"));
        if (QLatin1String(c.report) == QLatin1String("frmDisplayArabicParts")) {
            kit::trigger("mnuWesternArabicParts");
            settle();
        }
        kit::click(QLatin1String(c.button));
        settle();
        QWidget* report = kit::findWidget(QLatin1String(c.report));
        ASSERT_NE(report, nullptr);
        QWidget* target = c.inText ? report->findChild<QWidget*>("RichText1") : report;
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
        settle();
        EXPECT_EQ(loadedCount(QLatin1String(c.report)), 0);
    }
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

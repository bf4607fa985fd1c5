// The small synchronization and symmetry wheels in the running program, driven as a user
// drives them: a search in Synch_Ratings or Symmetry_form, a view button, F3 and F2
// through the groups, the degree toggle, right clicks on glyphs and "Interpretations".
#include "chartdata/CurrentChart.h"
#include "chartdata/InputD.h"
#include "forms/Forms.h"
#include "interp/InterpState.h"
#include "platform/Format.h"
#include "platform/UiServices.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Printer.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/Twips.h"
#include "synch/SmallWheelWindows.h"
#include "synch/Synch_Ratings.h"
#include "tests/kit/Pictures.h"
#include "tests/synch/SynchFixture.h"

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

namespace {

using namespace synchtest;
using synch::SmallWheelKind;

class SmallWheelsProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        program_.emplace(folder_.path());
        ASSERT_TRUE(program_->started()) << ui_.messageLog().toStdString();
        ui_.clear();
        // A fixed chart pair: Ann, 14 July 1970 8:30 A.M., and Bob, 5 March 2007 12:00 P.M.
        set("txtName", "Ann");
        set("txtMonth", "7");
        set("txtDay", "14");
        set("txtYear", "1970");
        set("txtBirthHour", "8");
        set("txtBirthMinute", "30");
        set("txtTZ", "5");
        input()->setControlValue("optAM", 1);
        set("txtDiurnalName", "Bob");
        set("txtDiurnalMonth", "3");
        set("txtDiurnalDay", "5");
        set("txtDiurnalYear", "2007");
        set("txtDiurnalHour", "12");
        set("txtDiurnalMinute", "0");
        set("txtDiurnalTZ", "0");
        input()->setControlValue("optDiurnalPM", 1);
        input()->cmdOK->click();
        core::Settings.OutputNameFile_SynchOpt = folder_.file("group1.syn");
    }
    void TearDown() override
    {
        program_.reset();
        synch::SmallWheels = savedWheels_;
    }

    static chartdata::InputD* input() { return chartdata::loadedInputD(); }
    static void set(const char* control, const char* text) { input()->setControlText(control, text); }
    static synch::SmallWheelWindow* wheel(SmallWheelKind kind) { return synch::loadedSmallWheel(kind); }
    // Runs a menu item of the window of that kind (the window now loaded, not one it replaced).
    static void menu(SmallWheelKind kind, const char* item)
    {
        ASSERT_NE(wheel(kind), nullptr);
        wheel(kind)->menuItem(QLatin1String(item))->trigger();
    }
    static QString caption(SmallWheelKind kind)
    {
        return wheel(kind) ? wheel(kind)->windowTitle() : QString("<closed>");
    }

    // Runs the one-day search on group1.syn as shipped.
    void calcSynch()
    {
        kit::trigger("mnuFindSynch");
        ui_.answerFileDialog(folder_.file("group1.syn"));
        kit::click("cmdLoadSynchFiles");
        kit::click("cmdCalcSynchOneDay");
        ASSERT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    }

    // Right-clicks the glyph of code on the wheel (the middle of its cell) and returns the
    // newest line of OutputD2's list.
    QString rightClick(SmallWheelKind kind, int code)
    {
        const auto& g = synch::glyphsOf(kind);
        EXPECT_TRUE(g.Glyph_Drawn[code]) << code;
        wheel(kind)->Form_MouseUp(2, 0, g.Glyph_X[code] + 2, g.Glyph_Y[code] - 2);
        const auto& l = chartdata::session().Current.LineLists;
        return l.Output_Lines_Count > 0 ? l.Output_Lines.at(l.Output_Lines_Count - 1) : QString();
    }

    SavedState saved_;
    synch::SmallWheelsState savedWheels_ = synch::SmallWheels;
    kit::ProgramFolder folder_;
    kit::UiScript ui_;
    std::optional<kit::Program> program_;
};

TEST_F(SmallWheelsProgramTest, PrioritizedGeoWheelPagesThroughEveryGroup)
{
    calcSynch();
    const int n = synchcalc::Results.Synch_Group_Count[0];
    ASSERT_GE(n, 2);
    kit::click("cmdLoadDGLWindow");
    ASSERT_NE(wheel(SmallWheelKind::Geo), nullptr);
    const auto expected = [&](int k) {
        return "Geo synchronization #" + QString::number(k) + " out of " + QString::number(n)
            + " - priority index = " + QString::number(synchcalc::Results.Geo_Synch_Priority[k]) + " for "
            + synchcalc::Results.Synch_Groups[k][0][2];
    };
    EXPECT_EQ(caption(SmallWheelKind::Geo), expected(1));
    EXPECT_TRUE(wheel(SmallWheelKind::Geo)->menuItem("mnuInterpretations")->isEnabled());
    picture("wheels_small_geo", "wheels_small_geo_D_1");
    // Forward through every group and round to the first again.
    for (int k = 2; k <= n + 1; ++k) {
        menu(SmallWheelKind::Geo, "mnuForward");
        const int shown = k > n ? 1 : k;
        EXPECT_EQ(caption(SmallWheelKind::Geo), expected(shown));
        EXPECT_EQ(synch::WheelPaging.Synch_Number_sgl, shown);
        // The members of the group shown are the glyphs the lines join.
        for (int code : wheel(SmallWheelKind::Geo)->data().Member_Codes)
            EXPECT_TRUE(synch::glyphsOf(SmallWheelKind::Geo).Glyph_Drawn[code]) << shown << " " << code;
        picture("wheels_small_geo", QString("wheels_small_geo_D_%1").arg(shown).toLatin1().constData());
    }
    menu(SmallWheelKind::Geo, "mnuBackward");
    EXPECT_EQ(caption(SmallWheelKind::Geo), expected(n));
}

TEST_F(SmallWheelsProgramTest, IndividualHelioWheelAndItsLeftOffPoints)
{
    calcSynch();
    kit::click("cmdLoadSHLWindow");
    ASSERT_NE(wheel(SmallWheelKind::Helio), nullptr);
    EXPECT_EQ(caption(SmallWheelKind::Helio),
        "Helio synchronization #1 out of " + QString::number(synchcalc::Results.Natal_Synch_Group_Count[2]));
    EXPECT_FALSE(wheel(SmallWheelKind::Helio)->menuItem("mnuInterpretations")->isEnabled());
    const auto& g = synch::glyphsOf(SmallWheelKind::Helio);
    for (int p : { 1, 4, 13, 18, 19, 20 })
        EXPECT_FALSE(g.Glyph_Drawn[p]) << p;
    EXPECT_TRUE(g.Glyph_Drawn[11]); // the Earth stands on the helio wheel
    picture("wheels_small_helio", "wheels_small_helio_S");

    kit::click("cmdLoadDHLWindow");
    picture("wheels_small_helio", "wheels_small_helio_D");
    EXPECT_TRUE(wheel(SmallWheelKind::Helio)->menuItem("mnuInterpretations")->isEnabled());
    EXPECT_TRUE(caption(SmallWheelKind::Helio).startsWith("Helio synchronization #1 out of "));
    EXPECT_TRUE(caption(SmallWheelKind::Helio).contains(" - priority index = "));
}

TEST_F(SmallWheelsProgramTest, DegreeToggleShowsLabelsInsteadOfSigns)
{
    calcSynch();
    kit::click("cmdLoadDGLWindow");
    EXPECT_EQ(wheel(SmallWheelKind::Geo)->menuItem("mnuDisplayDegrees")->text(), "Display degrees OFF (toggle)");
    menu(SmallWheelKind::Geo, "mnuDisplayDegrees");
    EXPECT_EQ(wheel(SmallWheelKind::Geo)->menuItem("mnuDisplayDegrees")->text(), "Display degrees ON (toggle)");
    EXPECT_EQ(synch::glyphsOf(SmallWheelKind::Geo).Display_Degrees, -1);
    picture("wheels_small_geo", "wheels_small_geo_D_degrees");
    menu(SmallWheelKind::Geo, "mnuDisplayDegrees");
    EXPECT_EQ(wheel(SmallWheelKind::Geo)->menuItem("mnuDisplayDegrees")->text(), "Display degrees OFF (toggle)");
    EXPECT_EQ(synch::glyphsOf(SmallWheelKind::Geo).Display_Degrees, 0);
}

TEST_F(SmallWheelsProgramTest, RightClickReadsOutNatalAndTransitPoints)
{
    calcSynch();
    kit::click("cmdLoadDGLWindow");
    const auto& r = chartdata::session().Current.Results;
    const auto expectedLine = [](const char* label, int p, double longitude, bool degrees) {
        const int sign = int(longitude / 30) + 1;
        const double inSign = longitude - 30 * (sign - 1);
        int d = int(inSign);
        int m = int(std::lround((inSign - d) * 60));
        if (m == 60) {
            ++d;
            m = 0;
        }
        const QString abbrev = core::Tables.Sign_Abbrevs.mid(3 * sign - 3, 3).toLower();
        const QString head = QLatin1String(label) + core::Tables.Planet_Names[p] + " is at ";
        return degrees ? head + QString::asprintf("%02d ", d) + abbrev + QString::asprintf(" %02d", m)
                       : head + platform::Format(d + m / 60.0, "00.00") + " " + abbrev;
    };
    // The natal Sun and the transit Jupiter, with InputD's "Degrees" box off and on.
    for (int degrees : { 0, 1 }) {
        input()->setControlValue("chkDrgs", degrees);
        EXPECT_EQ(rightClick(SmallWheelKind::Geo, 1), expectedLine(" Natal ", 1, r.Natal_Geo_Long[1], degrees));
        EXPECT_EQ(rightClick(SmallWheelKind::Geo, N + 6), expectedLine(" Trans ", 6, r.Transit_Geo_Long[6], degrees));
    }
    // A click beside every glyph, and a left click on one, add nothing.
    const int before = chartdata::session().Current.LineLists.Output_Lines_Count;
    wheel(SmallWheelKind::Geo)->Form_MouseUp(2, 0, 1, -1);
    wheel(SmallWheelKind::Geo)
        ->Form_MouseUp(1, 0, synch::glyphsOf(SmallWheelKind::Geo).Glyph_X[1] + 2,
            synch::glyphsOf(SmallWheelKind::Geo).Glyph_Y[1] - 2);
    EXPECT_EQ(chartdata::session().Current.LineLists.Output_Lines_Count, before);
}

TEST_F(SmallWheelsProgramTest, InterpretationsOpensTheSynastryReportOfTheGroupShown)
{
    calcSynch();
    kit::click("cmdLoadDHLWindow");
    // No interpretation kind chosen yet: the main window's item is disabled, nothing opens.
    core::Run.Interp_File_Choice = 0;
    menu(SmallWheelKind::Helio, "mnuInterpretations");
    EXPECT_EQ(kit::findWidget("frmDisplaySynchInterps"), nullptr);
    kit::openMenuOf("mnuInterpsDisplayEditPrintInterps");
    EXPECT_FALSE(kit::findAction("mnuInterpsDisplayEditPrintInterps")->isEnabled());

    core::Run.Interp_File_Choice = 1;
    menu(SmallWheelKind::Helio, "mnuInterpretations");
    EXPECT_NE(kit::findWidget("frmDisplaySynchInterps"), nullptr);
    EXPECT_EQ(interp::SynchInterp.Synch_Interp_Helio, 1);
}

TEST_F(SmallWheelsProgramTest, PrintedWheelKeepsTheCaptionAndTheScaleComesBack)
{
    calcSynch();
    kit::click("cmdLoadDGLWindow");
    const QString pdf = folder_.file("wheel.pdf");
    kit::setPrinterPdf(pdf);
    const QString before = caption(SmallWheelKind::Geo);
    const std::int16_t scale = core::Settings.StartScale_sgl;
    wheel(SmallWheelKind::Geo)->printWheel();
    EXPECT_EQ(caption(SmallWheelKind::Geo), before);
    EXPECT_EQ(core::Settings.StartScale_sgl, scale);
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(platform::ui::printer().lastDocumentPages(), 1);
    if (const QString shots = kit::pictureFolder(); !shots.isEmpty())
        QFile::copy(pdf, shots + "/wheels_small_geo.pdf");
}

// A text the wheel drew, as a box in wheel units (y up).
struct TextBox {
    QString text;
    double left, top, right, bottom, fontSize;
};
bool overlap(const TextBox& a, const TextBox& b)
{
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}
std::ostream& operator<<(std::ostream& os, const TextBox& b)
{
    return os << '"' << b.text.toStdString() << "\" (" << b.left << ", " << b.top << ")-(" << b.right << ", "
              << b.bottom << ")";
}

// One paint of the window, its texts split into the header lines and the rest (point
// glyphs, degree labels, sign glyphs).
struct WheelTexts {
    std::vector<TextBox> headers, glyphs;
};
WheelTexts paintedTexts(synch::SmallWheelWindow* w)
{
    QStringList headerLines;
    for (int i = 1; i <= 7; ++i) {
        for (const QStringList* lines : { &w->data().Chart_Header_Lines, &w->data().Chart_Header_Lines_2 })
            if (i < lines->size() && !lines->at(i).isEmpty())
                headerLines << lines->at(i);
    }
    WheelTexts texts;
    w->picture()->recorder = [&](const platform::ui::DrawCall& c) {
        if (c.kind != platform::ui::DrawCall::Text)
            return;
        const TextBox box { c.text, c.x, c.y, c.x + c.width, c.y - c.height, c.fontSize };
        (headerLines.contains(c.text) ? texts.headers : texts.glyphs).push_back(box);
    };
    w->Form_Paint();
    w->picture()->recorder = {};
    return texts;
}

// At the windows' default size the header lines in the top corners cover no glyph, degree
// label or sign glyph: for the charts as entered, for charts whose points crowd the
// directions of the two top corners, and with every point selected. Larger windows keep
// the 9-point header lines.
TEST_F(SmallWheelsProgramTest, HeaderLinesKeepClearOfTheGlyphsAtTheDefaultSize)
{
    const auto& s = core::Settings;
    for (std::int32_t width : { s.wheels_small_geoWidth, s.wheels_small_helioWidth, s.wheels_small_sym_geoWidth,
             s.wheels_small_sym_helioWidth })
        ASSERT_EQ(width, 5760);
    calcSynch();
    kit::trigger("mnuDataFindSymmetricalPatterns");
    kit::click("cmdCalcSymmetricalPatterns");
    ui_.clear();
    auto& r = chartdata::session().Current.Results;
    const auto computed = r;
    // Natal points spread over the quarter from 92 to 178 degrees (the top left corner),
    // transit points over 2 to 88 (the top right); then the other way round.
    const auto crowd = [&](bool natalLeft) {
        r = computed;
        for (int p = 1; p <= N; ++p) {
            const double step = 86.0 * (p - 1) / (N - 1);
            const double left = 92 + step, right = 2 + step;
            r.Natal_Geo_Long[p] = r.Natal_Helio_Long[p] = natalLeft ? left : right;
            r.Transit_Geo_Long[p] = r.Transit_Helio_Long[p] = natalLeft ? right : left;
        }
    };
    const QString shownOpts = core::Settings.Geo_Opts;
    struct Chart {
        const char* what;
        std::function<void()> set;
    } charts[] = {
        { "the charts as entered", [&] { r = computed; } },
        { "natal points in the top left corner", [&] { crowd(true); } },
        { "natal points in the top right corner", [&] { crowd(false); } },
        { "every point selected, natal top left",
            [&] {
                crowd(true);
                core::Settings.Geo_Opts = QString(2 * N, QLatin1Char('1'));
            } },
    };
    for (const Chart& chart : charts) {
        core::Settings.Geo_Opts = shownOpts;
        chart.set();
        for (SmallWheelKind kind :
            { SmallWheelKind::Geo, SmallWheelKind::Helio, SmallWheelKind::SymGeo, SmallWheelKind::SymHelio }) {
            for (bool vuz : { false, true }) {
                for (std::int16_t degrees : { 0, -1 }) {
                    synch::modeFlagOf(kind) = vuz ? 1 : 0;
                    synch::numberOf(kind, vuz) = 1;
                    synch::glyphsOf(kind).Display_Degrees = degrees;
                    synch::Show_Small_Wheel(kind, vuz);
                    synch::SmallWheelWindow* w = wheel(kind);
                    ASSERT_NE(w, nullptr);
                    const WheelTexts texts = paintedTexts(w);
                    const std::string where = std::string(chart.what) + ", " + synch::kindInfo(kind).windowName
                        + (vuz ? " D" : " S") + (degrees ? " with degrees" : "");
                    ASSERT_GE(texts.headers.size(), vuz ? 10u : 5u) << where;
                    for (const TextBox& h : texts.headers)
                        for (const TextBox& g : texts.glyphs)
                            EXPECT_FALSE(overlap(h, g)) << where << ": " << h << " covers " << g;
                }
            }
        }
    }
    core::Settings.Geo_Opts = shownOpts;
    r = computed;

    // A window twice the default size: the header lines in 9 points at their places, the
    // natal block 3 units inside the left edge, the second one 3 units inside the right.
    synch::modeFlagOf(SmallWheelKind::Geo) = 1;
    synch::Show_Small_Wheel(SmallWheelKind::Geo, true);
    synch::SmallWheelWindow* w = wheel(SmallWheelKind::Geo);
    w->resize(2 * w->width(), 2 * w->height());
    const WheelTexts texts = paintedTexts(w);
    const platform::ui::PictureBox& box = *w->picture();
    ASSERT_EQ(texts.headers.size(), 10u);
    for (const TextBox& h : texts.headers) {
        EXPECT_EQ(h.fontSize, 9) << h;
        if (h.left < 0)
            EXPECT_DOUBLE_EQ(h.left, box.ScaleLeft + 3) << h;
        else
            EXPECT_NEAR(h.right, box.ScaleWidth / 2 - 3, 1e-9) << h;
    }
}

TEST_F(SmallWheelsProgramTest, GeoSymmetryWheelShowsNatalAndVUZPatterns)
{
    kit::trigger("mnuDataFindSymmetricalPatterns");
    ASSERT_NE(kit::findWidget("Symmetry_form"), nullptr);
    kit::click("cmdCalcSymmetricalPatterns");
    ui_.clear();
    if (synchcalc::Symmetry.Sym_Natal_Pattern_Count[0] > 0) {
        kit::click("cmdLoadSGLWindow");
        ASSERT_NE(wheel(SmallWheelKind::SymGeo), nullptr);
        EXPECT_EQ(caption(SmallWheelKind::SymGeo),
            "Geo symmetrical #1 out of " + QString::number(synchcalc::Symmetry.Sym_Natal_Pattern_Count[0]) + " for "
                + synchcalc::Symmetry.Sym_Natal_Patterns[1][0]);
        EXPECT_EQ(wheel(SmallWheelKind::SymGeo)->menuItem("mnuInterpretations"), nullptr);
        picture("wheels_small_sym_geo", "wheels_small_sym_geo_S");
    }
    const int n = synchcalc::Symmetry.Sym_VUZ_Pattern_Count[0];
    ASSERT_GE(n, 1);
    kit::click("cmdLoadDGLWindow");
    for (int k = 1; k <= n + 1; ++k) {
        const int shown = k > n ? 1 : k;
        EXPECT_EQ(caption(SmallWheelKind::SymGeo),
            "Geo symmetrical #" + QString::number(shown) + " out of " + QString::number(n) + " for "
                + synchcalc::Symmetry.Sym_VUZ_Patterns[shown][0][2]);
        if (k <= 3)
            picture("wheels_small_sym_geo", QString("wheels_small_sym_geo_D_%1").arg(shown).toLatin1().constData());
        menu(SmallWheelKind::SymGeo, "mnuForward");
    }
    // A transit glyph reads " T. " and adds no symbolism.
    const auto& codes = wheel(SmallWheelKind::SymGeo)->data().Member_Codes;
    ASSERT_FALSE(codes.empty());
    const int transit = codes.front() > N ? codes.front() : 0;
    if (transit != 0) {
        EXPECT_TRUE(rightClick(SmallWheelKind::SymGeo, transit).startsWith(" T. "));
    }
}

TEST_F(SmallWheelsProgramTest, HelioSymmetryWheelInItsTwoModes)
{
    kit::trigger("mnuDataFindSymmetricalPatterns");
    kit::click("cmdCalcSymmetricalPatterns");
    ui_.clear();
    const auto& sym = synchcalc::Symmetry;
    const auto expected = [&](bool vuz, int k) {
        const int m = vuz ? sym.Sym_VUZ_Pattern_Count[2] : sym.Sym_Natal_Pattern_Count[2];
        const QString t = vuz ? sym.Sym_VUZ_Patterns[k][2][2] : sym.Sym_Natal_Patterns[k][2];
        return "Helio symmetrical #" + QString::number(k) + " out of " + QString::number(m) + " for " + t;
    };
    ASSERT_GE(sym.Sym_VUZ_Pattern_Count[2], 1);
    kit::click("cmdLoadDHLWindow");
    ASSERT_NE(wheel(SmallWheelKind::SymHelio), nullptr);
    EXPECT_EQ(synch::SymPaging.Sym_Wheel_Mode_Helio, 1);
    EXPECT_EQ(caption(SmallWheelKind::SymHelio), expected(true, 1));
    picture("wheels_small_sym_helio", "wheels_small_sym_helio_D");
    // Backward from the first pattern shows the last; Forward wraps back to the first.
    menu(SmallWheelKind::SymHelio, "mnuBackward");
    EXPECT_EQ(caption(SmallWheelKind::SymHelio), expected(true, sym.Sym_VUZ_Pattern_Count[2]));
    menu(SmallWheelKind::SymHelio, "mnuForward");
    EXPECT_EQ(caption(SmallWheelKind::SymHelio), expected(true, 1));
    // No glyph for the points without a heliocentric position; the Earth stands there.
    const auto& g = synch::glyphsOf(SmallWheelKind::SymHelio);
    for (int p : { 1, 4, 13, 18, 19, 20 }) {
        EXPECT_FALSE(g.Glyph_Drawn[p]) << p;
        EXPECT_FALSE(g.Glyph_Drawn[N + p]) << p;
    }
    // A second-chart glyph reads " T. " with the second chart's helio longitude.
    input()->setControlValue("chkDrgs", 0);
    EXPECT_TRUE(rightClick(SmallWheelKind::SymHelio, N + 5).startsWith(" T. mars is at "));

    menu(SmallWheelKind::SymHelio, "mnuDisplayDegrees");
    EXPECT_EQ(synch::glyphsOf(SmallWheelKind::SymHelio).Display_Degrees, -1);
    picture("wheels_small_sym_helio", "wheels_small_sym_helio_D_degrees");
    menu(SmallWheelKind::SymHelio, "mnuDisplayDegrees");

    if (sym.Sym_Natal_Pattern_Count[2] > 0) {
        kit::click("cmdLoadSHLWindow");
        EXPECT_EQ(synch::SymPaging.Sym_Wheel_Mode_Helio, 0);
        EXPECT_EQ(caption(SmallWheelKind::SymHelio), expected(false, 1));
        picture("wheels_small_sym_helio", "wheels_small_sym_helio_S");
    }

    // The place and size are kept and restored by the next opening.
    synch::SmallWheelWindow* w = wheel(SmallWheelKind::SymHelio);
    w->resize(500, 420);
    w->Form_Deactivate();
    const platform::ui::TwipsGeometry kept = platform::ui::storedGeometryTwips(w);
    EXPECT_EQ(core::Settings.wheels_small_sym_helioWidth, kept.Width);
    EXPECT_EQ(core::Settings.wheels_small_sym_helioHeight, kept.Height);
    menu(SmallWheelKind::SymHelio, "mnuForward");
    const platform::ui::TwipsGeometry again = platform::ui::storedGeometryTwips(wheel(SmallWheelKind::SymHelio));
    EXPECT_EQ(again.Width, kept.Width);
    EXPECT_EQ(again.Height, kept.Height);

    // Printed: one page, the caption unchanged.
    const QString pdf = folder_.file("sym.pdf");
    kit::setPrinterPdf(pdf);
    const QString before = caption(SmallWheelKind::SymHelio);
    wheel(SmallWheelKind::SymHelio)->printWheel();
    EXPECT_EQ(caption(SmallWheelKind::SymHelio), before);
    EXPECT_EQ(platform::ui::printer().lastDocumentPages(), 1);
    if (const QString shots = kit::pictureFolder(); !shots.isEmpty())
        QFile::copy(pdf, shots + "/wheels_small_sym_helio.pdf");
}

} // namespace

namespace {

// The ink boxes of the texts one paint of the window draws on `surface`, in device pixels.
std::vector<std::pair<QString, QRectF>> inkBoxes(
    synch::SmallWheelWindow* w, platform::ui::DrawSurface& surface, bool printer)
{
    std::vector<std::pair<QString, QRectF>> boxes;
    surface.recorder = [&](const platform::ui::DrawCall& c) {
        if (c.kind != platform::ui::DrawCall::Text || c.ink.isEmpty())
            return;
        const platform::ui::ScaleTransform t = surface.transform();
        boxes.push_back({ c.text,
            QRectF(t.toDevice(c.ink.left(), c.ink.top()), t.toDevice(c.ink.right(), c.ink.bottom())).normalized() });
    };
    if (printer)
        w->printWheel();
    else
        w->Form_Paint();
    surface.recorder = nullptr;
    return boxes;
}

// No two texts of a small wheel overlap: glyphs, degree labels, sign glyphs and header
// lines, for each kind in both modes with its signs, and with degree labels while it shows
// the natal chart alone, in the window at its default size and printed. (Both charts with
// degree labels, thirty labelled points on a ring 96 pixels across, hold more than the
// ring has room for at a legible size; the layout spreads them as far as it can.)
TEST_F(SmallWheelsProgramTest, NoTwoTextsOfASmallWheelOverlap)
{
    calcSynch();
    kit::trigger("mnuDataFindSymmetricalPatterns");
    kit::click("cmdCalcSymmetricalPatterns");
    ui_.clear();
    QTemporaryDir dir;
    for (SmallWheelKind kind :
        { SmallWheelKind::Geo, SmallWheelKind::Helio, SmallWheelKind::SymGeo, SmallWheelKind::SymHelio }) {
        for (const auto& [vuz, degrees] : { std::pair { false, 0 }, std::pair { true, 0 }, std::pair { false, -1 } }) {
            synch::modeFlagOf(kind) = vuz ? 1 : 0;
            synch::numberOf(kind, vuz) = 1;
            synch::glyphsOf(kind).Display_Degrees = std::int16_t(degrees);
            synch::Show_Small_Wheel(kind, vuz);
            synch::SmallWheelWindow* w = wheel(kind);
            ASSERT_NE(w, nullptr);
            for (const bool printer : { false, true }) {
                if (printer)
                    kit::setPrinterPdf(dir.filePath(QStringLiteral("small.pdf")));
                const auto boxes = inkBoxes(w,
                    printer ? static_cast<platform::ui::DrawSurface&>(platform::ui::printer())
                            : static_cast<platform::ui::DrawSurface&>(*w->picture()),
                    printer);
                kit::setPrinterPdf(QString());
                if (const QString shots = kit::pictureFolder(); !shots.isEmpty() && !printer)
                    kit::grab(QLatin1String(synch::kindInfo(kind).windowName),
                        shots
                            + QStringLiteral("/%1_%2%3.png")
                                  .arg(QLatin1String(synch::kindInfo(kind).windowName))
                                  .arg(vuz ? QStringLiteral("D") : QStringLiteral("S"))
                                  .arg(degrees ? QStringLiteral("_degrees") : QString()));
                const std::string where = std::string(synch::kindInfo(kind).windowName) + (vuz ? " D" : " S")
                    + (degrees ? " with degrees" : "") + (printer ? " printed" : "");
                EXPECT_GT(boxes.size(), 10u) << where;
                const double slack = printer ? 2 : 0.5;
                for (std::size_t i = 0; i < boxes.size(); ++i)
                    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                        const QRectF c = boxes[i].second.intersected(boxes[j].second);
                        EXPECT_FALSE(c.width() > slack && c.height() > slack)
                            << where << ": \"" << boxes[i].first.toStdString() << "\" and \""
                            << boxes[j].first.toStdString() << "\" overlap";
                    }
            }
        }
    }
}

} // namespace

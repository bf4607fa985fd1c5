// The aspectarian window as a user drives it: its defaults, presets, key filters and date
// carries, the choice checks, a run with its bar, Cancel and closing, invalid dates and the
// reading of the body lists.
#include "WindowFixture.h"
#include "aspectarian/frmMerger.h"
#include "chartdata/CurrentChart.h"
#include "forms/LongRun.h"
#include "forms/ProgressWindows.h"
#include "platform/UiServices.h"
#include "platform/ui/SpinButton.h"
#include "tests/kit/Pictures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <set>
#include <vector>

using namespace windowtest;
using aspectarian::VeskAspectarian;
using platform::ui::CheckBox;
using platform::ui::TextBox;

namespace {

std::set<int> ticked(const VeskAspectarian* w)
{
    std::set<int> on;
    for (int i = 0; i < aspectariancalc::Aspect_Box_Count; ++i)
        if (w->chkAspects[std::size_t(i)]->Value() == 1)
            on.insert(i);
    return on;
}

QStringList entries(const platform::ui::ListBox* list)
{
    QStringList out;
    for (int i = 0; i < list->ListCount(); ++i)
        out << list->List(i);
    return out;
}

QStringList boxLines(const platform::ui::RichTextBox* box)
{
    QStringList lines = box->Text().split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Runs `during` at the run's first yield (and every later one while `repeat` says so).
void duringTheRun(const std::function<void()>& during)
{
    QTimer::singleShot(0, during);
}

} // namespace

TEST_F(AspectarianWindowTest, OpensWithInputDsDatesAndFreshDefaultsEachTime)
{
    input_->txtMonth->setText(QStringLiteral("5"));
    input_->txtDay->setText(QStringLiteral("17"));
    input_->txtYear->setText(QStringLiteral("1960"));
    input_->txtDiurnalMonth->setText(QStringLiteral("3"));
    input_->txtDiurnalDay->setText(QStringLiteral("4"));
    input_->txtDiurnalYear->setText(QStringLiteral("2024"));
    VeskAspectarian* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Aspectarian Generator");
    EXPECT_TRUE(w->isVisible());
    const QStringList dates { w->txtMonth->text(), w->txtDay->text(), w->txtYear->text(), w->txtDiurnalMonth->text(),
        w->txtDiurnalDay->text(), w->txtDiurnalYear->text(), w->txtProgStartYear->text(), w->txtProgEndYear->text() };
    EXPECT_EQ(dates, QStringList({ "5", "17", "1960", "3", "4", "2024", "1960", "2024" }));
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(w->chkAspects[std::size_t(i)]->text(), core::Tables.Aspect_Angle_Codes[std::size_t(i + 1)]);
    EXPECT_EQ(ticked(w), std::set<int>({ 0, 3, 4, 5, 6, 15, 16 }));
    EXPECT_TRUE(w->optTT_TN[0]->Value());
    EXPECT_FALSE(w->optTT_TN[1]->Value());
    EXPECT_EQ(w->chkLongitudeAspects->Value() + w->chkDeclLatAspects->Value(), 2);
    EXPECT_EQ(w->chkChangeDirection->Value() + w->chkChangeSign->Value() + w->chkChangeNS_SN->Value(), 0);
    QStringList transit, natal;
    const QString& opts = core::Settings.Geo_Opts;
    for (int p = 1; p <= core::Num_Points; ++p) {
        if (opts.at(core::Num_Points + p - 1) == u'1')
            transit << core::Tables.Planet_Names[std::size_t(p)];
        if (opts.at(p - 1) == u'1')
            natal << core::Tables.Planet_Names[std::size_t(p)];
    }
    ASSERT_FALSE(transit.isEmpty());
    EXPECT_EQ(entries(w->List1), transit);
    EXPECT_EQ(entries(w->List2), natal);
    EXPECT_EQ(w->List1->SelCount() + w->List2->SelCount(), 0);
    for (const char* name :
        { "cmdDBTransits", "cmdDBTransits_Summary", "cmdDBProgressions", "cmdDBProgressions_Summary",
            "cmdProgressedAlignments", "cmdProgressedAlignments_Summary", "UpDown1", "UpDown2", "Label10" })
        EXPECT_NE(w->findChild<QWidget*>(QLatin1String(name)), nullptr) << name;

    // The next opening unloads this one and starts from the defaults again.
    w->chkAspects[1]->setValue(1);
    w->optTT_TN[1]->setValue(true);
    w->List1->setSelected(0, true);
    VeskAspectarian* again = open();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, w);
    EXPECT_EQ(ticked(again), std::set<int>({ 0, 3, 4, 5, 6, 15, 16 }));
    EXPECT_TRUE(again->optTT_TN[0]->Value());
    EXPECT_EQ(again->List1->SelCount(), 0);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

TEST_F(AspectarianWindowTest, PresetsTickTheirAspectsOnly)
{
    VeskAspectarian* w = open();
    ASSERT_NE(w, nullptr);
    const std::pair<QPushButton*, std::set<int>> presets[] {
        { w->cmdSetMajor, { 0, 3, 4, 5, 6, 15, 16 } },
        { w->cmdSetClashes, { 3, 6 } },
        { w->cmdSet3, { 0, 4, 15 } },
        { w->cmdSet4, {} },
    };
    for (const auto& [button, on] : presets) {
        for (CheckBox* c : w->chkAspects)
            c->setValue(1);
        button->click();
        EXPECT_EQ(ticked(w), on) << button->text().toStdString();
    }
}

TEST_F(AspectarianWindowTest, DateBoxesTakeDigitsOnlyAndTheirSpinButtonsCarry)
{
    VeskAspectarian* w = open();
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    for (TextBox* box : { w->txtDay, w->txtDiurnalYear, w->txtProgEndYear }) {
        box->setText(QStringLiteral("12"));
        box->setFocus();
        box->selectAllText();
        QTest::keyClicks(box, QStringLiteral("a-7."));
        EXPECT_EQ(box->text(), "7") << box->objectName().toStdString();
        QTest::keyClick(box, Qt::Key_Backspace);
        EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
    }

    struct Case {
        const char* name;
        QStringList date; // month, day, year
        bool end;
        std::function<void(VeskAspectarian*, bool)> step;
        QStringList expected;
    };
    const auto dayDown = [](VeskAspectarian* v, bool end) { (end ? v->udDiurnalDay : v->udDay)->stepDown(); };
    const auto dayUp = [](VeskAspectarian* v, bool end) { (end ? v->udDiurnalDay : v->udDay)->stepUp(); };
    const auto monthUp = [](VeskAspectarian* v, bool end) { (end ? v->udDiurnalMonth : v->udMonth)->stepUp(); };
    const auto monthDown = [](VeskAspectarian* v, bool end) { (end ? v->udDiurnalMonth : v->udMonth)->stepDown(); };
    const Case cases[] {
        { "day 0 of January", { "1", "1", "2008" }, false, dayDown, { "12", "31", "2007" } },
        { "day 0 of March, leap year", { "3", "1", "2008" }, true, dayDown, { "2", "29", "2008" } },
        { "day 32 of January", { "1", "31", "2008" }, false, dayUp, { "2", "1", "2008" } },
        { "day 31 of April", { "4", "30", "2008" }, true, dayUp, { "5", "1", "2008" } },
        { "month 13", { "12", "15", "2008" }, false, monthUp, { "1", "15", "2009" } },
        { "month 2 from 31 March", { "3", "31", "2007" }, true, monthDown, { "2", "28", "2007" } },
        { "month 0", { "1", "31", "2008" }, false, monthDown, { "12", "31", "2007" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextBox* m = c.end ? w->txtDiurnalMonth : w->txtMonth;
        TextBox* d = c.end ? w->txtDiurnalDay : w->txtDay;
        TextBox* y = c.end ? w->txtDiurnalYear : w->txtYear;
        m->setText(c.date[0]);
        d->setText(c.date[1]);
        y->setText(c.date[2]);
        c.step(w, c.end);
        EXPECT_EQ(QStringList({ m->text(), d->text(), y->text() }), c.expected);
    }
}

TEST_F(AspectarianWindowTest, TheRunButtonRefusesAMissingChoiceWithItsMessage)
{
    struct Case {
        const char* name;
        bool natalMode;
        std::initializer_list<const char*> transit, natal;
        const char* title;
        const char* prompt;
    };
    const Case cases[] {
        { "one transit body", false, { "sun" }, { "sun", "mars" }, "Transit planet(s) not selected",
            "You have not chosen two or more transit planets - please do so." },
        { "transit-natal without transit body", true, {}, { "sun" }, "Transit planet(s) not selected",
            "You have not chosen one or more transit planets - please do so." },
        { "transit-natal without natal body", true, { "sun" }, {}, "Natal planet not selected",
            "You have not chosen a natal planet - please do so." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VeskAspectarian* w = open();
        ASSERT_NE(w, nullptr);
        w->optTT_TN[c.natalMode ? 1 : 0]->setValue(true);
        select(w->List1, c.transit);
        select(w->List2, c.natal);
        w->RichText1->setText(QStringLiteral("kept"));
        ui_.clear();
        w->cmdCalc->click();
        ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
        EXPECT_EQ(ui_.messages()[0].title, QLatin1String(c.title));
        EXPECT_EQ(ui_.messages()[0].prompt, QLatin1String(c.prompt));
        EXPECT_EQ(platform::msgBoxIcon(ui_.messages()[0].style), platform::vbCritical);
        EXPECT_EQ(w->RichText1->Text(), "kept");
        EXPECT_EQ(w->selection.Transit_Planet_Count, int(c.transit.size()));
    }
}

// What a run's progress window shows, as it changes: its caption and its bar's paints, each
// at the time a clock gives.
class ProgressWatch : public QObject {
public:
    explicit ProgressWatch(std::function<qint64()> clock)
        : clock_(std::move(clock))
    {
        qApp->installEventFilter(this);
    }
    ~ProgressWatch() override { qApp->removeEventFilter(this); }
    std::vector<qint64> captionTimes, barTimes;
    QString lastCaption;

    // The most changes within any second while the run runs: the last change, the step the
    // progress window shows as it goes, comes on top of the pace.
    static int mostInASecond(const std::vector<qint64>& times)
    {
        int most = 0;
        for (std::size_t i = 0, j = 0; j + 1 < times.size(); ++j) {
            while (times[j] - times[i] >= 1000)
                ++i;
            most = std::max(most, int(j - i + 1));
        }
        return most;
    }
    // The longest time without a change from `start` to `end`.
    static qint64 longestGap(const std::vector<qint64>& times, qint64 start, qint64 end)
    {
        qint64 gap = 0, last = start;
        for (qint64 t : times) {
            gap = std::max(gap, t - last);
            last = t;
        }
        return std::max(gap, end - last);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* bar = qobject_cast<frmStatus_with_Cancel*>(watched);
        if (bar && event->type() == QEvent::WindowTitleChange
            && bar->windowTitle().startsWith(QLatin1String("Processing day"))) {
            captionTimes.push_back(clock_());
            lastCaption = bar->windowTitle();
        } else if (event->type() == QEvent::Paint && watched->objectName() == QLatin1String("Picture2")
            && qobject_cast<frmStatus_with_Cancel*>(watched->parent())) {
            // A paint that shows the bar other than the last one did (the window's first
            // shows it empty).
            const QImage shown = static_cast<platform::ui::PictureBox*>(watched)->picture();
            if (!lastBar_.isNull() && shown != lastBar_)
                barTimes.push_back(clock_());
            lastBar_ = shown;
        }
        return false;
    }

private:
    std::function<qint64()> clock_;
    QImage lastBar_;
};

// A ten-year run through the window: its progress window's caption changes, and its bar
// paints, at most Screen_Updates_Per_Second times in any second of the program's clock
// (whatever the machine's load: the pace never goes faster). On a clock of the test's own,
// which counts a millisecond at every look the pace takes, so that the machine's speed
// does not matter, they change at least once a second too, each caption naming the day
// in hand. The last caption names the last day.
TEST_F(AspectarianWindowTest, ATenYearRunShowsItsProgressAtTheScreensPace)
{
    VeskAspectarian* w = open();
    ASSERT_NE(w, nullptr);
    select(w->List1, { "sun", "mercury", "venus", "mars", "jupiter" });
    setRange(w, { "1", "1", "2000" }, { "12", "31", "2009" });

    QElapsedTimer real;
    real.start();
    {
        forms::setScreenPace(forms::Screen_Pace_Ms);
        ProgressWatch watch([&real] { return real.elapsed(); });
        w->cmdCalc->click();
        EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
        EXPECT_GE(watch.captionTimes.size(), 1u);
        EXPECT_LE(ProgressWatch::mostInASecond(watch.captionTimes), forms::Screen_Updates_Per_Second);
        EXPECT_LE(ProgressWatch::mostInASecond(watch.barTimes), forms::Screen_Updates_Per_Second);
        EXPECT_EQ(watch.lastCaption, "Processing day 3653 out of 3653 days");
    }
    qint64 now = 0;
    {
        forms::setScreenPace(forms::Screen_Pace_Ms, [&now] { return ++now; });
        ProgressWatch watch([&now] { return now; });
        w->cmdCalc->click();
        const qint64 end = now;
        EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
        // Two passes of 3,653 days, a look or two at each.
        EXPECT_GT(end, 7306);
        EXPECT_GE(watch.captionTimes.size(), std::size_t(end / 1000));
        EXPECT_LE(ProgressWatch::mostInASecond(watch.captionTimes), forms::Screen_Updates_Per_Second);
        EXPECT_LE(ProgressWatch::mostInASecond(watch.barTimes), forms::Screen_Updates_Per_Second);
        EXPECT_LE(ProgressWatch::longestGap(watch.captionTimes, 0, end), 1000);
        EXPECT_LE(ProgressWatch::longestGap(watch.barTimes, 0, end), 1000);
        EXPECT_EQ(watch.lastCaption, "Processing day 3653 out of 3653 days");
    }
    EXPECT_EQ(forms::loadedForm<frmStatus_with_Cancel>(), nullptr);
}

TEST_F(AspectarianWindowTest, ARunShowsItsBarFillsBothBoxesAndLocksItsButtons)
{
    VeskAspectarian* w = open();
    ASSERT_NE(w, nullptr);
    select(w->List1, { "sun", "mercury", "venus", "mars", "jupiter" });
    setRange(w, { "3", "1", "2008" }, { "3", "3", "2008" });
    QStringList captions;
    bool locked = true;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* bar = forms::loadedForm<frmStatus_with_Cancel>()) {
            if (!captions.contains(bar->windowTitle()))
                captions << bar->windowTitle();
            locked = locked && !w->cmdCalc->isEnabled() && !w->cmdSaveAsGeo->isEnabled() && !w->cmdMerge->isEnabled()
                && !w->cmdDBTransits->isEnabled();
        }
    });
    watch.start();
    w->cmdCalc->click();
    watch.stop();
    EXPECT_TRUE(captions.contains(QStringLiteral("Processing day 3 out of 3 days")))
        << captions.join(u'|').toStdString();
    EXPECT_TRUE(locked);
    EXPECT_EQ(forms::loadedForm<frmStatus_with_Cancel>(), nullptr);
    EXPECT_TRUE(w->cmdCalc->isEnabled());
    EXPECT_TRUE(w->cmdSaveAsHelio->isEnabled());
    EXPECT_FALSE(forms::runInProgress());
    EXPECT_EQ(w->selection.Transit_Planet_Names, QStringList({ "", "sun", "mercury", "venus", "mars", "jupiter", "" }));
    EXPECT_EQ(w->selection.Transit_Selection.left(7), "1110110");
    const QStringList geo = boxLines(w->RichText1), helio = boxLines(w->RichText2);
    ASSERT_FALSE(geo.isEmpty());
    ASSERT_FALSE(helio.isEmpty());
    EXPECT_EQ(geo, w->lastRun.Lists.Geo_Event_Lines.mid(1));
    EXPECT_EQ(helio, w->lastRun.Lists.Helio_Event_Lines.mid(1));
    EXPECT_TRUE(w->RichText1->Text().endsWith(QLatin1String("\r\n")));
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();

    // A run of one day counts it so.
    captions.clear();
    setRange(w, { "3", "1", "2008" }, { "3", "1", "2008" });
    watch.start();
    w->cmdCalc->click();
    watch.stop();
    EXPECT_TRUE(captions.contains(QStringLiteral("Processing day 1 out of 1 day")))
        << captions.join(u'|').toStdString();
}

// The run takes its event options and its mode once, as it starts: the boxes that hold
// them are locked while it runs, so a click on one (on the mode, an event switch, an
// aspect box or a preset) changes nothing of the run, whose boxes hold the lines of an
// undisturbed run; the boxes are free again after it. (The run once read the boxes every
// day: a box ticked midway gave one setting's lines up to that day and the other's after.)
TEST_F(AspectarianWindowTest, AClickOnAnOptionDuringARunChangesNothingOfIt)
{
    VeskAspectarian* w = open();
    ASSERT_NE(w, nullptr);
    select(w->List1, { "sun", "moon", "mercury", "mars" });
    select(w->List2, { "sun", "moon", "venus" });
    setRange(w, { "3", "1", "2008" }, { "3", "20", "2008" });
    w->cmdCalc->click();
    const QString geo = w->RichText1->Text(), helio = w->RichText2->Text();
    ASSERT_GT(boxLines(w->RichText1).size(), 3);
    // The options as the boxes hold them, one character each.
    const auto options = [w] {
        const aspectariancalc::EventOptions o = w->eventOptions();
        std::string t;
        for (bool b : { o.Transit_Natal, o.chkLongitudeAspects, o.chkDeclLatAspects, o.chkChangeDirection,
                 o.chkChangeSign, o.chkChangeNS_SN })
            t += b ? '1' : '0';
        for (bool b : o.chkAspects)
            t += b ? '1' : '0';
        return t;
    };
    const std::string before = options();

    const QList<QAbstractButton*> clicked { w->optTT_TN[1], w->chkChangeSign, w->chkChangeNS_SN, w->chkChangeDirection,
        w->chkDeclLatAspects, w->chkAspects[1], w->chkAspects[4], w->cmdSetClashes, w->cmdSet4 };
    for (QAbstractButton* box : clicked) {
        SCOPED_TRACE(box->objectName().toStdString() + ' ' + box->text().toStdString());
        bool lockedDuring = false;
        duringTheRun([&] {
            lockedDuring = forms::runInProgress() && !box->isEnabled();
            QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        });
        w->cmdCalc->click();
        EXPECT_TRUE(lockedDuring);
        EXPECT_EQ(w->RichText1->Text().toStdString(), geo.toStdString());
        EXPECT_EQ(w->RichText2->Text().toStdString(), helio.toStdString());
        EXPECT_EQ(options(), before);
        EXPECT_TRUE(box->isEnabled());
    }
    for (QWidget* box : w->eventOptionBoxes())
        EXPECT_TRUE(box->isEnabled()) << box->objectName().toStdString();

    // Free again, a click changes the next run.
    QTest::mouseClick(w->optTT_TN[1], Qt::LeftButton, {}, w->optTT_TN[1]->rect().center());
    ASSERT_TRUE(w->optTT_TN[1]->Value());
    w->cmdCalc->click();
    EXPECT_NE(w->RichText1->Text(), geo);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

// A transit body whose day files were not read reads 0 on every day: the run names it once,
// before it runs, and neither box has a line of it (at the March equinox it would be
// conjunct the Sun). With its files read it has its lines and nothing is said.
TEST_F(AspectarianWindowTest, ATransitBodyWithoutItsDayFilesIsNamedOnceAndHasNoLines)
{
    constexpr int Body = 21;
    core::Settings.Geo_Opts[core::Num_Points + Body - 1] = QLatin1Char('1');
    VeskAspectarian* w = open();
    ASSERT_NE(w, nullptr);
    const QString name = core::Tables.Planet_Names[Body].trimmed();
    const QByteArray latin = name.toLatin1();
    select(w->List1, { "sun", latin.constData() });
    setRange(w, { "3", "18", "2008" }, { "3", "22", "2008" });
    w->chkChangeSign->setValue(1); // the Sun's ingress into Aries: a line of the tables' body
    auto& held = engine::Loaded.EphemDays.held1900;
    const engine::HeldDayFiles before = held;
    for (const bool read : { false, true }) {
        SCOPED_TRACE(read ? "files read" : "no files");
        held.geo[Body] = held.helio[Body] = read;
        ui_.clear();
        w->cmdCalc->click();
        QStringList bodyLines;
        for (const QString& line : boxLines(w->RichText1) + boxLines(w->RichText2))
            if (line.mid(22).contains(name.left(5)))
                bodyLines << line;
        EXPECT_FALSE(boxLines(w->RichText1).isEmpty());
        EXPECT_EQ(bodyLines.isEmpty(), !read) << bodyLines.join(u'\n').toStdString();
        if (read) {
            EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
            continue;
        }
        ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
        EXPECT_EQ(ui_.messages()[0].prompt,
            QStringLiteral("No events for transiting %1: not computed for these dates.").arg(name));
        EXPECT_EQ(ui_.messages()[0].title, "Transit bodies not computed");
        EXPECT_EQ(ui_.messages()[0].over, "VeskAspectarian");
    }
    held = before;
}

// A transit-to-natal run pairs only the natal bodies the chart on screen computed: with
// the Moon switched off (a birth time not known) its slot holds an earlier chart's Moon,
// which has no lines; the run says so once, before it runs. With the Moon on, the Moon has
// its lines and nothing is said; a transit-to-transit run reads no natal body.
TEST_F(AspectarianWindowTest, ANatalBodyTheChartDidNotComputeIsNamedOnceAndHasNoLines)
{
    VeskAspectarian* w = open();
    ASSERT_NE(w, nullptr);
    select(w->List1, { "sun", "mars", "jupiter" });
    select(w->List2, { "sun", "moon" });
    setRange(w, { "3", "1", "2008" }, { "5", "31", "2008" });
    const auto natalMoonLines = [&] {
        QStringList found;
        for (const QString& line : boxLines(w->RichText1) + boxLines(w->RichText2))
            if (line.trimmed().endsWith(QLatin1String("moon")))
                found << line;
        return found;
    };
    ASSERT_TRUE(input_->Check5->isChecked());
    struct Case {
        bool moonOn, transitNatal;
        const char* said; // the notice's text, empty for none
    };
    for (const Case& c :
        { Case { true, true, "" }, Case { false, true, "No events for natal moon: not computed for this chart." },
            Case { false, false, "" } }) {
        SCOPED_TRACE(std::string(c.moonOn ? "Moon on" : "Moon off") + (c.transitNatal ? ", tn" : ", tt"));
        if (input_->Check5->isChecked() != c.moonOn)
            input_->Check5->click(); // the chart is computed again
        ASSERT_EQ(chartdata::session().Current.Computed.natalGeo[core::Moon_Point], c.moonOn);
        w->optTT_TN[c.transitNatal ? 1 : 0]->setValue(true);
        ui_.clear();
        w->cmdCalc->click();
        EXPECT_FALSE(boxLines(w->RichText1).isEmpty());
        if (c.transitNatal)
            EXPECT_EQ(natalMoonLines().isEmpty(), !c.moonOn) << natalMoonLines().join(u'\n').toStdString();
        if (QLatin1String(c.said).isEmpty()) {
            EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
            continue;
        }
        ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
        EXPECT_EQ(ui_.messages()[0].prompt, QLatin1String(c.said));
        EXPECT_EQ(ui_.messages()[0].title, "Natal bodies not computed");
        EXPECT_EQ(ui_.messages()[0].over, "VeskAspectarian");
    }
    input_->Check5->click();
}

// A run finds the transits against the natal places of the chart on screen, in the zodiac
// that chart was computed in: the sidereal window open without its Calculate pressed
// changes no line (the transits were once found in the window's zodiac against the
// chart's tropical places).
TEST_F(AspectarianWindowTest, ARunTakesTheZodiacOfTheChartOnScreen)
{
    VeskAspectarian* w = open();
    ASSERT_NE(w, nullptr);
    w->optTT_TN[1]->setValue(true);
    select(w->List1, { "sun", "moon", "mars" });
    select(w->List2, { "sun", "moon", "venus", "jupiter" });
    setRange(w, { "3", "1", "2008" }, { "3", "20", "2008" });
    w->cmdCalc->click();
    const QString tropical = w->RichText1->Text();
    ASSERT_GT(boxLines(w->RichText1).size(), 3);

    kit::trigger(QStringLiteral("mnuWesternSiderealChart"));
    settle();
    ASSERT_EQ(chartdata::session().Current.Sidereal.Sidereal_On, -1);
    w->cmdCalc->click();
    EXPECT_EQ(w->RichText1->Text().toStdString(), tropical.toStdString());
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    if (QWidget* sidereal = kit::findWidget(QStringLiteral("SiderealForm")))
        sidereal->close(); // tropical again, for what follows in this process
}

TEST_F(AspectarianWindowTest, CancelStopsAfterTheDayInHandAndClosingTheWindowToo)
{
    VeskAspectarian* w = open();
    ASSERT_NE(w, nullptr);
    select(w->List1, { "sun", "moon", "mars", "jupiter" });
    setRange(w, { "3", "1", "2008" }, { "3", "9", "2008" });
    duringTheRun([] {
        if (auto* bar = forms::loadedForm<frmStatus_with_Cancel>())
            bar->cmdCancel->click();
    });
    w->cmdCalc->click();
    ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
    EXPECT_EQ(ui_.messages()[0].prompt, "Stopped by user - operation only partially completed");
    EXPECT_EQ(ui_.messages()[0].title, "Operation stopped by user");
    EXPECT_EQ(platform::msgBoxIcon(ui_.messages()[0].style), platform::vbCritical);
    // Over the window whose run stopped, wherever the focus went meanwhile.
    EXPECT_EQ(ui_.messages()[0].over, "VeskAspectarian");
    const QStringList geo = boxLines(w->RichText1);
    ASSERT_FALSE(geo.isEmpty());
    for (const QString& line : geo)
        EXPECT_TRUE(line.mid(2, 11) == QLatin1String("01 Mar 2008") || line.mid(2, 11) == QLatin1String("29 Feb 2008"))
            << line.toStdString();
    EXPECT_EQ(w->RichText2->Text(), QString());
    EXPECT_EQ(w->lastRun.Lists.Helio_Event_Count, 0);
    EXPECT_FALSE(forms::runInProgress());

    // Closing the window while it runs stops the run the same way, quietly, and closes it.
    ui_.clear();
    // The geocentric lines it publishes before the window goes: no more than a day's.
    qsizetype geoCount = -1;
    QObject::connect(w->RichText1, &QTextEdit::textChanged, [w, &geoCount] {
        if (!w->RichText1->Text().isEmpty())
            geoCount = boxLines(w->RichText1).size();
    });
    duringTheRun([w] { w->close(); });
    w->cmdCalc->click();
    settle();
    EXPECT_EQ(forms::loadedForm<VeskAspectarian>(), nullptr);
    EXPECT_FALSE(forms::runInProgress());
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    EXPECT_GE(geoCount, 0);
    EXPECT_LE(geoCount, geo.size());
}

// An end typed before the start is raised to it, as always, and the run says so first,
// naming what it searches: 12/31/2031 to 1/1/2031 searches 31 December 2031 alone.
TEST_F(AspectarianWindowTest, AReversedRangeSaysWhatItSearchesBeforeItRuns)
{
    VeskAspectarian* w = open();
    ASSERT_NE(w, nullptr);
    select(w->List1, { "sun", "moon", "mars" });
    struct Case {
        QStringList start, end;
        const char* notice; // empty: none
        int days;
    };
    const Case cases[] = {
        { { "12", "31", "2031" }, { "1", "1", "2031" },
            "The end date lies before the start date: only 12/31/2031 is searched.", 1 },
        { { "3", "15", "2008" }, { "1", "20", "2008" },
            "The end date lies before the start date: only the days from 3/15/2008 to 3/20/2008 are searched.", 6 },
        { { "3", "15", "2008" }, { "3", "14", "2008" },
            "The end date lies before the start date: only 3/15/2008 is searched.", 1 },
        { { "3", "15", "2008" }, { "3", "15", "2008" }, "", 1 },
        { { "12", "15", "2008" }, { "1", "2", "2009" }, "", 19 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.join(u'/').toStdString() + " to " + c.end.join(u'/').toStdString());
        setRange(w, c.start, c.end);
        ui_.clear();
        bool noticeBeforeRun = true;
        duringTheRun([&] {
            if (forms::loadedForm<frmStatus_with_Cancel>() && ui_.messages().isEmpty() && *c.notice)
                noticeBeforeRun = false;
        });
        w->cmdCalc->click();
        ASSERT_TRUE(w->ran.has_value());
        EXPECT_EQ(aspectariancalc::Read_Range(w->ran->range, core::Run.Day_Month_Order).range.Range_Day_Count, c.days);
        if (!*c.notice) {
            EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
            continue;
        }
        ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
        EXPECT_EQ(ui_.messages()[0].prompt, QLatin1String(c.notice));
        EXPECT_EQ(ui_.messages()[0].title, "Dates reversed");
        EXPECT_TRUE(noticeBeforeRun);
        // The boxes keep what was typed.
        EXPECT_EQ(w->txtDiurnalYear->text(), c.end[2]);
    }
}

TEST_F(AspectarianWindowTest, AnInvalidDateGetsItsMonthsLengthAndTheRunEndsQuietly)
{
    struct Case {
        QStringList start, end;
        bool endBox;
        const char* day;
    };
    const Case cases[] {
        { { "4", "31", "2008" }, { "5", "1", "2008" }, false, "30" },
        { { "2", "29", "2007" }, { "3", "1", "2007" }, false, "28" },
        { { "3", "15", "2008" }, { "4", "31", "2008" }, true, "30" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.join(u'/').toStdString());
        VeskAspectarian* w = open();
        ASSERT_NE(w, nullptr);
        select(w->List1, { "sun", "mars" });
        setRange(w, c.start, c.end);
        w->lastRun.Lists.Geo_Event_Lines = QStringList({ QString(), QStringLiteral("g old") });
        w->lastRun.Lists.Geo_Event_Count = 1;
        ui_.clear();
        w->cmdCalc->click();
        EXPECT_EQ((c.endBox ? w->txtDiurnalDay : w->txtDay)->text(), QLatin1String(c.day));
        EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
        EXPECT_EQ(w->RichText1->Text(), QString());
        EXPECT_EQ(w->lastRun.Lists.Geo_Event_Count, 0) << "no earlier line is left";
        EXPECT_TRUE(w->cmdCalc->isEnabled());
        EXPECT_EQ(forms::loadedForm<frmStatus_with_Cancel>(), nullptr);
    }
}

TEST_F(AspectarianWindowTest, ADateOutsideTheEphemerisEndsTheRunWithOneMessage)
{
    VeskAspectarian* w = open();
    ASSERT_NE(w, nullptr);
    select(w->List1, { "sun", "mars" });
    setRange(w, { "1", "1", "1800" }, { "1", "5", "1800" });
    w->cmdCalc->click();
    EXPECT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
    EXPECT_EQ(w->RichText1->Text(), QString());
    EXPECT_EQ(w->RichText2->Text(), QString());
    EXPECT_EQ(forms::loadedForm<frmStatus_with_Cancel>(), nullptr);
    EXPECT_TRUE(w->cmdCalc->isEnabled());
}

TEST_F(AspectarianWindowTest, ListEntriesMarkTheirOwnPointsEvenWithSharedFirstLetters)
{
    // Two midpoint bodies whose names share their first five letters.
    core::Tables.Planet_Names[21] = QStringLiteral("(sun/moon)");
    core::Tables.Planet_Names[22] = QStringLiteral("(sun/mars)");
    for (int p : { 21, 22 })
        core::Settings.Geo_Opts[core::Num_Points + p - 1] = core::Settings.Geo_Opts[p - 1] = u'1';
    VeskAspectarian* w = open();
    ASSERT_NE(w, nullptr);
    select(w->List1, { "(sun/mars)" });
    select(w->List2, { "(sun/moon)", "(sun/mars)" });
    w->selection.Transit_Selection = QString(core::Num_Points, u'0');
    w->selection.Natal_Selection = QString(core::Num_Points, u'0');
    aspectarian::Read_Transit_Planets(*w);
    aspectarian::Read_Natal_Planets(*w);
    const auto& s = w->selection;
    EXPECT_EQ(s.Transit_Selection.mid(20, 2), "01");
    EXPECT_EQ(s.Natal_Selection.mid(20, 2), "11");
    EXPECT_EQ(s.Transit_Planet_Names, QStringList({ "", "(sun/mars)", "" }));
    EXPECT_EQ(s.Natal_Planet_Count, 2);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

using AspectarianWindowTestPictures = kit::PictureTest<AspectarianWindowTest>;

TEST_F(AspectarianWindowTestPictures, PicturesOnRequest)
{
    const QString shots = kit::pictureFolder();
    VeskAspectarian* w = open();
    ASSERT_NE(w, nullptr);
    select(w->List1, { "sun", "moon", "mercury", "venus", "mars" });
    setRange(w, { "3", "1", "2008" }, { "3", "10", "2008" });
    w->chkChangeSign->setValue(1);
    w->chkChangeNS_SN->setValue(1);
    w->chkChangeDirection->setValue(1);
    // While it runs: the run, preset and research buttons and the option boxes locked, the
    // progress window over it (the whole screen too, to see the windows together).
    duringTheRun([&] {
        EXPECT_TRUE(
            kit::grab(QStringLiteral("VeskAspectarian"), shots + QStringLiteral("/VeskAspectarian-running.png")));
        if (QScreen* screen = QGuiApplication::primaryScreen())
            screen->grabWindow(0).save(shots + QStringLiteral("/VeskAspectarian-running-screen.png"), "PNG");
    });
    w->cmdCalc->click();
    EXPECT_TRUE(kit::grab(QStringLiteral("VeskAspectarian"), shots + QStringLiteral("/VeskAspectarian.png")));
    folder_.write(QStringLiteral("aspectarian/01 Mar 2008 to 10 Mar 2008_tt_geo.att"),
        "g 01 Mar 2008  00:00  sun   000 moon \r\n");
    folder_.write(QStringLiteral("aspectarian/01 Mar 2008 to 10 Mar 2008_tt_helio.att"),
        "h 01 Mar 2008  00:00  mars  000 earth\r\n");
    w->cmdMerge->click();
    settle();
    aspectarian::frmMerger* merger = forms::loadedForm<aspectarian::frmMerger>();
    ASSERT_NE(merger, nullptr);
    kit::waitUntil([merger] { return merger->listedFiles().size() == 2; });
    EXPECT_TRUE(kit::grab(QStringLiteral("frmMerger"), shots + QStringLiteral("/frmMerger.png")));
}

// A measuring program, not a benchmark: writes the files the windows write, to compare two
// builds with cmp (scripts/compare-results runs it beside result_dump):
//
//     build/bench/result_files <folder> [--part planets|points|voc|research] ...
//
// Each part starts the whole program offscreen on a copy of the build's program folder,
// loads the 1750 set from its menu item (Data > "1750-1900 Ephemeris") and writes into
// <folder> (every part when none is named; the script runs the parts as processes of
// their own, side by side), printing the name of each file written on standard output:
// - planets, points: the aspectarian of 1 January 1750 to 31 December 2049 in one run,
//   transit-transit, every aspect box and every event kind on, of the ten planets
//   (aspectarian-planets-geo.att, -helio.att) and of points 1-17
//   (aspectarian-points-geo.att, -helio.att): the run the aspectarian window makes
//   (aspectariancalc::Run_Aspectarian_Passes with the request Generate_Aspectarian builds),
//   each pass's box text written as "Save As Geo" / "Save As Helio" write it. The window
//   itself, run and saved over the same range, gave the same bytes at 8c893ff (the ten
//   planets: 72 s and 1.5 GB against 48 s and 0.5 GB, its boxes laying out 1.2 million
//   lines); the research part saves a shorter run of the window.
// - voc: the void-of-course Moon table of every year 1750-2049 from VOCMoonForm's
//   "Calculate VOC", as frmDisplayVOC shows it, once with the window's defaults in
//   universal time and once with 30 and 150 degrees and Chiron counted in zone 5
//   (voc-default.txt, voc-every-option.txt; a year the window refuses gives its message).
// - research: the Veskian Search summaries of each kind over a database of 306 invented
//   records (search-<kind>-t<threads>.csv) and the Veskian Oracle runs of each kind over a
//   folder of 49 research chart files and one that is no chart (oracle-<kind>-t<threads>.csv,
//   the summary, and oracle-<kind>-t<threads>-files.txt, every result file of the run
//   under a line "== <name>"), each on one and on four threads (CALVORIN_THREADS), which
//   must give the same bytes (the part fails when they do not); a progressions summary
//   before the 1750 set is loaded, whose early records lie outside the ephemeris
//   (search-before-1750-t<threads>.csv); a transit-natal run of the aspectarian window
//   over 2023-2025 against the start-up chart, saved with its two buttons
//   (aspectarian-window-geo.att, -helio.att); and every message box of the part's runs
//   (messages-research.txt).
// The invented people are born from 1750 to 2049, a few at the ends of the tables and
// beyond them; the option sets vary, so that both the transit-natal screen of the day (on
// while the N/S changes are off) and the finder without it run.
#include "aspectarian/VeskAspectarian.h"
#include "aspectariancalc/AspectarianRun.h"
#include "aspectariancalc/EventFinder.h"
#include "bench/BenchApplication.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/ChosenModes.h"
#include "chartdata/CurrentChart.h"
#include "forms/Forms.h"
#include "platform/TextFile.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/TextBox.h"
#include "predictive/ReportWindows.h"
#include "predictive/VOCMoonForm.h"
#include "tests/kit/Kit.h"
#include "tools/researchsamples/ResearchSamples.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QPushButton>
#include <cstdio>
#include <optional>

namespace {

QString outFolder;
bool failed = false;

void fail(const QString& what)
{
    std::fprintf(stderr, "result_files: %s\n", qPrintable(what));
    failed = true;
}

// Qt's notes on what the offscreen platform cannot do (raise a window, size hints) are
// dropped; its critical and fatal messages are printed.
void qtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

void writeAt(const QString& path, const QByteArray& bytes)
{
    QString error;
    if (!platform::writeFileWhole(path, bytes, &error))
        fail(path + QStringLiteral(": ") + error);
}

// The name of a file written into the output folder, on standard output (one a line:
// what the comparison of two folders takes).
void wrote(const QString& name)
{
    if (QFile::exists(outFolder + u'/' + name))
        std::printf("%s\n", qPrintable(name));
    else
        fail(name + QStringLiteral(" was not written"));
}

// A file of the output folder.
void write(const QString& name, const QByteArray& bytes)
{
    writeAt(outFolder + u'/' + name, bytes);
    wrote(name);
}

// Deferred deletions of unloaded windows run, as the event loop would run them.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The program started on a copy of the build's program folder, message boxes and dialogs
// answered by script.
struct Program {
    kit::ProgramFolder folder;
    kit::UiScript ui;
    kit::Program program { folder.path() };

    // Data > "1750-1900 Ephemeris".
    void load1750Set()
    {
        ui.clear();
        kit::trigger(QStringLiteral("mnuData1750EphemerisOption"));
        settle();
        if (!ui.messages().isEmpty())
            fail(QStringLiteral("loading the 1750 set said: ") + ui.messageLog());
        ui.clear();
    }
};

// The messages said since the last clear, one a line: title, then prompt.
QString said(const kit::UiScript& ui)
{
    QString text;
    for (const kit::MessageRecord& m : ui.messages())
        text += QStringLiteral("message \"%1\": %2\r\n").arg(m.title, m.prompt);
    return text;
}

// ---- The aspectarian of 1750-2049

// Both passes of the transit-transit aspectarian of points `points`, every aspect and
// event kind on, over the whole range, as the window's run computes them; each pass's
// box text written as the window's save buttons write it.
void aspectarianOf(const char* name, std::initializer_list<int> points)
{
    aspectariancalc::AspectarianRequest request;
    for (const int p : points)
        request.Transit_Selection[p - 1] = QLatin1Char('1');
    const aspectariancalc::RangeCheck range
        = aspectariancalc::Read_Range({ QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1750"),
                                          QStringLiteral("12"), QStringLiteral("31"), QStringLiteral("2049") },
            core::Run.Day_Month_Order);
    if (range.status != aspectariancalc::RunStatus::Completed)
        return fail(QStringLiteral("the range 1750-2049 was refused"));
    request.Range = range.range;
    request.Planet_Names = core::Tables.Planet_Names;
    aspectariancalc::EventOptions& o = request.Options;
    o.Transit_Natal = false;
    o.chkLongitudeAspects = o.chkDeclLatAspects = o.chkChangeDirection = o.chkChangeSign = o.chkChangeNS_SN = true;
    o.chkAspects.fill(true);
    request.Zodiac = chartdata::chosenZodiac();
    aspectariancalc::AspectarianRunState state;
    aspectariancalc::RunCalls calls;
    QString boxes[2];
    calls.published = [&boxes](int helio, const QString& text) { boxes[helio == 0 ? 0 : 1] = text; };
    const aspectariancalc::RunStatus status = aspectariancalc::Run_Aspectarian_Passes(
        chartdata::session().Chart_Context, request, state, chartdata::session().Current.Positions, calls);
    if (status != aspectariancalc::RunStatus::Completed)
        fail(QStringLiteral("the aspectarian of %1 ended with status %2").arg(name).arg(int(status)));
    write(QStringLiteral("aspectarian-%1-geo.att").arg(name), platform::toSingleByte(boxes[0]));
    write(QStringLiteral("aspectarian-%1-helio.att").arg(name), platform::toSingleByte(boxes[1]));
}

void planetsPart()
{
    Program p;
    p.load1750Set();
    aspectarianOf("planets", { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 });
    if (!p.ui.messages().isEmpty())
        fail(QStringLiteral("the aspectarian said: ") + p.ui.messageLog());
}

void pointsPart()
{
    Program p;
    p.load1750Set();
    aspectarianOf("points", { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17 });
    if (!p.ui.messages().isEmpty())
        fail(QStringLiteral("the aspectarian said: ") + p.ui.messageLog());
}

// ---- The void-of-course tables of 1750-2049

// Every year's table of VOCMoonForm with these options, one after another as the report
// window shows them; a year without a table gives its messages.
QByteArray vocTables(Program& p, const QString& zone, bool include30, bool include150, bool includeChiron)
{
    p.ui.clear();
    kit::trigger(QStringLiteral("mnuWestern_VOC_Moon"));
    settle();
    auto* w = forms::loadedForm<predictive::VOCMoonForm>();
    if (!w) {
        fail(QStringLiteral("the void-of-course window did not open: ") + p.ui.messageLog());
        return {};
    }
    w->txtTZ->setText(zone);
    w->chkInclude30->setValue(include30 ? 1 : 0);
    w->chkInclude150->setValue(include150 ? 1 : 0);
    w->chkIncludeChiron->setValue(includeChiron ? 1 : 0);
    QString text;
    for (int year = 1750; year <= 2049; ++year) {
        forms::unloadForm<predictive::frmDisplayVOC>();
        settle();
        p.ui.clear();
        w->txtYear->setText(QString::number(year));
        w->cmdCalculateVOC->click();
        settle();
        if (auto* report = forms::loadedForm<predictive::frmDisplayVOC>())
            text += report->RichText1->Text();
        else
            text += QStringLiteral("%1: no table\r\n").arg(year);
        text += said(p.ui);
    }
    forms::unloadForm<predictive::frmDisplayVOC>();
    forms::unloadForm<predictive::VOCMoonForm>();
    settle();
    return platform::toSingleByte(text);
}

void vocPart()
{
    Program p;
    p.load1750Set();
    write(QStringLiteral("voc-default.txt"), vocTables(p, QStringLiteral("0"), false, false, false));
    write(QStringLiteral("voc-every-option.txt"), vocTables(p, QStringLiteral("5"), true, true, true));
}

// ---- The research runs

// Invented people born from 1750 to 2049 at every hour, in zones from -11 to +12 hours and
// at places in both hemispheres, and a few at the ends of the tables and beyond them.
QList<samples::Person> inventedPeople()
{
    QList<samples::Person> people;
    constexpr int Count = 300;
    const QDate first(1750, 1, 3);
    const qint64 span = first.daysTo(QDate(2049, 12, 20));
    for (int i = 0; i < Count; ++i) {
        const QDate birth = first.addDays(qint64(i) * span / Count + i % 17);
        people.append({ QStringLiteral("Person %1").arg(i + 1), QStringLiteral("Place %1").arg(i % 40), birth.year(),
            birth.month(), birth.day(), i % 24, (i * 7) % 60, double(i % 24 - 11), (i * 13) % 180, i % 60, (i * 7) % 66,
            (i * 3) % 60, i % 2 == 1, i % 3 == 0, QStringLiteral("person_%1").arg(i + 1, 3, 10, QChar(u'0')) });
    }
    // Births at the ends of the tables (universal time on either side of them) and beyond.
    const samples::Person ends[] = {
        { "Early Edge", "Nowhere", 1749, 12, 31, 23, 0, 0, 0, 0, 51, 29, false, false, "edge_1749" },
        { "First Hours", "Eastport", 1750, 1, 1, 0, 30, -3, 30, 0, 50, 0, true, false, "edge_1750_east" },
        { "First Morning", "Greenwich", 1750, 1, 1, 5, 0, 0, 0, 0, 51, 29, false, false, "edge_1750" },
        { "Century Night", "Westfield", 1899, 12, 31, 23, 30, 5, 75, 0, 40, 0, false, false, "edge_1899" },
        { "Last Evening", "Westfield", 2049, 12, 31, 20, 0, 5, 75, 0, 40, 0, false, false, "edge_2049" },
        { "Too Late", "Southport", 2055, 6, 1, 12, 0, -10, 151, 0, 33, 0, true, true, "edge_2055" },
    };
    for (const samples::Person& e : ends)
        people.append(e);
    return people;
}

QStringList names(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* n : list)
        out << QLatin1String(n);
    return out;
}

void select(platform::ui::ListBox* list, const QStringList& wanted)
{
    list->clearSelection();
    for (int i = 0; i < list->ListCount(); ++i)
        if (wanted.isEmpty() || wanted.contains(list->List(i)))
            list->setSelected(i, true);
}

// The aspect boxes and event switches of a run.
struct Options {
    bool everyAspect = false, direction = false, sign = false, northSouth = false;
};

void setOptions(aspectarian::VeskAspectarian* w, const Options& o)
{
    for (std::size_t k = 0; k < w->chkAspects.size(); ++k)
        w->chkAspects[k]->setValue(o.everyAspect || aspectariancalc::EventOptions::majorAspects()[k] ? 1 : 0);
    w->chkLongitudeAspects->setValue(1);
    w->chkDeclLatAspects->setValue(1);
    w->chkChangeDirection->setValue(o.direction ? 1 : 0);
    w->chkChangeSign->setValue(o.sign ? 1 : 0);
    w->chkChangeNS_SN->setValue(o.northSouth ? 1 : 0);
}

void setDates(aspectarian::VeskAspectarian* w, const QStringList& start, const QStringList& end)
{
    w->txtMonth->setText(start[0]);
    w->txtDay->setText(start[1]);
    w->txtYear->setText(start[2]);
    w->txtDiurnalMonth->setText(end[0]);
    w->txtDiurnalDay->setText(end[1]);
    w->txtDiurnalYear->setText(end[2]);
}

// The three kinds: the bodies, the options and the buttons.
struct Kind {
    const char* name;
    QPushButton* aspectarian::VeskAspectarian::*oracle;
    QPushButton* aspectarian::VeskAspectarian::*search;
    Options options;
};
const Kind Kinds[] = {
    // The transit-natal screen on (the N/S changes off) with every aspect box.
    { "transits", &aspectarian::VeskAspectarian::cmdDBTransits, &aspectarian::VeskAspectarian::cmdDBTransits_Summary,
        { true, true, true, false } },
    // Every aspect and every event kind: the finder without the screen.
    { "progressions", &aspectarian::VeskAspectarian::cmdDBProgressions,
        &aspectarian::VeskAspectarian::cmdDBProgressions_Summary, { true, true, true, true } },
    { "alignments", &aspectarian::VeskAspectarian::cmdProgressedAlignments,
        &aspectarian::VeskAspectarian::cmdProgressedAlignments_Summary, { false, true, true, true } },
};

class Research {
public:
    explicit Research(Program& p)
        : p_(p)
    {
        const QList<samples::Person> people = inventedPeople();
        database_ = p.folder.file(QStringLiteral("DatabaseFiles/guards_people.apd"));
        writeAt(database_, samples::databaseFile(people));
        // Every seventh person and those at the ends as research chart files, and one file
        // that is no chart.
        QDir().mkpath(charts());
        for (qsizetype i = 0; i < people.size(); ++i)
            if (i % 7 == 3 || i >= people.size() - 6)
                writeAt(charts() + u'/' + people[i].fileName + QStringLiteral(".x07"),
                    samples::researchChartFile(people[i], 7));
        writeAt(charts() + QStringLiteral("/unreadable.x07"), QByteArrayLiteral("no chart here\r\n"));
        kit::trigger(QStringLiteral("mnuAdvancedGenerateAspectarian"));
        settle();
        w_ = forms::loadedForm<aspectarian::VeskAspectarian>();
        if (!w_) {
            fail(QStringLiteral("the aspectarian window did not open"));
            return;
        }
        // The ten planets progressed or transiting (the Moon among them when the selection
        // lists it), every natal point of the selection.
        select(w_->List1,
            names({ "sun", "mercury", "venus", "moon", "mars", "jupiter", "saturn", "uranus", "neptune", "pluto" }));
        select(w_->List2, {});
        w_->txtProgStartYear->setText(QStringLiteral("1990"));
        w_->txtProgEndYear->setText(QStringLiteral("2020"));
    }
    bool ready() const { return w_ != nullptr; }

    void search(const Kind& kind, const QString& file, int threads)
    {
        prepare(kind);
        run(w_->*kind.search, database_, file, threads);
    }
    void oracle(const Kind& kind, const QString& file, int threads)
    {
        prepare(kind);
        QDir(charts() + QStringLiteral("/ProgsnFound")).removeRecursively();
        QDir(charts() + QStringLiteral("/TransitsFound")).removeRecursively();
        run(w_->*kind.oracle, charts() + QStringLiteral("/person_004.x07"), file + QStringLiteral(".csv"), threads);
        // Every result file of the run, in name order, under its name.
        QByteArray bundle;
        for (const char* folder : { "ProgsnFound", "TransitsFound" }) {
            const QDir d(charts() + u'/' + QLatin1String(folder));
            for (const QString& name : d.entryList(QDir::Files, QDir::Name)) {
                QFile f(d.filePath(name));
                if (!f.open(QIODevice::ReadOnly))
                    fail(QStringLiteral("cannot read ") + f.fileName());
                bundle += "== " + QByteArray(folder) + '/' + name.toLatin1() + "\r\n" + f.readAll();
            }
        }
        write(file + QStringLiteral("-files.txt"), bundle);
        if (threads != 1) {
            const QString one = file.left(file.size() - 1) + u'1';
            QFile a(outFolder + u'/' + one + QStringLiteral("-files.txt"));
            if (!a.open(QIODevice::ReadOnly) || a.readAll() != bundle)
                fail(file + QStringLiteral("-files.txt differs from ") + one + QStringLiteral("-files.txt"));
        }
    }

    // The transit-natal run of the window itself over 2023-2025 with the window's major
    // aspects against the start-up chart, saved with both buttons.
    void windowAspectarian()
    {
        setOptions(w_, { false, true, true, false });
        w_->optTT_TN[1]->setValue(true);
        setDates(w_, { "1", "1", "2023" }, { "12", "31", "2025" });
        p_.ui.clear();
        w_->cmdCalc->click();
        settle();
        for (const bool helio : { false, true }) {
            const QString name
                = helio ? QStringLiteral("aspectarian-window-helio.att") : QStringLiteral("aspectarian-window-geo.att");
            p_.ui.answerFileDialog(outFolder + u'/' + name);
            (helio ? w_->cmdSaveAsHelio : w_->cmdSaveAsGeo)->click();
            settle();
            wrote(name);
        }
        messages_ += QStringLiteral("window's aspectarian\r\n") + said(p_.ui);
    }

    const QString& messages() const { return messages_; }

private:
    QString charts() const { return p_.folder.file(QStringLiteral("research/guards_charts")); }

    // The options of the kind; the transits over a month across the change from the 1750
    // set to the 1900 set (a progression run leaves its last range in the date boxes).
    void prepare(const Kind& kind)
    {
        setOptions(w_, kind.options);
        setDates(w_, { "12", "15", "1899" }, { "1", "14", "1900" });
    }

    void run(QPushButton* button, const QString& picked, const QString& file, int threads)
    {
        const std::optional<QByteArray> asked = qEnvironmentVariableIsSet("CALVORIN_THREADS")
            ? std::optional<QByteArray>(qgetenv("CALVORIN_THREADS"))
            : std::nullopt;
        qputenv("CALVORIN_THREADS", QByteArray::number(threads));
        p_.ui.clear();
        p_.ui.answerFileDialog(picked);
        p_.ui.answerFileDialog(outFolder + u'/' + file);
        QElapsedTimer clock;
        clock.start();
        button->click();
        settle();
        std::fprintf(stderr, "result_files: %s in %.1f s\n", qPrintable(file), double(clock.elapsed()) / 1000);
        wrote(file);
        messages_ += file + QStringLiteral("\r\n") + said(p_.ui);
        if (asked)
            qputenv("CALVORIN_THREADS", *asked);
        else
            qunsetenv("CALVORIN_THREADS");
        // A run on several threads writes what one thread wrote.
        if (threads != 1) {
            const QString one = QString(file).replace(QStringLiteral("-t%1").arg(threads), QStringLiteral("-t1"));
            QFile a(outFolder + u'/' + one), b(outFolder + u'/' + file);
            if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.readAll() != b.readAll())
                fail(file + QStringLiteral(" differs from ") + one);
        }
    }

    Program& p_;
    aspectarian::VeskAspectarian* w_ = nullptr;
    QString database_;
    QString messages_;
};

void researchPart()
{
    Program p;
    Research research(p);
    if (!research.ready())
        return;
    // The window's run against the start-up chart first; then the searches, which keep the
    // coordinates and the transit chart in InputD as the program started with them; then
    // the Oracle runs, which take theirs from the chart files.
    research.windowAspectarian();
    for (const int threads : { 1, 4 })
        research.search(Kinds[1], QStringLiteral("search-before-1750-t%1.csv").arg(threads), threads);
    p.load1750Set();
    for (const Kind& kind : Kinds)
        for (const int threads : { 1, 4 })
            research.search(
                kind, QStringLiteral("search-%1-t%2.csv").arg(QLatin1String(kind.name)).arg(threads), threads);
    for (const Kind& kind : Kinds)
        for (const int threads : { 1, 4 })
            research.oracle(kind, QStringLiteral("oracle-%1-t%2").arg(QLatin1String(kind.name)).arg(threads), threads);
    write(QStringLiteral("messages-research.txt"), platform::toSingleByte(research.messages()));
}

} // namespace

int main(int argc, char** argv)
{
    QStringList parts;
    for (int k = 1; k < argc; ++k) {
        const QString arg = QString::fromLocal8Bit(argv[k]);
        if (arg == QLatin1String("--part") && k + 1 < argc)
            parts << QString::fromLocal8Bit(argv[++k]);
        else if (outFolder.isEmpty() && !arg.startsWith(u'-'))
            outFolder = QDir(arg).absolutePath();
        else {
            std::fprintf(stderr, "usage: result_files <folder> [--part planets|points|voc|research] ...\n");
            return 2;
        }
    }
    if (outFolder.isEmpty() || !QDir().mkpath(outFolder)) {
        std::fprintf(stderr, "usage: result_files <folder> [--part planets|points|voc|research] ...\n");
        return 2;
    }
    if (parts.isEmpty())
        parts = QStringList { "planets", "points", "voc", "research" };
    qInstallMessageHandler(qtMessages);
    benchsetup::startOffscreenApplication("result_files");
    for (const QString& part : parts) {
        QElapsedTimer clock;
        clock.start();
        if (part == QLatin1String("planets"))
            planetsPart();
        else if (part == QLatin1String("points"))
            pointsPart();
        else if (part == QLatin1String("voc"))
            vocPart();
        else if (part == QLatin1String("research"))
            researchPart();
        else {
            std::fprintf(stderr, "result_files: no part %s\n", qPrintable(part));
            return 2;
        }
        std::fprintf(stderr, "result_files: %s in %.1f s\n", qPrintable(part), double(clock.elapsed()) / 1000);
    }
    return failed ? 1 : 0;
}

/*
 * Moves chart data between the program's windows and its chart files, and builds the text of the
 * fixed-point file. Saving copies the InputD controls into two plain records, has them checked,
 * and only then writes lines. Loading runs the other way: the bytes are read first, then a parser
 * sets controls by name through a small adapter that throws when a window or control is absent.
 * Because that parser writes as it goes, the load command takes a snapshot of the window and the
 * shared point switches beforehand and puts it back on failure. File dialogs remember their choice
 * through pointers into the settings.
 */
#include "chartdata/ChartFile.h"

#include "chartdata/ChartDataState.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/FieldFamily.h"
#include "chartdata/InputD.h"
#include "chartfiles/ChartFilesState.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "forms/FileDialogs.h"
#include "platform/Conversions.h"
#include "platform/Format.h"
#include "platform/GeneralHelpers.h"
#include "platform/ProgramFolder.h"
#include "platform/RuntimeError.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"

#include <QApplication>
#include <QFileInfo>
#include <QVariant>
#include <QWidget>
#include <cmath>

namespace chartdata {

namespace {

// Points are numbered from 1 to N, so tables indexed by point use k itself, while the switch
// string uses k - 1.
constexpr int N = core::Num_Points;

using platform::ui::OptionButton;
using platform::ui::TextBox;

const QString kOptFilter = QStringLiteral("Natal and Transit Data Files (*.opt) | *.opt");

// The window a chart file is read into, by mode.
QWidget* targetWindow(int mode)
{
    // Modes 0 and 5 share one window; what differs between them is left to readChartFile, which is
    // given the mode too.
    switch (mode) {
    case 0:
    case 5:
        return inputD();
    case 4:
    case 1:
    case 2:
    case 3: {
        // Indexed by the mode itself, so the order of the names must follow the mode numbers;
        // entry 0 only fills the place of mode 0, handled above.
        static const char* const names[] = { "", "ProgressForm", "ReturnsForm", "SolarArcForm", "frmDB_Transfer_Form" };
        const QString name = QString::fromLatin1(names[mode]);
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // A window without this property yields an invalid QVariant, which reads as false, so
            // it counts as loaded. Only one that carries it as true is passed over.
            if (w->objectName() == name && !w->property("calvorinUnloaded").toBool())
                return w;
        }
        return nullptr;
    }
    default:
        return nullptr;
    }
}

// The controls of the target window, by name; a missing one stops the read.
class Target : public chartfiles::ChartFileTarget {
public:
    explicit Target(QWidget* window)
        : window_(window)
    {
        // Thrown from the constructor, so no Target exists without a window and control() needs no
        // null check. Read_OPT_File turns the error into false.
        if (!window_)
            throw platform::RuntimeError(91);
    }
    void setText(const char* name, const QString& value) override { control<TextBox>(name)->setText(value); }
    // Can only switch a button on; choosing the other side of a pair means naming the other
    // button.
    void select(const char* name) override { control<OptionButton>(name)->setValue(true); }

private:
    template <class T> T* control(const char* name) const
    {
        // Searches the whole child tree by type as well as name, so a control of the right name
        // but another class also counts as missing.
        T* c = window_->findChild<T*>(QString::fromLatin1(name));
        if (!c)
            throw platform::RuntimeError(438);
        return c;
    }
    QWidget* window_;
};

} // namespace

// ---------------------------------------------------------------- writer

chartfiles::ChartFileChart natalChartOfInputD()
{
    // Texts are taken as typed, with no conversion. Of each button pair only one side is stored:
    // am, east and south, where false stands for P.M., west and north.
    InputD* w = inputD();
    chartfiles::ChartFileChart c;
    c.name = w->txtName->text();
    c.place = w->txtPlace->text();
    c.year = w->txtYear->text();
    c.month = w->txtMonth->text();
    c.day = w->txtDay->text();
    c.hour = w->txtBirthHour->text();
    c.am = w->optAM->Value();
    c.minute = w->txtBirthMinute->text();
    c.tz = w->txtTZ->text();
    c.longDeg = w->txtLongDeg->text();
    c.longMin = w->txtLongMin->text();
    c.latDeg = w->txtLatDeg->text();
    c.latMin = w->txtLatMin->text();
    c.east = w->optEast->Value();
    c.south = w->optSouth->Value();
    return c;
}

chartfiles::ChartFileChart transitChartOfInputD()
{
    InputD* w = inputD();
    chartfiles::ChartFileChart c;
    c.name = w->txtDiurnalName->text();
    c.place = w->txtDiurnalPlace->text();
    c.year = w->txtDiurnalYear->text();
    c.month = w->txtDiurnalMonth->text();
    c.day = w->txtDiurnalDay->text();
    c.hour = w->txtDiurnalHour->text();
    c.am = w->optDiurnalAM->Value();
    c.minute = w->txtDiurnalMinute->text();
    c.tz = w->txtDiurnalTZ->text();
    c.longDeg = w->txtDiurnalLongDeg->text();
    c.longMin = w->txtDiurnalLongMin->text();
    c.latDeg = w->txtDiurnalLatDeg->text();
    c.latMin = w->txtDiurnalLatMin->text();
    c.east = w->optDiurnalEast->Value();
    c.south = w->optDiurnalSouth->Value();
    return c;
}

bool Write_OPT_File(platform::TextWriter& out)
{
    // Both charts are collected and checked before the first line goes out, so a refusal leaves
    // the writer untouched.
    const chartfiles::ChartFileChart natal = natalChartOfInputD();
    const chartfiles::ChartFileChart transit = transitChartOfInputD();
    const QString problem = chartfiles::chartFileProblem(natal, transit);
    if (!problem.isEmpty()) {
        platform::MsgBox(problem, platform::vbExclamation, QStringLiteral("Chart file not saved"));
        return false;
    }
    chartfiles::writeChartFileLines(out, natal, transit);
    return true;
}

// ---------------------------------------------------------------- reader

bool Read_OPT_File(platform::TextReader& in, std::int16_t Mode)
{
    // Only RuntimeError becomes false; any other exception passes through. Controls set before the
    // error keep their new values, so a caller that needs the old ones must save them first, as
    // Load_OPT_File does.
    try {
        if (Mode < 0 || Mode > 5)
            throw platform::RuntimeError(platform::errInvalidCall);
        Target t(targetWindow(Mode));
        chartfiles::readChartFile(in, Mode, t);
    } catch (const platform::RuntimeError&) {
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- dialogs and commands

std::optional<QString> GetOPTFileFilename()
{
    return forms::askFileName({ .kind = platform::DialogKind::Open,
        .title = QStringLiteral("Load natal and transit data"),
        .defaultExt = QStringLiteral("opt"),
        .initDir = core::Settings.OutputNameFileOPT,
        .fileName = core::Settings.OutputNameFileOPT,
        .filter = kOptFilter,
        .path = &core::Settings.OutputNameFileOPT,
        .folder = &ChartFileDirs.OPTFileParsedPathName,
        .reads = chartfiles::Max_Chart_File_Bytes });
}

ChartFileLoad Load_OPT_File(std::int16_t Mode)
{
    // A file that is no chart file by its kind or size is refused before it is read: the
    // file remembered stays the one before. A missing one is not read, and nothing is said.
    const std::optional<QString> chosen = GetOPTFileFilename();
    if (!chosen)
        return ChartFileLoad::NotRead;
    const QString path = *chosen;
    if (!QFileInfo::exists(path))
        return ChartFileLoad::NotRead;
    QByteArray bytes;
    try {
        // Reading everything into memory before any control is touched means a failure here needs
        // no restoring.
        bytes = platform::readFileBytes(path, chartfiles::Max_Chart_File_Bytes);
    } catch (const platform::RuntimeError& e) {
        platform::tellFileNotRead(path, e);
        return ChartFileLoad::NotRead;
    }
    // A file that cannot be read whole must not leave the window half filled: the fields,
    // option buttons and point switches it may have set are put back, and the user is told.
    QWidget* window = targetWindow(Mode);
    // Every text box and option button of the window is recorded, not just those a chart file
    // names, so this list needs no change when the format does. With no window both lists stay
    // empty and the read below fails by itself.
    QList<std::pair<TextBox*, QString>> texts;
    QList<std::pair<OptionButton*, bool>> options;
    if (window) {
        for (TextBox* t : window->findChildren<TextBox*>())
            texts.append({ t, t->text() });
        for (OptionButton* o : window->findChildren<OptionButton*>())
            options.append({ o, o->Value() });
    }
    // Has to be a copy: chartFileGeoOpts() gives access to the live string, which the read may
    // change and which is assigned back below.
    const QString savedOpts = chartfiles::chartFileGeoOpts();
    const auto savedPassThrough = chartfiles::ChartFile.OPT_Pass_Through;
    platform::TextReader in(bytes);
    if (Read_OPT_File(in, Mode))
        return ChartFileLoad::Read;
    for (const auto& [t, text] : texts)
        t->setText(text);
    // Only the buttons that were on are set again; this relies on a set button clearing the others
    // of its group.
    for (const auto& [o, value] : options)
        if (value)
            o->setValue(true);
    chartfiles::chartFileGeoOpts() = savedOpts;
    chartfiles::ChartFile.OPT_Pass_Through = savedPassThrough;
    platform::MsgBox(QStringLiteral("The file ") + path
            + QStringLiteral(" is not a readable chart file. The chart data were left as they were."),
        platform::vbExclamation | platform::vbOKOnly, QStringLiteral("Chart file not loaded"));
    return ChartFileLoad::NotAChartFile;
}

void Save_OPT_File()
{
    // The same two records are checked, used for the proposed name and written, so what is saved
    // is what passed the check.
    const chartfiles::ChartFileChart natal = natalChartOfInputD();
    const chartfiles::ChartFileChart transit = transitChartOfInputD();
    // Refused before the dialog: nothing would be written anyway.
    const QString problem = chartfiles::chartFileProblem(natal, transit);
    if (!problem.isEmpty()) {
        platform::MsgBox(problem, platform::vbExclamation, QStringLiteral("Chart file not saved"));
        return;
    }
    // The transit name is compared in any letter case. With natal "Ada", a current transit chart
    // named "Now" proposes "Ada.opt"; otherwise a transit field "Bob" gives "AdaBob.opt".
    const QString proposed = chartdata::session().Current.ChartRun.Transit_Chart_Name.toLower() == QLatin1String("now")
        ? natal.name + QStringLiteral(".opt")
        : natal.name + transit.name + QStringLiteral(".opt");
    const std::optional<QString> path = forms::askFileName({ .kind = platform::DialogKind::Save,
        .title = QStringLiteral("Save natal and transit data"),
        .defaultExt = QStringLiteral("opt"),
        .initDir = core::Settings.OutputNameFileOPT,
        .fileName = proposed,
        .filter = kOptFilter,
        .path = &core::Settings.OutputNameFileOPT });
    if (!path)
        return;
    platform::TextWriter out(*path);
    chartfiles::writeChartFileLines(out, natal, transit);
    // Filled by commit(), where a failed write shows itself. The two-argument arg() below replaces
    // both places in one pass, so a "%2" inside the path is not taken for a placeholder.
    QString error;
    if (!out.commit(&error))
        platform::MsgBox(QStringLiteral("The chart file %1 could not be written.\r\n%2").arg(*path, error),
            platform::vbCritical, QStringLiteral("Chart file not saved"));
}

std::optional<QString> Get_FIX_Save_Filename()
{
    const auto& in = chartdata::session().Current.Input;
    // Month, day and year are padded with zeros and always in that order, whatever date order the
    // program uses: "Ada" born on 7 March 1985 gives "Ada_03071985.fix".
    const QString proposed = chartdata::session().Current.ChartRun.Natal_Chart_Name + QStringLiteral("_")
        + QStringLiteral("%1%2%3")
              .arg(in.Natal_Month, 2, 10, QLatin1Char('0'))
              .arg(in.Natal_Day, 2, 10, QLatin1Char('0'))
              .arg(in.Natal_Year, 4, 10, QLatin1Char('0'))
        + QStringLiteral(".fix");
    auto& settings = core::Settings;
    return forms::askFileName({ .kind = platform::DialogKind::Save,
        .title = QStringLiteral("Specify .fix data file to save"),
        .defaultExt = QStringLiteral("fix"),
        .initDir = settings.FIXFileParsedPathName.isEmpty() ? platform::App_Path() : settings.FIXFileParsedPathName,
        .fileName = proposed,
        .filter = QStringLiteral(".fix Database Files (*.fix) | *.fix"),
        .path = &settings.OutputNameFileFIXFile,
        .folder = &settings.FIXFileParsedPathName });
}

QString fixedPointFileText()
{
    const auto& r = chartdata::session().Current.Results;
    const engine::ComputedPoints& computed = chartdata::session().Current.Computed;
    const auto& names = core::Tables.Planet_Names;
    // Three digits before the point and four after, so 5.25 is written as "005.2500".
    const QString pattern = QStringLiteral("000.0000");
    QString text;
    for (int k = 1; k <= N; ++k) {
        // The switch string must hold at least N characters, since at() does not accept a position
        // past the end. Any character other than '1' leaves the point out.
        if (chartfiles::chartFileGeoOpts().at(k - 1) != QLatin1Char('1'))
            continue;
        // Being computed in one centre is enough to be listed, and the line then still carries all
        // four numbers.
        if (!computed.natalGeo[std::size_t(k)] && !computed.natalHelio[std::size_t(k)])
            continue;
        // Column order is name, geocentric longitude and declination, heliocentric longitude and
        // latitude. Each line ends with CR LF, the last one included; with no point listed the
        // text is empty.
        text += names[k] + u',' + platform::Format(r.Natal_Geo_Long[k], pattern) + u','
            + platform::Format(r.Natal_Geo_Decl[k], pattern) + u',' + platform::Format(r.Natal_Helio_Long[k], pattern)
            + u',' + platform::Format(r.Natal_Helio_Lat[k], pattern) + QStringLiteral("\r\n");
    }
    return text;
}

} // namespace chartdata

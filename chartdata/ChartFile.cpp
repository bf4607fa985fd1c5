/*
 * Turns two sets of chart fields into the text lines of an *.opt file, and such a file back into
 * window controls. Saving copies InputD's fields, checks the minutes, asks for a name and commits
 * the lines. Loading asks for a name, takes a snapshot of the target window and lets Read_OPT_File
 * set the controls; the snapshot goes back if that fails. Writer and reader share no table of the
 * layout, so a change to the order or number of items must be made on both sides. A load also
 * changes the point switches and pass-through numbers that a save writes.
 */
#include "chartdata/ChartFile.h"

#include "app/Calvorin_Pro.h"
#include "app/Program.h"
#include "core/AppState.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/FieldFamily.h"
#include "chartdata/InputD.h"
#include "engine/EngineState.h"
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
#include <QVariant>
#include <QWidget>
#include <cmath>

namespace chartdata {

namespace {

constexpr int N = app::Num_Points;

using platform::PrintItem;
using platform::ui::OptionButton;
using platform::ui::TextBox;

const QString kOptFilter = QStringLiteral("Natal and Transit Data Files (*.opt) | *.opt");

// Geo_Opts with at least 2 N characters.
QString& geoOpts()
{
    QString& opts = app::Settings.Geo_Opts;
    // Padding on the right with '0' adds switched-off flags and leaves existing ones at their
    // positions. The returned reference is to the setting itself, so the padding and a caller's
    // later writes both last.
    if (opts.size() < 2 * N)
        opts = opts.leftJustified(2 * N, QLatin1Char('0'));
    return opts;
}

// A number field's text as written: an empty field is written as 0 so that the reader
// does not take the next item in its place.
QString numberField(const QString& text)
{
    // Blanks alone count as empty too; other text is passed on untrimmed.
    return text.trimmed().isEmpty() ? QStringLiteral("0") : text;
}

// A name or place between quotes: a quote inside would end the item early on reading,
// so it is written as a single quote.
QString quotedText(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('"'), QLatin1Char('\''));
    return platform::quoted(t);
}

PrintItem dateItem(const ChartFileChart& c, const QString& text)
{
    // As a number, "07" is written as 7 and a fraction is cut off; as text, "07" stays as typed.
    if (c.dateAsNumbers)
        return PrintItem(long(platform::Val(text)));
    return PrintItem(numberField(text));
}

// Positions count from 1, as in the point tables. The padding in geoOpts keeps positions up to 2 N
// within the string.
bool geoFlag(int position)
{
    return geoOpts().at(position - 1) == QLatin1Char('1');
}

// The window a chart file is read into, by mode.
QWidget* targetWindow(int mode)
{
    // Modes 0 and 5 share InputD and differ only in how far Read_OPT_File reads. Modes 1 to 4
    // index the name table directly, so its empty first entry must stay.
    switch (mode) {
    case 0:
    case 5:
        return inputD();
    case 4:
    case 1:
    case 2:
    case 3: {
        static const char* const names[] = { "", "ProgressForm", "ReturnsForm", "SolarArcForm", "frmDB_Transfer_Form" };
        const QString name = QString::fromLatin1(names[mode]);
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // A window marked as unloaded can still be among the top-level widgets and must not
            // receive the data. If no match is left, the null result makes Target raise error 91.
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
class Target {
public:
    explicit Target(QWidget* window)
        : window_(window)
    {
        // Raised before the first item is read, so a missing window leaves the controls and
        // switches unchanged. Read_OPT_File catches it, like the other errors thrown here.
        if (!window_)
            throw platform::RuntimeError(91);
    }
    void setText(const char* name, const QString& value) const { control<TextBox>(name)->setText(value); }
    void select(const char* name) const { control<OptionButton>(name)->setValue(true); }

private:
    template <class T> T* control(const char* name) const
    {
        // The search goes by class as well as by name: a control of another class under the right
        // name counts as missing.
        T* c = window_->findChild<T*>(QString::fromLatin1(name));
        if (!c)
            throw platform::RuntimeError(438);
        return c;
    }
    QWidget* window_;
};

// Hour as read (0..23) into the hour field and its A.M./P.M. pair.
void setHour(const Target& t, int h, const char* am, const char* pm, const char* hour)
{
    // Midnight and noon are the special cases: 0 gives 12 A.M., 12 gives 12 P.M., and 15 gives 3
    // P.M. This is the reverse of chartFileHour.
    if (h < 12) {
        t.select(am);
        if (h == 0)
            h = 12;
    } else {
        t.select(pm);
        if (h > 12)
            h -= 12;
    }
    t.setText(hour, plainNumber(h));
}

// Longitude and latitude as read into degrees, minutes and hemisphere.
void setPlace(const Target& t, double L, double B, const char* const names[8])
{
    // Negative longitude means east and negative latitude means south, the same signs the writer
    // uses. The names must come in the order east, west, south, north, then degrees and minutes,
    // longitude before latitude in each pair.
    t.select(L < 0 ? names[0] : names[1]);
    t.select(B < 0 ? names[2] : names[3]);
    // The sign now lives in the option buttons. It has to go before Int, which rounds down and
    // would turn -2.5 into -3.
    L = std::fabs(L);
    B = std::fabs(B);
    const double wholeL = platform::Int(L), wholeB = platform::Int(B);
    t.setText(names[4], plainNumber(wholeL));
    t.setText(names[5], plainNumber(wholeB));
    // Rounding to whole minutes takes up the inexact factor of the writer: 73.98334 leaves .98334
    // * 60 = 59.0004, shown as 59.
    t.setText(names[6], platform::Format((L - wholeL) * 60, QStringLiteral("#0")));
    t.setText(names[7], platform::Format((B - wholeB) * 60, QStringLiteral("#0")));
}

int wholeNumber(double value)
{
    bool ok = false;
    // Rounds to the nearest 16-bit whole number; a value outside that range raises error 6 and so
    // fails the read.
    const int h = platform::CInt(value, &ok);
    if (!ok)
        throw platform::RuntimeError(6);
    return h;
}

} // namespace

platform::CommonDialog& sharedFileDialog()
{
    // One dialog serves loading and saving of different file types, and its properties stay set
    // between uses. Each command here therefore fills in name, folder, filter, title and flags
    // afresh before showing it.
    static platform::CommonDialog local;
    Calvorin_Pro* main = app::mainWindow();
    return main ? main->DLog : local;
}

// ---------------------------------------------------------------- writer

int chartFileHour(const QString& hourText, bool am)
{
    // An empty hour counts as 0, which gives 0 for A.M. and 12 for P.M.
    int h = int(platform::roundHalfEven(platform::Val(hourText)));
    // 12 A.M. becomes 0 and 12 P.M. stays 12; 3 P.M. becomes 15.
    if (am) {
        if (h == 12)
            h = 0;
    } else if (h != 12) {
        h += 12;
    }
    return h;
}

QString chartFileCoordinate(const QString& degrees, const QString& minutes, bool negative)
{
    // The factor is 1.66667, not 5/3: 59 minutes give .98334.
    const double f = platform::Val(minutes) * 1.66667 / 100;
    // The format has no digit before the point, so the fraction can be joined to the degrees as
    // text: "73" and 59 minutes give "73.98334". That holds only below 60 minutes: 60 would format
    // as "1.0" and give "731.0", which is why chartFileProblem must run first.
    const QString text = numberField(degrees) + platform::Format(f, QStringLiteral(".0####"));
    // The sign is put before the joined text, so the degrees text is expected without one. The
    // callers pass true for east and for south.
    return negative ? QStringLiteral("-") + text : text;
}

QString chartFileProblem(const ChartFileChart& natal, const ChartFileChart& transit)
{
    // Holds references to the arguments, so the table is valid only within this call. Its order
    // decides which fault is reported first: natal before transit, longitude before latitude.
    const struct {
        const ChartFileChart& chart;
        const char* which;
    } charts[] = { { natal, "natal" }, { transit, "transit" } };
    for (const auto& c : charts) {
        const struct {
            const QString& minutes;
            const char* what;
        } fields[] = { { c.chart.longMin, "longitude" }, { c.chart.latMin, "latitude" } };
        for (const auto& f : fields) {
            // The absolute value catches -60 as well. The check ends at the first fault, so a
            // second one shows up only on the next try. Filling in the three parts with one arg
            // call keeps a percent sign typed in the field from being taken as a place marker.
            if (std::fabs(platform::Val(f.minutes)) >= 60)
                return QStringLiteral("The %1 %2 minutes (%3) must be less than 60. Please correct them.")
                    .arg(QLatin1String(c.which), QLatin1String(f.what), f.minutes.trimmed());
        }
    }
    return QString();
}

// Expects charts that chartFileProblem has passed, since the coordinates are not checked again
// here. The lines go to the writer; committing them is left to the caller.
void writeChartFileLines(platform::TextWriter& out, const ChartFileChart& natal, const ChartFileChart& transit)
{
    const auto chartLines = [&out](const ChartFileChart& c, bool isNatal) {
        const QString hour = QString::number(chartFileHour(c.hour, c.am));
        // The natal line has two closing items more than the transit line. Read_OPT_File skips
        // these two and the 0 between minute and time zone by position, so none may be dropped.
        if (isNatal)
            out.printZones({ quotedText(c.name), dateItem(c, c.year), dateItem(c, c.month), dateItem(c, c.day), hour,
                numberField(c.minute), 0, numberField(c.tz), 1, 0 });
        else
            out.printZones({ quotedText(c.name), dateItem(c, c.year), dateItem(c, c.month), dateItem(c, c.day), hour,
                numberField(c.minute), 0, numberField(c.tz) });
        const QString longitude = chartFileCoordinate(c.longDeg, c.longMin, c.east);
        const QString latitude = chartFileCoordinate(c.latDeg, c.latMin, c.south);
        // The two pass-through numbers have no field in a window. They are kept from the last read
        // and written back here, so that loading and saving a chart does not lose them.
        if (isNatal)
            out.printZones({ quotedText(c.place), longitude, latitude, ChartFile.OPT_Pass_Through[0],
                ChartFile.OPT_Pass_Through[1] });
        else
            out.printZones({ quotedText(c.place), longitude, latitude });
    };
    chartLines(natal, true);
    out.printZones({ 99, 99, 3, 1, 1, 1, false });
    const auto flag = [](bool on) { return on ? 1 : 0; };
    // Positions 18 and 19 share one item, which is 1 if either is on; the reader sets both from
    // it. A file written with only 19 on therefore reads back with both on. The order 13, 18, 20,
    // 12, 4 must match the reader's flag calls.
    out.printZones({ flag(geoFlag(13)), flag(geoFlag(18) || geoFlag(19)), flag(geoFlag(20)), flag(geoFlag(12)),
        flag(geoFlag(4)) });
    chartLines(transit, false);
    out.printZones({ 0, 1 });
}

// Copies the texts, so edits made in the window afterwards do not reach the chart. dateAsNumbers
// stays false, which keeps the date as typed.
ChartFileChart natalChartOfInputD()
{
    InputD* w = inputD();
    ChartFileChart c;
    c.name = w->txtName->text();
    c.place = w->txtPlace->text();
    c.year = w->txtYear->text();
    c.month = w->txtMonth->text();
    c.day = w->txtDay->text();
    c.hour = w->txtBirthHour->text();
    // One button of each pair is enough: not A.M. is written as P.M., not east as west, and not
    // south as north.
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

// The same copy as natalChartOfInputD, taken from the Diurnal controls.
ChartFileChart transitChartOfInputD()
{
    InputD* w = inputD();
    ChartFileChart c;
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
    const ChartFileChart natal = natalChartOfInputD();
    const ChartFileChart transit = transitChartOfInputD();
    // Checked before the first line goes out, so a refused chart leaves the writer as it was. On
    // success the caller still has to commit.
    const QString problem = chartFileProblem(natal, transit);
    if (!problem.isEmpty()) {
        platform::MsgBox(problem, platform::vbExclamation, QStringLiteral("Chart file not saved"));
        return false;
    }
    writeChartFileLines(out, natal, transit);
    return true;
}

// ---------------------------------------------------------------- reader

void Read_OPT_File(platform::TextReader& in, std::int16_t Mode)
{
    // Controls are set as soon as their items are read, so an error halfway leaves the earlier
    // ones changed. A caller that needs all or nothing must save the old state first, as
    // Load_OPT_File does.
    app::Run.Data_Load_Error = 0;
    try {
        if (Mode < 0 || Mode > 5)
            throw platform::RuntimeError(5);
        const Target t(targetWindow(Mode));
        // Line 1.
        t.setText("txtName", in.inputString());
        t.setText("txtYear", in.inputItem());
        t.setText("txtMonth", in.inputItem());
        t.setText("txtDay", in.inputItem());
        const int h = wholeNumber(in.inputNumber());
        t.setText("txtBirthMinute", in.inputItem());
        // Skips the fixed 0 the writer puts between minute and time zone; the reads must follow
        // the file item by item.
        in.inputItem();
        t.setText("txtTZ", in.inputItem());
        // Skips the two closing items that only the natal line has.
        in.inputItem();
        in.inputItem();
        // Line 2.
        t.setText("txtPlace", in.inputString());
        const double L = in.inputNumber();
        const double B = in.inputNumber();
        // Stored for the next save; no control shows them.
        ChartFile.OPT_Pass_Through[0] = in.inputNumber();
        ChartFile.OPT_Pass_Through[1] = in.inputNumber();
        setHour(t, h, "optAM", "optPM", "txtBirthHour");
        static const char* const natalPlace[8]
            = { "optEast", "optWest", "optSouth", "optNorth", "txtLongDeg", "txtLatDeg", "txtLongMin", "txtLatMin" };
        setPlace(t, L, B, natalPlace);
        // Line 3.
        for (int i = 0; i < 7; ++i)
            in.inputItem();
        // Line 4: the point switches; the Ascendant's flag stands for the MC too.
        QString& opts = geoOpts();
        // An empty item leaves the switch as it is. Otherwise only the first character is stored,
        // and geoFlag takes nothing but '1' as on.
        const auto flag = [&in, &opts](int position) {
            const QString v = in.inputItem();
            if (!v.isEmpty())
                opts[position - 1] = v.at(0);
        };
        flag(13);
        flag(18);
        // Copies the value position 18 now has, even when its item was empty and the old value
        // stayed.
        opts[19 - 1] = opts.at(18 - 1);
        flag(20);
        flag(12);
        flag(4);
        // Line 5.
        const QString transitName = in.inputString();
        // The name is read in every mode, because it stands before the date in the file, but only
        // the windows of modes 0 and 4 take it.
        if (Mode == 0 || Mode == 4)
            t.setText("txtDiurnalName", transitName);
        // Natal data only: the point switches have been set by now, but the transit fields stay
        // untouched.
        if (Mode == 5)
            return;
        t.setText("txtDiurnalYear", in.inputItem());
        t.setText("txtDiurnalMonth", in.inputItem());
        t.setText("txtDiurnalDay", in.inputItem());
        // The windows of modes 1 to 3 take just the transit date; the time and place after it are
        // not read, so errors there go unnoticed.
        if (Mode != 0 && Mode != 4)
            return;
        const int th = wholeNumber(in.inputNumber());
        t.setText("txtDiurnalMinute", in.inputItem());
        // The fixed 0 between minute and time zone, as on the natal line.
        in.inputItem();
        t.setText("txtDiurnalTZ", in.inputItem());
        // Line 6.
        t.setText("txtDiurnalPlace", in.inputString());
        const double TL = in.inputNumber();
        const double TB = in.inputNumber();
        setHour(t, th, "optDiurnalAM", "optDiurnalPM", "txtDiurnalHour");
        static const char* const transitPlace[8] = { "optDiurnalEast", "optDiurnalWest", "optDiurnalSouth",
            "optDiurnalNorth", "txtDiurnalLongDeg", "txtDiurnalLatDeg", "txtDiurnalLongMin", "txtDiurnalLatMin" };
        setPlace(t, TL, TB, transitPlace);
        // Line 7.
        in.inputItem();
        // Neither of the closing items is used, but reading them makes a file that breaks off
        // before its last line count as an error.
        in.inputItem();
    } catch (const platform::RuntimeError&) {
        // The flag is the only report: the kind of error is not passed on, and the caller does the
        // telling.
        app::Run.Data_Load_Error = 1;
    }
}

// ---------------------------------------------------------------- dialogs and commands

void GetOPTFileFilename()
{
    platform::CommonDialog& dlg = sharedFileDialog();
    dlg.FileName = app::Settings.OutputNameFileOPT;
    app::Run.Dialog_Cancelled = 0;
    dlg.CancelError = true;
    dlg.DefaultExt = QStringLiteral("opt");
    dlg.InitDir = app::Settings.OutputNameFileOPT;
    dlg.DialogTitle = QStringLiteral("Load natal and transit data");
    dlg.Filter = kOptFilter;
    dlg.FilterIndex = 1;
    dlg.Flags = 2050;
    // Cancelling leaves OutputNameFileOPT and the parsed folder at their former values.
    if (!dlg.ShowOpen()) {
        app::Run.Dialog_Cancelled = 1;
        return;
    }
    app::Settings.OutputNameFileOPT = dlg.FileName;
    // Split_Path leaves its result in the shared PathSplit, so the folder is copied before another
    // call can replace it.
    platform::Split_Path(dlg.FileName);
    ChartFileDirs.OPTFileParsedPathName = platform::PathSplit.Parsed_Folder;
}

bool Load_OPT_File(std::int16_t Mode)
{
    GetOPTFileFilename();
    // The flag is cleared again here, so callers learn of a cancel only through the false result.
    // A missing or unreadable file gives the same false, without a message.
    if (app::Run.Dialog_Cancelled == 1) {
        app::Run.Dialog_Cancelled = 0;
        return false;
    }
    const QString path = app::Settings.OutputNameFileOPT;
    if (!platform::FileExists(path))
        return false;
    QByteArray bytes;
    try {
        bytes = platform::readFileBytes(path);
    } catch (const platform::RuntimeError&) {
        return false; // unreadable now: treated as a missing file
    }
    // A file that cannot be read whole must not leave the window half filled: the fields,
    // option buttons and point switches it may have set are put back, and the user is told.
    QWidget* window = targetWindow(Mode);
    // Takes in every text box and option button of the window, not just those the reader names, so
    // a field added to the reader is covered too. Without a window the lists stay empty and the
    // read fails in Target.
    QList<std::pair<TextBox*, QString>> texts;
    QList<std::pair<OptionButton*, bool>> options;
    if (window) {
        for (TextBox* t : window->findChildren<TextBox*>())
            texts.append({ t, t->text() });
        for (OptionButton* o : window->findChildren<OptionButton*>())
            options.append({ o, o->Value() });
    }
    // A copy, not a reference: the reader writes straight into the setting.
    const QString savedOpts = geoOpts();
    const auto savedPassThrough = ChartFile.OPT_Pass_Through;
    // The reader works on bytes already in memory, so a disk error cannot break it off halfway.
    platform::TextReader in(bytes);
    Read_OPT_File(in, Mode);
    if (app::Run.Data_Load_Error != 0) {
        for (const auto& [t, text] : texts)
            t->setText(text);
        // Only the buttons that were on are set again; their group switches the other ones off.
        for (const auto& [o, value] : options)
            if (value)
                o->setValue(true);
        geoOpts() = savedOpts;
        ChartFile.OPT_Pass_Through = savedPassThrough;
        platform::MsgBox(QStringLiteral("The file ") + path
                + QStringLiteral(" is not a readable chart file. The chart data were left as they were."),
            platform::vbExclamation | platform::vbOKOnly, QStringLiteral("Chart file not loaded"));
    }
    // Also true after a failed read that was undone. Callers must look at Data_Load_Error to know
    // whether the data are new.
    return true;
}

void Save_OPT_File()
{
    // The charts copied here are the ones checked and written, so the window is not read again
    // after the dialog.
    const ChartFileChart natal = natalChartOfInputD();
    const ChartFileChart transit = transitChartOfInputD();
    // Refused before the dialog: nothing would be written anyway.
    const QString problem = chartFileProblem(natal, transit);
    if (!problem.isEmpty()) {
        platform::MsgBox(problem, platform::vbExclamation, QStringLiteral("Chart file not saved"));
        return;
    }
    platform::CommonDialog& dlg = sharedFileDialog();
    app::Run.Dialog_Cancelled = 0;
    dlg.CancelError = true;
    dlg.DefaultExt = QStringLiteral("opt");
    dlg.InitDir = app::Settings.OutputNameFileOPT;
    dlg.DialogTitle = QStringLiteral("Save natal and transit data");
    // A transit chart named "now", in upper or lower case, adds nothing to the suggested name.
    // Otherwise both names are joined: "One" and "Two" give OneTwo.opt.
    if (engine::ChartRun.Transit_Chart_Name.toLower() == QLatin1String("now"))
        dlg.FileName = natal.name + QStringLiteral(".opt");
    else
        dlg.FileName = natal.name + transit.name + QStringLiteral(".opt");
    dlg.Filter = kOptFilter;
    dlg.FilterIndex = 1;
    dlg.Flags = 2050;
    // Unlike Load_OPT_File, this leaves Dialog_Cancelled at 1 for the caller to see.
    if (!dlg.ShowSave()) {
        app::Run.Dialog_Cancelled = 1;
        return;
    }
    // Set before the write, so the chosen path is remembered even when the commit fails.
    app::Settings.OutputNameFileOPT = dlg.FileName;
    platform::TextWriter out(dlg.FileName);
    writeChartFileLines(out, natal, transit);
    QString error;
    // commit tells whether the file was written; without this check a failed save would pass in
    // silence.
    if (!out.commit(&error))
        platform::MsgBox(QStringLiteral("The chart file %1 could not be written.\r\n%2").arg(dlg.FileName, error),
            platform::vbCritical, QStringLiteral("Chart file not saved"));
}

// Only settles the name and folder; the file itself is not written here.
void Get_FIX_Save_Filename()
{
    platform::CommonDialog& dlg = sharedFileDialog();
    app::Run.Dialog_Cancelled = 0;
    dlg.CancelError = true;
    dlg.DefaultExt = QStringLiteral("fix");
    dlg.InitDir
        = app::Settings.FIXFileParsedPathName.isEmpty() ? platform::App_Path() : app::Settings.FIXFileParsedPathName;
    const auto& in = engine::Input;
    // Month, day and year are padded with zeros to 2, 2 and 4 digits: 4 July 1985 gives a name
    // ending in _07041985.fix. The chart name is joined on outside the pattern, so a percent sign
    // in it cannot disturb the numbers.
    dlg.FileName = engine::ChartRun.Natal_Chart_Name + QStringLiteral("_")
        + QStringLiteral("%1%2%3")
              .arg(in.Natal_Month, 2, 10, QLatin1Char('0'))
              .arg(in.Natal_Day, 2, 10, QLatin1Char('0'))
              .arg(in.Natal_Year, 4, 10, QLatin1Char('0'))
        + QStringLiteral(".fix");
    dlg.Filter = QStringLiteral(".fix Database Files (*.fix) | *.fix");
    dlg.FilterIndex = 1;
    dlg.Flags = 2050;
    dlg.DialogTitle = QStringLiteral("Specify .fix data file to save");
    if (!dlg.ShowSave()) {
        app::Run.Dialog_Cancelled = 1;
        return;
    }
    app::Settings.OutputNameFileFIXFile = dlg.FileName;
    platform::Split_Path(dlg.FileName);
    // Remembered as the starting folder for the next call.
    app::Settings.FIXFileParsedPathName = platform::PathSplit.Parsed_Folder;
}

QString fixedPointFileText()
{
    const auto& r = engine::Results;
    const auto& names = app::Tables.Planet_Names;
    const QString pattern = QStringLiteral("000.0000");
    QString text;
    // Points count from 1 in the flags, names and results alike. With no point selected the text
    // is empty.
    for (int k = 1; k <= N; ++k) {
        if (!geoFlag(k))
            continue;
        // The order is geocentric longitude, declination, heliocentric longitude, latitude.
        // Padding gives 7.5 as 007.5000.
        text += names[k] + u',' + platform::Format(r.Natal_Geo_Long[k], pattern) + u','
            + platform::Format(r.Natal_Geo_Decl[k], pattern) + u',' + platform::Format(r.Natal_Helio_Long[k], pattern)
            + u',' + platform::Format(r.Natal_Helio_Lat[k], pattern) + QStringLiteral("\r\n");
    }
    return text;
}

} // namespace chartdata

/*
 * Computes tables of planetary positions at even steps of time and shows, prints or saves them.
 * The four buttons all enter Make_Ephemeris_Table, which reads the fields into EphemTable, checks
 * the range against the loaded ephemeris, and sets up an EphemerisTable from the chosen points and
 * components. That table stores no lines: showInGrid, printTable and saveToFile each ask line(i)
 * for them in turn, and every lookup writes into the table's own positions. A new window fills its
 * fields from EphemTable.
 */
#include "ephemtools/EphemPl.h"

#include "chartdata/ChartDataState.h"
#include "chartdata/ChartFile.h"
#include "chartdata/ChosenModes.h"
#include "chartdata/CurrentChart.h"
#include "core/AppState.h"
#include "engine/Calendar.h"
#include "engine/Context.h"
#include "engine/EngineError.h"
#include "engine/EngineState.h"
#include "engine/Formatting.h"
#include "engine/Interpolation.h"
#include "engine/PositionLookup.h"
#include "forms/Forms.h"
#include "forms/MainWindowServices.h"
#include "platform/Conversions.h"
#include "platform/Format.h"
#include "platform/Message.h"
#include "platform/PickedFiles.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Printer.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/WaitCursor.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <cmath>
#include <memory>

namespace ephemtools {

using platform::ui::addButton;
using platform::ui::addLabel;
using platform::ui::addListBox;
using platform::ui::addTextBox;

namespace {

// The cells hold character codes above 127 for the signs and marks, so the grid and the printer
// must both use this font.
const QString Glyph_Font = QStringLiteral("VeskGeo");
// The message in Make_Ephemeris_Table spells this number out, so the two change together.
constexpr int Max_View_Lines = 2500;

struct Component {
    const char* name;
    const char* suffix;
};
// The index is the component number used throughout: 2 and above are looked up heliocentrically, 0
// and 2 are read from Planet_Long, 1 and 3 from Planet_Decl. Reordering the rows would break those
// tests.
constexpr Component Component_Table[4]
    = { { "Longitude", "" }, { "Declination", " D" }, { "Helio longitude", " H" }, { "Helio Latitude", " HL" } };

// Pairs without a value: the Earth and the angles geocentrically; the Sun,
// Moon, Node and the angles heliocentrically.
bool noValue(int point, int component)
{
    return core::isAnglePoint(point) || core::noPositionIn(point, component >= 2);
}

// A typed date in the program's date order, or nothing.
bool typedDate(const QString& text, int& month, int& day, int& year)
{
    // With the day first, "15/01/1900" gives month 1 and day 15. The three outputs may be written
    // even when the result is false, so a caller uses them only after true.
    const QStringList parts = text.trimmed().split(u'/');
    if (parts.size() != 3)
        return false;
    bool ok[3];
    const int a = parts[0].trimmed().toInt(&ok[0]), b = parts[1].trimmed().toInt(&ok[1]),
              y = parts[2].trimmed().toInt(&ok[2]);
    if (!ok[0] || !ok[1] || !ok[2])
        return false;
    const bool dayFirst = core::Run.Day_Month_Order != 0;
    month = dayFirst ? b : a;
    day = dayFirst ? a : b;
    year = y;
    return QDate(year, month, day).isValid();
}

void selectAllOnFocus(platform::ui::TextBox* box)
{
    box->setSelectAllOnFocus(true);
}

void acceptOnly(platform::ui::TextBox* box, const QString& allowed)
{
    // Setting the key to 0 drops it; 8 is Backspace. The allowed text is captured by value because
    // the connection outlives this call.
    QObject::connect(box, &platform::ui::TextBox::KeyPress, box, [allowed](int& key) {
        if (key != 8 && !(key >= '0' && key <= '9') && !allowed.contains(QChar(key)))
            key = 0;
    });
}

} // namespace

// The fields and buttons are placed first, because the lists and the grid span as many rows as
// those have used; then the lists are filled, and last the fields, from EphemTable.
EphemPl::EphemPl(QWidget* owner)
    : QWidget(owner, forms::OwnedWindowFlags)
{
    setObjectName(QStringLiteral("EphemPl"));
    setWindowTitle(QStringLiteral("Planetary Ephemerides"));
    fileDlg_ = new platform::CommonDialog;
    auto* grid = new QGridLayout(this);
    int row = 0;
    const auto field = [&](platform::ui::TextBox*& box, const char* name, const QString& label) {
        QLabel* l = addLabel(this, QString(), label);
        box = addTextBox(this, QLatin1String(name));
        box->setFixedWidth(110);
        grid->addWidget(l, row, 0);
        grid->addWidget(box, row, 1);
        ++row;
    };
    field(edtStart, "edtStart", QStringLiteral("Start:"));
    field(txtHour, "txtHour", QStringLiteral("Hr:"));
    field(txtMinute, "txtMinute", QStringLiteral("Min:"));
    field(edtZone, "edtZone", QStringLiteral("Zone:"));
    field(edtInterval, "edtInterval", QStringLiteral("Every:"));
    field(edtDuration, "edtDuration", QStringLiteral("For:"));
    field(edtCols, "edtCols", QStringLiteral("Yrs:"));
    edtCols->setText(QStringLiteral("1"));
    for (auto* box : { edtCols, edtDuration, edtInterval, edtZone, txtHour, txtMinute })
        selectAllOnFocus(box);
    // The interval field gets no filter, since its text may carry the letter m or h that
    // Make_Ephemeris_Table looks for.
    for (auto* box : { edtCols, txtHour, txtMinute })
        acceptOnly(box, QString());
    acceptOnly(edtZone, QStringLiteral(".-"));
    connect(edtCols, &platform::ui::TextBox::LostFocus, this, [this] { edtCols_LostFocus(); });
    connect(edtDuration, &platform::ui::TextBox::LostFocus, this, [this] { edtDuration_LostFocus(); });
    connect(edtInterval, &platform::ui::TextBox::LostFocus, this, [this] { edtInterval_LostFocus(); });

    // The mode text is the only thing that tells the buttons apart; Make_Ephemeris_Table compares
    // it with the same four words, so a changed spelling there or here makes a button do nothing.
    const auto button = [&](QPushButton*& b, const char* name, const QString& caption, const QString& mode) {
        b = addButton(this, QLatin1String(name), caption);
        b->setAutoDefault(false);
        grid->addWidget(b, row++, 0, 1, 2);
        connect(b, &QPushButton::clicked, this, [this, mode] { Make_Ephemeris_Table(mode); });
    };
    button(btnView, "btnView", QStringLiteral("&View"), QStringLiteral("View"));
    button(btnCompare, "btnCompare", QStringLiteral("&Compare"), QStringLiteral("Compare"));
    button(btnPrint, "btnPrint", QStringLiteral("&Print"), QStringLiteral("Print"));
    button(btnSave, "btnSave", QStringLiteral("&Save"), QStringLiteral("Save"));

    PlanetsX = addListBox(this, QStringLiteral("PlanetsX"));
    PlanetsX->setMultiSelect(true);
    PlanetsX->setFixedWidth(150);
    // By now row is 11, for seven fields and four buttons, so the list stands beside all of them.
    grid->addWidget(PlanetsX, 0, 2, row, 1);
    Components = addListBox(this, QStringLiteral("Components"));
    Components->setMultiSelect(true);
    Components->setFixedWidth(130);
    grid->addWidget(Components, 0, 3, row, 1);
    gridEph = new platform::ui::FlexGrid(this);
    gridEph->setObjectName(QStringLiteral("gridEph"));
    gridEph->setMinimumSize(520, 360);
    gridEph->hide();
    grid->addWidget(gridEph, 0, 4, row, 1);
    grid->setColumnStretch(4, 1);

    // Form_Load.
    PlanetsX->Clear();
    for (int p = 1; p <= core::Num_Points; ++p) {
        PlanetsX->AddItem(core::Tables.Planet_Names[p]);
        // Stored counted from 0; Make_Ephemeris_Table adds the 1 back to get the point number.
        PlanetsX->setItemData(PlanetsX->NewIndex(), p - 1);
    }
    for (int c = 0; c < 4; ++c) {
        Components->AddItem(QString::fromLatin1(Component_Table[c].name));
        Components->setItemData(Components->NewIndex(), c);
    }
    QFont glyphs = gridEph->font();
    glyphs.setFamily(Glyph_Font);
    gridEph->setFont(glyphs);
    auto& v = EphemTable;
    // The defaults are worked out only while Set is false, so a window opened later shows the
    // settings in EphemTable instead.
    if (!v.Set) {
        v.Set = true;
        v.Table_Zone = platform::Val(chartdata::natalChartOfInputD().tz);
        const QDate today = QDate::currentDate();
        const double monthStart = engine::Date_To_JD(today.month(), 1, today.year()) - 0.5;
        // The returned text is not used here: the start field below is filled from the session's
        // last conversion, which this call makes the first of the month.
        chartdata::convertedDate(monthStart);
        v.Table_Start_JD = monthStart + v.Table_Zone / 24;
    }
    edtInterval->setText(platform::CStr(v.Table_Interval));
    edtDuration->setText(platform::CStr(v.Table_Lines));
    edtZone->setText(platform::CStr(v.Table_Zone));
    txtHour->setText(platform::CStr(v.Table_Hour));
    txtMinute->setText(platform::CStr(v.Table_Minute));
    // The last date conversion made anywhere in the program.
    edtStart->setText(chartdata::session().Current.LastDate.Date_Text);
}

EphemPl::~EphemPl()
{
    // Made with new and given no parent, so the window has to delete it.
    delete fileDlg_;
}

void EphemPl::edtCols_LostFocus()
{
    // The finite test comes before the clamp because a NaN would pass through clamp into the int
    // conversion. An entry of 0 becomes 1 and 20 becomes 16; Make_Ephemeris_Table applies the same
    // limits.
    const double g = std::round(platform::Val(edtCols->text()));
    edtCols->setText(QString::number(int(std::clamp(std::isfinite(g) ? g : 1.0, 1.0, 16.0))));
}

void EphemPl::edtDuration_LostFocus()
{
    if (EphemTable.Table_Lines == 0)
        EphemTable.Table_Lines = 31;
}

void EphemPl::edtInterval_LostFocus()
{
    if (EphemTable.Table_Interval == 0)
        EphemTable.Table_Interval = 1;
}

// ---------------------------------------------------------------- the table
// and its outputs

namespace {

// An ephemeris table: its columns (point and component pairs, repeated for each
// year group side by side) and its lines, each computed when it is asked for,
// from the first.
struct EphemerisTable {
    struct Column {
        int point, component;
    };
    // What a cell holds: a value, no value (the pair has none), or nothing yet (a
    // later year group of a pair with values, laid out but not filled).
    enum class CellKind { Value, NoValue, Later };
    // The outputs tell the kinds apart: the file gets dashes for NoValue and an empty field for
    // Later, the printout gets dashes for NoValue and skips Later, and the grid writes no text of
    // its own for either.
    struct Cell {
        CellKind kind = CellKind::Later;
        QString shown; // glyph text of the grid and the printout
        QString saved; // decimal text of the saved file
    };
    struct Line {
        QString date; // mm/dd/yyyy (mm/dd with year groups), with the time when not
                      // whole days
        int year = 0;
        QList<Cell> cells; // groups x columns, group by group
    };

    QList<Column> columns;
    // The zodiac of the longitudes: the one the user has chosen when the table is made.
    engine::Zodiac zodiac;
    // What the table's lookups work in and write: a context and positions of its own (the
    // windows' chart is not touched).
    struct Lookups {
        engine::Context context;
        engine::PointPositions positions;
    };
    // Held by pointer so that line(), which is const, can still write the positions it looks up.
    // Copies of a table share one set, so two copies must not compute at the same time.
    std::shared_ptr<Lookups> lookups = std::make_shared<Lookups>();
    int groups = 1;
    bool whole = true; // a whole number of days between lines: no times
    // The start has the zone already added, and the interval is in days.
    double startJD = 0, interval = 0;

    int width() const { return int(columns.size()) * groups; }
    // The flag is on at -1, not at 1.
    bool sidereal() const { return zodiac.siderealOn == -1; }
    QString dateHeading() const { return whole ? QStringLiteral("Date") : QStringLiteral("Date/Time"); }
    static QString columnName(const Column& c)
    {
        // The file's heading uses the full name; the grid and the printout cut it to five
        // characters, which can drop the suffix.
        return core::Tables.Planet_Names[c.point] + QString::fromLatin1(Component_Table[c.component].suffix);
    }
    // Line i, from 1.
    Line line(std::int32_t i) const;
};

EphemerisTable::Line EphemerisTable::line(std::int32_t i) const
{
    Line out;
    const double t = double(i - 1) * interval + startJD;
    const engine::DateAndTime at = chartdata::convertedDateAndTime(t);
    int m = 0, d = 0, y = 0;
    // The conversion gives text in the program's date order, so it is taken apart by that order.
    // If it does not have three parts, the numbers stay 0.
    const QStringList parts = at.date.split(u'/');
    if (parts.size() == 3) {
        const bool dayFirst = core::Run.Day_Month_Order != 0;
        m = parts[dayFirst ? 1 : 0].trimmed().toInt();
        d = parts[dayFirst ? 0 : 1].trimmed().toInt();
        y = parts[2].trimmed().toInt();
    }
    const QString mm = QString::number(m).rightJustified(2, u'0'), dd = QString::number(d).rightJustified(2, u'0');
    // Month first whatever the program's order: "15/01/1900" in day-month order becomes
    // "01/15/1900", or "01/15" with year groups. The year then travels in out.year, for the head
    // of a printed page.
    out.date = groups == 1 ? mm + u'/' + dd + u'/' + QString::number(y).rightJustified(4, u'0') : mm + u'/' + dd;
    if (!whole)
        out.date += u' ' + at.time;
    out.year = y;

    out.cells.reserve(width());
    // Groups outside, columns inside: column j of group k (both from 0) lands at k * n + j, with n
    // columns to a group. The headings of the grid, the file and the printout count the same way.
    for (int k = 1; k <= groups; ++k)
        for (const Column& c : columns) {
            Cell cell;
            // Tested before the group, so a pair without a value is marked as such in the later
            // groups too, not only in the first.
            if (noValue(c.point, c.component)) {
                cell.kind = CellKind::NoValue;
            } else if (k == 1) {
                cell.kind = CellKind::Value;
                // The point's marks blanked first: the lookup writes an "R" only where the
                // point goes back.
                engine::PointPositions& pos = lookups->positions;
                engine::setPointMark(pos.Natal_House_Text, c.point, QLatin1Char(' '));
                engine::setPointMark(pos.Transit_House_Text, c.point, QLatin1Char(' '));
                if (!engine::Get_Positions(lookups->context, zodiac, t,
                        c.component >= 2 ? engine::Centre::Helio : engine::Centre::Geo, engine::onePoint(c.point),
                        engine::LookupTarget::into(pos)))
                    platform::MsgBox(engine::outsideEphemerisError());
                if (c.component == 0 || c.component == 2) {
                    const double value = pos.Planet_Long[std::size_t(c.point)];
                    // The sign runs from 1 to 12, and the clamp holds it there should rounding
                    // bring the reduced value to 360. A longitude of 95.5 gives floor(3.18) + 1 =
                    // 4, so the cell shows "05.50" and character 132, while the file gets
                    // "95.5000".
                    const int sign = int(std::clamp(std::floor(engine::Reduce_To_360(value) / 30), 0.0, 11.0)) + 1;
                    cell.shown
                        = platform::Format(engine::Reduce_To_30(value), QStringLiteral("00.00")) + QChar(128 + sign);
                    // The mark texts count points from 0, the point numbers from 1.
                    if (pos.Natal_House_Text.at(c.point - 1) == u'R')
                        cell.shown += QChar(156);
                    cell.saved = platform::Format(value, QStringLiteral("#0.0000"));
                } else {
                    // Serves both the declination and the heliocentric latitude. A value of -12.34
                    // is shown as "12.34S" and saved as "-12.3400"; zero counts as north.
                    const double value = pos.Planet_Decl[std::size_t(c.point)];
                    cell.shown
                        = platform::Format(std::fabs(value), QStringLiteral("00.00")) + (value >= 0 ? u'N' : u'S');
                    // Two characters are added either way, so the cell texts keep one length with
                    // or without the mark.
                    cell.shown += pos.Transit_House_Text.at(c.point - 1) == u'f' ? QStringLiteral(" ") + QChar(240)
                                                                                 : QStringLiteral("  ");
                    cell.saved = platform::Format(value, QStringLiteral("#0.0000"));
                }
            }
            out.cells.append(cell);
        }
    return out;
}

// View and Compare: the grid laid out for the table's first lines; View fills
// it (heading and lines), Compare leaves it empty for the user.
void showInGrid(platform::ui::FlexGrid& grid, const EphemerisTable& table, std::int32_t lines, bool fill)
{
    const int n = int(table.columns.size()), g = table.groups, w = table.width();
    // One row more than the lines, for the heading; line i goes into row i, and column 0 holds the
    // date.
    grid.setRows(int(lines) + 1);
    grid.setCols(w + 1);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    // Wide enough for the date (and time) in the fonts shipped.
    grid.setColWidth(0, g == 1 ? (table.whole ? 1300 : 1900) : (table.whole ? 800 : 1300));
    for (int col = 1; col <= w; ++col)
        grid.setColWidth(col, g == 1 ? 1200 : 780);
    for (int col = 0; col <= w; ++col)
        grid.setColAlignment(col, 1); // left
    if (fill) {
        grid.setTextMatrix(0, 0, table.dateHeading());
        // With three columns and two groups, the second group begins at grid column 1 + 1 * 3 + 0
        // = 4. The dash after a name leaves room for a year to be read beside it only when there
        // are several groups.
        for (int k = 0; k < g; ++k)
            for (int j = 0; j < n; ++j)
                grid.setTextMatrix(0, 1 + k * n + j,
                    EphemerisTable::columnName(table.columns[j]).left(5) + (g > 1 ? QStringLiteral(" - ") : QString()));
    }
    for (std::int32_t i = 1; i <= lines; ++i) {
        const EphemerisTable::Line line = table.line(i);
        if (!fill)
            continue;
        grid.setTextMatrix(int(i), 0, line.date);
        for (int col = 1; col <= w; ++col) {
            const EphemerisTable::Cell& cell = line.cells[col - 1];
            // A later group's cell is not written at all, so the grid is not touched there.
            if (cell.kind != EphemerisTable::CellKind::Later)
                grid.setTextMatrix(int(i), col, cell.shown);
        }
    }
}

// Save: a tab-separated text file, a heading line and one line per table line
// (the decimal values; "---------" where a pair has none), written whole.
void saveToFile(const QString& path, const EphemerisTable& table, std::int32_t lines)
{
    // A tab follows every field, the last one included, in the heading and in the lines alike, so
    // both have the same number of fields.
    QString heading = table.dateHeading() + u'\t';
    for (int k = 0; k < table.groups; ++k)
        for (const EphemerisTable::Column& c : table.columns)
            heading += EphemerisTable::columnName(c) + u'\t';
    // The whole text is gathered in memory and handed over in one call, so memory use grows with
    // the number of lines; Save has no limit like the grid's.
    QByteArray file = platform::toSingleByte(heading) + "\r\n";
    for (std::int32_t i = 1; i <= lines; ++i) {
        const EphemerisTable::Line line = table.line(i);
        QString text = line.date + u'\t';
        for (const EphemerisTable::Cell& cell : line.cells)
            text += (cell.kind == EphemerisTable::CellKind::NoValue ? QStringLiteral("---------") : cell.saved) + u'\t';
        file += platform::toSingleByte(text) + "\r\n";
    }
    QString error;
    if (!platform::writeFileWhole(path, file, &error))
        platform::MsgBox(QStringLiteral("The ephemeris could not be saved to ") + path + QStringLiteral(": ") + error,
            platform::vbExclamation, QStringLiteral("Save ephemeris"));
}

// Print: pages of 810-twip columns after the date column, each page with its
// head (the column names and, with year groups, the years) and its footer (the
// first date and the zone, or the zone alone).
void printTable(platform::ui::Printer& printer, const EphemerisTable& table, std::int32_t lines, double zone)
{
    const int n = int(table.columns.size()), g = table.groups;
    // The width of the date column in units of 810 twips: 1012.5 twips for a date alone, 1620 with
    // the time. Make_Ephemeris_Table uses the same two figures to test whether the table fits the
    // paper, so they must agree.
    const double c = table.whole ? 1.25 : 2;
    const double W = (n * g + c) * 810;
    double Y = 0, bottom = 0;
    // Begins a page and leaves Y at the first free line and bottom at the lowest usable height;
    // the loop below relies on both. The footer goes first, in its small font, and the head after
    // it.
    const auto startPage = [&](const QString& firstDate, int firstYear) {
        // Y is still 0 at the first call, so the first page is not preceded by an empty one.
        if (printer.printing() && Y > 0)
            printer.NewPage();
        printer.FontName = Glyph_Font;
        printer.FontSize = 6.75;
        printer.FontBold = false;
        const QString footer
            = (table.whole ? QStringLiteral("Time = ") + firstDate + QStringLiteral(", Zone = ") + platform::CStr(zone)
                           : QStringLiteral("Timezone = ") + platform::CStr(zone))
            + (table.sidereal() ? QStringLiteral(", Sidereal") : QString());
        // The width is measured after the font is set, as it depends on the size; the footer ends
        // 360 twips from the right edge.
        printer.CurrentX = printer.ScaleWidth - 360 - printer.TextWidth(footer);
        printer.CurrentY = printer.ScaleHeight - 540;
        printer.PrintOnLine(footer);
        bottom = printer.ScaleHeight - 720;
        Y = 360;
        printer.FontSize = 9;
        printer.FontBold = true;
        const auto centred = [&](const QString& text, double centre) {
            printer.CurrentX = centre - printer.TextWidth(text) / 2;
            printer.CurrentY = Y;
            printer.PrintOnLine(text);
        };
        centred(table.whole ? QStringLiteral("DATE") : QStringLiteral("DATE/TIME"), 360 + (table.whole ? 405 : 810));
        const double left = 360 + c * 810;
        // Each year is centred over its group. With two columns, three groups and dates alone,
        // left is 1372.5, so the second year is centred at 1372.5 + 1620 + 810 = 3802.5. The years
        // count up from that of the page's first line.
        if (g > 1) {
            for (int k = 0; k < g; ++k)
                centred(QString::number(firstYear + k), left + k * n * 810 + n * 810 / 2.0);
            Y += 189;
        }
        for (int k = 0; k < g; ++k)
            for (int j = 0; j < n; ++j)
                centred(EphemerisTable::columnName(table.columns[j]).left(5), left + (k * n + j) * 810 + 405);
        Y += 189;
        printer.FontBold = false;
        printer.Line(360, Y, 360 + W, Y, 0);
        Y += 30;
    };
    for (std::int32_t i = 1; i <= lines; ++i) {
        const EphemerisTable::Line line = table.line(i);
        // The line is computed before the page is begun because the footer and the head need its
        // date and year. A new page starts when another 189 twips would pass bottom.
        if (i == 1 || Y + 189 > bottom)
            startPage(line.date, line.year);
        printer.FontBold = true;
        printer.CurrentX = 360 + (table.whole ? 405 : 810) - printer.TextWidth(line.date) / 2;
        printer.CurrentY = Y;
        printer.PrintOnLine(line.date);
        printer.FontBold = false;
        for (int col = 1; col <= int(line.cells.size()); ++col) {
            const EphemerisTable::Cell& cell = line.cells[col - 1];
            const QString shown
                = cell.kind == EphemerisTable::CellKind::NoValue ? QStringLiteral("-------") : cell.shown;
            // Cells of later year groups have no text and are left blank.
            if (shown.isEmpty())
                continue;
            // The same centre as the column's heading in startPage, with col - 1 in place of k * n
            // + j; a change to one has to be made to the other.
            const double centre = 360 + c * 810 + (col - 1) * 810 + 405;
            printer.CurrentX = centre - printer.TextWidth(shown) / 2;
            printer.CurrentY = Y;
            printer.PrintOnLine(shown);
        }
        Y += 189;
    }
    if (printer.printing())
        printer.EndDoc();
}

} // namespace

// Reads and stores the settings first, then checks them, then asks for a file or a printer, and
// only then computes. Values that are refused further down therefore stay in EphemTable.
void EphemPl::Make_Ephemeris_Table(const QString& mode)
{
    const bool view = mode == QLatin1String("View"), compare = mode == QLatin1String("Compare");
    const bool print = mode == QLatin1String("Print"), save = mode == QLatin1String("Save");
    const platform::ui::WaitCursor busy;
    auto& v = EphemTable;

    // Inputs (numbers beyond any table count as none).
    const auto number = [](const QString& text) {
        const double x = platform::Val(text);
        // Anything not finite or not below a thousand million in size becomes 0, which keeps the
        // later conversions to int within range.
        return std::isfinite(x) && std::fabs(x) < 1e9 ? x : 0.0;
    };
    EphemerisTable table;
    table.zodiac = chartdata::chosenZodiac();
    table.groups = int(std::clamp(std::round(number(edtCols->text())), 1.0, 16.0));
    const QString step = edtInterval->text();
    // A bare number means days, m minutes and h hours: "90m" gives 90 / 1440 = 0.0625 and "6h"
    // gives 0.25. The letters must be lower case, and m is looked for first.
    v.Table_Interval = step.contains(u'm') ? number(step) / 1440
        : step.contains(u'h')              ? number(step) / 24
                                           : number(step);
    // A step of 7 is whole, 0.25 is not. This decides whether times are shown, how wide the date
    // column is and what the footer says.
    table.whole = v.Table_Interval == std::floor(v.Table_Interval);
    v.Table_Lines = number(edtDuration->text());
    v.Table_Zone = number(edtZone->text());

    // The start, in the program's date order.
    int month, day, year;
    double dayNumber;
    if (typedDate(edtStart->text(), month, day, year)) {
        dayNumber = engine::Date_To_JD(month, day, year);
    } else {
        // A date that cannot be read is replaced by the first of the current month without a
        // message; the start field is rewritten below and shows what was used.
        const QDate today = QDate::currentDate();
        dayNumber = engine::Date_To_JD(today.month(), 1, today.year());
    }
    // Half a day comes off to go from the day number to midnight, then the clock time goes on: 6
    // hours 30 minutes add 0.25 + 0.0208.
    const double localStart = dayNumber - 0.5 + number(txtHour->text()) / 24 + number(txtMinute->text()) / 1440;
    edtStart->setText(chartdata::convertedDate(localStart));
    // The zone is the number of hours added to the local time, so 5 moves the start 5/24 of a day
    // later and a negative zone moves it earlier.
    v.Table_Start_JD = localStart + v.Table_Zone / 24;
    table.startJD = v.Table_Start_JD;
    table.interval = v.Table_Interval;

    // Nothing to do.
    if (v.Table_Lines <= 0 || v.Table_Interval <= 0)
        return;

    // The loaded range.
    const double first = engine::Loaded.EphemDays.Ephem_First_Day;
    const double last = first + core::Num_Ephem_Days;
    const bool early = engine::Loaded.with1750Set();
    // The first day counts as inside, the last as outside. Times before 2415020.5 also need
    // with1750Set() to hold.
    const auto usable = [&](double jd) { return jd >= first && jd < last && (jd >= 2415020.5 || early); };
    const double end = localStart + v.Table_Lines * v.Table_Interval;
    const QString rangeTitle = QStringLiteral("Error - Dates outside range of ephemeris");
    if (!usable(localStart)) {
        platform::MsgBox(QStringLiteral("You have entered a start date outside the "
                                        "range of my ephemeris. Please "
                                        "correct this and try again."),
            platform::vbCritical, rangeTitle);
        return;
    }
    if (!usable(end)) {
        platform::MsgBox(QStringLiteral("You have entered a date range outside the "
                                        "range of my ephemeris. Please "
                                        "correct this and try again."),
            platform::vbCritical, rangeTitle);
        return;
    }

    // Save: the file, chosen first; a cancelled dialog writes nothing.
    QString savePath;
    // Asked for only after the range checks, so nobody picks a file for a table that is then
    // refused.
    if (save) {
        const std::optional<QString> chosen = platform::pickFile(*fileDlg_,
            { .kind = platform::DialogKind::Save,
                .title = QStringLiteral("Select a file to save ephemeris data to"),
                .defaultExt = QStringLiteral("txt"),
                .initDir = platform::App_Path(),
                .filter = QStringLiteral("Ephemeris Data Files (*.txt) | *.txt"),
                .flags = platform::cdlOFNPathMustExist | platform::cdlOFNOverwritePrompt,
                .over = this });
        if (!chosen)
            return;
        savePath = *chosen;
    }

    // The columns: the chosen points with the chosen components, in list order.
    for (int i = 0; i < PlanetsX->ListCount(); ++i)
        if (PlanetsX->Selected(i))
            for (int c = 0; c < Components->ListCount(); ++c)
                if (Components->Selected(c))
                    table.columns.append({ int(PlanetsX->ItemData(i)) + 1, int(Components->ItemData(c)) });
    // Halves round away from zero, so 2.5 lines become 3. A count such as 0.4 passed the test
    // above and becomes 0 here, which leaves a grid or file with its heading alone.
    std::int32_t L = std::int32_t(std::min(std::round(v.Table_Lines), 2.0e9));

    if (print) {
        // A cancelled printer dialog prints nothing, as in every other printout.
        if (platform::CommonDialog* dialog = forms::mainWindowServices.printDlg(); dialog && !dialog->ShowPrinter())
            return;
        // Reached without a dialog too, when printDlg() gives none.
        auto& printer = platform::ui::printer();
        printer.ScaleDefault();
        printer.FontName = Glyph_Font;
        printer.FontSize = 9;
        // Tested before anything is printed. Seven columns of whole days need (7 + 1.25) * 810 =
        // 6682.5 twips, and with a 360 margin on each side a width of at least 7402.5.
        const double W = (table.width() + (table.whole ? 1.25 : 2)) * 810;
        if (W + 360 > printer.ScaleWidth - 360) {
            platform::MsgBox(QStringLiteral("WARNING: Printout would be truncated on right."));
            return;
        }
        printTable(printer, table, L, v.Table_Zone);
    } else if (view || compare) {
        gridEph->show();
        // Only the grid is limited; Print and Save go through every line asked for.
        if (L > Max_View_Lines) {
            platform::MsgBox(QStringLiteral("Requested ephemeris is too large - truncating to 2500 lines."));
            L = Max_View_Lines;
        }
        showInGrid(*gridEph, table, L, view);
        // The caption says which zodiac the grid's longitudes are in.
        setWindowTitle(table.sidereal() ? QStringLiteral("Planetary Ephemerides - Sidereal")
                                        : QStringLiteral("Planetary Ephemerides"));
    } else if (save) {
        saveToFile(savePath, table, L);
    }
}

void openEphemPl()
{
    forms::openForm<EphemPl>();
}

} // namespace ephemtools

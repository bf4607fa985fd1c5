/*
 * Builds a table of planetary positions at equal time steps and shows it in a grid, prints it or
 * saves it as a tab-separated text file. The constructor lays out the window and fills its fields
 * from the shared EphemTable, so the settings outlive the window. The buttons call
 * Make_Ephemeris_Table with a mode word; it reads the fields back into EphemTable, checks the
 * range and the output target, and only then computes line by line. Positions come from the engine
 * lookups, which answer in the shared engine::Positions, so each value must be read before the
 * next lookup. The output kinds share one loop and one column order: within each year group, point
 * by point, and for each point its components.
 */
#include "ephemtools/EphemPl.h"

#include "core/AppState.h"
#include "engine/Calendar.h"
#include "engine/EngineState.h"
#include "engine/Formatting.h"
#include "engine/PositionLookup.h"
#include "forms/Forms.h"
#include "forms/MainWindowServices.h"
#include "platform/Conversions.h"
#include "platform/Format.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Printer.h"
#include "platform/ui/TextBox.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <cmath>

namespace ephemtools {

namespace {

const QString Glyph_Font = QStringLiteral("VeskGeo");
// Limits the grid only; a saved or printed table keeps its full number of lines.
constexpr int Max_View_Lines = 2500;

// The name fills the Components list; the suffix follows the point's name in the column headings,
// so that one point's columns can be told apart.
struct Component {
    const char* name;
    const char* suffix;
};
// The index is the component number that the rest of the code tests: 2 and above are heliocentric,
// 0 and 2 are longitudes, 1 and 3 are signed north or south values. Reordering the rows would
// break those tests.
constexpr Component Component_Table[4]
    = { { "Longitude", "" }, { "Declination", " D" }, { "Helio longitude", " H" }, { "Helio Latitude", " HL" } };

// Pairs without a value: the Earth and the angles geocentrically; the Sun, Moon, Node and
// the angles heliocentrically.
bool noValue(int point, int component)
{
    return core::isAnglePoint(point) || core::noPositionIn(point, component >= 2);
}

// Does nothing while no hook is installed, so the table code also runs without a main window.
void hourglass(bool busy)
{
    if (engine::hooks.hourglass)
        engine::hooks.hourglass(busy);
}

// A typed date in the program's date order, or nothing.
bool typedDate(const QString& text, int& month, int& day, int& year)
{
    // The three results are set as soon as all the parts are whole numbers, even if the date then
    // proves impossible, so use them only after true. With the day first, 13/2/2000 gives month 2
    // and day 13; with the month first it gives month 13 and is refused. The year is taken as
    // typed, with no century added.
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

// The handler gets the key by reference, and setting it to 0 discards the keystroke. Key 8, the
// backspace, must pass or typing could not be corrected.
void acceptOnly(platform::ui::TextBox* box, const QString& allowed)
{
    QObject::connect(box, &platform::ui::TextBox::KeyPress, box, [allowed](int& key) {
        if (key != 8 && !(key >= '0' && key <= '9') && !allowed.contains(QChar(key)))
            key = 0;
    });
}

} // namespace

// The widgets are children of the window and are deleted with it; fileDlg_ has no parent and is
// deleted in the destructor.
EphemPl::EphemPl(QWidget* owner)
    : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("EphemPl"));
    setWindowTitle(QStringLiteral("Planetary Ephemerides"));
    fileDlg_ = new platform::CommonDialog;
    auto* grid = new QGridLayout(this);
    int row = 0;
    // The box is passed as a reference to the member pointer, so the call creates the widget and
    // sets the member. The row counter is shared with the button helper below, which makes the
    // order of the calls the order on screen.
    const auto field = [&](platform::ui::TextBox*& box, const char* name, const QString& label) {
        auto* l = new QLabel(label, this);
        box = new platform::ui::TextBox(this);
        box->setObjectName(QLatin1String(name));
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
    // Digits only here. The interval box gets no such filter, because Make_Ephemeris_Table looks
    // for a letter m or h in it.
    for (auto* box : { edtCols, txtHour, txtMinute })
        acceptOnly(box, QString());
    acceptOnly(edtZone, QStringLiteral(".-"));
    connect(edtCols, &platform::ui::TextBox::LostFocus, this, [this] { edtCols_LostFocus(); });
    connect(edtDuration, &platform::ui::TextBox::LostFocus, this, [this] { edtDuration_LostFocus(); });
    connect(edtInterval, &platform::ui::TextBox::LostFocus, this, [this] { edtInterval_LostFocus(); });

    // The mode is captured by value, since the lambda outlives this call. It must match one of the
    // words compared at the top of Make_Ephemeris_Table.
    const auto button = [&](QPushButton*& b, const char* name, const QString& caption, const QString& mode) {
        b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        grid->addWidget(b, row++, 0, 1, 2);
        connect(b, &QPushButton::clicked, this, [this, mode] { Make_Ephemeris_Table(mode); });
    };
    button(btnView, "btnView", QStringLiteral("&View"), QStringLiteral("View"));
    button(btnCompare, "btnCompare", QStringLiteral("&Compare"), QStringLiteral("Compare"));
    button(btnPrint, "btnPrint", QStringLiteral("&Print"), QStringLiteral("Print"));
    button(btnSave, "btnSave", QStringLiteral("&Save"), QStringLiteral("Save"));

    // By now row is 11, seven fields and four buttons, so the lists and the grid span the full
    // height of the left column.
    PlanetsX = new platform::ui::ListBox(this);
    PlanetsX->setObjectName(QStringLiteral("PlanetsX"));
    PlanetsX->setMultiSelect(true);
    PlanetsX->setFixedWidth(150);
    grid->addWidget(PlanetsX, 0, 2, row, 1);
    Components = new platform::ui::ListBox(this);
    Components->setObjectName(QStringLiteral("Components"));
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
    // Planet_Names counts from 1 but the item data from 0; the 1 is added back where the column
    // pairs are collected.
    for (int p = 1; p <= core::Num_Points; ++p) {
        PlanetsX->AddItem(core::Tables.Planet_Names[p]);
        PlanetsX->setItemData(PlanetsX->NewIndex(), p - 1);
    }
    for (int c = 0; c < 4; ++c) {
        Components->AddItem(QString::fromLatin1(Component_Table[c].name));
        Components->setItemData(Components->NewIndex(), c);
    }
    // The grid needs the glyph font because its cells hold sign and marker characters from 128
    // upwards.
    QFont glyphs = gridEph->font();
    glyphs.setFamily(Glyph_Font);
    gridEph->setFont(glyphs);
    // The defaults are worked out once per program run; a later window finds Set true and shows
    // the values last used.
    auto& v = EphemTable;
    if (!v.Set) {
        v.Set = true;
        v.Table_Zone
            = engine::hooks.inputDText ? platform::Val(engine::hooks.inputDText(QStringLiteral("txtTZ"), 0)) : 0;
        const QDate today = QDate::currentDate();
        // A Julian day begins at noon, so half a day is taken off to reach midnight at the start
        // of the first of the month.
        const double monthStart = engine::Date_To_JD(today.month(), 1, today.year()) - 0.5;
        // The returned text is not used here; the call is made for the text it leaves in LastDate,
        // which fills the start field below.
        engine::JD_To_Date_Text(monthStart);
        // The zone is the number of hours to add to local time: with zone 5, local midnight
        // becomes 5:00.
        v.Table_Start_JD = monthStart + v.Table_Zone / 24;
    }
    // The interval is kept in days, so a step typed as 6h comes back as 0.25, which reads as the
    // same step without its letter.
    edtInterval->setText(platform::CStr(v.Table_Interval));
    edtDuration->setText(platform::CStr(v.Table_Lines));
    edtZone->setText(platform::CStr(v.Table_Zone));
    txtHour->setText(platform::CStr(v.Table_Hour));
    txtMinute->setText(platform::CStr(v.Table_Minute));
    // The last date conversion made anywhere in the program.
    edtStart->setText(engine::LastDate.Date_Text);
}

EphemPl::~EphemPl()
{
    delete fileDlg_;
}

void EphemPl::edtCols_LostFocus()
{
    // Clamping happens before the conversion to int, so a very long number cannot overflow it. An
    // empty box counts as 0 and becomes 1; 40 becomes 16.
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

void EphemPl::Make_Ephemeris_Table(const QString& mode)
{
    const bool view = mode == QLatin1String("View"), compare = mode == QLatin1String("Compare");
    const bool print = mode == QLatin1String("Print"), save = mode == QLatin1String("Save");
    hourglass(true);
    // The destructor restores the pointer on every way out, including the early returns for a bad
    // range or a cancelled dialog.
    struct Pointer {
        ~Pointer() { hourglass(false); }
    } pointer;
    auto& v = EphemTable;

    // 2. Inputs (numbers beyond any table count as none).
    const auto number = [](const QString& text) {
        const double x = platform::Val(text);
        return std::isfinite(x) && std::fabs(x) < 1e9 ? x : 0.0;
    };
    // The number of year groups across the table, held to the same 1 to 16 as when the box loses
    // focus.
    const int g = int(std::clamp(std::round(number(edtCols->text())), 1.0, 16.0));
    const QString step = edtInterval->text();
    // Stored in days: 30m is 30 / 1440, 6h is 0.25, and a number without a letter is already days.
    // Only the lower-case letters are recognised, and m is tested first.
    v.Table_Interval = step.contains(u'm') ? number(step) / 1440
        : step.contains(u'h')              ? number(step) / 24
                                           : number(step);
    // With a step of whole days every line has the same clock time, so the time is left out of the
    // date column and the column is narrower. A step of 24h counts as whole too.
    const bool whole = v.Table_Interval == std::floor(v.Table_Interval);
    v.Table_Lines = number(edtDuration->text());
    v.Table_Zone = number(edtZone->text());

    // 3. Start, in the program's date order.
    int month, day, year;
    double dayNumber;
    if (typedDate(edtStart->text(), month, day, year)) {
        dayNumber = engine::Date_To_JD(month, day, year);
    } else {
        // An unreadable or impossible date falls back to the first of the current month; the field
        // is rewritten below, so the user sees which start was used.
        const QDate today = QDate::currentDate();
        dayNumber = engine::Date_To_JD(today.month(), 1, today.year());
    }
    const double localStart = dayNumber - 0.5 + number(txtHour->text()) / 24 + number(txtMinute->text()) / 1440;
    edtStart->setText(engine::JD_To_Date_Text(localStart));
    v.Table_Start_JD = localStart + v.Table_Zone / 24;

    // 4. Nothing to do.
    if (v.Table_Lines <= 0 || v.Table_Interval <= 0)
        return;

    // 5. The loaded range.
    const double first = engine::EphemDays.Ephem_First_Day;
    const double last = first + core::Num_Ephem_Days;
    const bool early = core::Run.Ephem_Folder_Found != 0 && core::Run.Ephem_1750_Loaded != 0;
    // The end of the range is exclusive, and days before 2415020.5 count only when both
    // early-ephemeris flags are set.
    const auto usable = [&](double jd) { return jd >= first && jd < last && (jd >= 2415020.5 || early); };
    // This is one step past the last line: 31 daily lines end 30 days after the start, but day 31
    // is tested. The requested line count is used, before the grid's limit is applied.
    const double end = localStart + v.Table_Lines * v.Table_Interval;
    const QString rangeTitle = QStringLiteral("Error - Dates outside range of ephemeris");
    if (!usable(localStart)) {
        platform::MsgBox(QStringLiteral("You have entered a start date outside the range of my ephemeris. Please "
                                        "correct this and try again."),
            platform::vbCritical, rangeTitle);
        return;
    }
    if (!usable(end)) {
        platform::MsgBox(QStringLiteral("You have entered a date range outside the range of my ephemeris. Please "
                                        "correct this and try again."),
            platform::vbCritical, rangeTitle);
        return;
    }

    // 6. Save: the file, chosen first; a cancelled dialog writes nothing.
    QString savePath;
    if (save) {
        auto& d = *fileDlg_;
        d.InitDir = platform::App_Path();
        d.Filter = QStringLiteral("Ephemeris Data Files (*.txt) | *.txt");
        d.FilterIndex = 1;
        d.Flags = 0x802;
        d.DefaultExt = QStringLiteral("txt");
        d.DialogTitle = QStringLiteral("Select a file to save ephemeris data to");
        // The dialog object lives as long as the window, so the name from an earlier save is
        // cleared.
        d.FileName.clear();
        if (!d.ShowSave())
            return;
        savePath = d.FileName;
    }

    // 7. The columns: (point, component) pairs in list order.
    struct Pair {
        int point, component;
    };
    QList<Pair> pairs;
    // Two points with longitude and declination give four columns: first point, first point D,
    // second point, second point D. With nothing selected, n is 0 and the table has only its date
    // column.
    for (int i = 0; i < PlanetsX->ListCount(); ++i)
        if (PlanetsX->Selected(i))
            for (int c = 0; c < Components->ListCount(); ++c)
                if (Components->Selected(c))
                    pairs.append({ int(PlanetsX->ItemData(i)) + 1, int(Components->ItemData(c)) });
    const int n = int(pairs.size());
    // The cap keeps the conversion within 32 bits. A duration of 0.4 passes the test above but
    // rounds to no lines at all.
    std::int32_t L = std::int32_t(std::min(std::round(v.Table_Lines), 2.0e9));
    const auto columnName = [](const Pair& p) {
        return core::Tables.Planet_Names[p.point] + QString::fromLatin1(Component_Table[p.component].suffix);
    };

    // 8. Print: the printer and the width of the table.
    auto& printer = platform::ui::printer();
    // The width of the date column, counted in value columns of 810 units. Three daily columns in
    // one group make W = (3 + 1.25) * 810 = 3442.5, which must fit between margins of 360 on
    // either side.
    const double c = whole ? 1.25 : 2;
    const double W = (n * g + c) * 810;
    if (print) {
        // A cancelled printer dialog prints nothing, as in every other printout.
        if (platform::CommonDialog* dialog = forms::mainWindowServices.printDlg(); dialog && !dialog->ShowPrinter())
            return;
        printer.ScaleDefault();
        printer.FontName = Glyph_Font;
        printer.FontSize = 9;
        if (W + 360 > printer.ScaleWidth - 360) {
            platform::MsgBox(QStringLiteral("WARNING: Printout would be truncated on right."));
            return;
        }
    }

    // 9. View and Compare: the grid.
    if (view || compare) {
        gridEph->show();
        if (L > Max_View_Lines) {
            platform::MsgBox(QStringLiteral("Requested ephemeris is too large - truncating to 2500 lines."));
            L = Max_View_Lines;
        }
        gridEph->setRows(int(L) + 1);
        gridEph->setCols(n * g + 1);
        gridEph->setFixedRows(1);
        gridEph->setFixedCols(1);
        // Wide enough for the date (and time) in the fonts shipped.
        gridEph->setColWidth(0, g == 1 ? (whole ? 1300 : 1900) : (whole ? 800 : 1300));
        for (int col = 1; col <= n * g; ++col)
            gridEph->setColWidth(col, g == 1 ? 1200 : 780);
        for (int col = 0; col <= n * g; ++col)
            gridEph->setColAlignment(col, 1); // left
    }

    // 10. Heading.
    QByteArray file;
    const QString dateHeading = whole ? QStringLiteral("Date") : QStringLiteral("Date/Time");
    if (view) {
        gridEph->setTextMatrix(0, 0, dateHeading);
        // Group k, pair j stands in column 1 + k * n + j: with three pairs, the third pair of the
        // second group is column 6. The running col in the line loop must reach the same numbers.
        for (int k = 0; k < g; ++k)
            for (int j = 0; j < n; ++j)
                gridEph->setTextMatrix(
                    0, 1 + k * n + j, columnName(pairs[j]).left(5) + (g > 1 ? QStringLiteral(" - ") : QString()));
    }
    if (save) {
        QString line = dateHeading + u'\t';
        for (int k = 0; k < g; ++k)
            for (int j = 0; j < n; ++j)
                line += columnName(pairs[j]) + u'\t';
        file += platform::toSingleByte(line) + "\r\n";
    }

    // Print: the page head.
    double Y = 0, bottom = 0;
    // Sets Y to the first free line and bottom to the lowest usable position, just above the
    // footer, so it must run before any line is printed. Y is still 0 on the first call, which
    // keeps an empty sheet from being ejected ahead of the table.
    const auto startPage = [&](const QString& firstDate, int firstYear) {
        if (printer.printing() && Y > 0)
            printer.NewPage();
        printer.FontName = Glyph_Font;
        printer.FontSize = 6.75;
        printer.FontBold = false;
        const QString footer = whole
            ? QStringLiteral("Time = ") + firstDate + QStringLiteral(", Zone = ") + platform::CStr(v.Table_Zone)
            : QStringLiteral("Timezone = ") + platform::CStr(v.Table_Zone);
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
        centred(whole ? QStringLiteral("DATE") : QStringLiteral("DATE/TIME"), 360 + (whole ? 405 : 810));
        const double left = 360 + c * 810;
        // With several groups an extra row carries the years, each centred over its group's n
        // columns, because the dates in the lines then leave the year out.
        if (g > 1) {
            for (int k = 0; k < g; ++k)
                centred(QString::number(firstYear + k), left + k * n * 810 + n * 810 / 2.0);
            Y += 189;
        }
        for (int k = 0; k < g; ++k)
            for (int j = 0; j < n; ++j)
                centred(columnName(pairs[j]).left(5), left + (k * n + j) * 810 + 405);
        Y += 189;
        printer.FontBold = false;
        printer.Line(360, Y, 360 + W, Y, 0);
        Y += 30;
    };

    // 11. The lines.
    auto& pos = engine::Positions;
    for (std::int32_t i = 1; i <= L; ++i) {
        // Each time is computed from the start, not added to the one before, so rounding errors do
        // not build up over a long table.
        const double t = double(i - 1) * v.Table_Interval + v.Table_Start_JD;
        const engine::DateAndTime at = engine::JD_To_Date_and_Time(t);
        QString dateText;
        {
            int m = 0, d = 0, y = 0;
            // The engine's text follows the program's date order, so that setting decides which
            // part is the month. The table's own text is always month first and zero-padded: with
            // the day first, 13/2/2000 becomes 02/13/2000.
            const QStringList parts = at.date.split(u'/');
            if (parts.size() == 3) {
                const bool dayFirst = core::Run.Day_Month_Order != 0;
                m = parts[dayFirst ? 1 : 0].trimmed().toInt();
                d = parts[dayFirst ? 0 : 1].trimmed().toInt();
                y = parts[2].trimmed().toInt();
            }
            const QString mm = QString::number(m).rightJustified(2, u'0'),
                          dd = QString::number(d).rightJustified(2, u'0');
            dateText = g == 1 ? mm + u'/' + dd + u'/' + QString::number(y).rightJustified(4, u'0') : mm + u'/' + dd;
            if (!whole)
                dateText += u' ' + at.time;
            // A line is 189 units high; a new page starts when the next one would pass bottom.
            if (print && (i == 1 || Y + 189 > bottom))
                startPage(dateText, y);
        }
        if (view)
            gridEph->setTextMatrix(int(i), 0, dateText);
        QString line;
        if (save)
            line = dateText + u'\t';
        if (print) {
            printer.FontBold = true;
            printer.CurrentX = 360 + (whole ? 405 : 810) - printer.TextWidth(dateText) / 2;
            printer.CurrentY = Y;
            printer.PrintOnLine(dateText);
            printer.FontBold = false;
        }
        int col = 0;
        for (int k = 1; k <= g; ++k)
            for (const Pair& pr : pairs) {
                ++col;
                // shown holds the glyph text for grid and printer, saved the plain number for the
                // file.
                QString shown, saved;
                // Tested before the year group, so these columns get their dashes in every group.
                // The grid cell is left blank.
                if (noValue(pr.point, pr.component)) {
                    saved = QStringLiteral("---------");
                    shown = print ? QStringLiteral("-------") : QString();
                } else if (k >= 2) {
                    // Later year groups are laid out but hold nothing yet.
                } else {
                    // These texts hold one marker character per point, read back below at position
                    // point - 1. Blanking them first keeps a marker from an earlier cell from
                    // showing up in this one.
                    pos.Natal_House_Text = QString(core::Num_Points, u' ');
                    pos.Transit_House_Text = QString(core::Num_Points, u' ');
                    const bool helio = pr.component >= 2;
                    if (helio)
                        engine::Get_Helio_Positions(t, std::int16_t(pr.point));
                    else
                        engine::Get_Geo_Positions(t, std::int16_t(pr.point));
                    if (pr.component == 0 || pr.component == 2) {
                        const double value = pos.Planet_Long[pr.point];
                        // For 95.5 the quotient is 3.18, so the sign is 4 and the cell reads 05.50
                        // followed by character 132. The clamp keeps the glyph among the twelve
                        // signs.
                        const int sign = int(std::clamp(std::floor(engine::Reduce_To_360(value) / 30), 0.0, 11.0)) + 1;
                        shown = platform::Format(engine::Reduce_To_30(value), QStringLiteral("00.00"))
                            + QChar(128 + sign);
                        if (pos.Natal_House_Text.mid(pr.point - 1, 1) == QLatin1String("R"))
                            shown += QChar(156);
                        saved = platform::Format(value, QStringLiteral("#0.0000"));
                    } else {
                        // Heliocentric latitude is read from Planet_Decl as well. A value of -12.5
                        // is shown as 12.50S and saved as -12.5000; zero counts as north.
                        const double value = pos.Planet_Decl[pr.point];
                        shown
                            = platform::Format(std::fabs(value), QStringLiteral("00.00")) + (value >= 0 ? u'N' : u'S');
                        // Two blanks stand in for the blank and glyph, so both forms have the same
                        // number of characters.
                        shown += pos.Transit_House_Text.mid(pr.point - 1, 1) == QLatin1String("f")
                            ? QStringLiteral(" ") + QChar(240)
                            : QStringLiteral("  ");
                        saved = platform::Format(value, QStringLiteral("#0.0000"));
                    }
                }
                if (view && !(k >= 2 && !noValue(pr.point, pr.component)))
                    gridEph->setTextMatrix(int(i), col, shown);
                // A later group's field is empty but still ends in a tab, so the file's columns
                // stay under their headings.
                if (save)
                    line += (k >= 2 && !noValue(pr.point, pr.component) ? QString() : saved) + u'\t';
                if (print && !shown.isEmpty()) {
                    // The same centre as the column heading in startPage, with col counting from
                    // 1; change both together.
                    const double centre = 360 + c * 810 + (col - 1) * 810 + 405;
                    printer.CurrentX = centre - printer.TextWidth(shown) / 2;
                    printer.CurrentY = Y;
                    printer.PrintOnLine(shown);
                }
            }
        if (save)
            file += platform::toSingleByte(line) + "\r\n";
        if (print)
            Y += 189;
    }

    // 12. End.
    if (save) {
        // The whole table has been gathered in memory, so the file is first touched here, and a
        // failure is reported with its reason.
        QString error;
        if (!platform::writeFileWhole(savePath, file, &error))
            platform::MsgBox(
                QStringLiteral("The ephemeris could not be saved to ") + savePath + QStringLiteral(": ") + error,
                platform::vbExclamation, QStringLiteral("Save ephemeris"));
    }
    // A table that rounded to no lines never started a page, so there is no print job to end.
    if (print && printer.printing())
        printer.EndDoc();
}

void openEphemPl()
{
    forms::openForm<EphemPl>();
}

} // namespace ephemtools

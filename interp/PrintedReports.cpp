/*
 * Prints position tables from on-screen grids: each public print function fills a PositionReport
 * with a grid, headings and title, shows the printer dialog and, unless it was cancelled, passes
 * the report to one shared page loop. That loop draws the footer first, because the footer yields
 * the lowest position a row may start at, then the page head, which yields the first row's
 * position. All drawing goes through the one shared printer object, whose font and position carry
 * over from step to step, so the order of calls matters.
 */
#include "interp/PrintedReports.h"

#include "app/Calvorin_Pro.h"
#include "app/Forms.h"
#include "app/Program.h"
#include "chartdata/InputD.h"
#include "chartdata/PositionGrids.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "platform/Conversions.h"
#include "platform/Format.h"
#include "platform/UiServices.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Printer.h"
#include "platform/ui/WaitCursor.h"

#include <QDate>
#include <array>
#include <cmath>

namespace interp {
namespace {

using platform::ui::FlexGrid;
using platform::ui::Printer;

// Lengths are in the units of the printer's CurrentX and ScaleWidth. The rule keeps its length
// whatever the column widths are.
constexpr double Left_Margin = 360;
constexpr double Top_Margin = 360;
constexpr double Line_Step = 198;
constexpr double Rule_Length = 4882;
constexpr double Rule_Gap = 40;
constexpr double Body_Size = 9;
constexpr double Footer_Size = 6.75;

// What one report prints.
struct PositionReport {
    // Borrowed from a window, which must stay loaded until the printing is done.
    FlexGrid* grid = nullptr;
    std::array<double, 5> widths { 1000, 1000, 1000, 1000, 1000 };
    std::array<QString, 5> headings;
    QString title;
    bool transit = false;         // the header block of the second chart
    bool skipEmptyLabel = true;   // a row whose label cell is empty is not printed
};

// The printer dialog of the main window; false when it was cancelled.
bool printerChosen()
{
    Calvorin_Pro* main = app::mainWindow();
    return main && main->printDlg.ShowPrinter();
}

// With x 360, a width of 1000 and a text 400 wide, printing starts at 660. A text wider than its
// column sticks out equally on both sides.
void printCentred(Printer& p, double x, double width, const QString& text)
{
    p.CurrentX = x + width / 2 - p.TextWidth(text) / 2;
    p.PrintOnLine(text);
}

// The footer line and the title on the page's last line; returns the row limit.
double printFooter(Printer& p, const QString& title)
{
    // For a page 15840 high the limit is 15480, the footer stands at 15300 and the returned row
    // limit is 15020, which keeps rows clear of the footer.
    double limit = p.ScaleHeight - Top_Margin;
    p.CurrentX = Left_Margin;
    p.CurrentY = limit - 180;
    p.FontSize = Footer_Size;
    p.PrintOnLine(QString(QChar(char16_t(252))) + app::Config.Contact_Line);
    // The title is set flush right by its measured width, so the footer size must already be in
    // force here.
    p.CurrentX = p.ScaleWidth - Left_Margin - p.TextWidth(title);
    p.PrintOnLine(title);
    // The page head and the rows set no font name or size of their own, so the body font has to be
    // restored before returning.
    p.FontName = QStringLiteral("VeskGeo");
    p.FontSize = Body_Size;
    return limit - 180 - 180 - 100;
}

// The header block, the headings and the rule; returns the top of the first row.
double printPageHead(Printer& p, const PositionReport& r)
{
    const auto& run = engine::ChartRun;
    const QString lines[] = { r.transit ? run.Transit_Chart_Name : run.Natal_Chart_Name, Report_Date_Line(r.transit),
        Report_Place_Line(r.transit) };
    // The three lines stand at 360, 558 and 756; one blank step puts the headings at 1152 and the
    // rule at 1350, so the first row starts at 1390.
    double y = Top_Margin;
    for (const QString& line : lines) {
        p.CurrentX = Left_Margin;
        p.CurrentY = y;
        p.Print(line);
        y += Line_Step;
    }
    y += Line_Step;
    p.FontBold = true;
    p.CurrentY = y;
    double x = Left_Margin;
    for (std::size_t k = 0; k < 5; ++k) {
        printCentred(p, x, r.widths[k], r.headings[k]);
        x += r.widths[k];
    }
    y += Line_Step;
    p.FontBold = false;
    p.Line(Left_Margin, y, Left_Margin + Rule_Length, y, 0x000000);
    return y + Rule_Gap;
}

// One row at y; false when its empty label skips it.
bool printRow(Printer& p, const PositionReport& r, int row, double y)
{
    double x = Left_Margin;
    for (std::size_t k = 0; k < 5; ++k) {
        // Grid column 0 is not printed: report column k comes from grid column k + 1.
        const QString text = r.grid->TextMatrix(row, int(k) + 1);
        p.CurrentY = y;
        // Only an empty first cell skips the row, and it does so before anything is drawn. An
        // empty cell further on prints as blanks and the row continues.
        if (text.isEmpty() && k == 0 && r.skipEmptyLabel)
            return false;
        printCentred(p, x, r.widths[k], text.isEmpty() ? QStringLiteral("     ") : text);
        x += r.widths[k];
    }
    return true;
}

void tellPrinterFailure()
{
    platform::MsgBox(QStringLiteral("The report could not be printed: the printer did not accept the job."),
        platform::vbExclamation, QStringLiteral("Printing failed"));
}

// Prints the report on the printer chosen; the dialog was shown.
void printPositionReport(const PositionReport& r)
{
    Printer& p = platform::ui::printer();
    const int rows = r.grid->Rows();
    // Row 0 of the grid is not a data row, so the painter is asked for only when there is
    // something to print; without one, the user is told and nothing is drawn.
    if (rows > 1 && !p.documentPainter()) {
        tellPrinterFailure();
        return;
    }
    p.FontName = QStringLiteral("VeskGeo");
    p.FontSize = Body_Size;
    p.FontBold = false;
    // Both start at 0 so that the first row does not ask for a new page, while framed still makes
    // it draw the footer and head.
    double y = 0, limit = 0;
    bool framed = false;
    for (int row = 1; row <= rows - 1; ++row) {
        // A row may start exactly at the limit. With the limit at 15020 and the first row at 1390,
        // steps of 198 allow 69 rows on a page.
        if (y > limit) {
            p.NewPage();
            framed = false;
        }
        if (!framed) {
            limit = printFooter(p, r.title);
            y = printPageHead(p, r);
            framed = true;
        }
        // A skipped row does not advance y, so it leaves no gap.
        if (printRow(p, r, row, y))
            y += Line_Step;
    }
    // A grid without data rows may have started no document, and then there is none to end.
    if (p.printing())
        p.EndDoc();
}

QString chartDate(int year, int month, int day)
{
    const QDate date(year, month, day);
    // A date the calendar lacks is printed from its numbers instead: 31 February 1990 gives
    // "31/2/1990".
    if (!date.isValid())
        return QStringLiteral("%1/%2/%3").arg(day).arg(month).arg(year);
    return platform::Format(date, QStringLiteral("dd mmm yyyy"));
}

} // namespace

QString Report_Date_Line(bool transit)
{
    const auto& in = engine::Input;
    const QString date = transit ? chartDate(in.Transit_Year, in.Transit_Month, in.Transit_Day)
                                 : chartDate(in.Natal_Year, in.Natal_Month, in.Natal_Day);
    return date + QStringLiteral("     ")
        + platform::Format(double(transit ? in.Transit_Hour : in.Natal_Hour), QStringLiteral("#0.00")) + u' '
        + (transit ? in.Transit_AMPM : in.Natal_AMPM) + QStringLiteral(" (")
        + platform::CStr(transit ? in.Transit_TZ : in.Natal_TZ) + u')';
}

QString Report_Place_Line(bool transit)
{
    const auto& in = engine::Input;
    const double longitude = std::fabs(double(transit ? in.Transit_Longitude : in.Natal_Longitude));
    const double latitude = std::fabs(double(transit ? in.Transit_Latitude : in.Natal_Latitude));
    return platform::Format(longitude, QStringLiteral("##0.00")) + u' '
        + (transit ? in.Transit_EastWest : in.Natal_EastWest) + QStringLiteral("     ")
        + platform::Format(latitude, QStringLiteral("#0.00")) + u' '
        + (transit ? in.Transit_NorthSouth : in.Natal_NorthSouth);
}

void Print_Natal_Positions()
{
    const platform::ui::WaitCursor hourglass;
    PositionReport r;
    r.grid = chartdata::inputD()->grdDataOutput;
    r.headings = { QStringLiteral(" Natal Pl "), QStringLiteral("Geo"), QStringLiteral("Decl"), QStringLiteral("Helio"),
        QStringLiteral("Lat") };
    r.title = QStringLiteral("Natal Positions");
    if (printerChosen())
        printPositionReport(r);
}

void Print_Transit_Positions()
{
    const platform::ui::WaitCursor hourglass;
    // A grid left open could hold an earlier chart's values, so it is closed and opened anew
    // before it is read.
    app::unloadForm<chartdata::TransitDataGrid>();
    chartdata::openTransitDataGrid();
    PositionReport r;
    r.grid = app::form<chartdata::TransitDataGrid>()->grdDataOutput;
    r.headings = { QStringLiteral(" Transit Pl "), QStringLiteral("Geo"), QStringLiteral("Decl"),
        QStringLiteral("Helio"), QStringLiteral("Lat") };
    r.title = QStringLiteral("Transit Positions");
    r.transit = true;
    if (printerChosen())
        printPositionReport(r);
    // Runs after a cancelled dialog too. From here on r.grid must not be used.
    app::unloadForm<chartdata::TransitDataGrid>();
}

void Print_Midpoints()
{
    const platform::ui::WaitCursor hourglass;
    PositionReport r;
    r.grid = app::form<chartdata::MidpointGrid>()->grdOutput;
    // Takes the widths from the grid's own columns 1 to 5, so the print follows the screen layout
    // rather than the default 1000 each.
    for (std::size_t k = 0; k < 5; ++k)
        r.widths[k] = r.grid->ColWidth(int(k) + 1);
    r.headings = { QStringLiteral(" MP "), QStringLiteral("Geo"), QStringLiteral("Decl"), QStringLiteral("Helio"),
        QStringLiteral("Lat") };
    r.title = QStringLiteral("Midpoints");
    // Here rows with an empty label are printed as well.
    r.skipEmptyLabel = false;
    if (printerChosen())
        printPositionReport(r);
}

} // namespace interp

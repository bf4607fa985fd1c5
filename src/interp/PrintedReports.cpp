#include "interp/PrintedReports.h"

#include "aspectgrids/AspectGridWindows.h"
#include "aspectgrids/AspectGridsState.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/InputD.h"
#include "chartdata/PositionGrids.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "forms/Forms.h"
#include "forms/MainWindowServices.h"
#include "platform/Conversions.h"
#include "platform/Format.h"
#include "platform/UiServices.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Printer.h"
#include "platform/ui/WaitCursor.h"

#include <QDate>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace interp {
namespace {

using platform::ui::FlexGrid;
using platform::ui::Printer;

constexpr double Left_Margin = 360;
constexpr double Top_Margin = 360;
constexpr double Line_Step = 198;
constexpr double Rule_Length = 4882;
constexpr double Rule_Gap = 40;
constexpr double Body_Size = 9;
constexpr double Footer_Size = 6.75;

// The printer dialog of the main window; false when it was cancelled.
bool printerChosen()
{
    platform::CommonDialog* dialog = forms::mainWindowServices.printDlg();
    return dialog && dialog->ShowPrinter();
}

void printCentred(Printer& p, double x, double width, const QString& text)
{
    p.CurrentX = x + width / 2 - p.TextWidth(text) / 2;
    p.PrintOnLine(text);
}

// The footer line and the title on the page's last line; returns the row limit.
double printFooter(Printer& p, const QString& title, double bodySize)
{
    double limit = p.ScaleHeight - Top_Margin;
    p.CurrentX = Left_Margin;
    p.CurrentY = limit - 180;
    p.FontSize = Footer_Size;
    p.PrintOnLine(QString(QChar(char16_t(252))) + core::Config.Contact_Line);
    p.CurrentX = p.ScaleWidth - Left_Margin - p.TextWidth(title);
    p.PrintOnLine(title);
    p.FontName = QStringLiteral("VeskGeo");
    p.FontSize = bodySize;
    return limit - 180 - 180 - 100;
}

// One printed table: its page frame and its rows.
struct TableReport {
    QString title;
    QStringList natalLines; // at x 360 from y 360
    QStringList transitLines; // at x 6522 beside them (none: empty)
    // Column headings and widths of the first block; a second block repeats columns 1..
    // after a gap of 375.
    QStringList headings;
    std::vector<double> widths;
    bool secondBlock = false;
    double blockGap = 0;
    double ruleLength = 0;
    double bodySize = 0;
    int rows = 0; // grid rows, the heading row included
    // Prints grid row `row` of the table at y; false when the row is skipped.
    std::function<bool(Printer&, const TableReport&, int row, double y)> printRow;
};

constexpr double Block_Gap = 375;
constexpr double Transit_Header_X = 6522;

// A chart's header lines, with "Sidereal" under them when the current chart was computed
// in the sidereal zodiac, as the wheels say it (an open sidereal window whose Calculate was
// not pressed leaves the chart tropical).
QStringList withZodiac(QStringList lines)
{
    if (chartdata::session().Current.ChartRun.Chart_Zodiac.siderealOn == -1)
        lines << QStringLiteral("Sidereal");
    return lines;
}

QString cellOrBlank(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("     ") : text;
}

// The header block, the headings and the rule; returns the top of the first row.
double printPageHead(Printer& p, const TableReport& r)
{
    // A chart's lines from y 360 at x; returns the y below them.
    auto chartLines = [&p](const QStringList& lines, double x) {
        double y = Top_Margin;
        for (const QString& line : lines) {
            p.CurrentX = x;
            p.CurrentY = y;
            p.Print(line);
            y += Line_Step;
        }
        return y;
    };
    double y = chartLines(r.natalLines, Left_Margin);
    chartLines(r.transitLines, Transit_Header_X);
    y += Line_Step;
    p.FontBold = true;
    p.CurrentY = y;
    double x = Left_Margin;
    for (std::size_t k = 0; k < r.widths.size(); ++k) {
        printCentred(p, x, r.widths[k], r.headings[int(k)]);
        x += r.widths[k];
    }
    if (r.secondBlock) {
        x += r.blockGap;
        for (std::size_t k = 1; k < r.widths.size(); ++k) {
            printCentred(p, x, r.widths[k], r.headings[int(k)]);
            x += r.widths[k];
        }
    }
    y += Line_Step;
    p.FontBold = false;
    p.Line(Left_Margin, y, Left_Margin + r.ruleLength, y, 0x000000);
    return y + Rule_Gap;
}

void tellPrinterFailure()
{
    platform::MsgBox(QStringLiteral("The report could not be printed: the printer did not accept the job."),
        platform::vbExclamation, QStringLiteral("Printing failed"));
}

// A table wider than the page is narrowed as a whole (columns, gap, rule and type alike),
// so that it ends the left margin's width inside the printable area: the aspect pairs,
// laid out for Letter paper, passed the printable area of A4.
void fitToPage(const Printer& p, TableReport& r)
{
    double right = Left_Margin;
    for (std::size_t k = 0; k < r.widths.size(); ++k)
        right += r.widths[k] + (r.secondBlock && k > 0 ? r.widths[k] : 0);
    if (r.secondBlock)
        right += r.blockGap;
    right = std::max(right, Left_Margin + r.ruleLength);
    const double limit = p.ScaleWidth - Left_Margin;
    if (right <= limit || limit <= Left_Margin)
        return;
    const double f = (limit - Left_Margin) / (right - Left_Margin);
    for (double& w : r.widths)
        w *= f;
    r.blockGap *= f;
    r.ruleLength *= f;
    r.bodySize *= f;
}

// Prints the table on the printer chosen; the dialog was shown. A row whose top would pass
// the row limit starts a new page with the whole frame.
void printTable(TableReport r)
{
    Printer& p = platform::ui::printer();
    if (r.rows > 1 && !p.documentPainter()) {
        tellPrinterFailure();
        return;
    }
    fitToPage(p, r);
    p.FontName = QStringLiteral("VeskGeo");
    p.FontSize = r.bodySize;
    p.FontBold = false;
    double y = 0, limit = 0;
    bool framed = false;
    for (int row = 1; row <= r.rows - 1; ++row) {
        if (y > limit) {
            p.NewPage();
            framed = false;
        }
        if (!framed) {
            limit = printFooter(p, r.title, r.bodySize);
            y = printPageHead(p, r);
            framed = true;
        }
        if (r.printRow(p, r, row, y))
            y += Line_Step;
    }
    if (p.printing())
        p.EndDoc();
}

// The printer dialog, then the table unless it was cancelled.
void printWithDialog(const TableReport& r)
{
    if (printerChosen())
        printTable(r);
}

// The position and midpoint reports: five columns of the grid (1..5) under five headings.
TableReport positionTable(FlexGrid* grid, bool transit, bool skipEmptyLabel, const QString& firstHeading,
    const QString& title, std::vector<double> widths = std::vector<double>(5, 1000))
{
    TableReport r;
    r.title = title;
    const auto& run = chartdata::session().Current.ChartRun;
    r.natalLines = withZodiac({ transit ? run.Transit_Chart_Name : run.Natal_Chart_Name, Report_Date_Line(transit),
        Report_Place_Line(transit) });
    r.headings = { firstHeading, QStringLiteral("Geo"), QStringLiteral("Decl"), QStringLiteral("Helio"),
        QStringLiteral("Lat") };
    r.widths = std::move(widths);
    r.ruleLength = 4882;
    r.blockGap = Block_Gap;
    r.bodySize = Body_Size;
    r.rows = grid->Rows();
    r.printRow = [grid, skipEmptyLabel](Printer& p, const TableReport& t, int row, double y) {
        const std::vector<double>& widths = t.widths;
        double x = Left_Margin;
        for (std::size_t k = 0; k < 5; ++k) {
            const QString text = grid->TextMatrix(row, int(k) + 1);
            p.CurrentY = y;
            if (text.isEmpty() && k == 0 && skipEmptyLabel)
                return false;
            printCentred(p, x, widths[k], cellOrBlank(text));
            x += widths[k];
        }
        return true;
    };
    return r;
}

// The aspect reports: the row number, then columns 2..7 of each grid; a row beyond a grid's
// last gives empty cells in its block.
TableReport aspectTable(FlexGrid* first, FlexGrid* second, bool pair)
{
    TableReport r;
    const auto& run = chartdata::session().Current.ChartRun;
    const auto& d = core::Display;
    r.natalLines = withZodiac({ (pair ? QStringLiteral("natal = ") : QString()) + run.Natal_Chart_Name,
        Report_Date_Line(false), Report_Place_Line(false) });
    if (pair && (d.Data_Mode == 8 || d.Data_Mode == 9))
        r.transitLines = { QStringLiteral("transit = ") + run.Transit_Chart_Name, Report_Date_Line(true),
            Report_Place_Line(true) };
    const bool transitFirst = pair ? (d.Data_Mode == 8 || d.Data_Mode == 9) : d.VUZ_Mode == 1;
    const bool exact = d.Exact_Aspects_On != 0;
    r.headings = { QStringLiteral(" # "), transitFirst ? QStringLiteral("Tr") : QStringLiteral("Nt"),
        QStringLiteral("Asp"), QStringLiteral("Nt"), QStringLiteral("Orb"),
        exact ? QStringLiteral("Exact") : QString(5, u' '), exact ? QStringLiteral("Exact Time") : QString(10, u' ') };
    for (int k = 0; k < 7; ++k)
        r.widths.push_back(first->ColWidth(k + 1));
    r.widths[4] -= 200;
    r.widths[5] += 100;
    r.widths[6] -= 650;
    r.secondBlock = pair;
    const bool helio = chartdata::Switches.Helio;
    r.title = helio ? QStringLiteral("Heliocentric Aspects") : QStringLiteral("Geocentric Aspects");
    const bool exactTicked = chartdata::Switches.Exact;
    r.ruleLength = pair ? (exactTicked ? 10950 : 8282) : (exactTicked ? 5260 : 2670);
    r.blockGap = Block_Gap;
    r.bodySize = Body_Size;
    r.rows = pair ? std::max(first->Rows(), second->Rows()) : first->Rows();
    r.printRow = [first, second, pair](Printer& p, const TableReport& t, int row, double y) {
        const std::vector<double>& widths = t.widths;
        p.CurrentY = y;
        double x = Left_Margin;
        printCentred(p, x, widths[0], QString::number(row));
        x += widths[0];
        auto block = [&](FlexGrid* grid) {
            for (std::size_t k = 1; k < 7; ++k) {
                const QString text = row < grid->Rows() ? grid->TextMatrix(row, int(k) + 1) : QString();
                p.CurrentY = y;
                printCentred(p, x, widths[k], cellOrBlank(text));
                x += widths[k];
            }
        };
        block(first);
        if (pair) {
            x += t.blockGap;
            block(second);
        }
        return true;
    };
    return r;
}

QString chartDate(int year, int month, int day)
{
    const QDate date(year, month, day);
    if (!date.isValid())
        return QStringLiteral("%1/%2/%3").arg(day).arg(month).arg(year);
    return platform::Format(date, QStringLiteral("dd mmm yyyy"));
}

} // namespace

QString Report_Date_Line(bool transit)
{
    const auto& in = chartdata::session().Current.Input;
    const QString date = transit ? chartDate(in.Transit_Year, in.Transit_Month, in.Transit_Day)
                                 : chartDate(in.Natal_Year, in.Natal_Month, in.Natal_Day);
    return date + QStringLiteral("     ")
        + platform::Format(double(transit ? in.Transit_Hour : in.Natal_Hour), QStringLiteral("#0.00")) + u' '
        + (transit ? in.Transit_AMPM : in.Natal_AMPM) + QStringLiteral(" (")
        + platform::CStr(transit ? in.Transit_TZ : in.Natal_TZ) + u')';
}

QString Report_Place_Line(bool transit)
{
    const auto& in = chartdata::session().Current.Input;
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
    printWithDialog(positionTable(chartdata::inputD()->grdDataOutput, false, true, QStringLiteral(" Natal Pl "),
        QStringLiteral("Natal Positions")));
}

void Print_Transit_Positions()
{
    const platform::ui::WaitCursor hourglass;
    forms::unloadForm<chartdata::TransitDataGrid>();
    chartdata::openTransitDataGrid();
    printWithDialog(positionTable(forms::form<chartdata::TransitDataGrid>()->grdDataOutput, true, true,
        QStringLiteral(" Transit Pl "), QStringLiteral("Transit Positions")));
    forms::unloadForm<chartdata::TransitDataGrid>();
}

void Print_Midpoints()
{
    const platform::ui::WaitCursor hourglass;
    FlexGrid* grid = forms::form<chartdata::MidpointGrid>()->grdOutput;
    std::vector<double> widths;
    for (int k = 1; k <= 5; ++k)
        widths.push_back(grid->ColWidth(k));
    printWithDialog(positionTable(grid, false, false, QStringLiteral(" MP "), QStringLiteral("Midpoints"), widths));
}

void Print_Aspect_Pairs()
{
    const platform::ui::WaitCursor hourglass;
    printWithDialog(aspectTable(forms::form<aspectgrids::DataGrdLongAspects>()->grdOutput,
        forms::form<aspectgrids::DataGrdDeclAspects>()->grdOutput, true));
}

void Print_Single_Point_Aspects()
{
    // The list is the one a click on a glyph opens: before any click there is nothing to
    // print, and the user is told what to click instead of being shown a printer dialog.
    if (aspectgrids::Clicked.Clicked_Point == 0) {
        platform::MsgBox(QStringLiteral("No planet is chosen yet. Click a planet's glyph on the chart wheel with the "
                                        "left mouse button: its aspects open in a list, which this command prints."),
            platform::vbInformation, QStringLiteral("Print a single planet's aspects"));
        return;
    }
    const platform::ui::WaitCursor hourglass;
    printWithDialog(aspectTable(forms::form<aspectgrids::DataGrdAspects>()->grdOutput, nullptr, false));
}

} // namespace interp

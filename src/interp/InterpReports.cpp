/*
 * Builds RTF reports that compare the planets of two charts, with a stored interpretation text for
 * each aspect that has one. A report first replaces the shared string Reports.Report_Text with a
 * head, then appends a section heading and the texts found, and last closes the document, writes
 * it to the reports folder and loads that file into a window. Two of the reports walk the rows of
 * an aspect grid, while the compatibility report compares planet longitudes itself. Because the
 * string is shared, one report must be finished before another starts.
 */
#include "interp/InterpReports.h"

#include "aspectgrids/AspectGridWindows.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/CurrentChart.h"
#include "core/AppState.h"
#include "engine/AspectSearch.h"
#include "engine/EngineState.h"
#include "forms/Forms.h"
#include "interp/GridInterpretation.h"
#include "interp/InterpState.h"
#include "interp/ReportWindows.h"
#include "interpstore/InterpFiles.h"
#include "interpstore/StoreState.h"
#include "interpstore/StringMap.h"
#include "platform/Conversions.h"
#include "platform/FileSystem.h"
#include "platform/Format.h"
#include "platform/GeneralHelpers.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WaitCursor.h"
#include "synch/SynchState.h"
#include "synch/Synch_Ratings.h"
#include "synchcalc/SynchSearch.h"
#include "wheels/WheelsState.h"

#include <cmath>

namespace interp {
namespace {

const QString& NL()
{
    return core::Run.RTF_NewLine;
}

bool helioTicked()
{
    return chartdata::Switches.Helio;
}

bool duoWheelShown()
{
    return wheels::Staging.Duo_Wheel_Shown == 1;
}

// The document's preamble: Arial 10 point, black, margins of 864 twips, first-line and right
// indent 420 twips, centred.
QString preamble()
{
    // The brace opened before \rtf1 stays open through the whole report; finishReport adds the one
    // that closes it.
    return QStringLiteral(
               "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier "
               "New;}}"
               "{\\colortbl\\red0\\green0\\blue0;\\red255\\green255\\blue0;\\red255\\green255\\blue255;}"
               "\\margl864\\margr864\\margt864\\margb864 \\deflang1033\\pard\\plain\\f0\\cf0\\fs20 \\fi420 \\ri420 "
               "\\qc ")
        + NL();
}

QString titlePrefix(int kind)
{
    // The numbers are those of Interp_File_Choice, and Revised_Interp_File uses the same 1 to 4
    // for its folders, so both must change together.
    switch (kind) {
    case 1:
        return QStringLiteral("Romance Compatibility Report for ");
    case 2:
        return QStringLiteral("Financial Compatibility Report for ");
    case 3:
        return QStringLiteral("Romance Transit Report for ");
    case 4:
        return QStringLiteral("Financial Transit Report for ");
    default:
        return QString();
    }
}

// The report's head up to its section heading: preamble, title (kept in `title`; empty
// for an interpretation set without one), the prepared-by block, both charts' name and
// data lines and the introduction.
void startReport(QString& title)
{
    auto& r = Reports;
    const auto& run = chartdata::session().Current.ChartRun;
    // These escaped copies go into the document only. The title is built from the raw names and
    // escaped once as it is appended, so the caller keeps it as plain text and no character is
    // escaped twice.
    const QString natal = Escape_RTF_Text(run.Natal_Chart_Name);
    const QString transit = Escape_RTF_Text(run.Transit_Chart_Name);
    // Cleared for each report, so that a message shown during an earlier report's lookups does not
    // count for this one.
    interpstore::InterpStore.Lookup_Message_Shown = false;
    // An assignment, not an append: this drops the text of the report before. Everything after it,
    // including Add_Prepared_By_Lines, adds to the same string.
    r.Report_Text = preamble();
    const int kind = core::Run.Interp_File_Choice;
    title.clear();
    if (kind >= 1 && kind <= 4) {
        title = titlePrefix(kind) + run.Natal_Chart_Name + QStringLiteral(" and ") + run.Transit_Chart_Name;
        r.Report_Text += Escape_RTF_Text(title) + NL();
    }
    Add_Prepared_By_Lines();
    // Ends the centring that the preamble switched on, so the title and the prepared-by block are
    // centred and the rest is aligned left.
    r.Report_Text += QStringLiteral("\\ql ") + NL();
    r.Report_Text += natal + NL() + Escape_RTF_Text(Chart_Data_Line(false)) + NL() + NL();
    r.Report_Text += transit + NL() + Escape_RTF_Text(Chart_Data_Line(true)) + NL() + NL() + NL();
    r.Report_Text += QStringLiteral("This Vesk Astrology report compares the planets of ") + transit
        + QStringLiteral(" to the planets of ") + natal + QStringLiteral(". ")
        + QStringLiteral("When a planetary aspect says something like [SUN TRINE YOUR MERCURY], it means the SUN of ")
        + transit + QStringLiteral(" compared to the MERCURY of ") + natal + QStringLiteral(".") + NL() + NL() + NL();
}

void addSectionHeading(const QString& heading, int hyphens)
{
    // The heading goes in unescaped, so it must hold no backslash or brace. The hyphen count is
    // given apart from the text because a hyphen is narrower than most letters in Arial: the 30
    // characters of "Geo Longitude Synastry Aspects" are underlined with 48.
    Reports.Report_Text += heading + NL() + QString(hyphens, QLatin1Char('-')) + NL() + NL();
}

// One lookup of a report: when the data file exists, the text stored under the key is
// appended (its revised version with useRevised 1) and followed by an empty line, unless
// `filtered` drops a text that holds no "=". The file is closed after the lookup.
void appendStoredText(const QString& path, const QString& key, int useRevised, bool filtered = false)
{
    if (platform::FileExists(path)) {
        interpstore::Open_Interp_File(path);
        const QString text = interpstore::InterpStore.Interp_Maps[0]->Interpretation_Decrypt_RTF(key, 0);
        // The filter looks at the stored text before any replacement, so a revised version is used
        // even if it holds no "=" itself, as long as the stored text does.
        if (!text.isEmpty() && (!filtered || text.contains(QLatin1Char('='))))
            Reports.Report_Text += (useRevised == 1 ? Get_Revised_Interp_Text(text) : text) + NL() + NL();
    }
    // Runs on each path through the function, also when no file was there or the text was dropped,
    // so the next lookup starts with the file closed.
    interpstore::Close_Interp_File();
}

// Ends the document, writes it whole to the reports folder (made again when it was
// removed) and loads it into the window's text. A file that cannot be written is reported
// and the window stays empty.
void finishReport(const QString& fileName, platform::ui::RichTextBox& box)
{
    auto& r = Reports;
    // The brace ends the group opened in the preamble; without it the RTF document would be
    // incomplete.
    r.Report_Text += QStringLiteral("}") + core::Run.CRLF + QStringLiteral(".");
    const QString folder = platform::programFile(QStringLiteral("reports"));
    platform::makeFolder(folder);
    const QString path = platform::joinPath(folder, fileName);
    QString error;
    // The file is written before the window is touched, and the return below skips the load, so an
    // older file of the same name is not shown as if it were this report.
    if (!platform::writeFileWhole(path, platform::toSingleByte(r.Report_Text + core::Run.CRLF), &error)) {
        platform::MsgBox(
            QStringLiteral("The report file %1 could not be written.\r\n%2").arg(path, error), platform::vbExclamation);
        return;
    }
    if (platform::FileExists(path))
        box.LoadFile(path, platform::ui::rtfRTF);
}

// The grid report of one grid window: one stored text per row up to the first row without
// an aspect.
void appendGridRows(aspectgrids::AspectGridWindow& window, int useRevised)
{
    platform::ui::FlexGrid& grid = *window.grdOutput;
    // Row 0 is left out, and reading stops at the first row with an empty aspect cell: with rows 1
    // to 4 filled and row 5 empty, four lookups are made and later rows are not read.
    for (int row = 1; row <= grid.Rows() - 1; ++row) {
        const QString aspect = grid.TextMatrix(row, 3);
        if (aspect.isEmpty())
            break;
        // Each row gets its own key and file, because in a combined list the kind cell in column 0
        // can send neighbouring rows to different files.
        const GridRowLookup lookup = Grid_Row_Lookup(
            window.kind(), grid.TextMatrix(row, 0), grid.TextMatrix(row, 2), aspect, grid.TextMatrix(row, 4));
        appendStoredText(lookup.path, lookup.key, useRevised);
    }
}

// The texts and sizes in which the grid reports differ. Each heading is paired with its own
// underline length, so a changed heading needs its count adjusted too.
struct GridReport {
    aspectgrids::GridWindowKind kind;
    const char* fileName;
    const char* duoHeading;
    int duoHyphens;
    const char* helioHeading;
    int helioHyphens;
    const char* geoHeading;
    int geoHyphens;
};

template <class Window, class Grid> void createGridReport(const GridReport& design, QString& title, int useRevised)
{
    platform::ui::WaitCursor hourglass;
    Window* window = forms::form<Window>();
    // Emptied before the work starts, so a report that fails to be written does not leave the
    // former one on view.
    window->RichText1->setText(QString());
    startReport(title);
    // The duo wheel is asked first, so its combined heading wins even while Helio is ticked.
    if (duoWheelShown())
        addSectionHeading(QLatin1String(design.duoHeading), design.duoHyphens);
    else if (helioTicked())
        addSectionHeading(QLatin1String(design.helioHeading), design.helioHyphens);
    else
        addSectionHeading(QLatin1String(design.geoHeading), design.geoHyphens);
    // Reading a closed grid window's grid loads it, hidden.
    appendGridRows(*forms::form<Grid>(), useRevised);
    finishReport(QLatin1String(design.fileName), *window->RichText1);
}

// The orb typed in one of the synchronization window's outer-orb boxes, in degrees (0 when
// it holds no number or one beyond single precision).
float synchOuterOrb(int coordinate)
{
    const synch::Synch_Ratings* ratings = forms::form<synch::Synch_Ratings>();
    bool ok = true;
    // Val reads the number at the front of the typed text; the conversion reports through ok when
    // the value does not fit a float.
    const float orb = platform::CSng(platform::Val(ratings->orbText(coordinate)), &ok);
    return ok ? orb : 0.0f;
}

} // namespace

QString Escape_RTF_Text(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += QLatin1Char('\\');
            out += c;
        } else if (u < 128) {
            out += c;
        } else if (u < 256) {
            out += QStringLiteral("\\'") + QStringLiteral("%1").arg(int(u), 2, 16, QLatin1Char('0'));
        } else {
            // RTF takes this number as a signed 16-bit value, so U+FF21 (65313) is written as
            // -223. The question mark is what a reader without Unicode support shows instead. A
            // character beyond U+FFFF arrives as two units and gives two such codes.
            out += QStringLiteral("\\u") + QString::number(std::int16_t(u)) + QLatin1Char('?');
        }
    }
    return out;
}

QString Chart_Data_Line(bool transit)
{
    const auto& in = chartdata::session().Current.Input;
    const int year = transit ? in.Transit_Year : in.Natal_Year;
    const int month = transit ? in.Transit_Month : in.Natal_Month;
    const int day = transit ? in.Transit_Day : in.Natal_Day;
    const QString mm = platform::Format(month, QStringLiteral("00"));
    const QString dd = platform::Format(day, QStringLiteral("00"));
    const QString yyyy = platform::Format(year, QStringLiteral("0000"));
    // Day 5 of month 3 in 1990 gives 03/05/1990 in the American style and 05/03/1990 otherwise;
    // the padding keeps the parts at a fixed width.
    const QString date = core::Run.American_Date_Style ? mm + u'/' + dd + u'/' + yyyy : dd + u'/' + mm + u'/' + yyyy;
    const float hour = transit ? in.Transit_Hour : in.Natal_Hour;
    // The result is plain text, not RTF, so startReport escapes it before adding it to the
    // document.
    return date + QStringLiteral("     ") + platform::Format(double(hour), QStringLiteral("00.00")) + u' '
        + (transit ? in.Transit_AMPM : in.Natal_AMPM) + QStringLiteral(" (")
        + platform::CStr(transit ? in.Transit_TZ : in.Natal_TZ) + QStringLiteral(")   ")
        + platform::CStr(transit ? in.Transit_Longitude : in.Natal_Longitude) + u' '
        + (transit ? in.Transit_EastWest : in.Natal_EastWest) + QStringLiteral(", ")
        + platform::CStr(transit ? in.Transit_Latitude : in.Natal_Latitude) + u' '
        + (transit ? in.Transit_NorthSouth : in.Natal_NorthSouth);
}

void Add_Prepared_By_Lines()
{
    const auto& p = core::Printout;
    QString& doc = Reports.Report_Text;
    doc += NL() + NL();
    doc += QStringLiteral("Individually prepared by:") + NL();
    doc += Escape_RTF_Text(p.Printout_Heading_1) + NL();
    doc += Escape_RTF_Text(p.Printout_Heading_2) + NL();
    doc += Escape_RTF_Text(p.Printout_Heading_3) + NL();
    // Escaping must come first: done the other way round, the backslashes of the inserted
    // line-break codes would be escaped and show up as text.
    doc += interpstore::Convert_CRLF_To_RTF(Escape_RTF_Text(p.Printout_Heading_Text)) + NL();
}

QString Revised_Interp_File(const QString& heading)
{
    // With no coordinate given, the Helio switch decides whether the file name starts with h or g.
    return Revised_Interp_File(heading, helioTicked());
}

QString Revised_Interp_File(const QString& heading, bool helio)
{
    // Both tables are indexed by kind - 1 and must stay in the same order; the range check below
    // keeps that index between 0 and 3.
    static const char* const folders[]
        = { "revised_romance_comp", "revised_financial_comp", "revised_romance_trans", "revised_financial_trans" };
    static const char* const prefixes[] = { "ri_", "mi_", "rt_", "mt_" };
    const int kind = core::Run.Interp_File_Choice;
    if (kind < 1 || kind > 4)
        return QString();
    // Slashes would split the name into folders, so they become underscores. For choice 1 with
    // helio set, the heading SUN TRINE YOUR MERCURY leads to "hri_sun trine your mercury.txt" in
    // revised_romance_comp.
    QString name = heading.toLower();
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return platform::joinPath(platform::programFile(QLatin1String(folders[kind - 1])),
        (helio ? QStringLiteral("h") : QStringLiteral("g")) + QLatin1String(prefixes[kind - 1]) + name
            + QStringLiteral(".txt"));
}

QString Get_Revised_Interp_Text(const QString& Text)
{
    // The heading is what stands between the first character and the first "]". In "[SUN TRINE
    // YOUR MERCURY]" the bracket is at index 23, so 22 characters are taken from index 1. The
    // opening character is skipped without being checked, and a text with no "]", or with one at
    // the very start, comes back unchanged.
    const qsizetype close = Text.indexOf(QLatin1Char(']'));
    if (close < 1)
        return Text;
    const QString path = Revised_Interp_File(Text.mid(1, close - 1));
    if (path.isEmpty() || !platform::FileExists(path))
        return Text;
    QString revised;
    try {
        revised = platform::Read_Whole_File(path);
    } catch (const platform::RuntimeError&) {
        return Text; // a revision that cannot be read leaves the stored text
    }
    // The credit line is added before the escaping, so the heading name in it is escaped exactly
    // once, together with the revised text.
    revised += QStringLiteral("(revised text written by ") + core::Printout.Printout_Heading_1 + QStringLiteral(")")
        + core::Run.CRLF;
    return interpstore::Convert_CRLF_To_RTF(Escape_RTF_Text(revised));
}

void Create_Long_Interp_Report(std::int16_t UseRevised)
{
    static const GridReport design { aspectgrids::GridWindowKind::Long, "temp_long.rtf",
        "Geo and Helio Longitude Synastry Aspects", 63, "Helio Longitude Synastry Aspects", 49,
        "Geo Longitude Synastry Aspects", 48 };
    // The title goes to Report_Title, which the compatibility report also sets, while the
    // declination report keeps its own in Report_Title_DeclLat.
    createGridReport<OutputD0, aspectgrids::DataGrdLongAspects>(design, Reports.Report_Title, UseRevised);
}

void Create_Decl_Interp_Report(std::int16_t UseRevised)
{
    static const GridReport design { aspectgrids::GridWindowKind::Decl, "temp_decl.rtf",
        "Geo and Helio Declination/Latitude Synastry Aspects", 77, "Helio Latitude Synastry Aspects", 47,
        "Geo Declination Synastry Aspects", 50 };
    createGridReport<OutputD1, aspectgrids::DataGrdDeclAspects>(design, Reports.Report_Title_DeclLat, UseRevised);
}

void Create_Compatibility_Report(std::int16_t Use_Revised, std::int16_t Helio, std::int16_t Filter)
{
    platform::ui::WaitCursor hourglass;
    frmDisplaySynchInterps* window = forms::form<frmDisplaySynchInterps>();
    window->RichText1->setText(QString());
    startReport(Reports.Report_Title);
    const bool helio = Helio == 1;
    if (helio)
        addSectionHeading(QStringLiteral("Helio Longitude Synastry Aspects"), 49);
    else
        addSectionHeading(QStringLiteral("Geo Longitude Synastry Aspects"), 48);

    // Coordinate 0 selects the geocentric longitudes and 2 the heliocentric ones; the same numbers
    // go to Get_Interp_Key_Planets below.
    const float orb = synchOuterOrb(helio ? 2 : 0);
    std::int16_t group = helio ? synch::WheelPaging.Synch_Number_shl : synch::WheelPaging.Synch_Number_sgl;
    std::int16_t coordinate = helio ? 2 : 0;
    // Fills KeyPlanets for the chosen wheel group, so it has to run before the two counts are
    // read.
    synchcalc::Get_Interp_Key_Planets(group, coordinate);
    const auto& members = synchcalc::KeyPlanets;
    const auto& res = chartdata::session().Current.Results;
    const auto& transitLong = helio ? res.Transit_Helio_Long : res.Transit_Geo_Long;
    const auto& natalLong = helio ? res.Natal_Helio_Long : res.Natal_Geo_Long;
    // Only the points the chart computed: another slot holds an earlier chart's value.
    const engine::ComputedPoints& computed = chartdata::session().Current.Computed;
    const engine::PointMask &transitComputed = computed.of(true, helio), &natalComputed = computed.of(false, helio);
    const QString path = interpstore::Interp_Data_File(helio ? interpstore::Helio_Long_Set : interpstore::Geo_Long_Set);
    const int transitCount = members.Interp_Transit_Planet_Count;
    const int natalCount = members.Interp_Natal_Planet_Count;
    // The planet lists start at index 1. With the transit planets in the outer loop, the texts for
    // one transit planet against each natal planet stand together in the report.
    for (int i = 1; i <= transitCount; ++i) {
        for (int j = 1; j <= natalCount; ++j) {
            const int t = members.Interp_Transit_Planets[std::size_t(i)];
            const int n = members.Interp_Natal_Planets[std::size_t(j)];
            // Only chart points with a position take part (never the empty slot 0).
            if (t < 1 || t > core::Num_Points || n < 1 || n > core::Num_Points)
                continue;
            if (!transitComputed[std::size_t(t)] || !natalComputed[std::size_t(n)])
                continue;
            const double tl = transitLong[std::size_t(t)], nl = natalLong[std::size_t(n)];
            // The plain difference is passed on without folding it into 0 to 180, so longitudes of
            // 350 and 10 hand over 340.
            const int a = engine::Get_Aspect_Number(orb, std::fabs(tl - nl));
            // Numbers outside 1 to 11 count as no aspect here; the check also has to come before
            // the number is used as an index into Aspect_Name_Codes.
            if (a < 1 || a > 11)
                continue;
            // The order is transit point, aspect code, natal point, so swapping the two points
            // would ask for a different text. A key that is not exactly 10 characters long is
            // skipped without a lookup.
            const QString key = interpstore::Interp_Key(t, core::Tables.Aspect_Name_Codes[std::size_t(a)], n);
            if (key.size() != 10)
                continue;
            appendStoredText(path, key, Use_Revised, Filter != 0);
        }
    }
    // The longitude grid report writes to the same file name, so whichever of the two is created
    // later replaces the file of the other.
    finishReport(QStringLiteral("temp_long.rtf"), *window->RichText1);
}

} // namespace interp

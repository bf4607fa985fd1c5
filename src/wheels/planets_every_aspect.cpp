/*
 * Builds the text that lists the aspects of one point from the aspect tables of the current chart
 * pair. Both public calls go to aspectsText, which picks an aspect family and its within-time
 * family by the same three choices (one or two charts, heliocentric or geocentric, declination or
 * longitude), then walks the rows and formats those that hold the point. Times to exactness come
 * from exactOf, which matches rows by content rather than by index alone. A call also changes
 * shared state: the result is stored in Hexagon.Aspect_Data_Text, so calling twice lists the block
 * twice.
 */
#include "wheels/planets_every_aspect.h"

#include "aspectgrids/AspectGridsState.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/CurrentChart.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "platform/Conversions.h"
#include "platform/Format.h"
#include "wheels/WheelWindows.h"
#include "wheels/WheelsState.h"

#include <cmath>

namespace wheels {
namespace {

constexpr int N = core::Num_Points;

// A point's name cut to 5 characters and padded to 6.
QString name6(int p)
{
    // Five characters padded to six leave at least one space after the name; a number outside 0..N
    // gives six spaces.
    const QString name = p >= 0 && p <= N ? core::Tables.Planet_Names[p] : QString();
    return name.left(5).leftJustified(6, u' ');
}

// Reading past the end gives 0, which the scans here take as the end of a table.
double at(const std::vector<double>& v, std::size_t k)
{
    return k < v.size() ? v[k] : 0;
}

// The exact time and moment of an aspect: the within-time row of the same index when it
// holds the same aspect, else the row that does (a column sort of one family does not
// reorder the other); 9999 and "***" when the set has none.
void exactOf(
    const aspectgrids::WithinTimeFamily& wt, std::size_t k, int p1, int p2, int code, double& time, QString& text)
{
    // The size test lets exactOf index Time directly once a row matches; Text may be shorter and
    // then gives an empty moment.
    const auto same = [&](std::size_t r) {
        return int(at(wt.Planet1, r)) == p1 && int(at(wt.Planet2, r)) == p2 && int(at(wt.AspCode, r)) == code
            && r < wt.Time.size();
    };
    std::size_t row = k;
    if (!same(row)) {
        // The table's size stands for "not found": no row has that index, so the test after the
        // scan falls through to 9999.
        row = wt.Planet1.size();
        for (std::size_t r = 0; r < wt.Planet1.size() && at(wt.Planet1, r) != 0; ++r)
            if (same(r)) {
                row = r;
                break;
            }
    }
    if (row < wt.Planet1.size() && same(row)) {
        time = wt.Time[row];
        text = row < wt.Text.size() ? wt.Text[row] : QString();
    } else {
        time = 9999;
        text = QStringLiteral("***");
    }
}

QString aspectsText(int PointCode, bool decl)
{
    auto& h = Hexagon;
    const auto& a = chartdata::session().Current.Aspects;
    const auto& w = aspectgrids::WithinTime;
    const bool helio
        = chartdata::Switches.Helio || (Staging.Duo_Wheel_Shown == 1 && aspectgrids::Clicked.Duo_Clicked_Helio == 1);
    const bool vuz = core::Display.VUZ_Mode == 1;
    const engine::AspectFamily& f = vuz ? (decl ? (helio ? a.TN_HLat : a.TN_Decl) : (helio ? a.TN_HLong : a.TN_Long))
                                        : (decl ? (helio ? a.NN_HLat : a.NN_Decl) : (helio ? a.NN_HLong : a.NN_Long));
    const aspectgrids::WithinTimeFamily& wt = vuz
        ? (decl ? (helio ? w.WT_TN_HLat : w.WT_TN_Decl) : (helio ? w.WT_TN_HLong : w.WT_TN_Long))
        : (decl ? (helio ? w.WT_NN_HLat : w.WT_NN_Decl) : (helio ? w.WT_NN_HLong : w.WT_NN_Long));
    const bool exact = core::Display.Exact_Aspects_On != 0;
    const bool applyingOnly = chartdata::Switches.Applying_Only_Ticked;
    const bool progressed = chartdata::session().Current.Predictive.Progressions_On == -1
        && chartdata::session().Current.Predictive.Progressed_Chart == -1;
    const QString& crlf = core::Run.CRLF;

    QString lines;
    // The bound is inclusive: rows 0 to Num_Aspects are read unless the table ends or a row with
    // planet 0 comes first.
    const std::size_t last = std::size_t(std::max(0, core::Config.Num_Aspects));
    for (std::size_t k = 0; k <= last && k < f.Planet1.size(); ++k) {
        const int p1 = int(at(f.Planet1, k));
        if (p1 == 0)
            break;
        const int p2 = int(at(f.Planet2, k));
        // With two charts Planet1 holds the transit point and Planet2 the natal one: code N + 3
        // takes the rows whose Planet1 is 3, code 3 those whose Planet2 is 3. With one chart the
        // point may stand in either column.
        bool mine;
        if (vuz)
            mine = PointCode > N ? p1 == PointCode - N : p2 == PointCode;
        else
            mine = p1 == PointCode || p2 == PointCode;
        if (!mine)
            continue;
        const int code = int(at(f.AspCode, k));
        const double orb = at(f.Orb, k);
        if (code <= 0 || (applyingOnly && orb < 0))
            continue;
        QString line = (vuz ? QStringLiteral("t. ") : QStringLiteral("n. ")) + name6(p1);
        if (!decl) {
            if (code <= 16)
                line += platform::Format(core::Tables.Aspect_Angles[code], QStringLiteral("000")) + u' ';
        } else if (code == 7) {
            line += QStringLiteral("par ");
        } else if (code == 18) {
            line += QStringLiteral("con ");
        }
        line += QStringLiteral("n. ") + name6(p2);
        // The letter is judged on the rounded text, so an orb of -0.004 counts as applying, while
        // -0.25 becomes "s 0.25".
        const QString orbText = platform::Format(orb, QStringLiteral("0.00"));
        if (orbText.toDouble() >= 0)
            line += QStringLiteral("a ") + orbText;
        else
            line += QStringLiteral("s ") + platform::Format(std::fabs(orb), QStringLiteral("0.00"));
        line += QStringLiteral("  ");
        if (exact) {
            double time = 9999;
            QString moment;
            exactOf(wt, k, p1, p2, code, time, moment);
            // Progressed charts count in years and print an untimed 9999 as it stands. Each form
            // fills ten columns so that the moments line up: "12.50", the unit letter and four
            // spaces.
            if (progressed) {
                const QString t = platform::Format(time, QStringLiteral("0.00"));
                line += t + u'y' + QString(std::max<qsizetype>(0, 9 - t.size()), u' ');
            } else if (time == 9999) {
                line += QStringLiteral("> 500d    ");
            } else {
                const QString t = platform::Format(time, QStringLiteral("0.00"));
                line += t + u'd' + QString(std::max<qsizetype>(0, 9 - t.size()), u' ');
            }
            line += moment;
        }
        lines += line + crlf;
    }
    h.Aspect_Data_Text = lines + crlf + h.Aspect_Data_Text;
    return h.Aspect_Data_Text;
}

} // namespace

QString Longitude_Aspects_Text(int PointCode)
{
    return aspectsText(PointCode, false);
}

QString Declination_Aspects_Text(int PointCode)
{
    return aspectsText(PointCode, true);
}

} // namespace wheels

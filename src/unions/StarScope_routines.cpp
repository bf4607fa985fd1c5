#include "unions/StarScope_routines.h"

#include "aspectgrids/AspectGridsState.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/ChartFile.h"
#include "chartdata/CurrentChart.h"
#include "chartfiles/ChartDates.h"
#include "chartfiles/ChartFilesState.h"
#include "core/AppState.h"
#include "engine/Calendar.h"
#include "engine/EngineState.h"
#include "engine/Formatting.h"
#include "forms/Forms.h"
#include "platform/Conversions.h"
#include "platform/Format.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DrawSurface.h"
#include "unions/StarScopeState.h"
#include "unions/frmStarScope.h"
#include "unionscalc/FixedStars.h"

#include <QLabel>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace unions {

using platform::ui::DrawSurface;
using platform::ui::RGB;

namespace {

const QString Label_Font = QStringLiteral("MS Sans Serif");

bool inHalf(double longitude, int half)
{
    return (half == 1 && longitude <= 180) || (half == 2 && longitude >= 180);
}

bool helioTicked()
{
    return chartdata::Switches.Helio;
}

// The StarScope window the view is drawn for: the loaded one, or, while the window loads
// (its load handler draws the first view before the registry holds it), the window of the
// picture drawn on.
frmStarScope* starScopeWindow()
{
    if (frmStarScope* window = forms::loadedForm<frmStarScope>())
        return window;
    if (auto* picture = dynamic_cast<QWidget*>(StarScope.StarScope_Picture))
        return qobject_cast<frmStarScope*>(picture->window());
    return nullptr;
}

bool vuzTicked()
{
    const frmStarScope* window = starScopeWindow();
    return window && window->chkVUZ->Value() == 1;
}

// A text's box in strip units. x grows to the left and y upward; a text runs from its
// top-left corner (xMax, yMax) toward smaller x and y.
struct TextArea {
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    static TextArea at(double x, double y, double w, double h) { return { x - w, x, y - h, y }; }
    bool overlaps(const TextArea& o) const { return xMin < o.xMax && o.xMin < xMax && yMin < o.yMax && o.yMin < yMax; }
    bool overlapsAny(const std::vector<TextArea>& areas) const
    {
        return std::any_of(areas.begin(), areas.end(), [this](const TextArea& a) { return overlaps(a); });
    }
};

// The glyphs of one chart's selected bodies that fall in the half shown; the box of each
// glyph drawn is added to glyphs. A body the chart's computation did not compute is left
// out: its slot may hold an earlier chart's place.
void drawBodies(DrawSurface& s, bool transit, bool helio, std::vector<TextArea>& glyphs)
{
    const auto& r = chartdata::session().Current.Results;
    const engine::PointMask& computed = chartdata::session().Current.Computed.of(transit, helio);
    const QString& opts = core::Settings.Geo_Opts;
    const double limit = StarScope_Decl_Limit();
    for (int p = 1; p <= core::Num_Points; ++p) {
        const int optIndex = transit ? p + core::Num_Points : p;
        double lon, y;
        if (!helio) {
            lon = transit ? r.Transit_Geo_Long[p] : r.Natal_Geo_Long[p];
            y = transit ? r.Transit_Geo_Decl[p] : r.Natal_Geo_Decl[p];
        } else {
            lon = transit ? r.Transit_Helio_Long[p] : r.Natal_Helio_Long[p];
            y = transit ? r.Transit_Helio_Lat[p] : r.Natal_Helio_Lat[p];
        }
        if (core::noPositionIn(p, helio) || opts.mid(optIndex - 1, 1) != QLatin1String("1") || !computed[std::size_t(p)]
            || !std::isfinite(lon) || !(std::fabs(y) <= limit) || !inHalf(lon, StarScope.StarScope_Half))
            continue;
        const double x = StarScope.StarScope_Half == 1 ? lon : lon - 180;
        const QString glyph(QChar(194 + p));
        const double w = std::fabs(s.TextWidth(glyph)), h = std::fabs(s.TextHeight(glyph));
        s.CurrentX = x + w / 2;
        s.CurrentY = y - 0.5 + h / 2;
        const double startX = s.CurrentX, startY = s.CurrentY;
        if (p <= core::Num_Core_Points)
            PrintPlanetGlyph_StarScope(s, p);
        else
            PrintAsteroidGlyph_StarScope(s, p);
        // The pen has moved past what was printed (a glyph, or an extra body's abbreviation).
        glyphs.push_back(TextArea::at(startX, startY, std::fabs(startX - s.CurrentX), h));
    }
}

// One star in the half shown: its mark's corner, its label and the label's place.
struct StarOnStrip {
    double markX = 0, markY = 0;
    QString label; // empty: no label (no-name mode)
    QString code; // the placement code of the star list
    double w = 0, h = 0; // the label's size
    double labelX = 0, labelY = 0; // the label's top-left corner
};

// Top-left corners for a label of size w by h beside a star mark at (mx, my): the place
// the star's code names first, then the four sides (right, left, above, below), then the
// sides a row, two rows... further off.
std::vector<std::pair<double, double>> labelPlaces(const QString& code, double mx, double my, double w, double h)
{
    // Offsets (dx, k) of the codes: the label's corner is at (mx + dx, my + h - k).
    const std::pair<double, double> right { -1.5, 2.3 }, left { w + 0.5, 2.3 }, above { w / 2, 0.2 },
        below { w / 2, 4.5 }, lowerRight { -1.2, 4.3 };
    std::pair<double, double> coded = right;
    if (code == QLatin1String("l"))
        coded = left;
    else if (code == QLatin1String("a"))
        coded = above;
    else if (code == QLatin1String("b"))
        coded = below;
    else if (code == QLatin1String("x"))
        coded = lowerRight;
    std::vector<std::pair<double, double>> offsets { coded, right, left, above, below };
    for (int row = 1; row <= 4; ++row) {
        const double shift = row * h;
        for (const auto& side : { right, left }) {
            offsets.push_back({ side.first, side.second - shift });
            offsets.push_back({ side.first, side.second + shift });
        }
        offsets.push_back({ above.first, above.second - shift });
        offsets.push_back({ below.first, below.second + shift });
    }
    std::vector<std::pair<double, double>> places;
    for (const auto& [dx, k] : offsets)
        places.push_back({ mx + dx, my + h - k });
    return places;
}

// Places the labels. A label stays where its code puts it unless it would cover a body's
// glyph (a body in conjunction with the star): the glyph marks a true position and stays,
// and the label goes to the first other place near its star, inside the strip, that
// covers no glyph, no other label and no other star's mark. Failing that, the first place
// clear of glyphs and labels, then the first clear of glyphs; with none, the coded place.
void placeLabels(
    std::vector<StarOnStrip>& stars, const std::vector<TextArea>& glyphs, double markW, double markH, double limit)
{
    std::vector<TextArea> labels, marks;
    std::vector<std::size_t> blocked;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        StarOnStrip& star = stars[i];
        marks.push_back(TextArea::at(star.markX, star.markY, markW, markH));
        if (star.label.isEmpty())
            continue;
        const auto coded = labelPlaces(star.code, star.markX, star.markY, star.w, star.h).front();
        star.labelX = coded.first;
        star.labelY = coded.second;
        const TextArea area = TextArea::at(star.labelX, star.labelY, star.w, star.h);
        if (area.overlapsAny(glyphs))
            blocked.push_back(i);
        else
            labels.push_back(area);
    }
    for (const std::size_t i : blocked) {
        StarOnStrip& star = stars[i];
        std::vector<TextArea> otherMarks = marks;
        otherMarks.erase(otherMarks.begin() + std::ptrdiff_t(i));
        const auto places = labelPlaces(star.code, star.markX, star.markY, star.w, star.h);
        const auto free = [&](const TextArea& a, int strictness) {
            const bool inside = a.xMin >= 0 && a.xMax <= 180 && a.yMin >= -limit && a.yMax <= limit;
            return inside && !a.overlapsAny(glyphs) && (strictness < 1 || !a.overlapsAny(labels))
                && (strictness < 2 || !a.overlapsAny(otherMarks));
        };
        bool placed = false;
        for (int strictness = 2; strictness >= 0 && !placed; --strictness)
            for (std::size_t j = 1; j < places.size() && !placed; ++j)
                if (free(TextArea::at(places[j].first, places[j].second, star.w, star.h), strictness)) {
                    star.labelX = places[j].first;
                    star.labelY = places[j].second;
                    placed = true;
                }
        labels.push_back(TextArea::at(star.labelX, star.labelY, star.w, star.h));
    }
}

void drawStars(DrawSurface& s, const std::vector<TextArea>& glyphs)
{
    const double days = unionscalc::Days_Since_1900(chartfiles::DateTexts.Natal_Date_Text);
    const double limit = StarScope_Decl_Limit();
    const int mode = StarScope.Star_Label_Mode;
    const QString mark(QChar(247));
    s.FontName = core::Run.Glyph_Font_Name;
    s.FontSize = 6;
    const double markW = std::fabs(s.TextWidth(mark)), markH = std::fabs(s.TextHeight(mark));
    s.FontName = Label_Font;
    s.FontSize = 9.75;

    std::vector<StarOnStrip> stars;
    for (const unionscalc::FixedStar& star : unionscalc::Read_Fixed_Stars()) {
        double lon, y;
        unionscalc::Star_Place(star, days, lon, y);
        if (!std::isfinite(lon) || !(std::fabs(y) <= limit) || !inHalf(lon, StarScope.StarScope_Half))
            continue;
        const double x = StarScope.StarScope_Half == 1 ? lon : lon - 180;
        StarOnStrip on;
        on.markX = x + 0.32375;
        on.markY = y + 0.5;
        on.code = star.Placement;
        if (mode != 2) {
            on.label = mode == 0 ? star.Name : star.Abbreviation;
            on.w = std::fabs(s.TextWidth(on.label));
            on.h = std::fabs(s.TextHeight(on.label));
        }
        stars.push_back(on);
    }
    placeLabels(stars, glyphs, markW, markH, limit);

    for (const StarOnStrip& star : stars) {
        s.CurrentX = star.markX;
        s.CurrentY = star.markY;
        s.FontName = core::Run.Glyph_Font_Name;
        s.FontSize = 6;
        s.PrintOnLine(mark);
        s.FontName = Label_Font;
        s.FontSize = 9.75;
        if (star.label.isEmpty())
            continue;
        s.CurrentX = star.labelX;
        s.CurrentY = star.labelY;
        s.PrintOnLine(star.label);
    }
}

} // namespace

int StarScope_Decl_Limit()
{
    return core::Config.StarScope_Angle_Limit;
}

// ---------------------------------------------------------------- drawing

void Draw_StarScope_Frame(DrawSurface& s, StarScopeColours colours)
{
    const auto& st = StarScope;
    const double L = StarScope_Decl_Limit();

    // 1.-2. Clear, scale, colours.
    if (colours == StarScopeColours::Paper) {
        s.setBackColor(RGB(255, 255, 255));
        s.ForeColor = RGB(0, 0, 0);
    } else {
        s.setBackColor(RGB(0, 0, 0));
        s.ForeColor = RGB(255, 255, 255);
    }
    s.Cls();
    s.Scale(180 + st.StarScope_Left_Margin, L + st.StarScope_Top_Margin, -st.StarScope_Right_Margin,
        -L - st.StarScope_Bottom_Margin);
    s.FontName = Label_Font;
    s.FontSize = 8;

    // 3.-5. Grid, equator, tropics, meridians.
    const std::uint32_t grey = RGB(128, 128, 128);
    s.Line(180, L, 0, L, grey);
    for (int d = 40; d >= -40; d -= 10)
        s.Line(180, d, 0, d, d == 0 ? RGB(0, 255, 0) : grey);
    s.Line(180, -L, 0, -L, grey);
    s.Line(180, 23.45, 0, 23.45, RGB(0, 0, 255));
    s.Line(180, -23.45, 0, -23.45, RGB(0, 0, 255));
    for (int x = 180; x >= 0; x -= 10)
        s.Line(x, L, x, -L, grey);

    // 6. Sign scale in the glyph font, below and above the strip.
    s.FontName = core::Run.Glyph_Font_Name;
    s.FontSize = 8;
    for (int i = 0; i <= 18; ++i) {
        const int x = 180 - 10 * i;
        const int Lng = st.StarScope_Half == 1 ? x : x + 180;
        int k = Lng / 30;
        if (k == 12)
            k = 0;
        const QString degree = platform::Format(double(engine::Reduce_To_30(double(Lng))), QStringLiteral("0"));
        const QString label = degree + u' ' + QChar(182 + k);
        const double w = std::fabs(s.TextWidth(degree)), h = std::fabs(s.TextHeight(degree));
        s.CurrentX = x + w;
        s.CurrentY = -L - st.StarScope_Bottom_Margin + h;
        s.PrintOnLine(label);
        s.CurrentX = x + w;
        s.CurrentY = L + h;
        s.PrintOnLine(label);
    }

    // 7. Declination labels at the left edge, centred on their lines.
    s.FontName = Label_Font;
    s.FontSize = 8;
    for (int d : { 0, 10, 20, 30, 40, -10, -20, -30, -40 }) {
        const QString text = platform::Format(double(d), QStringLiteral("0")) + QChar(176);
        const double h = std::fabs(s.TextHeight(text));
        s.CurrentX = 180 + st.StarScope_Left_Margin;
        s.CurrentY = d + h / 2;
        s.PrintOnLine(d > 0 ? u' ' + text : d == 0 ? QStringLiteral("  ") + text : text);
    }
}

void Display_StarScope()
{
    DrawSurface* picture = StarScope.StarScope_Picture;
    if (!picture)
        return;
    const bool vuz = vuzTicked();
    drawStarScope(*picture, StarScopeColours::Screen);
    if (frmStarScope* window = starScopeWindow()) {
        const QString heading = StarScope_Heading(vuz);
        window->setWindowTitle(heading);
        window->Label1->setText(heading);
        window->Label2->setText(StarScope_Prepared_By());
    }
}

void drawStarScope(DrawSurface& s, StarScopeColours colours)
{
    const bool printing = colours == StarScopeColours::Paper;
    const bool helio = helioTicked();
    const bool vuz = vuzTicked();

    Draw_StarScope_Frame(s, colours);

    // Natal bodies, then the transit bodies in red.
    s.ForeColor = printing ? RGB(0, 0, 255) : RGB(255, 255, 0);
    s.FontName = core::Run.Glyph_Font_Name;
    s.FontSize = 18;
    std::vector<TextArea> glyphs;
    drawBodies(s, false, helio, glyphs);
    if (vuz) {
        s.ForeColor = RGB(255, 0, 0);
        s.FontName = core::Run.Glyph_Font_Name;
        s.FontSize = 18;
        drawBodies(s, true, helio, glyphs);
    }

    // The fixed stars at the natal date.
    s.FontName = Label_Font;
    s.FontSize = 10;
    s.ForeColor = printing ? RGB(0, 0, 0) : RGB(255, 255, 255);
    drawStars(s, glyphs);
}

QString StarScope_Heading(bool vuz)
{
    const auto& in = chartdata::session().Current.Input;
    const auto& run = chartdata::session().Current.ChartRun;
    const auto minutes
        = [](const QString& text) { return platform::Format(platform::Val(text), QStringLiteral("00")); };
    const chartfiles::ChartFileChart natal = chartdata::natalChartOfInputD();
    QString heading = QStringLiteral("Vesk StarScope for ") + run.Natal_Chart_Name + QStringLiteral(" on ")
        + chartfiles::headerDateText(chartfiles::DateTexts.Natal_Date_Text) + QStringLiteral(" at ") + natal.hour + u':'
        + minutes(natal.minute) + u' ' + in.Natal_AMPM + QStringLiteral(" [") + platform::CStr(in.Natal_TZ) + u']';
    if (vuz) {
        const chartfiles::ChartFileChart transit = chartdata::transitChartOfInputD();
        heading += QStringLiteral(" and ") + run.Transit_Chart_Name + QStringLiteral(" on ")
            + chartfiles::headerDateText(chartfiles::DateTexts.Transit_Date_Text) + QStringLiteral(" at ")
            + transit.hour + u':' + minutes(transit.minute) + u' ' + in.Transit_AMPM + QStringLiteral(" [")
            + platform::CStr(in.Transit_TZ) + u']';
    }
    heading += StarScope.StarScope_Half == 1 ? QStringLiteral(" - Virgo through Aries")
                                             : QStringLiteral(" - Pisces through Libra");
    return heading;
}

QString StarScope_Prepared_By()
{
    const auto& p = core::Printout;
    return QStringLiteral("Prepared by ") + p.Printout_Heading_1 + QStringLiteral(" - ") + p.Printout_Heading_2
        + QStringLiteral(" - ") + p.Printout_Heading_3;
}

void PrintPlanetGlyph_StarScope(DrawSurface& s, const int& p)
{
    s.PrintOnLine(QString(QChar(p == core::PoF_Vertex_Point && core::Run.PoF_Vertex_Toggle != 0 ? 250 : 194 + p)));
}

void PrintAsteroidGlyph_StarScope(DrawSurface& s, const int& p)
{
    if (p < 1 || p > core::Num_Points)
        return;
    const auto& t = core::Tables;
    const QString name = t.Planet_Names[p].toLower();
    for (int k = 0; k < int(t.Asteroid_Names.size()); ++k)
        if (t.Asteroid_Names[k].toLower() == name) {
            s.PrintOnLine(QString(QChar(215 + k)));
            return;
        }
    const QString abbrev = t.Planet_Abbrevs[p];
    if (abbrev.startsWith(u'['))
        s.PrintOnLine(abbrev.mid(1).toLower());
    else if (abbrev.startsWith(u']'))
        s.PrintOnLine(abbrev.mid(1).toUpper());
    else
        s.PrintOnLine(abbrev);
}

void installStarScopeHooks()
{
    aspectgrids::GridHooks.refreshStarScope = [] {
        if (StarScope.StarScope_Open)
            Display_StarScope();
    };
}

} // namespace unions

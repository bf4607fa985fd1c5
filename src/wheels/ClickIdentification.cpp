/*
 * Turns a mouse click on the single wheel (Wheels) or the double wheel (Wheels_2) into the glyph
 * under it and acts on that glyph. The hit tests compare the click with the glyph positions and
 * text sizes held in the shared Draw state, so they answer for whatever was painted last. A left
 * click stores the point in aspectgrids::Clicked and opens its aspect window; a right click builds
 * a sentence about the point's position and sends it to the output through the InfoHooks. On the
 * double wheel the click is first assigned to one of the two wheels, because that choice decides
 * which tables are searched and which results are read.
 */
#include "wheels/ClickIdentification.h"

#include "aspectgrids/AspectGridWindows.h"
#include "aspectgrids/AspectGridsState.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/PositionGrids.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "engine/Formatting.h"
#include "engine/MotionReadout.h"
#include "engine/PointNames.h"
#include "forms/Forms.h"
#include "platform/Format.h"
#include "platform/Message.h"
#include "platform/RuntimeError.h"
#include "platform/UiServices.h"
#include "platform/ui/WaitCursor.h"
#include "wheels/AspectDataCaption.h"
#include "wheels/WheelWindows.h"
#include "wheels/WheelsState.h"
#include "wheels/planets_every_aspect.h"

#include <cmath>

namespace wheels {
namespace {

// Codes 1..N stand for the natal points and the codes above N for the transiting ones, so code N +
// 3 is transiting point 3.
constexpr int N = core::Num_Points;

bool recorded(double gx, double gy)
{
    return gx != 0 || gy != 0;
}

// Walks the codes with the position tables given; skip says which codes the wheel lacks.
template <class Skip>
GlyphHit walk(int Button, double X, double Y, const CodeArray& gx, const CodeArray& gy, const CodeArray& dx,
    const CodeArray& dy, double offX, double offY, Skip skip)
{
    // The lowest code wins where boxes overlap, and within one code the longitude glyph is tried
    // before the declination glyph.
    for (int i = 1; i <= Num_Codes; ++i) {
        if (skip(i))
            continue;
        // Whether a glyph was recorded is asked of the raw table values, before the offset comes
        // off. An unused (0, 0) shifted by 203 and 179 would otherwise pass for a glyph at (-203,
        // -179).
        if (recorded(gx[i], gy[i]) && glyphBoxHit(gx[i] - offX, gy[i] - offY, X, Y))
            return { i, 0 };
        if (!recorded(dx[i], dy[i]))
            continue;
        const double x = dx[i] - offX, y = dy[i] - offY;
        // A right click uses the fixed declination box, a left click the box that follows the
        // glyph text size, so the same spot may hit with one button and miss with the other.
        if (Button == 2 ? declRightBoxHit(x, y, X, Y) : glyphBoxHit(x, y, X, Y))
            return { i, 1 };
    }
    return {};
}

// The clicked point is stored before the window is shown, and a point window still open is
// unloaded first. On Wheels_2 the caller must also have set Duo_Clicked_Helio by then.
void openPointAspects(const GlyphHit& hit)
{
    aspectgrids::Clicked.Clicked_Point = std::int16_t(hit.code);
    aspectgrids::Clicked.Clicked_Decl = std::int16_t(hit.decl);
    aspectgrids::unloadGridWindow(aspectgrids::GridWindowKind::Point);
    aspectgrids::showGridWindow(aspectgrids::GridWindowKind::Point);
}

// Number 0 is accepted as an index; anything outside 0..N gives an empty name instead of reading
// past the table.
QString pointName(int number)
{
    return number >= 0 && number <= N ? core::Tables.Planet_Names[number] : QString();
}

QString signLower(int sign)
{
    return sign >= 1 && sign <= 12 ? core::Tables.Sign_Abbrevs_Lower[sign] : QString();
}

// A longitude as "05.2500 ari" (decimals digits) or "05 ari 15" ("Degrees").
QString longitudeText(double longitude, const QString& decimalPattern)
{
    const engine::DegSignMin d = engine::Split_Deg_Sign_Min(longitude);
    const QString sign = signLower(int(d.sign));
    // In decimal form the minutes are folded back into the degrees: 5 degrees 30 minutes gives 30
    // / 60 + 5 = 5.5, printed as 05.5000 or 05.50 according to the caller's pattern.
    if (!chartdata::Switches.Degrees)
        return platform::Format(d.minutes / 60 + d.signDegrees, decimalPattern) + u' ' + sign;
    // The degrees and minutes as the position text shows them (no value reads as 0).
    const engine::DegSignMin shown = engine::Split_Deg_Sign_Min(engine::shownLongitude(longitude));
    return platform::Format(shown.signDegrees, QStringLiteral("00")) + u' ' + sign + u' '
        + platform::Format(shown.minutes, QStringLiteral("00"));
}

// A declination or latitude formatted by the chart's own formatter.
QString formatDeclination(double value, bool natal, bool helio, int number)
{
    if (natal)
        return helio ? chartdata::Format_Natal_Helio_Position(value, number)
                     : chartdata::Format_Natal_Geo_Position(value, number);
    return helio ? chartdata::Format_Transit_Helio_Position(value, number)
                 : chartdata::Format_Transit_Geo_Position(value, number);
}

// The InfoHooks are tested before each call, here and in the helpers below, so a hook that is not
// set simply skips its step.
void openInformationWindow()
{
    if (InfoHooks.openOutputD2)
        InfoHooks.openOutputD2();
}

void showAspectData(const QString& text)
{
    if (InfoHooks.showAspectData)
        InfoHooks.showAspectData(text);
}

// The mark is character 240 in the seventh place of the formatter's text. A shorter text yields an
// empty string there and counts as not falling.
bool fallingMark(const QString& formatted)
{
    return formatted.mid(6, 1) == QString(QChar(240));
}

void writeLine(const QString& text, int code)
{
    // A failed write is reported and goes no further, so the caption and the symbolism display
    // below are still updated for the point.
    try {
        if (InfoHooks.writeOutputLine)
            InfoHooks.writeOutputLine(text);
    } catch (const platform::RuntimeError& e) {
        platform::MsgBox(e.description());
    }
    Set_Aspect_Data_Caption();
    if (InfoHooks.displayPlanetSymbolism)
        InfoHooks.displayPlanetSymbolism(code);
}

} // namespace

bool glyphBoxHit(double gx, double gy, double x, double y)
{
    // The scale narrows the box but makes it taller: with width 8, height 10 and scale 1, a glyph
    // at (50, 40) is hit for x from 50 to 57 and y from 29 to 40.
    const double w = Draw.Glyph_Text_Width, h = Draw.Glyph_Text_Height;
    const double s = core::Config.Small_Wheel_Scale;
    return gx <= x && x <= gx + w - s && gy - h - s <= y && y <= gy;
}

bool declRightBoxHit(double gx, double gy, double x, double y)
{
    return gx <= x && x <= gx + 7 && gy - 7.5 <= y && y <= gy;
}

GlyphHit findWheelsGlyph(int Button, double X, double Y)
{
    const auto& d = Draw;
    return walk(Button, X, Y, d.Glyph_Click_X, d.Glyph_Click_Y, d.Decl_Click_X, d.Decl_Click_Y, 0, 0,
        [](int) { return false; });
}

int duoClickedHelio(double X, double Y)
{
    // A slanting line divides the two wheels, in the second wheel's coordinates. That wheel's
    // centre (0, 0) gives 0 > -169.75, so 1; the first wheel's centre (-203, -179) gives -179 >
    // -11.41, which is false, so 0. A click exactly on the line belongs to the first wheel.
    return Y > -0.78 * X - 169.75 ? 1 : 0;
}

void duoFirstWheelOffset(bool fullScreen, double& dx, double& dy)
{
    // The wheels' centres in the window's scale (Wheels_2's paint): 99, 88 and -104, -91;
    // full screen 142, 76 and -143, -74.
    dx = fullScreen ? 142 - -143 : 99 - -104;
    // The results are 203 and 179 in the normal view, 285 and 150 in full screen. They must follow
    // the centres used by the paint, or clicks on the first wheel miss their glyphs.
    dy = fullScreen ? 76 - -74 : 88 - -91;
}

GlyphHit findDuoGlyph(int Button, double X, double Y, int helio)
{
    const auto& d = Draw;
    // Points without a position on the chosen wheel are passed over. The declination painter
    // writes the plain click tables in both passes, so such a point could still hold the place it
    // had on the first wheel. Natal and transit codes are both reduced to the point number for
    // this test.
    const auto skip = [helio](int i) { return core::noPositionIn(i > N ? i - N : i, helio != 0); };
    if (helio == 1)
        return walk(Button, X, Y, d.Glyph_Click_X, d.Glyph_Click_Y, d.Decl_Click_X, d.Decl_Click_Y, 0, 0, skip);
    double dx = 0, dy = 0;
    duoFirstWheelOffset(core::Display.CW_View != 0, dx, dy);
    return walk(Button, X, Y, d.Glyph_Click_X_First, d.Glyph_Click_Y_First, d.Decl_Click_X_First, d.Decl_Click_Y_First,
        dx, dy, skip);
}

// ---------------------------------------------------------------- Wheels

void Wheels::Form_MouseUp(int Button, int, double X, double Y)
{
    const platform::ui::WaitCursor busy; // off however the handler ends
    if (Button == 1) {
        const GlyphHit hit = findWheelsGlyph(1, X, Y);
        if (hit.code != 0)
            openPointAspects(hit);
        return;
    }
    if (Button != 2)
        return;
    // The window opens before the hit test, so a right click on an empty part of the wheel opens
    // it too and then writes nothing.
    openInformationWindow();
    const GlyphHit hit = findWheelsGlyph(2, X, Y);
    if (hit.code == 0)
        return;
    const int i = hit.code;
    const bool natal = i <= N;
    const int number = natal ? i : i - N;
    const bool helio = chartdata::Switches.Helio;
    // The motion and the stations of the point in the zodiac its chart was computed in.
    const engine::Zodiac zodiac = chartdata::session().Current.ChartRun.Chart_Zodiac;
    const engine::Frame frame = helio ? engine::Frame::Heliocentric : engine::Frame::Geocentric;
    const auto& r = chartdata::session().Current.Results;
    const engine::ReadoutChart readout = chartdata::currentReadout();
    const QString prefix = natal ? QStringLiteral(" Natal ") : QStringLiteral(" Trans ");

    // The value of hit.decl picks the branch, and the same 0 or 1 is passed on to the motion and
    // station calls so that they describe the same coordinate.
    if (hit.decl == 0) {
        showAspectData(Longitude_Aspects_Text(i));
        const double position = natal ? (helio ? r.Natal_Helio_Long[number] : r.Natal_Geo_Long[number])
                                      : (helio ? r.Transit_Helio_Long[number] : r.Transit_Geo_Long[number]);
        Set_Clipboard_Contents(i, position, helio ? 1 : 0);
        QString text = prefix + pointName(number);
        if (number > 20)
            text += u' ' + engine::Get_Midpoint_Name(pointName(number));
        text += QStringLiteral(" is at ") + longitudeText(position, QStringLiteral("00.0000"));
        engine::Errors errors;
        text += QStringLiteral(", ")
            + engine::Get_Daily_Delta_Text(
                chartdata::session().Chart_Context, readout, zodiac, std::int16_t(i), 0, frame, errors);
        // Errors collected while the motion text was built are shown one box at a time; the
        // sentence is still completed and written afterwards.
        for (const engine::Error& error : errors)
            platform::MsgBox(error);
        // Station texts are added to geocentric longitudes only: seen from the Sun, the planets do
        // not turn retrograde.
        if (!helio)
            text += engine::Get_Next_Station_Text(
                        chartdata::session().Chart_Context, readout, zodiac, std::int16_t(i), 0, frame)
                + engine::Get_Previous_Station_Text(
                    chartdata::session().Chart_Context, readout, zodiac, std::int16_t(i), 0, frame);
        writeLine(text, i);
        return;
    }

    showAspectData(Declination_Aspects_Text(i));
    // A heliocentric wheel shows latitude where a geocentric one shows declination, hence the
    // different result tables.
    const double value = natal ? (helio ? r.Natal_Helio_Lat[number] : r.Natal_Geo_Decl[number])
                               : (helio ? r.Transit_Helio_Lat[number] : r.Transit_Geo_Decl[number]);
    if (natal)
        Set_Clipboard_Contents(i, value, helio ? 1 : 0);
    const QString formatted = formatDeclination(value, natal, helio, number);
    QString position = formatted;
    if (!chartdata::Switches.Degrees) {
        // The absolute value loses its sign, so the third character of the formatter's text is put
        // after the number. This relies on the fixed layout of that text, as does the test for the
        // falling mark.
        position = platform::Format(std::fabs(value), QStringLiteral("00.0000")) + formatted.mid(2, 1);
        if (fallingMark(formatted))
            position += QStringLiteral(" - falling");
    } else if (fallingMark(formatted)) {
        // Here the first five characters stay, the next two, the mark among them, give way to a
        // dash, and the word goes at the end: "abcde", two characters and "xyz" become "abcde -xyz
        // falling".
        position = formatted.left(5) + QStringLiteral(" -") + formatted.mid(7) + QStringLiteral(" falling");
    }
    engine::Errors errors;
    const QString delta = engine::Get_Daily_Delta_Text(
        chartdata::session().Chart_Context, readout, zodiac, std::int16_t(i), 1, frame, errors);
    for (const engine::Error& error : errors)
        platform::MsgBox(error);
    writeLine(prefix + pointName(number) + QStringLiteral(" is at ") + position + QStringLiteral(", ") + delta
            + engine::Get_Next_Station_Text(
                chartdata::session().Chart_Context, readout, zodiac, std::int16_t(i), 1, frame)
            + engine::Get_Previous_Station_Text(
                chartdata::session().Chart_Context, readout, zodiac, std::int16_t(i), 1, frame),
        i);
}

// ---------------------------------------------------------------- Wheels_2

void Wheels_2::Form_MouseUp(int Button, int, double X, double Y)
{
    const platform::ui::WaitCursor busy; // off however the handler ends
    if (Button != 1 && Button != 2)
        return;
    // The wheel is settled before any glyph is looked for, since findDuoGlyph searches only the
    // wheel it is given.
    const int helio = duoClickedHelio(X, Y);
    if (Button == 1) {
        const GlyphHit hit = findDuoGlyph(1, X, Y, helio);
        if (hit.code != 0) {
            // Set only on a hit, and before the window opens; a click that misses leaves the
            // earlier choice standing.
            aspectgrids::Clicked.Duo_Clicked_Helio = std::int16_t(helio);
            openPointAspects(hit);
        }
        return;
    }
    openInformationWindow();
    const GlyphHit hit = findDuoGlyph(2, X, Y, helio);
    if (hit.code == 0)
        return;
    aspectgrids::Clicked.Duo_Clicked_Helio = std::int16_t(helio);
    const int i = hit.code;
    const bool natal = i <= N;
    const int number = natal ? i : i - N;
    const auto& r = chartdata::session().Current.Results;
    QString line;
    if (hit.decl == 0) {
        const QString prefix = natal ? (helio ? QStringLiteral(" N. helio ") : QStringLiteral(" N. geo "))
                                     : (helio ? QStringLiteral(" T. helio ") : QStringLiteral(" T. geo "));
        const double longitude = natal ? (helio ? r.Natal_Helio_Long[number] : r.Natal_Geo_Long[number])
                                       : (helio ? r.Transit_Helio_Long[number] : r.Transit_Geo_Long[number]);
        line = prefix + pointName(number) + QStringLiteral(" is at ")
            + longitudeText(longitude, QStringLiteral("00.00"));
    } else {
        const QString prefix = natal ? (helio ? QStringLiteral(" N. lat ") : QStringLiteral(" N. decl "))
                                     : (helio ? QStringLiteral(" T. lat ") : QStringLiteral(" T. decl "));
        const double value = natal ? (helio ? r.Natal_Helio_Lat[number] : r.Natal_Geo_Decl[number])
                                   : (helio ? r.Transit_Helio_Lat[number] : r.Transit_Geo_Decl[number]);
        // The formatter follows the wheel that was clicked, not the Helio switch that the single
        // wheel obeys.
        const QString formatted = formatDeclination(value, natal, helio == 1, number);
        QString position = formatted;
        if (!chartdata::Switches.Degrees) {
            position = platform::Format(std::fabs(value), QStringLiteral("00.00")) + formatted.mid(2, 1);
            if (fallingMark(formatted))
                position += QStringLiteral(" - falling");
        }
        line = prefix + pointName(number) + QStringLiteral(" is at ") + position;
    }
    writeLine(line, i);
}

} // namespace wheels

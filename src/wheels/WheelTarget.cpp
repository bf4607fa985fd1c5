/*
 * Gives the wheel painters their drawing target and the measurements that go with its device.
 * Form_Paint builds a target on each paint, and paintWheel reads its look, which wheelLook makes
 * afresh from the device kind. Nothing is cached here, so a changed setting takes effect at the
 * next paint. paperPen stands apart and only converts line widths.
 */
#include "wheels/WheelTarget.h"

#include "core/AppState.h"

#include <algorithm>

namespace wheels {

WheelLook wheelLook(bool printing)
{
    if (printing)
        return WheelLook {
            .verticalFactor = 0.955,
            .blackTicks = true,
            .settingsPenWidths = true,
            .transparentText = true,
            .frameFontSize = 13,
            .duoFrameFontSize = 13,
            .glyphMetricsSize = 16,
            .duoGlyphMetricsSize = 16,
            .houseFrameFontSize = 13,
            .signFontSize = 12,
            .houseSignFontSize = 13,
            .signRadius = 248,
            .signRadiusWide = 248,
            .duoSignRadius = 148,
            .duoSignRadiusWide = 148,
            .conjunctionGap = 3,
            .glyphFew = 16,
            .duoGlyphFew = 14,
            .glyphCrowdBase = 20,
            .glyphMany = 12,
            .houseGlyphFew = 16,
            .houseGlyphSome = 13,
            .houseGlyphMany = 12,
            .houseLabelsApart = true,
            .duoGlyphCap = false,
            .duoCoveredSigns = false,
            .duoSideSignNudge = true,
            .duoTitleFactors = false,
            .duoCentreX = { 108, -112 },
            .duoCentreY = { 88, -91 },
        };
    // Read at each call and used for both the frame font and the glyph metrics, so the measured
    // glyph box follows the configured size.
    const double duoFont = core::Config.Duo_Wheel_Font_Size;
    return WheelLook {
        .verticalFactor = 0.9775,
        .blackTicks = false,
        .settingsPenWidths = false,
        .transparentText = false,
        .frameFontSize = 12.6,
        .duoFrameFontSize = duoFont,
        .glyphMetricsSize = 12,
        .duoGlyphMetricsSize = duoFont,
        .houseFrameFontSize = 12.6,
        .signFontSize = 11.4,
        .houseSignFontSize = 11.4,
        .signRadius = 246,
        .signRadiusWide = 240,
        .duoSignRadius = 148,
        .duoSignRadiusWide = 142,
        .conjunctionGap = 1,
        .glyphFew = 12,
        .duoGlyphFew = 12,
        .glyphCrowdBase = 18,
        .glyphMany = 10,
        .houseGlyphFew = 12,
        .houseGlyphSome = 11,
        .houseGlyphMany = 10,
        .houseLabelsApart = false,
        .duoGlyphCap = true,
        .duoCoveredSigns = true,
        .duoSideSignNudge = false,
        .duoTitleFactors = true,
        .duoCentreX = { 99, -104 },
        .duoCentreY = { 88, -91 },
    };
}

double paperPen(double printerPixels, double screenPixels)
{
    // One printer dot is 0.16 screen pixels: a 10-dot line becomes 1.6, while a 5-dot line becomes
    // 0.8 and is raised to 1 if the screen draws it 1 wide.
    constexpr double screenPixelsPerDot = 96.0 / 600.0;
    return std::max(screenPixels, printerPixels * screenPixelsPerDot);
}

WheelTarget wheelTarget(platform::ui::DrawSurface* surface, WheelDevice device, bool combined)
{
    return wheelTarget(surface, device, combined, core::Settings.Geo_Opts);
}

WheelTarget wheelTarget(platform::ui::DrawSurface* surface, WheelDevice device, bool combined, const QString& shown)
{
    WheelTarget t { surface, device, shown };
    // Combined wheels keep the second chart's point i at Num_Points + i, so a selection of exactly
    // Num_Points characters, appended to itself, gives both charts the same choice. The target
    // holds its own string, so Geo_Opts stays unchanged.
    if (t.printing() && combined && t.shown.size() < 2 * core::Num_Points)
        t.shown += t.shown;
    return t;
}

} // namespace wheels

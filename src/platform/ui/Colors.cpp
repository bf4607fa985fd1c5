/*
 * Converts between packed 0x00BBGGRR numbers and QColor, and looks up the 16-colour palette.
 */
#include "platform/ui/Colors.h"

namespace platform::ui {

std::uint32_t QBColor(int number)
{
    // Number 12 is RGB(255, 0, 0), stored as 0x000000FF.
    static constexpr std::uint32_t palette[16] = {
        RGB(0, 0, 0),
        RGB(0, 0, 128),
        RGB(0, 128, 0),
        RGB(0, 128, 128),
        RGB(128, 0, 0),
        RGB(128, 0, 128),
        RGB(128, 128, 0),
        RGB(192, 192, 192),
        RGB(128, 128, 128),
        RGB(0, 0, 255),
        RGB(0, 255, 0),
        RGB(0, 255, 255),
        RGB(255, 0, 0),
        RGB(255, 0, 255),
        RGB(255, 255, 0),
        RGB(255, 255, 255),
    };
    return number >= 0 && number < 16 ? palette[number] : palette[0];
}

QColor toQColor(std::uint32_t bgr)
{
    // 0x00FF8000 gives red 0, green 128 and blue 255; the top byte is ignored.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

std::uint32_t fromQColor(const QColor& color)
{
    return RGB(color.red(), color.green(), color.blue());
}

} // namespace platform::ui

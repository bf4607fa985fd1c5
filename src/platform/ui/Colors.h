#pragma once
// Colours as the program stores them: a 32-bit value 0x00BBGGRR (red in the low byte),
// and the standard 16-colour palette addressed by number (0 black, 7 light grey,
// 9 light blue, 12 light red, 15 white).
#include <QColor>
#include <cstdint>

namespace platform::ui {

// 0x00BBGGRR from its three parts (each 0..255).
constexpr std::uint32_t RGB(int r, int g, int b)
{
    return std::uint32_t(r & 0xFF) | (std::uint32_t(g & 0xFF) << 8) | (std::uint32_t(b & 0xFF) << 16);
}
// Colour number 0..15 of the standard palette as 0x00BBGGRR (other numbers: black).
std::uint32_t QBColor(int number);
QColor toQColor(std::uint32_t bgr);
std::uint32_t fromQColor(const QColor& color);

} // namespace platform::ui

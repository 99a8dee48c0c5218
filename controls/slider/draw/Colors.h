#pragma once

#include <QRgb>

#include <cstdint>

namespace ovantis::slider {

// A colour as the controls store it: 0x00BBGGRR, or a system colour written as
// 0x80000000 plus the system colour's index (negative as a 32-bit integer).
using Colour = std::int32_t;

inline constexpr Colour SystemColour(int index) { return Colour(0x80000000u | unsigned(index)); }
inline constexpr Colour kButtonFace = SystemColour(15);     // &H8000000F
inline constexpr Colour kButtonShadow = SystemColour(16);   // &H80000010
inline constexpr Colour kButtonHighlight = SystemColour(20); // &H80000014, the 3-D highlight
inline constexpr Colour kDarkShadow = SystemColour(21);     // &H80000015
inline constexpr Colour kWhite = 0xFFFFFF;
inline constexpr Colour kSilver = 0xC0C0C0;

// A plain colour for any colour value: plain values are returned unchanged, system
// colours are looked up in the desktop's palette.
Colour TranslateColor(Colour colour);

// 0x00BBGGRR and Qt's 0xAARRGGBB, both ways (the result of ToRgb is opaque).
QRgb ToRgb(Colour plain);
Colour FromRgb(QRgb rgb);

} // namespace ovantis::slider

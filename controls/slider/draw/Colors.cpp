#include "Colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace ovantis::slider {
namespace {

// The classic look, for indexes the desktop's palette has no counterpart for and for
// programs that run without a GUI application.
QRgb ClassicColour(int index)
{
    switch (index) {
    case 5: return qRgb(255, 255, 255);   // window
    case 8: return qRgb(0, 0, 0);         // window text
    case 13: return qRgb(0, 0, 128);      // highlight
    case 14: return qRgb(255, 255, 255);  // highlight text
    case 15: return qRgb(192, 192, 192);  // button face
    case 16: return qRgb(128, 128, 128);  // button shadow
    case 17: return qRgb(128, 128, 128);  // grey text
    case 18: return qRgb(0, 0, 0);        // button text
    case 20: return qRgb(255, 255, 255);  // 3-D highlight
    case 21: return qRgb(0, 0, 0);        // 3-D dark shadow
    case 22: return qRgb(223, 223, 223);  // 3-D light
    case 23: return qRgb(0, 0, 0);        // tooltip text
    case 24: return qRgb(255, 255, 225);  // tooltip background
    default: return qRgb(192, 192, 192);
    }
}

bool PaletteRole(int index, QPalette::ColorRole& role)
{
    switch (index) {
    case 5: role = QPalette::Base; return true;
    case 8: role = QPalette::Text; return true;
    case 13: role = QPalette::Highlight; return true;
    case 14: role = QPalette::HighlightedText; return true;
    case 15: role = QPalette::Button; return true;
    case 16: role = QPalette::Dark; return true;
    case 18: role = QPalette::ButtonText; return true;
    case 20: role = QPalette::Light; return true;
    case 21: role = QPalette::Shadow; return true;
    case 22: role = QPalette::Midlight; return true;
    case 23: role = QPalette::ToolTipText; return true;
    case 24: role = QPalette::ToolTipBase; return true;
    default: return false;
    }
}

} // namespace

QRgb ToRgb(Colour plain) { return qRgb(plain & 0xFF, (plain >> 8) & 0xFF, (plain >> 16) & 0xFF); }

Colour FromRgb(QRgb rgb) { return Colour(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16)); }

Colour TranslateColor(Colour colour)
{
    if (colour >= 0)
        return colour;
    const int index = int(unsigned(colour) & 0xFFFFFFu);
    QPalette::ColorRole role;
    if (qGuiApp && PaletteRole(index, role))
        return FromRgb(QGuiApplication::palette().color(QPalette::Active, role).rgb());
    return FromRgb(ClassicColour(index));
}

} // namespace ovantis::slider

#pragma once

#include <QRect>

class QWidget;

namespace ovantis {

// Window geometry is designed in twips, 1/1440 inch: 15 to a pixel at 96 dots per inch.
inline constexpr int kTwipsPerPixel = 15;
constexpr int TwipsToPixels(int twips) { return twips / kTwipsPerPixel; }
// A control's place (left, top, width, height) given in twips.
constexpr QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

// Dialogs open centred on the screen.
void CentreOnScreen(QWidget* window);

} // namespace ovantis

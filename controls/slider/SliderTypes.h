#pragma once

#include <QString>

#include <cstdint>

namespace ovantis::slider {

enum TSBevelConstants { tsNone = 0, tsRaised = 1, tsLowered = 2 };
enum TSOrientationConstants { tsHorizontal = 0, tsVertical = 1 };
enum TSThumbStyleConstants {
    tsThumbDefault = 0, tsThumbNormal = 1, tsThumbDownRight = 2, tsThumbUpLeft = 3, tsThumbLined = 4, tsThumbRounded = 5
};
enum TSTickOrientationConstants { tsTicksBottomRight = 0, tsTicksTopLeft = 1, tsTicksBoth = 2, tsTicksNone = 3 };
enum TSTickStyleConstants { tsTickStyleTicks = 0, tsTickStyleNumbers = 1 };
enum TSPicAlignmentConstants {
    tsLeftTop = 0, tsLeftMiddle = 1, tsLeftBottom = 2, tsRightTop = 3, tsRightMiddle = 4, tsRightBottom = 5,
    tsCenterTop = 6, tsCenterMiddle = 7, tsCenterBottom = 8, tsStretched = 9, tsTiled = 10
};
enum TSOLEDropConstants { tsOLEDropNone = 0, tsOLEDropManual = 1 };

// Mouse buttons and shift states as the events carry them.
inline constexpr std::int16_t kLeftButton = 1, kRightButton = 2, kMiddleButton = 4;
inline constexpr std::int16_t kShiftMask = 1, kCtrlMask = 2, kAltMask = 4;

// Virtual key codes the slider acts on.
inline constexpr std::int16_t kKeyPageUp = 33, kKeyPageDown = 34, kKeyEnd = 35, kKeyHome = 36, kKeyLeft = 37,
                              kKeyUp = 38, kKeyRight = 39, kKeyDown = 40;

// The layout of the last repaint, which the input handlers work with until the next one.
struct SliderLayout {
    std::int32_t m_TrackStart = 0;
    std::int32_t m_TrackEnd = 0;
    std::int32_t m_ThumbLeft = 0;
    std::int32_t m_ThumbTop = 0;
    double m_StepValue = 0;
    double m_StepPixels = 0;
    double m_TickSpacing = 0;
};

} // namespace ovantis::slider

/*
 * Rounding and saturation helpers that keep point and rectangle arithmetic within the range of
 * int, plus the CPoint and CRect members that rely on them.
 */
#include "Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace ovantis::slider {

int RoundEven(double value)
{
    if (std::isnan(value))
        return 0;
    // nearbyint rounds in the current rounding mode, which by default goes to nearest with halves
    // to even: 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(value);
    // Values at or past either end, infinities included, return that end, because casting them to
    // int would be undefined.
    if (rounded >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (rounded <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(rounded);
}

int SaturateToInt(std::int64_t value)
{
    return int(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void CPoint::SetPoint(float px, float py)
{
    x = RoundEven(px);
    y = RoundEven(py);
}

void CRect::NormalizeRect()
{
    if (Left > Right)
        std::swap(Left, Right);
    if (Top > Bottom)
        std::swap(Top, Bottom);
}

CPoint CRect::CenterPoint() const
{
    // Halves round to even, so the centre of Left 0 and Right 5 is 2, and that of Left 0 and Right
    // 7 is 4.
    return {RoundEven((Left + Right) / 2.0), RoundEven((Top + Bottom) / 2.0)};
}

bool CRect::PtInRect(const CPoint& point) const
{
    // Right and Bottom are excluded, so a point lying on them is outside.
    return point.x >= Left && point.x < Right && point.y >= Top && point.y < Bottom;
}

bool CRect::EqualRect(const CRect& other) const
{
    return Left == other.Left && Top == other.Top && Right == other.Right && Bottom == other.Bottom;
}

} // namespace ovantis::slider

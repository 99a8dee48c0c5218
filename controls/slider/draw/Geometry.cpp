#include "Geometry.h"

#include <cmath>
#include <utility>

namespace ovantis::slider {

int RoundEven(double value) { return int(std::nearbyint(value)); }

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
    return {RoundEven((Left + Right) / 2.0), RoundEven((Top + Bottom) / 2.0)};
}

bool CRect::PtInRect(const CPoint& point) const
{
    return point.x >= Left && point.x < Right && point.y >= Top && point.y < Bottom;
}

bool CRect::EqualRect(const CRect& other) const
{
    return Left == other.Left && Top == other.Top && Right == other.Right && Bottom == other.Bottom;
}

} // namespace ovantis::slider

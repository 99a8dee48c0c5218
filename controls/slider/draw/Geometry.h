#pragma once

#include <QPoint>
#include <QRect>

#include <cstdint>

namespace ovantis::slider {

// Rounds to the nearest whole number, halves to the even neighbour; values beyond the
// range of int give its nearest end, and NaN gives 0.
int RoundEven(double value);
// A wide intermediate brought back into the range of int, saturating at its ends.
int SaturateToInt(std::int64_t value);

class CPoint {
public:
    CPoint() = default;
    CPoint(int px, int py) : x(px), y(py) {}
    // Each coordinate rounded to the nearest whole number, halves to even.
    void SetPoint(float px, float py);
    QPoint GetPOINT() const { return {x, y}; }

    int x = 0;
    int y = 0;
};

class CSize {
public:
    CSize() = default;
    CSize(int cx, int cy) : CX(cx), CY(cy) {}
    void CopySize(const CSize& source) { CX = source.CX, CY = source.CY; }

    int CX = 0;
    int CY = 0;
};

// A rectangle that covers columns Left … Right − 1 and rows Top … Bottom − 1.
class CRect {
public:
    CRect() = default;
    CRect(int left, int top, int right, int bottom) : Left(left), Top(top), Right(right), Bottom(bottom) {}

    int Width() const { return Right - Left; }
    void SetWidth(int width) { Right = Left + width; }
    int Height() const { return Bottom - Top; }
    void SetHeight(int height) { Bottom = Top + height; }
    bool IsRectEmpty() const { return Right <= Left || Bottom <= Top; }
    bool IsRectNull() const { return Left == 0 && Top == 0 && Right == 0 && Bottom == 0; }
    void SetRect(int x1, int y1, int x2, int y2) { Left = x1, Top = y1, Right = x2, Bottom = y2; }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void NormalizeRect();
    CSize Size() const { return {Width(), Height()}; }
    CPoint TopLeft() const { return {Left, Top}; }
    CPoint BottomRight() const { return {Right, Bottom}; }
    CPoint CenterPoint() const;
    bool PtInRect(const CPoint& point) const;
    void CopyFrom(const CRect& other) { *this = other; }
    bool EqualRect(const CRect& other) const;
    void InflateRect(int dx, int dy) { Left -= dx, Top -= dy, Right += dx, Bottom += dy; }
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void OffsetRect(int dx, int dy) { Left += dx, Right += dx, Top += dy, Bottom += dy; }
    // Qt's form of the same pixels (by its corners, which no width can overflow).
    QRect GetRECT() const
    {
        return QRect(QPoint(Left, Top), QPoint(SaturateToInt(std::int64_t(Right) - 1), SaturateToInt(std::int64_t(Bottom) - 1)));
    }

    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

} // namespace ovantis::slider

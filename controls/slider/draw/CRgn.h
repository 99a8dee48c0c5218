#pragma once

#include "Geometry.h"

#include <QPoint>
#include <QRegion>

#include <vector>

namespace ovantis::slider {

// A region of pixels. Polygons are filled by the alternate (even-odd) rule with fill
// mode 1 and by the winding rule with 2. A polygon region keeps its corners, so that a
// fill can cut it to the bitmap before it walks its rows: corners anywhere in the range
// of int cost no more than a small polygon.
class CRgn {
public:
    enum FillMode { kAlternate = 1, kWinding = 2 };
    enum CombineMode { kAnd = 1, kOr = 2, kXor = 3, kDiff = 4, kCopy = 5 };

    // Regions are built within ±kCoordinateLimit; polygons are cut to it.
    static constexpr int kCoordinateLimit = 1 << 16;

    bool hRgn() const { return made_; }
    bool CreateRectRgn(int x1, int y1, int x2, int y2);
    bool CreateEllipticRgn(int x1, int y1, int x2, int y2);
    bool CreatePolygonRgn(const std::vector<CPoint>& points, int count, int fillMode);
    int CombineRgn(const CRgn& source1, const CRgn& source2, int mode);
    void DeleteRgn();
    bool Contains(int x, int y) const { return made_ && Region().contains(QPoint(x, y)); }
    const QRegion& Region() const;
    // The part of the region within `bounds`.
    QRegion RegionWithin(const QRect& bounds) const;

private:
    void Forget();

    mutable QRegion region_;
    mutable bool regionMade_ = false;
    std::vector<QPoint> polygon_;
    Qt::FillRule fillRule_ = Qt::OddEvenFill;
    bool made_ = false;
};

} // namespace ovantis::slider

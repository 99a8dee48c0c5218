#pragma once

#include "Geometry.h"

#include <QRegion>

#include <vector>

namespace ovantis::slider {

// A region of pixels. Polygons are filled by the alternate (even-odd) rule with fill
// mode 1 and by the winding rule with 2.
class CRgn {
public:
    enum FillMode { kAlternate = 1, kWinding = 2 };
    enum CombineMode { kAnd = 1, kOr = 2, kXor = 3, kDiff = 4, kCopy = 5 };

    bool hRgn() const { return made_; }
    bool CreateRectRgn(int x1, int y1, int x2, int y2);
    bool CreateEllipticRgn(int x1, int y1, int x2, int y2);
    bool CreatePolygonRgn(const std::vector<CPoint>& points, int count, int fillMode);
    int CombineRgn(const CRgn& source1, const CRgn& source2, int mode);
    void DeleteRgn();
    bool Contains(int x, int y) const { return made_ && region_.contains(QPoint(x, y)); }
    const QRegion& Region() const { return region_; }

private:
    QRegion region_;
    bool made_ = false;
};

} // namespace ovantis::slider

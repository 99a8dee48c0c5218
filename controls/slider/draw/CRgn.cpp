#include "CRgn.h"

#include <QPolygon>

namespace ovantis::slider {

bool CRgn::CreateRectRgn(int x1, int y1, int x2, int y2)
{
    region_ = QRegion(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)).normalized());
    made_ = true;
    return true;
}

bool CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2)
{
    region_ = QRegion(QRect(x1, y1, x2 - x1, y2 - y1), QRegion::Ellipse);
    made_ = true;
    return true;
}

bool CRgn::CreatePolygonRgn(const std::vector<CPoint>& points, int count, int fillMode)
{
    QPolygon polygon;
    for (int i = 0; i < count && i < int(points.size()); ++i)
        polygon << points[std::size_t(i)].GetPOINT();
    region_ = QRegion(polygon, fillMode == kWinding ? Qt::WindingFill : Qt::OddEvenFill);
    made_ = true;
    return true;
}

int CRgn::CombineRgn(const CRgn& source1, const CRgn& source2, int mode)
{
    switch (mode) {
    case kAnd: region_ = source1.region_ & source2.region_; break;
    case kOr: region_ = source1.region_ | source2.region_; break;
    case kXor: region_ = source1.region_ ^ source2.region_; break;
    case kDiff: region_ = source1.region_ - source2.region_; break;
    case kCopy: region_ = source1.region_; break;
    default: return 0;
    }
    made_ = true;
    return region_.isEmpty() ? 1 /* null region */ : 3 /* complex region */;
}

void CRgn::DeleteRgn()
{
    region_ = QRegion();
    made_ = false;
}

} // namespace ovantis::slider

/*
 * Keeps a pixel region either as a built QRegion or, for polygons, as a list of corners from which
 * the QRegion is built only when it is first asked for. Rectangles and ellipses clamp their
 * corners to ±kCoordinateLimit and are built at once, and combining regions also yields a built
 * QRegion. Region() fills in the lazy polygon region, cut to the limit box. RegionWithin() lets a
 * caller cut the corners to a smaller box first, so rows outside that box are never walked. Each
 * Create call, and CombineRgn, replaces the previous contents through Forget.
 */
#include "CRgn.h"

#include <QPolygon>
#include <QPolygonF>

#include <algorithm>
#include <cstdint>

namespace ovantis::slider {
namespace {

// Brings a coordinate into ±kCoordinateLimit, so 100000 becomes 65536 and -70000 becomes -65536.
int Limited(std::int64_t value)
{
    return int(std::clamp<std::int64_t>(value, -CRgn::kCoordinateLimit, CRgn::kCoordinateLimit));
}

// Cuts a polygon to a box, one side after the other, keeping its fill rule's meaning
// inside the box.
QPolygonF ClipToBox(QPolygonF polygon, const QRectF& box)
{
    // One side of the box: a test for a point being on the kept side, and the point where an edge
    // crosses that side's line.
    struct Side {
        bool (*inside)(const QPointF&, const QRectF&);
        QPointF (*cross)(const QPointF&, const QPointF&, const QRectF&);
    };
    static const Side sides[] = {
        {[](const QPointF& p, const QRectF& r) { return p.x() >= r.left(); },
         [](const QPointF& a, const QPointF& b, const QRectF& r) {
             // This and the other three crossings are called only for an edge with one end on each
             // side of the line. Here that means a.x and b.x differ, so the division is never by
             // zero.
             return QPointF(r.left(), a.y() + (b.y() - a.y()) * (r.left() - a.x()) / (b.x() - a.x()));
         }},
        {[](const QPointF& p, const QRectF& r) { return p.x() <= r.right(); },
         [](const QPointF& a, const QPointF& b, const QRectF& r) {
             return QPointF(r.right(), a.y() + (b.y() - a.y()) * (r.right() - a.x()) / (b.x() - a.x()));
         }},
        {[](const QPointF& p, const QRectF& r) { return p.y() >= r.top(); },
         [](const QPointF& a, const QPointF& b, const QRectF& r) {
             return QPointF(a.x() + (b.x() - a.x()) * (r.top() - a.y()) / (b.y() - a.y()), r.top());
         }},
        {[](const QPointF& p, const QRectF& r) { return p.y() <= r.bottom(); },
         [](const QPointF& a, const QPointF& b, const QRectF& r) {
             return QPointF(a.x() + (b.x() - a.x()) * (r.bottom() - a.y()) / (b.y() - a.y()), r.bottom());
         }},
    };
    // Each pass walks every edge from the previous corner to the current one. An edge that crosses
    // the side adds its crossing point, and a current corner on the kept side is kept. Example
    // against left = 0: the edge from (-4, 0) to (4, 8) crosses at (0, 4), then (4, 8) is kept.
    for (const Side& side : sides) {
        QPolygonF kept;
        for (qsizetype i = 0; i < polygon.size(); ++i) {
            const QPointF& current = polygon[i];
            // The previous corner of corner 0 is the last one, which closes the polygon.
            const QPointF& previous = polygon[(i + polygon.size() - 1) % polygon.size()];
            const bool currentIn = side.inside(current, box), previousIn = side.inside(previous, box);
            if (currentIn != previousIn)
                kept << side.cross(previous, current, box);
            if (currentIn)
                kept << current;
        }
        polygon = kept;
        // Once every corner is cut away, no later side can bring any back, so the remaining sides
        // are skipped.
        if (polygon.isEmpty())
            break;
    }
    return polygon;
}

} // namespace

void CRgn::Forget()
{
    // regionMade_ is set so that Region() returns this empty region instead of building one from
    // the cleared corners.
    region_ = QRegion();
    regionMade_ = true;
    polygon_.clear();
}

bool CRgn::CreateRectRgn(int x1, int y1, int x2, int y2)
{
    Forget();
    // Each corner is clamped, and NormalizeRect lets corners come in either order. For example,
    // (10, 20, 0, 5) becomes Left 0, Top 5, Right 10, Bottom 20, which covers columns 0 to 9 and
    // rows 5 to 19.
    CRect rect(Limited(x1), Limited(y1), Limited(x2), Limited(y2));
    rect.NormalizeRect();
    region_ = QRegion(rect.GetRECT());
    made_ = true;
    return true;
}

bool CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2)
{
    Forget();
    CRect rect(Limited(x1), Limited(y1), Limited(x2), Limited(y2));
    rect.NormalizeRect();
    // The ellipse is the one inscribed in the same pixels that CreateRectRgn would fill for these
    // corners.
    region_ = QRegion(rect.GetRECT(), QRegion::Ellipse);
    made_ = true;
    return true;
}

bool CRgn::CreatePolygonRgn(const std::vector<CPoint>& points, int count, int fillMode)
{
    Forget();
    // Takes at most count points, and fewer if the vector is shorter. Corners are kept as given,
    // without clamping, because RegionWithin cuts them later.
    for (int i = 0; i < count && i < int(points.size()); ++i)
        polygon_.push_back(points[std::size_t(i)].GetPOINT());
    // Only kWinding selects the winding rule; any other mode, kAlternate or not, fills even-odd.
    fillRule_ = fillMode == kWinding ? Qt::WindingFill : Qt::OddEvenFill;
    // Forget left regionMade_ set; clearing it makes the next Region() build the polygon's region.
    regionMade_ = false;
    made_ = true;
    return true;
}

QRegion CRgn::RegionWithin(const QRect& bounds) const
{
    if (polygon_.empty())
        return Region() & bounds;
    // A margin round the bounds keeps the cut's rounded corners off the pixels that count.
    const QRect box = bounds.adjusted(-2, -2, 2, 2);
    QPolygon polygon(qsizetype(polygon_.size()));
    std::copy(polygon_.begin(), polygon_.end(), polygon.begin());
    // Corners already inside the grown box are used unchanged. Otherwise they are cut to the box
    // in floating point and rounded back by toPolygon.
    if (!box.contains(polygon.boundingRect())) {
        QPolygonF corners;
        for (const QPoint& point : polygon_)
            corners << QPointF(point);
        polygon = ClipToBox(corners, QRectF(box)).toPolygon();
    }
    // Cutting to the grown box keeps the polygon near bounds; this final intersection trims the
    // margin off.
    return QRegion(polygon, fillRule_) & bounds;
}

const QRegion& CRgn::Region() const
{
    // A polygon's region is built here on first use and kept. region_ and regionMade_ are mutable
    // so that this const accessor can cache it.
    if (!regionMade_) {
        const int limit = kCoordinateLimit;
        // The box spans -65536 to 65535 on each axis, the same range that Limited gives
        // rectangles.
        region_ = RegionWithin(QRect(-limit, -limit, 2 * limit, 2 * limit));
        regionMade_ = true;
    }
    return region_;
}

int CRgn::CombineRgn(const CRgn& source1, const CRgn& source2, int mode)
{
    // The result is computed before Forget, so either source may be this region itself without
    // being cleared first.
    QRegion combined;
    switch (mode) {
    case kAnd: combined = source1.Region() & source2.Region(); break;
    case kOr: combined = source1.Region() | source2.Region(); break;
    case kXor: combined = source1.Region() ^ source2.Region(); break;
    case kDiff: combined = source1.Region() - source2.Region(); break;
    case kCopy: combined = source1.Region(); break;
    // An unknown mode returns 0 and leaves this region as it was.
    default: return 0;
    }
    Forget();
    region_ = combined;
    made_ = true;
    // An empty result reports 1; any other result, even a plain rectangle, reports 3.
    return region_.isEmpty() ? 1 /* null region */ : 3 /* complex region */;
}

void CRgn::DeleteRgn()
{
    Forget();
    // After this, hRgn() and Contains() report false, whereas after Forget alone the region stays
    // made but empty.
    made_ = false;
}

} // namespace ovantis::slider

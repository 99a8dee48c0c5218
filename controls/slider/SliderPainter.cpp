#include "SliderPainter.h"

#include "draw/CDeviceContext.h"
#include "numbers/Numbers.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ovantis::slider {
namespace {

constexpr Colour kDisabledThumb = 0xE0E0E0;

double Floor(double value) { return std::floor(value); }

// The context and the control's measures that every step of a repaint uses.
struct Canvas {
    SliderModel& model;
    SliderLayout& layout;
    CDeviceContext dc;
    int SW, SH;
    bool horizontal;
    int bev;

    CPen Pen(Colour colour) const
    {
        CPen pen;
        pen.SetColor(colour);
        return pen;
    }

    // A run of lines with one pen; the previous pen comes back afterwards.
    template <typename Lines>
    void WithPen(Colour colour, Lines lines)
    {
        const CPen previous = dc.SelectObject(Pen(colour));
        lines();
        dc.SelectObject(previous);
    }
};

void DrawPicture(Canvas& c)
{
    const PicturePtr& picture = c.model.Picture();
    if (!picture)
        return;
    const int width = c.model.BevelWidth();
    const int po = c.model.BevelInner() != 0 ? 2 * width : c.model.BevelOuter() != 0 ? width : 0;
    int pw = HimetricToPixels(picture->WidthHimetric());
    int ph = HimetricToPixels(picture->HeightHimetric());
    int X = po, Y = po;
    const int right = RoundEven(c.SW - pw - po), middleX = RoundEven((c.SW - pw) / 2.0);
    const int bottom = RoundEven(c.SH - ph - po), middleY = RoundEven((c.SH - ph) / 2.0);
    switch (c.model.PictureAlignment()) {
    case tsLeftMiddle: Y = middleY; break;
    case tsLeftBottom: Y = bottom; break;
    case tsRightTop: X = right; break;
    case tsRightMiddle: X = right, Y = middleY; break;
    case tsRightBottom: X = right, Y = bottom; break;
    case tsCenterTop: X = middleX; break;
    case tsCenterMiddle: X = middleX, Y = middleY; break;
    case tsCenterBottom: X = middleX, Y = bottom; break;
    case tsStretched:
        pw = RoundEven(c.SW - 2.0 * po);
        ph = RoundEven(c.SH - 2.0 * po);
        break;
    default: break;
    }
    auto draw = [&](int x, int y) {
        if (picture->type == StdPicture::kBitmap) {
            CDeviceContext source;
            source.CreateCompatibleDC(&c.dc);
            source.SelectObject(std::make_shared<Bitmap>(Bitmap{picture->image, false}));
            c.dc.StretchBlt(x, y, pw, ph, source, 0, 0, picture->image.width(), picture->image.height(), kSrcCopy);
        } else if (picture->type == StdPicture::kIcon) {
            c.dc.DrawIcon(x, y, pw, ph, picture->image);
        }
    };
    if (c.model.PictureAlignment() == tsTiled && pw > 0 && ph > 0) {
        for (int y = po; y <= c.SH + ph; y += ph)
            for (int x = po; x <= c.SW + pw; x += pw)
                draw(x, y);
    } else {
        draw(X, Y);
    }
}

// Returns the band's first row (horizontal) or column (vertical).
int ComputeLayout(Canvas& c)
{
    SliderModel& m = c.model;
    SliderLayout& l = c.layout;
    const double W = m.ThumbWidth(), H = m.ThumbHeight();
    int len;
    double tl;
    if (c.horizontal) {
        l.m_TrackStart = RoundEven(m.TrackMargin() + c.bev);
        l.m_TrackEnd = RoundEven((c.SW - m.TrackMargin()) - c.bev);
        len = l.m_TrackEnd - l.m_TrackStart;
        tl = W;
    } else {
        l.m_TrackStart = RoundEven((c.SH - m.TrackMargin()) - c.bev);
        l.m_TrackEnd = RoundEven(m.TrackMargin() + c.bev);
        len = l.m_TrackStart - l.m_TrackEnd;
        tl = H;
    }
    const double range = m.Max() - m.Min();
    int steps;
    if (m.SmallChange() == 0) {
        const int units = RoundEven(range);
        // A range below one unit leaves no whole pixels per unit: one step is the range.
        const int ppu = units != 0 ? len / units : 0;
        steps = std::int16_t(RoundEven(range * ppu - 1));
        if (steps == 0)
            steps = 1;
        l.m_StepValue = range / steps;
    } else {
        const double exact = range / m.SmallChange();
        steps = std::abs(exact) < 32768 ? std::int16_t(RoundEven(exact)) : std::numeric_limits<std::int16_t>::max();
        if (steps == 0)
            steps = 1; // a step larger than the range moves from one end to the other
        l.m_StepValue = m.SmallChange();
    }
    l.m_TickSpacing = (len - tl) / (m.TickCount() - 1 != 0 ? m.TickCount() - 1 : 1);
    l.m_StepPixels = (len - tl) / steps;
    const double offset = (m.StoredValue() - m.Min()) / l.m_StepValue * l.m_StepPixels;
    const double safeOffset = std::isfinite(offset) ? std::clamp(offset, -1e7, 1e7) : 0.0;
    if (c.horizontal) {
        l.m_ThumbLeft = RoundEven(safeOffset + l.m_TrackStart);
        l.m_ThumbTop = RoundEven((c.SH - H) * 0.5);
        return RoundEven(Floor(c.SH * 0.5) - 2);
    }
    l.m_ThumbLeft = int(Floor((c.SW - W) * 0.5));
    l.m_ThumbTop = RoundEven(l.m_TrackStart - (Floor(safeOffset) + H));
    return int(Floor(c.SW * 0.5)) - 2;
}

void DrawBevels(Canvas& c)
{
    const int width = c.model.BevelWidth();
    auto ring = [&](int i, bool raised) {
        const Colour a = raised ? kButtonHighlight : kButtonShadow;
        const Colour b = raised ? kButtonShadow : kButtonHighlight;
        c.WithPen(a, [&] {
            c.dc.MoveTo(i, c.SH - i - 1);
            c.dc.LineTo(i, i);
            c.dc.LineTo(c.SW - i - 1, i);
        });
        c.WithPen(b, [&] {
            c.dc.LineTo(c.SW - i - 1, c.SH - i - 1);
            c.dc.LineTo(i - 1, c.SH - i - 1);
        });
    };
    const int outer = c.model.BevelOuter(), inner = c.model.BevelInner();
    if (outer == tsRaised || outer == tsLowered)
        for (int i = 0; i < width; ++i)
            ring(i, outer == tsRaised);
    if (inner == tsRaised || inner == tsLowered)
        for (int i = width; i < 2 * width; ++i)
            ring(i, inner == tsRaised);
}

struct TickFrame {
    double a, b;
    int c, d;
    double s;
};

TickFrame TickFrameOf(const Canvas& c)
{
    const SliderLayout& l = c.layout;
    if (c.horizontal)
        return {l.m_TrackStart + c.model.ThumbWidth() * 0.5, l.m_TrackEnd - c.model.ThumbWidth() * 0.5,
                RoundEven(c.bev + 3.0), RoundEven(c.SH - c.bev - 3.0), l.m_TickSpacing};
    return {l.m_TrackEnd + c.model.ThumbHeight() * 0.5, l.m_TrackStart - c.model.ThumbHeight() * 0.5,
            RoundEven(c.bev + 3.0), RoundEven(c.SW - c.bev - 3.0), l.m_TickSpacing};
}

void DrawTickMarks(Canvas& c, const TickFrame& f, bool near, bool far)
{
    const SliderModel& m = c.model;
    const int TL = m.TickLength(), LL = m.TickLongLength();
    const int dPrime = f.d - std::max(TL, LL);
    const int inner = m.TickCount() - 2;
    CDeviceContext& dc = c.dc;
    c.WithPen(m.TickColor(), [&] {
        if (c.horizontal) {
            if (near) {
                for (const double end : {f.a, f.b}) {
                    dc.MoveTo(end, double(dPrime));
                    dc.LineTo(RoundEven(end), dPrime + LL);
                }
                for (int i = 1; i <= inner; ++i) {
                    const double p = i * f.s + f.a;
                    dc.MoveTo(p, double(dPrime));
                    dc.LineTo(RoundEven(p), dPrime + TL);
                }
            }
            if (far) {
                for (const double end : {f.a, f.b}) {
                    dc.MoveTo(end, double(f.c - 1));
                    dc.LineTo(RoundEven(end), f.c + LL - 1);
                }
                for (int i = 1; i <= inner; ++i) {
                    const double p = i * f.s + f.a;
                    dc.MoveTo(p, double(f.c));
                    dc.LineTo(RoundEven(p), f.c + TL);
                }
            }
        } else {
            if (near) {
                dc.MoveTo(double(dPrime), f.a + 0.5);
                dc.LineTo(dPrime + LL, RoundEven(f.a + 0.5));
                dc.MoveTo(double(dPrime), f.b);
                dc.LineTo(dPrime + LL, RoundEven(f.b));
                for (int i = 1; i <= inner; ++i) {
                    const double p = i * f.s + f.a;
                    dc.MoveTo(double(dPrime), p);
                    dc.LineTo(dPrime + TL, RoundEven(p));
                }
            }
            if (far) {
                dc.MoveTo(double(f.c - 1), f.a + 0.5);
                dc.LineTo(f.c + LL, RoundEven(f.a + 0.5));
                dc.MoveTo(double(f.c - 1), f.b);
                dc.LineTo(f.c + LL, RoundEven(f.b));
                for (int i = 1; i <= inner; ++i) {
                    const double p = i * f.s + f.a;
                    dc.MoveTo(double(f.c), p);
                    dc.LineTo(f.c + TL, RoundEven(p));
                }
            }
        }
    });
}

void DrawNumbers(Canvas& c, const TickFrame& f, bool near, bool far)
{
    const SliderModel& m = c.model;
    CDeviceContext& dc = c.dc;
    const int oldMode = dc.SetBkMode(kTransparent);
    QFont font(m.TickFont().family());
    font.setPixelSize(std::max(1, RoundEven(m.TickFont().pointSizeF() * 1.8)));
    font.setBold(m.TickFont().bold());
    const QFont oldFont = dc.SelectObject(font);
    const Colour oldText = dc.SetTextColor(TranslateColor(m.TickColor()));
    const int percentHeight = dc.GetTextExtent(QStringLiteral("%")).CY;
    const int divisions = std::max(1, m.TickCount() - 1); // a stored count of 1 labels Min only
    for (int i = 0; i < m.TickCount(); ++i) {
        const double v = ((m.Max() - m.Min()) * i / divisions + m.Min()) * 100 / 100;
        const QString label = SliderPainter::TickLabel(v);
        const CSize size = dc.GetTextExtent(label);
        if (c.horizontal) {
            const double p = i * f.s + f.a;
            int left = RoundEven(p - Floor(size.CX * 0.5) - 1);
            int right = RoundEven(double(size.CX) + left);
            if (c.SW < right) {
                right = c.SW;
                left = right - size.CX;
            }
            if (near)
                dc.DrawText(label, CRect(left, RoundEven(double(f.d - percentHeight)), right, f.d));
            if (far)
                dc.DrawText(label, CRect(left, f.c, right, RoundEven(double(f.c + percentHeight))));
        } else {
            const double p = f.b - i * f.s;
            const int top = RoundEven(p - Floor(size.CY * 0.5) - 1);
            const int bottom = size.CY + top;
            if (near)
                dc.DrawText(label, CRect(f.d - size.CX, top, f.d, bottom));
            if (far)
                dc.DrawText(label, CRect(f.c, top, f.c + size.CX, bottom));
        }
    }
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldText);
    dc.SelectObject(oldFont);
}

void DrawTicks(Canvas& c)
{
    const int orientation = c.model.TickOrientation();
    if (orientation < tsTicksBottomRight || orientation > tsTicksBoth)
        return;
    const bool near = orientation == tsTicksBottomRight || orientation == tsTicksBoth;
    const bool far = orientation == tsTicksTopLeft || orientation == tsTicksBoth;
    const TickFrame frame = TickFrameOf(c);
    if (c.model.TickStyle() == tsTickStyleNumbers)
        DrawNumbers(c, frame, near, far);
    else
        DrawTickMarks(c, frame, near, far);
}

void DrawTrack(Canvas& c, int ta)
{
    const SliderLayout& l = c.layout;
    const int tb = ta + 3;
    int L1, T1, R1, B1, X3, Y3;
    if (c.horizontal)
        L1 = l.m_TrackStart, T1 = ta, R1 = l.m_TrackEnd - 1, B1 = tb, X3 = l.m_TrackEnd - 2, Y3 = ta + 1;
    else
        L1 = ta + 1, T1 = l.m_TrackEnd + 1, R1 = tb + 1, B1 = l.m_TrackStart - 1, X3 = ta + 2, Y3 = l.m_TrackStart - 2;
    CDeviceContext& dc = c.dc;
    c.WithPen(kButtonShadow, [&] {
        dc.MoveTo(L1, B1);
        dc.LineTo(L1, T1);
        dc.LineTo(R1, T1);
    });
    c.WithPen(kButtonHighlight, [&] {
        dc.LineTo(R1, B1);
        dc.LineTo(L1 - 1, B1);
    });
    c.WithPen(kButtonFace, [&] {
        dc.MoveTo(L1 + 1, T1 + 2);
        dc.LineTo(X3, T1 + 2);
        dc.LineTo(X3, Y3 - 1);
    });
    c.WithPen(kDarkShadow, [&] {
        dc.MoveTo(L1 + 1, T1 + 1);
        dc.LineTo(X3, Y3);
    });
}

void DrawThumb(Canvas& c)
{
    SliderModel& m = c.model;
    const int L = c.layout.m_ThumbLeft, T = c.layout.m_ThumbTop, W = m.ThumbWidth(), H = m.ThumbHeight();
    CDeviceContext& dc = c.dc;

    if (const PicturePtr picture = m.ThumbPicture()) {
        if (picture->type == StdPicture::kBitmap) {
            CPicture& holder = m.ThumbHolder();
            holder.SetDestinationDC(&dc);
            holder.MaskBlt(std::int16_t(L), std::int16_t(T), true, false);
            holder.SetDestinationDC(nullptr);
        } else {
            dc.DrawIcon(L, T, picture->image.width(), picture->image.height(), picture->image);
        }
        return;
    }
    int style = m.ThumbStyle();
    if (style == tsThumbDefault) {
        switch (m.TickOrientation()) {
        case tsTicksBottomRight: style = tsThumbDownRight; break;
        case tsTicksTopLeft: style = tsThumbUpLeft; break;
        case tsTicksBoth:
        case tsTicksNone: style = tsThumbNormal; break;
        default: return;
        }
    }
    const Colour fill = m.Enabled() ? TranslateColor(m.ThumbColor()) : kDisabledThumb;
    auto rectangleFill = [&] { dc.FillRect(CRect(L + 1, T + 1, L + W - 1, T + H - 1), fill); };
    auto polygonFill = [&](std::initializer_list<std::pair<double, double>> corners) {
        std::vector<CPoint> points;
        for (const auto& [x, y] : corners) {
            CPoint point;
            point.SetPoint(float(x), float(y));
            points.push_back(point);
        }
        CRgn region;
        region.CreatePolygonRgn(points, int(points.size()), CRgn::kAlternate);
        dc.FillRgn(region, fill);
    };
    auto pen = [&](Colour colour, auto lines) { c.WithPen(colour, lines); };
    const int halfW = int(Floor(W * 0.5)), halfH = int(Floor(H * 0.5));

    switch (style) {
    case tsThumbNormal:
        rectangleFill();
        pen(kButtonHighlight, [&] { dc.MoveTo(L, T + H - 1); dc.LineTo(L, T); dc.LineTo(L + W - 1, T); });
        pen(kDarkShadow, [&] { dc.LineTo(L + W - 1, T + H - 1); dc.LineTo(L - 1, T + H - 1); });
        pen(kButtonShadow, [&] { dc.MoveTo(L + W - 2, T + 1); dc.LineTo(L + W - 2, T + H - 2); dc.LineTo(L, T + H - 2); });
        break;
    case tsThumbDownRight:
        if (c.horizontal) {
            polygonFill({{L, T}, {L + W, T}, {L + W, T + H - 6}, {L + W * 0.5, T + H - 1}, {L, T + H - 6}});
            pen(kButtonHighlight, [&] {
                dc.MoveTo(L + W - 1, T); dc.LineTo(L, T); dc.LineTo(L, T + H - 6); dc.LineTo(int(Floor(L + W * 0.5)), T + H - 1);
            });
            pen(kDarkShadow, [&] { dc.LineTo(L + W - 1, T + H - 6); dc.LineTo(L + W - 1, T); });
            pen(kButtonShadow, [&] {
                dc.MoveTo(L + W - 2, T + 1); dc.LineTo(L + W - 2, T + H - 6); dc.LineTo(halfW + L - 1, T + H - 1);
            });
        } else {
            polygonFill({{L, T}, {L + W - 6, T}, {L + W, halfH + T}, {L + W - 6, T + H - 1}, {L, T + H - 1}});
            pen(kButtonHighlight, [&] {
                dc.MoveTo(L + W - 1, halfH + T); dc.LineTo(L + W - 6, T); dc.LineTo(L, T); dc.LineTo(L, T + H - 1);
            });
            pen(kDarkShadow, [&] { dc.LineTo(L + W - 6, T + H - 1); dc.LineTo(L + W, halfH + T - 1); });
            pen(kButtonShadow, [&] {
                dc.MoveTo(L + 1, T + H - 2); dc.LineTo(L + W - 6, T + H - 2); dc.LineTo(L + W - 1, halfH + T - 1);
            });
        }
        break;
    case tsThumbUpLeft:
        if (c.horizontal) {
            polygonFill({{L, T + 6}, {L + W * 0.5, T}, {L + W, T + 6}, {L + W, T + H - 1}, {L, T + H - 1}});
            pen(kButtonHighlight, [&] { dc.MoveTo(L, T + H - 1); dc.LineTo(L, T + 5); dc.LineTo(halfW + L, T); });
            pen(kDarkShadow, [&] { dc.LineTo(L + W - 1, T + 5); dc.LineTo(L + W - 1, T + H - 1); dc.LineTo(L - 1, T + H - 1); });
            pen(kButtonShadow, [&] {
                dc.MoveTo(halfW + L, T + 1); dc.LineTo(L + W - 2, T + 5); dc.LineTo(L + W - 2, T + H - 2); dc.LineTo(L, T + H - 2);
            });
        } else {
            polygonFill({{L + 6, T}, {L + W, T}, {L + W, T + H - 1}, {L + 6, T + H - 1}, {L, halfH + T}});
            pen(kButtonHighlight, [&] { dc.MoveTo(L, halfH + T); dc.LineTo(L + 5, T); dc.LineTo(L + W - 1, T); });
            pen(kDarkShadow, [&] { dc.LineTo(L + W - 1, T + H - 1); dc.LineTo(L + 5, T + H - 1); dc.LineTo(L - 1, halfH + T - 1); });
            pen(kButtonShadow, [&] {
                dc.MoveTo(L + W - 2, T + 1); dc.LineTo(L + W - 2, T + H - 2); dc.LineTo(L + 5, T + H - 2); dc.LineTo(L, halfH + T - 1);
            });
        }
        break;
    case tsThumbLined:
        rectangleFill();
        pen(kButtonHighlight, [&] {
            dc.MoveTo(L, T); dc.LineTo(L + W - 1, T);
            dc.MoveTo(L + 1, T + 1); dc.LineTo(L + W - 2, T + 1);
            dc.MoveTo(L, T); dc.LineTo(L, T + H - 1);
            dc.MoveTo(L + 1, T + 1); dc.LineTo(L + 1, T + H - 2);
        });
        pen(kDarkShadow, [&] {
            dc.MoveTo(L + W - 1, T); dc.LineTo(L + W - 1, T + H);
            dc.MoveTo(L, T + H - 1); dc.LineTo(L + W, T + H - 1);
        });
        pen(kButtonShadow, [&] {
            dc.MoveTo(L + W - 2, T + 1); dc.LineTo(L + W - 2, T + H - 1);
            dc.MoveTo(L + 1, T + H - 2); dc.LineTo(L + W - 1, T + H - 2);
        });
        if (c.horizontal) {
            const int cx = halfW + L;
            pen(kDarkShadow, [&] { dc.MoveTo(cx, T + 3); dc.LineTo(cx, T + H - 4); });
            pen(kButtonHighlight, [&] { dc.MoveTo(cx + 1, T + 3); dc.LineTo(cx + 1, T + H - 4); });
        } else {
            const int cy = halfH + T;
            pen(kDarkShadow, [&] { dc.MoveTo(L + 3, cy); dc.LineTo(L + W - 4, cy); });
            pen(kButtonHighlight, [&] { dc.MoveTo(L + 3, cy + 1); dc.LineTo(L + W - 4, cy + 1); });
        }
        break;
    case tsThumbRounded:
        rectangleFill();
        pen(kDarkShadow, [&] { dc.MoveTo(L + 1, T); dc.LineTo(L + W - 1, T); });
        pen(kButtonHighlight, [&] { dc.MoveTo(L + 1, T + 1); dc.LineTo(L + W - 1, T + 1); });
        pen(kDarkShadow, [&] { dc.MoveTo(L, T + 1); dc.LineTo(L, T + H - 1); });
        pen(kButtonHighlight, [&] { dc.MoveTo(L + 1, T + 1); dc.LineTo(L + 1, T + H - 1); });
        pen(kDarkShadow, [&] { dc.MoveTo(L + W - 1, T + 1); dc.LineTo(L + W - 1, T + H - 1); });
        pen(kButtonShadow, [&] { dc.MoveTo(L + W - 2, T + 2); dc.LineTo(L + W - 2, T + H - 1); });
        pen(kDarkShadow, [&] { dc.MoveTo(L + 1, T + H - 1); dc.LineTo(L + W - 1, T + H - 1); });
        if (c.horizontal) {
            pen(kButtonHighlight, [&] { dc.MoveTo(L + 2, T + 1); dc.LineTo(L + 2, T + H - 1); });
            pen(kButtonShadow, [&] {
                dc.MoveTo(L + W - 3, T + 3); dc.LineTo(L + W - 3, T + H - 1);
                dc.MoveTo(L + 3, T + H - 2); dc.LineTo(L + W - 1, T + H - 2);
            });
        } else {
            pen(kButtonHighlight, [&] { dc.MoveTo(L + 1, T + 2); dc.LineTo(L + W - 1, T + 2); });
            pen(kButtonShadow, [&] {
                dc.MoveTo(L + 2, T + H - 2); dc.LineTo(L + W - 1, T + H - 2);
                dc.MoveTo(L + 2, T + H - 3); dc.LineTo(L + W - 1, T + H - 3);
            });
        }
        break;
    default:
        break;
    }
}

} // namespace

QString SliderPainter::TickLabel(double value)
{
    if (value == std::floor(value) && std::abs(value) < 1e15)
        return NumberToText(value);
    return FormatNumber(value, u"###0.##");
}

QImage SliderPainter::Repaint(SliderModel& model, SliderLayout& layout, int width, int height, bool hasFocus)
{
    Canvas c{model, layout, {}, std::max(width, 0), std::max(height, 0), model.Orientation() != tsVertical, 0};
    c.bev = (model.BevelInner() != tsNone || model.BevelOuter() != tsNone) ? 2 * model.BevelWidth() : 0;

    c.dc.CreateCompatibleDC();
    const BitmapHandle offScreen = CreateCompatibleBitmap(c.SW, c.SH);
    c.dc.SelectObject(offScreen);
    c.dc.FillRect(CRect(0, 0, c.SW, c.SH), model.BackColor());

    DrawPicture(c);
    const int band = ComputeLayout(c);
    DrawBevels(c);
    DrawTicks(c);
    if (model.ShowTrack())
        DrawTrack(c, band);
    DrawThumb(c);
    if (hasFocus)
        c.dc.DrawFocusRect(CRect(c.bev + 2, c.bev + 2, c.SW - 2 - c.bev, c.SH - 2 - c.bev));
    c.dc.DeleteDC();
    return offScreen->image;
}

} // namespace ovantis::slider

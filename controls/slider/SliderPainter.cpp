/*
 * Draws a SliderModel into an off-screen image. Repaint builds a Canvas holding the model, the
 * layout to fill, a memory device context and the control's size, then draws in a fixed order:
 * background, picture, bevels, ticks or number labels, track, thumb and focus rectangle.
 * ComputeLayout writes the track ends, step sizes, tick spacing and thumb corner into
 * SliderLayout, and the later steps and NumberLabels read them back. Coordinates are worked out in
 * double and rounded only when drawn. Per-thread caches keep text widths, the placed labels and
 * the label font for the last inputs, so a repaint with unchanged inputs skips measuring.
 */
#include "SliderPainter.h"

#include "draw/CDeviceContext.h"
#include "numbers/Numbers.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace ovantis::slider {
namespace {

constexpr Colour kDisabledThumb = 0xE0E0E0;

double Floor(double value) { return std::floor(value); }

// A rectangle from coordinates worked out in double, which cannot overflow on the way.
CRect RectOf(double left, double top, double right, double bottom)
{
    return CRect(RoundEven(left), RoundEven(top), RoundEven(right), RoundEven(bottom));
}

// A 16-bit integer from a rounded number, saturating at its ends.
std::int16_t Int16Of(double value)
{
    // For example, 40000 becomes 32767 and −40000 becomes −32768.
    return std::int16_t(std::clamp(RoundEven(value), int(std::numeric_limits<std::int16_t>::min()),
                                   int(std::numeric_limits<std::int16_t>::max())));
}

// The bevel offset: both bevels' width when either is drawn. Worked out in double, as
// every coordinate below: the properties allow values whose sums leave the range of int.
double BevelOffset(const SliderModel& model)
{
    // With BevelWidth 2 and either bevel raised or lowered, the offset is 4; with both at tsNone
    // it is 0 whatever the width.
    return (model.BevelInner() != tsNone || model.BevelOuter() != tsNone) ? 2.0 * model.BevelWidth() : 0.0;
}

// The context and the control's measures that every step of a repaint uses.
struct Canvas {
    SliderModel& model;
    SliderLayout& layout;
    CDeviceContext dc;
    // Repaint sets SW and SH from the requested width and height, never below zero; horizontal
    // holds for every orientation except tsVertical.
    int SW, SH;
    bool horizontal;
    // The BevelOffset of the model, shared by the layout and the focus rectangle.
    double bev;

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
        // Each step leaves the context's pen as it found it. The current point stays where the
        // lines ended, so a following run can continue from it with LineTo.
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
    const double width = c.model.BevelWidth();
    // The inset is two bevel widths when an inner bevel is set, one when only an outer bevel is,
    // and 0 otherwise. With BevelWidth 3 and an inner bevel, po is 6, so a 32-pixel picture on a
    // 100-pixel control gets right 62 and middleX 34; the middle ignores the inset.
    const double po = c.model.BevelInner() != 0 ? 2 * width : c.model.BevelOuter() != 0 ? width : 0;
    int pw = HimetricToPixels(picture->WidthHimetric());
    int ph = HimetricToPixels(picture->HeightHimetric());
    int X = RoundEven(po), Y = RoundEven(po);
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
    // Stretching keeps X and Y at the inset and sizes the picture to the area inside it: 100 wide
    // with po 6 gives pw 88.
    case tsStretched:
        pw = RoundEven(c.SW - 2.0 * po);
        ph = RoundEven(c.SH - 2.0 * po);
        break;
    default: break;
    }
    // A bitmap goes through a temporary memory context and is scaled from its full size to pw by
    // ph; an icon is scaled by DrawIcon; any other picture type draws nothing.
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
    // Tiling needs positive tile sizes, because a zero step would never advance; a picture of zero
    // size gets a single draw instead.
    if (c.model.PictureAlignment() == tsTiled && pw > 0 && ph > 0) {
        // Tiles that end before the bitmap begins are skipped without a walk.
        auto firstTile = [](std::int64_t start, std::int64_t size) {
            // Example: start −1000 and size 32 give 999 / 32 = 31 whole tiles skipped, so the
            // first tile starts at −8.
            return start >= -size ? start : start + (-size - start + size - 1) / size * size;
        };
        // Tiling runs one tile past each far edge; the counters are 64-bit, so adding a tile size
        // never overflows.
        for (std::int64_t y = firstTile(Y, ph); y <= std::int64_t(c.SH) + ph; y += ph)
            for (std::int64_t x = firstTile(X, pw); x <= std::int64_t(c.SW) + pw; x += pw)
                draw(int(x), int(y));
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
    double len, tl;
    // Horizontal tracks run left to right. Vertical ones run upwards, so m_TrackStart is the
    // bottom end and Min sits at the bottom. With SW 200, TrackMargin 5 and no bevel, the track
    // runs from 5 to 195 and len is 190.
    if (c.horizontal) {
        l.m_TrackStart = RoundEven(m.TrackMargin() + c.bev);
        l.m_TrackEnd = RoundEven((c.SW - m.TrackMargin()) - c.bev);
        len = double(l.m_TrackEnd) - l.m_TrackStart;
        // tl is the thumb's length along the track, which is taken off the travel below.
        tl = W;
    } else {
        l.m_TrackStart = RoundEven((c.SH - m.TrackMargin()) - c.bev);
        l.m_TrackEnd = RoundEven(m.TrackMargin() + c.bev);
        len = double(l.m_TrackStart) - l.m_TrackEnd;
        tl = H;
    }
    const double range = m.Max() - m.Min();
    std::int16_t steps;
    // With SmallChange 0 the step comes from the pixels: a range of 10 on len 190 gives trunc(190
    // / 10) = 19 pixels per unit, 10 × 19 − 1 = 189 steps and a step value of 10 / 189.
    if (m.SmallChange() == 0) {
        const int units = RoundEven(range);
        // A range below one unit leaves no whole pixels per unit: one step is the range.
        const double ppu = units != 0 ? std::trunc(len / units) : 0;
        steps = Int16Of(range * ppu - 1);
        if (steps == 0)
            steps = 1;
        l.m_StepValue = range / steps;
    } else {
        // Otherwise the step is SmallChange itself: range 10 with SmallChange 2 gives 5 steps.
        // Int16Of keeps a huge ratio from wrapping.
        steps = Int16Of(range / m.SmallChange());
        if (steps == 0)
            steps = 1; // a step larger than the range moves from one end to the other
        l.m_StepValue = m.SmallChange();
    }
    // Ticks spread over the thumb's travel: len 190, thumb 11 and 11 ticks give 179 / 10 = 17.9
    // pixels. A stored count of 1 divides by 1 instead of 0.
    l.m_TickSpacing = (len - tl) / (m.TickCount() - 1 != 0 ? m.TickCount() - 1 : 1);
    l.m_StepPixels = (len - tl) / steps;
    // Continuing the SmallChange 0 example with value 4: 4 ÷ (10/189) × 179/189 = 71.6 pixels, so
    // the thumb's left edge is RoundEven(76.6) = 77.
    const double offset = (m.StoredValue() - m.Min()) / l.m_StepValue * l.m_StepPixels;
    // When Max equals Min, the step value is zero and the offset comes out non-finite; that thumb,
    // or one with a NaN value, sits at the track start.
    const double safeOffset = std::isfinite(offset) ? offset : 0.0;
    if (c.horizontal) {
        l.m_ThumbLeft = RoundEven(safeOffset + l.m_TrackStart);
        // Horizontal thumbs are centred across the control.
        l.m_ThumbTop = RoundEven((c.SH - H) * 0.5);
        // The band row handed to DrawTrack lies two pixels above the middle: 18 for SH 40.
        return RoundEven(Floor(c.SH * 0.5) - 2);
    }
    l.m_ThumbLeft = RoundEven(Floor((c.SW - W) * 0.5));
    // Vertical thumbs rise with the value; the thumb's bottom edge is the track start minus the
    // floored offset.
    l.m_ThumbTop = RoundEven(l.m_TrackStart - (Floor(safeOffset) + H));
    return int(Floor(c.SW * 0.5)) - 2;
}

void DrawBevels(Canvas& c)
{
    const std::int64_t width = c.model.BevelWidth();
    // Rings from max(SW, SH) inwards lie wholly outside the control and are not drawn.
    const std::int64_t onControl = std::int64_t(std::max(c.SW, c.SH)) + 1;
    // Each ring outlines the rectangle inset by i. Left and top take the first colour, right and
    // bottom the second; a raised ring has the highlight on the left and top, a lowered one the
    // shadow.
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
    auto rings = [&](std::int64_t from, std::int64_t to, int bevel) {
        if (bevel == tsRaised || bevel == tsLowered)
            for (std::int64_t i = std::max<std::int64_t>(from, 0); i < std::min(to, onControl); ++i)
                ring(int(i), bevel == tsRaised);
    };
    // The outer bevel takes rings 0 to width−1 and the inner the next width rings, so BevelWidth 2
    // draws the outer on rings 0 and 1 and the inner on 2 and 3. A bevel that is neither raised
    // nor lowered draws nothing but still takes its rings.
    rings(0, width, c.model.BevelOuter());
    rings(width, 2 * width, c.model.BevelInner());
}

// a and b hold the thumb's centre at Min and at Max along the track; c and d are the ticks'
// cross-track limits, three pixels inside the bevel; s is the tick spacing.
struct TickFrame {
    double a, b;
    int c, d;
    double s;
};

TickFrame TickFrameOf(const SliderModel& model, const SliderLayout& l, int SW, int SH)
{
    const double bev = BevelOffset(model);
    // With a track from 5 to 195 and thumb width 11, a is 10.5 and b is 189.5, and a + 10 × 17.9 =
    // b. On a vertical slider, a is the top end and b the bottom one.
    if (model.Orientation() != tsVertical)
        return {l.m_TrackStart + model.ThumbWidth() * 0.5, l.m_TrackEnd - model.ThumbWidth() * 0.5,
                RoundEven(bev + 3.0), RoundEven(SH - bev - 3.0), l.m_TickSpacing};
    return {l.m_TrackEnd + model.ThumbHeight() * 0.5, l.m_TrackStart - model.ThumbHeight() * 0.5,
            RoundEven(bev + 3.0), RoundEven(SW - bev - 3.0), l.m_TickSpacing};
}

void DrawTickMarks(Canvas& c, const TickFrame& f, bool near, bool far)
{
    const SliderModel& m = c.model;
    const double TL = m.TickLength(), LL = m.TickLongLength();
    // Near-side ticks share one start line, d less the longer of the two lengths. With d 37,
    // TickLength 3 and TickLongLength 4, ticks start at 33; the end ticks reach 37 and the inner
    // ones 36. Far-side ticks start at c or one pixel before it.
    const double dPrime = f.d - std::max(TL, LL);
    const double C = f.c;
    // Only the TickCount−2 ticks between the ends use TickLength; the two end ticks use
    // TickLongLength.
    const int inner = m.TickCount() - 2;
    CDeviceContext& dc = c.dc;
    auto line = [&dc](double x0, double y0, double x1, double y1) {
        dc.MoveTo(x0, y0);
        dc.LineTo(x1, y1);
    };
    auto r = [](double value) { return double(RoundEven(value)); };
    c.WithPen(m.TickColor(), [&] {
        if (c.horizontal) {
            if (near) {
                for (const double end : {f.a, f.b})
                    line(end, dPrime, r(end), dPrime + LL);
                for (int i = 1; i <= inner; ++i) {
                    const double p = i * f.s + f.a;
                    line(p, dPrime, r(p), dPrime + TL);
                }
            }
            if (far) {
                for (const double end : {f.a, f.b})
                    line(end, C - 1, r(end), C + LL - 1);
                for (int i = 1; i <= inner; ++i) {
                    const double p = i * f.s + f.a;
                    line(p, C, r(p), C + TL);
                }
            }
        } else {
            if (near) {
                line(dPrime, f.a + 0.5, dPrime + LL, r(f.a + 0.5));
                line(dPrime, f.b, dPrime + LL, r(f.b));
                for (int i = 1; i <= inner; ++i) {
                    const double p = i * f.s + f.a;
                    line(dPrime, p, dPrime + TL, r(p));
                }
            }
            if (far) {
                line(C - 1, f.a + 0.5, C + LL, r(f.a + 0.5));
                line(C - 1, f.b, C + LL, r(f.b));
                for (int i = 1; i <= inner; ++i) {
                    const double p = i * f.s + f.a;
                    line(C, p, C + TL, r(p));
                }
            }
        }
    });
}

// A font's measures of texts in pixels: the sum of a text's characters' advances (text is
// measured without kerning) and the font's cell height. A slider measures the same few
// labels on every repaint, so the measures of the last fonts are kept.
class TextMeasures {
public:
    // `slot` keeps the measuring font and the drawing font apart.
    static TextMeasures& Of(const QFont& font, int slot)
    {
        // Each slot keeps one measurer per thread. A new font, the same font with different
        // explicitly set attributes, or more than 256 kept widths starts it afresh.
        static thread_local TextMeasures measures[2];
        TextMeasures& kept = measures[slot];
        if (!kept.metrics_ || kept.font_ != font || kept.font_.resolveMask() != font.resolveMask() ||
            kept.widths_.size() > 256) {
            kept.font_ = font;
            kept.metrics_.emplace(font);
            kept.height_ = kept.metrics_->height();
            kept.widths_.clear();
        }
        return kept;
    }
    CSize operator()(const QString& text)
    {
        // A text is measured once and then found in the hash: "10" costs two advance lookups the
        // first time and one hash lookup after that.
        auto known = widths_.constFind(text);
        if (known == widths_.constEnd()) {
            int width = 0;
            for (const QChar character : text)
                width += metrics_->horizontalAdvance(character);
            known = widths_.insert(text, width);
        }
        return {*known, height_};
    }

private:
    QFont font_;
    std::optional<QFontMetrics> metrics_;
    int height_ = 0;
    QHash<QString, int> widths_;
};

// Declared ahead because PlaceLabels, defined first, calls it.
std::vector<NumberLabel> MeasureAndPlaceLabels(const SliderModel& m, const TickFrame& f, int SW, bool horizontal);

// The labels of the last repaint serve the next one while nothing they depend on changed.
const std::vector<NumberLabel>& PlaceLabels(const SliderModel& m, const TickFrame& f, int SW, bool horizontal)
{
    // Holds everything MeasureAndPlaceLabels reads. The value and the thumb take no part, so
    // moving the thumb reuses the labels.
    struct Inputs {
        double min, max, a, b, s;
        int c, d, SW, tickCount;
        bool horizontal;
        QFont font;
        bool operator==(const Inputs& other) const
        {
            return min == other.min && max == other.max && a == other.a && b == other.b && s == other.s &&
                   c == other.c && d == other.d && SW == other.SW && tickCount == other.tickCount &&
                   horizontal == other.horizontal && font == other.font && font.resolveMask() == other.font.resolveMask();
        }
    };
    // One entry per thread. The returned reference points into it and stays valid only until a
    // later call with different inputs replaces it.
    static thread_local std::optional<std::pair<Inputs, std::vector<NumberLabel>>> last;
    Inputs inputs{m.Min(), m.Max(), f.a, f.b, f.s, f.c, f.d, SW, m.TickCount(), horizontal, m.TickFont()};
    if (!last || !(last->first == inputs))
        last.emplace(inputs, MeasureAndPlaceLabels(m, f, SW, horizontal));
    return last->second;
}

std::vector<NumberLabel> MeasureAndPlaceLabels(const SliderModel& m, const TickFrame& f, int SW, bool horizontal)
{
    TextMeasures& measure = TextMeasures::Of(m.TickFont(), 0);
    // Horizontal label rectangles are one "%" cell high.
    const int percentHeight = measure(QStringLiteral("%")).CY;
    const int divisions = std::max(1, m.TickCount() - 1); // a stored count of 1 labels Min only
    std::vector<NumberLabel> labels;
    for (int i = 0; i < m.TickCount(); ++i) {
        // The value of tick i: Min 0, Max 10 and 11 ticks give 0, 1, … 10; Min 0, Max 1 and 3
        // ticks give 0, 0.5 and 1.
        const double v = ((m.Max() - m.Min()) * i / divisions + m.Min()) * 100 / 100;
        NumberLabel label{SliderPainter::TickLabel(v), {}, {}};
        const CSize size = measure(label.text);
        if (horizontal) {
            const double p = i * f.s + f.a;
            // A label centres on its tick, shifted a pixel to the left, and one passing the right
            // edge is moved back to end at SW. A 14-wide label at p 190 spans 182 to 196, but on a
            // 190-wide control it spans 176 to 190.
            int left = RoundEven(p - Floor(size.CX * 0.5) - 1);
            int right = RoundEven(double(size.CX) + left);
            if (SW < right) {
                right = SW;
                left = RoundEven(double(right) - size.CX);
            }
            label.nearSide = CRect(left, RoundEven(double(f.d) - percentHeight), right, f.d);
            label.farSide = CRect(left, f.c, right, RoundEven(double(f.c) + percentHeight));
        } else {
            // Vertical labels count up from the bottom: tick 0, Min, sits at b. Near labels end at
            // d and far labels begin at c.
            const double p = f.b - i * f.s;
            const int top = RoundEven(p - Floor(size.CY * 0.5) - 1);
            const int bottom = RoundEven(double(size.CY) + top);
            label.nearSide = CRect(RoundEven(double(f.d) - size.CX), top, f.d, bottom);
            label.farSide = CRect(f.c, top, RoundEven(double(f.c) + size.CX), bottom);
        }
        labels.push_back(label);
    }
    return labels;
}

void DrawNumbers(Canvas& c, const TickFrame& f, bool near, bool far)
{
    const SliderModel& m = c.model;
    CDeviceContext& dc = c.dc;
    // The transparent mode, label font and text colour set here are each restored after the last
    // label.
    const int oldMode = dc.SetBkMode(kTransparent);
    const QFont labelFont = SliderPainter::LabelFont(m.TickFont());
    const QFont oldFont = dc.SelectObject(labelFont);
    const Colour oldText = dc.SetTextColor(TranslateColor(m.TickColor()));
    TextMeasures& drawn = TextMeasures::Of(labelFont, 1);
    // The label font is a little larger than TickFont, which places the labels: each label
    // is drawn from its rectangle's top left without being cut at the rectangle, and one
    // that would pass the control's right edge ends there.
    auto draw = [&](const QString& text, const CRect& place) {
        const CSize size = drawn(text);
        int left = place.Left;
        if (std::int64_t(left) + size.CX > c.SW)
            left = c.SW - size.CX;
        dc.DrawText(text, CRect(left, place.Top, left + size.CX, place.Top + size.CY), CDeviceContext::kDrawTextNoClip);
    };
    // A label is drawn on both sides when ticks are on both.
    for (const NumberLabel& label : PlaceLabels(m, f, c.SW, c.horizontal)) {
        if (near)
            draw(label.text, label.nearSide);
        if (far)
            draw(label.text, label.farSide);
    }
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldText);
    dc.SelectObject(oldFont);
}

void DrawTicks(Canvas& c)
{
    const int orientation = c.model.TickOrientation();
    // Tick orientations outside tsTicksBottomRight..tsTicksBoth draw neither marks nor labels.
    if (orientation < tsTicksBottomRight || orientation > tsTicksBoth)
        return;
    // near is the side toward d (bottom or right), far the side toward c (top or left).
    const bool near = orientation == tsTicksBottomRight || orientation == tsTicksBoth;
    const bool far = orientation == tsTicksTopLeft || orientation == tsTicksBoth;
    const TickFrame frame = TickFrameOf(c.model, c.layout, c.SW, c.SH);
    if (c.model.TickStyle() == tsTickStyleNumbers)
        DrawNumbers(c, frame, near, far);
    else
        DrawTickMarks(c, frame, near, far);
}

void DrawTrack(Canvas& c, int ta)
{
    const SliderLayout& l = c.layout;
    // The groove is four pixels across from the band ta: with ta 18, a horizontal track covers
    // rows 18 to 21 from m_TrackStart to m_TrackEnd − 1. A vertical groove starts one column right
    // of ta and stops one pixel inside each track end.
    const double tb = ta + 3.0;
    double L1, T1, R1, B1, X3, Y3;
    if (c.horizontal)
        L1 = l.m_TrackStart, T1 = ta, R1 = l.m_TrackEnd - 1.0, B1 = tb, X3 = l.m_TrackEnd - 2.0, Y3 = ta + 1.0;
    else
        L1 = ta + 1.0, T1 = l.m_TrackEnd + 1.0, R1 = tb + 1, B1 = l.m_TrackStart - 1.0, X3 = ta + 2.0, Y3 = l.m_TrackStart - 2.0;
    CDeviceContext& dc = c.dc;
    // Shadow on the top and left and highlight on the bottom and right draw the outline; the face
    // and dark-shadow lines inside start afresh with MoveTo.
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
    const double L = c.layout.m_ThumbLeft, T = c.layout.m_ThumbTop, W = m.ThumbWidth(), H = m.ThumbHeight();
    CDeviceContext& dc = c.dc;

    // A thumb picture replaces every drawn style.
    if (const PicturePtr picture = m.ThumbPicture()) {
        if (picture->type == StdPicture::kBitmap) {
            CPicture& holder = m.ThumbHolder();
            // The holder draws into this repaint's context only for this call; the pointer is
            // cleared afterwards because Repaint deletes the context before returning.
            holder.SetDestinationDC(&dc);
            // Positions are saturated to 16 bits on the way in.
            holder.MaskBlt(Int16Of(L), Int16Of(T), true, false);
            holder.SetDestinationDC(nullptr);
        } else {
            // Icons are drawn at the picture's own size at the layout's corner, not at ThumbWidth
            // by ThumbHeight.
            dc.DrawIcon(c.layout.m_ThumbLeft, c.layout.m_ThumbTop, picture->image.width(), picture->image.height(), picture->image);
        }
        return;
    }
    int style = m.ThumbStyle();
    // The default style follows the ticks: bottom or right ticks give a thumb pointing down or
    // right, top or left ticks one pointing up or left, and both or none a plain thumb. Any other
    // tick orientation draws no thumb at all.
    if (style == tsThumbDefault) {
        switch (m.TickOrientation()) {
        case tsTicksBottomRight: style = tsThumbDownRight; break;
        case tsTicksTopLeft: style = tsThumbUpLeft; break;
        case tsTicksBoth:
        case tsTicksNone: style = tsThumbNormal; break;
        default: return;
        }
    }
    // A disabled slider paints its thumb in kDisabledThumb whatever ThumbColor is.
    const Colour fill = m.Enabled() ? TranslateColor(m.ThumbColor()) : kDisabledThumb;
    // Fills inside the one-pixel outline: an 11 by 21 thumb at (77, 9) fills the rectangle from
    // (78, 10) to (87, 29).
    auto rectangleFill = [&] { dc.FillRect(RectOf(L + 1, T + 1, L + W - 1, T + H - 1), fill); };
    // Corners become float points and are filled as a polygon region with the alternate fill rule.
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
    // halfW and halfH place the point of a pointed thumb and the groove of a lined one.
    const double halfW = Floor(W * 0.5), halfH = Floor(H * 0.5);

    switch (style) {
    case tsThumbNormal:
        rectangleFill();
        pen(kButtonHighlight, [&] { dc.MoveTo(L, T + H - 1); dc.LineTo(L, T); dc.LineTo(L + W - 1, T); });
        pen(kDarkShadow, [&] { dc.LineTo(L + W - 1, T + H - 1); dc.LineTo(L - 1, T + H - 1); });
        pen(kButtonShadow, [&] { dc.MoveTo(L + W - 2, T + 1); dc.LineTo(L + W - 2, T + H - 2); dc.LineTo(L, T + H - 2); });
        break;
    case tsThumbDownRight:
        if (c.horizontal) {
            // The point is six pixels deep: the sides stop at T + H − 6 and meet at the bottom
            // middle.
            polygonFill({{L, T}, {L + W, T}, {L + W, T + H - 6}, {L + W * 0.5, T + H - 1}, {L, T + H - 6}});
            pen(kButtonHighlight, [&] {
                dc.MoveTo(L + W - 1, T); dc.LineTo(L, T); dc.LineTo(L, T + H - 6); dc.LineTo(Floor(L + W * 0.5), T + H - 1);
            });
            pen(kDarkShadow, [&] { dc.LineTo(L + W - 1, T + H - 6); dc.LineTo(L + W - 1, T); });
            pen(kButtonShadow, [&] {
                dc.MoveTo(L + W - 2, T + 1); dc.LineTo(L + W - 2, T + H - 6); dc.LineTo(halfW + L - 1, T + H - 1);
            });
        } else {
            // On a vertical slider the point faces right instead, with its tip at halfH and its
            // sides ending six pixels from the right edge.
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
            // Pointing up, the slope spans the top six pixels; on a vertical slider it spans the
            // left six instead.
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
    // The lined style has a doubled highlight on the top and left, dark and ordinary shadow on the
    // right and bottom, and a two-line groove through the middle: vertical on a horizontal slider,
    // horizontal on a vertical one.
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
            const double cx = halfW + L;
            pen(kDarkShadow, [&] { dc.MoveTo(cx, T + 3); dc.LineTo(cx, T + H - 4); });
            pen(kButtonHighlight, [&] { dc.MoveTo(cx + 1, T + 3); dc.LineTo(cx + 1, T + H - 4); });
        } else {
            const double cy = halfH + T;
            pen(kDarkShadow, [&] { dc.MoveTo(L + 3, cy); dc.LineTo(L + W - 4, cy); });
            pen(kButtonHighlight, [&] { dc.MoveTo(L + 3, cy + 1); dc.LineTo(L + W - 4, cy + 1); });
        }
        break;
    case tsThumbRounded:
        rectangleFill();
        // The rounded style's dark outer lines start one pixel in from the corners, and the fill
        // also starts one pixel in.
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
    // The 1e15 bound keeps the cast to qlonglong in range. Fractions, NaN and the infinities go
    // through "###0.##" instead.
    if (value == std::floor(value) && std::abs(value) < 1e15)
        return QString::number(static_cast<qlonglong>(value)); // the plain digits of a whole number
    return FormatNumber(value, u"###0.##");
}

QFont SliderPainter::LabelFont(const QFont& tickFont)
{
    // A font given in pixels has its size in points too, at the screen's resolution.
    const double points = tickFont.pointSizeF() > 0 ? tickFont.pointSizeF() : QFontInfo(tickFont).pointSizeF();
    // Label cells beyond kMaxLabelCell pixels serve no slider and would only cost memory.
    constexpr int kMaxLabelCell = 128;
    // The label cell is 1.8 times the point size: 9 points give RoundEven(16.2) = 16 pixels.
    // Capping at 10^6 points first keeps the product within int before the clamp to 1..128.
    const int cell = std::clamp(RoundEven(std::min(points, 1e6) * 1.8), 1, kMaxLabelCell);
    // The last answer serves a slider that repaints with the same font.
    static thread_local std::optional<std::pair<QFont, QFont>> last;
    // A cache hit needs both font equality and the same resolve mask.
    if (last && last->first == tickFont && last->first.resolveMask() == tickFont.resolveMask())
        return last->second;
    // Only the family and boldness carry over from TickFont; the pixel size is chosen below.
    QFont font(tickFont.family());
    font.setBold(tickFont.bold());
    // Qt sizes a font by its em; the cell is its ascent and descent. The largest pixel
    // size whose cell fits, found once for each face, weight and cell.
    static thread_local QHash<QString, int> sizes;
    const QString key = QStringLiteral("%1/%2/%3").arg(font.family()).arg(font.bold()).arg(cell);
    if (const auto known = sizes.constFind(key); known != sizes.constEnd()) {
        font.setPixelSize(*known);
        last.emplace(tickFont, font);
        return font;
    }
    auto cellOf = [&font](int pixels) {
        font.setPixelSize(pixels);
        return QFontMetrics(font).height();
    };
    // The search starts from the cell scaled by how far its own cell overshoots. If 16 pixels gave
    // a 19-pixel cell, it starts at RoundEven(256 / 19) = 13, then steps down while too tall and
    // up while one more pixel still fits, never past four times the cell.
    int size = std::max(1, RoundEven(double(cell) * cell / std::max(1, cellOf(cell))));
    while (size > 1 && cellOf(size) > cell)
        --size;
    while (size < cell * 4 && cellOf(size + 1) <= cell)
        ++size;
    // The size table is emptied whole once it holds more than 64 entries.
    if (sizes.size() > 64)
        sizes.clear();
    sizes.insert(key, size);
    font.setPixelSize(size);
    last.emplace(tickFont, font);
    return font;
}

std::vector<NumberLabel> SliderPainter::NumberLabels(const SliderModel& model, const SliderLayout& layout, int width,
                                                     int height)
{
    // Uses the same placement and cache as DrawNumbers, reading m_TrackStart, m_TrackEnd and
    // m_TickSpacing as a repaint's ComputeLayout left them; the returned vector is a copy of the
    // cached one.
    return PlaceLabels(model, TickFrameOf(model, layout, width, height), width, model.Orientation() != tsVertical);
}

QImage SliderPainter::Repaint(SliderModel& model, SliderLayout& layout, int width, int height, bool hasFocus,
                              int scale)
{
    // Negative sizes become 0.
    Canvas c{model, layout, {}, std::max(width, 0), std::max(height, 0), model.Orientation() != tsVertical,
             BevelOffset(model)};

    c.dc.CreateCompatibleDC();
    const BitmapHandle offScreen = CreateCompatibleBitmap(c.SW, c.SH, scale);
    c.dc.SelectObject(offScreen);
    c.dc.FillRect(CRect(0, 0, c.SW, c.SH), model.BackColor());

    // Order matters. The picture lies under everything, ComputeLayout must run before the tick,
    // track and thumb steps that read the layout, and the thumb comes last so it covers the track
    // and ticks.
    DrawPicture(c);
    const int band = ComputeLayout(c);
    DrawBevels(c);
    DrawTicks(c);
    if (model.ShowTrack())
        DrawTrack(c, band);
    DrawThumb(c);
    if (hasFocus)
        c.dc.DrawFocusRect(RectOf(c.bev + 2, c.bev + 2, c.SW - 2 - c.bev, c.SH - 2 - c.bev));
    // The memory context is released before the bitmap's image is returned.
    c.dc.DeleteDC();
    return offScreen->image;
}

} // namespace ovantis::slider

/*
 * Emulates a memory device context on top of QImage. A context made by CreateCompatibleDC draws
 * only once a Bitmap is selected into it, and each drawing call clips to that bitmap and
 * translates colours. It then writes raw 32-bit scanlines or, on a scaled bitmap, scale × scale
 * blocks of image pixels through Fill and FillImage. The selected bitmap, pen and font, the
 * background and text colours, and the mode are context state swapped in by the Select and Set
 * calls, which return the previous value so it can be restored. Fill, line, blit, icon, text and
 * pixel-setting calls return false on a context that was never made or was deleted.
 */
#include "CDeviceContext.h"

#include "TextImage.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace ovantis::slider {
namespace {

// The two pixel values of a monochrome bitmap, both opaque, compared and written by StretchBlt.
constexpr QRgb kMonoWhite = 0xFFFFFFFF, kMonoBlack = 0xFF000000;

} // namespace

// Allocates width × scale by height × scale image pixels and sets the device pixel ratio to scale,
// so Bitmap::Width and Height give back the logical size; e.g. 10 × 4 at scale 2 is a 20 × 8
// image. Negative sizes become 0, a scale below 1 becomes 1, and the image starts black.
BitmapHandle CreateCompatibleBitmap(int width, int height, int scale)
{
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->scale = std::max(scale, 1);
    bitmap->image = QImage(std::max(width, 0) * bitmap->scale, std::max(height, 0) * bitmap->scale, QImage::Format_RGB32);
    bitmap->image.setDevicePixelRatio(bitmap->scale);
    bitmap->image.fill(Qt::black);
    return bitmap;
}

// Same image format as a colour bitmap, at scale 1; only the flag differs, and StretchBlt uses it
// to choose colour conversions.
BitmapHandle CreateMonochromeBitmap(int width, int height)
{
    auto bitmap = CreateCompatibleBitmap(width, height);
    bitmap->monochrome = true;
    return bitmap;
}

// The first call creates a default QFont, which takes the application's font; const_cast lets this
// const accessor store it.
const QFont& CDeviceContext::Font() const
{
    if (!font_)
        const_cast<CDeviceContext*>(this)->font_.emplace();
    return *font_;
}

// The other context is ignored; making a context drops its bitmap and resets the current position
// but keeps the pen, font, colours and mode.
bool CDeviceContext::CreateCompatibleDC(const CDeviceContext*)
{
    made_ = true;
    bitmap_.reset();
    current_ = {};
    return true;
}

// Only drops this context's handle; the bitmap lives on while any other handle holds it.
void CDeviceContext::DeleteDC()
{
    made_ = false;
    bitmap_.reset();
}

// Returns the bitmap that was selected, possibly empty, so the caller can select it again later.
BitmapHandle CDeviceContext::SelectObject(BitmapHandle bitmap)
{
    std::swap(bitmap, bitmap_);
    return bitmap;
}

CPen CDeviceContext::SelectObject(const CPen& pen)
{
    CPen previous = pen_;
    pen_ = pen;
    return previous;
}

QFont CDeviceContext::SelectObject(const QFont& font)
{
    QFont previous = Font();
    font_ = font;
    return previous;
}

// Tests logical coordinates against Width and Height, not the image's own size; false when no
// bitmap is selected.
bool CDeviceContext::Inside(int x, int y) const
{
    return bitmap_ && x >= 0 && y >= 0 && x < bitmap_->Width() && y < bitmap_->Height();
}

// Points off the bitmap are dropped without a report.
void CDeviceContext::Plot(int x, int y, Colour colour)
{
    if (Inside(x, y))
        Fill(QRect(x, y, 1, 1), colour);
}

// Returns the previous position, as a drawing sequence may need it back.
CPoint CDeviceContext::MoveTo(int x, int y)
{
    const CPoint previous = current_;
    current_ = {x, y};
    return previous;
}

CPoint CDeviceContext::MoveTo(double x, double y) { return MoveTo(RoundEven(x), RoundEven(y)); }

bool CDeviceContext::LineTo(double x, double y) { return LineTo(RoundEven(x), RoundEven(y)); }

// The current position moves even when nothing is drawn. Returns false only on an unmade context;
// a null pen, a missing bitmap or a zero-length line still return true.
bool CDeviceContext::LineTo(int x, int y)
{
    const std::int64_t x0 = current_.x, y0 = current_.y;
    current_ = {x, y};
    if (!made_ || pen_.Style() == CPen::kNull)
        return made_;
    if (!bitmap_)
        return true;
    const std::int64_t dx = x - x0, dy = y - y0;
    // steps is the longer axis' length, so each index advances one pixel along that axis. It is
    // computed in 64 bits because, e.g., x − x0 for INT_MAX and INT_MIN does not fit in int.
    const std::int64_t steps = std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
    if (steps == 0)
        return true;
    // Pixel i of the line (the end pixel, i = steps, is not drawn) lies at
    // start + floor(i × d / steps + 1/2). Only the stretch of i whose pixels can fall on
    // the bitmap is walked, so a line of any length costs at most the bitmap's extent.
    const double width = bitmap_->Width(), height = bitmap_->Height();
    // first and last bound the indices to walk; last starts at steps − 1 because the end pixel is
    // excluded.
    double first = 0, last = double(steps - 1);
    auto keepWithin = [&](std::int64_t start, std::int64_t delta, double size) {
        if (delta == 0) {
            // A zero delta keeps the whole line on one row or column; if that lies off the bitmap,
            // last = −1 empties the range.
            if (start < 0 || start >= size)
                last = -1;
            return;
        }
        // Where the exact line crosses −1 and size + 1 along this axis.
        const double a = (-1 - double(start)) * double(steps) / double(delta);
        const double b = (size + 1 - double(start)) * double(steps) / double(delta);
        // One more pixel on each side absorbs the rounding of the pixel formula. E.g. from x0 =
        // −10 to x = 90 on a 20-wide bitmap: steps 100, a = 9, b = 31, so i runs 8 … 32 instead of
        // 0 … 99.
        first = std::max(first, std::floor(std::min(a, b)) - 1);
        last = std::min(last, std::ceil(std::max(a, b)) + 1);
    };
    keepWithin(x0, dx, width);
    keepWithin(y0, dy, height);
    // Empty when either axis puts the whole line off the bitmap.
    if (first > last)
        return true;
    const Colour penColour = TranslateColor(pen_.Color());
    const QRgb colour = ToRgb(penColour);
    uchar* const bits = bitmap_->image.bits();
    const qsizetype stride = bitmap_->image.bytesPerLine();
    const int scale = Scale();
    // Horizontal and vertical lines skip the stepping and are written as one clipped run.
    if (dx == 0 || dy == 0) {
        // A straight run: its pixels are the start and those towards the end, cut to the bitmap.
        const std::int64_t end = dx == 0 ? y : x, start = dx == 0 ? y0 : x0;
        // from … to are the pixels covered, start included and end excluded in either direction;
        // e.g. from y0 = 5 to y = 2 covers 3 … 5, so from is end + 1.
        const std::int64_t from = end > start ? start : end + 1, to = end > start ? end - 1 : start;
        const std::int64_t limit = dx == 0 ? std::int64_t(height) - 1 : std::int64_t(width) - 1;
        const std::int64_t runFirst = std::max<std::int64_t>(from, 0), runLast = std::min(to, limit);
        const std::int64_t across = dx == 0 ? x0 : y0;
        // A run on a row or column outside the bitmap draws nothing.
        if (across < 0 || across >= (dx == 0 ? std::int64_t(width) : std::int64_t(height)))
            return true;
        if (runFirst > runLast)
            return true;
        // On a scaled bitmap the run goes through Fill, which widens it to blocks of image pixels;
        // at scale 1 it is written straight into the scanlines.
        if (scale != 1) {
            const QRect run = dx == 0 ? QRect(int(across), int(runFirst), 1, int(runLast - runFirst + 1))
                                      : QRect(int(runFirst), int(across), int(runLast - runFirst + 1), 1);
            Fill(run, penColour);
            return true;
        }
        if (dx == 0) {
            for (std::int64_t row = runFirst; row <= runLast; ++row)
                reinterpret_cast<QRgb*>(bits + row * stride)[across] = colour;
        } else {
            QRgb* const line = reinterpret_cast<QRgb*>(bits + across * stride);
            std::fill(line + runFirst, line + runLast + 1, colour);
        }
        return true;
    }
    // Each coordinate is floor((2 i d + steps) / (2 steps)), kept as a quotient and a
    // remainder that advance exactly from one pixel to the next; only the first needs a
    // division, in 128 bits as i × d reaches 2^64 between the ends of the int range.
    struct Axis {
        // quotient is the pixel's offset from the start on this axis; remainder stays in 0 …
        // denominator − 1.
        std::int64_t quotient, remainder, step, denominator;
        // Starts at index i with a floor division. E.g. delta −3, steps 4, i = 1: the numerator is
        // −2, C++ gives 0 remainder −2, the correction makes it q = −1, r = 6, which is floor(−3/4
        // + 1/2) = −1.
        Axis(std::int64_t i, std::int64_t delta, std::int64_t steps)
            : step(2 * delta)
            , denominator(2 * steps)
        {
            using Wide = __int128;
            const Wide numerator = Wide(2) * i * delta + steps;
            Wide q = numerator / denominator, r = numerator % denominator;
            if (r < 0)
                r += denominator, --q; // floor, not truncation
            quotient = std::int64_t(q);
            remainder = std::int64_t(r);
        }
        // Moves to index i + 1 by adding 2 × delta to the numerator held as quotient and
        // remainder.
        void Advance()
        {
            remainder += step; // |step| ≤ denominator: one correction at most
            if (remainder >= denominator)
                remainder -= denominator, ++quotient;
            else if (remainder < 0)
                remainder += denominator, --quotient;
        }
    };
    // Both axes start at the first index that can touch the bitmap, so pixels before it cost no
    // work.
    const auto from = std::int64_t(first), to = std::int64_t(last);
    Axis ax(from, dx, steps), ay(from, dy, steps);
    for (std::int64_t i = from; i <= to; ++i, ax.Advance(), ay.Advance()) {
        const std::int64_t px = x0 + ax.quotient, py = y0 + ay.quotient;
        // Still needed: first and last are only a widened bound, so some pixels in the walked
        // range fall just off the bitmap.
        if (px >= 0 && py >= 0 && px < width && py < height) {
            if (scale == 1)
                reinterpret_cast<QRgb*>(bits + py * stride)[px] = colour;
            else
                Fill(QRect(int(px), int(py), 1, 1), penColour);
        }
    }
    return true;
}

// Clamps in 64 bits so callers can pass x + width without int overflow; the result is an empty
// QRect when nothing remains or no bitmap is selected. E.g. left −5, right 3 on a 10-wide bitmap
// gives x 0, width 3.
QRect CDeviceContext::VisiblePart(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) const
{
    if (!bitmap_)
        return {};
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min<std::int64_t>(right, bitmap_->Width());
    bottom = std::min<std::int64_t>(bottom, bitmap_->Height());
    if (right <= left || bottom <= top)
        return {};
    return QRect(int(left), int(top), int(right - left), int(bottom - top));
}

// Turns a logical rectangle into image pixels; a 2 × 1 rectangle at (3, 4) on a scale-2 bitmap
// fills the 4 × 2 block at (6, 8).
void CDeviceContext::Fill(const QRect& visible, Colour colour)
{
    const int scale = Scale();
    FillImage(QRect(visible.topLeft() * scale, visible.size() * scale), colour);
}

// The rectangle must already lie within the image, as no clipping is done here; a whole-image
// rectangle uses QImage::fill instead.
void CDeviceContext::FillImage(const QRect& visible, Colour colour)
{
    const QRgb rgb = ToRgb(colour);
    QImage& image = bitmap_->image;
    if (visible == image.rect()) {
        image.fill(rgb);
        return;
    }
    // The first row is filled pixel by pixel, the others are copies of it.
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    QRgb* const first = reinterpret_cast<QRgb*>(bits + visible.top() * stride) + visible.left();
    std::fill(first, first + visible.width(), rgb);
    for (int y = visible.top() + 1; y <= visible.bottom(); ++y)
        std::memcpy(reinterpret_cast<QRgb*>(bits + y * stride) + visible.left(), first, std::size_t(visible.width()) * sizeof(QRgb));
}

// Returns true even when the rectangle misses the bitmap or no bitmap is selected.
bool CDeviceContext::FillRect(const CRect& rect, Colour brushColour)
{
    if (!made_)
        return false;
    const QRect visible = VisiblePart(rect.Left, rect.Top, rect.Right, rect.Bottom);
    if (!visible.isEmpty())
        Fill(visible, TranslateColor(brushColour));
    return true;
}

// bounds is the whole bitmap, found by clipping an int-max rectangle; each region rectangle is
// intersected with it again, so Fill never gets pixels off the bitmap. False for an unmade context
// or a region with no handle.
bool CDeviceContext::FillRgn(const CRgn& region, Colour brushColour)
{
    if (!made_ || !region.hRgn())
        return false;
    const QRect bounds = VisiblePart(0, 0, std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
    if (bounds.isEmpty())
        return true;
    const Colour colour = TranslateColor(brushColour);
    for (const QRect& rect : region.RegionWithin(bounds))
        Fill(rect & bounds, colour);
    return true;
}

// Inverts the RGB bits of each border pixel whose x + y is even; a second call with the same
// rectangle inverts them back.
bool CDeviceContext::DrawFocusRect(const CRect& rect)
{
    if (!made_ || rect.IsRectEmpty())
        return false;
    const int scale = Scale();
    auto invert = [this, scale](int x, int y) {
        // Inside runs first, so the parity test never sees negative coordinates.
        if (!Inside(x, y) || (x + y) % 2 != 0)
            return;
        for (int dy = 0; dy < scale; ++dy)
            for (int dx = 0; dx < scale; ++dx) {
                const int ix = x * scale + dx, iy = y * scale + dy;
                bitmap_->image.setPixel(ix, iy, bitmap_->image.pixel(ix, iy) ^ 0x00FFFFFF);
            }
    };
    // Only the part of the border that lies on the bitmap is walked.
    const QRect visible = VisiblePart(rect.Left, rect.Top, rect.Right, rect.Bottom);
    if (visible.isEmpty())
        return true;
    for (int x = visible.left(); x <= visible.right(); ++x) {
        invert(x, rect.Top);
        // A one-row rectangle is inverted once; doing its single row twice would cancel the dots.
        if (rect.Bottom - 1 != rect.Top)
            invert(x, rect.Bottom - 1);
    }
    // Rows Top + 1 … Bottom − 2 only: the corner pixels belong to the top and bottom rows already
    // walked.
    for (int y = std::max(visible.top(), rect.Top + 1); y <= std::min(visible.bottom(), rect.Bottom - 2); ++y) {
        invert(rect.Left, y);
        if (rect.Right - 1 != rect.Left)
            invert(rect.Right - 1, y);
    }
    return true;
}

// A stretch whose source and target sizes are equal.
bool CDeviceContext::BitBlt(int x, int y, int width, int height, const CDeviceContext& source, int sourceX,
                            int sourceY, RasterOperation operation)
{
    return StretchBlt(x, y, width, height, source, sourceX, sourceY, width, height, operation);
}

// Samples the source at the proportional position, truncating: a 4-wide source stretched to 8
// target pixels reads columns 0, 0, 1, 1, 2, 2, 3, 3. Source positions outside the source image
// leave the target pixel unchanged.
bool CDeviceContext::StretchBlt(int x, int y, int width, int height, const CDeviceContext& source, int sourceX,
                                int sourceY, int sourceWidth, int sourceHeight, RasterOperation operation)
{
    if (!made_ || !bitmap_ || !source.bitmap_ || width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return false;
    const QImage& from = source.bitmap_->image;
    const bool monoToColour = source.bitmap_->monochrome && !bitmap_->monochrome;
    const bool colourToMono = !source.bitmap_->monochrome && bitmap_->monochrome;
    // The target clipped to this bitmap in logical pixels; when it is empty the loops below do not
    // run.
    const QRect logical = VisiblePart(x, y, std::int64_t(x) + width, std::int64_t(y) + height);
    // The transfer runs over the images' own pixels: each bitmap's coordinates times its scale.
    const int ts = Scale(), ss = source.Scale();
    const QRect visible(logical.topLeft() * ts, logical.size() * ts);
    // From here both sides are in image pixels, so each ratio of source to target size already
    // includes the two scales.
    x *= ts, y *= ts, width *= ts, height *= ts;
    sourceX *= ss, sourceY *= ss, sourceWidth *= ss, sourceHeight *= ss;
    for (int ty = visible.top(); ty <= visible.bottom(); ++ty) {
        const std::int64_t sy = sourceY + (std::int64_t(ty) - y) * sourceHeight / height;
        if (sy < 0 || sy >= from.height())
            continue;
        QRgb* line = reinterpret_cast<QRgb*>(bitmap_->image.scanLine(ty));
        for (int tx = visible.left(); tx <= visible.right(); ++tx) {
            const std::int64_t sx = sourceX + (std::int64_t(tx) - x) * sourceWidth / width;
            if (sx < 0 || sx >= from.width())
                continue;
            QRgb pixel = from.pixel(int(sx), int(sy));
            if (monoToColour)
                pixel = ToRgb(TranslateColor(pixel == kMonoWhite ? bkColour_ : textColour_));
            else if (colourToMono)
                pixel = FromRgb(pixel) == TranslateColor(source.bkColour_) ? kMonoWhite : kMonoBlack;
            QRgb& target = line[tx];
            switch (operation) {
            case kSrcCopy: target = pixel; break;
            // Both combining operations keep the alpha byte opaque.
            case kSrcInvert: target = 0xFF000000 | ((target ^ pixel) & 0x00FFFFFF); break;
            case kSrcAnd: target = 0xFF000000 | (target & pixel); break;
            }
        }
    }
    return true;
}

// QPainter blends the icon by its alpha. Only the part of the icon matching the visible part is
// given, so a clipped icon stays in place: a 32-wide icon drawn 16 wide at x = −4 has scaleX 2 and
// starts reading at icon x 8.
bool CDeviceContext::DrawIcon(int x, int y, int width, int height, const QImage& icon)
{
    if (!made_ || !bitmap_ || icon.isNull() || width <= 0 || height <= 0)
        return false;
    // Only the part of the stretched icon that falls on the bitmap is drawn.
    const QRect visible = VisiblePart(x, y, std::int64_t(x) + width, std::int64_t(y) + height);
    if (visible.isEmpty())
        return true;
    const double scaleX = double(icon.width()) / width, scaleY = double(icon.height()) / height;
    const QRectF from((visible.left() - double(x)) * scaleX, (visible.top() - double(y)) * scaleY,
                      visible.width() * scaleX, visible.height() * scaleY);
    QPainter painter(&bitmap_->image); // in the bitmap's pixels: the image's ratio scales them to its own
    painter.drawImage(QRectF(visible), icon, from);
    return true;
}

// Each Set call swaps in the new value and returns the old one for restoring, as CPicture::MaskBlt
// does.
Colour CDeviceContext::SetBkColor(Colour colour)
{
    std::swap(colour, bkColour_);
    return colour;
}

Colour CDeviceContext::SetTextColor(Colour colour)
{
    std::swap(colour, textColour_);
    return colour;
}

int CDeviceContext::SetBkMode(int mode)
{
    std::swap(mode, bkMode_);
    return mode;
}

// Measured with the unscaled font, in logical pixels: advance width and line height.
CSize CDeviceContext::GetTextExtent(const QString& text) const
{
    const QFontMetrics metrics(Font());
    return {metrics.horizontalAdvance(text), metrics.height()};
}

// Only the kDrawTextNoClip bit of format is read; the text starts at the rectangle's top left.
bool CDeviceContext::DrawText(const QString& text, const CRect& rect, unsigned format)
{
    if (!made_ || !bitmap_)
        return false;
    // On a scaled bitmap the text is drawn in a font as many times larger, in the image's
    // own pixels, so its glyphs are as sharp as the screen allows.
    const int scale = Scale();
    const QRect logicalBox = rect.GetRECT();
    const QRect box(logicalBox.topLeft() * scale, logicalBox.size() * scale);
    QRect clip = bitmap_->image.rect();
    if (!(format & kDrawTextNoClip))
        clip &= box;
    QFont font = Font();
    // A pixel-sized font scales its pixel size, a point-sized one its point size; e.g. 12 px at
    // scale 2 becomes 24 px.
    if (scale != 1) {
        if (font.pixelSize() > 0)
            font.setPixelSize(font.pixelSize() * scale);
        else
            font.setPointSizeF(font.pointSizeF() * scale);
    }
    const TextImage& drawn = TextImage::Of(font, ToRgb(TranslateColor(textColour_)), text);
    // In opaque mode the background colour fills the text's cell, clipped, before the glyphs are
    // blended over it.
    if (bkMode_ == kOpaque) {
        const QRect cell = QRect(box.topLeft(), drawn.cell) & clip;
        if (!cell.isEmpty())
            FillImage(cell, TranslateColor(bkColour_));
    }
    drawn.BlendOnto(bitmap_->image, box.topLeft(), clip); // the cell's top left at the rectangle's
    return true;
}

// Reads the top-left image pixel of the logical pixel's block and does not require a made context;
// off the bitmap the result is Colour(−1).
Colour CDeviceContext::GetPixel(int x, int y) const
{
    return Inside(x, y) ? FromRgb(bitmap_->image.pixel(x * Scale(), y * Scale())) : Colour(-1);
}

// The colour is translated here, then Plot fills the whole scale × scale block.
bool CDeviceContext::SetPixel(int x, int y, Colour colour)
{
    if (!made_ || !Inside(x, y))
        return false;
    Plot(x, y, TranslateColor(colour));
    return true;
}

} // namespace ovantis::slider

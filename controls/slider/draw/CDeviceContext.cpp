#include "CDeviceContext.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ovantis::slider {
namespace {

constexpr QRgb kMonoWhite = 0xFFFFFFFF, kMonoBlack = 0xFF000000;

} // namespace

BitmapHandle CreateCompatibleBitmap(int width, int height)
{
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->image = QImage(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    bitmap->image.fill(Qt::black);
    return bitmap;
}

BitmapHandle CreateMonochromeBitmap(int width, int height)
{
    auto bitmap = CreateCompatibleBitmap(width, height);
    bitmap->monochrome = true;
    return bitmap;
}

bool CDeviceContext::CreateCompatibleDC(const CDeviceContext*)
{
    made_ = true;
    bitmap_.reset();
    current_ = {};
    return true;
}

void CDeviceContext::DeleteDC()
{
    made_ = false;
    bitmap_.reset();
}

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
    QFont previous = font_;
    font_ = font;
    return previous;
}

bool CDeviceContext::Inside(int x, int y) const
{
    return bitmap_ && x >= 0 && y >= 0 && x < bitmap_->image.width() && y < bitmap_->image.height();
}

void CDeviceContext::Plot(int x, int y, Colour colour)
{
    if (Inside(x, y))
        bitmap_->image.setPixel(x, y, ToRgb(colour));
}

CPoint CDeviceContext::MoveTo(int x, int y)
{
    const CPoint previous = current_;
    current_ = {x, y};
    return previous;
}

CPoint CDeviceContext::MoveTo(double x, double y) { return MoveTo(RoundEven(x), RoundEven(y)); }

bool CDeviceContext::LineTo(double x, double y) { return LineTo(RoundEven(x), RoundEven(y)); }

bool CDeviceContext::LineTo(int x, int y)
{
    const int x0 = current_.x, y0 = current_.y;
    current_ = {x, y};
    if (!made_ || pen_.Style() == CPen::kNull)
        return made_;
    const int dx = x - x0, dy = y - y0;
    const int steps = std::max(std::abs(dx), std::abs(dy));
    const Colour colour = TranslateColor(pen_.Color());
    for (int i = 0; i < steps; ++i) // the end pixel is not drawn
        Plot(x0 + int(std::floor(double(i) * dx / steps + 0.5)), y0 + int(std::floor(double(i) * dy / steps + 0.5)), colour);
    return true;
}

bool CDeviceContext::FillRect(const CRect& rect, Colour brushColour)
{
    if (!made_)
        return false;
    const Colour colour = TranslateColor(brushColour);
    for (int y = rect.Top; y < rect.Bottom; ++y)
        for (int x = rect.Left; x < rect.Right; ++x)
            Plot(x, y, colour);
    return true;
}

bool CDeviceContext::FillRgn(const CRgn& region, Colour brushColour)
{
    if (!made_ || !region.hRgn())
        return false;
    const Colour colour = TranslateColor(brushColour);
    for (const QRect& rect : region.Region())
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                Plot(x, y, colour);
    return true;
}

bool CDeviceContext::DrawFocusRect(const CRect& rect)
{
    if (!made_ || rect.IsRectEmpty())
        return false;
    auto invert = [this](int x, int y) {
        if (Inside(x, y) && (x + y) % 2 == 0)
            bitmap_->image.setPixel(x, y, bitmap_->image.pixel(x, y) ^ 0x00FFFFFF);
    };
    for (int x = rect.Left; x < rect.Right; ++x) {
        invert(x, rect.Top);
        if (rect.Bottom - 1 != rect.Top)
            invert(x, rect.Bottom - 1);
    }
    for (int y = rect.Top + 1; y < rect.Bottom - 1; ++y) {
        invert(rect.Left, y);
        if (rect.Right - 1 != rect.Left)
            invert(rect.Right - 1, y);
    }
    return true;
}

bool CDeviceContext::BitBlt(int x, int y, int width, int height, const CDeviceContext& source, int sourceX,
                            int sourceY, RasterOperation operation)
{
    return StretchBlt(x, y, width, height, source, sourceX, sourceY, width, height, operation);
}

bool CDeviceContext::StretchBlt(int x, int y, int width, int height, const CDeviceContext& source, int sourceX,
                                int sourceY, int sourceWidth, int sourceHeight, RasterOperation operation)
{
    if (!made_ || !bitmap_ || !source.bitmap_ || width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return false;
    const QImage& from = source.bitmap_->image;
    const bool monoToColour = source.bitmap_->monochrome && !bitmap_->monochrome;
    const bool colourToMono = !source.bitmap_->monochrome && bitmap_->monochrome;
    for (int row = 0; row < height; ++row) {
        const int sy = sourceY + row * sourceHeight / height;
        for (int column = 0; column < width; ++column) {
            const int sx = sourceX + column * sourceWidth / width;
            if (!Inside(x + column, y + row) || sx < 0 || sy < 0 || sx >= from.width() || sy >= from.height())
                continue;
            QRgb pixel = from.pixel(sx, sy);
            if (monoToColour)
                pixel = ToRgb(TranslateColor(pixel == kMonoWhite ? bkColour_ : textColour_));
            else if (colourToMono)
                pixel = FromRgb(pixel) == TranslateColor(source.bkColour_) ? kMonoWhite : kMonoBlack;
            QRgb& target = reinterpret_cast<QRgb*>(bitmap_->image.scanLine(y + row))[x + column];
            switch (operation) {
            case kSrcCopy: target = pixel; break;
            case kSrcInvert: target = 0xFF000000 | ((target ^ pixel) & 0x00FFFFFF); break;
            case kSrcAnd: target = 0xFF000000 | (target & pixel); break;
            }
        }
    }
    return true;
}

bool CDeviceContext::DrawIcon(int x, int y, int width, int height, const QImage& icon)
{
    if (!made_ || !bitmap_ || icon.isNull())
        return false;
    QPainter painter(&bitmap_->image);
    painter.drawImage(QRect(x, y, width, height), icon);
    return true;
}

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

CSize CDeviceContext::GetTextExtent(const QString& text) const
{
    const QFontMetrics metrics(font_);
    return {metrics.horizontalAdvance(text), metrics.height()};
}

bool CDeviceContext::DrawText(const QString& text, const CRect& rect)
{
    if (!made_ || !bitmap_)
        return false;
    QPainter painter(&bitmap_->image);
    painter.setClipRect(rect.GetRECT());
    if (bkMode_ == kOpaque)
        painter.fillRect(QRect(rect.Left, rect.Top, GetTextExtent(text).CX, GetTextExtent(text).CY),
                         QColor(ToRgb(TranslateColor(bkColour_))));
    painter.setFont(font_);
    painter.setPen(QColor(ToRgb(TranslateColor(textColour_))));
    painter.drawText(rect.GetRECT(), Qt::AlignLeft | Qt::AlignTop, text);
    return true;
}

Colour CDeviceContext::GetPixel(int x, int y) const
{
    return Inside(x, y) ? FromRgb(bitmap_->image.pixel(x, y)) : Colour(-1);
}

bool CDeviceContext::SetPixel(int x, int y, Colour colour)
{
    if (!made_ || !Inside(x, y))
        return false;
    Plot(x, y, TranslateColor(colour));
    return true;
}

} // namespace ovantis::slider

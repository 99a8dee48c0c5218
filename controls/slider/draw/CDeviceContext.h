#pragma once

#include "CPen.h"
#include "CRgn.h"
#include "Colors.h"
#include "Geometry.h"

#include <QFont>
#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace ovantis::slider {

// A bitmap of 32-bit pixels; a monochrome bitmap holds only black (0) and white (1).
// A bitmap for a scaled screen has `scale` × `scale` pixels of its image to each of its
// own, so drawing keeps its pixel rules and shows them sharp at the screen's resolution.
struct Bitmap {
    QImage image;
    bool monochrome = false;
    int scale = 1;

    int Width() const { return image.width() / scale; }
    int Height() const { return image.height() / scale; }
};
using BitmapHandle = std::shared_ptr<Bitmap>;

BitmapHandle CreateCompatibleBitmap(int width, int height, int scale = 1);
BitmapHandle CreateMonochromeBitmap(int width, int height);

// Raster operations of the block transfers.
enum RasterOperation { kSrcCopy, kSrcInvert /* XOR */, kSrcAnd };

enum BackgroundMode { kTransparent = 1, kOpaque = 2 };

// A device context over a bitmap, with the pixel rules of the platform the controls were
// designed for: a line covers its start pixel and not its end pixel, a rectangle covers
// Left … Right − 1 and Top … Bottom − 1, a monochrome source copied to colour takes the
// text colour for black and the background colour for white.
class CDeviceContext {
public:
    CDeviceContext() = default;
    CDeviceContext(const CDeviceContext&) = delete;
    CDeviceContext& operator=(const CDeviceContext&) = delete;

    bool m_hdc() const { return made_; }

    // A memory context with no bitmap of its own yet.
    bool CreateCompatibleDC(const CDeviceContext* other = nullptr);
    void DeleteDC();

    BitmapHandle SelectObject(BitmapHandle bitmap);
    CPen SelectObject(const CPen& pen);
    QFont SelectObject(const QFont& font);
    const BitmapHandle& SelectedBitmap() const { return bitmap_; }

    CPoint MoveTo(int x, int y);
    CPoint MoveTo(double x, double y);
    CPoint MoveTo(const CPoint& point) { return MoveTo(point.x, point.y); }
    bool LineTo(int x, int y);
    bool LineTo(double x, double y);

    bool FillRect(const CRect& rect, Colour brushColour);
    bool FillRgn(const CRgn& region, Colour brushColour);
    // The dotted focus rectangle, drawn by inverting every other pixel of its border.
    bool DrawFocusRect(const CRect& rect);
    bool BitBlt(int x, int y, int width, int height, const CDeviceContext& source, int sourceX, int sourceY,
                RasterOperation operation);
    bool StretchBlt(int x, int y, int width, int height, const CDeviceContext& source, int sourceX, int sourceY,
                    int sourceWidth, int sourceHeight, RasterOperation operation);
    // An icon (with its transparency) stretched to width × height at (x, y).
    bool DrawIcon(int x, int y, int width, int height, const QImage& icon);

    Colour SetBkColor(Colour colour);
    Colour SetTextColor(Colour colour);
    int SetBkMode(int mode);
    Colour BkColor() const { return bkColour_; }
    Colour TextColor() const { return textColour_; }

    CSize GetTextExtent(const QString& text) const;
    // Text at the top left of the rectangle, clipped to it unless the format says
    // kDrawTextNoClip.
    static constexpr unsigned kDrawTextNoClip = 0x100;
    bool DrawText(const QString& text, const CRect& rect, unsigned format = 0);

    Colour GetPixel(int x, int y) const;
    bool SetPixel(int x, int y, Colour colour);

private:
    bool Inside(int x, int y) const;
    void Plot(int x, int y, Colour colour);
    // The part of a rectangle (left … right − 1, top … bottom − 1) that lies on the bitmap.
    QRect VisiblePart(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) const;
    // Fills a rectangle that lies on the bitmap with a plain colour.
    void Fill(const QRect& visible, Colour colour);
    // Fills a rectangle of the bitmap's image (its own scaled pixels).
    void FillImage(const QRect& imageRect, Colour colour);
    int Scale() const { return bitmap_ ? bitmap_->scale : 1; }

    const QFont& Font() const;

    bool made_ = false;
    BitmapHandle bitmap_;
    CPoint current_;
    CPen pen_;
    std::optional<QFont> font_; // the application's font until one is selected
    Colour bkColour_ = kWhite;
    Colour textColour_ = 0;
    int bkMode_ = kOpaque;
};

} // namespace ovantis::slider

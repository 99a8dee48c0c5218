/*
 * Converts between HIMETRIC and screen pixels at 96 pixels per inch, and builds shared, immutable
 * StdPicture objects in fixed pixel formats.
 */
#include "Picture.h"

#include "Geometry.h"

#include <cmath>

namespace ovantis::slider {

// 2540 HIMETRIC is one inch, so 2540 gives 96 pixels, and 1000 gives 37.8, which rounds to 38.
int HimetricToPixels(int himetric) { return RoundEven(himetric * 96.0 / 2540.0); }

// lround sends halves away from zero, unlike HimetricToPixels.
int PixelsToHimetric(int pixels) { return int(std::lround(pixels * 2540.0 / 96.0)); }

int StdPicture::WidthHimetric() const { return PixelsToHimetric(image.width()); }

int StdPicture::HeightHimetric() const { return PixelsToHimetric(image.height()); }

std::shared_ptr<const StdPicture> StdPicture::Bitmap(const QImage& image)
{
    // Bitmaps are stored opaque as RGB32, while icons keep their alpha as ARGB32.
    return std::make_shared<const StdPicture>(StdPicture{kBitmap, image.convertToFormat(QImage::Format_RGB32)});
}

std::shared_ptr<const StdPicture> StdPicture::Icon(const QImage& image)
{
    return std::make_shared<const StdPicture>(StdPicture{kIcon, image.convertToFormat(QImage::Format_ARGB32)});
}

} // namespace ovantis::slider

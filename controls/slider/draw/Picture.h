#pragma once

#include <QImage>

#include <memory>

namespace ovantis::slider {

// A picture object as hosts hand it to the controls: a bitmap or an icon, with its size
// in HIMETRIC units (0.01 mm) as pictures report it.
struct StdPicture {
    enum Type { kNone = 0, kBitmap = 1, kMetafile = 2, kIcon = 3 };

    int type = kNone;
    QImage image;

    // A picture's handle is 0 when it holds no image.
    bool HasHandle() const { return !image.isNull(); }
    int WidthHimetric() const;
    int HeightHimetric() const;

    static std::shared_ptr<const StdPicture> Bitmap(const QImage& image);
    static std::shared_ptr<const StdPicture> Icon(const QImage& image);
};

using PicturePtr = std::shared_ptr<const StdPicture>;

// Screen pixels of a HIMETRIC length (96 pixels to the inch), halves to even.
int HimetricToPixels(int himetric);
int PixelsToHimetric(int pixels);

} // namespace ovantis::slider

#pragma once

#include "CDeviceContext.h"
#include "Picture.h"

#include <QVariant>

#include <memory>
#include <vector>

namespace ovantis::slider {

// A picture drawn with transparency: pixels of the mask colour let the destination show
// through. It keeps three contexts: the picture itself, a one-bit mask (white where the
// picture has the mask colour) and a grey copy for a greyed-out look.
class CPicture {
public:
    CDeviceContext* DestinationDC() const { return destination_; }
    void SetDestinationDC(CDeviceContext* destination);
    Colour MaskColor() const { return maskColour_; }
    void SetMaskColor(Colour colour);
    PicturePtr Picture() const { return picture_; }
    // Bitmaps and icons are taken (only bitmaps get masks); other pictures raise error 380.
    void SetPicture(PicturePtr picture);
    const CDeviceContext& hdcSource() const { return source_; }
    const CDeviceContext& MaskDC() const { return mask_; }
    const CDeviceContext& GreyDC() const { return grey_; }

    // Draws the picture (or its grey copy) at (x, y); the options must be Booleans when
    // given (error 380 otherwise).
    void MaskBlt(std::int16_t destX, std::int16_t destY, const QVariant& transparent = {}, const QVariant& grayOut = {});

    void RebuildMasks();

private:
    CDeviceContext* destination_ = nullptr;
    Colour maskColour_ = 0;
    PicturePtr picture_;
    CDeviceContext source_, mask_, grey_;
    BitmapHandle sourceBitmap_;
    int width_ = 0, height_ = 0;
};

// A collection of transparent pictures, indexed from 1.
class CMaskBlt {
public:
    std::vector<std::unique_ptr<CPicture>>& Pictures() { return pictures_; }
    CPicture& Item(int index) { return *pictures_.at(std::size_t(index - 1)); }
    CPicture& AddPicture(CDeviceContext* destination, PicturePtr picture = {}, Colour maskColour = 0);

private:
    std::vector<std::unique_ptr<CPicture>> pictures_;
};

} // namespace ovantis::slider

/*
 * Prepares a picture for drawing onto a destination context and draws it there. For a bitmap,
 * RebuildMasks copies it into a source context and builds a monochrome mask that is white where
 * the mask colour is, plus a grey copy whose other pixels are mapped to button colours. MaskBlt
 * copies the picture or its grey copy plainly, or transparently through the mask. Masks are
 * rebuilt whenever the destination, mask colour or bitmap picture changes; CMaskBlt owns the
 * pictures it adds and returns references to them.
 */
#include "CPicture.h"

#include "ControlError.h"

namespace ovantis::slider {
namespace {

// An absent option counts as false; a value of any type other than bool throws
// kInvalidPropertyValue.
bool OptionIsTrue(const QVariant& option)
{
    if (!option.isValid())
        return false;
    if (option.typeId() != QMetaType::Bool)
        throw ControlError(kInvalidPropertyValue);
    return option.toBool();
}

} // namespace

void CPicture::SetDestinationDC(CDeviceContext* destination)
{
    destination_ = destination;
    RebuildMasks();
}

void CPicture::SetMaskColor(Colour colour)
{
    maskColour_ = colour;
    RebuildMasks();
}

void CPicture::SetPicture(PicturePtr picture)
{
    // Only bitmaps and icons are accepted and an empty pointer clears the picture; icons get no
    // masks.
    if (picture && picture->type != StdPicture::kBitmap && picture->type != StdPicture::kIcon)
        throw ControlError(kInvalidPropertyValue);
    picture_ = std::move(picture);
    if (picture_ && picture_->type == StdPicture::kBitmap)
        RebuildMasks();
}

void CPicture::RebuildMasks()
{
    if (!picture_ || picture_->type != StdPicture::kBitmap || !destination_)
        return;
    const Colour face = TranslateColor(kButtonFace);
    const Colour highlight = TranslateColor(kButtonHighlight);
    const Colour shadow = TranslateColor(kButtonShadow);

    width_ = picture_->image.width();
    height_ = picture_->image.height();
    // The picture's pixels as 32-bit RGB at scale 1, so the loops below address them in logical
    // coordinates.
    sourceBitmap_ = std::make_shared<Bitmap>(Bitmap{picture_->image.convertToFormat(QImage::Format_RGB32), false});
    source_.CreateCompatibleDC(destination_);
    source_.SelectObject(sourceBitmap_);
    mask_.CreateCompatibleDC(destination_);
    mask_.SelectObject(CreateMonochromeBitmap(width_, height_));
    grey_.CreateCompatibleDC(&source_);
    grey_.SelectObject(CreateCompatibleBitmap(width_, height_));
    // The grey copy starts as the picture itself.
    grey_.BitBlt(0, 0, width_, height_, source_, 0, 0, kSrcCopy);

    for (int x = 0; x < width_; ++x) {
        for (int y = 0; y < height_; ++y) {
            const Colour pixel = source_.GetPixel(x, y);
            // An exact match with the stored mask colour; such pixels turn white in the mask and
            // keep their colour in the grey copy.
            if (pixel == maskColour_) {
                mask_.SetPixel(x, y, kWhite);
                continue; // the grey copy keeps the picture's colour
            }
            mask_.SetPixel(x, y, 0);
            // White becomes the button face, silver the highlight and every other colour the
            // shadow.
            grey_.SetPixel(x, y, pixel == kWhite ? face : pixel == kSilver ? highlight : shadow);
        }
    }
}

void CPicture::MaskBlt(std::int16_t destX, std::int16_t destY, const QVariant& transparent, const QVariant& grayOut)
{
    if (!destination_ || !source_.SelectedBitmap())
        return; // nothing to draw from or onto: the options are not even looked at
    const bool isTransparent = OptionIsTrue(transparent);
    const bool isGrey = OptionIsTrue(grayOut);
    const CDeviceContext& image = isGrey ? grey_ : source_;
    // XOR, AND, XOR: where the mask is white the AND keeps background ^ image, and the second XOR
    // leaves the background. Elsewhere the AND clears to black and the second XOR leaves the
    // image. White background and black text make the monochrome mask copy as white and black.
    if (isTransparent) {
        const Colour oldBackground = destination_->SetBkColor(kWhite);
        const Colour oldText = destination_->SetTextColor(0);
        destination_->BitBlt(destX, destY, width_, height_, image, 0, 0, kSrcInvert);
        destination_->BitBlt(destX, destY, width_, height_, mask_, 0, 0, kSrcAnd);
        destination_->BitBlt(destX, destY, width_, height_, image, 0, 0, kSrcInvert);
        destination_->SetBkColor(oldBackground);
        destination_->SetTextColor(oldText);
    } else {
        destination_->BitBlt(destX, destY, width_, height_, image, 0, 0, kSrcCopy);
    }
    // The source context gives its bitmap back: the next draw needs a rebuild, which
    // setting the destination provides.
    source_.SelectObject(BitmapHandle());
}

// The mask colour and destination are set before the picture, so the single rebuild in SetPicture
// sees both; a rejected picture throws before anything is added.
CPicture& CMaskBlt::AddPicture(CDeviceContext* destination, PicturePtr picture, Colour maskColour)
{
    auto added = std::make_unique<CPicture>();
    added->SetMaskColor(maskColour);
    added->SetDestinationDC(destination);
    added->SetPicture(std::move(picture));
    pictures_.push_back(std::move(added));
    return *pictures_.back();
}

} // namespace ovantis::slider

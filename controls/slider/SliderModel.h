/*
 * Declares the slider's property model: inline getters over plain fields, and setters that
 * validate, store and report through a SliderEvents reference held for the model's life. The
 * painter draws from the getters, StoredValue and ThumbHolder. Fields start at a fresh control's
 * defaults. The thumb's mask colour and picture live in holder_, whose single entry the
 * constructor creates.
 */
#pragma once

#include "SliderEvents.h"
#include "SliderTypes.h"
#include "draw/CPicture.h"
#include "draw/Colors.h"
#include "draw/Picture.h"

#include <QFont>

namespace ovantis::slider {

class PropertyBag;

// The slider's properties with their validation, defaults, notifications and storage.
// Writes that break a rule throw ControlError (32001, or &H8004000B with its message);
// after an error nothing has changed.
class SliderModel {
public:
    // The model keeps only a reference to events, which must therefore outlive it.
    explicit SliderModel(SliderEvents& events);

    // The defaults of a control that its host has just placed.
    void InitProperties(const QFont& ambientFont);
    void ReadProperties(const PropertyBag& bag, const QFont& ambientFont);
    void WriteProperties(PropertyBag& bag) const;

    std::int32_t BevelInner() const { return bevelInner_; }
    void SetBevelInner(std::int32_t value);
    Colour BackColor() const { return backColour_; }
    void SetBackColor(Colour value);
    std::int32_t BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(std::int32_t value);
    std::int32_t BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(std::int32_t value);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    double LargeChange() const { return largeChange_; }
    void SetLargeChange(double value);
    double SmallChange() const { return smallChange_; }
    void SetSmallChange(double value);
    double Max() const { return max_; }
    void SetMax(double value);
    double Min() const { return min_; }
    void SetMin(double value);
    std::int32_t OLEDropMode() const { return oleDropMode_; }
    void SetOLEDropMode(std::int32_t value);
    std::int32_t Orientation() const { return orientation_; }
    void SetOrientation(std::int32_t value);
    bool ShowTrack() const { return showTrack_; }
    void SetShowTrack(bool value);
    Colour ThumbColor() const { return thumbColour_; }
    void SetThumbColor(Colour value);
    std::int32_t ThumbHeight() const { return thumbHeight_; }
    void SetThumbHeight(std::int32_t value);
    // Both thumb-picture accessors read through the holder, which owns the mask colour and the
    // picture.
    Colour ThumbMaskColor() const { return ThumbHolder().MaskColor(); }
    void SetThumbMaskColor(Colour value);
    PicturePtr ThumbPicture() const { return ThumbHolder().Picture(); }
    void SetThumbPicture(PicturePtr value);
    PicturePtr Picture() const { return picture_; }
    void SetPicture(PicturePtr value);
    std::int32_t PictureAlignment() const { return pictureAlignment_; }
    void SetPictureAlignment(std::int32_t value);
    std::int32_t ThumbStyle() const { return thumbStyle_; }
    void SetThumbStyle(std::int32_t value);
    std::int32_t ThumbWidth() const { return thumbWidth_; }
    void SetThumbWidth(std::int32_t value);
    Colour TickColor() const { return tickColour_; }
    void SetTickColor(Colour value);
    std::int16_t TickCount() const { return tickCount_; }
    void SetTickCount(std::int16_t value);
    std::int16_t TrackMargin() const { return trackMargin_; }
    void SetTrackMargin(std::int16_t value);
    QFont TickFont() const { return tickFont_; }
    void SetTickFont(const QFont& value);
    std::int32_t TickLength() const { return tickLength_; }
    void SetTickLength(std::int32_t value);
    std::int32_t TickLongLength() const { return tickLongLength_; }
    void SetTickLongLength(std::int32_t value);
    std::int32_t TickOrientation() const { return tickOrientation_; }
    void SetTickOrientation(std::int32_t value);
    std::int32_t TickStyle() const { return tickStyle_; }
    void SetTickStyle(std::int32_t value);
    // Read back through the format "####0.##": two decimals at most.
    double Value() const;
    // Stored as given when Min ≤ value ≤ Max, raising Change; ignored otherwise.
    void SetValue(double value);

    // What drawing and input use: the value as stored and the thumb-picture holder.
    double StoredValue() const { return value_; }
    // Input steps store the value directly, without Change or a repaint.
    void StoreValue(double value) { value_ = value; }
    // Relies on the entry the constructor adds; the const overload reaches the same entry through
    // a const_cast on holder_ and hands it back as const.
    CPicture& ThumbHolder() { return *holder_.Pictures().front(); }
    const CPicture& ThumbHolder() const { return *const_cast<CMaskBlt&>(holder_).Pictures().front(); }

    // Gives drawing and input code the same events object the setters report to.
    SliderEvents& Events() { return events_; }

private:
    // The name sent is the same one the property bag uses, such as "ThumbWidth".
    void Notify(const char* name) { events_.PropertyChanged(QString::fromLatin1(name)); }
    void Repaint() { events_.RepaintRequested(); }
    // The rule of most properties: store, notify, repaint.
    template <typename T>
    void StoreNotifyRepaint(T& field, T value, const char* name)
    {
        // The value is stored before notifying, so a PropertyChanged handler that reads the getter
        // sees the new value. Nothing compares it with the old value, so writing an unchanged
        // value still notifies and repaints.
        field = value;
        Notify(name);
        Repaint();
    }
    // Always throws, so setter code after a failed crossing check never runs.
    static void Refuse(const char* message);

    SliderEvents& events_;
    // Holds one picture entry, the thumb's, added in the constructor.
    CMaskBlt holder_;

    std::int32_t bevelInner_ = tsNone;
    Colour backColour_ = kButtonFace;
    std::int32_t bevelOuter_ = tsNone;
    std::int32_t bevelWidth_ = 1;
    bool enabled_ = true;
    double largeChange_ = 1;
    double smallChange_ = 0;
    double max_ = 10;
    double min_ = 0;
    std::int32_t oleDropMode_ = tsOLEDropNone;
    std::int32_t orientation_ = tsHorizontal;
    bool showTrack_ = true;
    Colour thumbColour_ = kButtonFace;
    // With thumbWidth_ below, this makes a horizontal thumb 21 high by 11 wide; SetOrientation
    // swaps the two.
    std::int32_t thumbHeight_ = 21;
    PicturePtr picture_;
    std::int32_t pictureAlignment_ = tsLeftTop;
    std::int32_t thumbStyle_ = tsThumbDefault;
    std::int32_t thumbWidth_ = 11;
    Colour tickColour_ = 0;
    // The setters keep this at 2 or more; ReadProperties does not check it.
    std::int16_t tickCount_ = 11;
    std::int16_t trackMargin_ = 5;
    // Default-constructed until InitProperties or ReadProperties gives it the host's font.
    QFont tickFont_;
    QFont ambientFont_; // the host's, TickFont's default
    std::int32_t tickLength_ = 3;
    std::int32_t tickLongLength_ = 4;
    std::int32_t tickOrientation_ = tsTicksBottomRight;
    std::int32_t tickStyle_ = tsTickStyleTicks;
    double value_ = 0;
};

} // namespace ovantis::slider

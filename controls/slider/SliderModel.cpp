/*
 * Keeps the slider's properties and enforces their rules. Each setter checks its input, stores it,
 * and reports through the SliderEvents it was built with: PropertyChanged with the property's name
 * and RepaintRequested, while SetValue raises Change instead. Depending on the property, a bad
 * value is refused with ControlError, ignored or clamped. ReadProperties and WriteProperties move
 * every stored property except OLEDropMode to and from a PropertyBag under fixed names, each with
 * a fallback default. Reading bypasses the setters' checks and raises no events.
 */
#include "SliderModel.h"

#include "PropertyBag.h"
#include "draw/ControlError.h"
#include "numbers/Numbers.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ovantis::slider {
namespace {

// A picture counts as drawable only when it is present, holds a handle and is a bitmap or an icon;
// for any other non-null picture the setters below keep what they had and only repaint.
bool IsDrawablePicture(const PicturePtr& picture)
{
    return picture && picture->HasHandle() && (picture->type == StdPicture::kBitmap || picture->type == StdPicture::kIcon);
}

// Takes a double so 16-bit and 32-bit properties share one check; every such integer converts
// exactly. A value below the minimum throws kBadValue.
void RequireAtLeast(double value, double minimum)
{
    if (value < minimum)
        throw ControlError(kBadValue);
}

// NaN and the infinities pass no range test, so they are refused before any is made.
void RequireFinite(double value)
{
    if (!std::isfinite(value))
        throw ControlError(kBadValue);
}

} // namespace

// The holder gets exactly one picture entry here, and ThumbHolder() reads the front of that list,
// so this must run before any thumb property is touched.
SliderModel::SliderModel(SliderEvents& events)
    : events_(events)
{
    // The thumb-picture holder's one entry: no picture yet, mask colour white, then black.
    CPicture& entry = holder_.AddPicture(nullptr, {}, kWhite);
    entry.SetMaskColor(0);
    tickLongLength_ = 4;
}

// Crossed limits between paired properties (LargeChange with SmallChange, Max with Min) throw
// kCrossedLimits with the given message; a value bad on its own throws kBadValue instead.
void SliderModel::Refuse(const char* message) { throw ControlError(kCrossedLimits, QString::fromLatin1(message)); }

// ambientFont_ is kept because WriteProperties uses it as TickFont's fallback.
void SliderModel::InitProperties(const QFont& ambientFont)
{
    ambientFont_ = ambientFont;
    tickFont_ = ambientFont;
}

void SliderModel::SetBevelInner(std::int32_t value)
{
    // Values outside tsNone..tsLowered are dropped without an error, unlike ThumbStyle or
    // Orientation, which throw.
    if (value >= tsNone && value <= tsLowered)
        StoreNotifyRepaint(bevelInner_, value, "BevelInner");
}

void SliderModel::SetBackColor(Colour value)
{
    StoreNotifyRepaint(backColour_, value, "BackColor");
}

void SliderModel::SetBevelOuter(std::int32_t value)
{
    if (value >= tsNone && value <= tsLowered)
        StoreNotifyRepaint(bevelOuter_, value, "BevelOuter");
}

void SliderModel::SetBevelWidth(std::int32_t value)
{
    // A negative width is stored as 0 rather than refused.
    StoreNotifyRepaint(bevelWidth_, std::max(value, 0), "BevelWidth");
}

void SliderModel::SetEnabled(bool value)
{
    StoreNotifyRepaint(enabled_, value, "Enabled");
}

// The checks run in this order: not finite, then below SmallChange (kCrossedLimits), then outside
// 0..Max−Min (kBadValue). With Min 0, Max 10 and SmallChange 2, a value of 1 is refused as
// crossing and 12 as out of range. Only PropertyChanged follows; no repaint is requested.
void SliderModel::SetLargeChange(double value)
{
    RequireFinite(value);
    if (value < smallChange_)
        Refuse("LargeChange cannot be Less than SmallChange!");
    if (value < 0 || value > max_ - min_)
        throw ControlError(kBadValue);
    largeChange_ = value;
    Notify("LargeChange");
}

// Mirrors SetLargeChange. With LargeChange 5, a value of 6 crosses it and −1 is a bad value. A
// SmallChange of 0 makes the painter derive the step from the track's pixels instead.
void SliderModel::SetSmallChange(double value)
{
    RequireFinite(value);
    if (value > largeChange_)
        Refuse("SmallChange cannot be greater than LargeChange!");
    if (value < 0 || value > max_ - min_)
        throw ControlError(kBadValue);
    smallChange_ = value;
    Notify("SmallChange");
}

// Max must stay strictly above Min, so a value equal to Min is refused too. A stored value above
// the new Max is pulled down directly: with Min 0 and value 8, SetMax(5) leaves the value at 5
// without a Change event.
void SliderModel::SetMax(double value)
{
    RequireFinite(value);
    if (value <= min_)
        Refuse("Max cannot be Less than Min!");
    max_ = value;
    Notify("Max");
    if (max_ < value_)
        value_ = max_;
    Repaint();
}

// Mirrors SetMax: a stored value below the new Min is raised to it, again without a Change event.
void SliderModel::SetMin(double value)
{
    RequireFinite(value);
    if (value >= max_)
        Refuse("Min cannot be Greater than Max!");
    min_ = value;
    Notify("Min");
    if (min_ > value_)
        value_ = min_;
    Repaint();
}

void SliderModel::SetOLEDropMode(std::int32_t value)
{
    // Stored without any check and without a repaint; the painter does not read it.
    oleDropMode_ = value;
    Notify("OLEDropMode");
}

void SliderModel::SetOrientation(std::int32_t value)
{
    // Setting the current orientation returns before any size exchange or notification.
    if (value == orientation_)
        return;
    if (value != tsHorizontal && value != tsVertical)
        throw ControlError(kBadValue);
    orientation_ = value;
    events_.ExchangeSize();
    // The thumb turns with the control: the default horizontal thumb, 11 wide by 21 high, becomes
    // 21 wide by 11 high, and both dimensions are reported as changed.
    std::swap(thumbWidth_, thumbHeight_);
    Notify("Orientation");
    Notify("ThumbWidth");
    Notify("ThumbHeight");
    Repaint();
}

void SliderModel::SetShowTrack(bool value)
{
    StoreNotifyRepaint(showTrack_, value, "ShowTrack");
}

void SliderModel::SetThumbColor(Colour value)
{
    thumbColour_ = value;
    Repaint();
    Notify("ThumbColor");
}

void SliderModel::SetThumbHeight(std::int32_t value)
{
    // A thumb must be at least one pixel in each direction; 0 or a negative size throws kBadValue.
    RequireAtLeast(value, 1);
    StoreNotifyRepaint(thumbHeight_, value, "ThumbHeight");
}

void SliderModel::SetThumbWidth(std::int32_t value)
{
    RequireAtLeast(value, 1);
    StoreNotifyRepaint(thumbWidth_, value, "ThumbWidth");
}

void SliderModel::SetThumbMaskColor(Colour value)
{
    // The mask colour lives in the thumb-picture holder, not in a field of its own.
    ThumbHolder().SetMaskColor(value);
    Notify("ThumbMaskColor");
    Repaint();
}

void SliderModel::SetThumbPicture(PicturePtr value)
{
    // Clearing the picture returns the thumb to its default size for the current orientation: 11
    // wide by 21 high when horizontal, 21 by 11 when vertical.
    if (!value) {
        ThumbHolder().SetPicture({});
        const bool horizontal = orientation_ == tsHorizontal;
        thumbHeight_ = horizontal ? 21 : 11;
        thumbWidth_ = horizontal ? 11 : 21;
    } else if (IsDrawablePicture(value)) {
        ThumbHolder().SetPicture(value);
        Notify("ThumbPicture");
        // The thumb's size comes from the picture's HIMETRIC dimensions converted to pixels,
        // replacing ThumbWidth and ThumbHeight.
        thumbHeight_ = HimetricToPixels(value->HeightHimetric());
        thumbWidth_ = HimetricToPixels(value->WidthHimetric());
    }
    Repaint();
}

void SliderModel::SetPicture(PicturePtr value)
{
    // A null picture clears the background picture, and a non-drawable one leaves the current one
    // in place; either way the control repaints.
    if (!value) {
        picture_.reset();
    } else if (IsDrawablePicture(value)) {
        picture_ = std::move(value);
        Notify("Picture");
    }
    Repaint();
}

void SliderModel::SetPictureAlignment(std::int32_t value)
{
    StoreNotifyRepaint(pictureAlignment_, value, "PictureAlignment");
}

void SliderModel::SetThumbStyle(std::int32_t value)
{
    // Unlike the bevel styles, an out-of-range thumb style throws kBadValue.
    if (value < tsThumbDefault || value > tsThumbRounded)
        throw ControlError(kBadValue);
    StoreNotifyRepaint(thumbStyle_, value, "ThumbStyle");
}

void SliderModel::SetTickColor(Colour value)
{
    StoreNotifyRepaint(tickColour_, value, "TickColor");
}

void SliderModel::SetTickCount(std::int16_t value)
{
    // At least two ticks are required, one at each end of the track.
    RequireAtLeast(value, 2);
    StoreNotifyRepaint(tickCount_, value, "TickCount");
}

void SliderModel::SetTrackMargin(std::int16_t value)
{
    RequireAtLeast(value, 0);
    StoreNotifyRepaint(trackMargin_, value, "TrackMargin");
}

void SliderModel::SetTickFont(const QFont& value)
{
    tickFont_ = value;
    Notify("TickFont");
    // Only number labels use TickFont, so the other tick styles skip the repaint.
    if (tickStyle_ == tsTickStyleNumbers)
        Repaint();
}

void SliderModel::SetTickLength(std::int32_t value)
{
    RequireAtLeast(value, 1);
    StoreNotifyRepaint(tickLength_, value, "TickLength");
}

void SliderModel::SetTickLongLength(std::int32_t value)
{
    RequireAtLeast(value, 1);
    StoreNotifyRepaint(tickLongLength_, value, "TickLongLength");
}

void SliderModel::SetTickOrientation(std::int32_t value)
{
    StoreNotifyRepaint(tickOrientation_, value, "TickOrientation");
}

void SliderModel::SetTickStyle(std::int32_t value)
{
    if (value >= tsTickStyleTicks && value <= tsTickStyleNumbers)
        StoreNotifyRepaint(tickStyle_, value, "TickStyle");
}

// Rounds through text: 3.14159 is formatted as "3.14" and parsed back as 3.14, while value_ keeps
// full precision.
double SliderModel::Value() const { return LenientNumber(FormatNumber(value_, u"####0.##")); }

// The value is dropped rather than clamped: with Min 0 and Max 10, SetValue(11) keeps the old
// value and raises nothing.
void SliderModel::SetValue(double value)
{
    if (!(value >= min_ && value <= max_)) // NaN is out of every range
        return;
    value_ = value;
    events_.Change();
    Repaint();
}

void SliderModel::ReadProperties(const PropertyBag& bag, const QFont& ambientFont)
{
    // ambientFont_ is set first because it is TickFont's fallback below. Values go straight into
    // the fields without the setters' range checks and without events, so the bag's contents are
    // taken as they are, even Min above Max or a TickCount of 1.
    ambientFont_ = ambientFont;
    auto read = [&bag](const char* name, const QVariant& fallback) { return bag.ReadProperty(QString::fromLatin1(name), fallback); };
    bevelInner_ = read("BevelInner", 0).toInt();
    bevelOuter_ = read("BevelOuter", 0).toInt();
    bevelWidth_ = read("BevelWidth", 1).toInt();
    backColour_ = Colour(read("BackColor", qint64(kButtonFace)).toLongLong());
    enabled_ = read("Enabled", true).toBool();
    largeChange_ = read("LargeChange", 1.0).toDouble();
    smallChange_ = read("SmallChange", 0.0).toDouble();
    max_ = read("Max", 10.0).toDouble();
    min_ = read("Min", 0.0).toDouble();
    orientation_ = read("Orientation", 0).toInt();
    thumbColour_ = Colour(read("ThumbColor", qint64(kButtonFace)).toLongLong());
    thumbHeight_ = read("ThumbHeight", 21).toInt();
    thumbStyle_ = read("ThumbStyle", 0).toInt();
    thumbWidth_ = read("ThumbWidth", 11).toInt();
    tickColour_ = Colour(read("TickColor", 0).toLongLong());
    tickCount_ = std::int16_t(read("TickCount", 11).toInt());
    tickFont_ = read("TickFont", ambientFont).value<QFont>();
    tickLength_ = read("TickLength", 3).toInt();
    tickLongLength_ = read("TickLongLength", 4).toInt();
    tickOrientation_ = read("TickOrientation", 0).toInt();
    tickStyle_ = read("TickStyle", 0).toInt();
    value_ = read("Value", 0.0).toDouble();
    showTrack_ = read("ShowTrack", true).toBool();
    trackMargin_ = std::int16_t(read("TrackMargin", 5).toInt());
    // The thumb's mask colour and picture go into the holder. Unlike SetThumbPicture, reading a
    // picture here does not resize the thumb; ThumbWidth and ThumbHeight are read on their own
    // above.
    ThumbHolder().SetMaskColor(Colour(read("ThumbMaskColor", qint64(kButtonFace)).toLongLong()));
    ThumbHolder().SetPicture(read("ThumbPicture", QVariant::fromValue(PicturePtr())).value<PicturePtr>());
    picture_ = read("Picture", QVariant::fromValue(PicturePtr())).value<PicturePtr>();
    pictureAlignment_ = read("PictureAlignment", 0).toInt();
}

void SliderModel::WriteProperties(PropertyBag& bag) const
{
    // Each property is written under the same name ReadProperties uses, and with the same fallback
    // for every property except ThumbMaskColor, whose fallback here is an empty QVariant.
    auto write = [&bag](const char* name, const QVariant& value, const QVariant& fallback) {
        bag.WriteProperty(QString::fromLatin1(name), value, fallback);
    };
    write("BevelInner", bevelInner_, 0);
    write("BevelOuter", bevelOuter_, 0);
    write("BevelWidth", bevelWidth_, 1);
    write("BackColor", qint64(backColour_), qint64(kButtonFace));
    write("Enabled", enabled_, true);
    write("LargeChange", largeChange_, 1.0);
    write("SmallChange", smallChange_, 0.0);
    write("Max", max_, 10.0);
    write("Min", min_, 0.0);
    write("Orientation", orientation_, 0);
    write("ThumbColor", qint64(thumbColour_), qint64(kButtonFace));
    write("ThumbHeight", thumbHeight_, 21);
    write("ThumbStyle", thumbStyle_, 0);
    write("ThumbWidth", thumbWidth_, 11);
    write("TickColor", qint64(tickColour_), qint64(0));
    write("TickCount", tickCount_, 11);
    write("TickFont", tickFont_, ambientFont_);
    write("TickLength", tickLength_, 3);
    write("TickLongLength", tickLongLength_, 4);
    write("TickOrientation", tickOrientation_, 0);
    write("TickStyle", tickStyle_, 0);
    write("Value", value_, 0.0);
    write("ShowTrack", showTrack_, true);
    write("TrackMargin", trackMargin_, 5);
    write("ThumbMaskColor", qint64(ThumbMaskColor()), QVariant());
    write("Picture", QVariant::fromValue(picture_), QVariant::fromValue(PicturePtr()));
    write("PictureAlignment", pictureAlignment_, 0);
    write("ThumbPicture", QVariant::fromValue(ThumbPicture()), QVariant::fromValue(PicturePtr()));
}

} // namespace ovantis::slider

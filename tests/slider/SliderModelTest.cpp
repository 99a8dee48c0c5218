/*
 * Checks SliderModel's property rules. These cover the defaults, the errors for crossed or bad
 * values, how Value is stored and clamped, and the thumb swap on turning. They also cover which
 * pictures are kept and the order of saving to and loading from a property bag. Refusals are
 * ControlError objects with a number and a description, and ExpectError checks both after a write.
 * The recorder keeps events, notifications, repaints and orientation exchanges, so the tests can
 * show which writes report and which stay silent, as loading does.
 */
#include "PropertyBag.h"
#include "SliderModel.h"
#include "draw/ControlError.h"

#include "SliderRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace ovantis::slider;

namespace {

class SliderModelTest : public testing::Test {
protected:
    SliderRecorder events;
    SliderModel model{events};

    // Runs the write and fails if it returns normally. A ControlError must carry the given number
    // and description; any other exception escapes and fails the test.
    template <typename Write>
    void ExpectError(Write write, long number, const char* message = "")
    {
        try {
            write();
            ADD_FAILURE() << "no error";
        } catch (const ControlError& error) {
            EXPECT_EQ(error.Number(), number);
            EXPECT_EQ(error.Description().toStdString(), message);
        }
    }
};

} // namespace

TEST_F(SliderModelTest, ANewControlHasItsDefaults)
{
    EXPECT_EQ(model.Value(), 0);
    EXPECT_EQ(model.Min(), 0);
    EXPECT_EQ(model.Max(), 10);
    EXPECT_EQ(model.LargeChange(), 1);
    EXPECT_EQ(model.SmallChange(), 0);
    EXPECT_EQ(model.TickCount(), 11);
    EXPECT_EQ(model.ThumbWidth(), 11);
    EXPECT_EQ(model.ThumbHeight(), 21);
    EXPECT_EQ(model.TrackMargin(), 5);
    EXPECT_EQ(model.BackColor(), kButtonFace);
    EXPECT_EQ(model.ThumbMaskColor(), 0) << "white first, then black";
    EXPECT_EQ(model.TickLongLength(), 4);
    EXPECT_TRUE(model.ShowTrack());
}

TEST_F(SliderModelTest, RangeAndStepRulesRaiseTheirErrors)
{
    // Equal limits are refused too: Max 0 equals Min 0, and Min 10 equals Max 10.
    ExpectError([&] { model.SetMax(0); }, kCrossedLimits, "Max cannot be Less than Min!");
    ExpectError([&] { model.SetMin(10); }, kCrossedLimits, "Min cannot be Greater than Max!");
    // SmallChange 2 passes the LargeChange of 1. After SmallChange 0.5, a LargeChange of 0.25
    // falls below it.
    ExpectError([&] { model.SetSmallChange(2); }, kCrossedLimits, "SmallChange cannot be greater than LargeChange!");
    model.SetSmallChange(0.5);
    ExpectError([&] { model.SetLargeChange(0.25); }, kCrossedLimits, "LargeChange cannot be Less than SmallChange!");
    // LargeChange 11 exceeds the range of 10, and a negative SmallChange is refused. Both count as
    // bad values, not as crossed limits.
    ExpectError([&] { model.SetLargeChange(11); }, kBadValue);
    ExpectError([&] { model.SetSmallChange(-1); }, kBadValue);
    const struct {
        const char* name;
        std::function<void()> write;
    } bad[] = {
        {"ThumbHeight", [&] { model.SetThumbHeight(0); }},   {"ThumbWidth", [&] { model.SetThumbWidth(-3); }},
        {"TickCount", [&] { model.SetTickCount(1); }},       {"TrackMargin", [&] { model.SetTrackMargin(-1); }},
        {"TickLength", [&] { model.SetTickLength(0); }},     {"TickLongLength", [&] { model.SetTickLongLength(0); }},
        {"ThumbStyle", [&] { model.SetThumbStyle(6); }},     {"Orientation", [&] { model.SetOrientation(2); }},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.name);
        ExpectError(b.write, kBadValue);
    }
    // The refused writes left the defaults in place.
    EXPECT_EQ(model.ThumbHeight(), 21);
    EXPECT_EQ(model.TickCount(), 11);
    EXPECT_EQ(model.Orientation(), tsHorizontal);

    model.SetMax(3); // narrowing the range below LargeChange later is accepted
    EXPECT_EQ(model.LargeChange(), 1);
}

TEST_F(SliderModelTest, ValueWrites)
{
    // 10.5 lies outside 0..10 and is dropped without an error.
    model.SetValue(10.5);
    EXPECT_EQ(model.Value(), 0);
    EXPECT_TRUE(events.events.isEmpty()) << "an out-of-range Value is ignored without Change";
    model.SetValue(3.14159);
    // Value reads back rounded to two decimals, while StoredValue keeps the full 3.14159.
    EXPECT_DOUBLE_EQ(model.Value(), 3.14);
    EXPECT_DOUBLE_EQ(model.StoredValue(), 3.14159);
    model.SetValue(3.14159);
    EXPECT_EQ(events.events, QStringList({"Change", "Change"})) << "the same value raises Change again";
    EXPECT_TRUE(events.notified.isEmpty()) << "Value is not notified";

    model.SetValue(8);
    events.events.clear();
    // Lowering Max below the stored 8 pulls the value down to 5.
    model.SetMax(5);
    EXPECT_EQ(model.Value(), 5);
    EXPECT_TRUE(events.events.isEmpty()) << "clamping by Max raises no Change";
    model.SetMin(4);
    EXPECT_EQ(model.Value(), 5) << "a Min below Value leaves it";
}

TEST_F(SliderModelTest, OrientationTurnsTheControl)
{
    // Writing the current orientation does nothing. A real switch swaps ThumbWidth and ThumbHeight
    // and notifies all three properties in this order.
    model.SetOrientation(tsHorizontal);
    EXPECT_EQ(events.exchanges, 0) << "the same orientation changes nothing";
    model.SetOrientation(tsVertical);
    EXPECT_EQ(events.exchanges, 1);
    EXPECT_EQ(model.ThumbWidth(), 21);
    EXPECT_EQ(model.ThumbHeight(), 11);
    EXPECT_EQ(events.notified, QStringList({"Orientation", "ThumbWidth", "ThumbHeight"}));

    // After a width of 30 and an empty thumb picture, the size reads the swapped defaults again,
    // 21 by 11.
    model.SetThumbWidth(30);
    model.SetThumbPicture({});
    EXPECT_EQ(model.ThumbWidth(), 21);
    EXPECT_EQ(model.ThumbHeight(), 11);
}

TEST_F(SliderModelTest, PicturesAndIgnoredWrites)
{
    QImage image(14, 9, QImage::Format_RGB32);
    image.fill(Qt::red);
    // A thumb picture sets the thumb's size to that of its image, 14 by 9.
    model.SetThumbPicture(StdPicture::Bitmap(image));
    EXPECT_EQ(model.ThumbWidth(), 14);
    EXPECT_EQ(model.ThumbHeight(), 9);
    model.SetThumbPicture(std::make_shared<const StdPicture>(StdPicture{StdPicture::kBitmap, QImage()}));
    EXPECT_EQ(model.ThumbWidth(), 14) << "a picture without handle changes nothing";
    model.SetPicture(std::make_shared<const StdPicture>(StdPicture{StdPicture::kMetafile, image}));
    EXPECT_FALSE(model.Picture()) << "only bitmaps and icons are kept";
    model.SetPicture(StdPicture::Icon(image));
    EXPECT_TRUE(model.Picture());

    // Out-of-range enumerations and a negative bevel width are not refused; they are replaced by
    // the values the expectations show.
    model.SetBevelInner(3);
    model.SetTickStyle(2);
    EXPECT_EQ(model.BevelInner(), tsNone);
    EXPECT_EQ(model.TickStyle(), tsTickStyleTicks);
    model.SetBevelWidth(-4);
    EXPECT_EQ(model.BevelWidth(), 0);
}

TEST_F(SliderModelTest, SavesAndLoadsInTheirOrders)
{
    model.SetMax(30);
    model.SetMin(5);
    model.SetValue(12.5);
    model.SetThumbStyle(tsThumbRounded);
    MemoryPropertyBag bag;
    model.WriteProperties(bag);
    EXPECT_EQ(bag.writeOrder, QStringList({"BevelInner", "BevelOuter", "BevelWidth", "BackColor", "Enabled",
                                           "LargeChange", "SmallChange", "Max", "Min", "Orientation", "ThumbColor",
                                           "ThumbHeight", "ThumbStyle", "ThumbWidth", "TickColor", "TickCount",
                                           "TickFont", "TickLength", "TickLongLength", "TickOrientation", "TickStyle",
                                           "Value", "ShowTrack", "TrackMargin", "ThumbMaskColor", "Picture",
                                           "PictureAlignment", "ThumbPicture"}));
    EXPECT_TRUE(bag.values.contains("ThumbMaskColor")) << "stored even at its default";
    EXPECT_FALSE(bag.values.contains("TickCount")) << "a default may be left out";

    // SetTickCount refuses 1, yet ReadProperties accepts it below.
    bag.values.insert("TickCount", 1); // a stored layout is taken as it stands
    SliderRecorder otherEvents;
    SliderModel loaded(otherEvents);
    loaded.ReadProperties(bag, QFont());
    EXPECT_EQ(loaded.Max(), 30);
    EXPECT_EQ(loaded.Min(), 5);
    EXPECT_DOUBLE_EQ(loaded.StoredValue(), 12.5);
    EXPECT_EQ(loaded.ThumbStyle(), tsThumbRounded);
    EXPECT_EQ(loaded.TickCount(), 1);
    // Loading raises no events and requests no repaint.
    EXPECT_TRUE(otherEvents.events.isEmpty());
    EXPECT_EQ(otherEvents.repaints, 0);

    MemoryPropertyBag empty;
    SliderModel fresh(otherEvents);
    fresh.ReadProperties(empty, QFont());
    // A new control's mask default is 0, yet loading without the key falls back to the button
    // face.
    EXPECT_EQ(fresh.ThumbMaskColor(), kButtonFace) << "a store without the key loads the button face";
}

TEST_F(SliderModelTest, NonNumbersAreRefused)
{
    // Each of the four range properties refuses NaN and both infinities as bad values, and keeps
    // its default without notifying.
    const double nan = std::numeric_limits<double>::quiet_NaN(), infinity = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        std::function<void(double)> write;
    } writes[] = {
        {"Min", [&](double v) { model.SetMin(v); }},
        {"Max", [&](double v) { model.SetMax(v); }},
        {"SmallChange", [&](double v) { model.SetSmallChange(v); }},
        {"LargeChange", [&](double v) { model.SetLargeChange(v); }},
    };
    for (const auto& w : writes)
        for (const double bad : {nan, infinity, -infinity}) {
            SCOPED_TRACE(testing::Message() << w.name << " " << bad);
            ExpectError([&] { w.write(bad); }, kBadValue);
        }
    EXPECT_EQ(model.Min(), 0);
    EXPECT_EQ(model.Max(), 10);
    EXPECT_EQ(model.SmallChange(), 0);
    EXPECT_EQ(model.LargeChange(), 1);
    EXPECT_TRUE(events.notified.isEmpty());

    model.SetValue(nan);
    EXPECT_EQ(model.StoredValue(), 0) << "a NaN Value is out of range and ignored";
    EXPECT_TRUE(events.events.isEmpty()) << "without Change";
}

TEST_F(SliderModelTest, TickFontIsSavedWithTheAmbientFontAsItsDefault)
{
    const QFont ambient(QStringLiteral("DejaVu Sans"), 9);
    // InitProperties makes the ambient font the tick font's default for saving.
    model.InitProperties(ambient);
    MemoryPropertyBag bag;
    model.WriteProperties(bag);
    EXPECT_FALSE(bag.values.contains("TickFont")) << "the ambient font is the default: a store may leave it out";

    QFont larger = ambient;
    larger.setPointSize(14);
    model.SetTickFont(larger);
    model.WriteProperties(bag);
    EXPECT_EQ(bag.values.value("TickFont").value<QFont>(), larger);

    SliderRecorder otherEvents;
    SliderModel loaded(otherEvents);
    MemoryPropertyBag withoutFont;
    // Loading from a bag without TickFont takes the ambient font passed to ReadProperties.
    loaded.ReadProperties(withoutFont, ambient);
    EXPECT_EQ(loaded.TickFont(), ambient);
    loaded.WriteProperties(withoutFont);
    EXPECT_FALSE(withoutFont.values.contains("TickFont")) << "a loaded control keeps the host's font as the default";
}

TEST_F(SliderModelTest, LoadsInItsOrder)
{
    // A store that remembers the order of the reads.
    struct RecordingBag : MemoryPropertyBag {
        // ReadProperty is const, hence the mutable list. Each name is recorded before the base bag
        // answers.
        QVariant ReadProperty(const QString& name, const QVariant& defaultValue) const override
        {
            readOrder << name;
            return MemoryPropertyBag::ReadProperty(name, defaultValue);
        }
        mutable QStringList readOrder;
    } bag;
    model.ReadProperties(bag, QFont());
    // The read order matches the write order except at the end, where ThumbPicture is read before
    // Picture and PictureAlignment but written after them.
    EXPECT_EQ(bag.readOrder, QStringList({"BevelInner", "BevelOuter", "BevelWidth", "BackColor", "Enabled",
                                          "LargeChange", "SmallChange", "Max", "Min", "Orientation", "ThumbColor",
                                          "ThumbHeight", "ThumbStyle", "ThumbWidth", "TickColor", "TickCount",
                                          "TickFont", "TickLength", "TickLongLength", "TickOrientation", "TickStyle",
                                          "Value", "ShowTrack", "TrackMargin", "ThumbMaskColor", "ThumbPicture",
                                          "Picture", "PictureAlignment"}));
}

#include "SliderModel.h"
#include "SliderPainter.h"

#include "SliderRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace ovantis::slider;

namespace {

constexpr Colour kBack = 0x102030, kThumb = 0x00C0FF, kTick = 0x0000FF;

class SliderPainterTest : public testing::Test {
protected:
    SliderPainterTest()
    {
        model.SetBackColor(kBack);
        model.SetThumbColor(kThumb);
        model.SetTickColor(kTick);
    }
    void Paint(int width = 200, int height = 25, bool focus = false)
    {
        image = SliderPainter::Repaint(model, layout, width, height, focus);
    }
    Colour At(int x, int y) const { return FromRgb(image.pixel(x, y)); }
    // A thumb that draws nothing: a picture of the thumb's size all in the mask colour.
    void HideThumb()
    {
        QImage blank(model.ThumbWidth(), model.ThumbHeight(), QImage::Format_RGB32);
        blank.fill(Qt::black);
        model.SetThumbMaskColor(0);
        model.SetThumbPicture(StdPicture::Bitmap(blank));
    }

    SliderRecorder events;
    SliderModel model{events};
    SliderLayout layout;
    QImage image;
    const Colour highlight = TranslateColor(kButtonHighlight), shadow = TranslateColor(kButtonShadow),
                 dark = TranslateColor(kDarkShadow), face = TranslateColor(kButtonFace);
};

} // namespace

TEST_F(SliderPainterTest, DefaultLayoutOfA200By25Slider)
{
    Paint();
    EXPECT_EQ(layout.m_TrackStart, 5);
    EXPECT_EQ(layout.m_TrackEnd, 195);
    EXPECT_DOUBLE_EQ(layout.m_StepValue, 10.0 / 189);
    EXPECT_DOUBLE_EQ(layout.m_StepPixels, 179.0 / 189);
    EXPECT_DOUBLE_EQ(layout.m_TickSpacing, 17.9);
    EXPECT_EQ(layout.m_ThumbLeft, 5);
    EXPECT_EQ(layout.m_ThumbTop, 2);
    model.SetValue(10);
    Paint();
    EXPECT_EQ(layout.m_ThumbLeft, 184);

    // The track band: rows 10 … 13 (shadow, dark shadow, face, highlight) between the thumb and the end.
    model.SetValue(0);
    Paint();
    const int x = 100;
    EXPECT_EQ(At(x, 9), kBack);
    EXPECT_EQ(At(x, 10), shadow);
    EXPECT_EQ(At(x, 11), dark);
    EXPECT_EQ(At(x, 12), face);
    EXPECT_EQ(At(x, 13), highlight);
    EXPECT_EQ(At(x, 14), kBack);
    EXPECT_EQ(At(194, 11), highlight) << "the right end of the groove";
}

TEST_F(SliderPainterTest, BevelsMoveTheTrackAndThePicture)
{
    model.SetBevelOuter(tsRaised);
    model.SetBevelWidth(2);
    Paint();
    EXPECT_EQ(layout.m_TrackStart, 9);
    EXPECT_EQ(layout.m_TrackEnd, 191);
    EXPECT_EQ(At(0, 10), highlight) << "outer ring, left edge";
    EXPECT_EQ(At(1, 10), highlight);
    EXPECT_EQ(At(199, 10), shadow) << "right edge";
    EXPECT_EQ(At(100, 24), shadow) << "bottom edge";
    EXPECT_EQ(At(199, 0), shadow) << "the right top corner takes pen B";

    model.SetBevelOuter(tsLowered);
    Paint();
    EXPECT_EQ(At(0, 10), shadow);
    EXPECT_EQ(At(199, 10), highlight);

    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    model.SetPicture(StdPicture::Bitmap(red));
    HideThumb();
    model.SetShowTrack(false);
    model.SetTickOrientation(tsTicksNone);
    Paint();
    EXPECT_EQ(At(2, 2), 0x0000FF) << "the picture moves in by the bevel width only";
    EXPECT_EQ(At(11, 11), 0x0000FF);
    EXPECT_NE(At(12, 12), 0x0000FF);
}

TEST_F(SliderPainterTest, PictureAlignments)
{
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    model.SetPicture(StdPicture::Bitmap(red));
    HideThumb();
    model.SetShowTrack(false);
    model.SetTickOrientation(tsTicksNone);
    const int SW = 200, SH = 25;
    const struct {
        int alignment, x, y, w, h;
    } cases[] = {
        {tsLeftTop, 0, 0, 10, 10},       {tsLeftMiddle, 0, 8, 10, 10},    {tsLeftBottom, 0, 15, 10, 10},
        {tsRightTop, 190, 0, 10, 10},    {tsRightMiddle, 190, 8, 10, 10}, {tsRightBottom, 190, 15, 10, 10},
        {tsCenterTop, 95, 0, 10, 10},    {tsCenterMiddle, 95, 8, 10, 10}, {tsCenterBottom, 95, 15, 10, 10},
        {tsStretched, 0, 0, SW, SH},     {42, 0, 0, 10, 10},
    };
    for (const auto& c : cases) {
        model.SetPictureAlignment(c.alignment);
        Paint(SW, SH);
        SCOPED_TRACE(c.alignment);
        EXPECT_EQ(At(c.x, c.y), 0x0000FF);
        EXPECT_EQ(At(c.x + c.w - 1, c.y + c.h - 1), 0x0000FF);
        if (c.x > 0) {
            EXPECT_EQ(At(c.x - 1, c.y), kBack);
        }
        if (c.y + c.h < SH) {
            EXPECT_EQ(At(c.x, c.y + c.h), kBack);
        }
    }
    model.SetPictureAlignment(tsTiled);
    Paint(SW, SH);
    EXPECT_EQ(At(199, 24), 0x0000FF) << "tiles cover the whole control";
}

TEST_F(SliderPainterTest, TicksOnEachSide)
{
    HideThumb();
    model.SetShowTrack(false);
    // Near side: all ticks hang from d' = 22 - 4 = 18; ends 4 long, inner ones 3.
    model.SetTickOrientation(tsTicksBottomRight);
    Paint();
    EXPECT_EQ(At(10, 18), kTick);
    EXPECT_EQ(At(10, 21), kTick);
    EXPECT_EQ(At(10, 22), kBack);
    EXPECT_EQ(At(10, 17), kBack);
    EXPECT_EQ(At(28, 18), kTick) << "first inner tick at 10.5 + 17.9";
    EXPECT_EQ(At(28, 20), kTick);
    EXPECT_EQ(At(28, 21), kBack);
    EXPECT_EQ(At(190, 21), kTick) << "the last end tick at 189.5";
    EXPECT_EQ(At(10, 3), kBack) << "nothing on the far side";

    // Far side: end ticks from c - 1 = 2, inner ones from c = 3.
    model.SetTickOrientation(tsTicksTopLeft);
    Paint();
    EXPECT_EQ(At(10, 2), kTick);
    EXPECT_EQ(At(10, 5), kTick);
    EXPECT_EQ(At(10, 6), kBack);
    EXPECT_EQ(At(28, 2), kBack);
    EXPECT_EQ(At(28, 3), kTick);
    EXPECT_EQ(At(28, 5), kTick);
    EXPECT_EQ(At(10, 20), kBack);

    model.SetTickOrientation(tsTicksBoth);
    Paint();
    EXPECT_EQ(At(10, 2), kTick);
    EXPECT_EQ(At(10, 18), kTick);
    for (const int none : {int(tsTicksNone), 7}) {
        model.SetTickOrientation(none);
        Paint();
        EXPECT_EQ(At(10, 2), kBack);
        EXPECT_EQ(At(10, 18), kBack);
    }
}

TEST_F(SliderPainterTest, ThumbOutlinesOfEveryShape)
{
    model.SetShowTrack(false);
    model.SetTickOrientation(tsTicksNone);
    const Colour HL = highlight, DK = dark, SH = shadow, F = kThumb, B = kBack;
    // Horizontal thumb at L 5, T 2, W 11, H 21.
    const struct {
        int style;
        std::vector<std::tuple<int, int, Colour>> pixels;
    } horizontal[] = {
        {tsThumbNormal, {{5, 10, HL}, {10, 2, HL}, {15, 10, DK}, {10, 22, DK}, {5, 22, DK}, {14, 10, SH}, {10, 21, SH}, {10, 10, F}}},
        {tsThumbDownRight, {{5, 2, HL}, {14, 2, HL}, {5, 16, HL}, {15, 10, DK}, {14, 10, SH}, {10, 10, F}, {6, 18, HL}, {10, 22, DK}, {5, 22, B}, {12, 20, DK}, {12, 19, SH}}},
        {tsThumbUpLeft, {{5, 22, DK}, {5, 10, HL}, {15, 22, DK}, {15, 10, DK}, {14, 10, SH}, {10, 10, F}, {5, 3, B}}},
        {tsThumbLined, {{5, 2, HL}, {6, 3, HL}, {5, 10, HL}, {15, 10, DK}, {10, 22, DK}, {14, 10, SH}, {10, 5, DK}, {11, 5, HL}, {8, 10, F}}},
        {tsThumbRounded, {{5, 2, B}, {15, 2, B}, {5, 22, B}, {15, 22, B}, {10, 2, DK}, {10, 3, HL}, {5, 10, DK}, {6, 10, HL},
                          {7, 10, HL}, {15, 10, DK}, {14, 10, SH}, {13, 10, SH}, {10, 22, DK}, {10, 21, SH}, {10, 10, F}}},
    };
    for (const auto& c : horizontal) {
        model.SetThumbStyle(c.style);
        Paint();
        ASSERT_EQ(layout.m_ThumbLeft, 5);
        ASSERT_EQ(layout.m_ThumbTop, 2);
        for (const auto& [x, y, colour] : c.pixels)
            EXPECT_EQ(At(x, y), colour) << "style " << c.style << " at " << x << "," << y;
    }

    // Vertical 25 × 200: thumb 21 wide and 11 high, at L 2, T 184 at Min.
    model.SetOrientation(tsVertical);
    const struct {
        int style;
        std::vector<std::tuple<int, int, Colour>> pixels;
    } vertical[] = {
        {tsThumbNormal, {{2, 189, HL}, {10, 184, HL}, {22, 189, DK}, {10, 194, DK}, {21, 189, SH}, {10, 193, SH}, {10, 189, F}}},
        {tsThumbDownRight, {{2, 184, HL}, {2, 193, HL}, {10, 184, HL}, {10, 194, DK}, {10, 193, SH}, {8, 189, F}}},
        {tsThumbUpLeft, {{22, 189, DK}, {10, 184, HL}, {10, 194, DK}, {21, 189, SH}, {12, 189, F}}},
        {tsThumbLined, {{2, 184, HL}, {3, 185, HL}, {22, 189, DK}, {10, 194, DK}, {21, 189, SH}, {10, 189, DK}, {10, 190, HL}}},
        {tsThumbRounded, {{2, 184, B}, {22, 184, B}, {2, 194, B}, {22, 194, B}, {10, 184, DK}, {10, 185, HL}, {10, 186, HL},
                          {10, 193, SH}, {10, 192, SH}, {22, 189, DK}, {10, 194, DK}}},
    };
    for (const auto& c : vertical) {
        model.SetThumbStyle(c.style);
        Paint(25, 200);
        ASSERT_EQ(layout.m_ThumbLeft, 2);
        ASSERT_EQ(layout.m_ThumbTop, 184);
        for (const auto& [x, y, colour] : c.pixels)
            EXPECT_EQ(At(x, y), colour) << "vertical style " << c.style << " at " << x << "," << y;
    }
}

TEST_F(SliderPainterTest, DefaultThumbFollowsTheTicksAndDisabledFill)
{
    model.SetShowTrack(false);
    model.SetTickOrientation(tsTicksTopLeft);
    Paint();
    EXPECT_EQ(At(5, 2), kBack) << "up/left: the point is at the top";
    model.SetTickOrientation(tsTicksBoth);
    Paint();
    EXPECT_EQ(At(5, 2), highlight) << "both: the plain rectangle";
    model.SetTickOrientation(9);
    Paint();
    EXPECT_EQ(At(10, 10), kBack) << "no thumb for an unknown tick orientation";

    model.SetTickOrientation(tsTicksNone);
    model.SetEnabled(false);
    Paint();
    EXPECT_EQ(At(10, 10), 0xE0E0E0);
}

TEST_F(SliderPainterTest, VerticalSlidersGrowUpwards)
{
    model.SetOrientation(tsVertical);
    Paint(25, 200);
    EXPECT_EQ(layout.m_TrackStart, 195);
    EXPECT_EQ(layout.m_TrackEnd, 5);
    EXPECT_EQ(layout.m_ThumbTop + model.ThumbHeight(), 195) << "at Min the thumb ends at row TrackStart - 1";
    model.SetValue(5);
    Paint(25, 200);
    EXPECT_LT(layout.m_ThumbTop, 184);
}

TEST_F(SliderPainterTest, NumberLabels)
{
    EXPECT_EQ(SliderPainter::TickLabel(0), "0");
    EXPECT_EQ(SliderPainter::TickLabel(0.5), "0.5");
    EXPECT_EQ(SliderPainter::TickLabel(1), "1");
    EXPECT_EQ(SliderPainter::TickLabel(-3), "-3");
    EXPECT_EQ(SliderPainter::TickLabel(10.0 / 3), "3.33");

    HideThumb();
    model.SetShowTrack(false);
    model.SetTickStyle(tsTickStyleNumbers);
    QFont font("DejaVu Sans");
    font.setPointSize(8);
    model.SetTickFont(font);
    Paint(200, 40);
    int rightmost = -1, leftmost = 1000;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            if (At(x, y) != kBack) {
                rightmost = std::max(rightmost, x);
                leftmost = std::min(leftmost, x);
            }
    EXPECT_GE(rightmost, 190) << "the last label reaches the right edge";
    EXPECT_LE(rightmost, 199) << "and stays inside it";
    EXPECT_GE(leftmost, 5);
}

TEST_F(SliderPainterTest, FocusRectangleInsideTheBevels)
{
    model.SetShowTrack(false);
    model.SetTickOrientation(tsTicksNone);
    HideThumb();
    Paint(200, 25, true);
    EXPECT_NE(At(2, 2), kBack) << "corner of the dotted rectangle (2, 2, 198, 23)";
    EXPECT_EQ(At(3, 2), kBack) << "every other pixel";
    EXPECT_NE(At(197, 21), kBack);
    EXPECT_EQ(At(1, 1), kBack);
    EXPECT_EQ(At(3, 3), kBack) << "inside untouched";
}

TEST(SliderPainter, DegenerateValuesNeverFail)
{
    const struct {
        const char* what;
        std::function<void(SliderModel&)> set;
        int width, height;
    } cases[] = {
        {"range below one", [](SliderModel& m) { m.SetMax(0.4); }, 200, 25},
        {"a step that rounds to none", [](SliderModel& m) { m.SetLargeChange(10); m.SetSmallChange(6); m.SetMax(2); }, 200, 25},
        {"track shorter than the range", [](SliderModel& m) { m.SetMax(1000); m.SetValue(700); }, 200, 25},
        {"one pixel", [](SliderModel&) {}, 1, 1},
        {"nothing at all", [](SliderModel&) {}, 0, 0},
        {"vertical, one pixel", [](SliderModel& m) { m.SetOrientation(tsVertical); }, 1, 1},
        {"numbers on one pixel", [](SliderModel& m) { m.SetTickStyle(tsTickStyleNumbers); }, 1, 1},
    };
    for (const auto& c : cases) {
        SliderRecorder events;
        SliderModel model(events);
        SliderLayout layout;
        c.set(model);
        const QImage image = SliderPainter::Repaint(model, layout, c.width, c.height, true);
        EXPECT_EQ(image.width(), c.width) << c.what;
        EXPECT_TRUE(std::isfinite(layout.m_StepValue) && layout.m_StepValue != 0) << c.what;
        EXPECT_TRUE(std::isfinite(layout.m_StepPixels)) << c.what;
    }
}

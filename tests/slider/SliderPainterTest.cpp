/*
 * Checks SliderPainter::Repaint, which draws a SliderModel into a QImage of a given size. It also
 * fills a SliderLayout with the track ends, step sizes, tick spacing and thumb position that
 * SliderInput hit-tests against. Most tests paint and then sample single pixels with At, against
 * the fixture's back, thumb and tick colours and the translated system button colours. HideThumb
 * swaps in a thumb picture drawn wholly in the mask colour, so ticks, labels, pictures and focus
 * marks can be seen without the thumb covering them. NumberLabels and LabelFont are checked
 * directly, and extreme property values must paint without failing or hanging.
 */
#include "SliderModel.h"
#include "SliderPainter.h"

#include "SliderRecorder.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

#include <cmath>
#include <functional>
#include <limits>

using namespace ovantis::slider;

namespace {

// Distinct colours for back, thumb and ticks, so a sampled pixel shows which part painted it.
constexpr Colour kBack = 0x102030, kThumb = 0x00C0FF, kTick = 0x0000FF;

class SliderPainterTest : public testing::Test {
protected:
    SliderPainterTest()
    {
        model.SetBackColor(kBack);
        model.SetThumbColor(kThumb);
        model.SetTickColor(kTick);
    }
    // Repaint returns the image and fills layout as it draws. The default size matches the layout
    // traced in the first test.
    void Paint(int width = 200, int height = 25, bool focus = false)
    {
        image = SliderPainter::Repaint(model, layout, width, height, focus);
    }
    // Pixels are read back as Colour through FromRgb, so they compare directly with the model's
    // colour values.
    Colour At(int x, int y) const { return FromRgb(image.pixel(x, y)); }
    // A thumb that draws nothing: a picture of the thumb's size all in the mask colour.
    void HideThumb()
    {
        QImage blank(model.ThumbWidth(), model.ThumbHeight(), QImage::Format_RGB32);
        blank.fill(Qt::black);
        // Mask colour 0 and the black fill are the same colour, so every pixel of the thumb
        // picture is masked out.
        model.SetThumbMaskColor(0);
        model.SetThumbPicture(StdPicture::Bitmap(blank));
    }

    SliderRecorder events;
    SliderModel model{events};
    SliderLayout layout;
    QImage image;
    // The system colour codes are translated once, so the expectations compare against concrete
    // colours.
    const Colour highlight = TranslateColor(kButtonHighlight), shadow = TranslateColor(kButtonShadow),
                 dark = TranslateColor(kDarkShadow), face = TranslateColor(kButtonFace);
};

} // namespace

TEST_F(SliderPainterTest, DefaultLayoutOfA200By25Slider)
{
    Paint();
    // TrackMargin 5 sets the track from 5 to 195. The 11-wide thumb travels 179 of those 190
    // pixels. Both step sizes divide by 189, so a step is 10/189 of the range and 179/189 of a
    // pixel. Ten gaps between 11 ticks give 179 / 10 = 17.9.
    EXPECT_EQ(layout.m_TrackStart, 5);
    EXPECT_EQ(layout.m_TrackEnd, 195);
    EXPECT_DOUBLE_EQ(layout.m_StepValue, 10.0 / 189);
    EXPECT_DOUBLE_EQ(layout.m_StepPixels, 179.0 / 189);
    EXPECT_DOUBLE_EQ(layout.m_TickSpacing, 17.9);
    EXPECT_EQ(layout.m_ThumbLeft, 5);
    // ThumbTop 2 centres the 21-high thumb in 25 rows: (25 − 21) / 2.
    EXPECT_EQ(layout.m_ThumbTop, 2);
    model.SetValue(10);
    Paint();
    // At Max the thumb has moved the whole 179 pixels: 5 + 179 = 184.
    EXPECT_EQ(layout.m_ThumbLeft, 184);

    // The track band: rows 10 … 13 (shadow, dark shadow, face, highlight) between the thumb and the end.
    model.SetValue(0);
    // Column 100 lies right of the thumb at Min, so the band is seen uncovered.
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
    // A raised outer bevel of width 2 moves each track end in by 4, from 5 to 9 and from 195 to
    // 191.
    EXPECT_EQ(layout.m_TrackStart, 9);
    EXPECT_EQ(layout.m_TrackEnd, 191);
    EXPECT_EQ(At(0, 10), highlight) << "outer ring, left edge";
    EXPECT_EQ(At(1, 10), highlight);
    EXPECT_EQ(At(199, 10), shadow) << "right edge";
    EXPECT_EQ(At(100, 24), shadow) << "bottom edge";
    EXPECT_EQ(At(199, 0), shadow) << "the right top corner takes pen B";

    // Lowered swaps the two pens: shadow on the left, highlight on the right.
    model.SetBevelOuter(tsLowered);
    Paint();
    EXPECT_EQ(At(0, 10), shadow);
    EXPECT_EQ(At(199, 10), highlight);

    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    model.SetPicture(StdPicture::Bitmap(red));
    // With the thumb hidden and the track and ticks off, only the picture and the bevel remain to
    // be seen.
    HideThumb();
    model.SetShowTrack(false);
    model.SetTickOrientation(tsTicksNone);
    Paint();
    // The 10-pixel picture covers 2 to 11 on both axes, moved in by the bevel width of 2 and not
    // by the track's 4.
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
        // Both corners of the expected place show the picture. Where there is room, the pixel just
        // left of it and the one just below it show the background.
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
    // The first end tick sits at column 10, from TrackStart 5 plus half the 11-pixel thumb, 10.5.
    // It covers rows 18 to 21.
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
    // On the far side the end tick covers rows 2 to 5, while the inner tick at column 28 starts
    // one row lower.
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
    // 7 is no known orientation and, like tsTicksNone, draws no ticks.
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
    // Short names keep the pixel tables readable; each entry is a column, a row and the expected
    // colour.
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
        // Each style must leave the thumb where the default layout puts it, or the pixel table
        // would not apply.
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
    // The default thumb shape follows the tick orientation, so these cases sample its corners and
    // middle.
    model.SetTickOrientation(tsTicksTopLeft);
    Paint();
    EXPECT_EQ(At(5, 2), kBack) << "up/left: the point is at the top";
    model.SetTickOrientation(tsTicksBoth);
    Paint();
    EXPECT_EQ(At(5, 2), highlight) << "both: the plain rectangle";
    // 9 is no known tick orientation, and the default thumb then draws nothing.
    model.SetTickOrientation(9);
    Paint();
    EXPECT_EQ(At(10, 10), kBack) << "no thumb for an unknown tick orientation";

    model.SetTickOrientation(tsTicksNone);
    model.SetEnabled(false);
    Paint();
    // A disabled slider fills its thumb with 0xE0E0E0 instead of ThumbColor.
    EXPECT_EQ(At(10, 10), 0xE0E0E0);
}

TEST_F(SliderPainterTest, VerticalSlidersGrowUpwards)
{
    model.SetOrientation(tsVertical);
    Paint(25, 200);
    // Vertical tracks run from the bottom up: TrackStart 195, TrackEnd 5.
    EXPECT_EQ(layout.m_TrackStart, 195);
    EXPECT_EQ(layout.m_TrackEnd, 5);
    EXPECT_EQ(layout.m_ThumbTop + model.ThumbHeight(), 195) << "at Min the thumb ends at row TrackStart - 1";
    model.SetValue(5);
    Paint(25, 200);
    // A higher value lifts the thumb above its Min top of 184.
    EXPECT_LT(layout.m_ThumbTop, 184);
}

TEST_F(SliderPainterTest, NumberLabels)
{
    // Labels drop trailing zeros and keep at most two decimals, as 10/3 shows.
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
    // These track the leftmost and rightmost columns that hold anything but the background in the
    // 200 by 40 image.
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
    // (1, 1) lies outside the rectangle and (3, 3) inside it; neither is touched.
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
        // Focus is on, so a focus rectangle is drawn in every case, even at zero size.
        const QImage image = SliderPainter::Repaint(model, layout, c.width, c.height, true);
        EXPECT_EQ(image.width(), c.width) << c.what;
        // Even a zero-size image must fill the layout with usable step sizes. A range below one or
        // a step that rounds to none may not leave them at zero or infinity.
        EXPECT_TRUE(std::isfinite(layout.m_StepValue) && layout.m_StepValue != 0) << c.what;
        EXPECT_TRUE(std::isfinite(layout.m_StepPixels)) << c.what;
    }
}

TEST_F(SliderPainterTest, FocusRectangleMovesInWithTheBevels)
{
    model.SetShowTrack(false);
    model.SetTickOrientation(tsTicksNone);
    model.SetBevelOuter(tsRaised);
    model.SetBevelWidth(2);
    HideThumb();
    model.SetBackColor(kBack);
    // The same control is painted without focus and then with it; a pixel counts as inverted where
    // the two images differ.
    Paint(200, 25, false);
    const QImage plain = image;
    Paint(200, 25, true);
    // bev = 4: the rectangle (6, 6, 194, 19), dotted from its top left corner.
    const struct {
        int x, y;
        bool inverted;
    } pixels[] = {{6, 6, true}, {7, 6, false}, {8, 6, true}, {6, 8, true}, {193, 17, true}, {192, 18, true},
                  {5, 5, false}, {4, 6, false}, {6, 19, false}, {194, 6, false}, {10, 10, false}};
    // Dots start at the corner (6, 6) and fall on every other pixel along each edge. The right and
    // bottom dots lie at 193 and 18, one inside the rectangle's 194 and 19.
    for (const auto& p : pixels)
        EXPECT_EQ(image.pixel(p.x, p.y) != plain.pixel(p.x, p.y), p.inverted) << p.x << "," << p.y;
}

// Labels are placed with TickFont's measures; the font they are drawn with is larger.
class NumberLabelTest : public SliderPainterTest {
protected:
    NumberLabelTest()
    {
        model.SetTickFont(tickFont);
        model.SetTickStyle(tsTickStyleNumbers);
    }
    // Widths are measured in tickFont, the font the labels are placed by.
    int WidthOf(const QString& text) const { return metrics.horizontalAdvance(text); }

    QFont tickFont{QStringLiteral("DejaVu Sans"), 8};
    // Declared after tickFont because members are built in declaration order and metrics is built
    // from it.
    QFontMetrics metrics{tickFont};
};

TEST_F(NumberLabelTest, TheMeasuringFontIsTickFont)
{
    const QFontMetrics drawn(SliderPainter::LabelFont(tickFont));
    ASSERT_NE(drawn.horizontalAdvance("10"), WidthOf("10")) << "the two fonts must differ for these cases to tell";
    ASSERT_NE(drawn.height(), metrics.height());
}

TEST_F(NumberLabelTest, HorizontalPlaces)
{
    model.SetTickOrientation(tsTicksBoth);
    model.SetMax(1000);
    Paint(200, 40);
    const std::vector<NumberLabel> labels = SliderPainter::NumberLabels(model, layout, 200, 40);
    ASSERT_EQ(labels.size(), 11u);
    // percent holds tickFont's line height, and rows 3 and 37 bound the label places of a 40-high
    // control.
    const int percent = metrics.height(), c = 3, d = 37;
    // p = 10.5 + i × 17.9; left = round(p − floor(w / 2) − 1), the last one shifted to end at 200.
    const struct {
        int index;
        const char* text;
        double p;
        bool shifted;
    } cases[] = {{0, "0", 10.5, false}, {1, "100", 28.4, false}, {5, "500", 100.0, false}, {9, "900", 171.6, false},
                 {10, "1000", 189.5, true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text);
        const NumberLabel& label = labels[std::size_t(k.index)];
        EXPECT_EQ(label.text, k.text);
        const int w = WidthOf(k.text);
        // The expected place is centred on p and rounded with RoundEven; the right edge is the
        // left plus the measured width.
        int left = RoundEven(k.p - std::floor(w * 0.5) - 1), right = left + w;
        if (k.shifted) {
            ASSERT_GT(right, 200) << "the case must reach past the edge";
            right = 200;
            left = 200 - w;
        }
        EXPECT_EQ(label.nearSide.Left, left);
        EXPECT_EQ(label.nearSide.Right, right);
        EXPECT_EQ(label.nearSide.Top, d - percent);
        EXPECT_EQ(label.nearSide.Bottom, d);
        EXPECT_EQ(label.farSide.Left, left);
        EXPECT_EQ(label.farSide.Top, c);
        EXPECT_EQ(label.farSide.Bottom, c + percent);
    }
    EXPECT_GE(labels[0].nearSide.Left, 0) << "nothing shifts a label at the left edge";
}

TEST_F(NumberLabelTest, VerticalLabelsRunUpFromMin)
{
    model.SetOrientation(tsVertical);
    model.SetTickOrientation(tsTicksBoth);
    model.SetMax(1);
    model.SetTickCount(3);
    Paint(60, 200);
    const std::vector<NumberLabel> labels = SliderPainter::NumberLabels(model, layout, 60, 200);
    ASSERT_EQ(labels.size(), 3u);
    // Track 195 … 5, thumb 11 high: b = 189.5 at the bottom, spacing (190 − 11) / 2 = 89.5.
    const int h = metrics.height(), c = 3, d = 57;
    const struct {
        const char* text;
        double p;
    } cases[] = {{"0", 189.5}, {"0.5", 100.0}, {"1", 10.5}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].text);
        EXPECT_EQ(labels[i].text, cases[i].text);
        const int top = RoundEven(cases[i].p - std::floor(h * 0.5) - 1);
        EXPECT_EQ(labels[i].nearSide.Top, top);
        EXPECT_EQ(labels[i].nearSide.Bottom, top + h);
        // Near-side labels end at d and far-side ones start at c, each as wide as its text in
        // tickFont.
        EXPECT_EQ(labels[i].nearSide.Left, d - WidthOf(cases[i].text));
        EXPECT_EQ(labels[i].nearSide.Right, d);
        EXPECT_EQ(labels[i].farSide.Left, c);
        EXPECT_EQ(labels[i].farSide.Right, c + WidthOf(cases[i].text));
    }
}

TEST_F(NumberLabelTest, DrawnLabelsStayInsideAndApart)
{
    HideThumb();
    model.SetShowTrack(false);
    model.SetMax(1000);
    model.SetTickCount(5);
    Paint(200, 40);
    const std::vector<NumberLabel> labels = SliderPainter::NumberLabels(model, layout, 200, 40);
    // Each label's ink, column by column: it starts within its place, is not cut at its
    // place's right end, and the last label ends inside the control.
    std::vector<int> inkColumns;
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 40; ++y)
            if (At(x, y) != kBack) {
                // Only the first inked row of a column matters, so the scan moves on to the next
                // column.
                inkColumns.push_back(x);
                break;
            }
    ASSERT_FALSE(inkColumns.empty());
    EXPECT_GE(inkColumns.front(), labels.front().nearSide.Left);
    EXPECT_LE(inkColumns.back(), 199);
    EXPECT_GT(inkColumns.back(), 199 - 3) << "the last label ends at the right edge";
    // Runs of ink separated by blank columns: one run per digit group, none merged.
    int runs = 1;
    // One or more blank columns between inked columns start a new run.
    for (std::size_t i = 1; i < inkColumns.size(); ++i)
        runs += inkColumns[i] > inkColumns[i - 1] + 1;
    EXPECT_GE(runs, 5) << "five labels, none running into the next";
    // The whole "1000" is there: its ink is as wide as "1000" drawn alone in the label font.
    QImage alone(60, 40, QImage::Format_RGB32);
    alone.fill(Qt::white);
    {
        QPainter painter(&alone);
        painter.setFont(SliderPainter::LabelFont(tickFont));
        painter.setPen(Qt::black);
        painter.drawText(QRect(5, 5, 50, 30), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("1000"));
    }
    // Horizontal extent of the ink of "1000" drawn alone on white.
    int first = 60, last = -1;
    for (int x = 0; x < 60; ++x)
        for (int y = 0; y < 40; ++y)
            if (alone.pixel(x, y) != qRgb(255, 255, 255)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    int lastRunStart = inkColumns.back();
    // Walk back from the last inked column while the one before lies within 3, to find where the
    // last label's ink begins.
    for (auto it = inkColumns.rbegin(); it + 1 != inkColumns.rend() && *(it + 1) >= *it - 3; ++it)
        lastRunStart = *(it + 1);
    EXPECT_EQ(inkColumns.back() - lastRunStart, last - first) << "\"1000\" is drawn whole";
}

TEST(SliderLabelFont, CellOfOnePointEightPixelsPerPoint)
{
    // LabelFont sizes its font to a cell of 1.8 pixels per point, rounded down: 8 points give 14,
    // 10 give 18 and 20 give 36.
    const struct {
        QFont font;
        int cell;
    } cases[] = {
        {QFont(QStringLiteral("DejaVu Sans"), 8), 14},
        {QFont(QStringLiteral("DejaVu Sans"), 10), 18},
        {QFont(QStringLiteral("DejaVu Sans"), 20), 36},
    };
    for (const auto& c : cases) {
        const QFont label = SliderPainter::LabelFont(c.font);
        EXPECT_LE(QFontMetrics(label).height(), c.cell) << c.font.pointSize();
        QFont larger = label;
        larger.setPixelSize(label.pixelSize() + 1);
        EXPECT_GT(QFontMetrics(larger).height(), c.cell) << "the largest font whose cell fits";
        // The family and boldness carry over from the given font.
        EXPECT_EQ(label.family(), c.font.family());
    }
    QFont bold(QStringLiteral("DejaVu Sans"), 8);
    bold.setBold(true);
    EXPECT_TRUE(SliderPainter::LabelFont(bold).bold());

    // A font given in pixels: its labels are those of the same font given in points.
    QFont pixels(QStringLiteral("DejaVu Sans"));
    pixels.setPixelSize(20);
    QFont points(QStringLiteral("DejaVu Sans"));
    // QFontInfo gives the point size the pixel font resolves to, so both fonts describe the same
    // size.
    points.setPointSizeF(QFontInfo(pixels).pointSizeF());
    EXPECT_EQ(SliderPainter::LabelFont(pixels).pixelSize(), SliderPainter::LabelFont(points).pixelSize());
    EXPECT_GT(SliderPainter::LabelFont(pixels).pixelSize(), 15);
}

// Values the properties accept, however large: the repaint ends at once (a walk over the
// whole range would hang and fail by the test's timeout) and draws what lies on the control.
TEST(SliderPainter, LargestAcceptedValuesPaint)
{
    constexpr int kLargest = std::numeric_limits<int>::max();
    // These are local copies of the fixture's colours, since this test uses no fixture.
    constexpr Colour kBack = 0x102030, kThumb = 0x00C0FF, kTick = 0x0000FF;
    // Rings go on past the middle of the control: the last to cross the left column is
    // ring SW − 1, whose right edge (pen B, the shadow when raised) lies there.
    const Colour shadow = TranslateColor(kButtonShadow);
    const struct {
        const char* what;
        std::function<void(SliderModel&)> set;
        int x, y;
        Colour expected;
    } cases[] = {
        {"thumb width", [](SliderModel& m) { m.SetThumbWidth(kLargest); m.SetThumbStyle(tsThumbNormal); }, 100, 12, kThumb},
        {"thumb width, pointed", [](SliderModel& m) { m.SetThumbWidth(kLargest); }, 100, 12, kThumb},
        {"thumb width, up/left", [](SliderModel& m) { m.SetThumbWidth(kLargest); m.SetTickOrientation(tsTicksTopLeft); }, 100, 12, kThumb},
        {"thumb width, lined", [](SliderModel& m) { m.SetThumbWidth(kLargest); m.SetThumbStyle(tsThumbLined); }, 100, 12, kThumb},
        {"thumb width, rounded", [](SliderModel& m) { m.SetThumbWidth(kLargest); m.SetThumbStyle(tsThumbRounded); }, 100, 12, kThumb},
        {"thumb height", [](SliderModel& m) { m.SetThumbHeight(kLargest); m.SetThumbStyle(tsThumbNormal); }, 8, 12, kThumb},
        {"both, vertical", [](SliderModel& m) {
             m.SetOrientation(tsVertical);
             m.SetThumbWidth(kLargest);
             m.SetThumbHeight(kLargest);
             m.SetThumbStyle(tsThumbDownRight);
         }, 12, 12, kThumb},
        {"tick length", [](SliderModel& m) { m.SetTickLength(kLargest); m.SetShowTrack(false); }, 28, 0, kTick},
        {"long tick length", [](SliderModel& m) { m.SetTickLongLength(kLargest); m.SetTickOrientation(tsTicksBoth); }, 28, 1, kBack},
        {"bevel width", [](SliderModel& m) { m.SetBevelOuter(tsRaised); m.SetBevelWidth(kLargest); }, 0, 20, shadow},
        {"bevel width, both bevels", [](SliderModel& m) {
             m.SetBevelOuter(tsRaised);
             m.SetBevelInner(tsLowered);
             m.SetBevelWidth(kLargest);
             m.SetPicture(StdPicture::Bitmap(QImage(4, 4, QImage::Format_RGB32)));
             m.SetPictureAlignment(tsTiled);
         }, 0, 20, shadow},
        {"bevel width with numbers", [](SliderModel& m) {
             m.SetBevelOuter(tsRaised);
             m.SetBevelWidth(kLargest);
             m.SetTickStyle(tsTickStyleNumbers);
         }, 0, 20, shadow},
    };
    for (const auto& c : cases) {
        SliderRecorder events;
        SliderModel model(events);
        model.SetBackColor(kBack);
        model.SetThumbColor(kThumb);
        model.SetTickColor(kTick);
        c.set(model);
        SliderLayout layout;
        const int width = model.Orientation() == tsVertical ? 25 : 200;
        // 225 − width makes the height 25 for a 200-wide horizontal control and 200 for a 25-wide
        // vertical one.
        const QImage image = SliderPainter::Repaint(model, layout, width, 225 - width, true);
        ASSERT_EQ(image.width(), width) << c.what;
        EXPECT_EQ(FromRgb(image.pixel(c.x, c.y)), c.expected) << c.what;
    }
}

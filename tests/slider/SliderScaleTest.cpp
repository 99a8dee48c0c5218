#include "SliderModel.h"
#include "SliderPainter.h"

#include "SliderRecorder.h"

#include <gtest/gtest.h>

#include <QPainter>

using namespace ovantis::slider;

namespace {

// A picture of `source`'s pixels each made `scale` × `scale`.
QImage Blocks(const QImage& source, int scale)
{
    QImage grown(source.width() * scale, source.height() * scale, QImage::Format_RGB32);
    for (int y = 0; y < grown.height(); ++y)
        for (int x = 0; x < grown.width(); ++x)
            grown.setPixel(x, y, source.pixel(x / scale, y / scale));
    return grown;
}

struct Look {
    const char* name;
    int width, height;
    int orientation, thumbStyle, tickOrientation, bevelInner, bevelOuter, bevelWidth;
    bool focus, enabled;
};

} // namespace

// On a scaled screen every line, tick, bevel and thumb covers exactly the screen pixels
// of the pixels it covers at 1×: sharp, never smeared between pixels.
TEST(SliderScale, LinesTicksBevelsAndThumbsAreWholeScreenPixels)
{
    const Look looks[] = {
        {"default", 200, 25, tsHorizontal, tsThumbDefault, tsTicksBottomRight, tsNone, tsNone, 1, false, true},
        {"rounded thumb, ticks both sides", 160, 40, tsHorizontal, tsThumbRounded, tsTicksBoth, tsNone, tsNone, 1, false, true},
        {"lined thumb, bevels", 180, 45, tsHorizontal, tsThumbLined, tsTicksTopLeft, tsRaised, tsLowered, 2, true, true},
        {"vertical, pointing thumb", 30, 150, tsVertical, tsThumbDownRight, tsTicksBoth, tsLowered, tsRaised, 1, true, true},
        {"disabled", 120, 30, tsHorizontal, tsThumbUpLeft, tsTicksNone, tsNone, tsRaised, 3, false, false},
    };
    for (const Look& look : looks) {
        for (const int scale : {2, 3}) {
            SliderRecorder events;
            SliderModel model{events};
            SliderLayout layout;
            model.SetOrientation(look.orientation);
            model.SetThumbStyle(look.thumbStyle);
            model.SetTickOrientation(look.tickOrientation);
            model.SetBevelWidth(look.bevelWidth);
            model.SetBevelInner(look.bevelInner);
            model.SetBevelOuter(look.bevelOuter);
            model.SetEnabled(look.enabled);
            model.SetValue(3);
            const QImage plain = SliderPainter::Repaint(model, layout, look.width, look.height, look.focus);
            const QImage scaled = SliderPainter::Repaint(model, layout, look.width, look.height, look.focus, scale);
            ASSERT_EQ(scaled.size(), plain.size() * scale) << look.name;
            EXPECT_EQ(scaled.devicePixelRatio(), scale) << look.name;
            EXPECT_TRUE(scaled.convertToFormat(QImage::Format_RGB32) == Blocks(plain, scale))
                << look.name << " at " << scale << "x";
        }
    }
}

// Numbers are drawn in a font as many times larger, not as enlarged 1× glyphs: their
// edges have steps of one screen pixel, and the rest of the control stays as at 1×.
TEST(SliderScale, NumbersAreDrawnAtTheScreensResolution)
{
    SliderRecorder events;
    SliderModel model{events};
    SliderLayout layout;
    model.SetTickStyle(tsTickStyleNumbers);
    model.SetTickOrientation(tsTicksBottomRight);
    model.SetBackColor(0xFFFFFF);
    model.SetTickColor(0);
    const QImage plain = SliderPainter::Repaint(model, layout, 220, 40, false);
    const QImage scaled = SliderPainter::Repaint(model, layout, 220, 40, false, 2);
    const QImage blocks = Blocks(plain, 2);

    // Pixels of the labels' cells (with a pixel around them for antialiased edges).
    std::vector<QRect> labelCells;
    for (const NumberLabel& label : SliderPainter::NumberLabels(model, layout, 220, 40))
        for (const CRect& side : {label.nearSide, label.farSide})
            labelCells.push_back(side.GetRECT().adjusted(-1, -1, 1, 1));
    const auto inLabel = [&](int x, int y) {
        for (const QRect& cell : labelCells)
            if (cell.contains(x / 2, y / 2))
                return true;
        return false;
    };

    int differing = 0, oddEdges = 0, differingOutside = 0;
    for (int y = 0; y < scaled.height(); ++y)
        for (int x = 0; x < scaled.width(); ++x) {
            if (scaled.pixel(x, y) == blocks.pixel(x, y))
                continue;
            if (!inLabel(x, y)) {
                ++differingOutside;
                continue;
            }
            ++differing;
            // A glyph's edge that falls inside a doubled pixel shows the finer drawing.
            if (x % 2 == 1 && scaled.pixel(x, y) != scaled.pixel(x - 1, y))
                ++oddEdges;
        }
    EXPECT_GT(differing, 0) << "the numbers are not merely enlarged";
    EXPECT_GT(oddEdges, 0) << "the numbers have edges finer than a 1x pixel";
    EXPECT_EQ(differingOutside, 0) << "the track, thumb and ticks are as at 1x";
}

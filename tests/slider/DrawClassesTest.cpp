/*
 * Checks the drawing classes by drawing on small in-memory bitmaps and reading pixels back.
 * Surface gives each case a device context whose fresh bitmap is filled with one colour. A test
 * then draws with lines, rectangles, regions, block transfers, text or pictures and compares
 * chosen pixels. The cases pin down the rules the drawing keeps: lines and fills leave out their
 * end and their right and bottom edges, and coordinates anywhere in int are cut to the bitmap.
 * System colours are translated before use, and bad picture options raise ControlError.
 */
#include "draw/CDeviceContext.h"
#include "draw/CPicture.h"
#include "draw/ControlError.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace ovantis::slider;

namespace {

// Colours are 0x00BBGGRR values, so red is the low byte and blue the high one.
constexpr Colour kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00FF00;

struct Surface {
    // The bitmap is selected before the fill so that the background lands on it.
    explicit Surface(int width = 20, int height = 20, Colour background = 0)
    {
        dc.CreateCompatibleDC();
        dc.SelectObject(CreateCompatibleBitmap(width, height));
        dc.FillRect(CRect(0, 0, width, height), background);
    }
    CDeviceContext dc;
};

} // namespace

TEST(DrawClasses, PointsRectsAndPens)
{
    CPoint point;
    // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -1.5 gives -2, while 0.49
    // gives 0.
    point.SetPoint(2.5f, 3.5f);
    EXPECT_EQ(point.x, 2);
    EXPECT_EQ(point.y, 4);
    point.SetPoint(-1.5f, 0.49f);
    EXPECT_EQ(point.x, -2);
    EXPECT_EQ(point.y, 0);

    CRect rect(10, 8, 4, 2);
    // The constructor keeps the corners as given, left 10 and right 4; NormalizeRect swaps them to
    // 4..10 and 2..8, a width of 6.
    rect.NormalizeRect();
    EXPECT_EQ(rect.Left, 4);
    EXPECT_EQ(rect.Right, 10);
    EXPECT_EQ(rect.Top, 2);
    EXPECT_EQ(rect.Bottom, 8);
    EXPECT_EQ(rect.Width(), 6);
    // SetHeight keeps Top and moves Bottom: 2 + 3 = 5.
    rect.SetHeight(3);
    EXPECT_EQ(rect.Bottom, 5);
    EXPECT_EQ(CRect(0, 0, 3, 5).CenterPoint().x, 2) << "1.5 rounds to 2";
    EXPECT_EQ(CRect(0, 0, 5, 5).CenterPoint().x, 2) << "2.5 rounds to 2";
    EXPECT_TRUE(CRect().IsRectNull());
    EXPECT_TRUE(CRect(3, 3, 3, 9).IsRectEmpty());

    CPen pen;
    EXPECT_EQ(pen.Style(), CPen::kSolid);
    EXPECT_FALSE(pen.hPen());
    // kButtonShadow is a system-colour value. SetColor stores its TranslateColor result, an RGB
    // that is at least 0, and creates the handle that the default pen lacks. A plain RGB passes
    // through TranslateColor unchanged.
    pen.SetColor(kButtonShadow);
    EXPECT_EQ(pen.Color(), TranslateColor(kButtonShadow));
    EXPECT_GE(pen.Color(), 0) << "a pen stores the translated colour, not the system-colour value";
    EXPECT_TRUE(pen.hPen());
    EXPECT_EQ(TranslateColor(0x123456), 0x123456);
}

TEST(DrawClasses, LinesCoverTheirStartButNotTheirEnd)
{
    // Each case lists pixels the line must cover and pixels it must leave black. The start is
    // drawn and the end is not, so 1,1 to 6,6 covers 1..5, and a zero-length line draws nothing.
    const struct {
        int x0, y0, x1, y1;
        std::vector<std::pair<int, int>> covered, uncovered;
    } cases[] = {
        {2, 5, 8, 5, {{2, 5}, {7, 5}}, {{8, 5}, {1, 5}}},
        {4, 9, 4, 3, {{4, 9}, {4, 4}}, {{4, 3}, {4, 10}}},
        {1, 1, 6, 6, {{1, 1}, {3, 3}, {5, 5}}, {{6, 6}}},
        {3, 3, 3, 3, {}, {{3, 3}}},
    };
    for (const auto& c : cases) {
        Surface surface;
        CPen pen;
        pen.SetColor(kRed);
        surface.dc.SelectObject(pen);
        surface.dc.MoveTo(c.x0, c.y0);
        surface.dc.LineTo(c.x1, c.y1);
        for (const auto& [x, y] : c.covered)
            EXPECT_EQ(surface.dc.GetPixel(x, y), kRed) << x << "," << y;
        for (const auto& [x, y] : c.uncovered)
            EXPECT_EQ(surface.dc.GetPixel(x, y), 0) << x << "," << y;
    }
}

TEST(DrawClasses, RectanglesAndPolygonRegions)
{
    Surface surface;
    // FillRect covers only the left and top edges: CRect(2,3,6,5) paints x 2..5 and y 3..4, so 6,4
    // and 5,5 stay black.
    surface.dc.FillRect(CRect(2, 3, 6, 5), kGreen);
    EXPECT_EQ(surface.dc.GetPixel(2, 3), kGreen);
    EXPECT_EQ(surface.dc.GetPixel(5, 4), kGreen);
    EXPECT_EQ(surface.dc.GetPixel(6, 4), 0);
    EXPECT_EQ(surface.dc.GetPixel(5, 5), 0);

    // A star's middle is outside under the alternate rule and inside under winding.
    const std::vector<CPoint> star{{10, 0}, {16, 19}, {0, 7}, {19, 7}, {3, 19}};
    Surface alternate, winding;
    CRgn region;
    // Taken in this order, the points draw a star whose lines cross. Its middle pentagon is wound
    // twice, so the alternate (even-odd) rule leaves it empty and winding fills it. A tip such as
    // 10,3 is crossed once and is filled under both rules.
    region.CreatePolygonRgn(star, 5, CRgn::kAlternate);
    alternate.dc.FillRgn(region, kBlue);
    region.CreatePolygonRgn(star, 5, CRgn::kWinding);
    winding.dc.FillRgn(region, kBlue);
    EXPECT_EQ(alternate.dc.GetPixel(10, 10), 0);
    EXPECT_EQ(winding.dc.GetPixel(10, 10), kBlue);
    EXPECT_EQ(alternate.dc.GetPixel(10, 3), kBlue);

    Surface square;
    // Corners 2..8 give pixels 2..7 on each axis, as with FillRect.
    region.CreatePolygonRgn({{2, 2}, {8, 2}, {8, 8}, {2, 8}}, 4, CRgn::kAlternate);
    square.dc.FillRgn(region, kBlue);
    EXPECT_EQ(square.dc.GetPixel(2, 2), kBlue);
    EXPECT_EQ(square.dc.GetPixel(7, 7), kBlue);
    EXPECT_EQ(square.dc.GetPixel(8, 7), 0) << "the right and bottom edges stay outside";
    EXPECT_EQ(square.dc.GetPixel(7, 8), 0);
}

TEST(DrawClasses, BlockTransfersAndFocusRectangle)
{
    Surface source(4, 4, 0x00F0F0), target(4, 4, 0x0F0F0F);
    // kSrcInvert XORs: 0x00F0F0 ^ 0x0F0F0F = 0x0FFFFF. kSrcAnd then ANDs the same source in:
    // 0x0FFFFF & 0x00F0F0 = 0x00F0F0. Only the 2 × 2 block at the origin is touched, so 2,2 keeps
    // 0x0F0F0F.
    target.dc.BitBlt(0, 0, 2, 2, source.dc, 0, 0, kSrcInvert);
    EXPECT_EQ(target.dc.GetPixel(0, 0), 0x0FFFFF);
    target.dc.BitBlt(0, 0, 2, 2, source.dc, 0, 0, kSrcAnd);
    EXPECT_EQ(target.dc.GetPixel(1, 1), 0x00F0F0);
    EXPECT_EQ(target.dc.GetPixel(2, 2), 0x0F0F0F);

    Surface focus(6, 6, 0);
    // Every other border pixel is inverted: on black, 0,0 turns white and 1,0 stays black, and a
    // second call turns 0,0 back.
    focus.dc.DrawFocusRect(CRect(0, 0, 6, 6));
    EXPECT_EQ(focus.dc.GetPixel(0, 0), kWhite);
    EXPECT_EQ(focus.dc.GetPixel(1, 0), 0) << "dotted";
    EXPECT_EQ(focus.dc.GetPixel(2, 2), 0) << "inside untouched";
    focus.dc.DrawFocusRect(CRect(0, 0, 6, 6));
    EXPECT_EQ(focus.dc.GetPixel(0, 0), 0) << "drawn by inverting";
}

TEST(DrawClasses, PictureMasksAndGreyCopy)
{
    const Colour mask = 0x00FF00FF;
    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, ToRgb(mask));
    image.setPixel(1, 0, ToRgb(kWhite));
    image.setPixel(0, 1, ToRgb(kSilver));
    image.setPixel(1, 1, ToRgb(kRed));
    Surface destination(4, 4, kBlue);
    CMaskBlt holder;
    // From the 2 × 2 image, AddPicture makes a mask that is white only at the mask colour. It also
    // makes a grey copy that keeps the mask colour and maps white, silver and red to button face,
    // highlight and shadow; items are numbered from 1.
    CPicture& picture = holder.AddPicture(&destination.dc, StdPicture::Bitmap(image), mask);
    EXPECT_EQ(&holder.Item(1), &picture);

    const CDeviceContext& masks = picture.MaskDC();
    EXPECT_EQ(masks.GetPixel(0, 0), kWhite);
    EXPECT_EQ(masks.GetPixel(1, 0), 0);
    EXPECT_EQ(masks.GetPixel(0, 1), 0);
    EXPECT_EQ(masks.GetPixel(1, 1), 0);
    const CDeviceContext& grey = picture.GreyDC();
    EXPECT_EQ(grey.GetPixel(0, 0), mask);
    EXPECT_EQ(grey.GetPixel(1, 0), TranslateColor(kButtonFace));
    EXPECT_EQ(grey.GetPixel(0, 1), TranslateColor(kButtonHighlight));
    EXPECT_EQ(grey.GetPixel(1, 1), TranslateColor(kButtonShadow));

    // Transparent and not grey: the image's top-left pixel lands on 1,1, where the mask colour
    // lets the blue show, and white and red land on 2,1 and 2,2.
    picture.MaskBlt(1, 1, true, false);
    EXPECT_EQ(destination.dc.GetPixel(1, 1), kBlue) << "the mask colour lets the blue show";
    EXPECT_EQ(destination.dc.GetPixel(2, 1), kWhite);
    EXPECT_EQ(destination.dc.GetPixel(2, 2), kRed);
    EXPECT_EQ(destination.dc.GetPixel(0, 0), kBlue);
    EXPECT_FALSE(picture.hdcSource().SelectedBitmap()) << "the source gives its bitmap back after drawing";

    picture.SetDestinationDC(&destination.dc); // rebuilds
    picture.MaskBlt(0, 0, false, true);
    // The image's red pixel, now drawn at 1,1, comes out as button shadow.
    EXPECT_EQ(destination.dc.GetPixel(1, 1), TranslateColor(kButtonShadow)) << "grey copy, no transparency";

    picture.SetDestinationDC(&destination.dc);
    try {
        // Options are checked when drawing, and a text value raises kInvalidPropertyValue.
        picture.MaskBlt(0, 0, QStringLiteral("yes"));
        FAIL() << "a text option is refused";
    } catch (const ControlError& error) {
        EXPECT_EQ(error.Number(), kInvalidPropertyValue);
    }
    EXPECT_THROW(picture.SetPicture(std::make_shared<const StdPicture>(StdPicture{StdPicture::kMetafile, image})),
                 ControlError);
}

TEST(DrawClasses, ASystemColourMaskMatchesNoPixel)
{
    QImage image(1, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, ToRgb(TranslateColor(kButtonFace)));
    Surface destination(2, 2, kBlue);
    CMaskBlt holder;
    // kButtonFace is a system-colour value, not an RGB, so a pixel painted in its translated
    // colour does not match it: the mask stays black and the pixel is drawn.
    CPicture& picture = holder.AddPicture(&destination.dc, StdPicture::Bitmap(image), kButtonFace);
    EXPECT_EQ(picture.MaskDC().GetPixel(0, 0), 0);
    picture.MaskBlt(0, 0, true);
    EXPECT_EQ(destination.dc.GetPixel(0, 0), TranslateColor(kButtonFace));
}

TEST(DrawClasses, ReversedRectangleRegionsCoverTheNormalisedPixels)
{
    const struct {
        int x1, y1, x2, y2;
    } corners[] = {{4, 2, 10, 8}, {10, 8, 4, 2}, {10, 2, 4, 8}, {4, 8, 10, 2}};
    for (const auto& c : corners) {
        CRgn region;
        region.CreateRectRgn(c.x1, c.y1, c.x2, c.y2);
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2);
        EXPECT_TRUE(region.Contains(4, 2));
        EXPECT_TRUE(region.Contains(9, 7));
        EXPECT_FALSE(region.Contains(10, 7));
        EXPECT_FALSE(region.Contains(9, 8));
        EXPECT_FALSE(region.Contains(3, 2));
        EXPECT_EQ(region.Region().boundingRect(), QRect(4, 2, 6, 6));
    }
}

TEST(DrawClasses, MaskBltWithoutSourceOrDestinationIgnoresItsOptions)
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    Surface destination(4, 4, kBlue);
    CMaskBlt holder;
    CPicture& noDestination = holder.AddPicture(nullptr, StdPicture::Bitmap(image), 0);
    // With no destination, or with no picture, MaskBlt returns before it checks its options, so
    // the text value raises nothing and the blue is left as it was.
    EXPECT_NO_THROW(noDestination.MaskBlt(0, 0, QStringLiteral("yes"), 3));
    CPicture& noPicture = holder.AddPicture(&destination.dc);
    EXPECT_NO_THROW(noPicture.MaskBlt(0, 0, QStringLiteral("yes")));
    EXPECT_EQ(destination.dc.GetPixel(0, 0), kBlue);

    CPicture& drawable = holder.AddPicture(&destination.dc, StdPicture::Bitmap(image), 0);
    EXPECT_THROW(drawable.MaskBlt(0, 0, QStringLiteral("yes")), ControlError) << "with both, options are checked";
}

// Coordinates anywhere in the range of int: only what falls on the bitmap is walked, so
// each case ends at once (a walk of the whole range would hang and fail by the test's
// timeout) and draws exactly the pixels of the bitmap that the shape covers.
TEST(DrawClasses, ShapesOfAnySizeAreCutToTheBitmap)
{
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    // Each case draws once on a fresh black 20 × 20 surface. Drawing from 3,kMax up to 3,10 leaves
    // the end 10 out. kMin + 1 is -kMax, so that diagonal runs exactly along y = x and misses
    // 13,12.
    const struct {
        const char* what;
        std::function<void(CDeviceContext&)> draw;
        std::vector<std::pair<int, int>> covered, uncovered;
    } cases[] = {
        {"a row across the whole range", [](CDeviceContext& dc) { dc.MoveTo(kMin, 5); dc.LineTo(kMax, 5); },
         {{0, 5}, {19, 5}}, {{0, 4}, {0, 6}}},
        {"a diagonal from the origin to the far corner", [](CDeviceContext& dc) { dc.MoveTo(0, 0); dc.LineTo(kMax, kMax); },
         {{0, 0}, {7, 7}, {19, 19}}, {{1, 0}, {0, 1}}},
        {"a diagonal through the bitmap from far outside", [](CDeviceContext& dc) { dc.MoveTo(kMin + 1, kMin + 1); dc.LineTo(kMax, kMax); },
         {{0, 0}, {12, 12}, {19, 19}}, {{13, 12}}},
        {"a column coming up from below", [](CDeviceContext& dc) { dc.MoveTo(3, kMax); dc.LineTo(3, 10); },
         {{3, 11}, {3, 19}}, {{3, 10}, {3, 9}}},
        {"a line that misses the bitmap", [](CDeviceContext& dc) { dc.MoveTo(kMin, -1); dc.LineTo(kMax, -1); },
         {}, {{0, 0}, {19, 0}}},
        {"a rectangle over everything", [](CDeviceContext& dc) { dc.FillRect(CRect(kMin, kMin, kMax, kMax), kRed); },
         {{0, 0}, {19, 19}}, {}},
        {"a rectangle from the middle to the far end", [](CDeviceContext& dc) { dc.FillRect(CRect(10, 10, kMax, kMax), kRed); },
         {{10, 10}, {19, 19}}, {{9, 10}, {10, 9}}},
        {"a polygon with corners far out", [](CDeviceContext& dc) {
             CRgn region;
             // Two sides of the polygon lie at kMax; only the part from 5,5 onward falls on the
             // bitmap.
             region.CreatePolygonRgn({{5, 5}, {kMax, 5}, {kMax, kMax}, {5, kMax}}, 4, CRgn::kAlternate);
             dc.FillRgn(region, kRed);
         },
         {{5, 5}, {19, 19}}, {{4, 5}, {5, 4}}},
        {"a focus rectangle round everything", [](CDeviceContext& dc) { dc.DrawFocusRect(CRect(kMin, 2, kMax, 9)); },
         {{0, 2}, {2, 2}, {0, 8}}, {{1, 2}, {1, 8}, {0, 0}, {5, 5}}},
        {"a picture stretched over the whole range", [](CDeviceContext& dc) {
             Surface source(2, 2, kRed);
             // kMin / 2 + kMax is 2^30 - 1, so the destination spans the bitmap on both sides
             // without the sum overflowing int, and the red 2 × 2 source is stretched over all of
             // it.
             dc.StretchBlt(kMin / 2, kMin / 2, kMax, kMax, source.dc, 0, 0, 2, 2, kSrcCopy);
         },
         {{0, 0}, {19, 19}}, {}},
    };
    for (const auto& c : cases) {
        Surface surface(20, 20, 0);
        CPen pen;
        pen.SetColor(kRed);
        surface.dc.SelectObject(pen);
        c.draw(surface.dc);
        for (const auto& [x, y] : c.covered)
            EXPECT_NE(surface.dc.GetPixel(x, y), 0) << c.what << " at " << x << "," << y;
        for (const auto& [x, y] : c.uncovered)
            EXPECT_EQ(surface.dc.GetPixel(x, y), 0) << c.what << " at " << x << "," << y;
    }
}

TEST(DrawClasses, TextIsClippedToItsRectangleUnlessAskedNotTo)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(16);
    // Returns the leftmost and rightmost columns that hold any non-white pixel, or width and -1
    // when there are none.
    auto inkColumns = [](const CDeviceContext& dc, int width, int height) {
        int first = width, last = -1;
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y)
                if (dc.GetPixel(x, y) != kWhite) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return std::pair(first, last);
    };
    const struct {
        unsigned format;
        int bkMode;
        bool cut;
    } cases[] = {{0, kTransparent, true}, {CDeviceContext::kDrawTextNoClip, kTransparent, false},
                 {CDeviceContext::kDrawTextNoClip, kOpaque, false}};
    for (const auto& c : cases) {
        Surface surface(60, 30, kWhite);
        surface.dc.SelectObject(font);
        surface.dc.SetTextColor(kRed);
        surface.dc.SetBkColor(kGreen);
        surface.dc.SetBkMode(c.bkMode);
        // The rectangle spans x 4..13, which is narrower than "888" at 16 pixels, so clipping
        // shows as the last ink column being 13.
        surface.dc.DrawText(QStringLiteral("888"), CRect(4, 4, 14, 28), c.format);
        const auto [first, last] = inkColumns(surface.dc, 60, 30);
        EXPECT_GE(first, 4) << c.format;
        if (c.cut)
            EXPECT_EQ(last, 13) << "cut at the rectangle's right edge";
        else
            EXPECT_GT(last, 20) << "the whole text";
        if (c.bkMode == kOpaque) {
            // Opaque mode fills from the rectangle's corner at 4,4, while 3,4, just to the left of
            // it, stays white.
            EXPECT_EQ(surface.dc.GetPixel(4, 4), kGreen) << "the cell's background";
            EXPECT_EQ(surface.dc.GetPixel(3, 4), kWhite);
        }
        EXPECT_EQ(surface.dc.GetPixel(2, 2), kWhite);
    }
}

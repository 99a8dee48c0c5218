// Draws a sheet of sliders into one PNG for a reviewer to look at:
//   slider_gallery OUT.png
#include "SliderModel.h"
#include "SliderPainter.h"

#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <functional>
#include <vector>

using namespace ovantis::slider;

namespace {

// One cell of the sheet: its caption, the property changes applied to a fresh model, the group it
// is laid out in, and its size across the track.
struct Sample {
    QString caption;
    std::function<void(SliderModel&)> set;
    bool vertical = false;
    // 0 stands for kAcross, which is 40 pixels.
    int across = 0; // the size across the track when not the usual
};

// Alternates squares of 4 × 4 pixels. Pixel (5, 1) has 5/4 + 1/4 = 1, which is odd, so it takes a;
// pixel (1, 1) takes b.
QImage Checkers(int width, int height, QColor a, QColor b)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, ((x / 4 + y / 4) % 2) ? a : b);
    return image;
}

QImage ThumbPictureImage()
{
    // A round knob on a magenta background, which is its mask colour.
    QImage image(15, 21, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    QPainter painter(&image);
    painter.setBrush(QColor(40, 120, 220));
    painter.setPen(Qt::NoPen);
    // The 13-pixel circle sits one pixel in from each side and four from the top and bottom,
    // centred in the 15 × 21 image.
    painter.drawEllipse(1, 4, 13, 13);
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    // Set before QGuiApplication is built, since the platform is chosen then, so the tool runs
    // without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // Without arguments the sheet is written to slider-gallery.png in the current directory. A
    // scale that isn't a number reads as 0 and is clamped to 1.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("slider-gallery.png");
    // The second argument draws the sheet for a screen of that many pixels to each of the
    // sliders' (2 for a 2x screen).
    const int scale = argc > 2 ? std::clamp(QString::fromLocal8Bit(argv[2]).toInt(), 1, 4) : 1;

    std::vector<Sample> samples;
    // Each style value indexes this array directly, so the names follow the order of the style
    // constants' values.
    const char* styles[] = {"Default", "Normal", "DownRight", "UpLeft", "Lined", "Rounded"};
    // Every thumb style gives two samples: a horizontal one at value 3 and a vertical one at value
    // 7.
    for (int style = tsThumbDefault; style <= tsThumbRounded; ++style) {
        samples.push_back({QStringLiteral("ThumbStyle %1").arg(styles[style]), [style](SliderModel& m) {
                               m.SetThumbStyle(style);
                               m.SetValue(3);
                           }});
        samples.push_back({QStringLiteral("vertical %1").arg(styles[style]), [style](SliderModel& m) {
                               m.SetOrientation(tsVertical);
                               m.SetThumbStyle(style);
                               m.SetValue(7);
                           }, true});
    }
    samples.push_back({"ticks far side", [](SliderModel& m) { m.SetTickOrientation(tsTicksTopLeft); }});
    samples.push_back({"ticks both sides", [](SliderModel& m) { m.SetTickOrientation(tsTicksBoth); m.SetValue(5); }});
    samples.push_back({"no ticks", [](SliderModel& m) { m.SetTickOrientation(tsTicksNone); m.SetValue(8); }});
    samples.push_back({"number labels 0..1", [](SliderModel& m) {
                           m.SetMax(1);
                           m.SetTickCount(5);
                           m.SetTickStyle(tsTickStyleNumbers);
                           m.SetValue(0.375);
                       }});
    // Drawn 56 pixels across instead of 40, so the row it lands in grows by the difference.
    samples.push_back({"number labels, both sides", [](SliderModel& m) {
                           m.SetTickStyle(tsTickStyleNumbers);
                           m.SetTickOrientation(tsTicksBoth);
                           m.SetThumbStyle(tsThumbRounded);
                           m.SetValue(5);
                       }, false, 56});
    samples.push_back({"numbers -50..150, far side", [](SliderModel& m) {
                           m.SetMax(150);
                           m.SetMin(-50);
                           m.SetTickCount(5);
                           m.SetTickStyle(tsTickStyleNumbers);
                           m.SetTickOrientation(tsTicksTopLeft);
                           m.SetValue(25);
                       }});
    samples.push_back({"bevels raised", [](SliderModel& m) {
                           m.SetBevelOuter(tsRaised);
                           m.SetBevelInner(tsRaised);
                           m.SetBevelWidth(2);
                       }});
    samples.push_back({"bevels lowered", [](SliderModel& m) {
                           m.SetBevelOuter(tsLowered);
                           m.SetBevelWidth(2);
                       }});
    samples.push_back({"raised outer, lowered inner", [](SliderModel& m) {
                           m.SetBevelOuter(tsRaised);
                           m.SetBevelInner(tsLowered);
                       }});
    // The mask colour 0xFF00FF, read as 0x00BBGGRR, is full red and full blue with no green. That
    // is the same magenta as the knob's background.
    samples.push_back({"picture thumb", [](SliderModel& m) {
                           m.SetThumbMaskColor(0xFF00FF);
                           m.SetThumbPicture(StdPicture::Bitmap(ThumbPictureImage()));
                           m.SetValue(6);
                       }});
    samples.push_back({"disabled", [](SliderModel& m) { m.SetEnabled(false); m.SetValue(4); }});
    samples.push_back({"no track, coloured", [](SliderModel& m) {
                           m.SetShowTrack(false);
                           m.SetThumbColor(0x60C0FF);
                           m.SetTickColor(0x0000C0);
                           m.SetBackColor(0xF0F8FF);
                       }});
    samples.push_back({"vertical numbers", [](SliderModel& m) {
                           m.SetOrientation(tsVertical);
                           m.SetTickStyle(tsTickStyleNumbers);
                           m.SetValue(3);
                       }, true, 60});
    samples.push_back({"vertical numbers, left", [](SliderModel& m) {
                           m.SetOrientation(tsVertical);
                           m.SetMax(1);
                           m.SetTickCount(5);
                           m.SetTickStyle(tsTickStyleNumbers);
                           m.SetTickOrientation(tsTicksTopLeft);
                           m.SetValue(0.625);
                       }, true, 80});
    // Indexed by each alignment value, like styles above.
    const char* alignments[] = {"LeftTop", "LeftMiddle", "LeftBottom", "RightTop", "RightMiddle", "RightBottom",
                                "CenterTop", "CenterMiddle", "CenterBottom", "Stretched", "Tiled"};
    for (int alignment = tsLeftTop; alignment <= tsTiled; ++alignment) {
        // Each alignment draws the same 24 × 16 checker bitmap with the track and ticks turned
        // off, so neither covers the picture.
        samples.push_back({QStringLiteral("picture %1").arg(alignments[alignment]), [alignment](SliderModel& m) {
                               m.SetPicture(StdPicture::Bitmap(Checkers(24, 16, QColor(250, 210, 120), QColor(200, 140, 60))));
                               m.SetPictureAlignment(alignment);
                               m.SetShowTrack(false);
                               m.SetTickOrientation(tsTicksNone);
                               m.SetBevelOuter(tsRaised);
                           }});
    }

    // Horizontal samples fill rows of four 240-pixel columns. Vertical samples share one row below
    // them, placed 120 pixels apart in a band 230 tall.
    constexpr int kColumnWidth = 240, kRowHeight = 62, kAcross = 40, kVerticalWidth = 120, kVerticalHeight = 230,
                  kColumns = 4;
    // These pointers into samples stay valid only because samples is not changed from here on.
    std::vector<const Sample*> horizontal, vertical;
    for (const Sample& sample : samples)
        (sample.vertical ? vertical : horizontal).push_back(&sample);
    // A taller sample takes the extra height at the end of its row.
    std::vector<int> rowTops{10};
    // rowTops[k] is the top of row k. Each row is 62 pixels plus however much its tallest sample
    // exceeds 40. For example, a row starting at 10 that holds a 56-pixel sample puts the next row
    // at 10 + 62 + 16 = 88.
    for (std::size_t first = 0; first < horizontal.size(); first += kColumns) {
        int tallest = kAcross;
        for (std::size_t i = first; i < std::min(first + kColumns, horizontal.size()); ++i)
            tallest = std::max(tallest, horizontal[i]->across ? horizontal[i]->across : kAcross);
        rowTops.push_back(rowTops.back() + kRowHeight + tallest - kAcross);
    }
    // rowTops ends one entry past the last horizontal row, and that entry is where the vertical
    // row begins.
    const int verticalTop = rowTops.back();
    // The sheet is scale times the layout size in each direction, so scale 2 gives a width of 980
    // × 2 = 1960. setDevicePixelRatio lets the painter keep drawing in layout units.
    QImage sheet((kColumnWidth * kColumns + 20) * scale, (verticalTop + kVerticalHeight + 20) * scale,
                 QImage::Format_RGB32);
    sheet.setDevicePixelRatio(scale);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setPen(Qt::black);

    // Each sample gets its own model, set up from the application font before the sample's changes
    // are applied, so no setting carries over from one cell to the next.
    auto draw = [&](const Sample& sample, int x, int y, int width, int height) {
        // A SliderEvents with nothing overridden, which the model takes at construction.
        struct Quiet : SliderEvents {} events;
        SliderModel model(events);
        model.InitProperties(QGuiApplication::font());
        sample.set(model);
        SliderLayout layout;
        // The caption's baseline is 12 pixels below the cell top, and the slider image starts 18
        // pixels below it.
        painter.drawText(x, y + 12, sample.caption);
        painter.drawImage(x, y + 18, SliderPainter::Repaint(model, layout, width, height, false, scale));
    };
    // Sample i goes to column i % 4 and row i / 4. The sixth sample, for instance, goes to column
    // 1 of row 1, at x = 250.
    for (std::size_t i = 0; i < horizontal.size(); ++i)
        draw(*horizontal[i], 10 + int(i % kColumns) * kColumnWidth, rowTops[i / kColumns], 200,
             horizontal[i]->across ? horizontal[i]->across : kAcross);
    // Vertical samples are 200 pixels tall and as wide as their size across, placed side by side
    // from x = 10.
    for (std::size_t i = 0; i < vertical.size(); ++i)
        draw(*vertical[i], 10 + int(i) * kVerticalWidth, verticalTop, vertical[i]->across ? vertical[i]->across : kAcross, 200);
    // Ends the painting before the sheet is saved. The exit status is 0 only when the PNG was
    // written.
    painter.end();
    return sheet.save(out, "PNG") ? 0 : 1;
}

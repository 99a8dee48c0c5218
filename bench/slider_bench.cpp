// Times repainting the slider against Qt's own slider drawn into an image in the same run:
//   a default 200 × 25 TrackSlider           vs a QSlider of that size with ticks (aim: at most 1)
//   the same slider with number labels        vs the same QSlider (aim: at most 2)
// Both are drawn the way a paint request draws them, through QWidget::render into an image
// of their size. Each figure is the median of several runs of many repaints.
#include "Ratios.h"
#include "TrackSlider.h"
#include "platform/MemoryTuning.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QSlider>

#include <functional>
#include <vector>

using namespace ovantis;
using namespace ovantis::slider;

namespace {

constexpr int kRuns = 15, kRepaintsPerRun = 200;

double MedianMicroseconds(const std::function<void()>& work)
{
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kRepaintsPerRun; ++i)
            work();
        times.push_back(double(timer.nsecsElapsed()) / 1e3 / kRepaintsPerRun);
    }
    return bench::Median(times);
}

} // namespace

int main(int argc, char** argv)
{
    KeepFreedMemoryForReuse();
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);

    QSlider qtSlider(Qt::Horizontal);
    qtSlider.setRange(0, 10);
    qtSlider.setTickPosition(QSlider::TicksBelow);
    qtSlider.setTickInterval(1);
    qtSlider.resize(200, 25);
    TrackSlider plain;
    TrackSlider numbered;
    numbered.Model().SetTickStyle(tsTickStyleNumbers);

    QImage image(200, 25, QImage::Format_RGB32);
    auto render = [&image](QWidget& widget) { return [&image, &widget] { widget.render(&image); }; };
    // Warm both up: fonts, glyphs and the style's caches.
    for (QWidget* widget : std::initializer_list<QWidget*>{&qtSlider, &plain, &numbered})
        for (int i = 0; i < 20; ++i)
            widget->render(&image);

    const double baseline = MedianMicroseconds(render(qtSlider));
    const double slider = MedianMicroseconds(render(plain));
    const double labels = MedianMicroseconds(render(numbered));

    bench::ReportRatio("repaint a default 200 x 25 slider", slider, baseline, 1, "us");
    bench::ReportRatio("repaint it with number labels", labels, baseline, 2, "us");
    return 0;
}

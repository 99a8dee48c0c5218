#include "PositionThumb.h"

#include "TrackSlider.h"

#include <cstdlib>
#include <limits>

namespace ovantis::tutorial {
namespace {

// How far two pictures of one size lie apart, channel by channel.
qint64 Distance(const QImage& a, const QImage& b)
{
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* lineA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lineB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(qRed(lineA[x]) - qRed(lineB[x])) + std::abs(qGreen(lineA[x]) - qGreen(lineB[x]))
                   + std::abs(qBlue(lineA[x]) - qBlue(lineB[x]));
    }
    return sum;
}

} // namespace

std::optional<double> ThumbCentreIn(const QImage& shownPicture)
{
    if (shownPicture.isNull())
        return std::nullopt;
    // The player's slider: range 0 … 100, everything else as the control comes.
    slider::TrackSlider drawn;
    drawn.resize(shownPicture.deviceIndependentSize().toSize());
    drawn.Model().SetMax(100);
    qint64 best = std::numeric_limits<qint64>::max();
    std::optional<double> centre;
    for (int value = 0; value <= 100; ++value) {
        drawn.Model().SetValue(value);
        drawn.RepaintControl();
        const QImage picture = drawn.Rendered().convertToFormat(QImage::Format_RGB32);
        const QImage shown = shownPicture.convertToFormat(QImage::Format_RGB32).scaled(picture.size());
        if (const qint64 distance = Distance(picture, shown); distance < best) {
            best = distance;
            centre = drawn.Layout().m_ThumbLeft + drawn.Model().ThumbWidth() / 2.0;
        }
    }
    return centre;
}

} // namespace ovantis::tutorial

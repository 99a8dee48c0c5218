/*
 * Shrinks a font one pixel size at a time from its own until a test on its metrics passes,
 * settling on 7 pixels when none does; the two public functions differ only in the test,
 * single-line rows or one wrapped text.
 */
#include "FittingFont.h"

#include <QFontMetrics>

namespace ovantis::tutorial {
namespace {

constexpr int kSmallestPixelSize = 7;

// A font set in points has no pixel size, so one is taken from its line height.
int PixelSizeOf(const QFont& font) { return font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height() - 2; }

// The largest pixel size from the font's own down whose text fits.
template <typename Fits>
QFont Largest(QFont font, Fits fits)
{
    for (int size = PixelSizeOf(font); size > kSmallestPixelSize; --size) {
        font.setPixelSize(size);
        if (fits(QFontMetrics(font)))
            return font;
    }
    font.setPixelSize(kSmallestPixelSize);
    return font;
}

} // namespace

QFont FontForRows(QFont font, const QStringList& texts, QSize area, int rows, int margin)
{
    return Largest(std::move(font), [&](const QFontMetrics& metrics) {
        if (metrics.height() * rows > area.height())
            return false;
        for (const QString& text : texts)
            if (metrics.horizontalAdvance(text) > area.width() - margin)
                return false;
        return true;
    });
}

QFont FontForText(QFont font, const QString& text, QSize area)
{
    return Largest(std::move(font), [&](const QFontMetrics& metrics) {
        // The very tall rectangle lets word wrapping decide the height, which is then checked
        // against the area.
        const QRect needed = metrics.boundingRect(QRect(0, 0, area.width(), 100000), Qt::TextWordWrap, text);
        return needed.width() <= area.width() && needed.height() <= area.height();
    });
}

} // namespace ovantis::tutorial

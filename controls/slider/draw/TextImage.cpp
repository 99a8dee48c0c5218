/*
 * Renders a string once into a transparent, premultiplied image large enough for both its ink and
 * its layout cell, and keeps those images per thread for one font and colour. Of() is the entry
 * point: it drops the cache when the font or colour changes, draws misses through Draw(), and
 * returns the stored image. BlendOnto() then composites that image at a cell position, clipped to
 * both the bitmap and the caller's rectangle.
 */
#include "TextImage.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <cstdint>

namespace ovantis::slider {
namespace {

TextImage Draw(const QFont& font, QRgb colour, const QString& text)
{
    const QFontMetrics metrics(font);
    const QRect ink = metrics.boundingRect(text); // from the pen's start on the baseline
    constexpr int kMargin = 2;                    // for antialiased edges past the ink
    // The image spans both the ink and the cell, which runs from the pen's start to its advance
    // and from ascent above to descent below, plus the margin. With ascent 11 and an ink top of
    // -10, top is min(-11, -10) - 2 = -13.
    const int left = std::min(0, ink.left()) - kMargin;
    const int right = std::max(metrics.horizontalAdvance(text), ink.right() + 1) + kMargin;
    const int top = std::min(-metrics.ascent(), ink.top()) - kMargin;
    const int bottom = std::max(metrics.descent(), ink.bottom() + 1) + kMargin;
    TextImage drawn;
    drawn.pixels = QImage(right - left, bottom - top, QImage::Format_ARGB32_Premultiplied);
    // Filled transparent so that untouched pixels carry alpha 0, which BlendOnto skips.
    drawn.pixels.fill(Qt::transparent);
    // The pen starts at (-left, -top) in the image, and the cell's top lies one ascent above the
    // baseline. In the example above, the baseline is at row 13 and the cell begins at row 2.
    drawn.cellAt = QPoint(-left, -top - metrics.ascent());
    drawn.cell = QSize(metrics.horizontalAdvance(text), metrics.height());
    QPainter painter(&drawn.pixels);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(colour));
    painter.drawText(QPoint(-left, -top), text);
    return drawn;
}

} // namespace

const TextImage& TextImage::Of(const QFont& font, QRgb colour, const QString& text)
{
    struct Kept {
        QFont font;
        QRgb colour = 0;
        QHash<QString, TextImage> texts;
    };
    // Each thread has its own cache, holding texts for a single font and colour at a time.
    static thread_local Kept kept;
    // resolveMask is compared as well as the font. The cache is emptied when a call finds it
    // holding more than 256 texts.
    if (kept.font != font || kept.font.resolveMask() != font.resolveMask() || kept.colour != colour ||
        kept.texts.size() > 256) {
        kept.font = font;
        kept.colour = colour;
        kept.texts.clear();
    }
    auto known = kept.texts.constFind(text);
    if (known == kept.texts.constEnd())
        known = kept.texts.insert(text, Draw(font, colour, text));
    // The reference points into the cache. A later call on the same thread can clear or grow the
    // cache, so use the result before calling Of again.
    return *known;
}

void TextImage::BlendOnto(QImage& bitmap, const QPoint& cellTopLeft, const QRect& clip) const
{
    // Where pixels(0, 0) lands, worked out wide: a cell may lie anywhere in the range of int.
    const std::int64_t atX = std::int64_t(cellTopLeft.x()) - cellAt.x(), atY = std::int64_t(cellTopLeft.y()) - cellAt.y();
    const QRect within = clip & bitmap.rect();
    // The loops cover only the overlap of the text image, the bitmap and the clip. When there is
    // no overlap, top exceeds bottom or left exceeds right, and nothing is touched.
    const std::int64_t left = std::max<std::int64_t>(atX, within.left());
    const std::int64_t right = std::min<std::int64_t>(atX + pixels.width() - 1, within.right());
    const std::int64_t top = std::max<std::int64_t>(atY, within.top());
    const std::int64_t bottom = std::min<std::int64_t>(atY + pixels.height() - 1, within.bottom());
    for (std::int64_t y = top; y <= bottom; ++y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(pixels.constScanLine(int(y - atY)));
        QRgb* to = reinterpret_cast<QRgb*>(bitmap.scanLine(int(y)));
        for (std::int64_t x = left; x <= right; ++x) {
            const QRgb source = from[x - atX];
            const int alpha = qAlpha(source);
            if (alpha == 0)
                continue;
            const QRgb target = to[x];
            // Source-over for premultiplied pixels: the target keeps (255 - alpha) / 255 of
            // itself, rounded, and the source is added. With alpha 128, source red 100 and target
            // red 200, the result is 100 + (200 × 127 + 127) / 255 = 200. With alpha 255 the
            // source replaces the target.
            auto over = [alpha](int s, int d) { return s + (d * (255 - alpha) + 127) / 255; };
            to[x] = qRgb(over(qRed(source), qRed(target)), over(qGreen(source), qGreen(target)),
                         over(qBlue(source), qBlue(target)));
        }
    }
}

} // namespace ovantis::slider

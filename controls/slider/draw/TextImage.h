#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

namespace ovantis::slider {

// A text drawn once, in a font and a colour, over nothing: its pixels carry the glyphs'
// coverage as alpha. A control draws the same few labels on every repaint, so the last
// font's and colour's texts are kept, and a repaint only blends them into its bitmap.
struct TextImage {
    QImage pixels;   // premultiplied: the colour times the coverage
    QPoint cellAt;   // where the text's cell (advance × height) begins in `pixels`
    QSize cell;

    static const TextImage& Of(const QFont& font, QRgb colour, const QString& text);
    // Lays the text's cell at `cellTopLeft` of an RGB32 bitmap, touching only `clip`.
    void BlendOnto(QImage& bitmap, const QPoint& cellTopLeft, const QRect& clip) const;
};

} // namespace ovantis::slider

/*
 * Draws the player's button icons as vector shapes on a transparent pixmap, so no picture files
 * are needed and any size stays sharp. The pixmap holds `size * devicePixelRatio` device pixels
 * but carries that ratio, so the painter works in logical pixels and every shape is given as a
 * fraction of `s`. One ink and one fill colour, chosen by `active`, serve most pictures; Logo and
 * Cancel pick their own colours. For example, size 24 at ratio 2 gives a 48×48 pixmap whose shapes
 * are still laid out on a 24-unit square.
 */
#include "ButtonPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace ovantis {
namespace {

// A triangle pointing right from `left` to `tip` (fractions of `size`), `halfHeight` above
// and below the middle.
QPainterPath PlaySign(double size, double left, double tip, double halfHeight)
{
    // For example, size 20 with left 0.28, tip 0.80 and halfHeight 0.32 gives the corners (5.6,
    // 3.6), (16, 10) and (5.6, 16.4).
    QPainterPath path;
    path.moveTo(size * left, size * (0.5 - halfHeight));
    path.lineTo(size * tip, size * 0.5);
    path.lineTo(size * left, size * (0.5 + halfHeight));
    path.closeSubpath();
    return path;
}

} // namespace

QPixmap DrawButtonPicture(ButtonPicture picture, int size, bool active, qreal devicePixelRatio)
{
    // Rounded, because a scaled ratio can give a fractional size: size 17 at ratio 1.5 is 25.5 and
    // becomes 26 device pixels.
    const int devicePixels = qRound(size * devicePixelRatio);
    QPixmap pixmap(devicePixels, devicePixels);
    // With the ratio set, the painter's coordinates are logical pixels, which is why the shapes
    // below use `s` and not `devicePixels`.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // A QPixmap built from a size holds undefined data until it is filled, so everything outside
    // the shapes must be cleared first.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = active ? QColor(30, 70, 140) : QColor(150, 150, 150);
    const QColor fill = active ? QColor(90, 160, 230) : QColor(210, 210, 210);
    const double s = size;
    // The outline is s/14 wide, but never thinner than one logical pixel: size 14 or less gives 1,
    // size 28 gives 2.
    p.setPen(QPen(ink, std::max(1.0, s / 14)));
    p.setBrush(fill);
    // A square inset by 12% on each side, used for the round pictures (Tools, Help, Logo,
    // PlayingOptions).
    const QRectF box(s * 0.12, s * 0.12, s * 0.76, s * 0.76);
    switch (picture) {
    case ButtonPicture::Play:
        p.drawPath(PlaySign(s, 0.28, 0.80, 0.32));
        break;
    case ButtonPicture::Pause:
        p.drawRect(QRectF(s * 0.22, s * 0.18, s * 0.20, s * 0.64));
        p.drawRect(QRectF(s * 0.58, s * 0.18, s * 0.20, s * 0.64));
        break;
    case ButtonPicture::Stop:
        p.drawRect(QRectF(s * 0.22, s * 0.22, s * 0.56, s * 0.56));
        break;
    case ButtonPicture::OpenClip: // a note
        p.drawEllipse(QRectF(s * 0.20, s * 0.58, s * 0.30, s * 0.24));
        p.drawLine(QPointF(s * 0.50, s * 0.70), QPointF(s * 0.50, s * 0.16));
        p.drawLine(QPointF(s * 0.50, s * 0.16), QPointF(s * 0.80, s * 0.28));
        break;
    case ButtonPicture::OpenFile: { // a folder
        QPainterPath path;
        path.moveTo(s * 0.12, s * 0.28);
        path.lineTo(s * 0.40, s * 0.28);
        path.lineTo(s * 0.48, s * 0.36);
        path.lineTo(s * 0.88, s * 0.36);
        path.lineTo(s * 0.88, s * 0.80);
        path.lineTo(s * 0.12, s * 0.80);
        path.closeSubpath();
        p.drawPath(path);
        break;
    }
    case ButtonPicture::New: // a sheet with a folded corner
        p.drawRect(QRectF(s * 0.24, s * 0.14, s * 0.52, s * 0.72));
        p.drawLine(QPointF(s * 0.36, s * 0.40), QPointF(s * 0.64, s * 0.40));
        p.drawLine(QPointF(s * 0.36, s * 0.56), QPointF(s * 0.64, s * 0.56));
        break;
    case ButtonPicture::Tools: // a gear
        // The box shrunk by another 8% on each side is a circle from 0.20 to 0.80 of the size; the
        // white disc then makes its hub.
        p.drawEllipse(box.adjusted(s * 0.08, s * 0.08, -s * 0.08, -s * 0.08));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(s * 0.40, s * 0.40, s * 0.20, s * 0.20));
        break;
    case ButtonPicture::Help:
        p.drawEllipse(box);
        // The question mark is drawn in white over the filled circle; the font's point size
        // follows the button, e.g. size 24 gives 8.
        p.setPen(QPen(Qt::white, s / 10));
        p.setFont(QFont(QStringLiteral("Sans"), int(s * 0.35), QFont::Bold));
        p.drawText(box, Qt::AlignCenter, QStringLiteral("?"));
        break;
    case ButtonPicture::Minimise:
        p.drawRect(QRectF(s * 0.22, s * 0.66, s * 0.56, s * 0.10));
        break;
    case ButtonPicture::Close:
        p.setPen(QPen(ink, s / 8));
        p.drawLine(QPointF(s * 0.25, s * 0.25), QPointF(s * 0.75, s * 0.75));
        p.drawLine(QPointF(s * 0.75, s * 0.25), QPointF(s * 0.25, s * 0.75));
        break;
    case ButtonPicture::Find:
        p.drawEllipse(QRectF(s * 0.14, s * 0.14, s * 0.46, s * 0.46));
        p.setPen(QPen(ink, s / 7));
        p.drawLine(QPointF(s * 0.55, s * 0.55), QPointF(s * 0.86, s * 0.86));
        break;
    case ButtonPicture::Quiet:
    case ButtonPicture::Loud: {
        QPainterPath speaker;
        speaker.moveTo(s * 0.14, s * 0.38);
        speaker.lineTo(s * 0.32, s * 0.38);
        speaker.lineTo(s * 0.52, s * 0.20);
        speaker.lineTo(s * 0.52, s * 0.80);
        speaker.lineTo(s * 0.32, s * 0.62);
        speaker.lineTo(s * 0.14, s * 0.62);
        speaker.closeSubpath();
        p.drawPath(speaker);
        // Quiet and Loud share the speaker; only Loud adds two sound waves.
        if (picture == ButtonPicture::Loud) {
            p.setBrush(Qt::NoBrush);
            // Angles are in sixteenths of a degree: starting at -60° and spanning 120° gives an
            // arc centred on 3 o'clock, so the waves open to the right of the speaker.
            p.drawArc(QRectF(s * 0.40, s * 0.30, s * 0.30, s * 0.40), -60 * 16, 120 * 16);
            p.drawArc(QRectF(s * 0.40, s * 0.16, s * 0.48, s * 0.68), -60 * 16, 120 * 16);
        }
        break;
    }
    case ButtonPicture::Left:
    case ButtonPicture::Right: {
        const bool left = picture == ButtonPicture::Left;
        // The same circle sits at 0.14–0.54 of the width for Left and at 0.46–0.86 for Right.
        p.drawEllipse(QRectF(left ? s * 0.14 : s * 0.46, s * 0.30, s * 0.40, s * 0.40));
        break;
    }
    case ButtonPicture::Logo:
        // The logo keeps its own orange fill whether or not it is active; only its outline follows
        // `active`.
        p.setBrush(QColor(230, 120, 40));
        p.drawEllipse(box);
        break;
    case ButtonPicture::PlayingOptions: // a play sign on a disc
        p.drawEllipse(box);
        // The brush becomes the ink colour so the small play sign is solid against the disc's
        // lighter fill.
        p.setBrush(ink);
        p.drawPath(PlaySign(s, 0.40, 0.68, 0.18));
        break;
    case ButtonPicture::ProgramOptions: // a window with a title bar
        p.drawRect(QRectF(s * 0.14, s * 0.20, s * 0.72, s * 0.60));
        // The title bar is a filled strip over the top 0.14 of the window outline.
        p.setBrush(ink);
        p.drawRect(QRectF(s * 0.14, s * 0.20, s * 0.72, s * 0.14));
        break;
    case ButtonPicture::FileOptions: // a sheet with a folded corner and a note
        p.drawRect(QRectF(s * 0.24, s * 0.14, s * 0.52, s * 0.72));
        p.setBrush(ink);
        p.drawEllipse(QRectF(s * 0.36, s * 0.56, s * 0.16, s * 0.12));
        p.drawLine(QPointF(s * 0.52, s * 0.62), QPointF(s * 0.52, s * 0.30));
        break;
    case ButtonPicture::Ok: { // a tick
        // Round caps and joins give the tick soft ends and a soft corner.
        p.setPen(QPen(ink, s / 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath tick;
        tick.moveTo(s * 0.20, s * 0.52);
        tick.lineTo(s * 0.42, s * 0.74);
        tick.lineTo(s * 0.80, s * 0.28);
        // With a brush, QPainter would fill the open tick as if it were closed, making a triangle.
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
        break;
    }
    case ButtonPicture::Cancel:
        // Cancel is red when active and grey when not, ignoring the shared ink colour.
        p.setPen(QPen(QColor(active ? 170 : 150, active ? 40 : 150, active ? 40 : 150), s / 8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s * 0.25, s * 0.25), QPointF(s * 0.75, s * 0.75));
        p.drawLine(QPointF(s * 0.75, s * 0.25), QPointF(s * 0.25, s * 0.75));
        break;
    }
    return pixmap;
}

} // namespace ovantis

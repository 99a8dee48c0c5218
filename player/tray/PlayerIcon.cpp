#include "PlayerIcon.h"

#include <QPainter>
#include <QPixmap>

namespace ovantis {

QImage DrawPlayerIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1F, 0x4E, 0x9A));
    painter.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
    painter.setBrush(QColor(0xFF, 0xD2, 0x3F));
    const double s = size;
    painter.drawPolygon(QPolygonF({QPointF(s * 0.38, s * 0.27), QPointF(s * 0.38, s * 0.73), QPointF(s * 0.76, s * 0.5)}));
    return image;
}

QIcon PlayerIcon()
{
    QIcon icon;
    // Up to twice the largest size a panel or title bar asks for, so a 2x screen gets a
    // drawing of its own instead of an enlarged one.
    for (int size : {16, 22, 32, 44, 48, 64, 96, 128})
        icon.addPixmap(QPixmap::fromImage(DrawPlayerIcon(size)));
    return icon;
}

} // namespace ovantis

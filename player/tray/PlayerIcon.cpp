#include "PlayerIcon.h"

#include <QPainter>
#include <QPixmap>

namespace ovantis {

QIcon PlayerIcon()
{
    QIcon icon;
    for (int size : {16, 22, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x1F, 0x4E, 0x9A));
        painter.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
        painter.setBrush(QColor(0xFF, 0xD2, 0x3F));
        const double s = size;
        painter.drawPolygon(QPolygonF({QPointF(s * 0.38, s * 0.27), QPointF(s * 0.38, s * 0.73), QPointF(s * 0.76, s * 0.5)}));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace ovantis

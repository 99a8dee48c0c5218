#include "PictureButton.h"

#include <QMouseEvent>

namespace ovantis {

PictureButton::PictureButton(ButtonPicture picture, QWidget* parent)
    : QLabel(parent)
    , picture_(picture)
{
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
}

void PictureButton::SetActive(bool active)
{
    if (active == active_)
        return;
    active_ = active;
    Redraw();
}

void PictureButton::Redraw()
{
    setPixmap(DrawButtonPicture(picture_, std::min(width(), height()), active_));
}

void PictureButton::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    Redraw();
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event)
{
    // A disabled picture button takes no clicks, as a disabled control takes none.
    if (active_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace ovantis

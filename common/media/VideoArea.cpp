/*
 * Gives the media component a black area to draw video into, and passes it key characters and
 * mouse presses. On xcb alone the area makes a native window, either when the component calls the
 * source set by PrepareWindow or when the area is shown. The destructor clears that source so the
 * component keeps no callback into the gone area.
 */
#include "VideoArea.h"

#include "MediaComponent.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QGuiApplication>
#include <QPainter>

namespace ovantis {

VideoArea::VideoArea(MediaComponent& media, QWidget* parent)
    : QWidget(parent)
    , media_(media)
{
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole rect, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

int VideoArea::KeyCodeOf(const QString& text)
{
    // Only a text of one UTF-16 unit gives a code; longer or empty text gives 0 and goes to the
    // base handler.
    return text.size() == 1 ? text.front().unicode() : 0;
}

VideoArea::~VideoArea() { media_.SetWindowSource({}); }

quintptr VideoArea::NativeWindow()
{
    // Only a real window system gives the picture a window of its own to be drawn into.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return 0;
    // Marks the area native so winId() returns a window of its own.
    setAttribute(Qt::WA_NativeWindow);
    return quintptr(winId());
}

void VideoArea::PrepareWindow()
{
    media_.SetWindowSource([this] { return NativeWindow(); });
}

void VideoArea::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (const quintptr window = NativeWindow())
        media_.SetWindowHandle(window);
}

void VideoArea::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Qt::black);
    // After the black fill, the sink redraws its last picture over it.
    media_.Expose();
}

void VideoArea::keyPressEvent(QKeyEvent* event)
{
    if (const int code = KeyCodeOf(event->text()))
        media_.ReportKeyPress(code);
    else
        QWidget::keyPressEvent(event);
}

void VideoArea::mousePressEvent(QMouseEvent* event)
{
    // Buttons are bits 1, 2 and 4; any other button is still reported, as 0.
    int button = 0;
    if (event->button() == Qt::LeftButton)
        button = 1;
    else if (event->button() == Qt::RightButton)
        button = 2;
    else if (event->button() == Qt::MiddleButton)
        button = 4;
    // Modifier bits combine: Ctrl+Alt gives 2|4 = 6.
    int shift = 0;
    if (event->modifiers() & Qt::ShiftModifier)
        shift |= 1;
    if (event->modifiers() & Qt::ControlModifier)
        shift |= 2;
    if (event->modifiers() & Qt::AltModifier)
        shift |= 4;
    media_.ReportMouseDown(button, shift, event->position().x(), event->position().y());
}

} // namespace ovantis

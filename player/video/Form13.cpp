/*
 * A top-level window that hosts a VideoArea for the clip and a hidden QLabel for still pictures,
 * placed and sized in twips converted to pixels. The constructor connects the media component's
 * events to logic_. After each state change, the screen-saver inhibitor is on only while a clip
 * with a picture runs. The other methods move, resize, show or hide the window and swap which
 * child widget is visible.
 */
#include "Form13.h"

#include "media/MediaComponent.h"
#include "media/VideoArea.h"
#include "platform/ScreenSaverInhibitor.h"
#include "platform/WindowPlacement.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

namespace ovantis {
namespace {

constexpr int Pixels(int twips) { return TwipsToPixels(twips); }

} // namespace

Form13::Form13(MediaComponent& media, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , media_(media)
    , logic_(media, *this)
    , activeMovie1_(new VideoArea(media, this))
    , image1_(new QLabel(this))
    , screenSaver_(std::make_unique<ScreenSaverInhibitor>())
{
    setWindowTitle(QStringLiteral("!Ovantis! 3.3"));
    image1_->hide();
    image1_->setScaledContents(false);
    resize(Pixels(4800), Pixels(3600));
    // The window starts at the out-of-sight left position, not where a clip is shown.
    move(Pixels(VideoWindow::kOutOfSightLeft), Pixels(VideoWindow::kShownTop));

    connect(&media_, &MediaComponent::OpenComplete, this, [this] { logic_.OnOpenComplete(); });
    connect(&media_, &MediaComponent::StateChange, this, [this](int oldState, int newState) {
        logic_.OnStateChange(oldState, newState);
        // The screen saver stays off while a clip with a picture plays.
        screenSaver_->SetInhibited(media_.CurrentState() == kRunning && media_.HasPicture());
    });
    connect(&media_, &MediaComponent::PositionChange, this,
            [this](double oldPosition, double newPosition) { logic_.OnPositionChange(oldPosition, newPosition); });
    connect(&media_, &MediaComponent::Timer, this, [this] { logic_.OnTimer(); });
    connect(&media_, &MediaComponent::KeyPress, this, [this](int keyCode) { logic_.ActiveMovie1_KeyPress(keyCode); });
    connect(&media_, &MediaComponent::MouseDown, this, [this] { logic_.OnMouseDown(); });
}

Form13::~Form13() = default;

void Form13::MoveTo(int leftTwips, int topTwips) { move(Pixels(leftTwips), Pixels(topTwips)); }

void Form13::MoveLeftEdge(int leftTwips) { move(Pixels(leftTwips), y()); }

void Form13::ResizeInside(int widthTwips, int heightTwips)
{
    // Each side keeps at least one pixel, so a zero or negative size still leaves a usable window.
    resize(std::max(1, Pixels(widthTwips)), std::max(1, Pixels(heightTwips)));
}

void Form13::ShowStillPicture(const QImage& picture)
{
    activeMovie1_->hide();
    image1_->setPixmap(QPixmap::fromImage(picture));
    // The label sits at the top-left at the picture's own size; scaling was turned off in the
    // constructor.
    image1_->setGeometry(0, 0, picture.width(), picture.height());
    image1_->show();
}

void Form13::ShowPictureArea()
{
    image1_->hide();
    activeMovie1_->show();
}

void Form13::SetTopMost(bool on)
{
    // Geometry and visibility are saved first because changing the flag hides the window.
    // setGeometry and show then restore both.
    const QRect keep = geometry();
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on); // this hides the window
    setGeometry(keep);
    if (wasVisible)
        show();
}

void Form13::SetCursorVisible(bool visible)
{
    // QApplication override cursors stack, so this guard keeps at most one blank cursor pushed and
    // matches each restore to a set. Repeated calls with the same value do nothing.
    if (visible == !cursorHidden_)
        return;
    cursorHidden_ = !visible;
    if (visible)
        QApplication::restoreOverrideCursor();
    else
        QApplication::setOverrideCursor(Qt::BlankCursor);
}

void Form13::SetShown(bool shown)
{
    if (shown)
        show();
    else
        hide();
}

// winId() makes a native window for the widget if it has none yet.
quintptr Form13::Handle() const { return quintptr(winId()); }

void Form13::keyPressEvent(QKeyEvent* event)
{
    // KeyCodeOf returns 0 for text it does not map, and such keys fall through to QWidget's own
    // handling.
    if (const int code = VideoArea::KeyCodeOf(event->text()))
        logic_.Form_KeyPress(code);
    else
        QWidget::keyPressEvent(event);
}

void Form13::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The video area always fills the whole client rectangle.
    activeMovie1_->setGeometry(rect());
}

} // namespace ovantis

#include "VideoWindowForm.h"

#include "engine/PlaybackLog.h"
#include "media/MediaComponent.h"
#include "media/VideoArea.h"
#include "platform/ScreenSaverInhibitor.h"
#include "platform/WindowPlacement.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QLabel>

namespace ovantis {
namespace {

constexpr int Pixels(int twips) { return TwipsToPixels(twips); }

} // namespace

VideoWindowForm::VideoWindowForm(MediaComponent& media, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , media_(media)
    , logic_(media, *this)
    , pictureArea_(new VideoArea(media, this))
    , stillPicture_(new QLabel(this))
    , screenSaver_(std::make_unique<ScreenSaverInhibitor>())
{
    setWindowTitle(QStringLiteral("!Ovantis! 3.3"));
    stillPicture_->hide();
    stillPicture_->setScaledContents(false);
    setAttribute(Qt::WA_ShowWithoutActivating); // the main window keeps the keyboard
    resize(Pixels(4800), Pixels(3600));
    move(Pixels(VideoWindow::kShownLeft), Pixels(VideoWindow::kShownTop));

    FollowMediaEvents(media_, logic_, this);
    connect(&media_, &MediaComponent::FullScreenModeChanged, this, [this](bool on) {
        SetFullScreen(on);
        qCInfo(lcPlayback) << (on ? "full screen on" : "full screen off");
    });
    connect(&media_, &MediaComponent::StateChange, this, [this] {
        // The screen saver stays off while a clip with a picture plays.
        screenSaver_->SetInhibited(media_.CurrentState() == kRunning && media_.HasPicture());
    });
    pictureArea_->PrepareWindow();
}

// The window itself covers the screen, picture area and all; nothing is re-parented, so
// no native window is made or left behind, and the picture stays in the area's window.
void VideoWindowForm::SetFullScreen(bool on)
{
    // The window's own state may lag what the window manager did; the component's mode
    // is what counts.
    if (on) {
        // Only the normal window's place is kept: asked again while full screen, the screen's
        // size would become the place to come back to.
        if (!fullScreen_)
            normalGeometry_ = geometry();
        fullScreen_ = true;
        if (isVisible()) {
            showFullScreen();
            activateWindow(); // the full-screen picture takes the keys (n)
            raise();
        } else {
            setWindowState(windowState() | Qt::WindowFullScreen);
        }
        pictureArea_->setFocus();
    } else {
        // Left while unmapped: the state is then written to the window directly, not asked
        // of the window manager, whose late answer would make the window full screen again
        // when the clip's end hides it at once and the next clip shows it.
        if (!fullScreen_)
            return;
        fullScreen_ = false;
        const bool wasVisible = isVisible();
        if (wasVisible)
            hide();
        setWindowState(windowState() & ~Qt::WindowFullScreen);
        setGeometry(normalGeometry_);
        if (wasVisible)
            show();
    }
}

VideoWindowForm::~VideoWindowForm() = default;

void VideoWindowForm::MoveTo(int leftTwips, int topTwips)
{
    move(Pixels(leftTwips), Pixels(topTwips));
    outOfSight_ = false;
    UpdateVisibility();
}

void VideoWindowForm::PutOutOfSight()
{
    outOfSight_ = true;
    UpdateVisibility();
}

// Window managers keep windows on the screen, so a window with nothing to show is hidden
// rather than moved away; its native window, and so the clip's picture output, stays.
void VideoWindowForm::UpdateVisibility()
{
    const bool visible = shown_ && !outOfSight_;
    if (visible != isVisible())
        setVisible(visible);
}

void VideoWindowForm::ResizeInside(int widthTwips, int heightTwips)
{
    resize(std::max(1, Pixels(widthTwips)), std::max(1, Pixels(heightTwips)));
}

void VideoWindowForm::ShowStillPicture(const QImage& picture)
{
    pictureArea_->hide();
    stillPicture_->setPixmap(QPixmap::fromImage(picture));
    stillPicture_->setGeometry(0, 0, picture.width(), picture.height());
    stillPicture_->show();
}

void VideoWindowForm::ShowPictureArea()
{
    stillPicture_->hide();
    pictureArea_->show();
}

void VideoWindowForm::SetTopMost(bool on)
{
    const QRect keep = geometry();
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on); // this hides the window
    setGeometry(keep);
    if (wasVisible)
        show();
}

// Only the picture (the full-screen one included) hides the pointer; over the player's
// other windows it stays.
void VideoWindowForm::SetCursorVisible(bool visible)
{
    if (visible)
        pictureArea_->unsetCursor();
    else
        pictureArea_->setCursor(Qt::BlankCursor);
}

void VideoWindowForm::SetShown(bool shown)
{
    shown_ = shown;
    UpdateVisibility();
}

// The window manager's close button takes the window out of sight; the next clip with a
// picture brings it back.
void VideoWindowForm::closeEvent(QCloseEvent* event)
{
    event->ignore();
    PutOutOfSight();
}

quintptr VideoWindowForm::Handle() const { return quintptr(winId()); }

void VideoWindowForm::keyPressEvent(QKeyEvent* event)
{
    if (const int code = VideoArea::KeyCodeOf(event->text()))
        logic_.OnWindowKeyPress(code);
    else
        QWidget::keyPressEvent(event);
}

// A window manager that answers late may make the window full screen again after it was
// left (the clip's end hides it at once, the next clip shows it): the component's mode
// decides.
void VideoWindowForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isFullScreen() && !media_.FullScreenMode())
        QTimer::singleShot(0, this, [this] {
            if (isFullScreen() && !media_.FullScreenMode()) {
                setWindowState(windowState() & ~Qt::WindowFullScreen);
                setGeometry(normalGeometry_);
            }
        });
}

// The picture fills the window; a press on the window outside it (while the picture
// area catches up with a new size) is a press on the picture.
void VideoWindowForm::mousePressEvent(QMouseEvent* event)
{
    if (!stillPicture_->isVisible())
        media_.ReportMouseDown(event->button() == Qt::LeftButton ? 1 : 2, 0, event->position().x(), event->position().y());
    QWidget::mousePressEvent(event);
}

void VideoWindowForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    pictureArea_->setGeometry(rect());
}

} // namespace ovantis

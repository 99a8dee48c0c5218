#pragma once

#include "VideoWindow.h"
#include "VideoWindowView.h"

#include <QWidget>

#include <memory>

class QLabel;

namespace ovantis {

class MediaComponent;
class ScreenSaverInhibitor;
class VideoArea;

// The video window: a top-level window that owns the player's playback control and
// shows its picture, or the group's still picture for a clip without one.
class VideoWindowForm : public QWidget, public VideoWindowView {
    Q_OBJECT
public:
    explicit VideoWindowForm(MediaComponent& media, QWidget* parent = nullptr);
    ~VideoWindowForm() override;

    VideoWindow& Logic() { return logic_; }

    // VideoWindowView
    void MoveTo(int leftTwips, int topTwips) override;
    void PutOutOfSight() override;
    void ResizeInside(int widthTwips, int heightTwips) override;
    void ShowStillPicture(const QImage& picture) override;
    void ShowPictureArea() override;
    void SetTopMost(bool on) override;
    void SetCursorVisible(bool visible) override;
    void SetShown(bool shown) override;
    quintptr Handle() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void UpdateVisibility();
    void SetFullScreen(bool on);

    MediaComponent& media_;
    VideoWindow logic_;
    VideoArea* pictureArea_;
    QLabel* stillPicture_;
    std::unique_ptr<ScreenSaverInhibitor> screenSaver_;
    bool shown_ = false;      // the player's windows are shown (not minimised)
    bool outOfSight_ = true;  // nothing to show
    QRect normalGeometry_;    // where the window stood before it went full screen
    bool fullScreen_ = false; // the full screen as this window last set it
};

} // namespace ovantis

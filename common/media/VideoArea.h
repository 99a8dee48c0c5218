#pragma once

#include <QRect>
#include <QWidget>

namespace ovantis {

class MediaComponent;

// The picture area of a MediaComponent: a native window that the video is drawn into,
// which reports keys and mouse presses to the component and goes full screen when the
// component's FullScreenMode is on.
class VideoArea : public QWidget {
    Q_OBJECT
public:
    VideoArea(MediaComponent& media, QWidget* parent);

    // The character code of a key press as the player's key handlers take it ("f" is 102,
    // "F" 70, "+" 43); 0 for keys without a character.
    static int KeyCodeOf(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void SetFullScreen(bool on);
    void HandWindowToMedia();

    MediaComponent& media_;
    QWidget* homeParent_ = nullptr;
    QRect homeGeometry_;
};

} // namespace ovantis

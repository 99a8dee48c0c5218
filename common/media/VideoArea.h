#pragma once

#include <QWidget>

namespace ovantis {

class MediaComponent;

// The picture area of a MediaComponent: a native window that the video is drawn into,
// which reports keys and mouse presses to the component. Its host decides what the
// component's FullScreenMode does to the window around it.
class VideoArea : public QWidget {
    Q_OBJECT
public:
    VideoArea(MediaComponent& media, QWidget* parent);

    // The character code of a key press as the player's key handlers take it ("f" is 102,
    // "F" 70, "+" 43); 0 for keys without a character.
    static int KeyCodeOf(const QString& text);

    // Makes the area's native window now and hands it to the component, so that the first
    // picture goes into it even while the area is hidden (a video sink without a window
    // opens one of its own).
    void PrepareWindow();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    MediaComponent& media_;
};

} // namespace ovantis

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
    ~VideoArea() override;

    // The character code of a key press as the player's key handlers take it ("f" is 102,
    // "F" 70, "+" 43); 0 for keys without a character.
    static int KeyCodeOf(const QString& text);

    // Offers the area's native window to the component, which has it made when it builds
    // its first pipeline, before the clip starts, so that the first picture goes into it
    // even while the area is hidden (a video sink without a window opens one of its own),
    // and a window that has played nothing yet has cost no native window.
    void PrepareWindow();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Makes the native window (once) on a real window system; 0 elsewhere.
    quintptr NativeWindow();

    MediaComponent& media_;
};

} // namespace ovantis

#pragma once

#include "ButtonPictures.h"

#include <QLabel>

namespace ovantis {

// A picture that acts as a button: it shows its active look while enabled and its
// inactive look otherwise, and reports clicks. Tab reaches it and Space or Enter press
// it; screen readers see a button named by its accessible name or its tooltip.
class PictureButton : public QLabel {
    Q_OBJECT
public:
    PictureButton(ButtonPicture picture, QWidget* parent);
    void SetActive(bool active);
    bool IsActive() const { return active_; }
    // What a click does; nothing while the button is inactive.
    void Press();

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Redraw();

    ButtonPicture picture_;
    bool active_ = true;
};

} // namespace ovantis

#pragma once

#include "ButtonPictures.h"

#include <QLabel>

namespace ovantis {

// A picture that acts as a button: it shows its active look while enabled and its
// inactive look otherwise, and reports clicks.
class PictureButton : public QLabel {
    Q_OBJECT
public:
    PictureButton(ButtonPicture picture, QWidget* parent);
    void SetActive(bool active);
    bool IsActive() const { return active_; }

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Redraw();

    ButtonPicture picture_;
    bool active_ = true;
};

} // namespace ovantis

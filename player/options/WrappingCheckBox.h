#pragma once

#include <QCheckBox>

namespace ovantis {

// A check box whose caption breaks into lines where its place is too narrow for one, as
// the options window's longer captions need; a click anywhere on it toggles it.
class WrappingCheckBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};

} // namespace ovantis

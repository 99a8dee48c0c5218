#pragma once

#include "SliderEvents.h"
#include "SliderInput.h"
#include "SliderModel.h"
#include "SliderTypes.h"

#include <QImage>
#include <QWidget>

namespace ovantis::slider {

// The slider control as a Qt widget: paint copies the off-screen picture of the last
// repaint, mouse, key and focus events feed the input handlers, and the control's events
// reach the host as signals (KeyDown's arguments may be changed by a directly connected
// slot, which the slider then acts on).
class TrackSlider : public QWidget {
    Q_OBJECT
public:
    explicit TrackSlider(QWidget* parent = nullptr);

    SliderModel& Model() { return model_; }
    const SliderModel& Model() const { return model_; }
    const SliderLayout& Layout() const { return layout_; }
    SliderInput& Input() { return input_; }
    bool HasFocusMark() const { return hasFocus_; }

    // Draws the whole control now.
    void RepaintControl();
    // The off-screen picture of the last repaint.
    const QImage& Picture() const { return picture_; }

signals:
    void Change();
    void Click();
    void DblClick();
    void KeyDown(std::int16_t& keyCode, std::int16_t& shift);
    void KeyPress(std::int16_t& keyAscii);
    void KeyUp(std::int16_t& keyCode, std::int16_t& shift);
    void MouseDown(std::int16_t& button, std::int16_t& shift, float& x, float& y);
    void MouseMove(std::int16_t& button, std::int16_t& shift, float& x, float& y);
    void MouseUp(std::int16_t& button, std::int16_t& shift, float& x, float& y);
    void Scroll();
    void PropertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Hands the control's events on as the widget's signals.
    class Relay : public SliderEvents {
    public:
        explicit Relay(TrackSlider& slider) : slider_(slider) {}
        void Change() override { emit slider_.Change(); }
        void Click() override { emit slider_.Click(); }
        void DblClick() override { emit slider_.DblClick(); }
        void KeyDown(std::int16_t& keyCode, std::int16_t& shift) override { emit slider_.KeyDown(keyCode, shift); }
        void KeyPress(std::int16_t& keyAscii) override { emit slider_.KeyPress(keyAscii); }
        void KeyUp(std::int16_t& keyCode, std::int16_t& shift) override { emit slider_.KeyUp(keyCode, shift); }
        void MouseDown(std::int16_t& b, std::int16_t& s, float& x, float& y) override { emit slider_.MouseDown(b, s, x, y); }
        void MouseMove(std::int16_t& b, std::int16_t& s, float& x, float& y) override { emit slider_.MouseMove(b, s, x, y); }
        void MouseUp(std::int16_t& b, std::int16_t& s, float& x, float& y) override { emit slider_.MouseUp(b, s, x, y); }
        void Scroll() override { emit slider_.Scroll(); }
        void PropertyChanged(const QString& name) override
        {
            if (name == QLatin1String("Enabled")) // kept in the window
                slider_.setEnabled(slider_.model_.Enabled());
            emit slider_.PropertyChanged(name);
        }
        void RepaintRequested() override { slider_.RepaintControl(); }
        void ExchangeSize() override { slider_.resize(slider_.height(), slider_.width()); }

    private:
        TrackSlider& slider_;
    };

    Relay relay_{*this};
    SliderModel model_;
    SliderLayout layout_;
    SliderInput input_;
    QImage picture_;
    bool hasFocus_ = false;
    bool pressedInside_ = false;
};

} // namespace ovantis::slider

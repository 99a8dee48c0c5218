#pragma once

#include "DataObject.h"
#include "SliderEvents.h"
#include "SliderInput.h"
#include "SliderModel.h"
#include "SliderTypes.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <optional>

namespace ovantis::slider {

class PropertyBag;

// The slider control as a Qt widget: every paint draws the control through the same
// routine as RepaintControl, mouse, key, focus and drop events feed the input handlers,
// and the control's events reach the host as signals (arguments passed by reference may
// be changed by a directly connected slot; KeyDown's are then what the slider acts on).
// Its properties are Qt properties too, for Qt Designer and forms loaded at run time; a
// write the control refuses leaves the property as it was.
class TrackSlider : public QWidget {
    Q_OBJECT
    // In an order that lets a form set any valid range: the limits first (a limit refused
    // because the other one is still the old one is written again after it), then the steps.
    Q_PROPERTY(double Max READ maxProperty WRITE setMaxProperty)
    Q_PROPERTY(double Min READ minProperty WRITE setMinProperty)
    Q_PROPERTY(double LargeChange READ largeChangeProperty WRITE setLargeChangeProperty)
    Q_PROPERTY(double SmallChange READ smallChangeProperty WRITE setSmallChangeProperty)
    Q_PROPERTY(double Value READ valueProperty WRITE setValueProperty)
    Q_PROPERTY(int BevelInner READ bevelInnerProperty WRITE setBevelInnerProperty)
    Q_PROPERTY(int BackColor READ backColorProperty WRITE setBackColorProperty)
    Q_PROPERTY(int BevelOuter READ bevelOuterProperty WRITE setBevelOuterProperty)
    Q_PROPERTY(int BevelWidth READ bevelWidthProperty WRITE setBevelWidthProperty)
    Q_PROPERTY(bool Enabled READ enabledProperty WRITE setEnabledProperty)
    Q_PROPERTY(int OLEDropMode READ oleDropModeProperty WRITE setOleDropModeProperty STORED false)
    Q_PROPERTY(int Orientation READ orientationProperty WRITE setOrientationProperty)
    Q_PROPERTY(bool ShowTrack READ showTrackProperty WRITE setShowTrackProperty)
    Q_PROPERTY(int ThumbColor READ thumbColorProperty WRITE setThumbColorProperty)
    Q_PROPERTY(int ThumbHeight READ thumbHeightProperty WRITE setThumbHeightProperty)
    Q_PROPERTY(int ThumbMaskColor READ thumbMaskColorProperty WRITE setThumbMaskColorProperty)
    Q_PROPERTY(QPixmap ThumbPicture READ thumbPictureProperty WRITE setThumbPictureProperty)
    Q_PROPERTY(QPixmap Picture READ pictureProperty WRITE setPictureProperty)
    Q_PROPERTY(int PictureAlignment READ pictureAlignmentProperty WRITE setPictureAlignmentProperty)
    Q_PROPERTY(int ThumbStyle READ thumbStyleProperty WRITE setThumbStyleProperty)
    Q_PROPERTY(int ThumbWidth READ thumbWidthProperty WRITE setThumbWidthProperty)
    Q_PROPERTY(int TickColor READ tickColorProperty WRITE setTickColorProperty)
    Q_PROPERTY(int TickCount READ tickCountProperty WRITE setTickCountProperty)
    Q_PROPERTY(int TrackMargin READ trackMarginProperty WRITE setTrackMarginProperty)
    Q_PROPERTY(QFont TickFont READ tickFontProperty WRITE setTickFontProperty)
    Q_PROPERTY(int TickLength READ tickLengthProperty WRITE setTickLengthProperty)
    Q_PROPERTY(int TickLongLength READ tickLongLengthProperty WRITE setTickLongLengthProperty)
    Q_PROPERTY(int TickOrientation READ tickOrientationProperty WRITE setTickOrientationProperty)
    Q_PROPERTY(int TickStyle READ tickStyleProperty WRITE setTickStyleProperty)
    Q_PROPERTY(int hwnd READ hwnd DESIGNABLE false STORED false)
public:
    explicit TrackSlider(QWidget* parent = nullptr);

    SliderModel& Model() { return model_; }
    const SliderModel& Model() const { return model_; }
    const SliderLayout& Layout() const { return layout_; }
    SliderInput& Input() { return input_; }
    bool HasFocusMark() const { return hasFocus_; }

    // Draws the whole control now.
    void RepaintControl();
    // Image pixels drawn to each of the control's: the screen's ratio, rounded.
    int DrawingScale() const;
    // The off-screen picture of the last repaint.
    const QImage& Rendered() const { return picture_; }

    // The host's property store: loading also gives the window its stored settings.
    void InitProperties();
    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

    // The control's window handle (its X11 window), made on first reading.
    int hwnd();

    double maxProperty() const { return model_.Max(); }
    void setMaxProperty(double value);
    double minProperty() const { return model_.Min(); }
    void setMinProperty(double value);
    double largeChangeProperty() const { return model_.LargeChange(); }
    void setLargeChangeProperty(double value) { Write([&] { model_.SetLargeChange(value); }); }
    double smallChangeProperty() const { return model_.SmallChange(); }
    void setSmallChangeProperty(double value) { Write([&] { model_.SetSmallChange(value); }); }
    double valueProperty() const { return model_.Value(); }
    void setValueProperty(double value) { Write([&] { model_.SetValue(value); }); }
    int bevelInnerProperty() const { return model_.BevelInner(); }
    void setBevelInnerProperty(int value) { Write([&] { model_.SetBevelInner(value); }); }
    int backColorProperty() const { return model_.BackColor(); }
    void setBackColorProperty(int value) { Write([&] { model_.SetBackColor(value); }); }
    int bevelOuterProperty() const { return model_.BevelOuter(); }
    void setBevelOuterProperty(int value) { Write([&] { model_.SetBevelOuter(value); }); }
    int bevelWidthProperty() const { return model_.BevelWidth(); }
    void setBevelWidthProperty(int value) { Write([&] { model_.SetBevelWidth(value); }); }
    bool enabledProperty() const { return model_.Enabled(); }
    void setEnabledProperty(bool value) { Write([&] { model_.SetEnabled(value); }); }
    int oleDropModeProperty() const { return model_.OLEDropMode(); }
    void setOleDropModeProperty(int value) { Write([&] { model_.SetOLEDropMode(value); }); }
    int orientationProperty() const { return model_.Orientation(); }
    void setOrientationProperty(int value);
    bool showTrackProperty() const { return model_.ShowTrack(); }
    void setShowTrackProperty(bool value) { Write([&] { model_.SetShowTrack(value); }); }
    int thumbColorProperty() const { return model_.ThumbColor(); }
    void setThumbColorProperty(int value) { Write([&] { model_.SetThumbColor(value); }); }
    int thumbHeightProperty() const { return model_.ThumbHeight(); }
    void setThumbHeightProperty(int value) { Write([&] { model_.SetThumbHeight(value); }); }
    int thumbMaskColorProperty() const { return model_.ThumbMaskColor(); }
    void setThumbMaskColorProperty(int value) { Write([&] { model_.SetThumbMaskColor(value); }); }
    QPixmap thumbPictureProperty() const;
    void setThumbPictureProperty(const QPixmap& value);
    QPixmap pictureProperty() const;
    void setPictureProperty(const QPixmap& value);
    int pictureAlignmentProperty() const { return model_.PictureAlignment(); }
    void setPictureAlignmentProperty(int value) { Write([&] { model_.SetPictureAlignment(value); }); }
    int thumbStyleProperty() const { return model_.ThumbStyle(); }
    void setThumbStyleProperty(int value) { Write([&] { model_.SetThumbStyle(value); }); }
    int thumbWidthProperty() const { return model_.ThumbWidth(); }
    void setThumbWidthProperty(int value) { Write([&] { model_.SetThumbWidth(value); }); }
    int tickColorProperty() const { return model_.TickColor(); }
    void setTickColorProperty(int value) { Write([&] { model_.SetTickColor(value); }); }
    int tickCountProperty() const { return model_.TickCount(); }
    void setTickCountProperty(int value);
    int trackMarginProperty() const { return model_.TrackMargin(); }
    void setTrackMarginProperty(int value);
    QFont tickFontProperty() const { return model_.TickFont(); }
    void setTickFontProperty(const QFont& value) { Write([&] { model_.SetTickFont(value); }); }
    int tickLengthProperty() const { return model_.TickLength(); }
    void setTickLengthProperty(int value) { Write([&] { model_.SetTickLength(value); }); }
    int tickLongLengthProperty() const { return model_.TickLongLength(); }
    void setTickLongLengthProperty(int value) { Write([&] { model_.SetTickLongLength(value); }); }
    int tickOrientationProperty() const { return model_.TickOrientation(); }
    void setTickOrientationProperty(int value) { Write([&] { model_.SetTickOrientation(value); }); }
    int tickStyleProperty() const { return model_.TickStyle(); }
    void setTickStyleProperty(int value) { Write([&] { model_.SetTickStyle(value); }); }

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
    // The drag source's events: the control starts no drag of its own, so they come only
    // from a host that drags from it through Qt.
    void OLECompleteDrag(std::int32_t& effect);
    void OLEDragDrop(ovantis::slider::DataObject& data, std::int32_t& effect, std::int16_t& button,
                     std::int16_t& shift, float& x, float& y);
    void OLEDragOver(ovantis::slider::DataObject& data, std::int32_t& effect, std::int16_t& button,
                     std::int16_t& shift, float& x, float& y, std::int16_t& state);
    void OLEGiveFeedback(std::int32_t& effect, bool& defaultCursors);
    void OLESetData(ovantis::slider::DataObject& data, std::int16_t& dataFormat);
    void OLEStartDrag(ovantis::slider::DataObject& data, std::int32_t& allowedEffects);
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
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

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
        void PropertyChanged(const QString& name) override;
        void RepaintRequested() override { slider_.RepaintControl(); }
        void ExchangeSize() override
        {
            if (!slider_.keepShape_)
                slider_.resize(slider_.height(), slider_.width());
        }

    private:
        TrackSlider& slider_;
    };

    // A property write from a form or the property editor: a refused value changes nothing.
    void Write(const std::function<void()>& write);
    // Writes Min or Max from a form; one refused because the other limit is still the old
    // one is kept and written again after the other.
    void WriteLimit(void (SliderModel::*write)(double), double value, std::optional<double>& pending,
                    void (SliderModel::*writeOther)(double), std::optional<double>& otherPending);
    // Gives the window the settings it keeps: enabled state and drop mode.
    void ApplyWindowSettings();
    // Raises OLEDragOver or OLEDragDrop for a drop event and answers the drag with the
    // effect the host leaves.
    void RaiseDropEvent(QDropEvent* event, std::optional<std::int16_t> overState);

    Relay relay_{*this};
    SliderModel model_;
    SliderLayout layout_;
    SliderInput input_;
    QImage picture_;
    bool hasFocus_ = false;
    bool pressedInside_ = false;
    bool keepShape_ = false;
    std::optional<double> pendingMin_, pendingMax_;
    DataObject dragData_;
};

} // namespace ovantis::slider

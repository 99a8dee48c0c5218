/*
 * Adapts the slider model to a Qt widget. Qt mouse, key, focus and drag events are turned into the
 * control's button, shift, key and drop-effect codes and passed to SliderInput or raised as
 * signals, while the model's own events come back through Relay. Property writes pass through
 * Write, which swallows ControlError so a refused value changes nothing; Min and Max also keep a
 * value refused for crossing the other limit and retry it after the other is written. Paints and
 * resizes redraw through SliderPainter::Repaint, which also refreshes layout_, the layout
 * SliderInput reads.
 */
#include "TrackSlider.h"

#include "AccessibleSlider.h"
#include "KeyCodes.h"
#include "PropertyBag.h"
#include "SliderPainter.h"
#include "draw/ControlError.h"

#include <QAccessible>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <limits>

namespace ovantis::slider {
namespace {

// Folds Qt's button flags into the control's codes, e.g. left and middle held give 1 | 4 = 5; any
// other button is dropped.
std::int16_t ButtonsOf(Qt::MouseButtons buttons)
{
    std::int16_t code = 0;
    if (buttons & Qt::LeftButton)
        code |= kLeftButton;
    if (buttons & Qt::RightButton)
        code |= kRightButton;
    if (buttons & Qt::MiddleButton)
        code |= kMiddleButton;
    return code;
}

// Shift with Ctrl gives 1 | 2 = 3; other modifiers such as Meta add nothing.
std::int16_t ShiftOf(Qt::KeyboardModifiers modifiers)
{
    std::int16_t code = 0;
    if (modifiers & Qt::ShiftModifier)
        code |= kShiftMask;
    if (modifiers & Qt::ControlModifier)
        code |= kCtrlMask;
    if (modifiers & Qt::AltModifier)
        code |= kAltMask;
    return code;
}

// Only copy and move map to effect bits; a drag offering just other actions yields
// vbDropEffectNone.
std::int32_t EffectsOf(Qt::DropActions actions)
{
    std::int32_t effects = vbDropEffectNone;
    if (actions & Qt::CopyAction)
        effects |= vbDropEffectCopy;
    if (actions & Qt::MoveAction)
        effects |= vbDropEffectMove;
    return effects;
}

// The drop action that answers a drag whose host left `effect`: the drag's own proposal
// when the host allows it, else copy or move, else none.
std::optional<Qt::DropAction> ActionFor(std::int32_t effect, const QDropEvent& event)
{
    // E.g. the host leaves copy, the drag proposes move but also allows copy: the proposal fails
    // here and the copy branch answers.
    if (EffectsOf(event.proposedAction()) & effect)
        return event.proposedAction();
    if ((effect & vbDropEffectCopy) && (event.possibleActions() & Qt::CopyAction))
        return Qt::CopyAction;
    if ((effect & vbDropEffectMove) && (event.possibleActions() & Qt::MoveAction))
        return Qt::MoveAction;
    return std::nullopt;
}

// A null picture maps to a null pixmap and back, so clearing a picture in a form clears it in the
// model.
QPixmap PixmapOf(const PicturePtr& picture) { return picture ? QPixmap::fromImage(picture->image) : QPixmap(); }

PicturePtr BitmapOf(const QPixmap& pixmap) { return pixmap.isNull() ? PicturePtr() : StdPicture::Bitmap(pixmap.toImage()); }

} // namespace

// Enabled and OLEDropMode are also held by the widget, so they are pushed to it before the signal,
// and slots see the widget already matching.
void TrackSlider::Relay::PropertyChanged(const QString& name)
{
    if (name == QLatin1String("Enabled") || name == QLatin1String("OLEDropMode")) // kept in the window
        slider_.ApplyWindowSettings();
    emit slider_.PropertyChanged(name);
}

// relay_ is declared before model_, so it exists when model_ takes it; input_ needs model_ and
// layout_ built first, so member order matters.
TrackSlider::TrackSlider(QWidget* parent)
    : QWidget(parent)
    , model_(relay_)
    , input_(model_, layout_)
{
    // The static initialiser installs the accessibility factory once per process, on the first
    // slider built.
    static const bool accessibleFactoryInstalled = [] {
        QAccessible::installFactory(AccessibleSliderFor);
        return true;
    }();
    (void)accessibleFactoryInstalled;
    connect(this, &TrackSlider::Change, this, [this] { AnnounceSliderValue(this); });
    setFocusPolicy(Qt::StrongFocus);
    // Each paint covers the whole widget with the image, so Qt need not erase the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true); // MouseMove is raised without a button held too
    InitProperties();
    resize(200, 25);
}

void TrackSlider::InitProperties()
{
    // The model gets the widget's font at initialisation and on loading.
    model_.InitProperties(font());
    ApplyWindowSettings();
}

void TrackSlider::ReadProperties(const PropertyBag& bag)
{
    model_.ReadProperties(bag, font());
    ApplyWindowSettings();
}

void TrackSlider::WriteProperties(PropertyBag& bag) const { model_.WriteProperties(bag); }

void TrackSlider::ApplyWindowSettings()
{
    setEnabled(model_.Enabled());
    setAcceptDrops(model_.OLEDropMode() == tsOLEDropManual);
}

int TrackSlider::hwnd() { return int(winId()); }

// Only ControlError is caught; any other exception still propagates to the caller.
void TrackSlider::Write(const std::function<void()>& write)
{
    try {
        write();
    } catch (const ControlError&) {
        // refused: the property keeps its value
    }
}

void TrackSlider::setMaxProperty(double value) { WriteLimit(&SliderModel::SetMax, value, pendingMax_, &SliderModel::SetMin, pendingMin_); }

void TrackSlider::setMinProperty(double value) { WriteLimit(&SliderModel::SetMin, value, pendingMin_, &SliderModel::SetMax, pendingMax_); }

// E.g. Min 0, Max 10, a form writes Max -5 then Min -10: Max is refused with kCrossedLimits and
// kept in pendingMax_; Min -10 then succeeds and Max -5 is written again. A refusal for any other
// reason is not kept.
void TrackSlider::WriteLimit(void (SliderModel::*write)(double), double value, std::optional<double>& pending,
                             void (SliderModel::*writeOther)(double), std::optional<double>& otherPending)
{
    try {
        (model_.*write)(value);
        // A successful write drops this limit's own stale pending value so it is never replayed
        // later.
        pending.reset();
    } catch (const ControlError& error) {
        if (error.Number() == kCrossedLimits)
            pending = value; // written again once the other limit has moved
        return;
    }
    // std::exchange clears the pending value before the retry, so a second refusal is not retried
    // again.
    if (const auto other = std::exchange(otherPending, std::nullopt))
        Write([&] { (model_.*writeOther)(*other); });
}

// keepShape_ is read by Relay::ExchangeSize while SetOrientation runs; e.g. a 25×200 widget set
// vertical keeps its size instead of being swapped to 200×25.
void TrackSlider::setOrientationProperty(int value)
{
    // A form sets the size before the orientation: a shape that already lies the new way
    // is kept rather than turned back.
    const bool laidOut = value == tsVertical ? height() > width() : width() > height();
    keepShape_ = laidOut;
    Write([&] { model_.SetOrientation(value); });
    // Reset even when the write was refused, since Write does not rethrow.
    keepShape_ = false;
}

void TrackSlider::setTickCountProperty(int value)
{
    // Checked before narrowing to int16 so an out-of-range value is refused with kBadValue rather
    // than wrapped.
    Write([&] {
        if (value > std::numeric_limits<std::int16_t>::max() || value < std::numeric_limits<std::int16_t>::min())
            throw ControlError(kBadValue);
        model_.SetTickCount(std::int16_t(value));
    });
}

void TrackSlider::setTrackMarginProperty(int value)
{
    // Values above the int16 range are refused, values below it are clamped to its minimum before
    // the model sees them.
    Write([&] {
        if (value > std::numeric_limits<std::int16_t>::max())
            throw ControlError(kBadValue);
        model_.SetTrackMargin(std::int16_t(std::max(value, int(std::numeric_limits<std::int16_t>::min()))));
    });
}

QPixmap TrackSlider::thumbPictureProperty() const { return PixmapOf(model_.ThumbPicture()); }

void TrackSlider::setThumbPictureProperty(const QPixmap& value) { Write([&] { model_.SetThumbPicture(BitmapOf(value)); }); }

QPixmap TrackSlider::pictureProperty() const { return PixmapOf(model_.Picture()); }

void TrackSlider::setPictureProperty(const QPixmap& value) { Write([&] { model_.SetPicture(BitmapOf(value)); }); }

// A ratio of 1.5 rounds to 2; a ratio below 0.5 would round to 0 and is raised to 1.
int TrackSlider::DrawingScale() const { return std::max(1, qRound(devicePixelRatioF())); }

// Repaints now so layout_ is current for input at once, then asks Qt for a paint, which draws
// again.
void TrackSlider::RepaintControl()
{
    picture_ = SliderPainter::Repaint(model_, layout_, width(), height(), hasFocus_, DrawingScale());
    update();
}

void TrackSlider::paintEvent(QPaintEvent*)
{
    // The platform's paint request draws through the same routine as RepaintControl, so it
    // shows what loading or a change of the system colours left behind.
    picture_ = SliderPainter::Repaint(model_, layout_, width(), height(), hasFocus_, DrawingScale());
    QPainter(this).drawImage(0, 0, picture_);
}

void TrackSlider::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    RepaintControl();
}

void TrackSlider::mousePressEvent(QMouseEvent* event)
{
    // Remembered only for a left press; the release uses it to decide whether this was a click.
    pressedInside_ = event->button() == Qt::LeftButton;
    // button() is the one button that changed; moves below pass all held buttons instead.
    input_.MouseDown(ButtonsOf(event->button()), ShiftOf(event->modifiers()), float(event->position().x()),
                     float(event->position().y()));
}

void TrackSlider::mouseMoveEvent(QMouseEvent* event)
{
    // With mouse tracking on, buttons can be 0 here.
    input_.MouseMove(ButtonsOf(event->buttons()), ShiftOf(event->modifiers()), float(event->position().x()),
                     float(event->position().y()));
}

void TrackSlider::mouseReleaseEvent(QMouseEvent* event)
{
    input_.MouseUp(ButtonsOf(event->button()), ShiftOf(event->modifiers()), float(event->position().x()),
                   float(event->position().y()));
    // The platform's click: a left press and release over the control.
    if (event->button() == Qt::LeftButton && pressedInside_ && rect().contains(event->position().toPoint()))
        input_.Click();
    // Cleared on every release so a later release without a press inside raises no Click.
    pressedInside_ = false;
}

void TrackSlider::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends the double click in place of the second press, so it is handled as a press first;
    // its release then raises Click as well.
    mousePressEvent(event);
    input_.DblClick();
}

void TrackSlider::keyPressEvent(QKeyEvent* event)
{
    // VirtualKeyOf returns 0 for keys the control has no code for; one event can raise both
    // KeyDown and KeyPress.
    if (const std::int16_t key = VirtualKeyOf(event->key(), event->modifiers()))
        input_.KeyDown(key, ShiftOf(event->modifiers()));
    // A negative code means the event carries no character.
    if (const int ansi = AnsiCodeOf(event->text()); ansi >= 0)
        input_.KeyPress(std::int16_t(ansi));
}

void TrackSlider::keyReleaseEvent(QKeyEvent* event)
{
    if (const std::int16_t key = VirtualKeyOf(event->key(), event->modifiers()))
        input_.KeyUp(key, ShiftOf(event->modifiers()));
}

void TrackSlider::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Set before repainting so the focus mark appears in this paint; focusOutEvent mirrors it.
    hasFocus_ = true;
    RepaintControl();
}

void TrackSlider::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    hasFocus_ = false;
    RepaintControl();
}

void TrackSlider::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Enabled is the window's own setting: a disabled parent leaves it as it is, while a
    // host that disables this widget itself writes the property.
    if (event->type() == QEvent::EnabledChange) {
        // Qt sets WA_ForceDisabled only when this widget itself is disabled, not a parent; the
        // comparison also skips the echo of ApplyWindowSettings' own setEnabled.
        const bool own = !testAttribute(Qt::WA_ForceDisabled);
        if (own != model_.Enabled())
            model_.SetEnabled(own);
    }
}

void TrackSlider::RaiseDropEvent(QDropEvent* event, std::optional<std::int16_t> overState)
{
    // Ignoring refuses the drag, so no drop is offered while OLEDropMode is not manual.
    if (model_.OLEDropMode() != tsOLEDropManual) {
        event->ignore();
        return;
    }
    // Kept in a member because dragLeaveEvent has no mime data and reuses this object.
    dragData_ = DataObject(event->mimeData());
    // All possible actions are offered; a directly connected slot may narrow effect, and ActionFor
    // answers with what it leaves.
    std::int32_t effect = EffectsOf(event->possibleActions());
    std::int16_t button = ButtonsOf(event->buttons()), shift = ShiftOf(event->modifiers());
    float x = float(event->position().x()), y = float(event->position().y());
    if (overState) {
        // Copied into a local because the signal takes a non-const reference.
        std::int16_t state = *overState;
        emit OLEDragOver(dragData_, effect, button, shift, x, y, state);
    } else {
        emit OLEDragDrop(dragData_, effect, button, shift, x, y);
    }
    if (const auto action = ActionFor(effect, *event)) {
        event->setDropAction(*action);
        event->accept();
    } else {
        event->ignore();
    }
}

void TrackSlider::dragEnterEvent(QDragEnterEvent* event) { RaiseDropEvent(event, vbEnter); }

void TrackSlider::dragMoveEvent(QDragMoveEvent* event) { RaiseDropEvent(event, vbOver); }

void TrackSlider::dragLeaveEvent(QDragLeaveEvent* event)
{
    if (model_.OLEDropMode() != tsOLEDropManual)
        return;
    std::int32_t effect = vbDropEffectNone;
    std::int16_t button = 0, shift = 0, state = vbLeave;
    // QDragLeaveEvent carries no position, so the cursor's current one is mapped into the widget.
    const QPointF at = mapFromGlobal(QCursor::pos());
    float x = float(at.x()), y = float(at.y());
    emit OLEDragOver(dragData_, effect, button, shift, x, y, state);
    event->accept();
}

void TrackSlider::dropEvent(QDropEvent* event) { RaiseDropEvent(event, std::nullopt); }

} // namespace ovantis::slider

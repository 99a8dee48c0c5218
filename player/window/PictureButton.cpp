#include "PictureButton.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace ovantis {
namespace {

// What a screen reader sees of a picture button: a button with its tooltip's words as
// name, unavailable while inactive, pressed by the reader's default action.
class AccessiblePictureButton : public QAccessibleWidget {
public:
    explicit AccessiblePictureButton(PictureButton* button)
        : QAccessibleWidget(button, QAccessible::Button)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name) {
            const QString name = button()->accessibleName();
            return name.isEmpty() ? button()->toolTip() : name;
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (!button()->IsActive())
            state.disabled = true;
        return state;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& action) override
    {
        if (action == pressAction())
            button()->Press();
    }

private:
    PictureButton* button() const { return static_cast<PictureButton*>(widget()); }
};

QAccessibleInterface* AccessibleFor(const QString&, QObject* object)
{
    if (auto* button = qobject_cast<PictureButton*>(object))
        return new AccessiblePictureButton(button);
    return nullptr;
}

} // namespace

PictureButton::PictureButton(ButtonPicture picture, QWidget* parent)
    : QLabel(parent)
    , picture_(picture)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(AccessibleFor);
        return true;
    }();
    (void)factoryInstalled;
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
    // Reached by Tab only: a click leaves the focus where it was, so the window's keys
    // keep acting on the list.
    setFocusPolicy(Qt::TabFocus);
}

void PictureButton::SetActive(bool active)
{
    if (active == active_)
        return;
    active_ = active;
    Redraw();
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        changed.disabled = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void PictureButton::Press()
{
    if (active_)
        emit clicked();
}

void PictureButton::Redraw()
{
    setPixmap(DrawButtonPicture(picture_, std::min(width(), height()), active_, devicePixelRatioF()));
}

void PictureButton::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    Redraw();
}

void PictureButton::paintEvent(QPaintEvent* event)
{
    // A window moved to a screen of another scale draws its pictures anew for it.
    if (!pixmap().isNull() && !qFuzzyCompare(pixmap().devicePixelRatio(), devicePixelRatioF()))
        Redraw();
    QLabel::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event)
{
    // A disabled picture button takes no clicks, as a disabled control takes none.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Press();
}

void PictureButton::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event->isAutoRepeat())
            Press();
        event->accept();
        break;
    default:
        QLabel::keyPressEvent(event);
    }
}

} // namespace ovantis

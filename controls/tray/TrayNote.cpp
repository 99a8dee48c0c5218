/*
 * Holds the control's shell, its hidden notification frame and its picture label, and passes icon
 * requests and mouse reports between the host and the shell. Paint and UnPaint send add and delete
 * records addressed by the frame's pointer. The shell's reports come back through
 * ReceiveShellMessage as the control's mouse events.
 */
#include "TrayNote.h"
#include "SystemTrayShell.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace ovantis::tray {
namespace {

// The control's own picture: a note in a speech bubble.
QPixmap ControlPicture()
{
    QPixmap pixmap(TrayNote::kPictureSize, TrayNote::kPictureSize);
    pixmap.fill(QColor(0xC0, 0xC0, 0xC0));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.setBrush(QColor(0xFF, 0xFF, 0xE1));
    painter.drawRoundedRect(2, 3, 27, 19, 4, 4);
    painter.drawPolygon(QPolygon({QPoint(8, 21), QPoint(8, 28), QPoint(14, 21)}));
    painter.setBrush(QColor(0x00, 0x00, 0x80));
    painter.drawEllipse(10, 13, 5, 4);
    painter.drawLine(15, 15, 15, 6);
    painter.drawLine(15, 6, 20, 8);
    return pixmap;
}

} // namespace

TrayNote::TrayNote(QWidget* parent, std::unique_ptr<TrayShell> shell)
    : QWidget(parent)
    , shell_(shell ? std::move(shell) : std::make_unique<SystemTrayShell>())
    , notificationFrame_(new QFrame(this))
    , picture_(new QLabel(this))
{
    // The frame is never shown; its address serves only as the window value in the records.
    notificationFrame_->setWindowTitle(QStringLiteral("Frame1"));
    notificationFrame_->hide();
    picture_->setPixmap(ControlPicture());
    picture_->setGeometry(0, 0, kPictureSize, kPictureSize);
    setFixedSize(kPictureSize, kPictureSize); // the control is as large as its picture
    // Every message the shell reports goes to ReceiveShellMessage.
    shell_->SetReceiver([this](int message) { ReceiveShellMessage(message); });
}

TrayNote::~TrayNote()
{
    // A host that forgot UnPaint leaves no icon behind.
    if (shown_)
        UnPaint();
}

quintptr TrayNote::NotificationWindow() const { return quintptr(notificationFrame_); }

bool TrayNote::Paint()
{
    // Set before the check, so the destructor still sends a delete after a failed Paint.
    shown_ = true;
    if (!icon_)
        return false;
    // A null icon is sent with handle 0, and any other icon with its cache key.
    const qint64 handle = icon_->isNull() ? 0 : icon_->cacheKey();
    shell_->NotifyIcon(TrayShell::kAdd, RecordToAdd(NotificationWindow(), handle, tipText_), *icon_);
    return true;
}

void TrayNote::UnPaint()
{
    shown_ = false;
    shell_->NotifyIcon(TrayShell::kDelete, RecordToDelete(NotificationWindow()), QIcon());
}

void TrayNote::ReceiveShellMessage(int mouseMessage)
{
    // The event comes first; the held button changes after the host's handler returned.
    const auto raise = [this](void (TrayNote::*event)(short&), short button, short heldAfter) {
        // For example, a left down emits MouseDown with 1 and then holds 1, so the next MouseMove
        // reports 1. The left up emits MouseUp with 1 and then holds 0.
        emit(this->*event)(button);
        heldButton_ = heldAfter;
    };
    switch (mouseMessage) {
    case TrayShell::kMouseMove: emit MouseMove(heldButton_); break;
    case TrayShell::kLeftDown: raise(&TrayNote::MouseDown, 1, 1); break;
    case TrayShell::kLeftUp: raise(&TrayNote::MouseUp, 1, 0); break;
    case TrayShell::kLeftDoubleClick: raise(&TrayNote::DblClick, 1, 0); break;
    case TrayShell::kRightDown: raise(&TrayNote::MouseDown, 2, 2); break;
    case TrayShell::kRightUp: raise(&TrayNote::MouseUp, 2, 0); break;
    case TrayShell::kRightDoubleClick: raise(&TrayNote::DblClick, 2, 0); break;
    default: break; // the middle button and the rest
    }
}

} // namespace ovantis::tray

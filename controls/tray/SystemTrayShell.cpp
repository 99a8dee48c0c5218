#include "SystemTrayShell.h"

namespace ovantis::tray {

SystemTrayShell::SystemTrayShell() = default;
SystemTrayShell::~SystemTrayShell() = default;

QList<int> SystemTrayShell::MouseMessagesFor(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger: return {kLeftDown, kLeftUp};
    case QSystemTrayIcon::DoubleClick: return {kLeftDoubleClick};
    case QSystemTrayIcon::Context: return {kRightDown, kRightUp};
    case QSystemTrayIcon::MiddleClick: return {kMiddleDown, kMiddleUp};
    case QSystemTrayIcon::Unknown: break;
    }
    return {};
}

bool SystemTrayShell::NotifyIcon(Command command, const NotifyIconRecord& record, const QIcon& icon)
{
    if (record.size != NotifyIconRecord::kSize || record.identifier != 1)
        return false;
    if (command == kDelete) {
        const bool had = icon_ != nullptr;
        icon_.reset();
        return had;
    }
    if (command != kAdd || icon_)
        return false; // one icon per window and identifier, as the shell keeps it
    icon_ = std::make_unique<QSystemTrayIcon>();
    if (record.flags & NotifyIconRecord::kIconValid)
        icon_->setIcon(icon);
    if (record.flags & NotifyIconRecord::kTipValid)
        icon_->setToolTip(record.ShownTip());
    if (record.flags & NotifyIconRecord::kMessageValid)
        QObject::connect(icon_.get(), &QSystemTrayIcon::activated, [this](QSystemTrayIcon::ActivationReason reason) {
            for (int message : MouseMessagesFor(reason))
                Report(message);
        });
    icon_->show();
    return true;
}

bool SystemTrayShell::IconShown() const { return icon_ && icon_->isVisible(); }

QString SystemTrayShell::ShownTip() const { return icon_ ? icon_->toolTip() : QString(); }

} // namespace ovantis::tray

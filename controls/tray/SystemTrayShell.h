#pragma once

#include "TrayShell.h"

#include <QList>
#include <QSystemTrayIcon>

#include <memory>

namespace ovantis::tray {

// The desktop's notification area through QSystemTrayIcon. Where a desktop has none
// (a bare X server), the icon waits unseen and nothing fails.
class SystemTrayShell : public TrayShell {
public:
    SystemTrayShell();
    ~SystemTrayShell() override;

    bool NotifyIcon(Command command, const NotifyIconRecord& record, const QIcon& icon) override;
    bool IconShown() const;
    QString ShownTip() const;

    // The mouse messages a click of the given kind on the icon stands for, in order.
    static QList<int> MouseMessagesFor(QSystemTrayIcon::ActivationReason reason);

private:
    std::unique_ptr<QSystemTrayIcon> icon_;
};

} // namespace ovantis::tray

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
    // The two kinds of notification area: an XEmbed tray reports presses and double
    // clicks; a StatusNotifier host (most desktops today) reports only that the item was
    // activated, its context menu asked for, or its secondary action.
    enum class Host { XEmbed, StatusNotifier };

    SystemTrayShell();
    ~SystemTrayShell() override;

    bool NotifyIcon(Command command, const NotifyIconRecord& record, const QIcon& icon) override;
    bool IconShown() const;
    QString ShownTip() const;

    // The mouse messages a click of the given kind on the icon stands for, in order. A
    // StatusNotifier host's activation is the icon's main action, which the left double
    // click is on a tray that tells the clicks apart.
    static QList<int> MouseMessagesFor(QSystemTrayIcon::ActivationReason reason, Host host = Host::XEmbed);
    // The kind Qt puts the icon into: a StatusNotifier host where the session bus's
    // watcher has one registered, otherwise an XEmbed tray.
    static Host DesktopHost();

private:
    std::unique_ptr<QSystemTrayIcon> icon_;
    Host host_ = Host::XEmbed;
};

} // namespace ovantis::tray

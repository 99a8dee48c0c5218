/*
 * Shows one QSystemTrayIcon for the control and turns its activations into the mouse messages the
 * control handles. NotifyIcon creates the icon on an add, applying only the parts whose flags are
 * set, and destroys it on a delete. The host kind, asked of the session bus at add time, decides
 * how a plain click is translated.
 */
#include "SystemTrayShell.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFileInfo>

namespace ovantis::tray {

SystemTrayShell::SystemTrayShell() = default;
SystemTrayShell::~SystemTrayShell() = default;

SystemTrayShell::Host SystemTrayShell::DesktopHost()
{
    // Without a bus address the bus library would launch a bus of its own to ask.
    const QString runtimeBus = qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/bus");
    // With no bus address and no socket under the runtime directory, the tray is taken to be
    // XEmbed without touching the bus.
    if (!qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")
        && (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") || !QFileInfo::exists(runtimeBus)))
        return Host::XEmbed;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return Host::XEmbed;
    QDBusMessage ask = QDBusMessage::createMethodCall(
        QStringLiteral("org.kde.StatusNotifierWatcher"), QStringLiteral("/StatusNotifierWatcher"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    ask << QStringLiteral("org.kde.StatusNotifierWatcher") << QStringLiteral("IsStatusNotifierHostRegistered");
    // A blocking call with a 2000 ms timeout. No reply, an error or a false value all give XEmbed.
    const QDBusMessage answer = bus.call(ask, QDBus::Block, 2000);
    const bool hostRegistered = answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty()
                             && answer.arguments().front().value<QDBusVariant>().variant().toBool();
    return hostRegistered ? Host::StatusNotifier : Host::XEmbed;
}

QList<int> SystemTrayShell::MouseMessagesFor(QSystemTrayIcon::ActivationReason reason, Host host)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        // On a StatusNotifier host an activation becomes one left double click. On XEmbed a single
        // click becomes a left down followed by a left up.
        if (host == Host::StatusNotifier)
            return {kLeftDoubleClick};
        return {kLeftDown, kLeftUp};
    case QSystemTrayIcon::DoubleClick: return {kLeftDoubleClick};
    case QSystemTrayIcon::Context: return {kRightDown, kRightUp};
    case QSystemTrayIcon::MiddleClick: return {kMiddleDown, kMiddleUp};
    case QSystemTrayIcon::Unknown: break;
    }
    // Unknown reasons give no messages.
    return {};
}

bool SystemTrayShell::NotifyIcon(Command command, const NotifyIconRecord& record, const QIcon& icon)
{
    // Records of another size or identifier are refused for both commands.
    if (record.size != NotifyIconRecord::kSize || record.identifier != 1)
        return false;
    if (command == kDelete) {
        const bool had = icon_ != nullptr;
        icon_.reset();
        // True only when an icon existed to delete.
        return had;
    }
    if (command != kAdd || icon_)
        return false; // one icon per window and identifier, as the shell keeps it
    icon_ = std::make_unique<QSystemTrayIcon>();
    host_ = DesktopHost(); // asked as Qt asks when it places the icon
    if (record.flags & NotifyIconRecord::kIconValid)
        icon_->setIcon(icon);
    if (record.flags & NotifyIconRecord::kTipValid)
        icon_->setToolTip(record.ShownTip());
    // Without the message flag no activation is reported. The connection ends with the icon, since
    // icon_ is its sender.
    if (record.flags & NotifyIconRecord::kMessageValid)
        QObject::connect(icon_.get(), &QSystemTrayIcon::activated, [this](QSystemTrayIcon::ActivationReason reason) {
            for (int message : MouseMessagesFor(reason, host_))
                Report(message);
        });
    icon_->show();
    return true;
}

bool SystemTrayShell::IconShown() const { return icon_ && icon_->isVisible(); }

QString SystemTrayShell::ShownTip() const { return icon_ ? icon_->toolTip() : QString(); }

} // namespace ovantis::tray

/*
 * Keeps the screen saver from starting while inhibited: through the session bus's screen saver
 * service when it is registered and answers, otherwise by resetting the X screen saver at once and
 * every 30 seconds. SetInhibited() remembers which way it used, so turning off undoes that same
 * way, and the destructor turns it off.
 */
#include "ScreenSaverInhibitor.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QGuiApplication>

#include <X11/Xlib.h>

namespace ovantis {
namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
constexpr int kResetMilliseconds = 30000;

bool BusOffersScreenSaver()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(kService).value();
}

} // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor()
{
    resetTimer_.setInterval(kResetMilliseconds);
    connect(&resetTimer_, &QTimer::timeout, this, &ScreenSaverInhibitor::ResetXScreenSaver);
}

ScreenSaverInhibitor::~ScreenSaverInhibitor() { SetInhibited(false); }

void ScreenSaverInhibitor::SetInhibited(bool on)
{
    // Repeating the current state does nothing, so Inhibit is not sent twice and UnInhibit goes
    // out only after a cookie was received.
    if (on == inhibited_)
        return;
    inhibited_ = on;
    if (on) {
        viaBus_ = false;
        if (BusOffersScreenSaver()) {
            QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Inhibit"));
            call << QStringLiteral("ovplayer") << QStringLiteral("Playing a video");
            // Waits up to two seconds for the cookie; an error or a timeout falls back to
            // resetting X.
            const QDBusReply<quint32> reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 2000);
            if (reply.isValid()) {
                cookie_ = reply.value();
                viaBus_ = true;
            }
        }
        if (!viaBus_) {
            ResetXScreenSaver();
            resetTimer_.start();
        }
    } else if (viaBus_) {
        QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("UnInhibit"));
        call << cookie_;
        // Not waited for, so turning off never blocks.
        QDBusConnection::sessionBus().call(call, QDBus::NoBlock);
        viaBus_ = false;
    } else {
        resetTimer_.stop();
    }
}

void ScreenSaverInhibitor::ResetXScreenSaver()
{
    // Does nothing without a GUI application or when it does not run on X11, where no X11
    // interface or display is found.
    if (auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr) {
        if (Display* display = x11->display())
            XResetScreenSaver(display);
    }
}

} // namespace ovantis

#include "SessionBusAddress.h"

#include <QByteArray>
#include <QtGlobal>

#include <utility>

namespace ovantis {
namespace {

// A value within a D-Bus address: bytes other than these are written %XX.
QByteArray AddressValue(const QByteArray& value)
{
    return value.toPercentEncoding("/*\\", "~");
}

} // namespace

SessionBusAddressGuard::SessionBusAddressGuard()
{
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QByteArray runtimeFolder = qgetenv("XDG_RUNTIME_DIR");
    // An address of an unknown kind reaches no bus and starts nothing.
    const QByteArray address = runtimeFolder.isEmpty() ? QByteArrayLiteral("disabled:")
                                                       : "unix:path=" + AddressValue(runtimeFolder + "/bus");
    invented_ = qputenv("DBUS_SESSION_BUS_ADDRESS", address);
}

void SessionBusAddressGuard::Restore()
{
    if (std::exchange(invented_, false))
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

} // namespace ovantis

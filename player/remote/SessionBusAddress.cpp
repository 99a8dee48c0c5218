#include "SessionBusAddress.h"

#include <QByteArray>
#include <QtGlobal>

namespace ovantis {
namespace {

// A value within a D-Bus address: bytes other than these are written %XX.
QByteArray AddressValue(const QByteArray& value)
{
    return value.toPercentEncoding("/*\\", "~");
}

} // namespace

void KeepFromLaunchingASessionBus()
{
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QByteArray runtimeFolder = qgetenv("XDG_RUNTIME_DIR");
    // An address of an unknown kind reaches no bus and starts nothing.
    const QByteArray address = runtimeFolder.isEmpty() ? QByteArrayLiteral("disabled:")
                                                       : "unix:path=" + AddressValue(runtimeFolder + "/bus");
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
}

} // namespace ovantis

#include "PrivateDesktop.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

namespace ovantis::test {
namespace {

// What the shared MIME database consists of, as update-mime-database writes it.
constexpr const char* kMimeDatabaseFiles[] = {"mime.cache", "globs", "globs2", "aliases", "subclasses", "magic",
                                             "types", "icons", "generic-icons", "treemagic", "XMLnamespaces"};

void Point(const char* variable, const QString& folder)
{
    QDir().mkpath(folder);
    qputenv(variable, QFile::encodeName(folder));
}

} // namespace

PrivateDesktop::PrivateDesktop()
    : root_(QDir::tempPath() + QStringLiteral("/ovantis-test-desktop-XXXXXX"))
{
    if (!root_.isValid())
        qFatal("no temporary folder for the test's desktop");
    const QString root = root_.path();
    Point("HOME", root + QStringLiteral("/home"));
    Point("XDG_CONFIG_HOME", root + QStringLiteral("/home/.config"));
    Point("XDG_DATA_HOME", root + QStringLiteral("/home/.local/share"));
    Point("XDG_STATE_HOME", root + QStringLiteral("/home/.local/state"));
    Point("XDG_CACHE_HOME", root + QStringLiteral("/home/.cache"));
    Point("XDG_CONFIG_DIRS", root + QStringLiteral("/etc/xdg"));
    Point("XDG_DATA_DIRS", root + QStringLiteral("/usr/share"));
    const QString runtime = root + QStringLiteral("/runtime");
    Point("XDG_RUNTIME_DIR", runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString mime = root + QStringLiteral("/usr/share/mime/");
    QDir().mkpath(mime);
    for (const char* name : kMimeDatabaseFiles)
        if (QFile::exists(QStringLiteral("/usr/share/mime/") + QLatin1String(name)))
            QFile::link(QStringLiteral("/usr/share/mime/") + QLatin1String(name), mime + QLatin1String(name));
    // The sounds that MIDI is played with, which GStreamer's synthesizer looks for there.
    QDir().mkpath(root + QStringLiteral("/usr/share/sounds"));
    QFile::link(QStringLiteral("/usr/share/sounds/sf2"), root + QStringLiteral("/usr/share/sounds/sf2"));
    // GStreamer would otherwise scan every plugin again for each test in its new cache.
    if (qEnvironmentVariableIsEmpty("GST_REGISTRY_1_0"))
        qputenv("GST_REGISTRY_1_0", QByteArray(OVANTIS_TEST_GST_REGISTRY));
    // No desktop session of the machine's: what it runs and its session bus (a test that
    // needs a bus runs on a private one, started for it, which it is told of).
    for (const char* session : {"XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                "KDE_SESSION_VERSION", "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID"})
        qunsetenv(session);
    if (qEnvironmentVariableIsEmpty("OVANTIS_TEST_PRIVATE_BUS"))
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

} // namespace ovantis::test

// Writes the player's desktop entry for an installation, for the install script and the
// Debian package: desktop_entry TEMPLATE PROGRAM SETTINGS [OUTPUT] (standard output when no
// OUTPUT is given). The entry starts PROGRAM with
// the file and opens packets, groups and the media types of SETTINGS' [types] that the
// shared MIME database knows.
#include "numbers/Numbers.h"
#include "options/TypeAssociations.h"
#include "profile/Profile.h"
#include "profile/SettingKeys.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <cstdio>

using namespace ovantis;

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 4 && arguments.size() != 5) {
        std::fprintf(stderr, "usage: desktop_entry TEMPLATE PROGRAM SETTINGS [OUTPUT]\n");
        return 2;
    }
    const ProfileReader settings(arguments[3]);
    const int count = StrictInteger16(settings.Get(settings::kTypes, settings::kTypeCount.key)).value_or(0);
    QStringList mimeTypes;
    for (const QString& type : TypeAssociations::PlayerMimeTypes(MediaTypes(settings, count)))
        if (!TypeAssociations::IsAddedType(type)) // no package defines those
            mimeTypes << type;
    const QByteArray entry = TypeAssociations::PlayerDesktopEntry(arguments[1], arguments[2], mimeTypes);
    if (entry.isEmpty()) {
        std::fprintf(stderr, "desktop_entry: cannot read %s\n", qPrintable(arguments[1]));
        return 1;
    }
    if (arguments.size() == 5) {
        QSaveFile output(arguments[4]);
        return output.open(QIODevice::WriteOnly) && output.write(entry) == entry.size() && output.commit() ? 0 : 1;
    }
    std::fwrite(entry.constData(), 1, std::size_t(entry.size()), stdout);
    return 0;
}

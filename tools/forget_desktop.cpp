// Takes back what the player of a program folder wrote into the desktop folders of the user
// who runs it (its defaults, type icons and entries), before the program folder is removed:
//   forget-desktop [PROGRAM_FOLDER]   (the folder of this program when none is given)
// The user's settings name the owners to give the types back to.
#include "options/TypeAssociations.h"
#include "paths/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace ovantis;

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    QString folder = arguments.size() > 1 ? QDir(arguments[1]).absolutePath() + u'/' : ProgramFolder();
    const QString users = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                          + QStringLiteral("/ovantis/ovplayer.ini");
    const QString settings = QFileInfo::exists(users) && !QFileInfo(folder).isWritable()
                                 ? users
                                 : folder + QStringLiteral("ovplayer.ini");
    TypeAssociations(folder).ForgetPlayer(settings);
    return 0;
}

/*
 * Locates the disc lesson's build folder and reads the built packet's second title from it.
 */
#include "LessonFiles.h"

#include "profile/Profile.h"

#include <QDir>

namespace ovantis::tutorial {

// Joined as given, so "/x/" gives "/x/temp/".
QString DiscLessonFolder(const QString& folder) { return folder + QStringLiteral("temp/"); }

void CreateDiscLessonFolder(const QString& folder) { QDir().mkdir(DiscLessonFolder(folder)); }

QString SecondTitleOfBuiltPacket(const QString& folder)
{
    return GetProfileString(u"file2", u"text", DiscLessonFolder(folder) + QStringLiteral("clips/1.ovl"));
}

} // namespace ovantis::tutorial

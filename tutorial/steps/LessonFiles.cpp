#include "LessonFiles.h"

#include "platform/DesktopEntryFile.h"
#include "profile/Profile.h"

#include <QDir>
#include <QFile>

namespace ovantis::tutorial {
namespace {

// What the build of the lesson's disc (one packet of two MIDI clips) leaves below the folder,
// in the order of removal; names ending in '/' are folders.
constexpr const char* kBuiltNames[] = {
    "clips/1/1.mid", "clips/1/2.mid", "clips/1/",    "clips/1.ovl", "clips/run.ovg", "clips/",
    "data/page0.amb", "data/page1.amb", "data/",     "autorun.ico", "autorun.inf",   "autorun",
    "setup.deb",     "run",             "",
};

} // namespace

QString DiscLessonFolder(const QString& folder) { return folder + QStringLiteral("temp/"); }

void CreateDiscLessonFolder(const QString& folder) { QDir().mkdir(DiscLessonFolder(folder)); }

QString SecondTitleOfBuiltPacket(const QString& folder)
{
    return GetProfileString(u"file2", u"text", DiscLessonFolder(folder) + QStringLiteral("clips/1.ovl"));
}

void CleanUpDiscLessonFolder(const QString& folder)
{
    const QString target = DiscLessonFolder(folder);
    for (const char* name : kBuiltNames) {
        const QString path = target + QString::fromLatin1(name);
        if (path.endsWith(u'/'))
            QDir().rmdir(path); // only an empty folder goes
        else
            QFile::remove(path);
    }
}

FileTypeDefaults FileTypeDefaults::Take()
{
    FileTypeDefaults defaults;
    QFile list(UserMimeAppsList());
    if (list.open(QIODevice::ReadOnly))
        defaults.text_ = list.readAll();
    return defaults;
}

void FileTypeDefaults::PutBack() const
{
    if (text_)
        WriteFileIfChanged(UserMimeAppsList(), *text_);
    else
        QFile::remove(UserMimeAppsList());
}

} // namespace ovantis::tutorial

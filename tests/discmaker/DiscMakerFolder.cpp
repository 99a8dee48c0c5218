/*
 * Builds a program folder for the disc maker inside its own temporary directory. It copies the
 * built disc maker, launcher and autorun files from the dist folder beside the test programs, can
 * add a stub installer, and writes the UI language. IsComplete checks what the copies produced,
 * and Run starts the copied disc maker.
 */
#include "DiscMakerFolder.h"

#include "paths/Paths.h"
#include "profile/Profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace ovantis::test {
namespace {

// This list drives both the copying and the check in IsComplete.
constexpr const char* kProgramFiles[] = {"discmaker", "autorun/run", "autorun/autorun.inf", "autorun/autorun.ico"};

} // namespace

DiscMakerFolder::DiscMakerFolder(int uiLanguage, bool withInstaller)
{
    // The test programs are built beside the program folder (build/bin and build/dist).
    const QString dist = QDir(ProgramFolder() + "../dist").absolutePath();
    QDir().mkpath(Path("autorun"));
    for (const char* name : kProgramFiles)
        QFile::copy(dist + "/" + name, Path(name));
    QFile installer(Path("setup/ovantis.deb"));
    // "!<arch>\n" is the ar archive header that .deb packages begin with.
    if (withInstaller && QDir().mkpath(Path("setup")) && installer.open(QIODevice::WriteOnly))
        installer.write("!<arch>\n");
    PutProfileString(u"main", u"language", QString::number(uiLanguage), Path("ovplayer.ini"));
}

bool DiscMakerFolder::IsComplete() const
{
    for (const char* name : kProgramFiles)
        if (!QFileInfo::exists(Path(name)))
            return false;
    return QFileInfo(Path("discmaker")).isExecutable() && QFileInfo(Path("autorun/run")).isExecutable();
}

DiscMakerFolder::Result DiscMakerFolder::Run(const QStringList& arguments) const
{
    QProcess process;
    process.start(Path("discmaker"), arguments);
    Result result;
    if (!process.waitForFinished(120000))
        return result;
    // A crash gives -1, the same as the timeout above.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.errors = QString::fromUtf8(process.readAllStandardError());
    return result;
}

} // namespace ovantis::test

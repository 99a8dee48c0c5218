/*
 * Copies the built player files from the dist folder beside the program folder into the temporary
 * folder and writes the starting settings there. IsComplete then tells whether every listed file
 * arrived and the player can be run.
 */
#include "ProgramFolderCopy.h"

#include "paths/Paths.h"
#include "profile/Profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ovantis::test {
namespace {

// The constructor copies exactly these files and IsComplete checks the same list, so a file added
// here is covered by both.
constexpr const char* kProgramFiles[] = {"ovplayer", "libTrackSlider.so", "libtraynote.so", "libovmedia.so",
                                         "xdg/org.ovantis.ovplayer.desktop.in", "xdg/ovantis.xml"};

} // namespace

ProgramFolderCopy::ProgramFolderCopy()
{
    // The test programs are built beside the program folder (build/bin and build/dist).
    const QString dist = QDir(ProgramFolder() + "../dist").absolutePath();
    for (const char* name : kProgramFiles) {
        // The "xdg/" entries need their folder made first, because QFile::copy does not create
        // folders.
        QDir().mkpath(QFileInfo(Path(name)).absolutePath());
        // A failed copy is not reported here; IsComplete or a test's own check finds it.
        QFile::copy(dist + "/" + name, Path(name));
    }
    PutProfileString(u"main", u"language", u"1", Settings());
    PutProfileString(u"ftl", u"wr", u"0", Settings());
    PutProfileString(u"ftl", u"num", u"0", Settings());
}

bool ProgramFolderCopy::IsComplete() const
{
    for (const char* name : kProgramFiles)
        if (!QFileInfo::exists(Path(name)))
            return false;
    return QFileInfo(Path("ovplayer")).isExecutable();
}

} // namespace ovantis::test

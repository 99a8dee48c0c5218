/*
 * Registers the "Play clips" folder action as a desktop entry under a temporary XDG data folder.
 * It checks the entry's key lines and that desktop-file-validate accepts it. It then registers
 * again and compares inode numbers, which shows that an unchanged entry is left in place.
 */
#include "startup/FolderVerb.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace ovantis;

TEST(FolderVerb, ADesktopEntryOffersPlayClipsForFolders)
{
    QTemporaryDir data;
    // RegisterFolderVerb writes below this folder, so the user's real applications folder is never
    // touched.
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    RegisterFolderVerb("/opt/ovantis player/");
    QFile entry(data.filePath("applications/ovplayer-play-clips.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    EXPECT_TRUE(text.contains("Exec=\"/opt/ovantis player/ovplayer\" /f %f"));
    EXPECT_TRUE(text.contains("MimeType=inode/directory;"));
    EXPECT_TRUE(text.contains("TryExec=/opt/ovantis player/ovplayer\n")) << "the desktop passes over it once the player is gone";
    EXPECT_TRUE(text.contains("Name=Play clips"));
    entry.close();
    QProcess validate;
    // Needs desktop-file-validate on the PATH; its exit code is 0 only when the entry passes, and
    // its output is printed on failure.
    validate.start("desktop-file-validate", {entry.fileName()});
    ASSERT_TRUE(validate.waitForFinished(30000));
    EXPECT_EQ(validate.exitCode(), 0) << validate.readAllStandardOutput().toStdString();
    const auto inode = [&] {
        struct stat status {};
        ::stat(QFile::encodeName(entry.fileName()).constData(), &status);
        return status.st_ino;
    };
    const auto written = inode(); // a rewrite would replace the file with a new one
    RegisterFolderVerb("/opt/ovantis player/");
    EXPECT_EQ(inode(), written) << "an unchanged entry is not written again";
    // Clears the variable so that code run later sees the default data folder again.
    qunsetenv("XDG_DATA_HOME");
}

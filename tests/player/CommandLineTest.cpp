#include "startup/CommandLine.h"

#include "GeneratedMedia.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ovantis;

TEST(CommandLine, RelativeNamesAreMadeAbsoluteAgainstTheStartingFolder)
{
    const struct {
        const char* given;
        const char* queued;
    } cases[] = {
        {"", ""},
        {"/auto", "/auto"},
        {"/AUTO", "/AUTO"},
        {"song.ogg", "/home/user/song.ogg"},
        {"My Music/a song.ogg", "/home/user/My Music/a song.ogg"},
        {"../shared/list.ovl", "/home/shared/list.ovl"},
        {"/data/song.ogg", "/data/song.ogg"},
        {"/f music", "/f /home/user/music"},
        {"/F ../music", "/f /home/music"},
        {"/f/music", "/f /music"},
        {"/f /music", "/f /music"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AbsoluteCommandLine(QString::fromUtf8(c.given), "/home/user"), QString::fromUtf8(c.queued)) << c.given;
}

TEST(CommandLine, AFileWhoseNameBeginsWithSlashFIsAFile)
{
    QTemporaryDir root;
    // A path like "/films/a.ogg" begins with "/f": when it names a file, it is that file.
    const QString file = root.filePath("a.ogg");
    ASSERT_TRUE(ovantis::test::WriteFile(file, "x"));
    EXPECT_FALSE(IsFolderCommand(file));
    EXPECT_TRUE(IsFolderCommand(root.path())) << "a folder by itself";
    EXPECT_EQ(FolderOfCommand(root.path()), root.path());
    EXPECT_TRUE(IsFolderCommand("/f" + root.path()));
    EXPECT_TRUE(IsFolderCommand("/f " + root.path()));
    EXPECT_EQ(FolderOfCommand("/f " + root.path()), root.path());
}

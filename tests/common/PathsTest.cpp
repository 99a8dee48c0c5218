/*
 * Tests splitting paths into folder and title and joining a folder with a relative path, with
 * either separator. It also tests the file existence check in a temporary folder and the lookup of
 * the running program's folder.
 */
#include "paths/Paths.h"

#include "TempFolder.h"

using namespace ovantis;

TEST(ExtractFolderAndTitle, SplitPathsWithEitherSeparator)
{
    // The folder keeps its trailing separator, and the title drops only the last extension. A path
    // with no separator, no extension or only a dot name gives an empty title, so "song.mp3" has
    // neither folder nor title.
    const struct {
        const char16_t* path;
        const char* folder;
        const char* title;
    } cases[] = {
        {u"C:\\music\\song.mp3", "C:\\music\\", "song"},
        {u"C:\\a\\b.c.mid", "C:\\a\\", "b.c"},
        {u"song.mp3", "", ""},
        {u"C:\\music\\README", "C:\\music\\", ""},
        {u"/home/u/clips/intro.ogg", "/home/u/clips/", "intro"},
        {u"..\\clips\\1.ovl", "..\\clips\\", "1"},
        {u"/mixed\\dir/name.wav", "/mixed\\dir/", "name"},
        {u"", "", ""},
        {u"/folder/", "/folder/", ""},
        {u"/folder/.hidden", "/folder/", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExtractFolder(c.path).toStdString(), c.folder) << QString::fromUtf16(c.path).toStdString();
        EXPECT_EQ(ExtractTitle(c.path).toStdString(), c.title) << QString::fromUtf16(c.path).toStdString();
    }
}

TEST(JoinPath, TakesRelativePathsFromTheFolder)
{
    // A separator is added when the folder lacks one, and a name that starts with a slash or a
    // drive letter replaces the folder.
    EXPECT_EQ(JoinPath(u"/disc/clips/", u"a.mid"), "/disc/clips/a.mid");
    EXPECT_EQ(JoinPath(u"/disc/clips", u"a.mid"), "/disc/clips/a.mid");
    EXPECT_EQ(JoinPath(u"/disc/clips/", u"/abs/a.mid"), "/abs/a.mid");
    EXPECT_EQ(JoinPath(u"/disc/clips/", u"C:\\a.mid"), "C:\\a.mid");
    EXPECT_EQ(JoinPath(u"", u"a.mid"), "a.mid");
    // LocalPath turns backslashes into slashes and resolves "..", so the clips folder is left and
    // re-entered.
    EXPECT_EQ(LocalPath(u"/disc/clips/..\\clips\\1.ovl"), "/disc/clips/1.ovl");
}

class FileExistsTest : public TempFolderTest {};

TEST_F(FileExistsTest, IsTrueForReadableFilesOnly)
{
    const QString file = WriteBytes("a.txt", "x");
    const QString folder = PathOf("sub");
    QDir().mkpath(folder);
    // One trailing separator of either kind is accepted after a file path and two are not; a
    // folder never counts as a file.
    EXPECT_TRUE(FileExists(file));
    EXPECT_TRUE(FileExists(file + "\\"));
    EXPECT_TRUE(FileExists(file + "/"));
    EXPECT_FALSE(FileExists(file + "\\\\"));
    EXPECT_FALSE(FileExists(folder));
    EXPECT_FALSE(FileExists(folder + "/"));
    EXPECT_FALSE(FileExists(PathOf("missing.txt")));
    EXPECT_FALSE(FileExists(u""));
}

TEST(ProgramFolder, IsTheFolderOfTheRunningProgram)
{
    const QString folder = ProgramFolder();
    EXPECT_TRUE(folder.endsWith('/'));
    // The test binary itself must lie in the returned folder.
    EXPECT_TRUE(QFileInfo::exists(folder + "common_tests"));
}

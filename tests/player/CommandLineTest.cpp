/*
 * Checks the player's command-line handling with tables of inputs and expected results.
 * AbsoluteCommandLine makes a queued line absolute against a starting folder. IsFolderCommand and
 * FolderOfCommand tell folder commands from file names, and ParseCommandLine turns an argument
 * list into an action, a background flag and absolute entries. WithoutToolkitOptions strips the
 * toolkit's own options before parsing. Several tests create real files and folders in a temporary
 * folder, because whether a bare name exists as a file or a folder decides how it is queued.
 */
#include "startup/CommandLine.h"

#include "paths/Paths.h"

#include "GeneratedMedia.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ovantis;

// The starting folder is "/home/user" in every case. An empty line stays empty and "/auto" keeps
// its case. "/f" or "/F", with or without a space, becomes lower-case "/f " plus an absolute
// folder, so "/F ../music" gives "/f /home/music" and "/f/music" gives "/f /music".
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
    // Streaming c.given names the failing row in the output, since the loop runs every row in one
    // test.
    for (const auto& c : cases)
        EXPECT_EQ(AbsoluteCommandLine(QString::fromUtf8(c.given), "/home/user"), QString::fromUtf8(c.queued)) << c.given;
}

TEST(CommandLine, AFileWhoseNameBeginsWithSlashFIsAFile)
{
    QTemporaryDir root;
    // A path like "/films/a.ogg" begins with "/f": when it names a file, it is that file.
    const QString file = root.filePath("a.ogg");
    // The file has to exist, because IsFolderCommand decides by what the path names on disk, not
    // by its "/f" prefix.
    ASSERT_TRUE(ovantis::test::WriteFile(file, "x"));
    EXPECT_FALSE(IsFolderCommand(file));
    // A bare existing folder counts as a folder command, and FolderOfCommand returns it unchanged.
    EXPECT_TRUE(IsFolderCommand(root.path())) << "a folder by itself";
    EXPECT_EQ(FolderOfCommand(root.path()), root.path());
    EXPECT_TRUE(IsFolderCommand("/f" + root.path()));
    EXPECT_TRUE(IsFolderCommand("/f " + root.path()));
    // With the "/f " prefix, FolderOfCommand strips it and returns the folder alone.
    EXPECT_EQ(FolderOfCommand("/f " + root.path()), root.path());
}

// The temporary folder is the starting folder. "a.ogg", "-dash.ogg" and "my song.ogg" exist as
// files and "music" as a folder, while "b.ogg" does not exist and is still queued as a file.
TEST(CommandLine, EachArgumentIsItsOwnEntry)
{
    QTemporaryDir root;
    const QString here = root.path();
    ASSERT_TRUE(ovantis::test::WriteFile(root.filePath("a.ogg"), "x") && ovantis::test::WriteFile(root.filePath("-dash.ogg"), "x")
                && ovantis::test::WriteFile(root.filePath("my song.ogg"), "x"));
    // Because "music" exists as a folder, the bare argument "music" is queued as "/f <here>/music"
    // with no "/f" given.
    ASSERT_TRUE(QDir(here).mkpath("music"));
    using Action = PlayerCommandLine::Action;
    const struct {
        QStringList arguments;
        Action action;
        bool background;
        QStringList entries;
    } cases[] = {
        {{}, Action::Start, false, {}},
        {{"a.ogg"}, Action::Start, false, {here + "/a.ogg"}},
        {{"a.ogg", "b.ogg", "/x/c.ogg"}, Action::Start, false, {here + "/a.ogg", here + "/b.ogg", "/x/c.ogg"}},
        {{"/AUTO"}, Action::Start, true, {}},
        {{"/auto", "a.ogg"}, Action::Start, true, {here + "/a.ogg"}},
        {{"/f", "music"}, Action::Start, false, {"/f " + here + "/music"}},
        {{"/F", "/m u/sic"}, Action::Start, false, {"/f /m u/sic"}},
        {{"/f/music"}, Action::Start, false, {"/f /music"}},
        {{"music"}, Action::Start, false, {"/f " + here + "/music"}},
        {{"a.ogg", "/f", "music", "c.ogg"}, Action::Start, false, {here + "/a.ogg", "/f " + here + "/music", here + "/c.ogg"}},
        {{"my", "song.ogg"}, Action::Start, false, {here + "/my song.ogg"}},
        {{"--", "--help", "-x"}, Action::Start, false, {here + "/--help", here + "/-x"}},
        {{"-dash.ogg"}, Action::Start, false, {here + "/-dash.ogg"}},
        {{"--help"}, Action::ShowHelp, false, {}},
        {{"a.ogg", "-h"}, Action::ShowHelp, false, {}},
        {{"--version"}, Action::ShowVersion, false, {}},
        {{"--versions"}, Action::Refuse, false, {}},
        {{"a.ogg", "-q"}, Action::Refuse, false, {}},
        {{"/f"}, Action::Refuse, false, {}},
    };
    // In the rows, "my" "song.ogg" join into one entry because that file exists. "--" makes later
    // dashed words file names. "-h" anywhere drops the entries, and "/f" with nothing after it is
    // refused.
    for (const auto& c : cases) {
        const PlayerCommandLine parsed = ParseCommandLine(c.arguments, here);
        const std::string what = c.arguments.join(' ').toStdString();
        EXPECT_EQ(parsed.action, c.action) << what;
        EXPECT_EQ(parsed.background, c.background) << what;
        EXPECT_EQ(parsed.entries, c.entries) << what;
        // A refusal text must be present exactly when the action is Refuse, and empty for every
        // other action.
        EXPECT_EQ(parsed.refusal.isEmpty(), c.action != Action::Refuse) << what;
    }
    // The refusal names the rejected option in quotes.
    EXPECT_TRUE(ParseCommandLine({"-q"}, here).refusal.contains("'-q'"));
    EXPECT_TRUE(UsageText().startsWith("Usage: ovplayer"));
    EXPECT_TRUE(VersionText().contains("3.3"));
}

// A backslash is an ordinary name character on this system, so a name the system gave is kept as
// written.
TEST(CommandLine, ABackslashInANameTheSystemGaveIsPartOfTheName)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath("clips"));
    const QString odd = root.filePath("a\\b.ogg"); // one file of that name, legal here
    ASSERT_TRUE(ovantis::test::WriteFile(odd, "x") && ovantis::test::WriteFile(root.filePath("clips/c.ogg"), "x"));
    const PlayerCommandLine parsed = ParseCommandLine({odd}, root.path());
    EXPECT_EQ(parsed.entries, QStringList({odd}));
    // LocalPath keeps the backslash in a name that exists as written.
    EXPECT_EQ(LocalPath(odd), odd);
    EXPECT_TRUE(FileExists(odd));
    // A packet made on Windows still separates with it.
    EXPECT_EQ(LocalPath(root.path() + "/clips\\c.ogg"), root.filePath("clips/c.ogg"));
    // FileExists also accepts a path whose every separator is a backslash.
    EXPECT_TRUE(FileExists(root.path() + "\\clips\\c.ogg"));
}

// Toolkit options are dropped together with their values ("-display :3", "-platform xcb"), in "="
// form ("-style=fusion"), and as "--reverse". "-x" and "-reverse=1" stay for ParseCommandLine to
// refuse, and nothing after "--" is touched.
TEST(CommandLine, TheToolkitsOptionsAreLeftToTheToolkit)
{
    const struct {
        QStringList given, kept;
    } cases[] = {
        {{"-display", ":3", "a.ogg"}, {"a.ogg"}},
        {{"-platform", "xcb", "-style=fusion", "--reverse", "a.ogg"}, {"a.ogg"}},
        {{"-x", "/f"}, {"-x", "/f"}},
        {{"-reverse=1"}, {"-reverse=1"}},
        {{"--", "-display", ":3"}, {"--", "-display", ":3"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithoutToolkitOptions(c.given), c.kept) << c.given.join(' ').toStdString();
}

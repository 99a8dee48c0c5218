/*
 * Tests DiscBuild, which turns a DiscProject into a disc layout in a target folder: a group file,
 * one packet file per packet, the copied clips and pictures, and the system files taken from a
 * program folder. The fixture writes a small program folder whose files have known sizes, so
 * expected byte totals are plain sums. Build runs one DiscBuild and records every log line and
 * progress pair into the fixture's fields. Each test then checks file texts through Out, the whole
 * file list through Layout, the log, and the returned BuildReport.
 */
#include "build/DiscBuild.h"

#include "profile/Profile.h"
#include "project/GroupImport.h"

#include "TempFolder.h"

#include <QDirIterator>

using namespace ovantis;
using namespace ovantis::disc;

namespace {

const QStringList kSystemFiles{"autorun.ico", "autorun.inf", "run", "autorun", "setup.deb"};

} // namespace

class DiscBuildTest : public TempFolderTest {
protected:
    // The fake program folder has the same autorun/ and setup/ subfolders the build reads from.
    // Its sizes are 4, 10, 8 and 3 bytes; the 8-byte launcher is copied twice, as run and autorun,
    // so the system files count 4+10+8+8+3 = 33 bytes.
    void SetUp() override
    {
        WriteBytes("program/autorun/autorun.ico", "ICON");
        WriteBytes("program/autorun/autorun.inf", "[autorun]\n");
        WriteBytes("program/autorun/run", "LAUNCHER");
        WriteBytes("program/setup/ovantis.deb", "DEB");
        QDir().mkpath(PathOf("out"));
    }

    // Language 1 gives the English log the other tests expect. The two callbacks append to log and
    // progress, so both fields gather lines across builds until a test clears them.
    BuildReport Build(const DiscProject& project, std::int16_t language = 1)
    {
        DiscBuild build(project, PathOf("out"), PathOf("program"), language);
        return build.Run({[this](const QString& line) { log << line; },
                          [this](std::uintmax_t done, std::uintmax_t all) { progress.emplace_back(done, all); }, {}});
    }

    // Every file of the layout, as paths relative to the target folder.
    QStringList Layout() const
    {
        QStringList files;
        QDirIterator it(PathOf("out"), QDir::Files, QDirIterator::Subdirectories);
        // mid drops the target folder and its separator, so ".../out/clips/1.ovl" becomes
        // "clips/1.ovl".
        while (it.hasNext())
            files << it.next().mid(PathOf("out").size() + 1);
        // Sorting makes the comparison independent of the order in which the directory is
        // iterated.
        files.sort();
        return files;
    }
    QByteArray Out(const QString& name) const { return ReadBytes(PathOf("out/" + name)); }

    QStringList log;
    std::vector<std::pair<std::uintmax_t, std::uintmax_t>> progress;
};

TEST_F(DiscBuildTest, APlainPacketWithAPictureGivesItsGroupPacketAndCopies)
{
    DiscProject project;
    project.packets.push_back({"Songs", WriteBytes("p/cover.jpg", "JPG"), false, {}, {},
                               {{{}, "Song A", WriteBytes("m/a.mp3", "AAAA"), 0}, {{}, "Song B", WriteBytes("m/b.wav", "BB"), 0}}});
    const BuildReport report = Build(project);
    EXPECT_TRUE(report.Complete()) << report.skipped.join(", ").toStdString();
    // Packets are numbered by position and clips by position within their packet, each keeping its
    // source extension. So a.mp3 becomes 1\1.mp3 and b.wav becomes 1\2.wav, and the picture is
    // renamed after its packet number, as 1.jpg.
    EXPECT_EQ(Out("clips/run.ovg"), "[main]\nfiles=1\n[file1]\npath=..\\clips\\1.ovl\ntext=Songs\npicture=1.jpg\n");
    EXPECT_EQ(Out("clips/1.ovl"), "[main]\nfiles=2\n[file1]\npath=1\\1.mp3\ntext=Song A\n[file2]\npath=1\\2.wav\ntext=Song B\n");
    EXPECT_EQ(Out("clips/1.jpg"), "JPG");
    EXPECT_EQ(Out("clips/1/1.mp3"), "AAAA");
    EXPECT_EQ(Out("clips/1/2.wav"), "BB");
    EXPECT_EQ(Out("run"), "LAUNCHER");
    EXPECT_EQ(Out("autorun"), "LAUNCHER");
    EXPECT_EQ(Out("setup.deb"), "DEB");
    EXPECT_EQ(log, QStringList({"Create directory", "Copy system files", "Copy packet 1", "Done"}));
    // Five system files, plus the picture and the two clips.
    EXPECT_EQ(report.filesCopied, 5u + 3u);
    // The system files come to 4+10+8+8+3 = 33 bytes, then the picture adds 3, "AAAA" adds 4 and
    // "BB" adds 2.
    EXPECT_EQ(report.bytesCopied, 4u + 10u + 8u + 8u + 3u + 3u + 4u + 2u);
}

TEST_F(DiscBuildTest, ABrakePacketIsCopiedOnceAndListsItsParts)
{
    DiscProject project;
    project.packets.push_back({"First", {}, false, {}, {}, {}});
    project.packets.push_back({"Live", {}, true, WriteBytes("m/live.mp3", "LIVE"), {},
                               {{"0", "Intro", {}, 0}, {"61.5", "Song", {}, 0}, {"200", "Encore", {}, 0}}});
    EXPECT_TRUE(Build(project).Complete());
    // A brake packet names its single file once as N\brake.ext. Its clips have no files; each one
    // becomes a [brakeN] section that carries its time string unchanged.
    EXPECT_EQ(Out("clips/2.ovl"), "[main]\nfiles=1\nfile=2\\brake.mp3\nbrakes=3\n"
                                  "[file1]\npath=2\\brake.mp3\ntext=brake (Use !Ovantis! 3.1 and later)\n"
                                  "[brake1]\ntime=0\ntext=Intro\n[brake2]\ntime=61.5\ntext=Song\n"
                                  "[brake3]\ntime=200\ntext=Encore\n");
    EXPECT_EQ(Out("clips/2/brake.mp3"), "LIVE");
    // Only brake.mp3 is written into the packet's folder, however many brakes the packet lists.
    EXPECT_EQ(Layout().filter("clips/2/").size(), 1);
}

TEST_F(DiscBuildTest, APacketWithoutAPictureGetsItsBareNumberAndNoPictureFile)
{
    DiscProject project;
    project.packets.push_back({"Bare", {}, false, {}, {}, {}});
    EXPECT_TRUE(Build(project).Complete());
    // Without a picture the group entry holds the bare packet number, and the layout shows no
    // picture file and no clip folder.
    EXPECT_TRUE(Out("clips/run.ovg").contains("picture=1\n"));
    EXPECT_EQ(Layout(), QStringList({"autorun", "autorun.ico", "autorun.inf", "clips/1.ovl", "clips/run.ovg", "run", "setup.deb"}));
}

TEST_F(DiscBuildTest, AnEmptyProjectGivesTheGroupTheSystemFilesAndThreeLogLines)
{
    EXPECT_TRUE(Build(DiscProject{}).Complete());
    EXPECT_EQ(Layout(), QStringList({"autorun", "autorun.ico", "autorun.inf", "clips/run.ovg", "run", "setup.deb"}));
    // With no packets the group file holds only its [main] section with files=0.
    EXPECT_EQ(Out("clips/run.ovg"), "[main]\nfiles=0\n");
    EXPECT_EQ(log, QStringList({"Create directory", "Copy system files", "Done"}));
}

TEST_F(DiscBuildTest, TheLogIsRussianForAnyLanguageButEnglish)
{
    DiscProject project;
    project.packets.push_back({"Песни", {}, false, {}, {}, {}});
    // Languages 0, 2 and 7 all give the Russian lines, while language 1 in the other tests gives
    // English.
    for (std::int16_t language : {0, 2, 7}) {
        log.clear();
        Build(project, language);
        EXPECT_EQ(log, QStringList({"Созданы директории", "Скопированы системные файлы", "Скопирован пакет 1", "Готово"}));
    }
}

TEST_F(DiscBuildTest, FilesThatCannotBeCopiedAreNamedAfterDone)
{
    DiscProject project;
    project.packets.push_back({"Songs", PathOf("p/none.png"), false, {}, {},
                               {{{}, "Moved", PathOf("m/moved.mp3"), 0}, {{}, "Here", WriteBytes("m/here.ogg", "OGG"), 0}}});
    const BuildReport report = Build(project);
    EXPECT_FALSE(report.Complete());
    // Skipped sources are listed in project order, the picture before the clips.
    EXPECT_EQ(report.skipped, QStringList({PathOf("p/none.png"), PathOf("m/moved.mp3")}));
    // The first three log lines (directory, system files, packet 1) are dropped, so the check
    // starts at "Done", which comes before the "Not copied" lines.
    EXPECT_EQ(log.mid(3), QStringList({"Done", "Not copied: " + PathOf("p/none.png"), "Not copied: " + PathOf("m/moved.mp3")}));
    EXPECT_EQ(Out("clips/1/2.ogg"), "OGG");
    // The missing clip keeps its position number 1, so the clip after it is still 2.ogg and no
    // 1.mp3 exists.
    EXPECT_FALSE(QFileInfo::exists(PathOf("out/clips/1/1.mp3")));
}

TEST_F(DiscBuildTest, WithoutAnInstallerTheDiscIsBuiltWithAWarning)
{
    QFile::remove(PathOf("program/setup/ovantis.deb"));
    DiscProject project;
    project.packets.push_back({"Songs", {}, false, {}, {}, {{{}, "One", WriteBytes("m/one.mid", "ONE"), 0}}});
    const BuildReport report = Build(project);
    EXPECT_TRUE(report.Complete()) << report.skipped.join(", ").toStdString();
    // A missing installer does not make the report incomplete; it only sets installerMissing and
    // adds a warning after "Done".
    EXPECT_TRUE(report.installerMissing);
    EXPECT_EQ(log.mid(3), QStringList({"Done", "Warning: no installer, the disc has no setup.deb"}));
    EXPECT_FALSE(QFileInfo::exists(PathOf("out/setup.deb")));
    log.clear();
    Build(project, 2);
    EXPECT_EQ(log.last(), "Внимание: нет установщика, на диске нет setup.deb");
}

TEST_F(DiscBuildTest, TheInstallerIsThePackageThatScrexeNamesElseTheKeptCopy)
{
    const QString settings = PathOf("program/ovplayer.ini");
    const struct {
        const char* screxe;
        const char* package; // put into program/setup/ besides ovantis.deb ("DEB")
        QByteArray onDisc;
    } cases[] = {
        {"/home/u/build/dist/setup/ovantis_3.3_amd64.deb", "ovantis_3.3_amd64.deb", "NEW"},
        {"C:\\Downloads\\ovantis_3.4_amd64.deb", "ovantis_3.4_amd64.deb", "NEW"},
        {"/elsewhere/missing.deb", nullptr, "DEB"},
        {"", nullptr, "DEB"},
    };
    for (const auto& c : cases) {
        // The screxe value in [main] of the program's ovplayer.ini is overwritten by each case.
        // Only its file name matters, whether the path uses slashes or backslashes. When that file
        // is not in program/setup/, or the value is empty, ovantis.deb is used, which holds "DEB".
        PutProfileString(u"main", u"screxe", QString::fromUtf8(c.screxe), settings);
        if (c.package)
            WriteBytes(QString("program/setup/") + c.package, "NEW");
        EXPECT_TRUE(Build(DiscProject{}).Complete()) << c.screxe;
        EXPECT_EQ(Out("setup.deb"), c.onDisc) << c.screxe;
        // Removing the package keeps it from being found by the cases that follow.
        if (c.package)
            QFile::remove(PathOf(QString("program/setup/") + c.package));
    }
}

TEST_F(DiscBuildTest, SourcesWrittenWithBackslashesAreFound)
{
    WriteBytes("media/cover art.png", "PNG");
    WriteBytes("media/song one.mid", "MID");
    // This turns the test's own path into one with backslashes, and the file names also contain
    // spaces.
    const QString windowsStyle = QString(PathOf("media")).replace(u'/', u'\\');
    DiscProject project;
    project.packets.push_back({"Songs", windowsStyle + "\\cover art.png", false, {}, {},
                               {{{}, "One", windowsStyle + "\\song one.mid", 0}}});
    const BuildReport report = Build(project);
    EXPECT_TRUE(report.Complete()) << report.skipped.join(", ").toStdString();
    EXPECT_EQ(Out("clips/1.png"), "PNG");
    EXPECT_EQ(Out("clips/1/1.mid"), "MID");
}

TEST_F(DiscBuildTest, ProgressCountsTheBytesCopiedUpToTheTotal)
{
    DiscProject project;
    project.packets.push_back({"P", {}, false, {}, {}, {{{}, "Big", WriteBytes("m/big.ogg", QByteArray(100000, 'x')), 0}}});
    Build(project);
    ASSERT_GE(progress.size(), 2u);
    EXPECT_EQ(progress.front().first, 0u);
    for (std::size_t i = 1; i < progress.size(); ++i)
        EXPECT_GT(progress[i].first, progress[i - 1].first);
    EXPECT_EQ(progress.back().first, progress.back().second);
    // The total is the 100000-byte clip plus the 33 bytes of system files.
    EXPECT_EQ(progress.back().second, 100000u + 4 + 10 + 8 + 8 + 3);
}

TEST_F(DiscBuildTest, ARebuildReplacesTheOldPacketFiles)
{
    WriteBytes("out/clips/1.ovl", "[main]\nfiles=1\nbrakes=4\nfile=1\\brake.mp3\n");
    DiscProject project;
    project.packets.push_back({"Now plain", {}, false, {}, {}, {}});
    Build(project);
    // The old file's brake keys are gone, so the packet file is written anew rather than merged.
    EXPECT_EQ(Out("clips/1.ovl"), "[main]\nfiles=0\n");
}

TEST(DiscBuildNamesTest, TargetsGainTheirSeparatorAndExtensionsComeFromTheFileName)
{
    const std::pair<const char*, const char*> separators[] = {
        {"D:\\out", "D:\\out\\"}, {"D:\\out\\", "D:\\out\\"}, {"/media/out", "/media/out/"}, {"/media/out/", "/media/out/"}, {"out", "out/"}};
    // The separator added matches the one the path already uses, and a relative path with no
    // separator gets "/".
    for (const auto& [path, expected] : separators)
        EXPECT_EQ(WithTrailingSeparator(path), expected) << path;
    const std::pair<const char*, const char*> extensions[] = {
        {"C:\\music\\song.mp3", ".mp3"}, {"/m/a.b.ogg", ".ogg"}, {"/m/noext", ""}, {"/my.music/noext", ""},
        {"C:\\my.music\\noext", ""}, {"", ""}, {"/m/.hidden", ".hidden"}};
    // The extension starts at the last dot of the file name only: dots in folder names give ""
    // with either separator, and ".hidden" counts as an extension.
    for (const auto& [path, expected] : extensions)
        EXPECT_EQ(FileExtension(path), expected) << path;
}

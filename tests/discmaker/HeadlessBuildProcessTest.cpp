// The disc maker's build without a window, run as a process from its own program folder.
#include "project/ProjectFile.h"

#include "DiscMakerFolder.h"
#include "TempFolder.h"

using namespace ovantis;
using namespace ovantis::disc;
using namespace ovantis::test;

class HeadlessBuildProcessTest : public TempFolderTest {
protected:
    void SetUp() override { ASSERT_TRUE(program.IsComplete()); }

    // A project of one packet with two clips, saved with `target` as its path.
    QString SaveTwoClipProject(const QString& target, bool withMissingClip = false)
    {
        DiscProject project;
        project.packets.push_back({"Songs", {}, false, {}, {},
                                   {{{}, "One", WriteBytes("m/one.mid", "ONE"), 0},
                                    {{}, "Two", withMissingClip ? PathOf("m/gone.mid") : WriteBytes("m/two.ogg", "TWO!"), 0}}});
        const QString file = PathOf("disc.dmj");
        EXPECT_TRUE(SaveProject(file, project, target));
        return file;
    }
    DiscMakerFolder program;
};

TEST_F(HeadlessBuildProcessTest, HelpExplainsTheBuild)
{
    const auto result = program.Run({"--help"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.out.contains("--build PROJECT.dmj [TARGET]")) << result.out.toStdString();
}

TEST_F(HeadlessBuildProcessTest, BuildsIntoTheSavedPathAndCountsFilesAndBytes)
{
    QDir().mkpath(PathOf("saved"));
    const auto result = program.Run({"--build", SaveTwoClipProject(PathOf("saved"))});
    EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
    const qint64 systemBytes = QFileInfo(program.Path("autorun/run")).size() * 2
        + QFileInfo(program.Path("autorun/autorun.inf")).size() + QFileInfo(program.Path("autorun/autorun.ico")).size() + 8;
    EXPECT_EQ(result.out, QString("Create directory\nCopy system files\nCopy packet 1\nDone\n7 files, %1 bytes\n")
                              .arg(systemBytes + 7));
    EXPECT_EQ(ReadBytes(PathOf("saved/clips/1/2.ogg")), "TWO!");
    EXPECT_TRUE(QFileInfo(PathOf("saved/autorun")).isExecutable());
}

TEST_F(HeadlessBuildProcessTest, ATargetOnTheCommandLineWinsAndAMissingClipFailsTheBuild)
{
    QDir().mkpath(PathOf("given"));
    const auto result = program.Run({"--build", SaveTwoClipProject(PathOf("nowhere"), true), PathOf("given")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.out.contains("Done\nNot copied: " + PathOf("m/gone.mid") + "\n6 files,")) << result.out.toStdString();
    EXPECT_EQ(ReadBytes(PathOf("given/clips/1/1.mid")), "ONE");
}

TEST_F(HeadlessBuildProcessTest, AProgramFolderWithoutAnInstallerBuildsTheDiscWithAWarning)
{
    DiscMakerFolder fresh(1, false);
    QDir().mkpath(PathOf("out"));
    const auto result = fresh.Run({"--build", SaveTwoClipProject(PathOf("out"))});
    EXPECT_EQ(result.exitCode, 0) << result.out.toStdString() << result.errors.toStdString();
    EXPECT_TRUE(result.out.contains("Done\nWarning: no installer, the disc has no setup.deb")) << result.out.toStdString();
    EXPECT_TRUE(result.errors.contains("warning")) << result.errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(PathOf("out/setup.deb")));
    EXPECT_EQ(ReadBytes(PathOf("out/clips/1/2.ogg")), "TWO!");
}

TEST_F(HeadlessBuildProcessTest, TheLogFollowsTheLanguageSetting)
{
    DiscMakerFolder russian(2);
    QDir().mkpath(PathOf("out"));
    const auto result = russian.Run({"--build", SaveTwoClipProject(PathOf("out"))});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.out.startsWith("Созданы директории\nСкопированы системные файлы\nСкопирован пакет 1\nГотово\n"))
        << result.out.toStdString();
}

TEST_F(HeadlessBuildProcessTest, InputThatCannotBeUsedIsRefusedWithAMessage)
{
    WriteBytes("file-not-folder", "x");
    const QString good = SaveTwoClipProject(PathOf("nowhere"));
    const QString broken = WriteBytes("broken.dmj", "[main]\npath=/tmp\nnum=two\n");
    const QString brokenPacket = WriteBytes("broken-packet.dmj", "[main]\npath=/tmp\nnum=1\n1num=\n");
    const struct {
        QStringList arguments;
        const char* says;
    } cases[] = {
        {{"--build"}, "Usage"},
        {{"--build", PathOf("missing.dmj")}, "cannot read the project file"},
        {{"--build", PathOf(".")}, "cannot read the project file"},
        {{"--build", good}, "is not a folder"},
        {{"--build", good, PathOf("file-not-folder")}, "is not a folder"},
        {{"--build", broken, PathOf(".")}, "counts"},
        {{"--build", brokenPacket, PathOf(".")}, "counts"},
        {{"--build", good, PathOf("."), "extra"}, "Usage"},
        {{"--frobnicate"}, "Usage"},
    };
    for (const auto& c : cases) {
        const auto result = program.Run(c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(result.errors.contains(c.says)) << result.errors.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(PathOf("clips")));
}

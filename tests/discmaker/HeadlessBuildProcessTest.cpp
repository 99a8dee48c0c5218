// The disc maker's build without a window, run as a process from its own program folder.
#include "project/ProjectFile.h"

#include "DiscMakerFolder.h"
#include "TempFolder.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <memory>

using namespace ovantis;
using namespace ovantis::disc;
using namespace ovantis::test;

class HeadlessBuildProcessTest : public TempFolderTest {
protected:
    // Every test runs the real discmaker from this folder, so an incomplete folder stops the test
    // in setup.
    void SetUp() override { ASSERT_TRUE(program.IsComplete()); }

    // A project of one packet with two clips, saved with `target` as its path.
    QString SaveTwoClipProject(const QString& target, bool withMissingClip = false)
    {
        // The clip data totals 7 bytes, "ONE" plus "TWO!". With withMissingClip, the second clip
        // points at m/gone.mid, which is never written. The saved path is target, which a
        // command-line target can override.
        DiscProject project;
        project.packets.push_back({"Songs", {}, false, {}, {},
                                   {{{}, "One", WriteBytes("m/one.mid", "ONE"), 0},
                                    {{}, "Two", withMissingClip ? PathOf("m/gone.mid") : WriteBytes("m/two.ogg", "TWO!"), 0}}});
        const QString file = PathOf("disc.dmj");
        EXPECT_TRUE(SaveProject(file, project, target));
        return file;
    }
    // Starts a build of one large (sparse) clip into `target` and returns once its staging
    // folder is there; null when it did not appear.
    std::unique_ptr<QProcess> StartLargeBuild(const QString& target)
    {
        QDir().mkpath(PathOf("m"));
        QFile large(PathOf("m/large.wav"));
        // resize makes a 6 GiB sparse file, which holds no written data on disk but takes long to
        // copy, so the build stays in its staging step while the test acts.
        if (!large.open(QIODevice::WriteOnly) || !large.resize(qint64(6) << 30))
            return nullptr;
        large.close();
        DiscProject project;
        project.packets.push_back({"Large", {}, false, {}, {}, {{{}, "Large", large.fileName(), 0}}});
        const QString file = PathOf("large.dmj");
        if (!SaveProject(file, project, target))
            return nullptr;
        auto process = std::make_unique<QProcess>();
        process->start(program.Path("discmaker"), {"--build", file});
        QElapsedTimer waited;
        waited.start();
        // Polls every 2 ms for up to 20 s, and gives up early once the process has exited.
        while (StagingFolders(target).isEmpty() && waited.elapsed() < 20000
               && process->state() != QProcess::NotRunning)
            QThread::msleep(2);
        // When no staging folder appeared, returning null destroys the QProcess, which kills a
        // process that is still running.
        return StagingFolders(target).isEmpty() ? nullptr : std::move(process);
    }
    static QStringList StagingFolders(const QString& target)
    {
        // QDir::Hidden is needed because the staging folder names start with a dot.
        return QDir(target).entryList({".discmaker-*"}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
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
    // Expected bytes: autorun/run counted twice, plus autorun.inf, autorun.ico and 8 more, plus
    // the clips' 3 + 4 = 7. That makes 7 files in all.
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
    // The project's saved path "nowhere" does not exist; the third argument overrides it.
    const auto result = program.Run({"--build", SaveTwoClipProject(PathOf("nowhere"), true), PathOf("given")});
    EXPECT_EQ(result.exitCode, 1);
    // The missing clip is reported after Done, one file fewer (6) is counted and the exit code is
    // 1, while the other clip is still copied.
    EXPECT_TRUE(result.out.contains("Done\nNot copied: " + PathOf("m/gone.mid") + "\n6 files,")) << result.out.toStdString();
    EXPECT_EQ(ReadBytes(PathOf("given/clips/1/1.mid")), "ONE");
}

TEST_F(HeadlessBuildProcessTest, AProgramFolderWithoutAnInstallerBuildsTheDiscWithAWarning)
{
    // This program folder has no installer, so the build should still succeed, but with a warning.
    DiscMakerFolder fresh(1, false);
    QDir().mkpath(PathOf("out"));
    const auto result = fresh.Run({"--build", SaveTwoClipProject(PathOf("out"))});
    EXPECT_EQ(result.exitCode, 0) << result.out.toStdString() << result.errors.toStdString();
    // The warning follows Done on standard output and also appears on the error stream, yet the
    // exit code stays 0.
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
    // With language 2, the progress lines come out translated but in the same order.
    EXPECT_TRUE(result.out.startsWith("Созданы директории\nСкопированы системные файлы\nСкопирован пакет 1\nГотово\n"))
        << result.out.toStdString();
}

TEST_F(HeadlessBuildProcessTest, InputThatCannotBeUsedIsRefusedWithAMessage)
{
    WriteBytes("file-not-folder", "x");
    const QString good = SaveTwoClipProject(PathOf("nowhere"));
    const QString broken = WriteBytes("broken.dmj", "[main]\npath=/tmp\nnum=two\n");
    const QString brokenPacket = WriteBytes("broken-packet.dmj", "[main]\npath=/tmp\nnum=1\n1num=\n");
    // Each case must exit with code 2 and put the given words on the error stream. The cases are:
    // no project; a missing or folder project path; a saved or given target that is not a folder;
    // packet or clip counts that are not numbers; an extra argument; an unknown option.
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
    // None of the refused runs wrote clips into the temp folder.
    EXPECT_FALSE(QFileInfo::exists(PathOf("clips")));
}

TEST_F(HeadlessBuildProcessTest, AnInterruptedBuildRemovesItsUnfinishedCopies)
{
    // Each signal gets its own target folder.
    for (const int signal : {SIGTERM, SIGINT}) {
        const QString target = PathOf(QString("out-%1").arg(signal));
        QDir().mkpath(target);
        const auto build = StartLargeBuild(target);
        ASSERT_TRUE(build) << "the build did not start staging";
        ::kill(pid_t(build->processId()), signal);
        ASSERT_TRUE(build->waitForFinished(60000));
        // QProcess reports a process ended by a signal as CrashExit. So the build ends through the
        // signal, not through a normal exit after its clean-up.
        EXPECT_EQ(build->exitStatus(), QProcess::CrashExit) << "ends as the signal ends it, " << signal;
        // The staging folders and the partly copied clip are both gone.
        EXPECT_TRUE(StagingFolders(target).isEmpty()) << signal;
        EXPECT_FALSE(QFileInfo::exists(target + "/clips/1/1.wav")) << signal;
    }
}

TEST_F(HeadlessBuildProcessTest, ASecondBuildIntoTheSameFolderIsRefused)
{
    QDir().mkpath(PathOf("out"));
    const auto first = StartLargeBuild(PathOf("out"));
    ASSERT_TRUE(first) << "the first build did not start staging";
    // Runs while the first build is still staging into the same folder.
    const auto second = program.Run({"--build", SaveTwoClipProject(PathOf("out"))});
    EXPECT_EQ(second.exitCode, 2);
    EXPECT_TRUE(second.errors.contains("another build is writing into " + PathOf("out")))
        << second.errors.toStdString();
    // The refused build copied nothing.
    EXPECT_FALSE(QFileInfo::exists(PathOf("out/clips/1/2.ogg")));
    // The first build is ended and waited for, so nothing is still writing into the temp folder
    // afterwards.
    first->terminate();
    first->waitForFinished(60000);
}

// Builds that meet failures half-way, foreign entries in their staging, and each other:
// whatever the outcome, no clip that the target held or a source named is lost.
#include "build/DiscBuild.h"
#include "build/LayoutStaging.h"

#include "TempFolder.h"

#include <QDirIterator>

#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

using namespace ovantis;
using namespace ovantis::disc;

class DiscBuildSafetyTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        // Every build needs the program folder, with its autorun files and the setup package, and
        // the output folder out.
        WriteBytes("program/autorun/autorun.ico", "ICON");
        WriteBytes("program/autorun/autorun.inf", "[autorun]\n");
        WriteBytes("program/autorun/run", "LAUNCHER");
        WriteBytes("program/setup/ovantis.deb", "DEB");
        QDir().mkpath(PathOf("out"));
    }
    BuildReport Build(const DiscProject& project)
    {
        // Build clears the log first, so each call's lines can be checked alone; the callback
        // appends every line the build reports.
        log.clear();
        DiscBuild build(project, PathOf("out"), PathOf("program"), 1);
        return build.Run({[this](const QString& line) { log << line; }, {}, {}});
    }
    // One packet per clip, each clip the file given.
    static DiscProject OnePacketPerClip(const QStringList& files)
    {
        DiscProject project;
        for (const QString& file : files)
            project.packets.push_back({QFileInfo(file).fileName(), {}, false, {}, {}, {{{}, "clip", file, 0}}});
        return project;
    }
    // The files below "out" holding exactly `bytes`, relative to it.
    QStringList FilesHolding(const QByteArray& bytes) const
    {
        QStringList found;
        QDirIterator it(PathOf("out"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // Hidden files count too, so a copy kept in a dot folder is found, and its path is
            // given relative to out.
            if (ReadBytes(path) == bytes)
                found << path.mid(PathOf("out").size() + 1);
        }
        return found;
    }
    QStringList log;
};

TEST_F(DiscBuildSafetyTest, AMovedClipThatCannotBePutInPlaceIsKeptAndNamed)
{
    // The first build puts x in clips/1 and y in clips/2.
    ASSERT_TRUE(Build(OnePacketPerClip({WriteBytes("media/x.mid", "X CLIP"), WriteBytes("media/y.mid", "Y CLIP")}))
                    .Complete());
    QFile::remove(PathOf("media/x.mid")); // the disc holds the only copy of x now
    ASSERT_TRUE(QDir().mkpath(PathOf("out/clips/3/1.mid"))); // where x is to go, a folder stands

    // The second build names those disc files as sources in a new order: y moves to 1, z is copied
    // to 2, and x must move to 3, where a folder stands in its way.
    const BuildReport report = Build(OnePacketPerClip(
        {PathOf("out/clips/2/1.mid"), WriteBytes("media/z.mid", "Z CLIP"), PathOf("out/clips/1/1.mid")}));
    EXPECT_FALSE(report.Complete());
    EXPECT_TRUE(report.skipped.contains(PathOf("out/clips/3/1.mid"))) << report.skipped.join(", ").toStdString();
    EXPECT_EQ(ReadBytes(PathOf("out/clips/1/1.mid")), "Y CLIP");
    EXPECT_EQ(ReadBytes(PathOf("out/clips/2/1.mid")), "Z CLIP");
    const QStringList x = FilesHolding("X CLIP");
    ASSERT_EQ(x.size(), 1) << "the only copy of x is kept";
    // The log names where x was kept.
    EXPECT_TRUE(log.join('\n').contains(PathOf("out/" + x[0]))) << log.join('\n').toStdString();

    // The next build leaves the kept copy alone.
    ASSERT_TRUE(QDir().rmdir(PathOf("out/clips/3/1.mid")));
    // With the blocking folder gone, a build that no longer needs x leaves the kept copy where it
    // was.
    Build(OnePacketPerClip({PathOf("out/clips/1/1.mid")}));
    EXPECT_EQ(FilesHolding("X CLIP"), x);
}

TEST_F(DiscBuildSafetyTest, ACopyThatFailsLeavesTheEarlierBuildsFile)
{
    const QString source = WriteBytes("media/song.mid", "SONG");
    const DiscProject project = OnePacketPerClip({source});
    ASSERT_TRUE(Build(project).Complete());
    ASSERT_TRUE(QFile::rename(source, PathOf("media/renamed.mid")));

    // With the source renamed, the copy fails; the clip from the first build and the packet line
    // that points at it both stay.
    const BuildReport report = Build(project);
    EXPECT_EQ(report.skipped, QStringList{source});
    EXPECT_EQ(ReadBytes(PathOf("out/clips/1/1.mid")), "SONG");
    EXPECT_TRUE(ReadBytes(PathOf("out/clips/1.ovl")).contains("path=1\\1.mid"));
}

TEST_F(DiscBuildSafetyTest, AFifoAsASourceIsNotCopiedAndDoesNotHang)
{
    const QString fifo = PathOf("media/pipe.mid");
    QDir().mkpath(PathOf("media"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Opening a FIFO for reading blocks until a writer appears, so the build runs on its own
    // thread and is given 10 seconds to finish.
    auto build = std::async(std::launch::async, [&] { return Build(OnePacketPerClip({fifo})); });
    const bool ended = build.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!ended) { // lets a build that waits for a writer go on, so the test ends
        // A non-blocking open for writing succeeds only while a reader is waiting; closing it at
        // once gives that reader end of file, so get() below returns.
        const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    const BuildReport report = build.get();
    EXPECT_TRUE(ended) << "the build waited for a writer of the pipe";
    EXPECT_EQ(report.skipped, QStringList{fifo});
    EXPECT_TRUE(log.contains("Not copied: " + fifo)) << log.join('\n').toStdString();
}

TEST_F(DiscBuildSafetyTest, StagingFoldersLeftByAnInterruptedBuildAreRemoved)
{
    WriteBytes("out/.discmaker-Ab12Cd/7", "PARTIAL");
    WriteBytes("out/.discmaker-notmine/keep", "OTHER"); // not of the builder's name pattern
    ASSERT_TRUE(Build(OnePacketPerClip({WriteBytes("media/a.mid", "A")})).Complete());
    // A leftover staging folder of the builder's own naming is removed by the next build, while
    // the one named otherwise under the same prefix keeps its contents.
    EXPECT_FALSE(QFileInfo::exists(PathOf("out/.discmaker-Ab12Cd")));
    EXPECT_EQ(ReadBytes(PathOf("out/.discmaker-notmine/keep")), "OTHER");
}

TEST_F(DiscBuildSafetyTest, ASecondBuildIntoTheSameFolderIsRefused)
{
    const DiscProject project = OnePacketPerClip({WriteBytes("media/a.mid", "A")});
    {
        // While running holds the staging of out, a build into out is refused as busy and writes
        // no clips; once running is destroyed at the closing brace, the same project builds
        // completely.
        const LayoutStaging running(PathOf("out"), {});
        ASSERT_TRUE(running.IsOpen());
        const BuildReport report = Build(project);
        EXPECT_TRUE(report.targetBusy);
        EXPECT_FALSE(report.Complete());
        EXPECT_TRUE(log.contains("Another build is writing into " + PathOf("out/"))) << log.join('\n').toStdString();
        EXPECT_FALSE(QFileInfo::exists(PathOf("out/clips")));
    }
    EXPECT_TRUE(Build(project).Complete()) << "once the other build has ended";
}

// Builds into targets that are not empty: earlier layouts holding the sources, entries
// planted by someone else, read-only copies, and a file system that fills up.
#include "build/DiscBuild.h"
#include "project/GroupImport.h"

#include "TempFolder.h"

#include <QDirIterator>
#include <QProcess>

#include <sys/stat.h>

using namespace ovantis;
using namespace ovantis::disc;

// The fixture writes the same fake program folder as DiscBuildTest: 33 bytes of system files, with
// the launcher copied twice.
class DiscRebuildTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        WriteBytes("program/autorun/autorun.ico", "ICON");
        WriteBytes("program/autorun/autorun.inf", "[autorun]\n");
        WriteBytes("program/autorun/run", "LAUNCHER");
        WriteBytes("program/setup/ovantis.deb", "DEB");
        QDir().mkpath(PathOf("out"));
    }

    // The log is cleared before each build, so a rebuild's lines are checked on their own. The
    // default target is out.
    BuildReport Build(const DiscProject& project, const QString& target = {})
    {
        log.clear();
        DiscBuild build(project, target.isEmpty() ? PathOf("out") : target, PathOf("program"), 1);
        return build.Run({[this](const QString& line) { log << line; },
                          [this](std::uintmax_t done, std::uintmax_t all) { progress.emplace_back(done, all); }, {}});
    }
    // A project of one packet per clip, each clip a file of the given bytes under media/.
    DiscProject OnePacketPerClip(const std::vector<std::pair<QString, QByteArray>>& clips)
    {
        DiscProject project;
        for (const auto& [name, bytes] : clips)
            project.packets.push_back({name, {}, false, {}, {}, {{{}, name, WriteBytes("media/" + name, bytes), 0}}});
        return project;
    }
    // Every entry below `folder`, relative to it, with the files' bytes ("->" for links).
    static std::map<QString, QByteArray> Tree(const QString& folder)
    {
        std::map<QString, QByteArray> tree;
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo entry(it.next());
            const QString name = entry.filePath().mid(folder.size() + 1);
            // isSymLink is tested before isDir because isDir follows links; otherwise a link to a
            // folder would read as "/".
            tree[name] = entry.isSymLink() ? "->" + QFile::encodeName(entry.symLinkTarget())
                : entry.isDir()            ? QByteArray("/")
                                           : ReadBytes(entry.filePath());
        }
        return tree;
    }
    QByteArray Out(const QString& name) const { return ReadBytes(PathOf("out/" + name)); }

    QStringList log;
    std::vector<std::pair<std::uintmax_t, std::uintmax_t>> progress;
};

TEST_F(DiscRebuildTest, ABuiltDiscImportedAndRebuiltOverItselfKeepsEveryClip)
{
    const DiscProject first = OnePacketPerClip({{"one.mid", "FIRST CLIP"}, {"two.mid", "SECOND"}, {"three.ogg", "3"}});
    ASSERT_TRUE(Build(first).Complete());
    // After this the clips exist only in the earlier layout, so every source of the rebuild is
    // also a target.
    QDir(PathOf("media")).removeRecursively(); // the disc is all there is now

    // The same order: every clip already is its own target and stays.
    DiscProject same;
    // The imported packets point at the files inside out, so each clip's source and target are the
    // same file.
    ImportGroup(PathOf("out/clips/run.ovg"), same, [](const QString&) {});
    ASSERT_EQ(same.packets.size(), 3u);
    BuildReport report = Build(same);
    EXPECT_TRUE(report.Complete()) << report.skipped.join(", ").toStdString();
    EXPECT_FALSE(log.join('\n').contains("Not copied")) << log.join('\n').toStdString();
    EXPECT_EQ(Out("clips/1/1.mid"), "FIRST CLIP");

    // The first two packets swapped: each clip's target is the other's source.
    DiscProject swapped;
    ImportGroup(PathOf("out/clips/run.ovg"), swapped, [](const QString&) {});
    // After the swap, clips/1/1.mid must receive the bytes of clips/2/1.mid and the reverse, so
    // both must be read before either is overwritten.
    std::swap(swapped.packets[0], swapped.packets[1]);
    report = Build(swapped);
    EXPECT_TRUE(report.Complete()) << report.skipped.join(", ").toStdString();
    EXPECT_EQ(Out("clips/1/1.mid"), "SECOND");
    EXPECT_EQ(Out("clips/2/1.mid"), "FIRST CLIP");
    EXPECT_EQ(Out("clips/3/1.ogg"), "3");
    EXPECT_EQ(Out("clips/run.ovg"), "[main]\nfiles=3\n[file1]\npath=..\\clips\\1.ovl\ntext=two.mid\npicture=1\n"
                                     "[file2]\npath=..\\clips\\2.ovl\ntext=one.mid\npicture=2\n"
                                     "[file3]\npath=..\\clips\\3.ovl\ntext=three.ogg\npicture=3\n");
    // Checks that no entry whose name begins with a dot remains anywhere in the target.
    for (const auto& [name, bytes] : Tree(PathOf("out")))
        EXPECT_FALSE(name.startsWith(".")) << "left behind: " << name.toStdString();
}

TEST_F(DiscRebuildTest, PlantedLinksAreReplacedAndWhatTheyNameIsNotTouched)
{
    WriteBytes("outside/victim.mid", "VICTIM");
    WriteBytes("outside/victim.ovl", "[main]\nfiles=0\n");
    QDir().mkpath(PathOf("outside/folder"));
    QDir().mkpath(PathOf("out/clips/1"));
    // Three files and one folder of the target are links to entries outside it.
    ASSERT_TRUE(QFile::link(PathOf("outside/victim.mid"), PathOf("out/clips/1/1.mid")));
    ASSERT_TRUE(QFile::link(PathOf("outside/victim.ovl"), PathOf("out/clips/1.ovl")));
    ASSERT_TRUE(QFile::link(PathOf("outside/victim.mid"), PathOf("out/run")));
    ASSERT_TRUE(QFile::link(PathOf("outside/folder"), PathOf("out/clips/2")));
    const auto outsideBefore = Tree(PathOf("outside"));

    const BuildReport report = Build(OnePacketPerClip({{"a.mid", "NEW A"}, {"b.mid", "NEW B"}}));
    EXPECT_TRUE(report.Complete()) << report.skipped.join(", ").toStdString();
    // The build writes nothing through the links; the outside tree keeps every byte.
    EXPECT_EQ(Tree(PathOf("outside")), outsideBefore);
    for (const char* name : {"clips/1/1.mid", "clips/1.ovl", "run", "clips/2"})
        EXPECT_FALSE(QFileInfo(PathOf("out/") + name).isSymLink()) << name;
    EXPECT_EQ(Out("clips/1/1.mid"), "NEW A");
    EXPECT_EQ(Out("clips/2/1.mid"), "NEW B");
    EXPECT_EQ(Out("run"), "LAUNCHER");
    EXPECT_EQ(Out("clips/1.ovl"), "[main]\nfiles=1\n[file1]\npath=1\\1.mid\ntext=a.mid\n");
}

TEST_F(DiscRebuildTest, ALinkInTheTargetThatIsASourceIsReadBeforeItIsReplaced)
{
    WriteBytes("music/song.mid", "SONG");
    QDir().mkpath(PathOf("out/clips/1"));
    ASSERT_TRUE(QFile::link(PathOf("music/song.mid"), PathOf("out/clips/1/1.mid")));
    DiscProject project;
    project.packets.push_back({"Linked", {}, false, {}, {}, {{{}, "Song", PathOf("out/clips/1/1.mid"), 0}}});
    // The clip's source is the link itself, so its bytes are read through the link before a
    // regular file takes its place.
    EXPECT_TRUE(Build(project).Complete());
    EXPECT_FALSE(QFileInfo(PathOf("out/clips/1/1.mid")).isSymLink());
    EXPECT_EQ(Out("clips/1/1.mid"), "SONG");
    EXPECT_EQ(ReadBytes(PathOf("music/song.mid")), "SONG");
}

TEST_F(DiscRebuildTest, CopiesOfReadOnlySourcesAreWritableByTheirOwnerAndRebuildAgain)
{
    DiscProject project = OnePacketPerClip({{"locked.mid", "LOCKED"}});
    const QString source = project.packets[0].clips[0].file;
    // Both the clip and the launcher are read-only, so plain copies would be read-only too and
    // could not be replaced by a rebuild.
    ASSERT_TRUE(QFile::setPermissions(source, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ASSERT_TRUE(QFile::setPermissions(PathOf("program/autorun/run"),
                                      QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ExeOther));
    ASSERT_TRUE(Build(project).Complete());
    EXPECT_TRUE(QFileInfo(PathOf("out/clips/1/1.mid")).permissions() & QFileDevice::WriteOwner);
    EXPECT_TRUE(QFileInfo(PathOf("out/run")).permissions() & QFileDevice::WriteOwner);
    EXPECT_TRUE(QFileInfo(PathOf("out/run")).permissions() & QFileDevice::ExeOwner) << "the launcher stays a program";
    // Only the launcher keeps its execute bit; a clip copy does not gain one.
    EXPECT_FALSE(QFileInfo(PathOf("out/clips/1/1.mid")).permissions() & QFileDevice::ExeOwner);

    // The read-only source is removed before being rewritten with new bytes at the same path.
    QFile::remove(source);
    WriteBytes("media/locked.mid", "CHANGED");
    const BuildReport again = Build(project);
    EXPECT_TRUE(again.Complete()) << again.skipped.join(", ").toStdString();
    EXPECT_EQ(Out("clips/1/1.mid"), "CHANGED");
}

TEST_F(DiscRebuildTest, ProgressMovesWhileOneLargeFileIsCopied)
{
    DiscProject project;
    project.packets.push_back({"Live", {}, true, WriteBytes("media/live.wav", QByteArray(40 << 20, 'w')), {},
                               {{"0", "Start", {}, 0}, {"600", "End", {}, 0}}});
    progress.clear();
    Build(project);
    const std::uintmax_t all = progress.back().second;
    const std::uintmax_t systemFiles = 4 + 10 + 8 + 8 + 3;
    // The file is 40 << 20 = 41943040 bytes, on top of the 33 bytes of system files.
    ASSERT_EQ(all, systemFiles + (40u << 20));
    std::size_t whileCopying = 0;
    for (const auto& [done, total] : progress)
        whileCopying += done > systemFiles && done < all ? 1 : 0;
    // At least three reports must fall strictly between the system-file total and the end, which
    // is only possible while the large file is being copied.
    EXPECT_GE(whileCopying, 3u) << "counts while the large file is copied, not only at its end";
    EXPECT_EQ(progress.back().first, all);
}

// A file system of its own, 1 MB small, mounted for the test; needs the right to mount.
class FullFileSystemTest : public DiscRebuildTest {
protected:
    void SetUp() override
    {
        DiscRebuildTest::SetUp();
        QDir().mkpath(PathOf("small"));
        // The 1 MB tmpfs is mounted over small, and the test is skipped when mounting is not
        // allowed.
        mounted_ = QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=1m", "tmpfs", PathOf("small")}) == 0;
        if (!mounted_)
            GTEST_SKIP() << "a tmpfs cannot be mounted here (mounting needs root or CAP_SYS_ADMIN)";
    }
    void TearDown() override
    {
        // mounted_ stays false when SetUp skipped, so nothing is unmounted in that case.
        if (mounted_)
            QProcess::execute("umount", {PathOf("small")});
    }
    bool mounted_ = false;
};

TEST_F(FullFileSystemTest, AFileThatDoesNotFitLeavesNoPartOfItAndIsNamed)
{
    // The 3 << 20 = 3145728-byte clip cannot fit in 1 MB, while 100000 + 50000 bytes of clips plus
    // 33 bytes of system files can.
    const DiscProject project = OnePacketPerClip({{"small.mid", QByteArray(100000, 's')},
                                                  {"large.wav", QByteArray(3 << 20, 'l')},
                                                  {"after.mid", QByteArray(50000, 'a')}});
    const BuildReport report = Build(project, PathOf("small"));
    EXPECT_FALSE(report.Complete());
    EXPECT_TRUE(report.skipped.contains(PathOf("media/large.wav"))) << report.skipped.join(", ").toStdString();
    EXPECT_TRUE(log.contains("Not copied: " + PathOf("media/large.wav"))) << log.join('\n').toStdString();
    // The file that did not fit leaves no partial copy, and the clip after it is still copied.
    EXPECT_FALSE(QFileInfo::exists(PathOf("small/clips/2/1.wav")));
    EXPECT_EQ(ReadBytes(PathOf("small/clips/1/1.mid")), QByteArray(100000, 's'));
    EXPECT_EQ(ReadBytes(PathOf("small/clips/3/1.mid")), QByteArray(50000, 'a'));
    const std::map<QString, QByteArray> sources{{"run", "LAUNCHER"}, {"autorun", "LAUNCHER"}, {"setup.deb", "DEB"},
                                                {"autorun.ico", "ICON"}, {"autorun.inf", "[autorun]\n"}};
    // Any system file that made it into the target must hold all of its bytes; files that are
    // absent are not checked.
    for (const auto& [name, bytes] : Tree(PathOf("small"))) {
        EXPECT_FALSE(name.startsWith(".")) << "left behind: " << name.toStdString();
        if (const auto source = sources.find(name); source != sources.end()) {
            EXPECT_EQ(bytes, source->second) << name.toStdString();
        }
    }
}

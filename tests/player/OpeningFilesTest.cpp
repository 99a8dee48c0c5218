/*
 * Tests how the playlist loader turns settings and queued command lines into packets.
 * BuildMediaPattern reads the [types] section of a settings file into a semicolon-separated list
 * of wildcards, and OpenQueuedCommandLines adds media files, packet files, group files or a folder
 * to a Playlist and returns whether it replaced what was there. Each test writes its inputs into a
 * temporary folder through Write, then checks the packets and clips that result.
 */
#include "playlist/OpeningFiles.h"

#include "GeneratedMedia.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ovantis;
using namespace ovantis::test;

namespace {

class OpeningFilesTest : public testing::Test {
protected:
    QString Path(const QString& name) const { return folder.filePath(name); }
    // Creates any parent folders the name needs first, so names such as "g/q.ovl" or
    // "music/sub/e.mid" can be written, and returns the full path so it can be passed straight on
    // as a command line.
    QString Write(const QString& name, const QByteArray& text) const
    {
        QDir().mkpath(QFileInfo(Path(name)).absolutePath());
        WriteFile(Path(name), text);
        return Path(name);
    }
    QTemporaryDir folder;
    Playlist playlist;
};

} // namespace

TEST_F(OpeningFilesTest, MediaPatternFromTheSettings)
{
    // Each case pairs a [types] section with the pattern expected from it. The second case has no
    // num key and yields only "*.mid" although file1 is present.
    const struct {
        const char* types;
        const char* pattern;
    } cases[] = {
        {"[types]\nnum=3\nfile0=mid\nfile1=wav\nfile2=avi\n", "*.mid;*.wav;*.avi"},
        {"[types]\nfile0=mid\nfile1=wav\n", "*.mid"},
        {"[types]\nnum=1\nfile0=ogg\n", "*.ogg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildMediaPattern(Write("settings.ini", c.types)).toStdString(), c.pattern);
}

TEST_F(OpeningFilesTest, QueuedMediaFilesMakeOnePacketInOrder)
{
    // Loose media files keep the order they were given in, not sorted, and land in one packet that
    // is appended, so the call returns false.
    const bool replaced = OpenQueuedCommandLines(playlist, {"/m/3.mid", "/m/1.mid", "/m/2.wav"}, "*.mid");
    EXPECT_FALSE(replaced);
    ASSERT_EQ(playlist.packetCount(), 1);
    EXPECT_EQ(playlist.packets[0].title, "!Ovantis! 3.3");
    ASSERT_EQ(playlist.packets[0].clipCount(), 3);
    EXPECT_EQ(playlist.packets[0].clips[0].path, "/m/3.mid");
    EXPECT_EQ(playlist.packets[0].clips[0].text, "/m/3.mid") << "the full path is the title";
    EXPECT_EQ(playlist.packets[0].clips[2].path, "/m/2.wav");
}

TEST_F(OpeningFilesTest, PacketsAppendAndGroupsReplace)
{
    const QString packet = Write("p.ovl", "[main]\nfiles=1\n[file1]\npath=x.mid\ntext=X\n");
    Write("g/q.ovl", "[main]\nfiles=1\n[file1]\npath=y.mid\ntext=Y\n");
    const QString group = Write("g/g.OVG", "[main]\nfiles=1\n[file1]\npath=q.ovl\ntext=Group entry\n");
    // The third entry is the packet's path upper-cased, which names no file, so only the loose
    // a.mid packet and p.ovl's packet are added.
    OpenQueuedCommandLines(playlist, {"/m/a.mid", packet, packet.toUpper().left(packet.size() - 3) + "OVL"}, "*.mid");
    ASSERT_EQ(playlist.packetCount(), 2) << "a packet whose name does not exist adds nothing";
    EXPECT_EQ(playlist.packets[1].clips[0].text, "X");

    // A group file, here with an upper-case extension, replaces the whole playlist; the text of
    // its entry becomes the packet title.
    EXPECT_TRUE(OpenQueuedCommandLines(playlist, {group}, "*.mid"));
    ASSERT_EQ(playlist.packetCount(), 1);
    EXPECT_EQ(playlist.packets[0].title, "Group entry");

    Write("broken.ovl", "[main]\nfiles=lots\n");
    // A packet with an unreadable file count and two names that do not exist must leave the single
    // packet from the group untouched.
    OpenQueuedCommandLines(playlist, {Path("broken.ovl"), Path("missing.ovg"), Path("gone.ovl")}, "*.mid");
    EXPECT_EQ(playlist.packetCount(), 1) << "what was there stays";
}

TEST_F(OpeningFilesTest, AFolderPlaysItsMatchingFilesAlphabetically)
{
    for (const char* name : {"music/b.mid", "music/A.WAV", "music/c.txt", "music/d.wav", "music/sub/e.mid"})
        Write(name, "x");
    // Both folder forms are tried: "/f" with a space before the path, and "/F" with no space and a
    // trailing slash.
    for (const QString& entry : {QStringLiteral("/f ") + Path("music"), QStringLiteral("/F") + Path("music") + "/"}) {
        Playlist fresh;
        // A packet that is already there shows that a folder replaces the playlist rather than
        // adding to it.
        fresh.packets.push_back(Packet{"old", {}, false, {}, {}, {}});
        EXPECT_TRUE(OpenQueuedCommandLines(fresh, {entry}, "*.mid;*.wav"));
        ASSERT_EQ(fresh.packetCount(), 1);
        QStringList titles;
        for (const Clip& clip : fresh.packets[0].clips)
            titles << clip.text;
        // The expected titles are file names without their extension, matched without regard to
        // case (A.WAV), sorted without regard to case, with c.txt and the file in the subfolder
        // left out.
        EXPECT_EQ(titles, QStringList({"A", "b", "d"})) << entry.toStdString();
        EXPECT_EQ(fresh.packets[0].clips[0].path, Path("music") + "/A.WAV");
    }
    Playlist empty;
    // A folder that does not exist still replaces the playlist, leaving one packet with no clips.
    OpenQueuedCommandLines(empty, {"/f " + Path("nowhere")}, "*.mid");
    EXPECT_EQ(empty.packetCount(), 1);
    EXPECT_EQ(empty.packets[0].clipCount(), 0) << "a missing folder gives an empty playlist";
}

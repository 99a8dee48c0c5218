/*
 * Loads packet files, group files and loose file lists into a Playlist and checks how counts,
 * sections and folders are read. A packet file has a [main] section with a files count and
 * numbered [fileN] sections, or a brakes count with [brakeN] sections. A group file lists packet
 * files, each with a title and a picture. A failed load leaves the playlist as it was.
 * ResolvePacketPath combines the base folder, a packet's folder and a clip path.
 */
#include "playlist/PlaylistFiles.h"

#include "TempFolder.h"

using namespace ovantis;

class PlaylistFilesTest : public TempFolderTest {
protected:
    Playlist playlist;
};

TEST_F(PlaylistFilesTest, LoadsAPlainPacketTrimmedAndTitledAsLoose)
{
    // Lines may end in CRLF and values are trimmed. Only sections 1 up to the files count are
    // read, so [file3] is ignored and the missing [file2] still yields a clip.
    const QString file = WriteBytes("music/list.ovl", "[main]\r\nfiles=2\r\n[file1]\r\npath=  a.mid  \r\ntext=First\r\n"
                                                        "[file3]\r\npath=c.mid\r\n[file2]\r\n");
    ASSERT_TRUE(LoadPacketFile(playlist, file));
    ASSERT_EQ(playlist.packetCount(), 1);
    const Packet& packet = playlist.packets[0];
    // A single packet file gets the fixed loose-packet title, and the file's folder also becomes
    // the playlist's base folder.
    EXPECT_EQ(packet.title, "!Ovantis! 3.3");
    EXPECT_FALSE(packet.isBrake);
    EXPECT_EQ(packet.folder, PathOf("music/"));
    EXPECT_EQ(playlist.baseFolder, packet.folder);
    ASSERT_EQ(packet.clipCount(), 2);
    EXPECT_EQ(packet.clips[0].path, "a.mid");
    EXPECT_EQ(packet.clips[0].text, "First");
    EXPECT_EQ(packet.clips[1].path, "") << "a section missing below the count gives an empty clip";
    EXPECT_EQ(packet.clips[1].text, "");
}

TEST_F(PlaylistFilesTest, TheBrakeCountDecidesTheKindOfPacket)
{
    // A positive brake count makes a brake packet whose clips come from the [brakeN] sections,
    // whatever the files count. A brake count that is no number counts as none. "2.5" rounds half
    // to even into 2 brakes, even with no files key.
    const struct {
        const char* text;
        bool isBrake;
        int clips;
    } cases[] = {
        {"[main]\nfiles=1\nfile=long.ogg\nbrakes=3\n[file1]\npath=long.ogg\ntext=x\n"
         "[brake1]\ntime=000000.00\ntext=A\n[brake2]\ntime=000012.50\ntext=B\n[brake3]\ntime=000030.00\ntext=C\n",
         true, 3},
        {"[main]\nfiles=1\nbrakes=0\n[file1]\npath=a.mid\n", false, 1},
        {"[main]\nfiles=1\nbrakes=abc\n", false, 1},
        {"[main]\nfiles=0\n", false, 0},
        {"[main]\nbrakes=2.5\n", true, 2},
    };
    for (const auto& c : cases) {
        const QString file = WriteBytes("p.ovl", c.text);
        ASSERT_TRUE(LoadPacketFile(playlist, file)) << c.text;
        EXPECT_EQ(playlist.packets[0].isBrake, c.isBrake) << c.text;
        EXPECT_EQ(playlist.packets[0].clipCount(), c.clips) << c.text;
    }
    const QString file = WriteBytes("p.ovl", cases[0].text);
    ASSERT_TRUE(LoadPacketFile(playlist, file));
    const Packet& brake = playlist.packets[0];
    // The main section's file key names the brake packet's audio file. Each brake clip carries a
    // time text and a title but no path.
    EXPECT_EQ(brake.brakeFile, "long.ogg");
    EXPECT_EQ(brake.clips[1].time, "000012.50");
    EXPECT_EQ(brake.clips[1].text, "B");
    EXPECT_EQ(brake.clips[1].path, "");
    EXPECT_DOUBLE_EQ(brake.clips[1].time.toDouble(), 12.5);
}

TEST_F(PlaylistFilesTest, BadCountsFailTheLoadAndKeepThePlaylist)
{
    // A good packet is loaded first so each refused file can be shown to leave it untouched.
    ASSERT_TRUE(LoadPacketFile(playlist, WriteBytes("good.ovl", "[main]\nfiles=1\n[file1]\npath=keep.mid\n")));
    const char* bad[] = {
        "",                            // no keys at all
        "[main]\nfiles=\n",            // empty count
        "[main]\nfiles=two\n",         // no number
        "[main]\nfiles=3x\n",          // trailing garbage
        "[main]\nfiles=-1\n",          // negative
        "[main]\nfiles=32768\n",       // beyond 16 bits
        "[main]\nfiles=99999999999\n", // far beyond
        "[main]\nbrakes=-2\n",         // negative brake count
        "[main]\nbrakes=40000\n",      // brake count beyond 16 bits
    };
    for (const char* text : bad) {
        const QString file = WriteBytes("bad.ovl", text);
        EXPECT_FALSE(LoadPacketFile(playlist, file)) << text;
        ASSERT_EQ(playlist.packetCount(), 1);
        EXPECT_EQ(playlist.packets[0].clips[0].path, "keep.mid");
    }
    // A missing file fails both loaders, and the earlier packet still stands.
    EXPECT_FALSE(LoadPacketFile(playlist, PathOf("missing.ovl")));
    EXPECT_FALSE(LoadGroupFile(playlist, PathOf("missing.ovg")));
    EXPECT_EQ(playlist.packets[0].clips[0].path, "keep.mid");
}

TEST_F(PlaylistFilesTest, TheLargestCountLoads)
{
    // 32767, the largest 16-bit count, is accepted, and all 32767 clips are built though only the
    // last section is present.
    const QString file = WriteBytes("big.ovl", "[main]\nfiles=32767\n[file32767]\npath=last.mid\n");
    ASSERT_TRUE(LoadPacketFile(playlist, file));
    EXPECT_EQ(playlist.packets[0].clipCount(), 32767);
    EXPECT_EQ(playlist.packets[0].clips.back().path, "last.mid");
}

TEST_F(PlaylistFilesTest, LoadsAGroupWithRelativePacketsAndResolvesTheirClips)
{
    // The group names its packets through backslashed relative paths, and each packet holds its
    // clip paths relative to itself.
    WriteBytes("disc/clips/1.ovl", "[main]\nfiles=1\n[file1]\npath=song.mid\ntext=Song\n");
    WriteBytes("disc/clips/2.ovl", "[main]\nfiles=1\nfile=long.ogg\nbrakes=2\n[file1]\npath=long.ogg\ntext=own title\n"
                                   "[brake1]\ntime=0\ntext=Intro\n[brake2]\ntime=10\ntext=Main\n");
    WriteBytes("disc/clips/1.bmp", "BM");
    const QString group = WriteBytes("disc/clips/run.ovg",
                                     "[main]\nfiles=2\n[file1]\npath=..\\clips\\1.ovl\ntext=First packet\npicture=1.bmp\n"
                                     "[file2]\npath=..\\clips\\2.ovl\ntext=Second packet\npicture=2\n");
    ASSERT_TRUE(LoadGroupFile(playlist, group));
    ASSERT_EQ(playlist.packetCount(), 2);
    EXPECT_EQ(playlist.baseFolder, PathOf("disc/clips/"));

    const Packet& plain = playlist.packets[0];
    EXPECT_EQ(plain.title, "First packet");
    // The packet's folder is kept relative, as the group wrote it; only ResolvePacketPath makes it
    // absolute against the base folder.
    EXPECT_EQ(plain.folder, "..\\clips\\");
    EXPECT_EQ(ResolvePacketPath(playlist.baseFolder, plain.folder, plain.clips[0].path), PathOf("disc/clips/song.mid"));
    EXPECT_EQ(ResolvePacketPath(playlist.baseFolder, plain.folder, plain.picture), PathOf("disc/clips/1.bmp"));

    const Packet& brake = playlist.packets[1];
    EXPECT_TRUE(brake.isBrake);
    EXPECT_EQ(brake.title, "Second packet") << "the group's title, not the brake packet's own";
    // The picture is kept exactly as the group states it, even with no such file.
    EXPECT_EQ(brake.picture, "2");
    EXPECT_EQ(brake.clipCount(), 2);
    EXPECT_EQ(brake.clips[1].text, "Main");
    EXPECT_EQ(ResolvePacketPath(playlist.baseFolder, brake.folder, brake.brakeFile), PathOf("disc/clips/long.ogg"));
}

TEST_F(PlaylistFilesTest, GroupEdgeCases)
{
    // An empty packet for the group entries below to point at.
    WriteBytes("g/p.ovl", "[main]\nfiles=1\n");
    // A group fails as a whole, and lists no packets, when any listed packet cannot be loaded. The
    // failing cases include a missing file and an absolute path outside the temporary folder.
    const struct {
        const char* text;
        bool loads;
        int packets;
    } cases[] = {
        {"[main]\nfiles=0\n", true, 0},
        {"[main]\nfiles=1\n[file1]\npath=p.ovl\n", true, 1},
        {"[main]\nfiles=2\n[file1]\npath=p.ovl\n[file2]\npath=missing.ovl\n", false, 0},
        {"[main]\nfiles=1\n[file1]\npath=/g/p.ovl\n", false, 0},
        {"[main]\nfiles=x\n", false, 0},
        {"[main]\nfiles=-3\n", false, 0},
        {"", false, 0},
    };
    for (const auto& c : cases) {
        const QString group = WriteBytes("g/g.ovg", c.text);
        // A fresh playlist for each case, so the packet count shows that case alone.
        Playlist fresh;
        EXPECT_EQ(LoadGroupFile(fresh, group), c.loads) << c.text;
        EXPECT_EQ(fresh.packetCount(), c.packets) << c.text;
    }
    const QString group = WriteBytes("g/g.ovg", "[main]\nfiles=1\n[file1]\npath=p.ovl\n");
    ASSERT_TRUE(LoadGroupFile(playlist, group));
    EXPECT_EQ(playlist.packets[0].title, "") << "an empty title is listed as such";
    EXPECT_EQ(playlist.packets[0].picture, "");
}

TEST_F(PlaylistFilesTest, AGroupCannotMakeTheLoaderAllocateWithoutBound)
{
    // Every one of the 32767 group entries names the same packet of 32767 clips. The loader must
    // refuse this group rather than build it, and must add no packets.
    WriteBytes("g/big.ovl", "[main]\nfiles=32767\n");
    QByteArray text = "[main]\nfiles=32767\n";
    for (int i = 1; i <= 32767; ++i)
        text += "[file" + QByteArray::number(i) + "]\npath=big.ovl\n";
    const QString group = WriteBytes("g/huge.ovg", text);
    EXPECT_FALSE(LoadGroupFile(playlist, group));
    EXPECT_EQ(playlist.packetCount(), 0);
}

TEST_F(PlaylistFilesTest, LooseFilesMakeOnePacketTitledByFileNames)
{
    // Loading loose files must leave the base folder as it was.
    playlist.baseFolder = "/kept/";
    // Titles come from ExtractTitle: the dotted "two.tar.ogg" keeps "two.tar", and "bare.wav",
    // with no folder, gets an empty title.
    LoadLooseFiles(playlist, {"/music/one.mp3", "/music/two.tar.ogg", "bare.wav"});
    ASSERT_EQ(playlist.packetCount(), 1);
    const Packet& packet = playlist.packets[0];
    EXPECT_EQ(packet.title, "!Ovantis! 3.3");
    ASSERT_EQ(packet.clipCount(), 3);
    EXPECT_EQ(packet.clips[0].text, "one");
    EXPECT_EQ(packet.clips[1].text, "two.tar");
    EXPECT_EQ(packet.clips[2].text, "");
    EXPECT_EQ(packet.clips[2].path, "bare.wav");
    EXPECT_EQ(playlist.baseFolder, "/kept/");
}

TEST(ResolvePacketPath, TakesBaseThenPacketFolder)
{
    // An absolute packet folder replaces the base, and a relative one is appended with its
    // backslashes turned into slashes. An absolute clip path wins over both, ".." climbs out of
    // the packet folder, and an empty clip path stays empty.
    EXPECT_EQ(ResolvePacketPath("/base/", "/pk/", "a.mid"), "/pk/a.mid");
    EXPECT_EQ(ResolvePacketPath("/base/", "sub\\", "a.mid"), "/base/sub/a.mid");
    EXPECT_EQ(ResolvePacketPath("/base/", "/pk/", "/abs/a.mid"), "/abs/a.mid");
    EXPECT_EQ(ResolvePacketPath("/base/", "/pk/", "..\\up\\a.mid"), "/up/a.mid");
    EXPECT_EQ(ResolvePacketPath("/base/", "/pk/", ""), "");
}

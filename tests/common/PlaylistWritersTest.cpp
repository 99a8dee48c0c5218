/*
 * Writes packet, brake packet and group files, compares their exact bytes with the expected key
 * layout, then loads written files back. Two write modes are compared. ReplaceFile drops
 * everything the old file held. IntoExisting updates the keys in place and keeps the rest.
 */
#include "playlist/PlaylistFiles.h"
#include "playlist/PlaylistWriters.h"

#include "TempFolder.h"

using namespace ovantis;

class PlaylistWritersTest : public TempFolderTest {};

TEST_F(PlaylistWritersTest, WritesEachKindInItsKeyOrder)
{
    const QString packet = PathOf("p.ovl"), brake = PathOf("b.ovl"), group = PathOf("g.ovg");
    // Values are written as UTF-8 with LF line ends: the main count first, then path and text in
    // each numbered section.
    ASSERT_TRUE(WritePacketFile(packet, {{{}, "One", "/m/1.mid"}, {{}, "Два", "2.mid"}}, WriteMode::ReplaceFile));
    EXPECT_EQ(ReadBytes(packet).toStdString(),
              "[main]\nfiles=2\n[file1]\npath=/m/1.mid\ntext=One\n[file2]\npath=2.mid\ntext=Два\n");

    ASSERT_TRUE(WriteBrakePacketFile(brake, {"/m/long.ogg", "/m/long.ogg", "/m/long.ogg"},
                                     {{"000000.00", "Intro", {}}, {"000012.50", "Song", {}}}, WriteMode::ReplaceFile));
    EXPECT_EQ(ReadBytes(brake).toStdString(),
              "[main]\nfiles=1\nfile=/m/long.ogg\nbrakes=2\n[file1]\npath=/m/long.ogg\ntext=/m/long.ogg\n"
              "[brake1]\ntime=000000.00\ntext=Intro\n[brake2]\ntime=000012.50\ntext=Song\n");

    // kNoPicture is written as its own marker text, not as an empty value.
    ASSERT_TRUE(WriteGroupFile(group, {{"1.ovl", "First", "1.bmp"}, {"2.ovl", "Second", kNoPicture}}, WriteMode::ReplaceFile));
    EXPECT_EQ(ReadBytes(group).toStdString(), "[main]\nfiles=2\n[file1]\npath=1.ovl\ntext=First\npicture=1.bmp\n"
                                              "[file2]\npath=2.ovl\ntext=Second\npicture={No picture}\n");
}

TEST_F(PlaylistWritersTest, ReplacingDropsWhatTheOldFileHeldAndWritingIntoKeepsIt)
{
    const QByteArray old = "[main]\nfiles=3\nbrakes=2\n[file3]\npath=stale.mid\n";
    const QString replaced = WriteBytes("replaced.ovl", old);
    const QString into = WriteBytes("into.ovl", old);
    const std::vector<Clip> clips{{{}, "A", "a.mid"}};
    ASSERT_TRUE(WritePacketFile(replaced, clips, WriteMode::ReplaceFile));
    ASSERT_TRUE(WritePacketFile(into, clips, WriteMode::IntoExisting));
    EXPECT_EQ(ReadBytes(replaced), "[main]\nfiles=1\n[file1]\npath=a.mid\ntext=A\n");
    // Writing into the old file updates files in place, keeps brakes=2 and the stale [file3], and
    // appends the new [file1] section at the end.
    EXPECT_EQ(ReadBytes(into), "[main]\nfiles=1\nbrakes=2\n[file3]\npath=stale.mid\n[file1]\npath=a.mid\ntext=A\n");

    Playlist playlist;
    ASSERT_TRUE(LoadPacketFile(playlist, replaced));
    EXPECT_FALSE(playlist.packets[0].isBrake);
    // The leftover brakes=2 in the file written into makes its reload a brake packet.
    ASSERT_TRUE(LoadPacketFile(playlist, into));
    EXPECT_TRUE(playlist.packets[0].isBrake) << "a leftover brake count still makes a brake packet";
}

TEST_F(PlaylistWritersTest, WrittenFilesLoadBackUnchanged)
{
    std::vector<Clip> clips;
    // Braces in titles and backslashes in paths must survive writing and loading unchanged.
    for (int i = 1; i <= 300; ++i)
        clips.push_back({{}, QStringLiteral("Clip %1 {x}").arg(i), QStringLiteral("clips\\%1.mid").arg(i)});
    const QString packet = PathOf("round.ovl");
    ASSERT_TRUE(WritePacketFile(packet, clips, WriteMode::ReplaceFile));
    const QString group = PathOf("round.ovg");
    // The padded title comes back trimmed, since values are trimmed on reading.
    ASSERT_TRUE(WriteGroupFile(group, {{"round.ovl", "  Padded  ", "pic.jpg"}}, WriteMode::ReplaceFile));

    Playlist playlist;
    ASSERT_TRUE(LoadGroupFile(playlist, group));
    const Packet& loaded = playlist.packets[0];
    EXPECT_EQ(loaded.title, "Padded") << "values are read back trimmed";
    EXPECT_EQ(loaded.picture, "pic.jpg");
    ASSERT_EQ(loaded.clips.size(), clips.size());
    for (std::size_t i = 0; i < clips.size(); ++i) {
        EXPECT_EQ(loaded.clips[i].path, clips[i].path);
        EXPECT_EQ(loaded.clips[i].text, clips[i].text);
    }
}

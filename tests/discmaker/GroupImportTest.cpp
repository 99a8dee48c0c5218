/*
 * Checks ImportGroup, which reads a group file listing packet files, each of which lists media
 * files, and fills a DiscProject. Packet and clip names come from the text keys, and relative
 * paths come back as full paths under the temp folder. Clip sizes in megabytes are added to
 * usedSize, and problems go to a callback rather than stopping the import. The fixture keeps one
 * project and its messages for the whole test.
 */
#include "project/GroupImport.h"

#include "TempFolder.h"

using namespace ovantis::disc;

class GroupImportTest : public TempFolderTest {
protected:
    // Returns the names of the imported packets and collects each message the import reports.
    QStringList Import(const QString& group)
    {
        return ImportGroup(group, project, [this](const QString& message) { messages << message; });
    }
    DiscProject project;
    QStringList messages;
};

TEST_F(GroupImportTest, AMissingMediaFileShowsOneMessageAndTheRestIsImported)
{
    // 1 MiB and 0.5 MiB give clip sizes 1.0 and 0.5.
    WriteBytes("media/a.mid", QByteArray(1048576, 'a'));
    WriteBytes("media/c.mid", QByteArray(524288, 'c'));
    WriteBytes("first.ovl", "[main]\nfiles=1\n[file1]\npath=media/a.mid\ntext=A\n");
    // gone.mid is never written. Its clip stays with size 0 and one "File not found" message, and
    // c.mid after it is still imported.
    WriteBytes("second.ovl", "[main]\nfiles=2\n[file1]\npath=media/gone.mid\ntext=Gone\n[file2]\npath=media/c.mid\ntext=C\n");
    // A folder that does not exist gives "Path not found" instead.
    WriteBytes("third.ovl", "[main]\nfiles=1\n[file1]\npath=nofolder/x.mid\ntext=X\n");
    const QString group = WriteBytes("g.ovg", "[main]\nfiles=3\n"
                                              "[file1]\npath=first.ovl\ntext=First\npicture=cover.jpg\n"
                                              "[file2]\npath=second.ovl\ntext=Second\npicture={No picture}\n"
                                              "[file3]\npath=third.ovl\ntext=Third\npicture=\n");
    EXPECT_EQ(Import(group), QStringList({"First", "Second", "Third"}));
    EXPECT_EQ(messages, QStringList({"File not found: " + PathOf("media/gone.mid"),
                                     "Path not found: " + PathOf("nofolder/x.mid")}));
    ASSERT_EQ(project.packets.size(), 3u);
    // A picture name comes back as a full path; "{No picture}" and an empty value give no picture.
    EXPECT_EQ(project.packets[0].picture, PathOf("cover.jpg"));
    EXPECT_EQ(project.packets[1].picture, "");
    ASSERT_EQ(project.packets[1].clips.size(), 2u);
    EXPECT_EQ(project.packets[1].clips[0].size, 0.0);
    EXPECT_EQ(project.packets[1].clips[1].file, PathOf("media/c.mid"));
    EXPECT_EQ(project.packets[1].clips[1].size, 0.5);
    EXPECT_EQ(project.packets[0].clips[0].size, 1.0);
    EXPECT_EQ(project.usedSize, 4); // 3 + 1, + 0, + 0.5 (4.5 to even), + 0
}

TEST_F(GroupImportTest, ABrakePacketArrivesAsOnePlainClipOfItsWholeFile)
{
    WriteBytes("live.wav", "RIFF");
    // The brake list, its file key and the brake entries are dropped, and file1 becomes the one
    // clip.
    WriteBytes("live.ovl", "[main]\nfiles=1\nbrakes=2\nfile=live.wav\n[file1]\npath=live.wav\ntext=Whole concert\n"
                           "[brake1]\ntime=0\ntext=Intro\n[brake2]\ntime=10\ntext=Song\n");
    const QString group = WriteBytes("g.ovg", "[main]\nfiles=1\n[file1]\npath=live.ovl\ntext=Live\n");
    Import(group);
    ASSERT_EQ(project.packets.size(), 1u);
    const DiscPacket& packet = project.packets[0];
    EXPECT_FALSE(packet.brake);
    EXPECT_TRUE(packet.file.isEmpty());
    ASSERT_EQ(packet.clips.size(), 1u);
    EXPECT_EQ(packet.clips[0].name, "Whole concert");
    EXPECT_EQ(packet.clips[0].file, PathOf("live.wav"));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(GroupImportTest, APacketWithoutAValidCountEndsTheImportWithThePacketsReadSoFar)
{
    // files=0 is a valid count with no clips; "many" is not a number.
    WriteBytes("good.ovl", "[main]\nfiles=0\n");
    WriteBytes("bad.ovl", "[main]\nfiles=many\n");
    const QString group = WriteBytes("g.ovg", "[main]\nfiles=3\n[file1]\npath=good.ovl\ntext=Good\n"
                                              "[file2]\npath=bad.ovl\ntext=Bad\n[file3]\npath=good.ovl\ntext=Later\n");
    // The import stops at Bad, so Later is never read even though its file is fine, and nothing is
    // reported.
    EXPECT_EQ(Import(group), QStringList({"Good"}));
    EXPECT_EQ(project.packets.size(), 1u);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(GroupImportTest, AGroupWithoutACountLeavesTheProjectAsItWas)
{
    // A packet present before the import must survive each failing group.
    project.packets.push_back({"Kept", {}, false, {}, {}, {}});
    // An empty file, a non-numeric count and a negative count all import nothing.
    for (const char* text : {"", "[main]\nfiles=x\n", "[main]\nfiles=-1\n"}) {
        const QString group = WriteBytes("g.ovg", text);
        EXPECT_TRUE(Import(group).isEmpty()) << text;
        ASSERT_EQ(project.packets.size(), 1u) << text;
        EXPECT_EQ(project.packets[0].name, "Kept");
    }
}

TEST_F(GroupImportTest, ABareNumberOrNoPictureMarkIsNoPicture)
{
    WriteBytes("p.ovl", "[main]\nfiles=0\n");
    // Only all-digit values count as bare numbers; "2a" and "2.jpg" resolve like any file name.
    const std::pair<const char*, QString> cases[] = {
        {"2", ""}, {"12", ""}, {"{No picture}", ""}, {"", ""},
        {"2.jpg", PathOf("2.jpg")}, {"cover", PathOf("cover")}, {"2a", PathOf("2a")}};
    for (const auto& [written, imported] : cases) {
        const QString group = WriteBytes("g.ovg", QByteArray("[main]\nfiles=1\n[file1]\npath=p.ovl\ntext=P\npicture=") + written + "\n");
        // A fresh project for each case, so each result holds exactly one packet.
        DiscProject fresh;
        ImportGroup(group, fresh, [](const QString&) {});
        ASSERT_EQ(fresh.packets.size(), 1u) << written;
        EXPECT_EQ(fresh.packets[0].picture, imported) << written;
    }
}

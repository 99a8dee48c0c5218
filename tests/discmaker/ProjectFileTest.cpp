/*
 * Tests the saving and loading of a disc project as INI-style text: a [main] section lists the
 * packets by 1-based index, and a section [n] holds the clips of packet n. Each test runs in a
 * fresh temporary folder from TempFolderTest. It either saves with SaveProject or writes raw
 * bytes, then loads with LoadProject. It then checks both the DiscProject that was filled in and
 * the LoadedProject report, which covers the target path, the packet names, whether the size is
 * custom and whether the counts are broken. The used size is checked as AddToUsedSize builds it,
 * one rounded step at a time.
 */
#include "project/ProjectFile.h"

#include "TempFolder.h"

using namespace ovantis::disc;

namespace {

// The field order, as the saved text shows, is name, picture, brake, file, directory, clips for a
// packet, and time, name, file, size for a clip. The first packet has a picture and sized clips
// without times; the second is a brake packet with a file, a directory, and timed clips of size 0.
DiscProject TwoPacketProject()
{
    DiscProject project;
    project.packets.push_back({"Songs", "/p/cover.jpg", false, {}, {}, {{{}, "A", "/m/a.mid", 0.5}, {{}, "B", "/m/b.mid", 3.5}}});
    project.packets.push_back({"Live", {}, true, "/m/live.mp3", "old", {{"0", "Intro", {}, 0}, {"12.5", "Song", {}, 0}}});
    return project;
}

} // namespace

class ProjectFileTest : public TempFolderTest {};

// The expected text fixes several rules: path, the default size 650 and num come first; each key
// carries its packet or clip index as a prefix; booleans are written as True/False; empty fields
// are still written as empty values rather than left out.
TEST_F(ProjectFileTest, SavesInTheDesignedKeyOrder)
{
    const QString file = PathOf("disc.dmj");
    ASSERT_TRUE(SaveProject(file, TwoPacketProject(), "/out/"));
    EXPECT_EQ(ReadBytes(file).toStdString(),
              "[main]\npath=/out/\nsize=650\nnum=2\n"
              "1name=Songs\n1num=2\n1picture=/p/cover.jpg\n1file=\n1brake=False\n1directory=\n"
              "2name=Live\n2num=2\n2picture=\n2file=/m/live.mp3\n2brake=True\n2directory=old\n"
              "[1]\n1name=A\n1file=/m/a.mid\n1size=0.5\n1time=\n2name=B\n2file=/m/b.mid\n2size=3.5\n2time=\n"
              "[2]\n1name=Intro\n1file=\n1size=0\n1time=0\n2name=Song\n2file=\n2size=0\n2time=12.5\n");
}

// Keys that already exist (num, path) keep their lines and get new values, and the unknown 5name
// line stays. The key that was missing (size) is appended at the end of [main]. An empty project
// writes num=0 and no packet keys.
TEST_F(ProjectFileTest, SavingIntoAnOldFileOverwritesItsKeysInPlaceAndKeepsTheRest)
{
    const QString file = WriteBytes("old.dmj", "[main]\nnum=5\npath=/old/\n5name=Stale\n");
    DiscProject project;
    ASSERT_TRUE(SaveProject(file, project, "/new/"));
    EXPECT_EQ(ReadBytes(file), "[main]\nnum=0\npath=/new/\n5name=Stale\nsize=650\n");
}

TEST_F(ProjectFileTest, LoadsWhatWasSavedAndAddsEachClipSizeRoundingAtEveryStep)
{
    const QString file = PathOf("disc.dmj");
    ASSERT_TRUE(SaveProject(file, TwoPacketProject(), "/out/"));
    // A fresh DiscProject starts with usedSize 3, as the sums checked below and in the next test
    // show.
    DiscProject loaded;
    const LoadedProject result = LoadProject(file, loaded);
    EXPECT_EQ(result.targetPath, "/out/");
    EXPECT_EQ(result.packetNames, QStringList({"Songs", "Live"}));
    EXPECT_FALSE(result.countsBroken);
    ASSERT_EQ(loaded.packets.size(), 2u);
    const DiscPacket& live = loaded.packets[1];
    EXPECT_TRUE(live.brake);
    EXPECT_EQ(live.file, "/m/live.mp3");
    EXPECT_EQ(live.directory, "old");
    ASSERT_EQ(live.clips.size(), 2u);
    EXPECT_EQ(live.clips[1].time, "12.5");
    EXPECT_EQ(live.clips[1].name, "Song");
    EXPECT_EQ(loaded.packets[0].clips[1].size, 3.5);
    // 3 + 0.5 gives 4 (even), 4 + 3.5 gives 8 (7.5 to even); the exact sum would be 7.
    EXPECT_EQ(loaded.usedSize, 8);
}

// 3 + 3.5 = 6.5 rounds to the even 6. The clip has no file or time keys; they read as empty
// without marking the counts broken.
TEST_F(ProjectFileTest, AClipOfThreeAndAHalfRaisesAnEmptyProjectFromThreeToSix)
{
    const QString file = WriteBytes("d.dmj", "[main]\nsize=650\nnum=1\n1name=P\n1num=1\n[1]\n1name=C\n1size=3.5\n");
    DiscProject project;
    LoadProject(file, project);
    EXPECT_EQ(project.usedSize, 6);
}

// Only a parseable size other than 650 counts as custom. An empty or non-numeric size falls back
// to 650 and is not custom.
TEST_F(ProjectFileTest, ADiscSizeOtherThanTheStandardOneSelectsTheCustomSize)
{
    const struct {
        const char* size;
        std::int16_t discSize;
        bool custom;
    } cases[] = {{"533", 533, true}, {"650", 650, false}, {"", 650, false}, {"big", 650, false}};
    for (const auto& c : cases) {
        const QString file = WriteBytes("s.dmj", QByteArray("[main]\nnum=0\nsize=") + c.size + "\n");
        DiscProject project;
        const LoadedProject result = LoadProject(file, project);
        EXPECT_EQ(project.discSize, c.discSize) << c.size;
        EXPECT_EQ(result.customSize, c.custom) << c.size;
    }
}

// Each case starts from one packet "Before" holding one clip. A [main] num that is not a number,
// or is negative, leaves that packet untouched. A bad per-packet count still replaces the project,
// but the new packet has no clips.
TEST_F(ProjectFileTest, BrokenCountsAreReportedAndLeaveThePreviousValues)
{
    const struct {
        const char* text;
        std::size_t packets;
        std::size_t clipsOfFirst;
        bool broken;
    } cases[] = {
        {"[main]\nnum=0\n", 0, 0, false},
        {"[main]\nnum=x\n", 1, 1, true},          // the project as it was
        {"[main]\nnum=-2\n", 1, 1, true},
        {"[main]\nnum=1\n1num=\n", 1, 0, true},   // a fresh packet keeps no clips
        {"[main]\nnum=1\n1num=-1\n", 1, 0, true},
        {"[main]\nnum=1\n1num=2\n", 1, 2, false}, // missing clip keys read as empty
    };
    for (const auto& c : cases) {
        const QString file = WriteBytes("b.dmj", c.text);
        DiscProject project;
        project.packets.push_back({"Before", {}, false, {}, {}, {{{}, "Clip", "/c.mid", 0}}});
        const LoadedProject result = LoadProject(file, project);
        EXPECT_EQ(result.countsBroken, c.broken) << c.text;
        ASSERT_EQ(project.packets.size(), c.packets) << c.text;
        if (c.packets) {
            EXPECT_EQ(project.packets[0].clips.size(), c.clipsOfFirst) << c.text;
        }
    }
}

// 100 packets of 32767 clips each would be 3,276,700 clips. The loader stops at or below 2^20 =
// 1,048,576, keeps what it read so far, and reports the counts as broken.
TEST_F(ProjectFileTest, AFileNamingMoreClipsThanOneLoadHoldsIsReadUpToTheBound)
{
    QByteArray text = "[main]\nnum=100\n";
    for (int i = 1; i <= 100; ++i)
        text += QByteArray::number(i) + "num=32767\n";
    const QString file = WriteBytes("huge.dmj", text);
    DiscProject project;
    const LoadedProject result = LoadProject(file, project);
    EXPECT_TRUE(result.countsBroken);
    std::size_t clips = 0;
    for (const DiscPacket& packet : project.packets)
        clips += packet.clips.size();
    EXPECT_LE(clips, std::size_t(1) << 20);
    EXPECT_GT(clips, 0u);
}

// The cases work out as follows: 3 + 0.5 = 3.5 gives 4, and 4 + 0.5 = 4.5 gives 4 (ties go to
// even). 3 + 0.4 gives 3, and 10 − 2.5 = 7.5 gives 8. A result outside the int16 range leaves the
// old value, so 32767 + 1 stays 32767 and 3 + 1e9 stays 3.
TEST(UsedSizeTest, EachChangeIsRoundedToEven)
{
    const struct {
        std::int16_t before;
        double change;
        std::int16_t after;
    } cases[] = {{3, 0.5, 4}, {4, 0.5, 4}, {3, 3.5, 6}, {3, 0.4, 3}, {10, -2.5, 8}, {32767, 1, 32767}, {3, 1e9, 3}};
    for (const auto& c : cases) {
        DiscProject project;
        project.usedSize = c.before;
        project.AddToUsedSize(c.change);
        EXPECT_EQ(project.usedSize, c.after) << c.before << " + " << c.change;
    }
}

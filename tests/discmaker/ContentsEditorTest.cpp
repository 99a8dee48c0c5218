/*
 * Drives ContentsEditor on a DiscProject that it edits in place, then checks the wizard's text
 * helpers and previews against hand-built projects. Each fixture owns a fresh project and an
 * editor bound to it, so every edit shows straight away in project.packets and project.usedSize.
 * In these tests usedSize is 3 when no file is counted, and each added file raises it by its size
 * in megabytes. A split packet's file counts once, however many parts it has, while every clip
 * counts its own file, even when two clips share one. The text tests cover the fill gauge, the
 * summary tree and captions in two languages.
 */
#include "wizard/ContentsEditor.h"
#include "wizard/WizardTexts.h"

#include "TempFolder.h"

using namespace ovantis::disc;

// MegabyteFile writes name as a file of megabytes × 1048576 bytes, truncated to whole bytes, so
// 0.1 gives 104857 bytes and usedSize moves in whole megabytes.
class ContentsEditorTest : public TempFolderTest {
protected:
    QString MegabyteFile(const QString& name, double megabytes)
    {
        return WriteBytes(name, QByteArray(qsizetype(megabytes * 1048576), 'm'));
    }
    DiscProject project;
    // Declared after project, so project is already constructed when editor is built from it;
    // members are initialised in declaration order.
    ContentsEditor editor{project};
};

TEST_F(ContentsEditorTest, PacketsNeedANameAndASplitPacketItsFileWhichCountsOnce)
{
    // A packet needs a name, and a split packet also needs its file; both refusals leave packets
    // empty.
    EXPECT_FALSE(editor.AddPacket("", false));
    EXPECT_FALSE(editor.AddPacket("Live", true, ""));
    EXPECT_TRUE(project.packets.empty());
    ASSERT_TRUE(editor.AddPacket("Live", true, MegabyteFile("live.wav", 2)));
    EXPECT_TRUE(project.packets[0].brake);
    // That is 3 plus the 2 MB of live.wav; the part added next adds nothing, so removing the
    // packet goes back to 3.
    EXPECT_EQ(project.usedSize, 5);
    ASSERT_TRUE(editor.AddPart(0, "10", "Intro"));
    editor.RemovePacket(0);
    EXPECT_EQ(project.usedSize, 3);
    EXPECT_TRUE(project.packets.empty());
}

TEST_F(ContentsEditorTest, ClipsCountTheirLengthAndAnEmptyNameAddsNothing)
{
    ASSERT_TRUE(editor.AddPacket("Songs", false));
    const QString song = MegabyteFile("song.wav", 4);
    // A clip needs both a file and a name, and neither refusal changes usedSize.
    EXPECT_FALSE(editor.AddClip(0, song, ""));
    EXPECT_FALSE(editor.AddClip(0, "", "Nameless file"));
    EXPECT_EQ(project.usedSize, 3);
    EXPECT_TRUE(project.packets[0].clips.empty());
    ASSERT_TRUE(editor.AddClip(0, song, "Song"));
    ASSERT_TRUE(editor.AddClip(0, song, "Again"));
    // That is 3 + 4 + 4: the same 4 MB file counts once for each clip that uses it, and removing
    // one clip takes off 4.
    EXPECT_EQ(project.usedSize, 11);
    EXPECT_EQ(project.packets[0].clips[0].size, 4.0);
    editor.RemoveClip(0, 0);
    EXPECT_EQ(project.usedSize, 7);
    ASSERT_EQ(project.packets[0].clips.size(), 1u);
    EXPECT_EQ(project.packets[0].clips[0].name, "Again");
    editor.RemovePacket(0);
    EXPECT_EQ(project.usedSize, 3);
}

TEST_F(ContentsEditorTest, PartsTakeAnyNonZeroPositionInTheOrderEntered)
{
    // The packet is split, so what follows are parts, which carry positions rather than files.
    ASSERT_TRUE(editor.AddPacket("Live", true, MegabyteFile("live.wav", 0.1)));
    const struct {
        const char* position;
        bool added;
    } cases[] = {{"10", true}, {"25", true}, {"0", false}, {"abc", false}, {"", false}, {"5", true}, {"7,5", true}};
    for (const auto& c : cases)
        EXPECT_EQ(editor.AddPart(0, c.position, "Part"), c.added) << c.position;
    QStringList times;
    for (const DiscClip& part : project.packets[0].clips)
        times << part.time;
    EXPECT_EQ(times, QStringList({"10", "25", "5", "7.5"}));
    // LastPartTime gives the position entered last, not the largest one.
    EXPECT_EQ(editor.LastPartTime(0), "7.5");
    // A split packet takes parts only, and its parts cannot be moved.
    EXPECT_FALSE(editor.AddClip(0, MegabyteFile("x.wav", 1), "Not a part"));
    EXPECT_FALSE(editor.MoveClip(0, 1, -1)) << "parts of a split packet stay in their order";
}

TEST_F(ContentsEditorTest, MovesSwapWithTheNeighbourAndStopAtTheEnds)
{
    for (const char* name : {"A", "B", "C"})
        editor.AddPacket(name, false);
    // MovePacket refuses a move past either end or from an index that does not exist, and
    // otherwise returns the packet's new index.
    EXPECT_FALSE(editor.MovePacket(0, -1));
    EXPECT_FALSE(editor.MovePacket(2, +1));
    EXPECT_FALSE(editor.MovePacket(7, -1));
    // A B C becomes B A C, then the last packet, C, moves up one place, which gives B C A.
    EXPECT_EQ(editor.MovePacket(0, +1), 1u);
    EXPECT_EQ(editor.MovePacket(2, -1), 1u);
    QStringList names;
    for (const DiscPacket& packet : project.packets)
        names << packet.name;
    EXPECT_EQ(names, QStringList({"B", "C", "A"}));
}

TEST(WizardTextsTest, TheGaugeShowsTheShareAndFillsUpBeyondAHundred)
{
    const struct {
        std::int16_t used, disc, percent;
        int columns;
    } cases[] = {{3, 650, 0, 0}, {325, 650, 50, 128}, {650, 650, 100, 255}, {700, 650, 108, 275}, {32767, 1, 32767, 83556}};
    for (const auto& c : cases) {
        EXPECT_EQ(FillPercent(c.used, c.disc), c.percent) << c.used << "/" << c.disc;
        EXPECT_EQ(FillColumns(c.percent), c.columns) << c.percent;
    }
}

TEST(WizardTextsTest, SummaryDrawsTheTreeOfPacketsAndClips)
{
    DiscProject project;
    EXPECT_EQ(SummaryLines(project), QStringList({"!Ovantis!"}));
    project.packets.push_back({"A", {}, false, {}, {}, {{{}, "a1", {}, 0}, {{}, "a2", {}, 0}}});
    project.packets.push_back({"B", {}, false, {}, {}, {{{}, "b1", {}, 0}}});
    // Packets are drawn with "|--" and clips with "|-"; the clips of the last packet lose the "|"
    // column, since no packet follows below them.
    EXPECT_EQ(SummaryLines(project), QStringList({"!Ovantis!", "|-- A", "|  |- a1", "|  |- a2", "|-- B", "   |- b1"}));
}

TEST(WizardTextsTest, CaptionsAreRussianForTwoAndMessagesEnglishOnlyForOne)
{
    const struct {
        std::int16_t language;
        const char* next;
        const char* noPath;
        const char* used;
    } cases[] = {{1, "Next", "No path!", "Use 120MB of 650MB"},
                 {2, "Далее", "Нет пути!", "Использовано 120МБ из 650МБ"},
                 {0, "Next", "Нет пути!", "Использовано 120МБ из 650МБ"}};
    for (const auto& c : cases) {
        EXPECT_EQ(WizardCaptionsFor(c.language).next, c.next);
        EXPECT_EQ(WizardMessagesFor(c.language).noPath, c.noPath);
        EXPECT_EQ(WizardMessagesFor(c.language).UsedSpace(120, 650), c.used);
    }
    EXPECT_EQ(WizardMessagesFor(1).LaterPosition("25"), "Enter position ( > 25 )");
    EXPECT_EQ(WizardMessagesFor(2).LaterPosition("25"), "Введите позицию ( > 25 )");
}

TEST(PreviewTest, AClipPlaysFromItsStartAndAPartFromItsPositionInThePacketsFile)
{
    DiscProject project;
    project.packets.push_back({"Songs", {}, false, {}, {}, {{{}, "A", "/m/a.wav", 0}}});
    // A part's time is its position in seconds within the packet's file, so "61.5" plays live.wav
    // from 61.5 s; an ordinary clip plays its own file from 0.
    project.packets.push_back({"Live", {}, true, "/m/live.wav", {}, {{"0", "Intro", {}, 0}, {"61.5", "Song", {}, 0}}});
    const struct {
        std::size_t packet, clip;
        const char* file;
        double start;
    } cases[] = {{0, 0, "/m/a.wav", 0}, {1, 0, "/m/live.wav", 0}, {1, 1, "/m/live.wav", 61.5}};
    for (const auto& c : cases) {
        const auto preview = PreviewOf(project, c.packet, c.clip);
        ASSERT_TRUE(preview) << c.packet << " " << c.clip;
        EXPECT_EQ(preview->file, c.file);
        EXPECT_EQ(preview->start, c.start);
    }
    // A clip or packet index out of range gives no preview.
    EXPECT_FALSE(PreviewOf(project, 0, 1));
    EXPECT_FALSE(PreviewOf(project, 2, 0));
}

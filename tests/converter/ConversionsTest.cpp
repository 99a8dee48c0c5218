// The conversions on real files: the designed edge cases with the sound behaviour, safe
// renaming, relative paths, round trips and refused inputs that write nothing.
#include "ConverterFiles.h"

#include "conversion/Conversions.h"
#include "conversion/SafeRename.h"
#include "playlist/PlaylistFiles.h"
#include "playlist/PlaylistWriters.h"
#include "profile/Profile.h"

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace ovantis;
using namespace ovantis::converter;
using namespace ovantis::test;

namespace {

// Google Test builds a new fixture for each test, so every test starts with its own
// ConverterFolder and none sees files written by another.
class ConversionsTest : public testing::Test {
protected:
    ConverterFolder folder;

    // Returns an empty vector when ReadPacketFile yields nothing, so a packet that cannot be read
    // fails the caller's size assertion instead of dereferencing an empty optional.
    std::vector<Clip> ClipsOf(const QString& packet) const
    {
        const std::optional<Packet> read = ReadPacketFile(folder.Path(packet));
        return read ? read->clips : std::vector<Clip>();
    }
    // Always exports the folder's p.ovl; only the list name, whether clip files are renamed after
    // their titles, and the form vary, with Extended as the default form.
    Outcome Export(const QString& list, bool rename, M3uForm form = M3uForm::Extended) const
    {
        return ExportPacketToM3u(folder.Path("p.ovl"), folder.Path(list), ExportOptions{rename, form});
    }
};

} // namespace

// The plain form is one path per line with CRLF endings, and backslashes are kept as the packet
// spells them. The extended form adds a #EXTM3U header and a #EXTINF:-1,title line before each
// path. written counts the clips, 2 here.
TEST_F(ConversionsTest, ExportWithoutRenamingWritesThePathsInOrder)
{
    folder.Write("p.ovl", PacketBytes({"1\\1.mid{}One", "1\\2.mid{}Two"}));
    ASSERT_TRUE(Export("plain.m3u", false, M3uForm::Plain).Succeeded());
    EXPECT_EQ(folder.Read("plain.m3u"), "1\\1.mid\r\n1\\2.mid\r\n");
    const Outcome extended = Export("extended.m3u", false);
    ASSERT_TRUE(extended.Succeeded());
    EXPECT_EQ(extended.written, 2);
    EXPECT_EQ(folder.Read("extended.m3u"), "#EXTM3U\r\n#EXTINF:-1,One\r\n1\\1.mid\r\n#EXTINF:-1,Two\r\n1\\2.mid\r\n");
}

TEST_F(ConversionsTest, ExportingWithRenamingLeavesAbsolutePathsAlone)
{
    const QString absolute = folder.Write("media/a.mid", "MThd");
    folder.Write("p.ovl", PacketBytes({absolute + "{}Renamed"}));
    const Outcome outcome = Export("l.m3u", true, M3uForm::Plain);
    ASSERT_TRUE(outcome.Succeeded());
    EXPECT_EQ(outcome.renamed, 0);
    EXPECT_TRUE(folder.Exists("media/a.mid"));
    EXPECT_FALSE(folder.Exists("Renamed"));
    EXPECT_EQ(folder.Read("l.m3u"), (absolute + "\r\n").toUtf8());
}

TEST_F(ConversionsTest, RenamingMovesAClipFileOnlyWhereItIsSafe)
{
    folder.Write("1/1.mid", "one");
    folder.Write("1/2.mid", "two");
    folder.Write("1/3.mid", "three");
    folder.Write("1/4.mid", "four");
    folder.Write("1/5.mid", "five");
    // The list goes into list/, so clip files in list/ and below may move, others not.
    folder.Write("list/sub/7.mid", "seven");
    // For the first clip the title's last component, Seventh.mid, becomes the new name in the
    // file's own folder, list/sub, and not in the list's folder.
    folder.Write("p.ovl", PacketBytes({
        "list/sub/7.mid{}Songs\\Seventh.mid", // the title's last component, beside the file
        "1\\2.mid{}..",                       // refused name
        "1\\3.mid{}",                         // empty title
        "1\\4.mid{}a/.",                      // "." after the last separator
        "missing.mid{}Ghost",                 // no such file
        "1\\5.mid{}Fifth",                    // outside the list's folder
        "list/sub/7.mid{}Again",              // the same file again: it follows its first rename
    }));
    // Written before the export and left alone by it; the second half of the test aims a rename at
    // this name.
    folder.Write("list/Taken.mid", "already here");
    const Outcome outcome = ExportPacketToM3u(folder.Path("p.ovl"), folder.Path("list/l.m3u"), ExportOptions{true, M3uForm::Plain});
    ASSERT_TRUE(outcome.Succeeded());
    // written counts all seven clips, refused and missing ones included, while renamed counts
    // moved files. Both clips naming list/sub/7.mid move one file, so renamed is 1.
    EXPECT_EQ(outcome.written, 7);
    EXPECT_EQ(outcome.renamed, 1);
    EXPECT_EQ(folder.Read("list/sub/Seventh.mid"), "seven");
    EXPECT_FALSE(folder.Exists("list/sub/7.mid"));
    EXPECT_FALSE(folder.Exists("list/Seventh.mid"));
    for (const char* kept : {"1/2.mid", "1/3.mid", "1/4.mid", "1/5.mid"})
        EXPECT_TRUE(folder.Exists(kept)) << kept;
    EXPECT_EQ(folder.Read("list/l.m3u"),
              "sub/Seventh.mid\r\n..\\1\\2.mid\r\n..\\1\\3.mid\r\n..\\1\\4.mid\r\n../missing.mid\r\n..\\1\\5.mid\r\nsub/Seventh.mid\r\n");

    // Never onto an existing file.
    folder.Write("list/8.mid", "eight");
    // The title Taken.mid puts the new name beside list/8.mid, which is list/Taken.mid, and that
    // file already exists from earlier.
    folder.Write("p.ovl", PacketBytes({"list/8.mid{}Taken.mid"}));
    // (list/Taken.mid is the name beside list/8.mid)
    const Outcome second = ExportPacketToM3u(folder.Path("p.ovl"), folder.Path("list/l.m3u"), ExportOptions{true, M3uForm::Plain});
    // Only the absence of a rename is checked here; both files keep their contents, so nothing was
    // overwritten or moved.
    EXPECT_EQ(second.renamed, 0);
    EXPECT_EQ(folder.Read("list/Taken.mid"), "already here");
    EXPECT_EQ(folder.Read("list/8.mid"), "eight");
}

// A title without an extension gives a name without one: 1/1.mid becomes 1/Morning in the same
// folder, and the list lines keep the packet's backslash with only the name replaced.
TEST_F(ConversionsTest, RenamingBesideTheOriginalAsTheWindowsDoIt)
{
    folder.Write("1/1.mid", "one");
    folder.Write("1/2.mid", "two");
    folder.Write("p.ovl", PacketBytes({"1\\1.mid{}Morning", "1\\2.mid{}Evening"}));
    const Outcome outcome = Export("l.m3u", true);
    EXPECT_EQ(outcome.renamed, 2);
    EXPECT_EQ(folder.Read("1/Morning"), "one");
    EXPECT_EQ(folder.Read("1/Evening"), "two");
    EXPECT_EQ(folder.Read("l.m3u"), "#EXTM3U\r\n#EXTINF:-1,Morning\r\n1\\Morning\r\n#EXTINF:-1,Evening\r\n1\\Evening\r\n");
}

// NameFromTitle keeps what follows the last / or \, trimmed of surrounding spaces. ".", "..", a
// name ending in a separator, and an empty title all give an empty name, which means no rename, as
// the 1\3.mid and 1\4.mid clips above show.
TEST_F(ConversionsTest, TheNameATitleGives)
{
    const struct {
        const char16_t* title;
        const char* name;
    } cases[] = {{u"Song", "Song"}, {u"C:\\Music\\Song.mid", "Song.mid"}, {u"a/b", "b"}, {u".", ""}, {u"..", ""},
                 {u"x\\..", ""}, {u"", ""}, {u"dir/", ""}, {u"  spaced  ", "spaced"}};
    for (const auto& c : cases)
        EXPECT_EQ(NameFromTitle(c.title), c.name) << QString::fromUtf16(c.title).toStdString();
}

// The rename of 1.mid to First happens and is then undone when the list cannot be created, because
// blocked.m3u is a folder. Afterwards 1.mid still holds "one" and First does not exist.
TEST_F(ConversionsTest, AListFailsToBeWrittenAndRenamedFilesGoBack)
{
    folder.Write("1.mid", "one");
    folder.Write("p.ovl", PacketBytes({"1.mid{}First"}));
    QDir().mkpath(folder.Path("blocked.m3u")); // a folder where the list should be
    const Outcome outcome = Export("blocked.m3u", true);
    EXPECT_EQ(outcome.problem.problem, Problem::TargetUnwritable);
    EXPECT_EQ(folder.Read("1.mid"), "one");
    EXPECT_FALSE(folder.Exists("First"));
}

// Here the list l.m3u and the packet p.ovl sit in the same folder as the clips, so each title
// names a file this export reads or writes.
TEST_F(ConversionsTest, RenamingNeverTakesTheListsOrThePacketsNameNorAFileMovedBefore)
{
    folder.Write("a.mid", "a");
    folder.Write("b.mid", "b");
    folder.Write("p.ovl", PacketBytes({
        "a.mid{}l.m3u", // the list about to be written
        "b.mid{}p.ovl", // the packet itself
    }));
    // Both renames are refused: renamed is 0 and the list keeps the original names.
    const Outcome outcome = Export("l.m3u", true, M3uForm::Plain);
    ASSERT_TRUE(outcome.Succeeded());
    EXPECT_EQ(outcome.renamed, 0);
    EXPECT_EQ(folder.Read("a.mid"), "a") << "the clip is not lost under the list";
    EXPECT_EQ(folder.Read("b.mid"), "b");
    EXPECT_EQ(folder.Read("l.m3u"), "a.mid\r\nb.mid\r\n");

    // Clip 1 becomes "b2.mid"; clip 2 names "b2.mid" and must not move clip 1's file on.
    folder.Write("c.mid", "c");
    // b2.mid does not exist before the export. It exists only because the first clip moves c.mid
    // there, so the second clip finds a file moved by this same export.
    folder.Write("p.ovl", PacketBytes({"c.mid{}b2.mid", "b2.mid{}Third.mid"}));
    const Outcome chained = Export("l2.m3u", true, M3uForm::Plain);
    ASSERT_TRUE(chained.Succeeded());
    // One rename, the first. Third.mid is never created, and b2.mid still holds the content of
    // c.mid.
    EXPECT_EQ(chained.renamed, 1);
    EXPECT_EQ(folder.Read("b2.mid"), "c");
    EXPECT_FALSE(folder.Exists("Third.mid"));
}

// files=3 declares three clips, but there is no [file2], so the second clip has no path. The
// export is refused with ClipWithoutPath even with renaming off, and no list file is created.
TEST_F(ConversionsTest, AClipWithoutAPathIsRefusedForAListCannotHoldIt)
{
    folder.Write("p.ovl", "[main]\nfiles=3\n[file1]\npath=a.mid\ntext=A\n[file3]\npath=c.mid\ntext=C\n");
    const Outcome outcome = Export("l.m3u", false);
    EXPECT_EQ(outcome.problem.problem, Problem::ClipWithoutPath);
    EXPECT_FALSE(folder.Exists("l.m3u"));
}

// #EXTINF titles the next path line, its 10 is not checked, and the empty line and the "# note"
// line give no clips. Two paths give written == 2.
TEST_F(ConversionsTest, ImportTakesTitlesFromExtinfAndSkipsCommentsAndEmptyLines)
{
    folder.Write("l.m3u", "#EXTM3U\r\n#EXTINF:10,Song one\r\na.mid\r\n\r\n# note\r\nb.mid\r\n");
    const Outcome outcome = ImportM3uToPacket(folder.Path("l.m3u"), folder.Path("p.ovl"));
    ASSERT_TRUE(outcome.Succeeded());
    EXPECT_EQ(outcome.written, 2);
    const std::vector<Clip> clips = ClipsOf("p.ovl");
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0].path, "a.mid");
    EXPECT_EQ(clips[0].text, "Song one");
    EXPECT_EQ(clips[1].path, "b.mid");
    EXPECT_EQ(clips[1].text, "b.mid") << "a clip without #EXTINF is titled by its line";
}

// The old p.ovl is a brake packet with brakes=3 and a [brake1] section. After an import from an
// empty list it reads back as a plain packet with files=0 and no brakes key, so the import
// replaced the file rather than merging into it.
TEST_F(ConversionsTest, AnEmptyListGivesAnEmptyPacketAndReplacesAnOldOne)
{
    folder.Write("empty.m3u", "");
    folder.Write("p.ovl", "[main]\nfiles=1\nbrakes=3\nfile=old.wav\n[brake1]\ntime=1\n");
    ASSERT_TRUE(ImportM3uToPacket(folder.Path("empty.m3u"), folder.Path("p.ovl")).Succeeded());
    EXPECT_EQ(GetProfileString(u"main", u"files", folder.Path("p.ovl")), "0");
    EXPECT_EQ(GetProfileString(u"main", u"brakes", folder.Path("p.ovl")), "") << "no key of the old packet is left";
    const std::optional<Packet> packet = ReadPacketFile(folder.Path("p.ovl"));
    ASSERT_TRUE(packet);
    EXPECT_FALSE(packet->isBrake);
    EXPECT_EQ(packet->clipCount(), 0);
}

TEST_F(ConversionsTest, ImportReadsWindows1251AndRewritesRelativePaths)
{
    folder.Write("lists/l.m3u", "\xEF\xE5\xF1\xED\xFF.mp3\r\n../media/b.mid\r\nfile:///music/c.mp3\r\nhttp://radio/x\r\n");
    ASSERT_TRUE(ImportM3uToPacket(folder.Path("lists/l.m3u"), folder.Path("p.ovl")).Succeeded());
    const std::vector<Clip> clips = ClipsOf("p.ovl");
    ASSERT_EQ(clips.size(), 4u);
    EXPECT_EQ(clips[0].path, "lists/песня.mp3");
    // The title of a line without #EXTINF is the line as written, not the rebased path.
    EXPECT_EQ(clips[0].text, "песня.mp3");
    EXPECT_EQ(clips[1].path, "media/b.mid");
    EXPECT_EQ(clips[2].path, "/music/c.mp3");
    EXPECT_EQ(clips[3].path, "http://radio/x");
    EXPECT_TRUE(folder.Read("p.ovl").contains("песня")) << "packets are written as UTF-8";
}

// Only a file URI with an empty host and a Unix absolute path becomes a plain path, with %20
// decoded to a space. file:a.mp3, both drive-letter forms and a URI naming another host are kept
// verbatim.
TEST_F(ConversionsTest, UrisKeptAsWrittenAreNeverRebased)
{
    folder.Write("lists/u.m3u", "file:a.mp3\r\nfile:///C|/Music/f.mp3\r\nfile:///C:/Music/g.mp3\r\n"
                                "file://elsewhere.example/srv/h.mp3\r\nfile:///srv/a%20b.mp3\r\nplain.mp3\r\n");
    // The packet goes into out/, a sibling of lists/, so plain.mp3 is expected as
    // ../lists/plain.mp3.
    QDir().mkpath(folder.Path("out"));
    ASSERT_TRUE(ImportM3uToPacket(folder.Path("lists/u.m3u"), folder.Path("out/u.ovl")).Succeeded());
    const struct {
        const char* path;
        const char* expected;
    } imported[] = {
        {"file:a.mp3", "file:a.mp3"},
        {"old Windows drive", "file:///C|/Music/f.mp3"},
        {"Windows drive", "file:///C:/Music/g.mp3"},
        {"another machine", "file://elsewhere.example/srv/h.mp3"},
        {"this machine", "/srv/a b.mp3"},
        {"a relative path", "../lists/plain.mp3"},
    };
    const std::vector<Clip> clips = ClipsOf("out/u.ovl");
    ASSERT_EQ(clips.size(), std::size(imported));
    for (std::size_t i = 0; i < clips.size(); ++i)
        EXPECT_EQ(clips[i].path, imported[i].expected) << imported[i].path;

    // And back to a list in yet another folder.
    QDir().mkpath(folder.Path("other"));
    // Exporting into other/, also a sibling of lists/, writes ../lists/plain.mp3 back unchanged.
    // The kept URIs come back verbatim, and /srv/a b.mp3 stays an absolute path with its space
    // rather than a URI.
    ASSERT_TRUE(ExportPacketToM3u(folder.Path("out/u.ovl"), folder.Path("other/u.m3u"), ExportOptions{false, M3uForm::Plain})
                    .Succeeded());
    EXPECT_EQ(folder.Read("other/u.m3u"), "file:a.mp3\r\nfile:///C|/Music/f.mp3\r\nfile:///C:/Music/g.mp3\r\n"
                                          "file://elsewhere.example/srv/h.mp3\r\n/srv/a b.mp3\r\n../lists/plain.mp3\r\n");
}

// The titles carry a comma, Cyrillic text and a leading #, and one path starts with #. A round
// trip through a list beside the packet and through one two folders deeper must give back every
// path and title.
TEST_F(ConversionsTest, PacketToListToPacketKeepsPathsAndTitles)
{
    const QStringList original = {"1\\1.mid{}First", "sub/2.ogg{}Второй, с запятой", "/abs/3.wav{}#3 starts like a comment",
                                  "#4.mid{}Fourth", "http://radio/5{}Stream"};
    folder.Write("p.ovl", PacketBytes(original));
    // From elsewhere/deeper, relative paths must be written up to the packet's folder and rebased
    // again on import.
    for (const char* list : {"l.m3u", "elsewhere/deeper/l.m3u"}) {
        QDir().mkpath(QFileInfo(folder.Path(list)).absolutePath());
        ASSERT_TRUE(Export(list, false).Succeeded());
        ASSERT_TRUE(ImportM3uToPacket(folder.Path(list), folder.Path("back.ovl")).Succeeded());
        const std::vector<Clip> clips = ClipsOf("back.ovl");
        ASSERT_EQ(clips.size(), std::size_t(original.size())) << list;
        for (int i = 0; i < original.size(); ++i) {
            const QStringList parts = original[i].split("{}");
            // "#4.mid" beside the list is written "./#4.mid", the same file.
            EXPECT_EQ(QDir::cleanPath(clips[std::size_t(i)].path), QDir::cleanPath(parts[0])) << list;
            EXPECT_EQ(clips[std::size_t(i)].text, parts[1]) << list;
        }
    }
}

// Sheet times are minutes:seconds:frames at 75 frames a second, and packet times are seconds with
// two decimals. For example, 3599.99 s is 269999.25 frames, which lies between frames, and
// 12345.67 s needs more than 99 minutes.
TEST_F(ConversionsTest, BrakePacketToSheetToBrakePacketKeepsTitlesAndTimes)
{
    const std::vector<Clip> parts = {{"000000.00", "Opening", {}}, {"000012.50", "Второй \"час\"", {}},
                                     {"003599.99", "Late", {}}, {"012345.67", "Later", {}}};
    // The three strings fill [main] file, [file1] path and [file1] text, as the next test's
    // comment spells out. The text Concert becomes the sheet's TITLE.
    ASSERT_TRUE(WriteBrakePacketFile(folder.Path("b.ovl"), {"media\\concert.flac", "media\\concert.flac", "Concert"}, parts,
                                     WriteMode::ReplaceFile));
    QDir().mkpath(folder.Path("sheets"));
    ASSERT_TRUE(ExportBrakePacketToCue(folder.Path("b.ovl"), folder.Path("sheets/c.cue")).Succeeded());
    const QByteArray sheet = folder.Read("sheets/c.cue");
    // The sheet lies in sheets/, so the media path is written as ..\media\concert.flac, with the
    // backslash kept.
    EXPECT_TRUE(sheet.startsWith("TITLE \"Concert\"\r\nFILE \"..\\media\\concert.flac\" WAVE\r\n")) << sheet.constData();
    // 938 frames is 12 seconds (900 frames) plus 38 frames, so the sheet says 00:12:38.
    EXPECT_TRUE(sheet.contains("INDEX 01 00:12:38")) << "12.5 s is frame 937.5, rounded to 938";

    // A sheet naming a file above its folder reads as any other.
    QDir().mkpath(folder.Path("moved"));
    // moved/ and sheets/ are siblings, so the sheet's ..\media\concert.flac still names the same
    // file from the new packet and is expected unchanged.
    ASSERT_TRUE(ImportCueToPacket(folder.Path("sheets/c.cue"), folder.Path("moved/back.ovl")).Succeeded());
    const std::optional<Packet> back = ReadPacketFile(folder.Path("moved/back.ovl"));
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->isBrake);
    EXPECT_EQ(back->brakeFile, "..\\media\\concert.flac");
    EXPECT_EQ(GetProfileString(u"file1", u"text", folder.Path("moved/back.ovl")), "Concert");
    ASSERT_EQ(back->clips.size(), parts.size());
    for (std::size_t k = 0; k < parts.size(); ++k) {
        EXPECT_EQ(back->clips[k].text, parts[k].text);
        // The allowance is half a frame of rounding plus half a hundredth of packet rounding. For
        // 12.50 s: 938 frames is 12.5067 s, stored as 12.51, an error of 0.01, under 0.00667 +
        // 0.005 = 0.01167.
        EXPECT_LE(std::abs(back->clips[k].time.toDouble() - parts[k].time.toDouble()), 0.5 / 75 + 0.005) << k;
    }
    // The sheet written from the packet read back is the same sheet, byte for byte.
    ASSERT_TRUE(ExportBrakePacketToCue(folder.Path("moved/back.ovl"), folder.Path("sheets/again.cue")).Succeeded());
    // The times read back lie on whole frames, so writing the sheet again gives the same frames
    // and the same bytes.
    EXPECT_EQ(folder.Read("sheets/again.cue"), sheet);
}

TEST_F(ConversionsTest, TheEditorsBrakePacketComesBackFromItsSheet)
{
    // As the packet editor saves it: the media file's full path in [main] file, [file1] path
    // and [file1] text, times of hundredths.
    const QString media = folder.Write("Музыка/Live at the Hall.flac", "fLaC");
    // The expected file start pins the key order files, file, brakes. The media path is absolute,
    // so it needs no rebasing between folders.
    const QByteArray editors = ("[main]\nfiles=1\nfile=" + media + "\nbrakes=").toUtf8();
    const struct {
        const char* name;
        QStringList parts; // time{}title
        // On frames: 1.20 s is 90 frames, 252 s is 18900 frames and 3600.04 s is 270003 frames.
        // Between frames: 12.50 s is 937.5 frames and 99.99 s is 7499.25 frames.
        bool onFrames;     // every time a whole frame: the packet comes back byte for byte
    } cases[] = {
        {"times on frames", {"000000.00{}Intro", "000001.20{}Song \"one\"", "000252.00{}Второй", "003600.04{}Last"}, true},
        {"times between frames", {"000000.00{}Intro", "000012.50{}Half", "000099.99{}Late"}, false},
    };
    QDir().mkpath(folder.Path("sheets"));
    QDir().mkpath(folder.Path("back"));
    for (const auto& c : cases) {
        std::vector<Clip> parts;
        for (const QString& part : c.parts)
            parts.push_back({part.section("{}", 0, 0), part.section("{}", 1), {}});
        // The same editor.ovl, sheet and back packet are reused for each case; ReplaceFile means
        // no key from the previous case is left over.
        ASSERT_TRUE(WriteBrakePacketFile(folder.Path("editor.ovl"), {media, media, media}, parts, WriteMode::ReplaceFile));
        ASSERT_TRUE(folder.Read("editor.ovl").startsWith(editors)) << "the editor's key order";
        ASSERT_TRUE(ExportBrakePacketToCue(folder.Path("editor.ovl"), folder.Path("sheets/editor.cue")).Succeeded()) << c.name;
        const Outcome back = ImportCueToPacket(folder.Path("sheets/editor.cue"), folder.Path("back/editor.ovl"));
        ASSERT_TRUE(back.Succeeded()) << c.name << " " << int(back.problem.problem);
        const std::optional<Packet> read = ReadPacketFile(folder.Path("back/editor.ovl"));
        ASSERT_TRUE(read && read->isBrake) << c.name;
        EXPECT_EQ(read->brakeFile, media) << c.name;
        // The [file1] text went out as the sheet's title and must come back as the same media
        // path.
        EXPECT_EQ(GetProfileString(u"file1", u"text", folder.Path("back/editor.ovl")), media) << c.name;
        ASSERT_EQ(read->clips.size(), parts.size()) << c.name;
        for (std::size_t k = 0; k < parts.size(); ++k) {
            EXPECT_EQ(read->clips[k].text, parts[k].text) << c.name;
            // The allowance is one whole frame, 1/75 s, because between-frame times round once on
            // export and once more on import.
            EXPECT_LE(std::abs(read->clips[k].time.toDouble() - parts[k].time.toDouble()), 1.0 / 75)
                << c.name << " part " << k << ": within a frame";
        }
        // Only when every time is a whole frame does the round trip keep the exact hundredths, so
        // only then is a byte-for-byte comparison made.
        if (c.onFrames) {
            EXPECT_EQ(folder.Read("back/editor.ovl"), folder.Read("editor.ovl")) << c.name;
        }
    }
}

TEST_F(ConversionsTest, PacketToListToPacketAndBackAgainByteForByte)
{
    // A packet as the converter writes it, its list, and the packet and list read from them.
    folder.Write("media/a.ogg", "a");
    const QStringList clips = {"media/a.ogg{}Первый", "sub\\b.mid{}Second, \"quoted\"", "/srv/c.wav{}Third",
                               "http://radio/x{}Radio"};
    std::vector<Clip> written;
    for (const QString& clip : clips)
        written.push_back({{}, clip.section("{}", 1), clip.section("{}", 0, 0)});
    ASSERT_TRUE(WritePacketFile(folder.Path("p.ovl"), written, WriteMode::ReplaceFile));
    ASSERT_TRUE(Export("l.m3u", false).Succeeded());
    ASSERT_TRUE(ImportM3uToPacket(folder.Path("l.m3u"), folder.Path("p2.ovl")).Succeeded());
    // A packet written from a list must equal, byte for byte, the packet that list came from: same
    // key order, titles with comma and quotes, and paths as written.
    EXPECT_EQ(folder.Read("p2.ovl"), folder.Read("p.ovl"));
    // Default ExportOptions to an .m3u8 target must write the same bytes as the earlier extended
    // export without renaming.
    ASSERT_TRUE(ExportPacketToM3u(folder.Path("p2.ovl"), folder.Path("l2.m3u8"), {}).Succeeded());
    EXPECT_EQ(folder.Read("l2.m3u8"), folder.Read("l.m3u"));
}

// The sheet lies in album/ and the packet in the root, so FILE "album.flac" becomes
// album/album.flac in both [main] file and [file1] path. [file1] text is "PERFORMER - TITLE".
TEST_F(ConversionsTest, AHandMadeSheetBecomesABrakePacket)
{
    folder.Write("album/album.cue", "PERFORMER \"The Band\"\r\nTITLE \"The Album\"\r\nFILE \"album.flac\" WAVE\r\n"
                                    "  TRACK 01 AUDIO\r\n    TITLE \"Intro\"\r\n    INDEX 01 00:00:00\r\n"
                                    "  TRACK 02 AUDIO\r\n    INDEX 00 03:20:00\r\n    INDEX 01 03:21:50\r\n");
    const Outcome outcome = ImportCueToPacket(folder.Path("album/album.cue"), folder.Path("album.ovl"));
    ASSERT_TRUE(outcome.Succeeded());
    EXPECT_EQ(outcome.written, 2);
    const QString packet = folder.Path("album.ovl");
    EXPECT_EQ(GetProfileString(u"main", u"file", packet), "album/album.flac");
    EXPECT_EQ(GetProfileString(u"main", u"brakes", packet), "2");
    EXPECT_EQ(GetProfileString(u"file1", u"path", packet), "album/album.flac");
    EXPECT_EQ(GetProfileString(u"file1", u"text", packet), "The Band - The Album");
    EXPECT_EQ(GetProfileString(u"brake1", u"time", packet), "000000.00");
    EXPECT_EQ(GetProfileString(u"brake1", u"text", packet), "Intro");
    // INDEX 00 is ignored and INDEX 01 03:21:50 is used: 3·60 + 21 = 201 s plus 50/75 = 0.667 s
    // gives 201.67, written with six integer digits as 000201.67.
    EXPECT_EQ(GetProfileString(u"brake2", u"time", packet), "000201.67");
    EXPECT_EQ(GetProfileString(u"brake2", u"text", packet), "02") << "a track without a title is named by its number";
}

// With more than one FILE the sheet becomes a plain packet with one clip per file. The third FILE
// has no TRACK, yet still gives a clip, titled by its path as written with the backslash kept. The
// untitled second track is named 02.
TEST_F(ConversionsTest, ASheetOfSeveralFilesBecomesAPlainPacket)
{
    folder.Write("s.cue", "FILE \"01.wav\" WAVE\nTRACK 01 AUDIO\nTITLE \"One\"\nINDEX 01 00:00:00\n"
                          "FILE \"02.wav\" WAVE\nTRACK 02 AUDIO\nINDEX 01 00:00:00\nFILE \"sub\\03.wav\" WAVE\n");
    ASSERT_TRUE(ImportCueToPacket(folder.Path("s.cue"), folder.Path("p.ovl")).Succeeded());
    const std::vector<Clip> clips = ClipsOf("p.ovl");
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(clips[0].path, "01.wav");
    EXPECT_EQ(clips[0].text, "One");
    EXPECT_EQ(clips[1].text, "02");
    EXPECT_EQ(clips[2].path, "sub\\03.wav");
    EXPECT_EQ(clips[2].text, "sub\\03.wav");
}

TEST_F(ConversionsTest, RefusedSourcesWriteNothing)
{
    folder.Write("target.ovl", "[main]\nfiles=1\n[file1]\npath=keep.mid\n");
    const QByteArray before = folder.Read("target.ovl");
    // Both sources hold NUL bytes, and the list also holds a 0xFF byte, so neither reads as text.
    folder.Write("garbage.cue", QByteArray("\0\x01\x02\x03garbage", 11));
    folder.Write("garbage.m3u", QByteArray("a.mid\n\0\xFF", 8));
    // Each conversion runs while the array is built, before any check, so target.ovl is compared
    // only after all four refusals.
    const struct {
        Outcome outcome;
        Problem problem;
    } cases[] = {
        {ImportCueToPacket(folder.Path("garbage.cue"), folder.Path("target.ovl")), Problem::NotText},
        {ImportCueToPacket(folder.Path("missing.cue"), folder.Path("target.ovl")), Problem::SourceUnreadable},
        {ImportM3uToPacket(folder.Path("garbage.m3u"), folder.Path("target.ovl")), Problem::NotText},
        {ImportM3uToPacket(folder.Path("missing.m3u"), folder.Path("target.ovl")), Problem::SourceUnreadable},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.outcome.problem.problem, c.problem);
    EXPECT_EQ(folder.Read("target.ovl"), before);

    folder.Write("old.m3u", "old\r\n");
    // Without a [main] files count the file is not taken for a packet, even though it has a
    // [file1] section.
    folder.Write("nocount.ovl", "[file1]\npath=a.mid\n");
    folder.Write("plain.ovl", PacketBytes({"a.mid{}A"}));
    EXPECT_EQ(ExportPacketToM3u(folder.Path("nocount.ovl"), folder.Path("old.m3u"), {}).problem.problem, Problem::NotAPacket);
    EXPECT_EQ(ExportPacketToM3u(folder.Path("none.ovl"), folder.Path("old.m3u"), {}).problem.problem, Problem::SourceUnreadable);
    // A plain packet is refused as a sheet source; no new.cue is created, and old.m3u survives
    // both failed exports unchanged.
    EXPECT_EQ(ExportBrakePacketToCue(folder.Path("plain.ovl"), folder.Path("new.cue")).problem.problem, Problem::NotABrakePacket);
    EXPECT_FALSE(folder.Exists("new.cue"));
    EXPECT_EQ(folder.Read("old.m3u"), "old\r\n");
}

// A sheet numbers tracks from 01 to 99, so 100 parts cannot be held. Times must also rise and not
// be negative: 10 then 5 fails, and so does -1.
TEST_F(ConversionsTest, BrakePacketsThatNoSheetHolds)
{
    std::vector<Clip> many;
    for (int k = 0; k < 100; ++k)
        many.push_back({QString::number(k), "part", {}});
    const std::vector<Clip> unordered = {{"10", "b", {}}, {"5", "a", {}}};
    const std::vector<Clip> negative = {{"-1", "a", {}}};
    const struct {
        // References are enough because many, unordered and negative outlive the loop that reads
        // them.
        const std::vector<Clip>& parts;
        Problem problem;
    } cases[] = {{many, Problem::BrakeTooManyParts}, {unordered, Problem::BrakeBadTime}, {negative, Problem::BrakeBadTime}};
    for (const auto& c : cases) {
        // b.ovl is rewritten for each case, so each export sees only its own parts, and c.cue must
        // be absent after every refusal.
        ASSERT_TRUE(WriteBrakePacketFile(folder.Path("b.ovl"), {"a.wav", "a.wav", "a.wav"}, c.parts, WriteMode::ReplaceFile));
        EXPECT_EQ(ExportBrakePacketToCue(folder.Path("b.ovl"), folder.Path("c.cue")).problem.problem, c.problem);
        EXPECT_FALSE(folder.Exists("c.cue"));
    }
}

TEST_F(ConversionsTest, SourcesAreTold)
{
    folder.Write("plain.ovl", PacketBytes({"a.mid{}A"}));
    ASSERT_TRUE(WriteBrakePacketFile(folder.Path("BRAKE.OVL"), {"a.wav", "a.wav", "a.wav"}, {{"1", "x", {}}}, WriteMode::ReplaceFile));
    folder.Write("l.m3u", "a.mid\n");
    folder.Write("s.cue", "FILE a.wav WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n");
    folder.Write("bad.cue", "FILE a.wav WAVE\nTRACK 01 AUDIO\n");
    EXPECT_EQ(CheckSource(folder.Path("plain.ovl")).kind, SourceKind::Packet);
    // The uppercase BRAKE.OVL is still recognised, and it is told apart from a plain packet by its
    // brake content.
    EXPECT_EQ(CheckSource(folder.Path("BRAKE.OVL")).kind, SourceKind::BrakePacket) << "extensions in any case";
    EXPECT_EQ(CheckSource(folder.Path("l.m3u")).kind, SourceKind::M3uList);
    EXPECT_EQ(CheckSource(folder.Path("s.cue")).kind, SourceKind::CueSheet);
    const SourceCheck bad = CheckSource(folder.Path("bad.cue"));
    EXPECT_EQ(bad.problem.problem, Problem::CueBadTime);
    EXPECT_EQ(bad.problem.line, 2);
}

TEST_F(ConversionsTest, RefusalsWriteNothing)
{
    folder.Write("plain.ovl", PacketBytes({"a.mid{}A"}));
    folder.Write("l.m3u", "a.mid\r\n");
    folder.Write("s.cue", "FILE a.wav WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n");
    // The [file1] path is empty, so the brake packet has no media file.
    folder.Write("nofile.ovl", "[main]\nfiles=1\nbrakes=1\n[file1]\npath=\n[brake1]\ntime=0\ntext=A\n");
    folder.Write("abc.ovl", "[main]\nfiles=1\nfile=a.wav\nbrakes=2\n[brake1]\ntime=0\ntext=A\n[brake2]\ntime=abc\ntext=B\n");
    folder.Write("long.m3u", "#EXTM3U\na.mid\n#EXTINF:1," + QByteArray(2048, 't') + "\nb.mid\n");
    folder.Write("longpath.m3u", "a.mid\n" + QByteArray(2048, 'p') + ".mid\n");
    folder.Write("ctrlz.m3u", "a.mp3\r\nb\x1a.mp3\r\nc.mp3\r\n\x1a");
    folder.Write("ctrlz.cue", "FILE a.wav WAVE\rTRACK 01 AUDIO\rTITLE \"\x1a\"\rINDEX 01 00:00:00\r");
    QDir().mkpath(folder.Path("folder.m3u"));
    // Named pipes are not regular files and must be refused as such, whether named as a list or as
    // a packet.
    ASSERT_EQ(mkfifo(QFile::encodeName(folder.Path("pipe.m3u")).constData(), 0600), 0);
    ASSERT_EQ(mkfifo(QFile::encodeName(folder.Path("pipe.ovl")).constData(), 0600), 0);
    const QString target = folder.Path("target.ovl");
    // Each conversion is wrapped in a lambda, so it runs in the loop below in array order. A line
    // of 0 means the problem is tied to no line.
    const struct {
        const char* name;
        std::function<Outcome()> convert;
        Problem problem;
        int line;
    } cases[] = {
        {"a list onto itself", [&] { return ImportM3uToPacket(folder.Path("l.m3u"), folder.Path("l.m3u")); }, Problem::SameSourceAndTarget, 0},
        {"a list onto itself, spelled otherwise", [&] { return ImportM3uToPacket(folder.Path("l.m3u"), folder.Path("./l.m3u")); },
         Problem::SameSourceAndTarget, 0},
        {"export onto its source", [&] { return ExportPacketToM3u(folder.Path("plain.ovl"), folder.Path("plain.ovl"), {}); },
         Problem::SameSourceAndTarget, 0},
        {"a list named .ovl onto itself", [&] {
             // The source has the .ovl extension yet holds a list. It is written only when this
             // case runs.
             folder.Write("list.ovl", "a.mid\n");
             // sub/../list.ovl names the same file even though sub does not exist, and it is still
             // refused as the source itself.
             return ImportM3uToPacket(folder.Path("list.ovl"), folder.Path("sub/../list.ovl"));
         }, Problem::SameSourceAndTarget, 0},
        {"a sheet onto itself", [&] { return ImportCueToPacket(folder.Path("s.cue"), folder.Path("s.cue")); }, Problem::SameSourceAndTarget, 0},
        {"a list as .txt", [&] { return ExportPacketToM3u(folder.Path("plain.ovl"), folder.Path("out.txt"), {}); }, Problem::TargetExtension, 0},
        {"a packet as .m3u", [&] { return ImportM3uToPacket(folder.Path("l.m3u"), folder.Path("out.m3u")); }, Problem::TargetExtension, 0},
        {"a sheet as .ovl", [&] { return ExportBrakePacketToCue(folder.Path("abc.ovl"), folder.Path("out.ovl")); }, Problem::TargetExtension, 0},
        {"a brake packet without its file", [&] { return ExportBrakePacketToCue(folder.Path("nofile.ovl"), folder.Path("out.cue")); },
         Problem::BrakeWithoutFile, 0},
        {"a time that is no number", [&] { return ExportBrakePacketToCue(folder.Path("abc.ovl"), folder.Path("out.cue")); },
         Problem::BrakeTimeNotANumber, 0},
        {"a title longer than a packet holds", [&] { return ImportM3uToPacket(folder.Path("long.m3u"), target); }, Problem::ValueTooLong, 3},
        {"a path longer than a packet holds", [&] { return ImportM3uToPacket(folder.Path("longpath.m3u"), target); }, Problem::ValueTooLong, 2},
        {"a Ctrl-Z inside a list", [&] { return ImportM3uToPacket(folder.Path("ctrlz.m3u"), target); }, Problem::NotText, 2},
        {"a Ctrl-Z inside a sheet", [&] { return ImportCueToPacket(folder.Path("ctrlz.cue"), target); }, Problem::NotText, 3},
        {"a folder", [&] { return ImportM3uToPacket(folder.Path("folder.m3u"), target); }, Problem::NotARegularFile, 0},
        {"a named pipe as list", [&] { return ImportM3uToPacket(folder.Path("pipe.m3u"), target); }, Problem::NotARegularFile, 0},
        {"a named pipe as packet", [&] { return ExportPacketToM3u(folder.Path("pipe.ovl"), folder.Path("out.m3u"), {}); },
         Problem::NotARegularFile, 0},
        {"a device", [&] {
             // The link has a .cue name but resolves to a device, which must be refused as not a
             // regular file.
             EXPECT_EQ(symlink("/dev/zero", QFile::encodeName(folder.Path("zero.cue")).constData()), 0);
             return ImportCueToPacket(folder.Path("zero.cue"), target);
         }, Problem::NotARegularFile, 0},
    };
    for (const auto& c : cases) {
        const Outcome outcome = c.convert();
        EXPECT_EQ(outcome.problem.problem, c.problem) << c.name;
        EXPECT_EQ(outcome.problem.line, c.line) << c.name;
    }
    // No refused conversion may leave a target behind, and the two sources aimed at themselves
    // keep their contents.
    for (const char* written : {"target.ovl", "out.txt", "out.m3u", "out.ovl", "out.cue"})
        EXPECT_FALSE(folder.Exists(written)) << written;
    EXPECT_EQ(folder.Read("l.m3u"), "a.mid\r\n");
    EXPECT_EQ(folder.Read("list.ovl"), "a.mid\n");
}

// Three spellings name media/song.mid. The file moves once, and each clip's line keeps its own
// spelling with only the name replaced, so renamed is 2, one per file.
TEST_F(ConversionsTest, ClipsNamingOneFileAllFollowItsRename)
{
    folder.Write("media/song.mid", "song");
    folder.Write("media/other.mid", "other");
    folder.Write("p.ovl", PacketBytes({"media/song.mid{}Song.mid", "media\\song.mid{}A second title",
                                       "./media/../media/song.mid{}Third", "media/other.mid{}Other.mid"}));
    const Outcome outcome = Export("l.m3u", true, M3uForm::Plain);
    ASSERT_TRUE(outcome.Succeeded());
    EXPECT_EQ(outcome.renamed, 2) << "each file once";
    EXPECT_EQ(folder.Read("media/Song.mid"), "song");
    EXPECT_EQ(folder.Read("media/Other.mid"), "other");
    EXPECT_EQ(folder.Read("l.m3u"), "media/Song.mid\r\nmedia\\Song.mid\r\n./media/../media/Song.mid\r\nmedia/Other.mid\r\n")
        << "every clip names the renamed file";
}

// 1000 clips give one progress report per batch rather than per clip: fewer than 10 calls, pairs
// never going backwards, and a last report of (1000, 1000).
TEST_F(ConversionsTest, ProgressIsToldUpToTheLastClip)
{
    QStringList clips;
    for (int i = 1; i <= 1000; ++i)
        clips << QStringLiteral("%1.mid{}Clip %1").arg(i);
    folder.Write("p.ovl", PacketBytes(clips));
    std::vector<std::pair<int, int>> told;
    const Outcome outcome = ExportPacketToM3u(folder.Path("p.ovl"), folder.Path("l.m3u"), {},
                                              [&](int done, int total) { told.emplace_back(done, total); });
    ASSERT_TRUE(outcome.Succeeded());
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), std::make_pair(1000, 1000));
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_LT(told.size(), 10u) << "not once a clip";
}

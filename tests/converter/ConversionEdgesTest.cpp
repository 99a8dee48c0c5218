// Conversions at their edges: sheets that fit no packet, renames that keep each file in its
// folder and take every clip naming it along, values that grow past what a packet reads
// back, round trips of empty paths and titles, sources and targets of the wrong kind, and
// the counts in the done message.
#include "ConverterFiles.h"

#include "conversion/Conversions.h"
#include "conversion/DoneTexts.h"
#include "playlist/PlaylistFiles.h"
#include "profile/Profile.h"

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace ovantis;
using namespace ovantis::converter;
using namespace ovantis::test;

namespace {

// Each test gets its own ConverterFolder. ClipsOf returns an empty list for an unreadable packet,
// so size assertions fail cleanly instead of indexing nothing.
class ConversionEdgesTest : public testing::Test {
protected:
    ConverterFolder folder;

    std::vector<Clip> ClipsOf(const QString& packet) const
    {
        const std::optional<Packet> read = ReadPacketFile(folder.Path(packet));
        return read ? read->clips : std::vector<Clip>();
    }
};

} // namespace

TEST_F(ConversionEdgesTest, SeveralFilesOneOfThemHoldingSeveralTracksIsRefused)
{
    // There are two FILE entries and the first holds two tracks, a layout the importer refuses
    // without writing a packet.
    folder.Write("mixed.cue", "FILE \"one.flac\" WAVE\n  TRACK 01 AUDIO\n    TITLE \"T1\"\n    INDEX 01 00:00:00\n"
                              "  TRACK 02 AUDIO\n    TITLE \"T2\"\n    INDEX 01 03:00:00\n"
                              "FILE \"two.flac\" WAVE\n  TRACK 03 AUDIO\n    TITLE \"T3\"\n    INDEX 01 00:00:00\n");
    const Outcome mixed = ImportCueToPacket(folder.Path("mixed.cue"), folder.Path("mixed.ovl"));
    EXPECT_EQ(mixed.problem.problem, Problem::CueFilesWithSeveralTracks);
    EXPECT_FALSE(folder.Exists("mixed.ovl"));

    // A track per file, its gap appended to the file before: a clip per file, none lost.
    folder.Write("gaps.cue", "FILE \"one.flac\" WAVE\n  TRACK 01 AUDIO\n    TITLE \"T1\"\n    INDEX 01 00:00:00\n"
                             "  TRACK 02 AUDIO\n    TITLE \"T2\"\n    INDEX 00 03:00:00\n"
                             "FILE \"two.flac\" WAVE\n    INDEX 01 00:00:00\n");
    // Track 02 has only INDEX 00 in one.flac and starts at INDEX 01 in two.flac, so its clip takes
    // that file and its title.
    const Outcome gaps = ImportCueToPacket(folder.Path("gaps.cue"), folder.Path("gaps.ovl"));
    ASSERT_TRUE(gaps.Succeeded());
    const std::vector<Clip> clips = ClipsOf("gaps.ovl");
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0].text, "T1");
    EXPECT_EQ(clips[1].text, "T2");
    EXPECT_EQ(clips[1].path, "two.flac");
}

TEST_F(ConversionEdgesTest, ARenamedFileStaysInItsFolderAndThePacketFollowsIt)
{
    // Packets made here, on Windows (CR LF) and by an editor that marks UTF-8: only the
    // changed value differs afterwards, every other byte stays.
    const struct {
        const char* start; // what the file begins with
        const char* end;   // its line end
    } forms[] = {{"", "\n"}, {"", "\r\n"}, {"\xEF\xBB\xBF", "\r\n"}};
    for (const auto& form : forms) {
        // packet(path) builds the same packet in the current form, with every "\n" replaced by the
        // form's line end, so the expected bytes after the rename differ from the original only in
        // the path.
        const auto packet = [&](const char* path) {
            QByteArray bytes = QByteArray(form.start) + "; my packet\n[main]\nfiles=1\n[file1]\npath=" + path + "\ntext=Track One\n";
            return bytes.replace("\n", form.end);
        };
        // The clip file is written again on each round, because the previous round's rename moved
        // it away.
        folder.Write("album/x.mp3", "x");
        folder.Write("album/p.ovl", packet("x.mp3"));
        const Outcome outcome =
            ExportPacketToM3u(folder.Path("album/p.ovl"), folder.Path("l.m3u"), ExportOptions{true, M3uForm::Plain});
        ASSERT_TRUE(outcome.Succeeded());
        EXPECT_EQ(outcome.renamed, 1);
        EXPECT_EQ(folder.Read("album/Track One"), "x") << "renamed beside the original";
        EXPECT_FALSE(folder.Exists("Track One")) << "not moved into the list's folder";
        // The list names the file relative to the list's own folder and ends the line with CR LF,
        // whatever the packet's own line end.
        EXPECT_EQ(folder.Read("l.m3u"), "album/Track One\r\n");
        EXPECT_EQ(folder.Read("album/p.ovl"), packet("Track One"))
            << "the packet names the file where it is now, its other bytes as they were";
        const std::vector<Clip> clips = ClipsOf("album/p.ovl");
        ASSERT_EQ(clips.size(), 1u);
        EXPECT_TRUE(QFileInfo::exists(folder.Path("album/" + clips[0].path)));
        // The renamed file is removed so that the next round's rename to the same name finds the
        // place free.
        QFile::remove(folder.Path("album/Track One"));
    }
}

TEST_F(ConversionEdgesTest, EveryClipNamingTheRenamedFileFollowsItHoweverItIsSpelled)
{
    folder.Write("sub/s.mp3", "s");
    // lnk is a symbolic link to sub, so "lnk/s.mp3" and "sub/s.mp3" name the same file.
    ASSERT_EQ(symlink("sub", QFile::encodeName(folder.Path("lnk")).constData()), 0);
    const QString absolute = folder.Write("dir/a.mp3", "a");
    // Each entry has the form path{}title; the absolute path and "dir/a.mp3" both name dir/a.mp3.
    folder.Write("p.ovl", PacketBytes({absolute + "{}Absolute first", "lnk/s.mp3{}Song", "sub/s.mp3{}Other title",
                                       "dir/a.mp3{}Named"}));
    const Outcome outcome = ExportPacketToM3u(folder.Path("p.ovl"), folder.Path("l.m3u"), ExportOptions{true, M3uForm::Plain});
    ASSERT_TRUE(outcome.Succeeded());
    // Four clips name only two files, so the count of 2 is a count of files, not of clips.
    EXPECT_EQ(outcome.renamed, 2);
    EXPECT_EQ(folder.Read("sub/Song"), "s");
    EXPECT_EQ(folder.Read("dir/Named"), "a");
    const QList<QByteArray> lines = folder.Read("l.m3u").split('\n');
    // split yields four lines plus the empty piece after the last line end, which makes five.
    ASSERT_EQ(lines.size(), 5);
    // The clip given with an absolute path stays absolute in the list, now naming dir/Named.
    EXPECT_EQ(lines[0], (folder.Path("dir/Named") + "\r").toUtf8());
    // Each clip keeps its own spelling of the folder; only the file name changes.
    EXPECT_EQ(lines[1], "lnk/Song\r");
    EXPECT_EQ(lines[2], "sub/Song\r");
    EXPECT_EQ(lines[3], "dir/Named\r");
    // Every clip in the rewritten packet, resolved from the folder, must name a file that exists.
    for (const Clip& clip : ClipsOf("p.ovl"))
        EXPECT_TRUE(QFileInfo::exists(QDir(folder.Folder()).absoluteFilePath(clip.path))) << clip.path.toStdString();
}

TEST_F(ConversionEdgesTest, ValuesAreMeasuredAsTheyAreWritten)
{
    // The name fits in x, but rebasing it from x to y/z adds leading parts that push it past a
    // packet's length limit.
    const QByteArray name = QByteArray(2040, 'n') + ".mid"; // 2044 characters: fits where it is
    folder.Write("x/l.m3u", name + "\n");
    folder.Write("x/p.ovl", PacketBytes({QString::fromLatin1(name) + "{}T"}));
    folder.Write("x/brake.ovl", "[main]\nfiles=1\nfile=" + name + "\nbrakes=1\n[brake1]\ntime=0\ntext=A\n");
    QDir().mkpath(folder.Path("y/z"));
    // Performer and title are 1500 characters each; neither is too long alone, but the two joined
    // into one value are.
    folder.Write("heading.cue", "PERFORMER \"" + QByteArray(1500, 'p') + "\"\nTITLE \"" + QByteArray(1500, 't')
                                    + "\"\nFILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
    const struct {
        const char* name;
        std::function<Outcome()> convert;
        const char* target;
    } cases[] = {
        {"a list path rebased for the packet", [&] { return ImportM3uToPacket(folder.Path("x/l.m3u"), folder.Path("y/z/p.ovl")); }, "y/z/p.ovl"},
        {"a packet path rebased for the list", [&] {
             return ExportPacketToM3u(folder.Path("x/p.ovl"), folder.Path("y/z/l.m3u"), ExportOptions{});
         }, "y/z/l.m3u"},
        {"a brake file rebased for the sheet", [&] { return ExportBrakePacketToCue(folder.Path("x/brake.ovl"), folder.Path("y/z/s.cue")); }, "y/z/s.cue"},
        {"performer and title joined", [&] { return ImportCueToPacket(folder.Path("heading.cue"), folder.Path("h.ovl")); }, "h.ovl"},
    };
    // Every case must report ValueTooLong and leave no target file behind.
    for (const auto& c : cases) {
        EXPECT_EQ(c.convert().problem.problem, Problem::ValueTooLong) << c.name;
        EXPECT_FALSE(folder.Exists(c.target)) << c.name;
    }
    // The same values where nothing lengthens them are taken whole.
    ASSERT_TRUE(ImportM3uToPacket(folder.Path("x/l.m3u"), folder.Path("x/back.ovl")).Succeeded());
    // The same 2044-character path, imported into a packet in its own folder, comes back
    // unchanged.
    EXPECT_EQ(ClipsOf("x/back.ovl").at(0).path, QString::fromLatin1(name));
}

TEST_F(ConversionEdgesTest, APacketThroughAListAndBackKeepsEmptyTitlesAndRefusesClipsWithoutAFile)
{
    // The middle clip has an empty title, which must survive the trip through the list and back.
    folder.Write("p.ovl", PacketBytes({"a.mid{}A", "b.mid{}", "c.mid{}C"}));
    ASSERT_TRUE(ExportPacketToM3u(folder.Path("p.ovl"), folder.Path("l.m3u"), ExportOptions{}).Succeeded());
    ASSERT_TRUE(ImportM3uToPacket(folder.Path("l.m3u"), folder.Path("back.ovl")).Succeeded());
    const std::vector<Clip> back = ClipsOf("back.ovl");
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[1].path, "b.mid");
    EXPECT_EQ(back[1].text, "") << "an empty title comes back empty";
    EXPECT_EQ(back[2].text, "C");

    // A list of another player: "#EXTINF" without a title, and none at all, title by the path.
    folder.Write("other.m3u", "#EXTM3U\n#EXTINF:123\nd.mid\ne.mid\n");
    ASSERT_TRUE(ImportM3uToPacket(folder.Path("other.m3u"), folder.Path("other.ovl")).Succeeded());
    const std::vector<Clip> other = ClipsOf("other.ovl");
    ASSERT_EQ(other.size(), 2u);
    // Both titles fall back to the path: one line had an #EXTINF without a title and the other had
    // none.
    EXPECT_EQ(other[0].text, "d.mid");
    EXPECT_EQ(other[1].text, "e.mid");

    // file2 has a title but no path, so the export refuses with ClipWithoutPath and writes no
    // list.
    folder.Write("gap.ovl", "[main]\nfiles=3\n[file1]\npath=a.mid\ntext=A\n[file2]\ntext=No file\n[file3]\npath=c.mid\ntext=C\n");
    const Outcome gap = ExportPacketToM3u(folder.Path("gap.ovl"), folder.Path("gap.m3u"), ExportOptions{});
    EXPECT_EQ(gap.problem.problem, Problem::ClipWithoutPath);
    EXPECT_FALSE(folder.Exists("gap.m3u"));
}

TEST_F(ConversionEdgesTest, SourcesAndTargetsOfTheWrongKindAreRefused)
{
    folder.Write("p.ovl", PacketBytes({"a.mid{}A"}));
    folder.Write("l.m3u", "a.mid\n");
    folder.Write("s.cue", "FILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
    folder.Write("precious.txt", "precious");
    // Each target is a link to an existing file, a link to nothing, or a named pipe; none is a
    // regular file, so writing through it must be refused.
    ASSERT_EQ(symlink("precious.txt", QFile::encodeName(folder.Path("tgt.m3u")).constData()), 0);
    ASSERT_EQ(symlink("precious.txt", QFile::encodeName(folder.Path("tgt.ovl")).constData()), 0);
    ASSERT_EQ(symlink("nowhere.txt", QFile::encodeName(folder.Path("dangling.m3u")).constData()), 0);
    ASSERT_EQ(mkfifo(QFile::encodeName(folder.Path("fifo.m3u")).constData(), 0600), 0);
    const struct {
        const char* name;
        std::function<Outcome()> convert;
        Problem problem;
    } cases[] = {
        {"a packet imported as a list", [&] { return ImportM3uToPacket(folder.Path("p.ovl"), folder.Path("q.ovl")); }, Problem::SourceExtension},
        {"a list imported as a sheet", [&] { return ImportCueToPacket(folder.Path("l.m3u"), folder.Path("q.ovl")); }, Problem::SourceExtension},
        {"a list exported as a packet", [&] { return ExportPacketToM3u(folder.Path("l.m3u"), folder.Path("q.m3u"), {}); }, Problem::SourceExtension},
        {"a sheet exported as a brake packet", [&] { return ExportBrakePacketToCue(folder.Path("s.cue"), folder.Path("q.cue")); },
         Problem::SourceExtension},
        {"a list target linked to another file", [&] { return ExportPacketToM3u(folder.Path("p.ovl"), folder.Path("tgt.m3u"), {}); },
         Problem::TargetNotRegularFile},
        {"a packet target linked to another file", [&] { return ImportM3uToPacket(folder.Path("l.m3u"), folder.Path("tgt.ovl")); },
         Problem::TargetNotRegularFile},
        {"a link to nothing", [&] { return ExportPacketToM3u(folder.Path("p.ovl"), folder.Path("dangling.m3u"), {}); },
         Problem::TargetNotRegularFile},
        {"a named pipe", [&] { return ExportPacketToM3u(folder.Path("p.ovl"), folder.Path("fifo.m3u"), {}); }, Problem::TargetNotRegularFile},
    };
    // The wrong source extensions are caught before anything is written, and so are the targets
    // that are not regular files.
    for (const auto& c : cases)
        EXPECT_EQ(c.convert().problem.problem, c.problem) << c.name;
    // The file behind the links is untouched, and no file appears at a q target or behind the
    // dangling link.
    EXPECT_EQ(folder.Read("precious.txt"), "precious");
    EXPECT_FALSE(folder.Exists("q.ovl"));
    EXPECT_FALSE(folder.Exists("q.m3u"));
    EXPECT_FALSE(folder.Exists("q.cue"));
    EXPECT_FALSE(folder.Exists("nowhere.txt"));
}

TEST(DoneTextTest, CountsAgreeWithTheirNumbers)
{
    // Builds an Outcome with only the written and renamed counts set, leaving the problem and the
    // last field at their defaults.
    const auto done = [](WrittenKind kind, int written, int renamed, bool renaming, bool russian) {
        return DoneText(kind, QStringLiteral("x"), Outcome{{}, written, renamed, {}}, renaming, russian);
    };
    const struct {
        WrittenKind kind;
        int written, renamed;
        bool renaming, russian;
        const char* text;
    } cases[] = {
        {WrittenKind::PacketClips, 1, 0, false, false, "Wrote x: 1 part or clip."},
        {WrittenKind::PacketClips, 2, 0, false, false, "Wrote x: 2 parts or clips."},
        {WrittenKind::ListClips, 1, 1, true, false, "Wrote x: 1 clip, 1 clip file renamed."},
        {WrittenKind::ListClips, 0, 0, true, false, "Wrote x: 0 clips, 0 clip files renamed."},
        {WrittenKind::SheetTracks, 1, 0, false, false, "Wrote x: 1 track."},
        {WrittenKind::SheetTracks, 12, 0, false, false, "Wrote x: 12 tracks."},
        {WrittenKind::ListClips, 1, 1, true, true, "Записан файл x: 1 клип, переименован 1 файл клипа."},
        {WrittenKind::ListClips, 3, 3, true, true, "Записан файл x: 3 клипа, переименовано 3 файла клипов."},
        {WrittenKind::ListClips, 11, 21, true, true, "Записан файл x: 11 клипов, переименован 21 файл клипа."},
        {WrittenKind::SheetTracks, 21, 0, false, true, "Записан файл x: 21 дорожка."},
        {WrittenKind::SheetTracks, 5, 0, false, true, "Записан файл x: 5 дорожек."},
        {WrittenKind::PacketClips, 2, 0, false, true, "Записан файл x: 2 части или клипа."},
        {WrittenKind::PacketClips, 112, 0, false, true, "Записан файл x: 112 частей или клипов."},
    };
    // The English cases cover singular and plural. The Russian cases cover counts ending in 1 (1,
    // 21), in 2 to 4 (2, 3), and all others (5, 11, 112), with each count choosing its own word
    // form.
    for (const auto& c : cases)
        EXPECT_EQ(done(c.kind, c.written, c.renamed, c.renaming, c.russian), QString::fromUtf8(c.text)) << c.text;
}

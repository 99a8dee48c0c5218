// The m3u and CUE readers and writers on hand-made files in the formats' common forms,
// and on hostile ones.
#include "formats/CueSheet.h"
#include "formats/M3uList.h"
#include "formats/Rebase.h"
#include "formats/TextEncoding.h"

#include <QStringList>
#include <QSysInfo>

#include <cmath>

#include <gtest/gtest.h>

using namespace ovantis::converter;

namespace {

// Gathers each entry's path in reading order, so that a whole reading can be compared with one
// expected QStringList.
QStringList Paths(const ListReading& reading)
{
    QStringList paths;
    for (const ListEntry& entry : reading.entries)
        paths << entry.path;
    return paths;
}

// This is the same walk as Paths, but for titles; an entry without a title adds an empty string,
// which keeps the two lists index-aligned, as the {"", ""} expectations rely on.
QStringList Titles(const ListReading& reading)
{
    QStringList titles;
    for (const ListEntry& entry : reading.entries)
        titles << entry.title;
    return titles;
}

} // namespace

TEST(M3uTest, CommentsAndEmptyLinesAreNoClipsAndExtinfGivesTheNextClipItsTitle)
{
    // Each case is one whole list file with the paths and titles it must give, and every case must
    // read with no problem. The cases cover CR LF, LF and lone CR line ends, byte order marks even
    // at the start of joined lists, a comma inside a quoted EXTINF attribute that does not end it,
    // and Windows-1251 and UTF-8 bytes that give the same text.
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList paths;
        QStringList titles;
    } cases[] = {
        {"plain, CR LF", "1\\1.mid\r\n1\\2.mid\r\n", {"1\\1.mid", "1\\2.mid"}, {"", ""}},
        {"extended, as players write it",
         "#EXTM3U\n#EXTINF:123,Sample artist - Sample title\nC:\\Music\\track.mp3\n\n"
         "#EXTINF:-1 tvg-name=\"a, b\",Radio\nhttp://example.org/stream\n",
         {"C:\\Music\\track.mp3", "http://example.org/stream"}, {"Sample artist - Sample title", "Radio"}},
        {"comments, blanks and other directives", "#EXTM3U\n# a comment\n   \n#EXTVLCOPT:start-time=3\nsong.ogg\r",
         {"song.ogg"}, {""}},
        {"a title belongs to the next clip only", "#EXTINF:5,One\na.wav\nb.wav\n", {"a.wav", "b.wav"}, {"One", ""}},
        {"old Mac line ends and a byte order mark", "\xEF\xBB\xBF" "a.wav\rb.wav", {"a.wav", "b.wav"}, {"", ""}},
        {"lists joined with their byte order marks", "\xEF\xBB\xBF" "a.wav\n\xEF\xBB\xBF" "#EXTM3U\n\xEF\xBB\xBF" "b.wav\n",
         {"a.wav", "b.wav"}, {"", ""}},
        {"Windows-1251", "#EXTINF:1,\xCF\xE5\xF1\xED\xFF\n\xEF\xE5\xF1\xED\xFF.mp3\n", {"песня.mp3"}, {"Песня"}},
        {"UTF-8", "#EXTINF:1,Песня\nпесня.mp3\n", {"песня.mp3"}, {"Песня"}},
        {"empty", "", {}, {}},
        {"header only", "#EXTM3U\r\n", {}, {}},
    };
    // The case name is streamed into each failure, because all cases share the same three checks.
    for (const auto& c : cases) {
        const ListReading reading = ReadM3u(c.bytes);
        EXPECT_EQ(reading.problem.problem, Problem::None) << c.name;
        EXPECT_EQ(Paths(reading), c.paths) << c.name;
        EXPECT_EQ(Titles(reading), c.titles) << c.name;
    }
}

TEST(M3uTest, BinaryBytesAndTooManyClipsAreRefused)
{
    // The length 9 is given explicitly because the const char* constructor would stop at the
    // embedded NUL; that NUL after a valid first line still makes the whole list NotText.
    EXPECT_EQ(ReadM3u(QByteArray("a.mid\n\0\x01\x02", 9)).problem.problem, Problem::NotText);
    // As a plain C string this stops before its first zero byte, so the refusal here comes from
    // the control bytes alone.
    EXPECT_EQ(ReadM3u("\x7F" "ELF\x02\x01\x01\x00").problem.problem, Problem::NotText);

    QByteArray many;
    // The loop runs kMaxListEntries + 1 times, one clip over the limit.
    for (std::size_t i = 0; i <= kMaxListEntries; ++i)
        many += "c.mid\n";
    const ListReading reading = ReadM3u(many);
    EXPECT_EQ(reading.problem.problem, Problem::TooManyClips);
    // The problem line is the first clip over the limit, and with one clip per line that is
    // kMaxListEntries + 1. A refusal comes with no entries at all.
    EXPECT_EQ(reading.problem.line, int(kMaxListEntries) + 1);
    EXPECT_TRUE(reading.entries.empty());
    // Each "c.mid\n" is 6 bytes, so chopping 6 drops exactly one clip and leaves the list at the
    // limit, which must then read in full.
    many.chop(6);
    EXPECT_EQ(ReadM3u(many).entries.size(), kMaxListEntries) << "exactly a packet's worth is fine";
}

TEST(M3uTest, WrittenListsReadBackAsWritten)
{
    // These entries exercise the writer: a path starting with '#' would read back as a comment,
    // and the entry with an empty path has nothing to write.
    const std::vector<ListEntry> entries = {
        {"1\\1.mid", "First"}, {"#hash.mid", "Starts like a comment"}, {"", "No file"}, {"/abs/Песня.ogg", "Песня, \"quoted\""}};
    // The plain form writes CR LF line ends and no titles, skips the empty path and puts "./"
    // before the '#' path; a relative path otherwise keeps its backslashes.
    EXPECT_EQ(WriteM3u(entries, M3uForm::Plain), QByteArray("1\\1.mid\r\n./#hash.mid\r\n/abs/Песня.ogg\r\n"));
    const QByteArray extended = WriteM3u(entries, M3uForm::Extended);
    // The extended form opens with #EXTM3U and gives each clip an EXTINF line with duration -1.
    EXPECT_TRUE(extended.startsWith("#EXTM3U\r\n#EXTINF:-1,First\r\n1\\1.mid\r\n"));
    const ListReading back = ReadM3u(extended);
    EXPECT_EQ(Paths(back), QStringList({"1\\1.mid", "./#hash.mid", "/abs/Песня.ogg"}));
    // Every title comes back, including one with a comma and quotes, because the title is
    // everything after the comma that ends the duration.
    EXPECT_EQ(Titles(back), QStringList({"First", "Starts like a comment", "Песня, \"quoted\""}));
}

TEST(RebaseTest, RelativePathsNameTheSameFileFromTheNewFolder)
{
    // Each case names path from the folder from and expects the same file named from the folder
    // to. A path that is already absolute, a drive path, a URL or any file: form comes back
    // unchanged.
    const struct {
        const char* path;
        const char* from;
        const char* to;
        const char* expected;
    } cases[] = {
        {"1\\1.mid", "/m/", "/m/", "1\\1.mid"},
        {"./a.mid", "/m", "/m/", "./a.mid"},
        {"1\\1.mid", "/m/", "/m/out/", "..\\1\\1.mid"},
        {"1/1.mid", "/m/", "/other/", "../m/1/1.mid"},
        {"../shared/a.mid", "/m/lists/", "/m/", "shared/a.mid"},
        {"/abs/a.mid", "/m/", "/x/", "/abs/a.mid"},
        {"C:\\Music\\a.mid", "/m/", "/x/", "C:\\Music\\a.mid"},
        {"http://example.org/a.mp3", "/m/", "/x/", "http://example.org/a.mp3"},
        {"file:a.mp3", "/m/lists/", "/m/out/", "file:a.mp3"},
        {"FILE:sub/a.mp3", "/m/lists/", "/m/out/", "FILE:sub/a.mp3"},
        {"file:///C|/Music/f.mp3", "/m/lists/", "/m/out/", "file:///C|/Music/f.mp3"},
        {"", "/m/", "/x/", ""},
    };
    // "..\\1\\1.mid" climbs from /m/out/ back to /m/ and keeps the path's backslashes, and
    // "../shared" from /m/lists/ resolves to shared/ under /m/. "/m" and "/m/" count as the same
    // folder, and a leading "./" is kept.
    for (const auto& c : cases)
        EXPECT_EQ(RebasePath(QString::fromUtf8(c.path), c.from, c.to), c.expected) << c.path << " " << c.to;
    // A single letter before "://" is treated as a drive, so this is not a URL.
    EXPECT_FALSE(IsUrl(u"C://x"));
}

TEST(RebaseTest, FileUrlsOfThisMachineAreLocalFilesAndOthersStayUrls)
{
    // The host name is read at run time, so the cases that use it check that this machine's own
    // name, in any letter case, makes a file URL local.
    const QString host = QSysInfo::machineHostName();
    const struct {
        QString url;
        QString expected;
    } cases[] = {
        {"file:///music/a%20b.mp3", "/music/a b.mp3"},
        {"file://localhost/home/u/a%20b.mp3", "/home/u/a b.mp3"},
        {"file://LOCALHOST/home/u/x.ogg", "/home/u/x.ogg"},
        {"file://" + host + "/home/u/%D0%BF%D0%B5%D1%81%D0%BD%D1%8F.ogg", "/home/u/песня.ogg"},
        {"file://" + host.toUpper() + "/srv/a.mp3", "/srv/a.mp3"},
        {"file://127.0.0.1/srv/a.mp3", "/srv/a.mp3"},
        {"file://another-machine.example/srv/a.mp3", "file://another-machine.example/srv/a.mp3"},
        {"file:/music/short.mp3", "/music/short.mp3"},
        {"/music/plain.mp3", "/music/plain.mp3"},
        {"http://localhost/a.mp3", "http://localhost/a.mp3"},
        {"file://localhost.localdomain/srv/a%20b.mp3", "/srv/a b.mp3"},
        // What names no file of this machine stays as written, as a Windows path does.
        {"file:///C:/Music/a%20b.mp3", "file:///C:/Music/a%20b.mp3"},
        {"file:///C|/Music/f.mp3", "file:///C|/Music/f.mp3"},
        {"file:///d%7C/Music/f.mp3", "file:///d%7C/Music/f.mp3"},
        {"file:relative/a.mp3", "file:relative/a.mp3"},
        {"file:///music/two%0Alines.mp3", "file:///music/two%0Alines.mp3"},
        {"file:///music/tab%09.mp3", "file:///music/tab%09.mp3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocalFileOfEntry(c.url), c.expected) << c.url.toStdString();
}

TEST(CueTest, AHandMadeSheetOfOneRecording)
{
    // One image with three tracks as a ripper writes it: REM lines and a track-level PERFORMER are
    // accepted, and a TITLE without quotes is taken whole.
    const QByteArray sheet =
        "REM GENRE Rock\r\n"
        "REM DATE 1999\r\n"
        "PERFORMER \"Sample Band\"\r\n"
        "TITLE \"Live at the Hall\"\r\n"
        "FILE \"Live at the Hall.flac\" WAVE\r\n"
        "  TRACK 01 AUDIO\r\n"
        "    TITLE \"Opening\"\r\n"
        "    PERFORMER \"Sample Band\"\r\n"
        "    INDEX 01 00:00:00\r\n"
        "  TRACK 02 AUDIO\r\n"
        "    TITLE \"Second Song\"\r\n"
        "    INDEX 00 04:10:50\r\n"
        "    INDEX 01 04:12:37\r\n"
        "  TRACK 03 AUDIO\r\n"
        "    TITLE Encore without quotes\r\n"
        "    FLAGS DCP\r\n"
        "    INDEX 01 61:02:74\r\n";
    const CueReading reading = ReadCueSheet(sheet);
    // ASSERT stops the test before files and tracks are indexed, and the streamed line tells where
    // reading stopped.
    ASSERT_EQ(reading.problem.problem, Problem::None) << reading.problem.line;
    EXPECT_EQ(reading.sheet.performer, "Sample Band");
    EXPECT_EQ(reading.sheet.title, "Live at the Hall");
    ASSERT_EQ(reading.sheet.files.size(), 1u);
    const CueFile& file = reading.sheet.files[0];
    EXPECT_EQ(file.path, "Live at the Hall.flac");
    EXPECT_EQ(file.type, "WAVE");
    ASSERT_EQ(file.tracks.size(), 3u);
    EXPECT_EQ(file.tracks[1].title, "Second Song");
    // A CUE time is minutes:seconds:frames at 75 frames a second, so 04:12:37 is 252 × 75 + 37 =
    // 18937 frames. The track starts at its INDEX 01; the INDEX 00 at 04:10:50 is not its start.
    EXPECT_EQ(file.tracks[1].startFrame, (4 * 60 + 12) * 75 + 37) << "INDEX 01, not INDEX 00";
    EXPECT_EQ(file.tracks[2].title, "Encore without quotes");
    // Minutes may pass 59: 61:02:74 is 3662 × 75 + 74 = 274724 frames.
    EXPECT_EQ(file.tracks[2].startFrame, (61 * 60 + 2) * 75 + 74);
    // 18937 / 75 = 252.4933 s, written with six digits before the point and two after:
    // "000252.49".
    EXPECT_EQ(BrakeTimeOfFrame(file.tracks[1].startFrame), "000252.49");
}

TEST(CueTest, HostileSheetsAreRefusedAtTheirLine)
{
    QByteArray thousands = "FILE \"a.wav\" WAVE\n";
    for (int i = 1; i <= 3000; ++i)
        thousands += QStringLiteral("TRACK %1 AUDIO\nINDEX 01 %2:00:00\n").arg(i).arg(i).toUtf8();
    QByteArray manyFiles;
    for (int i = 1; i <= 150; ++i)
        manyFiles += QStringLiteral("FILE \"%1.wav\" WAVE\n").arg(i).toUtf8();
    const struct {
        const char* name;
        QByteArray bytes;
        Problem problem;
        int line;
    } cases[] = {
        {"thousands of tracks", thousands, Problem::CueTooManyTracks, 200},
        {"a hundred tracks",
         [] {
             QByteArray s = "FILE a.wav WAVE\n";
             for (int i = 1; i <= 100; ++i)
                 s += QStringLiteral("TRACK %1 AUDIO\nINDEX 01 %2:00:00\n").arg(std::min(i, 99)).arg(i).toUtf8();
             return s;
         }(),
         Problem::CueDamaged, 200},
        {"a hundred and fifty files", manyFiles, Problem::CueTooManyTracks, 100},
        {"times out of order", "FILE a.wav WAVE\nTRACK 01 AUDIO\nINDEX 01 02:00:00\nTRACK 02 AUDIO\nINDEX 01 01:00:00\n",
         Problem::CueBadTime, 5},
        {"the same time twice", "FILE a.wav WAVE\nTRACK 01 AUDIO\nINDEX 01 02:00:00\nTRACK 02 AUDIO\nINDEX 01 02:00:00\n",
         Problem::CueBadTime, 5},
        {"seconds beyond 59", "FILE a.wav WAVE\nTRACK 01 AUDIO\nINDEX 01 00:60:00\n", Problem::CueBadTime, 3},
        {"frames beyond 74", "FILE a.wav WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:75\n", Problem::CueBadTime, 3},
        {"a time that is no time", "FILE a.wav WAVE\nTRACK 01 AUDIO\nINDEX 01 -1:00:00\n", Problem::CueBadTime, 3},
        {"a track without INDEX 01", "FILE a.wav WAVE\nTRACK 01 AUDIO\nINDEX 00 00:00:00\nTRACK 02 AUDIO\nINDEX 01 00:01:00\n",
         Problem::CueBadTime, 4},
        {"the last track without INDEX 01", "FILE a.wav WAVE\nTRACK 01 AUDIO\n", Problem::CueBadTime, 2},
        {"a title longer than a packet holds", "TITLE \"" + QByteArray(2048, 'x') + "\"\nFILE a.wav WAVE\n",
         Problem::ValueTooLong, 1},
        {"a file name longer than a packet holds", "REM\nFILE \"" + QByteArray(2048, 'x') + "\" WAVE\n", Problem::ValueTooLong, 2},
        {"a TRACK before any FILE", "TRACK 01 AUDIO\nINDEX 01 00:00:00\n", Problem::CueDamaged, 1},
        {"an INDEX before any TRACK", "FILE a.wav WAVE\nINDEX 01 00:00:00\n", Problem::CueDamaged, 2},
        {"track number 0", "FILE a.wav WAVE\nTRACK 00 AUDIO\n", Problem::CueDamaged, 2},
        {"a line that is no command", "FILE a.wav WAVE\n%%%% garbage\n", Problem::CueDamaged, 2},
        {"binary garbage", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), Problem::NotText, 0},
        {"no FILE", "TITLE \"Nothing\"\n", Problem::CueNoTrack, 0},
        {"one FILE without tracks", "FILE a.wav WAVE\n", Problem::CueNoTrack, 0},
        {"empty", "", Problem::CueNoTrack, 0},
    };
    for (const auto& c : cases) {
        const CueReading reading = ReadCueSheet(c.bytes);
        EXPECT_EQ(reading.problem.problem, c.problem) << c.name;
        EXPECT_EQ(reading.problem.line, c.line) << c.name;
        // No partial sheet comes back with a refusal: files is empty in every failing case.
        EXPECT_TRUE(reading.sheet.files.empty()) << c.name;
    }
    // A sheet one byte over kMaxCueBytes is refused as NotText even though every byte is the
    // letter A.
    EXPECT_EQ(ReadCueSheet(QByteArray(kMaxCueBytes + 1, 'A')).problem.problem, Problem::NotText) << "too large";
}

TEST(CueTest, SeveralFilesWithTheirTracks)
{
    // A FILE with no tracks is kept, with an empty list, as long as some file has tracks; the same
    // line alone gives CueNoTrack in the hostile cases. Track numbers run on across files.
    const CueReading reading = ReadCueSheet("FILE \"01 One.wav\" WAVE\n  TRACK 01 AUDIO\n    TITLE \"One\"\n    INDEX 01 00:00:00\n"
                                            "FILE \"02 Two.wav\" WAVE\n  TRACK 02 AUDIO\n    TITLE \"Two\"\n    INDEX 01 00:00:00\n"
                                            "FILE sub/three.mp3 MP3\n");
    ASSERT_EQ(reading.problem.problem, Problem::None);
    ASSERT_EQ(reading.sheet.files.size(), 3u);
    EXPECT_EQ(reading.sheet.files[1].path, "02 Two.wav");
    EXPECT_EQ(reading.sheet.files[1].tracks.at(0).title, "Two");
    EXPECT_EQ(reading.sheet.files[2].path, "sub/three.mp3");
    EXPECT_TRUE(reading.sheet.files[2].tracks.empty());
}

TEST(CueTest, WrittenSheetsReadBackTheSame)
{
    CueSheet sheet;
    sheet.title = "Concert \"live\"";
    // Track 2 starts 75 × 3600 + 74 frames in, that is 3600 s and 74 frames, so the minutes field
    // must read 60: "60:00:74". The type given is empty, yet the FILE line carries MP3, the type
    // of the name's extension.
    sheet.files.push_back({"concert.mp3", "", {{1, "Part one", "", 0}, {2, "Часть два", "Someone", 75 * 3600 + 74}}});
    const QByteArray written = WriteCueSheet(sheet);
    EXPECT_TRUE(written.contains("TITLE \"Concert \"live\"\"\r\n")) << "quotes inside stay, as rippers write them";
    EXPECT_TRUE(written.contains("FILE \"concert.mp3\" MP3\r\n  TRACK 01 AUDIO\r\n    TITLE \"Part one\"\r\n    INDEX 01 00:00:00\r\n"));
    EXPECT_TRUE(written.contains("INDEX 01 60:00:74"));
    const CueReading back = ReadCueSheet(written);
    ASSERT_EQ(back.problem.problem, Problem::None);
    EXPECT_EQ(back.sheet.title, "Concert \"live\"");
    // Writing again what was read must give the same bytes, so reading loses nothing the writer
    // puts out.
    EXPECT_EQ(WriteCueSheet(back.sheet), written) << "read and written again, byte for byte";
    ASSERT_EQ(back.sheet.files.at(0).tracks.size(), 2u);
    EXPECT_EQ(back.sheet.files[0].tracks[1].title, "Часть два");
    EXPECT_EQ(back.sheet.files[0].tracks[1].performer, "Someone");
    EXPECT_EQ(back.sheet.files[0].tracks[1].startFrame, 75 * 3600 + 74);
}

TEST(CueTest, TimesBetweenSheetFramesAndBrakeTimes)
{
    EXPECT_EQ(CueTimeText(0), "00:00:00");
    // 75 × 125 + 3 = 9378 frames: 125 s is 2 minutes 5 seconds, plus 3 frames.
    EXPECT_EQ(CueTimeText(75 * 125 + 3), "02:05:03");
    EXPECT_EQ(CueTimeFrames(u"02:05:03"), 75 * 125 + 3);
    // Minutes are not limited to two digits: 120:00:00 is 7200 s, which is 540000 frames.
    EXPECT_EQ(CueTimeFrames(u"120:00:00"), 75 * 7200);
    // These are refused: one-digit fields, two or four fields, letters, a sign, and a minutes
    // field too large.
    for (const char16_t* broken : {u"", u"1:2:3", u"00:00", u"aa:00:00", u"00:00:00:00", u"99999:00:00", u"+1:00:00"})
        EXPECT_FALSE(CueTimeFrames(broken).has_value()) << QString::fromUtf16(broken).toStdString();
    // 12.5 s × 75 = 937.5 frames, rounded to 938; going back, 938 / 75 = 12.5067 s is written
    // "000012.51".
    EXPECT_EQ(FrameOfSeconds(12.5), 938);
    EXPECT_EQ(BrakeTimeOfFrame(938), "000012.51");
    // Negative, overflowing and NaN seconds give no frame.
    EXPECT_FALSE(FrameOfSeconds(-0.1).has_value());
    EXPECT_FALSE(FrameOfSeconds(1e300).has_value());
    EXPECT_FALSE(FrameOfSeconds(std::nan("")).has_value());
    // Every hundredth of a second comes back within a frame, and a frame comes back exactly.
    for (int hundredths = 0; hundredths < 100 * 120; hundredths += 7) {
        // A hundredth of a second is shorter than a frame (1/75 ≈ 0.0133 s), so two decimals in a
        // brake time are enough to round back to the same frame. Steps of 7 cover two minutes with
        // varied remainders.
        const double seconds = hundredths / 100.0;
        const qint64 frame = *FrameOfSeconds(seconds);
        EXPECT_LE(std::abs(frame / 75.0 - seconds), 0.5 / 75 + 1e-9);
        EXPECT_EQ(FrameOfSeconds(BrakeTimeOfFrame(frame).toDouble()), frame);
    }
    // Only MP3 and AIFF get their own type, in either letter case; any other extension, FLAC
    // included, gives WAVE.
    EXPECT_EQ(CueFileType(u"a.MP3"), "MP3");
    EXPECT_EQ(CueFileType(u"a.aiff"), "AIFF");
    EXPECT_EQ(CueFileType(u"a.flac"), "WAVE");
}

TEST(CueTest, SheetsAsRippersLayThemOut)
{
    // The INDEX 00 of tracks 2 and 3 lies in the file before, and their INDEX 01 at 00:00:00 comes
    // after the next FILE line.
    const QByteArray gapsAppended = // one file per track, each gap at the end of the track before it
        "REM GENRE Pop\r\nREM DATE 2004\r\nREM DISCID 8A0B2C0D\r\nREM COMMENT \"ExactAudioCopy v1.6\"\r\n"
        "PERFORMER \"Some Band\"\r\nTITLE \"An Album\"\r\n"
        "FILE \"01 - First.wav\" WAVE\r\n  TRACK 01 AUDIO\r\n    TITLE \"First\"\r\n    INDEX 01 00:00:00\r\n"
        "  TRACK 02 AUDIO\r\n    TITLE \"Second\"\r\n    INDEX 00 03:58:40\r\n"
        "FILE \"02 - Second.wav\" WAVE\r\n    INDEX 01 00:00:00\r\n"
        "  TRACK 03 AUDIO\r\n    TITLE \"Third\"\r\n    INDEX 00 04:01:02\r\n"
        "FILE \"03 - Third.wav\" WAVE\r\n    INDEX 01 00:00:00\r\n";
    const CueReading appended = ReadCueSheet(gapsAppended);
    ASSERT_EQ(appended.problem.problem, Problem::None) << appended.problem.line;
    ASSERT_EQ(appended.sheet.files.size(), 3u);
    // Each file ends up with one track starting at frame 0 and numbered after its file, so a track
    // belongs to the file of its INDEX 01, not of its TRACK line.
    for (std::size_t f = 0; f < 3; ++f) {
        ASSERT_EQ(appended.sheet.files[f].tracks.size(), 1u) << f;
        EXPECT_EQ(appended.sheet.files[f].tracks[0].number, int(f + 1));
        EXPECT_EQ(appended.sheet.files[f].tracks[0].startFrame, 0);
    }
    EXPECT_EQ(appended.sheet.files[1].tracks[0].title, "Second") << "the track goes with the file of its INDEX 01";

    // PREGAP and POSTGAP are accepted. Track 1 starts at its INDEX 01, 00:32:10 = 32 × 75 + 10 =
    // 2410, not at the INDEX 00 at zero, and track 3 starts at 492 × 75 = 36900.
    const QByteArray pregaps = // one image, the gaps before each track as INDEX 00, and a hidden first track
        "FILE \"Range.flac\" WAVE\n  TRACK 01 AUDIO\n    INDEX 00 00:00:00\n    INDEX 01 00:32:10\n"
        "  TRACK 02 AUDIO\n    PREGAP 00:02:00\n    INDEX 01 04:00:00\n"
        "  TRACK 03 AUDIO\n    INDEX 00 08:10:00\n    INDEX 01 08:12:00\n    POSTGAP 00:01:00\n";
    const CueReading image = ReadCueSheet(pregaps);
    ASSERT_EQ(image.problem.problem, Problem::None) << image.problem.line;
    ASSERT_EQ(image.sheet.files.at(0).tracks.size(), 3u);
    EXPECT_EQ(image.sheet.files[0].tracks[0].startFrame, 32 * 75 + 10);
    EXPECT_EQ(image.sheet.files[0].tracks[2].startFrame, (8 * 60 + 12) * 75);
}

TEST(CueTest, FileNamesAndTitlesAsCarelessWritersLeaveThem)
{
    // Without quotes, the last word is the type when other words come before it, and a lone word
    // is the path with an empty type. With quotes, only the outer pair is removed.
    const struct {
        const char* name;
        QByteArray line;
        const char* file;
        const char* type;
    } files[] = {
        {"unquoted with blanks", "FILE Some Band - An Album.flac WAVE", "Some Band - An Album.flac", "WAVE"},
        {"unquoted, one word", "FILE album.wav WAVE", "album.wav", "WAVE"},
        {"unquoted, no type", "FILE album.wav", "album.wav", ""},
        {"quoted with quotes inside", "FILE \"The \"Best\" Of.mp3\" MP3", "The \"Best\" Of.mp3", "MP3"},
        {"absolute", "FILE \"/home/u/Music/Live.flac\" WAVE", "/home/u/Music/Live.flac", "WAVE"},
        {"a drive", "FILE \"C:\\Music\\Live.ape\" WAVE", "C:\\Music\\Live.ape", "WAVE"},
        {"above the sheet's folder", "FILE \"..\\images\\Live.wv\" WAVE", "..\\images\\Live.wv", "WAVE"},
        {"tabs around", "FILE\t\"x.wav\"\tWAVE", "x.wav", "WAVE"},
    };
    for (const auto& c : files) {
        // A single track is appended so that every sheet is valid and only its FILE line differs.
        const CueReading reading = ReadCueSheet(c.line + "\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n");
        ASSERT_EQ(reading.problem.problem, Problem::None) << c.name;
        EXPECT_EQ(reading.sheet.files.at(0).path, QString::fromUtf8(c.file)) << c.name;
        EXPECT_EQ(reading.sheet.files.at(0).type, QString::fromUtf8(c.type)) << c.name;
    }

    // The TITLE between FILE and TRACK does not replace the sheet's title. An unclosed quote takes
    // the rest of the line, and a title that opens with a quote keeps it.
    const CueReading titles = ReadCueSheet("TITLE \"B \"quoted\" C\"\nPERFORMER Band Without Quotes\nFILE a.wav WAVE\n"
                                           "TITLE \"Between FILE and TRACK\"\n  TRACK 01 AUDIO\n    TITLE \"\"Hello\", she said\"\n"
                                           "    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    TITLE \"Unclosed\n    INDEX 01 01:00:00\n");
    ASSERT_EQ(titles.problem.problem, Problem::None) << titles.problem.line;
    EXPECT_EQ(titles.sheet.title, "B \"quoted\" C");
    EXPECT_EQ(titles.sheet.performer, "Band Without Quotes");
    EXPECT_EQ(titles.sheet.files[0].tracks[0].title, "\"Hello\", she said");
    EXPECT_EQ(titles.sheet.files[0].tracks[1].title, "Unclosed");
}

TEST(TextEncodingTest, UnicodeIsTakenAndLegacyCodePagesAreDetected)
{
    // Each case gives the text, the encoding name and whether the reading is certain; pure ASCII
    // is reported as UTF-8.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* text;
        const char* encoding;
        bool certain;
    } cases[] = {
        {"UTF-8", "Café Müller – Песня", "Café Müller – Песня", "UTF-8", true},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" "Café", "Café", "UTF-8", true},
        {"ASCII", "plain.mp3", "plain.mp3", "UTF-8", true},
        {"Windows-1251, Russian", "\xCF\xE5\xF1\xED\xFF \xEE \xE3\xEE\xF0\xEE\xE4\xE5", "Песня о городе", "Windows-1251", true},
        {"Windows-1252, German", "Stra\xDF" "e Gr\xFC\xDF" "e \xD6sterreich K\xF6ln", "Straße Grüße Österreich Köln", "Windows-1252", true},
        {"Windows-1252, French", "TITLE \"Caf\xE9 M\xFCller - Les \xE9t\xE9s \xE0 Paris\"",
         "TITLE \"Café Müller - Les étés à Paris\"", "Windows-1252", false},
        {"Windows-1252, read alike by the detector's page", "Caf\xE9 M\xFCller", "Café Müller", "Windows-1252", true},
        {"three letters that fit several pages", "\xC4\xE1\xE2", "Дбв", "Windows-1251", false},
        // UTF-16 cut or spliced: no half character reaches the text, and the reading is a guess.
        {"UTF-16LE", QByteArray::fromHex("fffe61002e006d0070003300"), "a.mp3", "UTF-16LE", true},
        {"UTF-16LE with a pair", QByteArray::fromHex("fffe3dd800de"), "\xF0\x9F\x98\x80", "UTF-16LE", true},
        {"UTF-16LE with an odd last byte", QByteArray::fromHex("fffe61000d000a0078"), "a\r\n", "UTF-16LE", false},
        {"UTF-16LE of one byte", QByteArray::fromHex("fffe00"), "", "UTF-16LE", false},
        {"UTF-16BE", QByteArray::fromHex("feff00610062"), "ab", "UTF-16BE", true},
        {"UTF-16BE cut after a byte", QByteArray::fromHex("feff0061006200"), "ab", "UTF-16BE", false},
        {"UTF-16LE with a lone high surrogate", QByteArray::fromHex("fffe61003dd86200"), "a\xEF\xBF\xBD" "b", "UTF-16LE", false},
        {"UTF-16LE with a lone low surrogate", QByteArray::fromHex("fffe00de6200"), "\xEF\xBF\xBD" "b", "UTF-16LE", false},
        {"UTF-16LE with a pair the wrong way round", QByteArray::fromHex("fffe00de3dd8"), "\xEF\xBF\xBD\xEF\xBF\xBD", "UTF-16LE", false},
        {"UTF-16BE ending in a high surrogate", QByteArray::fromHex("feff0061d83d"), "a\xEF\xBF\xBD", "UTF-16BE", false},
    };
    // For UTF-16, a lone or reversed surrogate becomes U+FFFD, and a cut last byte is dropped;
    // either one makes the reading uncertain. The French Windows-1252 line and the three letters
    // that fit several pages are named but not certain.
    for (const auto& c : cases) {
        const DecodedText decoded = DecodeLegacyText(c.bytes);
        EXPECT_EQ(decoded.text, QString::fromUtf8(c.text)) << c.name;
        EXPECT_EQ(decoded.encoding.name, c.encoding) << c.name;
        EXPECT_EQ(decoded.encoding.certain, c.certain) << c.name;
    }
}

// The real converter program on real files, without a display: exit statuses, messages and
// the files it writes.
#include "ConverterFiles.h"

#include "playlist/PlaylistFiles.h"
#include "profile/Profile.h"

#include <QProcess>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace ovantis;
using namespace ovantis::test;

namespace {

// The result of one converter run. The exit code stays -1 unless the process ended normally, so a
// crash is never taken for a status; out and errors hold its standard output and standard error.
struct Finished {
    int exitCode = -1;
    QString out, errors;
};

class ConverterProcessTest : public testing::Test {
protected:
    // Runs the built converter with the test folder as its working directory, so relative
    // arguments such as "p.ovl" resolve inside that folder. The output is read only after the
    // process has finished.
    Finished Converter(const QStringList& arguments) const
    {
        QProcess process;
        process.setWorkingDirectory(folder.Folder());
        // The display variables are removed so the program cannot reach an X or Wayland server and
        // has to work as a command-line tool.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        environment.remove("QT_QPA_PLATFORM");
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(CONVERTER_PROGRAM), arguments);
        // The 30-second wait turns a converter that blocks, for example on reading a named pipe,
        // into a failed expectation instead of a hung test.
        EXPECT_TRUE(process.waitForFinished(30000)) << "a named pipe must not hang the converter";
        // exitCode() is only meaningful after a normal exit, so -1 marks a crash or kill.
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromLocal8Bit(process.readAllStandardOutput()), QString::fromLocal8Bit(process.readAllStandardError())};
    }
    // Each test gets its own temporary folder, removed with the fixture.
    ConverterFolder folder;
};

} // namespace

TEST_F(ConverterProcessTest, ExportAndImportWithoutADisplay)
{
    folder.Write("media/1.mid", "one");
    folder.Write("media/2.mid", "two");
    // Clip paths use backslashes, as in packets the editor writes, and the first title is Cyrillic
    // so the UTF-8 round trip is checked.
    folder.Write("p.ovl", PacketBytes({"media\\1.mid{}Первая", "media\\2.mid{}Second"}));

    // The folder lists/ is missing, so the write fails: exit status 1 is a failed write, while 2
    // in the tests below is a refusal of the input.
    const Finished exported = Converter({"--export", "p.ovl", "lists/all.m3u"});
    EXPECT_EQ(exported.exitCode, 1) << "the folder lists/ does not exist: a failure, not a refusal";
    EXPECT_TRUE(exported.errors.contains("lists/all.m3u: The file cannot be written. Nothing was written.")) << exported.errors.toStdString();

    // Creating the folder is all it takes for the same command to succeed.
    QDir().mkpath(folder.Path("lists"));
    const Finished again = Converter({"--export", "p.ovl", "lists/all.m3u"});
    EXPECT_EQ(again.exitCode, 0) << again.errors.toStdString();
    EXPECT_EQ(again.out, "Wrote lists/all.m3u: 2 clips.\n");
    // Paths in the list are relative to the list's own folder: all.m3u lies one level down, so
    // media\1.mid is written as ..\media\1.mid. Lines end in CRLF and every clip gets an #EXTINF
    // line with duration -1 and its title.
    EXPECT_EQ(folder.Read("lists/all.m3u"),
              "#EXTM3U\r\n#EXTINF:-1,Первая\r\n..\\media\\1.mid\r\n#EXTINF:-1,Second\r\n..\\media\\2.mid\r\n");

    // The import resolves ..\media\1.mid against the list's folder and stores it relative to
    // back.ovl in the test folder, giving media\1.mid again.
    const Finished imported = Converter({"--import", "lists/all.m3u", folder.Path("back.ovl")});
    EXPECT_EQ(imported.exitCode, 0) << imported.errors.toStdString();
    const std::optional<Packet> back = ReadPacketFile(folder.Path("back.ovl"));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->clipCount(), 2);
    EXPECT_EQ(back->clips[0].path, "media\\1.mid");
    EXPECT_EQ(back->clips[0].text, "Первая");

    // --rename may follow the file arguments. --plain leaves out the #EXTM3U and #EXTINF lines,
    // and renaming gives each clip file its title as its whole name, without extension:
    // media\1.mid becomes media\Первая and keeps its bytes.
    const Finished renamed = Converter({"--export", "--plain", "p.ovl", "named.m3u", "--rename"});
    EXPECT_EQ(renamed.exitCode, 0);
    EXPECT_EQ(renamed.out, "Wrote named.m3u: 2 clips, 2 clip files renamed.\n");
    EXPECT_EQ(folder.Read("named.m3u"), "media\\Первая\r\nmedia\\Second\r\n");
    EXPECT_EQ(folder.Read("media/Первая"), "one");
}

TEST_F(ConverterProcessTest, BrokenUtf16IsAGuessAndItsHalfCharactersNoClips)
{
    const QByteArray lines = QByteArray::fromHex("61002e006d00700033000d000a0062002e006d00700033000d000a00");
    // A UTF-16LE byte-order mark, two lines, then one stray byte, which is half a character: it
    // must yield no clip and no failure.
    folder.Write("odd.m3u", "\xFF\xFE" + lines + "x");
    const Finished odd = Converter({"--import", "odd.m3u", "odd.ovl"});
    EXPECT_EQ(odd.exitCode, 0) << odd.errors.toStdString();
    EXPECT_EQ(odd.out, "Wrote odd.ovl: 2 clips. The source was read as UTF-16LE, a guess: check the titles.\n");
    // The written packet uses LF line endings, and each clip without an #EXTINF title is titled by
    // its path.
    EXPECT_EQ(folder.Read("odd.ovl"), "[main]\nfiles=2\n[file1]\npath=a.mp3\ntext=a.mp3\n[file2]\npath=b.mp3\ntext=b.mp3\n");

    // A byte-order mark followed by a single byte still counts as a readable list with 0 clips.
    folder.Write("byte.m3u", QByteArray("\xFF\xFE\x00", 3));
    const Finished byte = Converter({"--import", "byte.m3u", "byte.ovl"});
    EXPECT_EQ(byte.exitCode, 0) << byte.errors.toStdString();
    EXPECT_EQ(byte.out, "Wrote byte.ovl: 0 clips. The source was read as UTF-16LE, a guess: check the titles.\n");

    // "a\uD83D.mp3": a lone high surrogate.
    folder.Write("lone.m3u", "\xFF\xFE" + QByteArray::fromHex("61003dd82e006d0070003300"));
    const Finished lone = Converter({"--import", "lone.m3u", "lone.ovl"});
    EXPECT_EQ(lone.exitCode, 0) << lone.errors.toStdString();
    EXPECT_EQ(lone.out, "Wrote lone.ovl: 1 clip. The source was read as UTF-16LE, a guess: check the titles.\n");
    // The lone surrogate is read as U+FFFD, so the clip is kept with a replacement character in
    // its path.
    EXPECT_EQ(GetProfileString(u"file1", u"path", folder.Path("lone.ovl")), QStringLiteral("a\uFFFD.mp3"));
}

TEST_F(ConverterProcessTest, ACtrlZInsideAListIsRefusedAtItsLine)
{
    folder.Write("z.m3u", "a.mp3\r\nb\x1a.mp3\r\nc.mp3\r\n");
    const Finished refused = Converter({"--import", "z.m3u", "z.ovl"});
    // Exit status 2 is a refusal: the message names the line and the target is never created.
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.errors, "converter: z.m3u, line 2: The file is not a text file. Nothing was written.\n");
    EXPECT_FALSE(folder.Exists("z.ovl"));
}

TEST_F(ConverterProcessTest, CueSheetsBothWays)
{
    // Sheet-level PERFORMER and TITLE, and two tracks on one file; times are mm:ss:ff with 75
    // frames per second.
    folder.Write("take.cue", "PERFORMER \"Duo\"\nTITLE \"Take\"\nFILE \"take.wav\" WAVE\n  TRACK 01 AUDIO\n    TITLE \"A\"\n"
                             "    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    TITLE \"B\"\n    INDEX 01 01:30:15\n");
    const Finished imported = Converter({"--import-cue", "take.cue", "take.ovl"});
    EXPECT_EQ(imported.exitCode, 0) << imported.errors.toStdString();
    EXPECT_EQ(imported.out, "Wrote take.ovl: 2 parts or clips.\n");
    // Western text in which the detector sees Central European: read as Windows-1252, and said so.
    ASSERT_TRUE(QFile::copy(QStringLiteral(CONVERTER_SHEETS "/sheets/western-cp1252.cue"), folder.Path("western.cue")));
    const Finished guessed = Converter({"--import-cue", "western.cue", "western.ovl"});
    EXPECT_EQ(guessed.exitCode, 0);
    EXPECT_EQ(guessed.out, "Wrote western.ovl: 2 parts or clips. The source was read as Windows-1252, a guess: check the titles.\n");
    // The second brake holds the second track's title, decoded as Windows-1252.
    EXPECT_EQ(GetProfileString(u"brake2", u"text", folder.Path("western.ovl")), "Grüße aus Köln");
    const std::optional<Packet> packet = ReadPacketFile(folder.Path("take.ovl"));
    ASSERT_TRUE(packet && packet->isBrake);
    // 01:30:15 is 90 seconds plus 15 of 75 frames, which is 0.20 s, stored as 000090.20.
    EXPECT_EQ(packet->clips.at(1).time, "000090.20");

    const Finished exported = Converter({"--export-cue", "take.ovl", "again.cue"});
    EXPECT_EQ(exported.exitCode, 0) << exported.errors.toStdString();
    // The export joins performer and title into one "Duo - Take" TITLE line and writes CRLF. 90.20
    // s goes back to 01:30:15, since 0.20 × 75 = 15 frames.
    EXPECT_EQ(folder.Read("again.cue"), "TITLE \"Duo - Take\"\r\nFILE \"take.wav\" WAVE\r\n"
                                        "  TRACK 01 AUDIO\r\n    TITLE \"A\"\r\n    INDEX 01 00:00:00\r\n"
                                        "  TRACK 02 AUDIO\r\n    TITLE \"B\"\r\n    INDEX 01 01:30:15\r\n");
}

TEST_F(ConverterProcessTest, BadInputIsRefusedWithAMessageAndNothingWritten)
{
    QByteArray thousands = "FILE \"a.wav\" WAVE\n";
    for (int i = 1; i <= 2000; ++i)
        thousands += QStringLiteral("  TRACK %1 AUDIO\n    INDEX 01 %2:00:00\n").arg(i, 2, 10, QChar('0')).arg(i).toUtf8();
    folder.Write("thousands.cue", thousands);
    folder.Write("late.cue", "REM\nFILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:09:00\n  TRACK 02 AUDIO\n"
                             "    INDEX 01 00:08:00\n");
    folder.Write("l.m3u", "a.mid\r\n");
    // A brake packet with no file= key, so there is no media file to name in a sheet.
    folder.Write("nofile.ovl", "[main]\nfiles=1\nbrakes=1\n[brake1]\ntime=0\ntext=A\n");
    folder.Write("abc.ovl", "[main]\nfiles=1\nfile=a.wav\nbrakes=1\n[brake1]\ntime=abc\ntext=A\n");
    folder.Write("long.m3u", "a.mid\n" + QByteArray(2100, 'x') + "\n");
    // A named pipe: reading it would block, so it must be refused as not a regular file.
    // garbage.cue holds bytes that are not text.
    ASSERT_EQ(mkfifo(QFile::encodeName(folder.Path("pipe.m3u")).constData(), 0600), 0);    folder.Write("garbage.cue", QByteArray("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10));
    folder.Write("plain.ovl", PacketBytes({"a.mid{}A"}));
    // Two FILE entries, the first holding two tracks.
    folder.Write("mixed.cue", "FILE \"one.flac\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n"
                              "    INDEX 01 03:00:00\nFILE \"two.flac\" WAVE\n  TRACK 03 AUDIO\n    INDEX 01 00:00:00\n");
    folder.Write("precious.txt", "precious");
    // link.m3u is a symbolic link to precious.txt. The export must refuse it, and precious.txt
    // keeps its bytes.
    ASSERT_EQ(symlink("precious.txt", QFile::encodeName(folder.Path("link.m3u")).constData()), 0);
    const struct {
        QStringList arguments;
        int exitCode;
        const char* message;
    } cases[] = {
        {{"--import-cue", "thousands.cue", "out.ovl"}, 2, "thousands.cue, line 200: The CUE sheet holds more than 99 tracks."},
        {{"--import-cue", "late.cue", "out.ovl"}, 2, "late.cue, line 6: A track time of the CUE sheet is missing, broken or out of order."},
        {{"--import-cue", "garbage.cue", "out.ovl"}, 2, "garbage.cue: The file is not a text file."},
        {{"--import", "missing.m3u", "out.ovl"}, 2, "missing.m3u: The file cannot be read."},
        {{"--export-cue", "plain.ovl", "out.cue"}, 2, "plain.ovl: Only a brake packet can be written as a CUE sheet."},
        {{"--import", "l.m3u", "l.m3u"}, 2, "l.m3u: The target is the source file itself."},
        {{"--export", "plain.ovl", "plain.ovl"}, 2, "plain.ovl: The target is the source file itself."},
        {{"--export", "plain.ovl", "out.ovl"}, 2, "out.ovl: The target's extension does not fit"},
        {{"--import", "l.m3u", "out.cue"}, 2, "out.cue: The target's extension does not fit"},
        {{"--export-cue", "nofile.ovl", "out.cue"}, 2, "nofile.ovl: The brake packet names no media file."},
        {{"--export-cue", "abc.ovl", "out.cue"}, 2, "abc.ovl: A time of the brake packet is no number."},
        {{"--import", "long.m3u", "out.ovl"}, 2, "long.m3u, line 2: A path or title is longer than a packet can hold"},
        {{"--import", "pipe.m3u", "out.ovl"}, 2, "pipe.m3u: The file is not a regular file"},
        {{"--import", "only-one.m3u"}, 2, "--import takes a source file and a target file"},
        {{"--import-cue", "a.cue", "b.ovl", "--rename"}, 2, "--rename and --plain go with --export only"},
        {{"--convert", "a", "b"}, 2, "unknown or repeated option --convert"},
        {{"--export", "--export", "a", "b"}, 2, "unknown or repeated option --export"},
        {{"p.ovl"}, 2, "say what to do"},
        {{"--import-cue", "mixed.cue", "out.ovl"}, 2, "mixed.cue: The CUE sheet names several files and one of them holds several tracks"},
        {{"--import", "plain.ovl", "out.ovl"}, 2, "plain.ovl: The source's extension does not fit"},
        {{"--export", "plain.ovl", "link.m3u"}, 2, "link.m3u: The target is a symbolic link"},
    };
    // Every refusal exits with status 2, writes a message starting with "converter: " to standard
    // error and prints nothing to standard output.
    for (const auto& c : cases) {
        const Finished run = Converter(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.errors.startsWith("converter: ")) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(c.message)) << run.errors.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    // None of the refused runs created its target.
    EXPECT_FALSE(folder.Exists("out.ovl"));
    EXPECT_FALSE(folder.Exists("out.cue"));
    EXPECT_EQ(folder.Read("precious.txt"), "precious");
}

TEST_F(ConverterProcessTest, HelpTellsEveryUse)
{
    // --help succeeds and lists each of the five uses checked below.
    const Finished help = Converter({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* use : {"--export PACKET.ovl OUT.m3u [--rename] [--plain]", "--import LIST.m3u OUT.ovl",
                            "--export-cue BRAKEPACKET.ovl OUT.cue", "--import-cue SHEET.cue OUT.ovl", "--help"})
        EXPECT_TRUE(help.out.contains(use)) << use;
}

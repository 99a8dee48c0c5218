/*
 * Tests that profile and playlist writes never damage the existing file. A read-only file or a
 * full disk must refuse the write with the matching errno and leave the bytes, permissions and
 * folder unchanged. It also tests that any bookmark title round-trips as a key and that files
 * written on Windows still read. Files unfit to be packets must be refused unread, and the cache
 * of parsed files must stay under a byte bound.
 */
#include "profile/IniDocument.h"
#include "profile/Profile.h"
#include "profile/ProfileStore.h"
#include "playlist/DocumentCheck.h"
#include "playlist/PlaylistFiles.h"
#include "playlist/PlaylistWriters.h"

#include "TempFolder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace ovantis;

class SafeWritesTest : public TempFolderTest {
protected:
    // The bytes of `file` are the same after `write` and the write reports `error`.
    void ExpectRefused(const QString& file, int error, const std::function<bool()>& write)
    {
        // Bytes and permissions are captured first so both can be compared after the refusal.
        const QByteArray before = ReadBytes(file);
        const QFile::Permissions mode = QFile::permissions(file);
        EXPECT_FALSE(write());
        EXPECT_EQ(LastProfileWriteError(), error);
        EXPECT_EQ(ReadBytes(file), before);
        EXPECT_EQ(QFile::permissions(file), mode);
        // Any entry whose name contains .tmp counts as a leftover temporary file.
        EXPECT_EQ(QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files | QDir::Hidden).filter(".tmp"), QStringList())
            << "no temporary file left behind";
    }
};

TEST_F(SafeWritesTest, AReadOnlyFileIsNeverReplaced)
{
    const QString packet = WriteBytes("kept.ovl", "[main]\r\nfiles=1\r\n[file1]\r\npath=a.ogg\r\ntext=Mine\r\n");
    const QString settings = WriteBytes("ovplayer.ini", "; the user's comment\n[main]\nlanguage=1\n");
    // Made read-only for all. Root would normally still be able to write, so the refusal cannot
    // rest on the system's permission check alone.
    for (const QString& file : {packet, settings})
        ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    // Whoever runs it (root too): the editors' save, a key of the settings, and the
    // delete-first of an empty batch.
    ExpectRefused(packet, EACCES, [&] { return WritePacketFile(packet, {Clip{{}, "New", "b.ogg"}}, WriteMode::ReplaceFile); });
    ExpectRefused(settings, EACCES, [&] { return WriteProfileValue(settings, u"main", u"language", u"2"); });
    ExpectRefused(packet, EACCES, [&] {
        ProfileBatch batch(packet, ProfileBatch::Start::Empty);
        return batch.Commit();
    });
    // PutProfileString returns no result, so its refusal is seen by reading back the old value.
    PutProfileString(u"main", u"language", u"2", settings);
    EXPECT_EQ(GetProfileString(u"main", u"language", settings), "1");

    // Writable again: written as usual.
    ASSERT_TRUE(QFile::setPermissions(packet, QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_TRUE(WritePacketFile(packet, {Clip{{}, "New", "b.ogg"}}, WriteMode::ReplaceFile));
    // A successful write resets the last error to 0.
    EXPECT_EQ(LastProfileWriteError(), 0);
    EXPECT_EQ(ReadPacketFile(packet)->clips.at(0).text, "New");
}

TEST_F(SafeWritesTest, AFullDiskLeavesTheOldFileWhole)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small file system needs root";
    const QString disk = PathOf("small");
    QDir().mkpath(disk);
    // A 64 KB tmpfs gives a disk that fills quickly without touching the real one.
    if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no tmpfs here: " << std::strerror(errno);
    const QString packet = disk + "/list.ovl";
    {
        std::vector<Clip> clips;
        for (int i = 1; i <= 20; ++i)
            clips.push_back(Clip{{}, QStringLiteral("Clip %1").arg(i), QStringLiteral("clip%1.ogg").arg(i)});
        // This small first write must fit, so that there is an old file to protect.
        ASSERT_TRUE(WritePacketFile(packet, clips, WriteMode::ReplaceFile));
    }
    // Fill the disk up to the last block.
    {
        QFile filler(disk + "/filler");
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        // Writes 4 KB blocks until one falls short or a flush fails, which leaves the disk full.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    std::vector<Clip> many;
    for (int i = 1; i <= 2000; ++i)
        many.push_back(Clip{{}, QStringLiteral("Another clip %1").arg(i), QStringLiteral("another%1.ogg").arg(i)});
    // 2000 clips cannot fit, so the write must fail with ENOSPC and keep the 20-clip file whole.
    ExpectRefused(packet, ENOSPC, [&] { return WritePacketFile(packet, many, WriteMode::ReplaceFile); });
    EXPECT_EQ(ReadPacketFile(packet)->clipCount(), 20);
    ::umount(QFile::encodeName(disk).constData());
}

TEST_F(SafeWritesTest, AnyTitleIsABookmarkKeyThatReadsBackAsWritten)
{
    const QString settings = PathOf("ovplayer.ini");
    // The titles mimic sections, keys, comments and percent escapes, or hold line breaks and
    // blanks. Each must be stored as a key under [pos] and read back unchanged.
    const QString titles[] = {
        "[Live] a=b", "a=b", "=", "; not a comment", "[", " leading blank", "trailing blank ", "\ttab",
        "100% sure", "%41 is not A", "%%", "line\nbreak", "Песня [2]", "plain",
    };
    // Each title gets its 1-based place in the list as its value, 1 to 14.
    double position = 1;
    for (const QString& title : titles)
        PutProfileString(u"pos", title, QString::number(position++), settings);
    // Read back from a fresh parse of the bytes, as another process would.
    const IniDocument reread = IniDocument::Parse(ReadBytes(settings));
    position = 1;
    for (const QString& title : titles) {
        const QString expected = QString::number(position++);
        EXPECT_EQ(GetProfileString(u"pos", title, settings), expected) << title.toStdString();
        EXPECT_EQ(reread.Value(u"pos", title).value_or(u"missing").toString(), expected) << title.toStdString();
    }
    // The title "[Live] a=b" must not produce a section or key of its own.
    EXPECT_FALSE(reread.Value(u"Live", u"a").has_value()) << "no section made of a title";
    // "plain" is the 14th title, so its line is exactly plain=14.
    EXPECT_TRUE(ReadBytes(settings).contains("\nplain=14\n")) << "a plain key is written as it is";
}

TEST_F(SafeWritesTest, BookmarksWrittenOnWindowsStillRead)
{
    // CRLF line ends, literal percent signs and a key in a legacy single-byte encoding, as such a
    // file may hold.
    const QString settings = WriteBytes("ovplayer.ini", "[pos]\r\nintro=5\r\n50% off=7\r\n%41=9\r\n\xCF\xE5\xF1\xED\xFF=3\r\n");
    // Leading blanks in the looked-up title are ignored, and percent sequences are not decoded.
    const struct {
        QString title;
        const char* expected;
    } cases[] = {
        {"intro", "5"}, {"  intro", "5"}, {"50% off", "7"}, {"%41", "9"}, {QString::fromUtf8("Песня"), "3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetProfileString(u"pos", c.title, settings).toStdString(), c.expected) << c.title.toStdString();
    // Changing one keeps the others' lines.
    PutProfileString(u"pos", u"intro", u"6", settings);
    EXPECT_EQ(GetProfileString(u"pos", u"50% off", settings), "7");
    EXPECT_EQ(GetProfileString(u"pos", u"intro", settings), "6");
}

TEST_F(SafeWritesTest, FilesThatCannotBePacketsAreRefusedUnread)
{
    const QByteArray header = "[main]\nfiles=1\n[file1]\npath=a.ogg\ntext=A\n";
    // Each file is checked three ways: MayBeProfileDocument, loading it as a packet, and loading
    // it through a group. All three must agree.
    const struct {
        const char* name;
        QByteArray bytes;
        qint64 size; // grown to this with a hole, 0: as written
        // The expected result of all three checks for this file.
        bool packet;
    } cases[] = {
        {"plain.ovl", header, 0, true},
        {"nul.ovl", header + QByteArray(3, '\0'), 0, false},
        {"late-nul.ovl", header + QByteArray(5000, ' ') + QByteArray(1, '\0'), 0, true},
        {"16mib.ovl", header + QByteArray(kMaxDocumentSize - header.size(), ' '), 0, true},
        {"huge.ovl", header + QByteArray(kMaxDocumentSize + 1 - header.size(), ' '), 0, false},
        {"sparse.ovl", header, kMaxDocumentSize + 1, false},
    };
    // A NUL right after the header refuses the file, but a NUL after 5000 blanks does not. A file
    // of exactly kMaxDocumentSize bytes is accepted and one byte more is refused.
    for (const auto& c : cases) {
        const QString file = WriteBytes(c.name, c.bytes);
        if (c.size > 0) {
            // resize extends the file with a hole, so only its reported size exceeds the limit
            // while its data stays tiny.
            ASSERT_TRUE(QFile(file).resize(c.size));
        }
        EXPECT_EQ(MayBeProfileDocument(file), c.packet) << c.name;
        EXPECT_EQ(ReadPacketFile(file).has_value(), c.packet) << c.name;
        const QString group = WriteBytes("g.ovg", QByteArray("[main]\nfiles=1\n[file1]\npath=") + c.name + "\n");
        EXPECT_EQ(ReadGroupFile(group).has_value(), c.packet) << c.name;
    }
    EXPECT_TRUE(MayBeProfileDocument(PathOf("missing.ovl"))) << "a missing file reads as no keys";

    // A named pipe is refused at once, not opened to wait for a writer that never comes.
    const QString pipe = PathOf("pipe.ovl");
    // The FIFO must be refused by its type, both directly and when a group names it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_FALSE(MayBeProfileDocument(pipe));
    EXPECT_FALSE(ReadPacketFile(pipe).has_value());
    const QString group = WriteBytes("p.ovg", "[main]\nfiles=1\n[file1]\npath=pipe.ovl\n");
    EXPECT_FALSE(ReadGroupFile(group).has_value());
}

TEST_F(SafeWritesTest, TheCacheOfParsedFilesIsBoundedInBytes)
{
    // Forty settings files of about 2 MB each: far more than the cache may keep.
    const QByteArray value(2000, 'v');
    // 1000 keys with 2000-character values put each file a little over 2 MB.
    QByteArray text = "[big]\n";
    for (int i = 0; i < 1000; ++i)
        text += "key" + QByteArray::number(i) + "=" + value + "\n";
    for (int i = 0; i < 40; ++i) {
        const QString file = WriteBytes(QStringLiteral("f%1.ini").arg(i), text);
        // Settled in the past, so that the store may keep it.
        timespec times[2];
        clock_gettime(CLOCK_REALTIME, &times[0]);
        // Dated ten seconds back so the store may keep each parse.
        times[0].tv_sec -= 10;
        times[1] = times[0];
        ::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0);
        EXPECT_EQ(GetProfileString(u"big", u"key999", file), QString::fromLatin1(value));
    }
    EXPECT_GT(CachedProfileBytes(), 0);
    // The cache must hold something, yet stay at or under 32 MiB.
    EXPECT_LE(CachedProfileBytes(), qsizetype(32) << 20);
}

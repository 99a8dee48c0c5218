/*
 * Tests that the profile and playlist readers treat unreadable, oversized or linked files as
 * failures rather than as empty files, and that no write then replaces them. ReadFault swaps the
 * system read function through SetReadFunctionForTests for as long as the ReadFault object lives.
 * ExpectNothingWrittenInto tries each profile write path against one file. It compares the file's
 * inode, size, mode and modification time before and after, and also its bytes when the file is
 * small and regular.
 */
#include "playlist/PlaylistFiles.h"
#include "profile/AtomicFile.h"
#include "profile/IniDocument.h"
#include "profile/Profile.h"
#include "profile/ProfileStore.h"

#include "TempFolder.h"

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

using namespace ovantis;

namespace {

// Reads through the system until `readsBeforeError` reads have been made, then fails
// with EIO: a disk that breaks part-way through a file.
int readsBeforeError = 0;
ssize_t FailingRead(int descriptor, void* buffer, size_t size)
{
    // The post-decrement counts this call: goodReads of 1 lets exactly one read through and fails
    // the second. Each allowed read returns at most 16 bytes, so even a short file needs several
    // reads and the fault lands part-way through it.
    if (readsBeforeError-- > 0)
        return ::read(descriptor, buffer, size < 16 ? size : 16);
    errno = EIO;
    return -1;
}

struct ReadFault {
    // Installs FailingRead for the object's scope. The destructor hands nullptr back, so the fault
    // ends with the scope even when an assertion fails inside it.
    explicit ReadFault(int goodReads)
    {
        readsBeforeError = goodReads;
        SetReadFunctionForTests(FailingRead);
    }
    ~ReadFault() { SetReadFunctionForTests(nullptr); }
};

struct stat StatusOf(const QString& path)
{
    struct stat status {};
    // lstat describes a link itself rather than what it points to.
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    // The inode together with the nanosecond modification time tells apart a file that was
    // replaced by a new one, even when the size and mode match.
    return a.st_ino == b.st_ino && a.st_size == b.st_size && a.st_mode == b.st_mode
        && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

} // namespace

class HostileFilesTest : public TempFolderTest {
protected:
    // Every way of writing into `file` fails, leaves it as it was, and reads go on with defaults.
    void ExpectNothingWrittenInto(const QString& file, const char* what)
    {
        const struct stat before = StatusOf(file);
        // Contents are read only from small regular files, because reading a FIFO would block and
        // a folder has no bytes to read.
        const QByteArray bytes = S_ISREG(before.st_mode) && before.st_size < 4096 ? ReadBytes(file) : QByteArray();
        EXPECT_EQ(GetProfileString(u"a", u"k", file, "default"), "default") << what;
        EXPECT_FALSE(WriteProfileValue(file, u"a", u"k", u"new")) << what;
        // PutProfileString returns nothing to check. Its effect is judged by the unchanged status
        // below.
        PutProfileString(u"a", u"j", u"new", file);
        {
            ProfileBatch batch(file);
            batch.Put(u"a", u"k", u"batched");
            EXPECT_FALSE(batch.Commit()) << what;
        }
        EXPECT_TRUE(SameFile(StatusOf(file), before)) << what;
        if (!bytes.isEmpty()) {
            EXPECT_EQ(ReadBytes(file), bytes) << what;
        }
    }
};

TEST_F(HostileFilesTest, AFileThatCannotBeReadIsNeverReplaced)
{
    const struct {
        const char* what;
        void (*make)(const QString& path);
    } cases[] = {
        {"a folder in its place", [](const QString& path) { QDir().mkpath(path); }},
        {"a FIFO, which must not hang the reader", [](const QString& path) {
             // A FIFO opened for reading blocks until a writer appears, so the reader must not
             // open it at all.
             ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0666), 0);
         }},
        {"a sparse file one byte over the limit", [](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("[a]\nk=kept\n");
             // Resizing past the written text leaves a hole. The file takes almost no disk space
             // yet is one byte over the limit.
             ASSERT_TRUE(file.resize(IniDocument::kMaxFileSize + 1));
         }},
    };
    int index = 0;
    for (const auto& c : cases) {
        const QString path = PathOf(QStringLiteral("s%1.ini").arg(index++));
        c.make(path);
        ExpectNothingWrittenInto(path, c.what);
    }
}

TEST_F(HostileFilesTest, AReadErrorPartWayIsAnErrorNotTheEndOfTheFile)
{
    QByteArray text = "[a]\nk=kept\n";
    for (int i = 0; i < 50; ++i)
        text += "[s" + QByteArray::number(i) + "]\nkey=value\n";
    // 0 fails the very first read, while 1 and 3 fail after some 16-byte chunks. An empty read and
    // a partial read must both count as errors, not as the end of the file.
    for (const int goodReads : {0, 1, 3}) {
        const QString file = WriteBytes(QStringLiteral("broken%1.ini").arg(goodReads), text);
        const ReadFault fault(goodReads);
        EXPECT_EQ(GetProfileString(u"a", u"k", file, "default"), "default") << goodReads;
        EXPECT_FALSE(WriteProfileValue(file, u"a", u"k", u"new")) << goodReads;
        {
            ProfileBatch batch(file);
            batch.Put(u"s1", u"key", u"changed");
            EXPECT_FALSE(batch.Commit());
        }
        // Lets every later read succeed while fault is still in scope, so the file's bytes can be
        // compared.
        readsBeforeError = INT_MAX; // the disk works again
        EXPECT_EQ(ReadBytes(file), text) << goodReads;
    }
}

TEST_F(HostileFilesTest, AFileWithoutReadPermissionIsNeverReplaced)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file; the other unreadable files cover this";
    const QString file = WriteBytes("locked.ini", "[a]\nk=kept\n");
    // Write permission without read permission: a writer that cannot read the file first must not
    // replace it with one holding only its own key.
    ASSERT_TRUE(QFile::setPermissions(file, QFile::WriteOwner));
    ExpectNothingWrittenInto(file, "no read permission");
    // Read permission is given back so that the contents can be compared.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(ReadBytes(file), "[a]\nk=kept\n");
}

TEST_F(HostileFilesTest, HugeSparseDocumentsAreRefusedAtOnce)
{
    const QString packet = PathOf("x.ovl");
    {
        QFile file(packet);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The whole 100 GB is a hole. Reading it in full would exhaust memory, so a prompt false
        // result shows the size is refused before reading.
        ASSERT_TRUE(file.resize(qint64(100) << 30)) << "100 GB, all a hole";
    }
    EXPECT_FALSE(ReadPacketFile(packet));

    // A group entry naming a large media file instead of a packet.
    const QString media = PathOf("film.mkv");
    {
        QFile file(media);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64(8) << 30));
    }
    const QString group = WriteBytes("g.ovg", "[main]\nfiles=1\n[file1]\npath=film.mkv\ntext=Film\n");
    EXPECT_FALSE(ReadGroupFile(group));
    // The refused packet keeps its size, so refusing it did not truncate or rewrite it.
    EXPECT_EQ(QFileInfo(packet).size(), qint64(100) << 30);
}

TEST_F(HostileFilesTest, ALinkedSettingsFileKeepsItsLink)
{
    const QString target = WriteBytes("real/ovplayer.ini", "[a]\nk=1\n");
    const QString link = PathOf("ovplayer.ini");
    ASSERT_TRUE(QFile::link("real/ovplayer.ini", link)); // relative, as people make them
    PutProfileString(u"a", u"k", u"2", link);
    // Still a link, and the target holds the new value: the write went through the link instead of
    // replacing it with a plain file.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadBytes(target), "[a]\nk=2\n");
    EXPECT_EQ(GetProfileString(u"a", u"k", link), "2");
}

TEST_F(HostileFilesTest, ANameNearTheFileSystemLimitCanBeWritten)
{
    // NAME_MAX - 4 'n's plus ".ini" is exactly NAME_MAX bytes, leaving no room for any longer name
    // beside it in the folder.
    const QString name = QString(NAME_MAX - 4, u'n') + ".ini";
    const QString file = PathOf(name);
    EXPECT_TRUE(WriteProfileValue(file, u"a", u"k", u"1"));
    // The second write replaces an existing file, which exercises a different path from creating
    // one.
    EXPECT_TRUE(WriteProfileValue(file, u"a", u"k", u"2"));
    EXPECT_EQ(ReadBytes(file), "[a]\nk=2\n");
}

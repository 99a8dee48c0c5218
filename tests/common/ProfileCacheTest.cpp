/*
 * Checks the profile read cache by counting, through a test hook, the reads that reach the disk.
 * Files are first dated into the past to get beyond the guard for just-changed files. After that
 * an unchanged file must be read from disk once, a rewritten one again, and the least recently
 * used file must be dropped first.
 */
#include "profile/AtomicFile.h"
#include "profile/Profile.h"

#include "TempFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace ovantis;

namespace {

int diskReads = 0;
// Counts each call and forwards it to the system read, so a cache hit shows as no new reads.
ssize_t CountedRead(int descriptor, void* buffer, size_t size)
{
    ++diskReads;
    return ::read(descriptor, buffer, size);
}

struct CountingReads {
    // Resets the counter and installs the hook for this object's lifetime; the destructor removes
    // the hook so later tests read without counting.
    CountingReads()
    {
        diskReads = 0;
        SetReadFunctionForTests(CountedRead);
    }
    ~CountingReads() { SetReadFunctionForTests(nullptr); }
};

// Dates the file's last change `seconds` back, beyond the guard for files changed just now.
void AgeFile(const QString& path, int seconds)
{
    timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    // Access and modification times are both set to the same past moment.
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

} // namespace

class ProfileCacheTest : public TempFolderTest {};

TEST_F(ProfileCacheTest, AnUnchangedFileIsReadOnceAndAChangeIsSeen)
{
    const QString file = WriteBytes("s.ini", "[a]\nk=1\n");
    AgeFile(file, 60);
    const CountingReads counting;
    EXPECT_EQ(GetProfileString(u"a", u"k", file), "1");
    const int afterFirst = diskReads;
    EXPECT_GT(afterFirst, 0);
    EXPECT_EQ(GetProfileString(u"a", u"k", file), "1");
    EXPECT_EQ(diskReads, afterFirst) << "the second read is a cache hit";

    // Rewritten in place behind the cache's back, same size, dated in the past too.
    WriteBytes("s.ini", "[a]\nk=2\n");
    // The new content has the same size as the old, so only the new date tells the two apart.
    AgeFile(file, 30);
    EXPECT_EQ(GetProfileString(u"a", u"k", file), "2");
    EXPECT_GT(diskReads, afterFirst);
}

TEST_F(ProfileCacheTest, TheLeastRecentlyUsedFileDropsOutFirst)
{
    const int files = 40; // more than the cache keeps
    QStringList paths;
    for (int i = 0; i < files; ++i) {
        paths << WriteBytes(QStringLiteral("f%1.ini").arg(i), "[a]\nk=" + QByteArray::number(i) + "\n");
        AgeFile(paths.last(), 60);
    }
    const CountingReads counting;
    auto readsFor = [&](int i) {
        const int before = diskReads;
        EXPECT_EQ(GetProfileString(u"a", u"k", paths[i]), QString::number(i));
        return diskReads - before;
    };
    // Reading file 0 after each new file keeps it most recently used, so it survives while newer
    // files push older entries out. File 1, read only once early on, is gone by the end.
    for (int i = 0; i < files; ++i) {
        EXPECT_GT(readsFor(i), 0) << "first read of " << i;
        EXPECT_EQ(readsFor(0), 0) << "the first file stays while it is used";
    }
    EXPECT_EQ(readsFor(files - 1), 0) << "a recent file is kept";
    EXPECT_GT(readsFor(1), 0) << "an old file that was not used again dropped out";
}

/*
 * Tests reading and writing profile (INI) files. On the read side it covers trimming, defaults,
 * the value length limit and the UI language. On the write side it covers creating and updating
 * files, noticing outside changes, batched writes, quiet failures, kept permissions and rewriting
 * legacy-encoded files. GetProfileString reads, PutProfileString, ProfileBatch and
 * WriteProfileValue write, and ProfileReader holds a snapshot.
 */
#include "profile/Profile.h"
#include "profile/ProfileStore.h"

#include "TempFolder.h"

#include <thread>

using namespace ovantis;

class ProfileTest : public TempFolderTest {};

TEST_F(ProfileTest, ReadsTrimmedValuesAndDefaults)
{
    // Blanks and tabs are trimmed but the non-breaking space is not, so a value made only of one
    // is not empty and does not fall back to the default.
    const QString file = WriteBytes("s.ini", "[main]\nlanguage=  2  \nempty=\nblank=   \ntabbed=\tx\t\n"
                                             "nbsp= x\xC2\xA0\t\nnbspOnly=\xC2\xA0\n");
    const struct {
        const char16_t* key;
        const char* fallback;
        const char* expected;
    } cases[] = {
        {u"language", "9", "2"}, {u"empty", "def", "def"}, {u"blank", "def", "def"}, {u"tabbed", "", "x"},
        {u"missing", "def", "def"}, {u"missing", "", ""}, {u"nbsp", "", "x\u00A0"}, {u"nbspOnly", "def", "\u00A0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetProfileString(u"main", c.key, file, c.fallback).toStdString(), c.expected);
    // A numeric fallback comes back as text, with no point when it is whole.
    EXPECT_EQ(GetProfileString(u"main", u"missing", file, 0.0), "0");
    EXPECT_EQ(GetProfileString(u"main", u"missing", file, 12.5), "12.5");
}

TEST_F(ProfileTest, CutsLongValuesAt2047CharactersAndAtNul)
{
    const QByteArray long3000 = QByteArray(1000, 'a') + QByteArray(2000, 'b');
    const QString file = WriteBytes("s.ini", "[x]\nlong=" + long3000 + "\nnul=ab" + QByteArray(1, '\0') + "cd\n"
                                                 + "cutblank=" + QByteArray(2046, 'c') + "  d\n");
    const QString value = GetProfileString(u"x", u"long", file);
    EXPECT_EQ(value.size(), kMaxProfileValueLength);
    EXPECT_EQ(value, QString::fromLatin1(long3000.left(2047)));
    // Reading stops at the NUL byte, so only what precedes it is the value.
    EXPECT_EQ(GetProfileString(u"x", u"nul", file), "ab");
    EXPECT_EQ(GetProfileString(u"x", u"cutblank", file), QString(2046, 'c'));
}

TEST_F(ProfileTest, FirstWriteCreatesTheFileAndLaterWritesKeepTheRest)
{
    const QString file = PathOf("new.ini");
    // A file that does not exist yet reads as empty, and its language as 0.
    EXPECT_EQ(GetProfileString(u"main", u"language", file), "");
    EXPECT_EQ(ReadUiLanguage(file), 0);
    PutProfileString(u"main", u"language", u"2", file);
    PutProfileString(u"ftl", u"wr", u"0", file);
    PutProfileString(u"MAIN", u"screxe", u"C:\\setup\\inst.exe", file);
    PutProfileString(u"pos", u"Песня", u"12.5", file);
    // Section names match regardless of case, so the MAIN key joins [main]. New sections are
    // appended in order of first write, and the non-ASCII key is written as UTF-8.
    EXPECT_EQ(ReadBytes(file).toStdString(), "[main]\nlanguage=2\nscrexe=C:\\setup\\inst.exe\n[ftl]\nwr=0\n[pos]\nПесня=12.5\n");
    EXPECT_EQ(ReadUiLanguage(file), 2);
}

TEST_F(ProfileTest, UiLanguageIsTheTruncatedLenientNumber)
{
    const struct {
        const char* stored;
        int expected;
    } cases[] = {{"1", 1}, {"2", 2}, {"2.9", 2}, {"  1  ", 1}, {"x", 0}, {"", 0}, {"99999999", 0}, {"-1", -1}};
    for (const auto& c : cases) {
        const QString file = WriteBytes("lang.ini", QByteArray("[main]\nlanguage=") + c.stored + "\n");
        EXPECT_EQ(ReadUiLanguage(file), c.expected) << c.stored;
    }
}

TEST_F(ProfileTest, SeesChangesMadeBehindItsBack)
{
    const QString file = WriteBytes("s.ini", "[a]\nk=1\n");
    EXPECT_EQ(GetProfileString(u"a", u"k", file), "1");
    // Another program replaces the file with one of the same size.
    const QString other = WriteBytes("other.ini", "[a]\nk=2\n");
    // rename swaps in a file of the same size, so the new content must be noticed without any
    // change in size.
    ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(file).constData()), 0);
    EXPECT_EQ(GetProfileString(u"a", u"k", file), "2");
    QFile::remove(file);
    // Once the file is deleted the fallback is returned, not the old value.
    EXPECT_EQ(GetProfileString(u"a", u"k", file, "gone"), "gone");
}

TEST_F(ProfileTest, ABatchWritesTheSameFileAsKeyByKeyWriting)
{
    // The comment line and the blank line of the start text must come out the same both ways.
    const QByteArray start = "; notes\n[main]\nfiles=7\n\n[file1]\npath=old.mid\n";
    const QString byKey = WriteBytes("bykey.ini", start);
    const QString batched = WriteBytes("batched.ini", start);
    auto writeAll = [](auto&& put) {
        put(u"main", u"files", u"2");
        put(u"file1", u"path", u"a.mid");
        put(u"file1", u"text", u"A");
        put(u"FILE2", u"path", u"b.mid");
        put(u"file2", u"text", u"B");
        put(u"main", u"brakes", u"0");
    };
    writeAll([&](const char16_t* s, const char16_t* k, const char16_t* v) { PutProfileString(s, k, v, byKey); });
    {
        // While the batch lives, PutProfileString on its file is held back; the file is written
        // only when the batch is destroyed.
        ProfileBatch batch(batched);
        writeAll([&](const char16_t* s, const char16_t* k, const char16_t* v) { PutProfileString(s, k, v, batched); });
        EXPECT_EQ(ReadBytes(batched), start) << "nothing is written before the batch ends";
        EXPECT_EQ(GetProfileString(u"file2", u"text", batched), "B") << "reads see the batch";
    }
    EXPECT_EQ(ReadBytes(batched), ReadBytes(byKey));
}

TEST_F(ProfileTest, AnEmptyStartReplacesTheWholeFile)
{
    const QString file = WriteBytes("p.ovl", "[main]\nfiles=3\n[file3]\npath=stale.mid\n");
    {
        // Start::Empty begins from no keys, so the stale [file3] disappears on commit.
        ProfileBatch batch(file, ProfileBatch::Start::Empty);
        batch.Put(u"main", u"files", u"1");
        EXPECT_TRUE(batch.Commit());
    }
    EXPECT_EQ(ReadBytes(file), "[main]\nfiles=1\n");
    {
        // An empty batch of this kind deletes the file.
        ProfileBatch batch(file, ProfileBatch::Start::Empty);
    }
    EXPECT_FALSE(QFile::exists(file)) << "deleting first and writing nothing leaves no file";
}

TEST_F(ProfileTest, WritesIntoAMissingFolderFailQuietly)
{
    const QString file = PathOf("no/such/folder/s.ini");
    // PutProfileString reports nothing, while WriteProfileValue and Commit return false for the
    // same failed write.
    PutProfileString(u"a", u"k", u"v", file);
    EXPECT_FALSE(WriteProfileValue(file, u"a", u"k", u"v"));
    EXPECT_FALSE(QFile::exists(file));
    ProfileBatch batch(file);
    batch.Put(u"a", u"k", u"v");
    EXPECT_FALSE(batch.Commit());
}

TEST_F(ProfileTest, ReplacingKeepsTheFilesPermissionsAndLeavesNoTemporaryFiles)
{
    const QString file = WriteBytes("s.ini", "[a]\nk=1\n");
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    PutProfileString(u"a", u"k", u"2", file);
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    // The rewrite must keep the owner-only mode, and the single directory entry shows that no
    // temporary file remains.
    EXPECT_EQ(QFile::permissions(file) & others, QFile::Permissions());
    EXPECT_TRUE(QFile::permissions(file) & QFile::WriteOwner);
    EXPECT_EQ(QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(ProfileTest, AWindows1251FileIsRewrittenAsUtf8)
{
    // The key is stored in a legacy single-byte encoding. It is still found by its Unicode name,
    // and a write rewrites the file as UTF-8.
    const QString file = WriteBytes("ru.ini", "[pos]\n\xCF\xE5\xF1\xED\xFF=3\n");
    EXPECT_EQ(GetProfileString(u"pos", u"Песня", file), "3");
    PutProfileString(u"pos", u"Песня", u"4", file);
    EXPECT_EQ(ReadBytes(file).toStdString(), "[pos]\nПесня=4\n");
}

TEST_F(ProfileTest, ASnapshotKeepsItsStateWhileTheFileChanges)
{
    const QString file = WriteBytes("s.ini", "[a]\nk=1\n");
    // The reader keeps the content it loaded even after the file is rewritten, while a new reader
    // sees the change.
    const ProfileReader before(file);
    PutProfileString(u"a", u"k", u"2", file);
    EXPECT_EQ(before.Get(u"a", u"k"), "1");
    EXPECT_EQ(ProfileReader(file).Get(u"a", u"k"), "2");
}

// File names whose bytes are not UTF-8: held without loss, found, listed, opened, and
// kept by the suite's files.
#include "paths/Paths.h"
#include "platform/NativeFileName.h"
#include "platform/NativeFiles.h"
#include "playlist/PlaylistFiles.h"
#include "playlist/PlaylistWriters.h"

#include "TempFolder.h"

#include <QUrl>

#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

using namespace ovantis;

namespace {

// The UTF-16 units of a name, for messages and comparisons.
std::u16string Units(const QString& name) { return {reinterpret_cast<const char16_t*>(name.utf16()), std::size_t(name.size())}; }

// Spaced hex gives readable failure messages and an exact byte comparison.
std::string Hex(const QByteArray& bytes) { return bytes.toHex(' ').toStdString(); }

// A file made with exactly these bytes as its name.
bool MakeFile(const QByteArray& path, const QByteArray& contents = "sound")
{
    // open(2) takes the path bytes exactly as given, with no decoding in between.
    const int descriptor = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (descriptor < 0)
        return false;
    // A short write counts as failure, and close is still called when the write failed.
    const bool written = ::write(descriptor, contents.constData(), std::size_t(contents.size())) == contents.size();
    return ::close(descriptor) == 0 && written;
}

} // namespace

TEST(NativeFileName, DecodingKeepsEveryByteAndEncodingGivesItBack)
{
    const struct {
        const char* what;
        QByteArray bytes;
        std::u16string name;
        std::u16string shown;
    } cases[] = {
        {"ASCII", "song.ogg", u"song.ogg", u"song.ogg"},
        {"valid UTF-8", "\xd0\x9f\xd0\xb5\xd1\x81\xd0\xbd\xd1\x8f.ogg", u"Песня.ogg", u"Песня.ogg"},
        {"Latin-1", "caf\xe9.ogg", u"caf\xdce9.ogg", u"caf\xfffd.ogg"},
        {"Windows-1251", "\xcf\xe5\xf1\xed\xff.mp3", u"\xdccf\xdce5\xdcf1\xdced\xdcff.mp3", u"\xfffd\xfffd\xfffd\xfffd\xfffd.mp3"},
        {"Windows-1251 that happens to be UTF-8", "\xd1\xb8", u"\x0478", u"\x0478"},
        {"lone continuation bytes", "\x80" "a\xbf", u"\xdc80" u"a\xdcbf", u"\xfffd" u"a\xfffd"},
        {"a sequence cut short", "ab\xe2\x82", u"ab\xdce2\xdc82", u"ab\xfffd\xfffd"},
        {"an overlong form", "\xc0\xaf", u"\xdcc0\xdcaf", u"\xfffd\xfffd"},
        {"a surrogate written as UTF-8", "\xed\xb3\xa9", u"\xdced\xdcb3\xdca9", u"\xfffd\xfffd\xfffd"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", u"\xdcf4\xdc90\xdc80\xdc80", u"\xfffd\xfffd\xfffd\xfffd"},
        {"a bad byte before a good letter", "\xe9\xc3\xa9", u"\xdce9\x00e9", u"\xfffd\x00e9"},
        {"U+FFFD itself", "a\xef\xbf\xbd.ogg", u"a\xfffd.ogg", u"a\xfffd.ogg"},
        {"a character beyond the first plane", "\xf0\x9f\x8e\xb5", u"\xd83c\xdfb5", u"\xd83c\xdfb5"},
        {"a pair whose second half looks like a byte", "\xf0\x90\x83\xa9", u"\xd800\xdce9", u"\xd800\xdce9"},
    };
    for (const auto& c : cases) {
        // As the table shows, a byte that is not part of valid UTF-8, such as E9, becomes the unit
        // DCE9, which is DC00 plus the byte, and is shown as U+FFFD. The last case is a real
        // surrogate pair whose low half, DCE9, must not be taken for that byte.
        const QString name = DecodeFileName(c.bytes);
        EXPECT_EQ(Units(name), c.name) << c.what;
        // Every case must encode back to exactly its original bytes, including names that mix real
        // characters with byte units.
        EXPECT_EQ(Hex(EncodeFileName(name)), Hex(c.bytes)) << c.what;
        EXPECT_EQ(Units(ReadableFileName(name)), c.shown) << c.what;
        // A name has raw bytes exactly when its shown form differs, that is, when some unit was
        // replaced for display.
        EXPECT_EQ(HasRawBytes(name), c.name != c.shown) << c.what;
    }
}

TEST(NativeFileName, ASurrogateThatNoByteStandsForIsWrittenAsTheReplacementCharacter)
{
    for (const char16_t unit : {char16_t(0xD800), char16_t(0xDC41), char16_t(0xDFFF)}) {
        // D800 is a high half with nothing after it. DC41 would stand for 41, an ASCII byte that
        // UTF-8 never escapes. DFFF lies above DC00 plus any byte value.
        const QString name = QStringLiteral("a") + QChar(unit);
        EXPECT_EQ(Hex(EncodeFileName(name)), Hex("a\xef\xbf\xbd")) << int(unit);
        // Such a unit is written as U+FFFD, so it does not count as a raw byte.
        EXPECT_FALSE(HasRawBytes(name)) << int(unit);
    }
}

TEST(NativeFileName, FileUrisCarryTheBytesAndReadBack)
{
    // Names that are UTF-8 get the URI they always had.
    for (const char* path : {"/tmp/a b/ф!.ogg", "/x/[1]%#?.ogg", "/m/a'b,c;d=e@f:g+h&$()*~.ogg", "/"}) {
        const QString name = QString::fromUtf8(path);
        // A valid UTF-8 name must get the same encoded URI that QUrl::fromLocalFile makes,
        // reserved characters such as [, %, # and ? included.
        EXPECT_EQ(FileUri(name), QUrl::fromLocalFile(name).toEncoded()) << path;
        EXPECT_EQ(LocalFileOfUrl(QUrl::fromEncoded(FileUri(name))), name) << path;
    }
    const QString raw = DecodeFileName("/m/caf\xe9 \xcf.ogg");
    // Each raw byte is percent-encoded as itself, E9 as %E9, instead of as the UTF-8 of its escape
    // unit.
    EXPECT_EQ(FileUri(raw), "file:///m/caf%E9%20%CF.ogg");
    EXPECT_EQ(Hex(EncodeFileName(LocalFileOfUrl(QUrl::fromEncoded(FileUri(raw))))), Hex("/m/caf\xe9 \xcf.ogg"));
}

class NativeFilesTest : public TempFolderTest {
protected:
    // The toolkit cannot remove what it cannot name: the folder's contents go first.
    ~NativeFilesTest() override
    {
        // The error_code overloads report failures into ignored instead of throwing, which would
        // be fatal in a destructor.
        std::error_code ignored;
        // Bytes("") is the encoded folder path, so std::filesystem works on the raw names
        // directly.
        for (const auto& entry : std::filesystem::directory_iterator(Bytes("").toStdString(), ignored))
            std::filesystem::remove_all(entry.path(), ignored);
    }
    // Chopping the one-letter name from PathOf's result leaves the folder with a trailing
    // separator, so Bytes can append a bare name.
    QString Folder() const { return PathOf(QStringLiteral("x")).chopped(1); }
    // The name is appended as raw bytes and never passes through a QString.
    QByteArray Bytes(const char* name) const { return EncodeFileName(Folder()) + name; }
};

TEST_F(NativeFilesTest, ANameThatIsNotUtf8IsFoundListedAndOpened)
{
    ASSERT_TRUE(MakeFile(Bytes("caf\xe9.ogg"), "latin"));
    ASSERT_TRUE(MakeFile(Bytes("\xcf\xe5\xf1\xed\xff.OGG"), "cyrillic"));
    ASSERT_TRUE(MakeFile(Bytes("b.ogg")));
    ASSERT_TRUE(MakeFile(Bytes(".hidden.ogg")));
    ASSERT_TRUE(MakeFile(Bytes("notes.txt")));
    // The folders cover a raw-byte name and a name that looks like a clip; the links below are a
    // dangling one and one to the Latin-1 file.
    ASSERT_EQ(::mkdir(Bytes("d\xe9j\xe0").constData(), 0755), 0);
    ASSERT_EQ(::mkdir(Bytes("plain.ogg").constData(), 0755), 0);
    ASSERT_EQ(::symlink("nowhere", Bytes("broken.ogg").constData()), 0);
    ASSERT_EQ(::symlink(Bytes("caf\xe9.ogg").constData(), Bytes("link.ogg").constData()), 0);

    const QString cafe = DecodeFileName("caf\xe9.ogg");
    const QString cyrillic = DecodeFileName("\xcf\xe5\xf1\xed\xff.OGG");
    // Listing files with *.ogg leaves out the dangling link, the hidden file, notes.txt and the
    // folder plain.ogg, but keeps the link to a file. The .OGG name matches, so the pattern
    // ignores case. The order follows UTF-16 units, so the name starting with DCCF comes last.
    EXPECT_EQ(ListFolder(Folder(), {FolderListing::Kind::Files, {"*.ogg"}}),
              QStringList({"b.ogg", cafe, "link.ogg", cyrillic}));
    // Listing folders includes plain.ogg despite its clip-like name; an empty pattern list applies
    // no name filter.
    EXPECT_EQ(ListFolder(Folder(), {FolderListing::Kind::Folders, {}}),
              QStringList({DecodeFileName("d\xe9j\xe0"), "plain.ogg"}));
    // A folder that does not exist lists as empty instead of failing.
    EXPECT_TRUE(ListFolder(PathOf("missing"), {}).isEmpty());

    const QString path = PathOf(cafe);
    EXPECT_TRUE(PathExists(path));
    EXPECT_TRUE(IsRegularFile(path));
    EXPECT_FALSE(IsFolder(path));
    EXPECT_TRUE(IsFolder(PathOf(DecodeFileName("d\xe9j\xe0"))));
    EXPECT_TRUE(FileExists(path));
    EXPECT_FALSE(FileExists(PathOf(DecodeFileName("caf\xe8.ogg")))) << "another byte is another name";
    EXPECT_FALSE(FileExists(PathOf(ReadableFileName(cafe)))) << "the name as shown is no file";
    QFile file;
    // The byte name is opened, and the file's own contents prove the right file was reached.
    ASSERT_TRUE(OpenFile(file, PathOf(cyrillic)));
    EXPECT_EQ(file.readAll(), "cyrillic");
}

TEST_F(NativeFilesTest, APacketKeepsTheNameAndReadsBackToTheSameBytes)
{
    const QByteArray bytes = Bytes("caf\xe9.ogg");
    ASSERT_TRUE(MakeFile(bytes));
    const QString clip = DecodeFileName(bytes);
    const QString packet = PathOf("list.ovl");
    // Also other text that is not a file name: it stays UTF-8.
    ASSERT_TRUE(WritePacketFile(packet, {Clip{{}, QStringLiteral("Café «1»"), clip}}, WriteMode::ReplaceFile));

    // The byte is written as the three bytes of its character; the file stays UTF-8 to
    // every other reader.
    const QByteArray written = ReadBytes(packet);
    // ED B3 A9 is the unit DCE9 written as UTF-8, and reading maps it back to the single byte E9.
    EXPECT_TRUE(written.contains("caf\xed\xb3\xa9.ogg")) << written.toStdString();
    EXPECT_TRUE(written.contains("Caf\xc3\xa9 \xc2\xab" "1\xc2\xbb")) << written.toStdString();
    EXPECT_TRUE(written.startsWith("\xEF\xBB\xBF")) << "the mark that tells it from Windows-1251 text";

    const std::optional<Packet> read = ReadPacketFile(packet);
    ASSERT_TRUE(read && read->clips.size() == 1);
    // Read back and re-encoded, the path gives the file's original bytes, so FileExists finds the
    // file with it.
    EXPECT_EQ(Hex(EncodeFileName(read->clips[0].path)), Hex(bytes));
    EXPECT_EQ(read->clips[0].text, QStringLiteral("Café «1»"));
    EXPECT_TRUE(FileExists(read->clips[0].path));
}

TEST_F(NativeFilesTest, AFileOfWindows1251IsStillReadAsSuch)
{
    // The three-byte form next to a byte that is neither UTF-8 nor that form: the whole
    // file is Windows-1251, as before.
    const QString packet = WriteBytes("old.ovl", "[main]\nfiles=1\n[file1]\npath=\xed\xb3\xa9.ogg\ntext=\xcf\xe5\xf1\xed\xff\n");
    const std::optional<Packet> read = ReadPacketFile(packet);
    ASSERT_TRUE(read && read->clips.size() == 1);
    EXPECT_EQ(read->clips[0].text, QStringLiteral("Песня"));
    // Read as Windows-1251, those three bytes are ordinary letters, so the path holds no escape
    // unit.
    EXPECT_EQ(read->clips[0].path, QStringLiteral("н\u0456©.ogg"));

    // Only that form, without the mark the suite writes with it: Windows-1251 still ("ні…").
    const QString ukrainian = WriteBytes("ua.ovl", "[main]\r\nfiles=1\r\n[file1]\r\npath=\xed\xb3\x85.ogg\r\ntext=\xed\xb3\x85 clip\r\n");
    const std::optional<Packet> readUkrainian = ReadPacketFile(ukrainian);
    ASSERT_TRUE(readUkrainian && readUkrainian->clips.size() == 1);
    EXPECT_EQ(readUkrainian->clips[0].path, QStringLiteral("н\u0456\u2026.ogg"));
    EXPECT_EQ(readUkrainian->clips[0].text, QStringLiteral("н\u0456\u2026 clip"));
}

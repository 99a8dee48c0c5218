// Packets, brake packets and groups are written whole and read in one pass, apart from the
// store's general document; these tables hold both to the store's own results.
#include "playlist/PlaylistFiles.h"
#include "playlist/PlaylistWriters.h"
#include "profile/IniDocument.h"
#include "profile/NumberedIniScan.h"
#include "profile/Profile.h"
#include "profile/ProfileStore.h"
#include "playlist/NumberedName.h"

#include "TempFolder.h"

using namespace ovantis;

namespace {

// The store writing the same keys in the same order, key by key, into an emptied file.
QByteArray StoreWrites(const QString& file, const std::vector<std::tuple<QString, QString, QString>>& keys)
{
    {
        // Start::Empty begins from an empty file, so the result holds exactly the listed keys in
        // the listed order; the inner scope ends the batch before the file is read back.
        ProfileBatch batch(file, ProfileBatch::Start::Empty);
        for (const auto& [section, key, value] : keys)
            EXPECT_TRUE(batch.Put(section, key, value));
        EXPECT_TRUE(batch.Commit());
    }
    QFile written(file);
    return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
}

// A lone high surrogate, which no valid character contains, checks how such units pass through the
// writers.
const QString kLoneSurrogate = QString(QChar(0xD800));

// Values that the store changes or must carry through as they are.
const std::vector<Clip> kAwkwardClips{
    {"000001.00", "Два слова", "Музыка/песня.mid"},
    {"000002.00", "line\nbreak and\r\nmore\r", "a=b"},
    {"000003.00", "  padded  ", "%41%3D;[x]"},
    {"000004.00", QStringLiteral("\uFEFFmark"), "[file1]"},
    {"000005.00", "ends high" + kLoneSurrogate, "Ё" + kLoneSurrogate + "x"},
    {"000006.00", "", ""},
    {"000007.00", QString(QChar(0)) + "nul", "\ttab\t"},
    {"000008.00", "caf" + QString(QChar(0xDCE9)), "caf" + QString(QChar(0xDCE9)) + ".ogg"}, // a Latin-1 file name's byte
};

// Clip i gets time QString::number(i * 1.5), text "Клип i" and a backslash path. For example, i=3
// gives "4.5", "Клип 3" and "clips\3.mid", and i=2 gives time "3".
std::vector<Clip> Numbered(int count)
{
    std::vector<Clip> clips;
    for (int i = 1; i <= count; ++i)
        clips.push_back({QString::number(i * 1.5), QStringLiteral("Клип %1").arg(i), QStringLiteral("clips\\%1.mid").arg(i)});
    return clips;
}

} // namespace

class WholeFileProfilesTest : public TempFolderTest {};

TEST_F(WholeFileProfilesTest, PacketsGroupsAndBrakePacketsAreWrittenAsTheStoreWritesThem)
{
    // Four packets are tested: one with no clips, one clip with an empty time, the awkward values,
    // and fifty ordinary clips.
    const std::vector<std::vector<Clip>> packets{{}, {{{}, "Один", "один.mid"}}, kAwkwardClips, Numbered(50)};
    for (std::size_t n = 0; n < packets.size(); ++n) {
        const std::vector<Clip>& clips = packets[n];
        SCOPED_TRACE(n);

        const QString packet = PathOf(QStringLiteral("p%1.ovl").arg(n));
        ASSERT_TRUE(WritePacketFile(packet, clips, WriteMode::ReplaceFile));
        // A packet's key order is main's files count first, then path before text for each fileN
        // section.
        std::vector<std::tuple<QString, QString, QString>> keys{{"main", "files", QString::number(clips.size())}};
        for (std::size_t i = 1; i <= clips.size(); ++i) {
            keys.emplace_back(QStringLiteral("file%1").arg(i), "path", clips[i - 1].path);
            keys.emplace_back(QStringLiteral("file%1").arg(i), "text", clips[i - 1].text);
        }
        // The whole-file writer must produce, byte for byte, what the store writes key by key;
        // store.ovl is emptied and rewritten on each round.
        EXPECT_EQ(ReadBytes(packet), StoreWrites(PathOf("store.ovl"), keys));
        if (&clips == &packets[2]) {
            // The low surrogate in the eighth awkward clip must appear in the file as exactly
            // these three bytes.
            EXPECT_TRUE(ReadBytes(packet).contains("path=caf\xED\xB3\xA9.ogg")) << "a file name's byte in its held form";
        }

        const QString brake = PathOf(QStringLiteral("b%1.ovl").arg(n));
        // The header carries values of the same awkward kinds as the clips: a non-ASCII path, a
        // line break and surrounding spaces.
        const BrakeHeader header{"Медиа/long.ogg", "a=b\nc", "  Заголовок  "};
        ASSERT_TRUE(WriteBrakePacketFile(brake, header, clips, WriteMode::ReplaceFile));
        // A brake packet writes main's files and the file1 section first, then returns to main for
        // file and brakes, then time and text for each brakeN; the expected bytes follow that same
        // path.
        keys = {{"main", "files", "1"},
                {"file1", "path", header.file1Path},
                {"file1", "text", header.file1Text},
                {"main", "file", header.mediaFile},
                {"main", "brakes", QString::number(clips.size())}};
        for (std::size_t k = 1; k <= clips.size(); ++k) {
            keys.emplace_back(QStringLiteral("brake%1").arg(k), "time", clips[k - 1].time);
            keys.emplace_back(QStringLiteral("brake%1").arg(k), "text", clips[k - 1].text);
        }
        EXPECT_EQ(ReadBytes(brake), StoreWrites(PathOf("store.ovl"), keys));

        std::vector<GroupEntry> entries;
        for (const Clip& clip : clips)
            entries.push_back({clip.path, clip.text, clip.time.isEmpty() ? kNoPicture : clip.time + ".bmp"});
        const QString group = PathOf(QStringLiteral("g%1.ovg").arg(n));
        ASSERT_TRUE(WriteGroupFile(group, entries, WriteMode::ReplaceFile));
        // A group's key order is the files count, then path, text and picture for each fileN
        // section.
        keys = {{"main", "files", QString::number(entries.size())}};
        for (std::size_t i = 1; i <= entries.size(); ++i) {
            keys.emplace_back(QStringLiteral("file%1").arg(i), "path", entries[i - 1].path);
            keys.emplace_back(QStringLiteral("file%1").arg(i), "text", entries[i - 1].text);
            keys.emplace_back(QStringLiteral("file%1").arg(i), "picture", entries[i - 1].picture);
        }
        EXPECT_EQ(ReadBytes(group), StoreWrites(PathOf("store.ovg"), keys));
    }
}

TEST_F(WholeFileProfilesTest, AWholeFileWriteReplacesInOneStepAndReportsFailure)
{
    // The old file holds a stale count and a comment, and a whole-file replace must keep neither.
    const QString packet = WriteBytes("p.ovl", "[main]\nfiles=9\n; a comment of the old file\n");
    ASSERT_TRUE(WritePacketFile(packet, {{{}, "A", "a.mid"}}, WriteMode::ReplaceFile));
    EXPECT_EQ(ReadBytes(packet), "[main]\nfiles=1\n[file1]\npath=a.mid\ntext=A\n");
    EXPECT_EQ(GetProfileString(u"file1", u"path", packet), "a.mid") << "the store reads what was written";

    const QString nowhere = PathOf("no such folder/p.ovl");
    // The write fails because the folder does not exist; it must leave no file there, and it must
    // leave the earlier packet untouched.
    EXPECT_FALSE(WritePacketFile(nowhere, {{{}, "A", "a.mid"}}, WriteMode::ReplaceFile));
    EXPECT_NE(LastProfileWriteError(), 0);
    EXPECT_FALSE(QFileInfo::exists(nowhere));
    EXPECT_EQ(ReadBytes(packet), "[main]\nfiles=1\n[file1]\npath=a.mid\ntext=A\n");
}

TEST_F(WholeFileProfilesTest, InsideABatchOnTheFileTheWholeWriteBecomesTheBatchState)
{
    const QString packet = WriteBytes("p.ovl", "[main]\nfiles=9\n");
    {
        // While this batch is open on the same file, the whole-file write goes into the batch
        // instead of onto the disk.
        ProfileBatch batch(packet);
        ASSERT_TRUE(WritePacketFile(packet, {{{}, "A", "a.mid"}}, WriteMode::ReplaceFile));
        EXPECT_EQ(ReadBytes(packet), "[main]\nfiles=9\n") << "written when the batch commits";
        EXPECT_EQ(ReadPacketFile(packet)->clips.at(0).path, "a.mid") << "reads see the batch's state";
        // A Put after the whole write changes the replaced state, so the committed file shows
        // text=B where the write had put A.
        ASSERT_TRUE(batch.Put(u"file1", u"text", u"B"));
    }
    // The batch commits when it leaves scope, and the file then holds the whole write with the
    // later Put applied.
    EXPECT_EQ(ReadBytes(packet), "[main]\nfiles=1\n[file1]\npath=a.mid\ntext=B\n");
}

// The one-pass reader against the store's document on files that other programs and
// hands might write.
TEST(NumberedIniScanTest, AnswersAsTheStoresDocumentDoes)
{
    const QByteArray kelvin = "\xE2\x84\xAA", longS = "\xC5\xBF";
    // The files cover empty and blank input, keys before any section, mixed case and spacing, CR
    // LF and bare CR line ends, repeated sections and keys, malformed headers, section numbers
    // around 32767, an embedded NUL, and empty values.
    const std::vector<QByteArray> files{
        "",
        "   \n\t\n",
        "path=before any section\n[main]\nfiles=2\n[file1]\npath=a.mid\ntext=A\n[file2]\npath=b.mid\ntext=B\n",
        "[MAIN]\r\nFiles = 2 \r\n[File1]\r\n Path = a \r\nTEXT=x\r\n[file1]\r\npath=dup\r\n[file2]\rpath=b\rpath=second\rtext",
        "\xEF\xBB\xBF[main]\nfiles=1\n[file1]\ntext=\xCF\xF0\xE8\xE2\xE5\xF2\npath=\xE0.mid",
        "\xEF\xBB\xBF[main]\nfiles=1\n[file1]\ntext=Привет\n",
        "[file01]\npath=zero\n[file 1]\npath=blank\n[ file1 ]\npath=trimmed\n[file1]\npath=repeat\n",
        "[file1\npath=open\n[file2]junk\npath=after\n[file3]=x\npath=eq\n; [file4]\npath=comment\n",
        "[main]\n=no key\npath==x\n\tfiles\t=\t3\t\nfiles=4\n;files=5\n",
        "[BRA" + kelvin + "E1]\ntime=1\n[main]\nFILE" + longS + "=2\nbrake" + longS + "=1\n",
        "[main]\nfiles=1\n[other]\n[main]\nfiles=2\n[file1]\ntext=a\n[other]\ntext=b\n[file1]\ntext=c\n[file2]\ntext=d\n",
        "[file32767]\npath=last\n[file32768]\npath=beyond\n[file99999]\npath=far\n[file1x]\npath=no\n[]\n[ ]\n",
        QByteArray("[file1]\npath=a\0b\ntext= \xC3\n", 22),
        "[file1]\npath=\ntext=   \n[brake1]\ntime=0\n[brake2]\n",
        "[main]\nfiles=3\n[file1]\npath=1\n[file2]\npath=2\n[file3]\npath=3\n[file1]\npath=again\n",
    };
    // The layout lists the keys read from main, the prefixes that take a section number, and the
    // keys read from each numbered section; Main and Numbered take indices into these lists.
    const NumberedIniScan::Layout layout{{u"files", u"brakes", u"file"}, {u"file", u"brake"}, {u"path", u"time", u"text"}};
    // Each file is read with no practical limit and with budgets of 4 and 7 records, so the scan
    // must also agree with the document when a budget cuts the file short.
    for (const std::size_t budget : {IniDocument::kMostRecords, std::size_t(4), std::size_t(7)}) {
        for (std::size_t f = 0; f < files.size(); ++f) {
            SCOPED_TRACE(testing::Message() << "file " << f << ", budget " << budget);
            const IniDocument document = IniDocument::Parse(files[f], budget);
            const NumberedIniScan scan = NumberedIniScan::Scan(files[f], layout, budget);
            for (std::size_t k = 0; k < layout.mainKeys.size(); ++k)
                EXPECT_EQ(scan.Main(k), document.Value(u"main", layout.mainKeys[k])) << "main " << k;
            for (std::size_t p = 0; p < layout.prefixes.size(); ++p)
                for (const std::size_t number : {0, 1, 2, 3, 4, 32767})
                    for (std::size_t k = 0; k < layout.keys.size(); ++k)
                        EXPECT_EQ(scan.Numbered(p, number, k),
                                  document.Value(NumberedName(layout.prefixes[p], number), layout.keys[k]))
                            << "prefix " << p << ", number " << number << ", key " << k;
        }
    }
}

TEST_F(WholeFileProfilesTest, LoadedPacketsMatchTheStoresReads)
{
    // Section and key names differ in case, one path is padded with spaces, one text is empty, one
    // path is 3000 characters long, and [file2] appears a second time after file3.
    const QString packet = WriteBytes("p.ovl", "[Main]\nFiles=3\n[file1]\npath= a.mid \ntext=\n[FILE2]\ntext=Б\n"
                                               "[file3]\npath=" + QByteArray(3000, 'x') + "\n[file2]\npath=dup\n");
    const std::optional<Packet> loaded = ReadPacketFile(packet);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->clips.size(), 3u);
    // ProfileReader is the store's own reading of the file, and each loaded clip must match it.
    const ProfileReader store(packet);
    for (int i = 1; i <= 3; ++i) {
        const QString section = QStringLiteral("file%1").arg(i);
        EXPECT_EQ(loaded->clips[std::size_t(i - 1)].path, store.Get(section, u"path")) << i;
        EXPECT_EQ(loaded->clips[std::size_t(i - 1)].text, store.Get(section, u"text")) << i;
    }
    // The 3000-character path comes back cut to kMaxProfileValueLength.
    EXPECT_EQ(loaded->clips[2].path.size(), kMaxProfileValueLength) << "values are cut as the store cuts them";
}

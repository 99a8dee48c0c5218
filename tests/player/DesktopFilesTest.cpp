// The player's file types on real desktop files as other programs and users leave them:
// what the options change in the user's mimeapps.list, byte by byte, and what the
// desktop's own tools (xdg-mime, gio) answer afterwards.
#include "options/OptionsWindow.h"
#include "options/TypeAssociations.h"
#include "window/PictureButton.h"

#include "paths/Paths.h"
#include "platform/DesktopDefaults.h"
#include "platform/DesktopEntryFile.h"
#include "platform/MimeAppsList.h"
#include "profile/Profile.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ovantis;

namespace {

// The desktop entry name the player writes into lists; expected list bytes and tool answers are
// compared against it.
const QByteArray kPlayer = "org.ovantis.ovplayer.desktop";
// The uid and gid the forked child in AListThatCannotBeReadWholeIsNeverWritten switches to when
// run as root, so that file permissions apply to it.
constexpr uid_t kNobody = 65534;

// Returns an empty array when the file cannot be opened, so a missing list and an empty one read
// alike.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Parent folders are made first, so any path under the root can be written directly. A failed
// ASSERT here returns only from this helper, and the calling test goes on.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// lstat reports a link's own inode, not its target's. An unchanged inode after Apply shows the
// list was not replaced by a new file. When lstat fails, the zero-initialised status gives 0.
ino_t Inode(const QString& path)
{
    struct stat status {};
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status.st_ino;
}

// The constructor points HOME and every XDG folder inside a temporary root, so the options code,
// xdg-mime and gio see only the test's lists and applications. It saves the previous values, and
// the destructor restores them.
class DesktopFilesTest : public testing::Test {
protected:
    DesktopFilesTest()
    {
        // A null saved value means the variable was unset; the destructor unsets it again rather
        // than setting it empty.
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_DIRS",
                                 "XDG_CURRENT_DESKTOP", "HOME"})
            saved_[name] = qgetenv(name);
        qputenv("HOME", Path("home").toUtf8());
        qputenv("XDG_CONFIG_HOME", Path("config").toUtf8());
        qputenv("XDG_DATA_HOME", Path("data").toUtf8());
        qputenv("XDG_CONFIG_DIRS", Path("etc").toUtf8());
        // The shared MIME database is the system's; the applications are the test's.
        qputenv("XDG_DATA_DIRS", Path("usr").toUtf8());
        qunsetenv("XDG_CURRENT_DESKTOP");
        QDir().mkpath(Path("usr/mime"));
        QDir().mkpath(Path("home"));
        // Links the system's MIME database files into usr/mime under the fake data folder, so
        // xdg-mime and gio can still map types such as audio/midi.
        for (const char* name : {"mime.cache", "globs2", "aliases", "subclasses", "magic", "types"})
            QFile::link("/usr/share/mime/" + QString(name), Path("usr/mime/") + name);

        QDir().mkpath(Program() + "xdg");
        // The player's desktop entry template and MIME description are copied from dist next to
        // the test program into the fake program folder.
        const QString dist = QDir(ProgramFolder() + "../dist").absolutePath() + "/";
        for (const char* name : {"xdg/org.ovantis.ovplayer.desktop.in", "xdg/ovantis.xml"})
            QFile::copy(dist + name, Program() + name);
        // A stub executable named ovplayer, executable by its owner only. Entries written with a
        // TryExec naming it count as installed, and EveryEntryThePlayerWritesHasTryExec deletes it
        // to see the entries ignored.
        WriteAll(Program() + "ovplayer", "#!/bin/sh\n");
        QFile(Program() + "ovplayer").setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Four other applications are installed, each claiming audio/mpeg by default.
        for (const char* application : {"vlc.desktop", "other.desktop", "timidity.desktop", "gedit.desktop"})
            InstallApplication(Path("usr/applications/") + application);
        PutProfileString(u"main", u"language", u"1", Settings());
        PutProfileString(u"options", u"nc", u"1", Settings());
    }
    ~DesktopFilesTest() override
    {
        for (const auto& [name, value] : saved_)
            value.isNull() ? qunsetenv(name.c_str()) : qputenv(name.c_str(), value);
    }

    // Writes a minimal application entry whose Name is the file's base name; mimeTypes is written
    // verbatim after "MimeType=".
    static void InstallApplication(const QString& path, const QString& mimeTypes = "audio/mpeg;")
    {
        WriteAll(path, ("[Desktop Entry]\nType=Application\nName=" + QFileInfo(path).baseName() + "\nExec=/bin/true %f\n"
                        "MimeType=" + mimeTypes + "\n")
                           .toUtf8());
    }
    QString Path(const QString& name) const { return root_.filePath(name); }
    QString Program() const { return Path("program") + "/"; }
    QString Settings() const { return Program() + "ovplayer.ini"; }
    // The user's own list, as UserMimeAppsList derives it from the environment set in the
    // constructor.
    QString List() const { return UserMimeAppsList(); }
    // Stores the count under types/num and each type under types/file0, file1 and so on.
    void SetTypes(const QStringList& types)
    {
        PutProfileString(u"types", u"num", QString::number(types.size()), Settings());
        for (int i = 0; i < types.size(); ++i)
            PutProfileString(u"types", QStringLiteral("file%1").arg(i), types[i], Settings());
    }
    // Gives or takes types as "Ok" does for types the user ticked or unticked.
    void Apply(const std::vector<TypeAssociations::Choice>& choices)
    {
        // A fresh TypeAssociations is made for each call, so no state carries over between Apply
        // calls. Each choice holds an extension, whether it is ticked, and the entries to give
        // back on unticking.
        TypeAssociations(Program()).Apply(choices);
    }
    // What a desktop tool prints with the test's folders, trimmed.
    QString Tool(const QString& program, const QStringList& arguments) const
    {
        QProcess process;
        process.start(program, arguments);
        // A tool that hangs returns "(did not finish)" after 60 seconds, which fails the
        // comparison instead of blocking the run.
        if (!process.waitForFinished(60000))
            return "(did not finish)";
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }
    QString XdgMimeDefault(const QString& type) const { return Tool("xdg-mime", {"query", "default", type}); }
    // The default that `gio mime` names ("" for none).
    QString GioDefault(const QString& type) const
    {
        // Only output starting "Default application" counts. The text after its first colon up to
        // the line end is the answer, so "Default application for audio/mpeg: vlc.desktop"
        // followed by more lines gives "vlc.desktop".
        const QString out = Tool("gio", {"mime", type});
        const qsizetype colon = out.indexOf(u':');
        if (!out.startsWith("Default application") || colon < 0)
            return {};
        return out.mid(colon + 1).section(u'\n', 0, 0).trimmed();
    }

    // Every path comes from root_, whose folder is removed after the destructor body has restored
    // the environment.
    QTemporaryDir root_;
    std::map<std::string, QByteArray> saved_;
};

} // namespace

TEST_F(DesktopFilesTest, ACrlfListWithCommentsAndAByteOrderMarkChangesInTheTypesLineOnly)
{
    // The head holds a byte order mark, a Latin-1 byte, CRLF line ends, a comment and an Added
    // Associations line for the same type. None of these may change.
    const QByteArray head = "\xEF\xBB\xBF# written by hand, caf\xE9 (Latin-1)\r\n"
                            "[Added Associations]\r\naudio/midi=vlc.desktop;\r\n\r\n"
                            "[Default Applications]\r\n# the player's types\r\n";
    const QByteArray midi = "audio/midi=timidity.desktop;vlc.desktop;\r\n";
    // A key with raw binary bytes and a line that is not a key must pass through untouched.
    const QByteArray tail = "binary=\x01\x02\xFF\xFE;\r\ntext/plain=gedit.desktop;\r\n; not a key\r\n";
    const QByteArray original = head + midi + tail;
    WriteAll(List(), original);

    // The "mid" extension maps to audio/midi. Ticking prepends the player and keeps the existing
    // entries in order after it.
    Apply({{"mid", true, {}}});
    EXPECT_EQ(ReadAll(List()), head + "audio/midi=" + kPlayer + ";timidity.desktop;vlc.desktop;\r\n" + tail)
        << "the player comes first, the others stay after it, every other byte stays";
    EXPECT_EQ(XdgMimeDefault("audio/midi"), kPlayer);

    // Applying the same tick again must leave the file alone; a rewrite through a new file would
    // change the inode.
    const ino_t written = Inode(List());
    Apply({{"mid", true, {}}});
    EXPECT_EQ(Inode(List()), written) << "no change, no write";

    // Unticking with nothing to give back removes only the player's entry, so the bytes match the
    // original and timidity becomes the default again.
    Apply({{"mid", false, {}}});
    EXPECT_EQ(ReadAll(List()), original) << "unticking takes the player's entry out and nothing else";
    EXPECT_EQ(XdgMimeDefault("audio/midi"), "timidity.desktop");
}

TEST_F(DesktopFilesTest, TickingPutsThePlayerFirstAndUntickingRemovesOnlyItsEntry)
{
    struct Case {
        const char* list;
        bool tick;
        const char* giveBack;
        const char* expected;
    };
    // "PLAYER" in each row is replaced by this, the player's name with its trailing semicolon.
    const QByteArray p = kPlayer + ";";
    // Rows include a give-back already on the line, which moves to the front with the spaces
    // around "=" kept. A give-back absent from the line is not added, and a line left empty is
    // removed. A missing type is added at the end of its section, before the blank line, and a
    // list without the section gets one appended after a line end and a blank line. Every
    // duplicate section is edited.
    const Case cases[] = {
        {"[Default Applications]\naudio/x-wav=vlc.desktop;other.desktop;\n", true, "",
         "[Default Applications]\naudio/x-wav=PLAYERvlc.desktop;other.desktop;\n"},
        {"[Default Applications]\naudio/x-wav=PLAYERother.desktop;\n", false, "",
         "[Default Applications]\naudio/x-wav=other.desktop;\n"},
        {"[Default Applications]\naudio/x-wav = PLAYERother.desktop;vlc.desktop;\n", false, "vlc.desktop;",
         "[Default Applications]\naudio/x-wav = vlc.desktop;other.desktop;\n"},
        {"[Default Applications]\naudio/x-wav=PLAYER\nx/y=a.desktop;\n", false, "vlc.desktop;",
         "[Default Applications]\nx/y=a.desktop;\n"},
        {"[Default Applications]\naudio/x-wav=other.desktop;PLAYER\n", false, "", "[Default Applications]\naudio/x-wav=other.desktop;\n"},
        {"[Default Applications]\nx/y=a.desktop;\n\n[Removed Associations]\n", true, "",
         "[Default Applications]\nx/y=a.desktop;\naudio/x-wav=PLAYER\n\n[Removed Associations]\n"},
        {"# only a comment, no line end", true, "",
         "# only a comment, no line end\n\n[Default Applications]\naudio/x-wav=PLAYER\n"},
        {"[Default Applications]\naudio/x-wav=PLAYERa.desktop;\n[Default Applications]\naudio/x-wav=PLAYER\n", false, "",
         "[Default Applications]\naudio/x-wav=a.desktop;\n[Default Applications]\naudio/x-wav=a.desktop;\n"},
    };
    for (const Case& c : cases) {
        // Each row rewrites the list from scratch, so rows share no state.
        WriteAll(List(), QByteArray(c.list).replace("PLAYER", p));
        Apply({{"wav", c.tick, c.giveBack}});
        EXPECT_EQ(ReadAll(List()), QByteArray(c.expected).replace("PLAYER", p)) << c.list;
    }
}

TEST_F(DesktopFilesTest, OkGivesThePlayerOnlyTypesThatNothingOpensOrThatTheUserTicked)
{
    // Five types that the desktop opens with another program, each found another way.
    SetTypes({"mid", "mp3", "ogg", "flac", "wav", "webm"});
    // The system config list owns audio/midi, and the data folder's mimeapps.list owns audio/mpeg.
    WriteAll(Path("etc/mimeapps.list"), "[Default Applications]\naudio/midi=timidity.desktop;\n");
    WriteAll(Path("usr/applications/mimeapps.list"), "[Default Applications]\naudio/mpeg=vlc.desktop;\n");
    // The MIME cache gives audio/ogg to other.desktop; the user data list only adds an association
    // for audio/flac.
    WriteAll(Path("usr/applications/mimeinfo.cache"), "[MIME Cache]\naudio/ogg=other.desktop;vlc.desktop;\n");
    WriteAll(Path("data/applications/mimeapps.list"), "[Added Associations]\naudio/flac=vlc.desktop;\n");
    // audio/x-wav is owned only by an installed entry that claims it, and video/webm is owned by
    // nothing.
    InstallApplication(Path("usr/applications/wave.desktop"), "audio/x-wav;");
    WriteAll(List(), "[Default Applications]\r\ntext/plain=gedit.desktop;\r\n");
    // The user's CRLF list is kept so the result can be checked as these bytes plus appended
    // lines.
    const QByteArray userList = ReadAll(List());
    // What the desktop opens each with, and what gio and xdg-mime say of it: gio reads no
    // desktop entry that a MIME cache does not list, xdg-mime no added associations.
    struct Owner {
        QString type, owner, gio, xdgMime;
    };
    const Owner owners[] = {
        {"audio/midi", "timidity.desktop", "timidity.desktop", "timidity.desktop"},
        {"audio/mpeg", "vlc.desktop", "vlc.desktop", "vlc.desktop"},
        {"audio/ogg", "other.desktop", "other.desktop", "other.desktop"},
        {"audio/flac", "vlc.desktop", "vlc.desktop", ""},
        {"audio/x-wav", "wave.desktop", "", "wave.desktop"},
        {"video/webm", "", "", ""},
    };
    // Confirms that DesktopDefaults and the two tools agree on each owner before the window opens.
    for (const auto& [type, owner, gio, xdgMime] : owners) {
        EXPECT_EQ(DesktopDefaults().DefaultFor(type), owner) << type.toStdString();
        EXPECT_EQ(GioDefault(type), gio) << type.toStdString();
        EXPECT_EQ(XdgMimeDefault(type), xdgMime) << type.toStdString();
    }

    auto window = std::make_unique<OptionsWindow>(Settings(), Program(), Path("icons") + "/", 1);
    QListWidget* list = window->TypeList();
    QStringList ticked;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            ticked << list->item(i)->text();
    // Only the player's own two types and webm, which nothing else opens, start ticked.
    EXPECT_EQ(ticked, QStringList({"ovl", "ovg", "webm"}));
    // Row 3 is the mp3 line. The click lands near its right edge, away from the check box.
    const QRect mp3 = list->visualItemRect(list->item(3));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(mp3.right() - 5, mp3.center().y()));
    EXPECT_EQ(list->currentRow(), 3) << "a click makes the line current";
    EXPECT_EQ(list->item(3)->checkState(), Qt::Unchecked) << "and does not tick it";
    // The "ar" switch is toggled, and pressing Ok must save it as "1".
    window->SwitchBox(u"ar")->click();
    QTest::mouseClick(window->OkButton(), Qt::LeftButton);

    EXPECT_EQ(GetProfileString(u"options", u"ar", Settings()), "1");
    // Only the three ticked types are appended, with CRLF to match the list's existing line ends.
    EXPECT_EQ(ReadAll(List()).toStdString(), (userList + "application/x-ovantis-packet=" + kPlayer + ";\r\n"
                                              + "application/x-ovantis-group=" + kPlayer + ";\r\nvideo/webm=" + kPlayer
                                              + ";\r\n")
                                                 .toStdString())
        << "only the types that nothing opened";
    // The other programs' types keep the owner each tool named before Ok.
    for (const auto& [type, owner, gio, xdgMime] : owners) {
        if (!owner.isEmpty()) {
            EXPECT_EQ(GioDefault(type), gio) << type.toStdString();
            EXPECT_EQ(XdgMimeDefault(type), xdgMime) << type.toStdString();
        }
    }
    EXPECT_EQ(XdgMimeDefault("video/webm"), kPlayer);
    // The system's list is never written.
    EXPECT_EQ(ReadAll(Path("etc/mimeapps.list")), "[Default Applications]\naudio/midi=timidity.desktop;\n");
}

// Ticking writes only the player's entry; the system's vlc entry is not copied into the user's
// list.
TEST_F(DesktopFilesTest, NothingIsCopiedFromTheSystemsLists)
{
    WriteAll(Path("etc/mimeapps.list"), "[Default Applications]\naudio/mpeg=vlc.desktop;\n");
    Apply({{"mp3", true, {}}});
    EXPECT_EQ(ReadAll(List()), "[Default Applications]\naudio/mpeg=" + kPlayer + ";\n");
    EXPECT_EQ(XdgMimeDefault("audio/mpeg"), kPlayer);
    // Unticking with vlc.desktop as give-back removes the line entirely, since the system list
    // already gives vlc.
    Apply({{"mp3", false, "vlc.desktop;"}});
    EXPECT_EQ(ReadAll(List()), "[Default Applications]\n") << "the system's default is not frozen into the user's list";
    EXPECT_EQ(XdgMimeDefault("audio/mpeg"), "vlc.desktop");
    EXPECT_EQ(GioDefault("audio/mpeg"), "vlc.desktop");
}

TEST_F(DesktopFilesTest, TheDesktopsOwnListIsEditedWhereItNamesTheType)
{
    // With GNOME in XDG_CURRENT_DESKTOP, the gnome-mimeapps.list in the config folder is
    // consulted, and Owner reads "vlc.desktop;" for flac from it.
    qputenv("XDG_CURRENT_DESKTOP", "X-Test:GNOME");
    const QString gnome = Path("config/gnome-mimeapps.list");
    WriteAll(gnome, "[Default Applications]\naudio/flac=vlc.desktop;\naudio/ogg=other.desktop;\n");
    WriteAll(List(), "# mine\n");
    EXPECT_EQ(TypeAssociations(Program()).Owner("flac"), "vlc.desktop;");

    // The desktop's list names flac, so the player is prepended there. The user's common list,
    // which names neither type, gets lines for both.
    Apply({{"flac", true, {}}, {"mp3", true, {}}});
    EXPECT_EQ(ReadAll(gnome), "[Default Applications]\naudio/flac=" + kPlayer + ";vlc.desktop;\naudio/ogg=other.desktop;\n");
    EXPECT_EQ(ReadAll(List()), "# mine\n\n[Default Applications]\naudio/flac=" + kPlayer + ";\naudio/mpeg=" + kPlayer + ";\n")
        << "a list that does not name the type is left alone, the user's common one gets it";
    EXPECT_TRUE(TypeAssociations::IsPlayer(TypeAssociations(Program()).Owner("flac")));
    EXPECT_EQ(GioDefault("audio/flac"), kPlayer);

    // Unticking restores the desktop list byte for byte.
    Apply({{"flac", false, {}}});
    EXPECT_EQ(ReadAll(gnome), "[Default Applications]\naudio/flac=vlc.desktop;\naudio/ogg=other.desktop;\n");
    EXPECT_EQ(TypeAssociations(Program()).Owner("flac"), "vlc.desktop;");
    EXPECT_EQ(GioDefault("audio/flac"), "vlc.desktop");
}

TEST_F(DesktopFilesTest, AListOf150MegabytesIsReadWholeAndOnlyItsLineChanges)
{
    QByteArray filler;
    // Each comment line is 100 bytes ("# ", 97 x's, a newline). 150 << 20 is 157286400, so the
    // loop stops at exactly 1572864 lines.
    const QByteArray comment = "# " + QByteArray(97, 'x') + "\n";
    filler.reserve(150 << 20);
    while (filler.size() < (150 << 20))
        filler += comment;
    const QByteArray head = "[Default Applications]\n" + filler;
    const QByteArray tail = "audio/midi=timidity.desktop;\n";
    WriteAll(List(), head + tail);
    // head still holds a copy of the filler, so clearing it frees about 150 MB during the rest of
    // the test.
    filler.clear();

    EXPECT_EQ(TypeAssociations(Program()).Owner("mid"), "timidity.desktop;") << "a default at the list's end is found";
    Apply({{"mid", true, {}}});
    const QByteArray after = ReadAll(List());
    // The only growth is the player's name plus its semicolon, inserted into the last line.
    EXPECT_EQ(after.size(), head.size() + tail.size() + kPlayer.size() + 1);
    EXPECT_TRUE(after.startsWith(head));
    EXPECT_TRUE(after.endsWith("audio/midi=" + kPlayer + ";timidity.desktop;\n"));
    EXPECT_EQ(after.count("audio/midi="), 1) << "no second line for the type";
    EXPECT_EQ(XdgMimeDefault("audio/midi"), kPlayer);
}

TEST_F(DesktopFilesTest, AListThatIsALinkIsEditedAtItsTarget)
{
    const QString target = Path("dotfiles/mimeapps.list");
    WriteAll(target, "[Default Applications]\naudio/mpeg=vlc.desktop;\n");
    QDir().mkpath(Path("config"));
    // A relative link; it is resolved from the config folder.
    ASSERT_TRUE(QFile::link("../dotfiles/mimeapps.list", List()));
    Apply({{"mp3", true, {}}});
    // The edit goes through to the target and the link itself is not replaced by a regular file.
    EXPECT_TRUE(QFileInfo(List()).isSymLink()) << "the link stays a link";
    EXPECT_EQ(ReadAll(target), "[Default Applications]\naudio/mpeg=" + kPlayer + ";vlc.desktop;\n");
    EXPECT_EQ(XdgMimeDefault("audio/mpeg"), kPlayer);
}

TEST_F(DesktopFilesTest, AListThatCannotBeReadWholeIsNeverWritten)
{
    // A folder where the list should be.
    QDir().mkpath(List());
    Apply({{"mp3", true, {}}});
    EXPECT_TRUE(QFileInfo(List()).isDir());

    // A file its user may not read: checked as another user when the test runs as root.
    QDir().rmdir(List());
    const QByteArray original = "[Default Applications]\naudio/mpeg=vlc.desktop;\n";
    WriteAll(List(), original);
    // A forked child drops privileges without affecting this process, and it leaves through _exit
    // so the copied gtest state never runs its exit handlers. Exit 3 means the root setup failed,
    // and exit 4 means the write-only list could still be loaded.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0) {
            // Every folder on the way to the list and the entries is handed to the unprivileged
            // uid, and the root is opened to it, so only the list's own mode blocks reading.
            for (const char* folder : {"", "config", "data", "program", "program/xdg", "home"})
                if (::chown(QFile::encodeName(Path(folder)).constData(), kNobody, kNobody) != 0)
                    ::_exit(3);
            ::chmod(QFile::encodeName(root_.path()).constData(), 0755);
            if (::chown(QFile::encodeName(List()).constData(), kNobody, kNobody) != 0 || ::setgid(kNobody) != 0
                || ::setuid(kNobody) != 0)
                ::_exit(3);
        }
        ::chmod(QFile::encodeName(List()).constData(), 0200);
        MimeAppsList list(List());
        if (list.Load() || list.Readable())
            ::_exit(4);
        TypeAssociations(Program()).Apply({{"mp3", true, {}}});
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The child must exit normally with status 0, which means Load and Readable both refused and
    // Apply returned.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Read permission is restored so ReadAll can compare the bytes.
    QFile(List()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(ReadAll(List()), original) << "an unreadable list is not replaced";
}

TEST_F(DesktopFilesTest, EveryEntryThePlayerWritesHasTryExec)
{
    Apply({{"mp3", true, {}}});
    // Apply writes the user desktop entry and SetAutostart the autostart entry; both must name the
    // stub in TryExec and pass desktop-file-validate.
    TypeAssociations(Program()).SetAutostart(true);
    const QString tryExec = "TryExec=" + Program() + "ovplayer\n";
    for (const QString& entry : {TypeAssociations::UserDesktopEntry(), TypeAssociations::AutostartEntry()}) {
        const QByteArray text = ReadAll(entry);
        EXPECT_TRUE(text.contains(tryExec.toUtf8())) << entry.toStdString() << text.toStdString();
        QProcess validate;
        validate.start("desktop-file-validate", {entry});
        ASSERT_TRUE(validate.waitForFinished(30000));
        EXPECT_EQ(validate.exitCode(), 0) << validate.readAllStandardOutput().toStdString();
    }
    EXPECT_EQ(GioDefault("audio/mpeg"), kPlayer);
    // Once the program is gone, the desktop passes over the entries.
    QFile::remove(Program() + "ovplayer");
    EXPECT_NE(GioDefault("audio/mpeg"), kPlayer);
    EXPECT_FALSE(DesktopDefaults::IsInstalled(kPlayer));
    EXPECT_EQ(DesktopString(" a\\b\nc"), "\\sa\\\\b\\nc");
}

TEST_F(DesktopFilesTest, UntickingRemovesOnlyTheIconsThePlayerMade)
{
    WriteAll(Path("icon.ico"), {});
    QImage red(32, 32, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(Path("icon.ico"), "ICO"));
    // An icon placed as an install would place it is not the player's, so unticking its type
    // leaves it.
    const QString packet = TypeAssociations::UserTypeIcon("ovl");
    QDir().mkpath(QFileInfo(packet).absolutePath());
    ASSERT_TRUE(red.save(packet, "PNG")); // as the install puts it there
    Apply({{"ovl", false, {}}});
    EXPECT_TRUE(QFile::exists(packet)) << "an installed icon stays";

    TypeAssociations desktop(Program());
    // An icon made by InstallTypeIcon from the ICO counts as the player's, and unticking after
    // ticking removes it.
    desktop.InstallTypeIcon("mid", Path("icon.ico"));
    const QString midi = TypeAssociations::UserTypeIcon("mid");
    EXPECT_TRUE(TypeAssociations::IsPlayersTypeIcon(midi));
    EXPECT_FALSE(TypeAssociations::IsPlayersTypeIcon(packet));
    Apply({{"mid", true, {}}});
    Apply({{"mid", false, {}}});
    EXPECT_FALSE(QFile::exists(midi)) << "the player's own icon goes with the type";
}

// On a full disk the list keeps every byte: the new text must reach the disk in full
// before it replaces the old one.
TEST(MimeAppsListOnAFullDisk, KeepsItsBytesAndSaysTheWriteFailed)
{
    // Mounting a 64 KiB tmpfs needs root; without root, or when mount fails, the test is skipped.
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a small file system needs root";
    QTemporaryDir folder;
    const QString mountPoint = folder.filePath("small");
    QDir().mkpath(mountPoint);
    if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", mountPoint}) != 0)
        GTEST_SKIP() << "mount refused";
    const QString list = mountPoint + "/mimeapps.list";
    const QByteArray before = "[Default Applications]\r\naudio/mpeg=vlc.desktop;\r\n";
    {
        QFile file(list);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    // Fill what is left of the disk.
    {
        QFile filler(mountPoint + "/filler");
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        // Unbuffered 4096-byte writes continue until one falls short, leaving the file system with
        // no room for a new copy of the list.
        while (filler.write(block) == block.size()) {
        }
    }
    MimeAppsList edited(list);
    ASSERT_TRUE(edited.Load());
    // Replaces audio/mpeg's entries in Default Applications so that Save has new text to write.
    edited.SetEntries(QStringLiteral("Default Applications"), {QStringLiteral("audio/mpeg")},
                      {QStringLiteral("org.ovantis.ovplayer.desktop"), QStringLiteral("vlc.desktop")});
    const MimeAppsList::SaveResult result = edited.Save();
    // The file is read before unmounting, since its contents go with the tmpfs. The expectations
    // come after umount so that a failing ASSERT cannot leave the mount in place.
    QFile after(list);
    const bool read = after.open(QIODevice::ReadOnly);
    const QByteArray bytes = after.readAll();
    after.close();
    QProcess::execute("umount", {mountPoint});
    EXPECT_EQ(result, MimeAppsList::SaveResult::Failed);
    ASSERT_TRUE(read);
    EXPECT_EQ(bytes, before);
}

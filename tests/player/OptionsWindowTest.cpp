/*
 * Tests the options dialog and what it writes, on a private XDG desktop built in a temporary
 * folder. The fixture redirects the XDG variables, copies the desktop entry template and MIME
 * package into a program folder and seeds ovplayer.ini. Each test then opens an OptionsWindow or
 * drives TypeAssociations and PlayerOptions directly. The checks read back the settings file, the
 * user's mimeapps.list, the entries and icons that were written, and what xdg-mime and
 * desktop-file-validate make of them. Add and Remove write the type list to the settings at once.
 * Only Ok hands types to the desktop, and Cancel leaves the desktop as it was.
 */
#include "options/OptionsWindow.h"
#include "options/PlayerOptions.h"
#include "options/TypeAssociations.h"
#include "window/PictureButton.h"

#include "paths/Paths.h"
#include "platform/DesktopEntryFile.h"
#include "profile/Profile.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

using namespace ovantis;

namespace {

// The file name of the player's own desktop entry; defaults in mimeapps.list name the player by
// it.
constexpr auto kPlayer = "org.ovantis.ovplayer.desktop";

// What a command line tool prints, trimmed; "" when it cannot run.
QString Output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A run that times out after 30 s counts the same as a failed one.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

void WriteIcon(const QString& path, QColor colour)
{
    // Every test icon is a single colour, so IconColour, which samples one pixel, can tell which
    // file was copied where.
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(colour);
    // ASSERT_TRUE in a void helper only leaves this helper; the calling test goes on after a
    // failed save.
    ASSERT_TRUE(icon.save(path, "ICO")) << path.toStdString();
}

QColor IconColour(const QString& path)
{
    return QImage(path).pixelColor(16, 16);
}

// A desktop of its own: the user's and the system's XDG folders in a temporary folder (the
// shared MIME database comes from the test process's own desktop, never the machine's
// applications), and a program folder holding the
// desktop entry template, the MIME package, a program to name and the default icons.
class OptionsTest : public testing::Test {
protected:
    OptionsTest()
    {
        // The five variables are saved before they are overwritten, so the destructor can put the
        // test process's environment back.
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_DIRS", "XDG_CURRENT_DESKTOP"})
            saved_[name] = qgetenv(name);
        qputenv("XDG_CONFIG_HOME", Path("config").toUtf8());
        qputenv("XDG_DATA_HOME", Path("data").toUtf8());
        qputenv("XDG_CONFIG_DIRS", Path("etc").toUtf8());
        // The temporary "usr" folder is searched first; the process's own list is kept after the
        // colon.
        qputenv("XDG_DATA_DIRS", Path("usr").toUtf8() + ':' + saved_["XDG_DATA_DIRS"]);
        // With no current desktop set, only the plain mimeapps.list files count, not lists
        // specific to one desktop.
        qunsetenv("XDG_CURRENT_DESKTOP");

        QDir().mkpath(Program() + "xdg");
        QDir().mkpath(Program() + "icons");
        // The template and the MIME package come from the dist folder one level above the program
        // folder; each test gets its own copy.
        const QString dist = QDir(ProgramFolder() + "../dist").absolutePath() + "/";
        for (const char* name : {"xdg/org.ovantis.ovplayer.desktop.in", "xdg/ovantis.xml"})
            QFile::copy(dist + name, Program() + name);
        QFile player(Program() + "ovplayer"); // only named by the entries, never started
        player.open(QIODevice::WriteOnly);
        player.write("#!/bin/sh\n");
        player.close();
        player.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Other programs, as defaults name them: a default counts only for an installed entry.
        QDir().mkpath(Path("usr/applications"));
        for (const char* application : {"vlc", "timidity"}) {
            QFile entry(Path("usr/applications/") + application + ".desktop");
            entry.open(QIODevice::WriteOnly);
            // Each entry is closed when its QFile goes out of scope at the end of the loop pass.
            entry.write("[Desktop Entry]\nType=Application\nName=Other\nExec=/bin/true %f\n");
        }
        // The red icon in icons/ is the default that DefaultIcon copies. The blue one in the
        // program folder is what IconFile reports until the user has an icon of their own.
        WriteIcon(Program() + "icons/mid.ico", Qt::red);
        WriteIcon(Program() + "mid.ico", Qt::blue);

        // Two media types follow the fixed ovl and ovg rows, so mid is row 2 and mp3 row 3. The
        // remembered owners use the same numbers (reg2, reg3), and nc starts on.
        Set(u"main", u"language", "1");
        Set(u"types", u"num", "2");
        Set(u"types", u"file0", "mid");
        Set(u"types", u"file1", "mp3");
        Set(u"options", u"nc", "1");
    }
    ~OptionsTest() override
    {
        for (const auto& [name, value] : saved_)
            value.isNull() ? qunsetenv(name.c_str()) : qputenv(name.c_str(), value);
    }

    QString Path(const QString& name) const { return root_.filePath(name); }
    QString Program() const { return Path("program") + "/"; }
    QString Settings() const { return Program() + "ovplayer.ini"; }
    // The user's icon folder passed to the window and to PlayerOptions; the fixture does not
    // create it.
    QString Icons() const { return Path("mine") + "/"; }
    void Set(QStringView section, QStringView key, const QString& value) { PutProfileString(section, key, value, Settings()); }
    QString Get(QStringView section, QStringView key) const { return GetProfileString(section, key, Settings()); }
    // Reads the Default Applications section of the user's mimeapps.list.
    QString UserDefault(const QString& mimeType) const
    {
        return GetProfileString(u"Default Applications", mimeType, UserMimeAppsList());
    }
    // Creates the folder of the list first, since the system list under "etc" and the user's own
    // list do not exist yet.
    static void GiveDefault(const QString& list, const QString& mimeType, const QString& entry)
    {
        QDir().mkpath(QFileInfo(list).absolutePath());
        PutProfileString(u"Default Applications", mimeType, entry, list);
    }
    std::unique_ptr<OptionsWindow> Open(int language = 1)
    {
        // Each window reads the settings when it is built, so values Set after this call are not
        // seen by it.
        return std::make_unique<OptionsWindow>(Settings(), Program(), Icons(), language);
    }
    static QStringList Selected(const OptionsWindow& window)
    {
        QStringList types;
        // The checked rows' texts, in row order.
        for (int i = 0; i < window.TypeList()->count(); ++i)
            if (window.TypeList()->item(i)->checkState() == Qt::Checked)
                types << window.TypeList()->item(i)->text();
        return types;
    }

    QTemporaryDir root_;
    std::map<std::string, QByteArray> saved_;
};

} // namespace

TEST_F(OptionsTest, TypesThatNobodyOwnsAreShownSelectedAndGoToThePlayerOnOk)
{
    auto window = Open();
    // No default is recorded for any of the four types, so every row starts ticked.
    EXPECT_EQ(Selected(*window), QStringList({"ovl", "ovg", "mid", "mp3"}));
    QTest::mouseClick(window->OkButton(), Qt::LeftButton);
    EXPECT_EQ(window->result(), QDialog::Accepted);

    TypeAssociations desktop(Program());
    for (const char* type : {"ovl", "ovg", "mid", "mp3"})
        EXPECT_TRUE(TypeAssociations::IsPlayer(desktop.Owner(type))) << type;
    // A default written for the player names its entry followed by a semicolon.
    EXPECT_EQ(UserDefault("audio/midi"), QString(kPlayer) + ";");

    // What the desktop's own tools make of it.
    EXPECT_EQ(Output("xdg-mime", {"query", "default", "audio/midi"}), kPlayer);
    // The group type is known to xdg-mime only through the MIME package installed on Ok.
    EXPECT_EQ(Output("xdg-mime", {"query", "default", "application/x-ovantis-group"}), kPlayer);
    QFile packet(Path("songs.ovl"));
    ASSERT_TRUE(packet.open(QIODevice::WriteOnly));
    packet.write("[main]\nnum=0\n");
    packet.close();
    // A file named *.ovl is recognised by xdg-mime as a packet, so the MIME package's patterns
    // were installed.
    EXPECT_EQ(Output("xdg-mime", {"query", "filetype", packet.fileName()}), "application/x-ovantis-packet");
    const QString entry = TypeAssociations::UserDesktopEntry();
    QFile entryFile(entry);
    ASSERT_TRUE(entryFile.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entryFile.readAll());
    // The entry runs the program in the program folder with one file argument.
    EXPECT_TRUE(text.contains("Exec=" + Program() + "ovplayer %f\n")) << text.toStdString();
    // MimeType lists the types in row order: the two fixed types first, then mid and mp3.
    EXPECT_TRUE(text.contains("MimeType=application/x-ovantis-packet;application/x-ovantis-group;audio/midi;audio/mpeg;\n"))
        << text.toStdString();
    QProcess validate;
    validate.start("desktop-file-validate", {entry});
    ASSERT_TRUE(validate.waitForFinished(30000));
    EXPECT_EQ(validate.exitCode(), 0) << validate.readAllStandardOutput().toStdString();
}

TEST_F(OptionsTest, ATypeOfAnotherProgramIsShownUnselectedAndLeftToIt)
{
    // A system-wide default naming vlc, an entry that is installed, makes mp3 another program's
    // type.
    GiveDefault(Path("etc/mimeapps.list"), "audio/mpeg", "vlc.desktop;");
    auto window = Open();
    EXPECT_EQ(Selected(*window), QStringList({"ovl", "ovg", "mid"}));
    // Opening the window, before Ok, already writes mp3's owner under reg3, the number of its row.
    EXPECT_EQ(Get(u"types", u"reg3"), "vlc.desktop;") << "the owner is remembered under the line's number";
    QTest::mouseClick(window->OkButton(), Qt::LeftButton);
    EXPECT_EQ(TypeAssociations(Program()).Owner("mp3"), "vlc.desktop;");
    EXPECT_TRUE(TypeAssociations::IsPlayer(UserDefault("audio/midi")));
}

TEST_F(OptionsTest, DeselectingAPlayersTypeGivesItBackToTheRememberedOwnerOrToNone)
{
    // An empty Apply only writes the player's desktop entry.
    TypeAssociations(Program()).Apply({}); // the player's desktop entry, as an earlier "Ok" left it
    // The player heads the midi list, ahead of two other entries.
    GiveDefault(UserMimeAppsList(), "audio/midi", QString(kPlayer) + ";other.desktop;timidity.desktop;");
    GiveDefault(UserMimeAppsList(), "audio/mpeg", kPlayer);
    Set(u"types", u"reg2", "timidity.desktop;");
    // The remembered value is no desktop entry name, so when mp3 is given back there is no owner
    // to return it to.
    Set(u"types", u"reg3", "WMP11.AssocFile.MP3"); // remembered on Windows: no owner here
    const QString midiIcon = TypeAssociations::UserTypeIcon("mid");
    QDir().mkpath(QFileInfo(midiIcon).absolutePath());
    // An icon at the theme path that the player did not write, used to check that giving the type
    // back leaves it in place.
    QImage(48, 48, QImage::Format_ARGB32).save(midiIcon);
    auto window = Open();
    EXPECT_EQ(Selected(*window), QStringList({"ovl", "ovg", "mid", "mp3"}));
    // A click in the middle of row 2 changes the current row but not its check box.
    QTest::mouseClick(window->TypeList()->viewport(), Qt::LeftButton, {},
                      window->TypeList()->visualItemRect(window->TypeList()->item(2)).center());
    EXPECT_EQ(Selected(*window), QStringList({"ovl", "ovg", "mid", "mp3"})) << "a click on a line only makes it current";
    EXPECT_EQ(window->TypeList()->currentRow(), 2);
    window->TypeList()->item(2)->setCheckState(Qt::Unchecked);
    window->TypeList()->item(3)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(Selected(*window), QStringList({"ovl", "ovg"}));
    QTest::mouseClick(window->OkButton(), Qt::LeftButton);
    // timidity, remembered under reg2, moves back to the front, "other" keeps its place after it,
    // and the player's entry is dropped.
    EXPECT_EQ(UserDefault("audio/midi"), "timidity.desktop;other.desktop;")
        << "the remembered owner comes first again, the player's entry goes";
    // A list that named only the player ends up empty.
    EXPECT_EQ(UserDefault("audio/mpeg"), "");
    EXPECT_EQ(TypeAssociations(Program()).Owner("mp3"), "") << "nobody owns it now";
    EXPECT_TRUE(QFile::exists(midiIcon)) << "an icon the player did not make stays";
}

TEST_F(OptionsTest, StartWithTheSessionIsOnlyOfferedWhileTheProgramStaysRunning)
{
    Set(u"options", u"ws", "1");
    {
        auto window = Open();
        // With nc on, ws is offered and keeps its stored value.
        EXPECT_TRUE(window->SwitchBox(u"ws")->isChecked());
        EXPECT_TRUE(window->SwitchBox(u"ws")->isEnabled());
        QTest::mouseClick(window->OkButton(), Qt::LeftButton);
    }
    QFile autostart(TypeAssociations::AutostartEntry());
    ASSERT_TRUE(autostart.open(QIODevice::ReadOnly));
    // The autostart entry starts the player with /auto.
    EXPECT_TRUE(autostart.readAll().contains(("Exec=" + Program() + "ovplayer /auto\n").toUtf8()));
    autostart.close();
    QProcess validate;
    validate.start("desktop-file-validate", {autostart.fileName()});
    ASSERT_TRUE(validate.waitForFinished(30000));
    EXPECT_EQ(validate.exitCode(), 0) << validate.readAllStandardOutput().toStdString();

    {
        auto window = Open();
        // Turning nc off unticks ws and greys it out at once, before Ok.
        window->SwitchBox(u"nc")->click();
        EXPECT_FALSE(window->SwitchBox(u"ws")->isChecked());
        EXPECT_FALSE(window->SwitchBox(u"ws")->isEnabled());
        QTest::mouseClick(window->OkButton(), Qt::LeftButton);
    }
    EXPECT_EQ(Get(u"options", u"nc"), "0");
    EXPECT_EQ(Get(u"options", u"ws"), "0");
    // Ok with ws off removes the autostart entry.
    EXPECT_FALSE(autostart.exists()) << "the start with the session is removed";

    Set(u"options", u"ws", "1"); // left on by hand while nc is off
    auto window = Open();
    // A stored ws of "1" is shown off and greyed while nc is off.
    EXPECT_FALSE(window->SwitchBox(u"ws")->isChecked());
    EXPECT_FALSE(window->SwitchBox(u"ws")->isEnabled());
    window->SwitchBox(u"nc")->click();
    // Turning nc back on makes ws available again.
    EXPECT_TRUE(window->SwitchBox(u"ws")->isEnabled());
}

TEST_F(OptionsTest, OkWritesEveryOptionAsOneOrZero)
{
    Set(u"options", u"as", "1");
    Set(u"options", u"r", "7");
    Set(u"options", u"ar", "x");
    auto window = Open();
    EXPECT_TRUE(window->SwitchBox(u"as")->isChecked());
    EXPECT_FALSE(window->SwitchBox(u"r")->isChecked()) << "only \"1\" is on, as the player reads it";
    EXPECT_FALSE(window->SwitchBox(u"ar")->isChecked());
    window->SwitchBox(u"si")->click();
    QTest::mouseClick(window->OkButton(), Qt::LeftButton);
    // All nine options are written, including those the test never set; only "si", clicked from
    // off, changes to 1.
    const std::map<QString, QString> expected{{"as", "1"}, {"agnc", "0"}, {"agnp", "0"}, {"acp", "0"}, {"ar", "0"},
                                              {"si", "1"}, {"nc", "1"},   {"r", "0"},    {"ws", "0"}};
    for (const auto& [key, value] : expected)
        EXPECT_EQ(Get(u"options", key), value) << key.toStdString();
}

TEST_F(OptionsTest, TheSuitesOwnTypesCannotBeRemovedAndRemovingRewritesTheList)
{
    Set(u"types", u"num", "3");
    Set(u"types", u"file2", "ogg");
    auto window = Open();
    EXPECT_FALSE(window->RemoveButton()->isEnabled()) << "no line is current";
    // Rows 0 and 1 hold the player's own ovl and ovg types, which can never be removed.
    for (int row : {0, 1}) {
        // NoUpdate makes the row current without selecting it; that alone is enough to enable
        // Remove.
        window->TypeList()->setCurrentRow(row, QItemSelectionModel::NoUpdate);
        EXPECT_FALSE(window->RemoveButton()->isEnabled()) << row;
    }
    window->TypeList()->setCurrentRow(3, QItemSelectionModel::NoUpdate);
    ASSERT_TRUE(window->RemoveButton()->isEnabled());
    // Removing mp3 at row 3 moves ogg from file2 down to file1 and lowers num from 3 to 2, written
    // straight to the settings.
    window->RemoveButton()->click();
    // After a removal no row is current, so Remove is disabled again.
    EXPECT_EQ(window->TypeList()->currentRow(), -1);
    EXPECT_FALSE(window->RemoveButton()->isEnabled());
    EXPECT_EQ(Get(u"types", u"num"), "2");
    EXPECT_EQ(Get(u"types", u"file0"), "mid");
    EXPECT_EQ(Get(u"types", u"file1"), "ogg");
    EXPECT_EQ(Get(u"types", u"file2"), "ogg") << "a stale key stays, past the count";
    EXPECT_EQ(Selected(*window), QStringList({"ovl", "ovg", "mid", "ogg"}));
}

TEST_F(OptionsTest, AddingATypeCountsItInAndCancelKeepsWhatAddAndRemoveWrote)
{
    // The list starts as mid, wav.
    Set(u"types", u"file1", "wav");
    {
        auto window = Open();
        window->ExtensionBox()->setText("mp3");
        // Add writes file2 and num right away, and the new row comes after the four rows shown.
        window->AddButton()->click();
        EXPECT_EQ(Get(u"types", u"num"), "3");
        EXPECT_EQ(Get(u"types", u"file2"), "mp3");
        EXPECT_EQ(window->TypeList()->count(), 5);
        EXPECT_EQ(window->TypeList()->item(4)->checkState(), Qt::Unchecked) << "a new line is not ticked";
        EXPECT_EQ(window->ExtensionBox()->text(), "mp3") << "the box keeps its text";
        window->ExtensionBox()->clear();
        window->AddButton()->click();
        EXPECT_EQ(window->TypeList()->count(), 5) << "an empty box adds nothing";
        window->TypeList()->setCurrentRow(2);
        // Row 2 is mid, so the list becomes wav, mp3, and Cancel keeps what was written.
        window->RemoveButton()->click();
        QTest::mouseClick(window->CancelButton(), Qt::LeftButton);
        EXPECT_EQ(window->result(), QDialog::Rejected);
    }
    EXPECT_EQ(Get(u"types", u"num"), "2");
    EXPECT_EQ(Get(u"types", u"file0"), "wav");
    EXPECT_EQ(Get(u"types", u"file1"), "mp3");
    // Cancel writes no mimeapps.list at all.
    EXPECT_FALSE(QFile::exists(UserMimeAppsList())) << "Cancel gives no type away";
}

TEST_F(OptionsTest, ATypeTheDesktopDoesNotKnowGetsAMimeTypeOfItsOwn)
{
    auto window = Open();
    window->ExtensionBox()->setText("QRT");
    // An extension unknown to the desktop, given in capitals.
    window->AddButton()->click();
    // The added row is row 4, after ovl, ovg, mid and mp3; ticking it hands it to the player on
    // Ok.
    window->TypeList()->item(4)->setCheckState(Qt::Checked);
    QTest::mouseClick(window->OkButton(), Qt::LeftButton);
    // The extension is lower-cased into a MIME type of the player's own, which gets the player as
    // its default.
    EXPECT_EQ(UserDefault("application/x-ovantis-ext-qrt"), QString(kPlayer) + ";");
    QFile clip(Path("tune.qrt"));
    ASSERT_TRUE(clip.open(QIODevice::WriteOnly));
    clip.write("x");
    clip.close();
    // xdg-mime recognises the new extension, so a MIME definition for it was installed.
    EXPECT_EQ(Output("xdg-mime", {"query", "filetype", clip.fileName()}), "application/x-ovantis-ext-qrt");
}

TEST_F(OptionsTest, RemembersEachOwnerUnderItsLineWhenLinesComeAndGo)
{
    Set(u"types", u"num", "3");
    Set(u"types", u"file2", "ogg");
    // A remembered owner past the end of the list, from a list that was longer before.
    Set(u"types", u"reg5", "stale.desktop;"); // from a longer list of before
    GiveDefault(Path("etc/mimeapps.list"), "audio/midi", "timidity.desktop;");
    GiveDefault(Path("etc/mimeapps.list"), "audio/ogg", "vlc.desktop;");
    auto window = Open();
    // mid and ogg have installed owners through the system list, so only mp3 among the media types
    // is ticked.
    EXPECT_EQ(Selected(*window), QStringList({"ovl", "ovg", "mp3"}));
    EXPECT_EQ(Get(u"types", u"reg2"), "timidity.desktop;");
    EXPECT_EQ(Get(u"types", u"reg4"), "vlc.desktop;");
    window->TypeList()->setCurrentRow(2, QItemSelectionModel::NoUpdate);
    // Removing mid at row 2 moves mp3 to row 2 and ogg to row 3, and each remembered owner moves
    // with its row.
    window->RemoveButton()->click();
    EXPECT_EQ(Get(u"types", u"reg3"), "vlc.desktop;") << "ogg's owner moved up with its line";
    EXPECT_EQ(Get(u"types", u"reg2"), "");
    // Surrounding spaces are trimmed before the type is added.
    window->ExtensionBox()->setText(" wav ");
    window->AddButton()->click();
    EXPECT_EQ(window->TypeList()->item(4)->text(), "wav");
    EXPECT_EQ(Get(u"types", u"reg4"), "") << "a new line has no owner";
    QTest::mouseClick(window->OkButton(), Qt::LeftButton);
    // ogg stays with vlc through the system list alone; nothing is written for it in the user's
    // list.
    EXPECT_EQ(UserDefault("audio/ogg"), "") << "another program's type is left where it is";
    EXPECT_EQ(TypeAssociations(Program()).Owner("ogg"), "vlc.desktop;");
    EXPECT_TRUE(TypeAssociations::IsPlayer(UserDefault("audio/mpeg")));
    EXPECT_EQ(UserDefault("audio/x-wav"), "");
    // Neither the unticked wav nor the removed mid gets a user default.
    EXPECT_EQ(UserDefault("audio/midi"), "") << "a removed type is left alone";
}

TEST_F(OptionsTest, EachMimeTypeIsDecidedOnceAndOnlyForAnEntryThatIsThere)
{
    // Known extensions map to the same MIME type in any case. Other plain extensions get a
    // lower-cased type of the player's own. A slash or dot, a trailing space, non-ASCII characters
    // or an empty name give "".
    const std::pair<const char*, const char*> types[] = {
        {"ovl", "application/x-ovantis-packet"}, {"OVG", "application/x-ovantis-group"}, {"mp3", "audio/mpeg"},
        {"MP3", "audio/mpeg"}, {"packet", "application/x-ovantis-ext-packet"}, {"qrt", "application/x-ovantis-ext-qrt"},
        {"../x", ""}, {"mp3 ", ""}, {"\u0444\u0430\u0439\u043b", ""}, {"", ""},
    };
    for (const auto& [extension, mimeType] : types)
        EXPECT_EQ(TypeAssociations::MimeTypeOf(QString::fromUtf8(extension)), mimeType) << extension;

    TypeAssociations desktop(Program());
    // Two rows for one MIME type, one unticked with an owner and one ticked: the ticked row wins,
    // so the type goes to the player.
    desktop.Apply({{"mp3", false, "vlc.desktop;"}, {"MP3", true, {}}});
    EXPECT_TRUE(TypeAssociations::IsPlayer(UserDefault("audio/mpeg"))) << "the player wins a type that any line gives it";

    // With both the template and the written entry gone, Apply has no entry to name.
    QFile::remove(Program() + "xdg/org.ovantis.ovplayer.desktop.in");
    QFile::remove(TypeAssociations::UserDesktopEntry());
    desktop.Apply({{"mid", true, {}}});
    EXPECT_EQ(UserDefault("audio/midi"), "") << "no default names an entry that could not be written";
}

TEST_F(OptionsTest, PagesAreChosenByTheirButtons)
{
    auto window = Open();
    // The dialog opens on the playing page.
    EXPECT_EQ(window->VisiblePage(), OptionsWindow::PlayingPage);
    for (int page : {OptionsWindow::FilePage, OptionsWindow::ProgramPage, OptionsWindow::PlayingPage}) {
        QTest::mouseClick(window->PageButton(page), Qt::LeftButton);
        EXPECT_EQ(window->VisiblePage(), page);
        for (int other = 0; other < 3; ++other)
            EXPECT_EQ(window->PageWidget(other)->isVisibleTo(window.get()), other == page) << page << other;
    }
    EXPECT_EQ(window->SwitchBox(u"ar")->parentWidget(), window->PageWidget(OptionsWindow::ProgramPage));
    EXPECT_EQ(window->SwitchBox(u"ws")->parentWidget(), window->PageWidget(OptionsWindow::PlayingPage));
    EXPECT_EQ(window->TypeList()->parentWidget(), window->PageWidget(OptionsWindow::FilePage));
    // The dialog's size and the positions of these controls are fixed in pixels.
    EXPECT_EQ(window->size(), QSize(389, 213));
    EXPECT_EQ(window->SwitchBox(u"ws")->mapTo(window.get(), QPoint(0, 0)), QPoint(64, 112));
    EXPECT_EQ(window->AddButton()->mapTo(window.get(), QPoint(0, 0)), QPoint(296, 16));
}

TEST_F(OptionsTest, TextsInBothLanguages)
{
    struct Case {
        int language;
        const char *title, *playingTip, *cancelTip, *replay, *copy, *remove, *defaultIcon;
    };
    // Language 1 and language 2 captions and tool tips, compared with the window's texts for each.
    for (const Case& c : {
             Case{1, "Options", "Playing options", "Cancel", "Auto replay clips",
                  "Copy file to hard disk from drive a when opening ", "Remove selected", "Default icon"},
             Case{2, "Опции", "Опции воспроизведения", "Отмена", "Автоповтор",
                  "Использовать предварительное чтение с дисковода A", "Удалить выделенный", "По умолчанию"},
         }) {
        auto window = Open(c.language);
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(window->PageButton(OptionsWindow::PlayingPage)->toolTip(), QString::fromUtf8(c.playingTip));
        EXPECT_EQ(window->CancelButton()->toolTip(), QString::fromUtf8(c.cancelTip));
        EXPECT_EQ(window->SwitchBox(u"ar")->text(), QString::fromUtf8(c.replay));
        EXPECT_EQ(window->SwitchBox(u"r")->text(), QString::fromUtf8(c.copy));
        EXPECT_EQ(window->RemoveButton()->text(), QString::fromUtf8(c.remove));
        EXPECT_EQ(window->DefaultIconButton()->text(), QString::fromUtf8(c.defaultIcon));
    }
}

TEST_F(OptionsTest, EveryButtonCaptionFitsItsButtonInBothLanguages)
{
    for (int language : {1, 2}) {
        auto window = Open(language);
        const QList<QPushButton*> buttons = window->findChildren<QPushButton*>();
        // At least four captioned or icon buttons are expected, so a dialog that builds none
        // cannot pass by finding nothing to check.
        ASSERT_GE(buttons.size(), 4);
        for (const QPushButton* button : buttons) {
            if (button->text().isEmpty())
                continue;
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            // The room for text is the contents rectangle the current style gives a button of this
            // caption, without the frame and margins.
            const int room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
            EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance(button->text()), room)
                << language << " " << button->text().toStdString();
            // A caption is not allowed to fit by shrinking its font below 6 points.
            EXPECT_GE(button->font().pointSizeF(), 6) << button->text().toStdString();
        }
    }
}

TEST_F(OptionsTest, IconsAreCopiedAndShownInTheUsersIconTheme)
{
    TypeAssociations desktop(Program());
    // PlayerOptions is driven without a window, over its own TypeAssociations.
    PlayerOptions options(Settings(), Program(), Icons(), desktop);
    options.Load();
    const QString themeIcon = TypeAssociations::UserTypeIcon("mid");
    // The theme icon goes under the user's hicolor theme as a 48x48 PNG named after the MIME type,
    // with the slash turned into a dash.
    EXPECT_TRUE(themeIcon.endsWith("/icons/hicolor/48x48/mimetypes/audio-midi.png")) << themeIcon.toStdString();
    EXPECT_EQ(options.IconFile(2), Program() + "mid.ico") << "the program folder's icon while the user has none";

    // DefaultIcon copies the red icon from icons/ into the user's icon folder and draws the theme
    // icon from it.
    options.DefaultIcon(2);
    EXPECT_EQ(options.IconFile(2), Icons() + "mid.ico");
    EXPECT_EQ(IconColour(Icons() + "mid.ico"), QColor(Qt::red));
    EXPECT_EQ(QImage(themeIcon).size(), QSize(48, 48));
    EXPECT_EQ(IconColour(themeIcon), QColor(Qt::red));

    WriteIcon(Path("green.ico"), Qt::green);
    // A picked icon replaces both the user's copy and the theme icon.
    options.SelectIcon(2, Path("green.ico"));
    EXPECT_EQ(IconColour(Icons() + "mid.ico"), QColor(Qt::green));
    EXPECT_EQ(IconColour(themeIcon), QColor(Qt::green));

    QFile::remove(themeIcon);
    // An empty path, as a cancelled picker gives, writes the theme icon again from the user's
    // copy.
    options.SelectIcon(2, "");
    EXPECT_EQ(IconColour(themeIcon), QColor(Qt::green)) << "a cancelled picker still shows the type's icon";

    // A line whose name climbs out of the folder gets no icon file, no copy and no MIME type.
    options.Add("../../evil");
    options.DefaultIcon(int(options.lines.size()) - 1);
    options.SelectIcon(int(options.lines.size()) - 1, Path("green.ico"));
    EXPECT_EQ(options.IconFile(int(options.lines.size()) - 1), "");
    EXPECT_FALSE(QFile::exists(Path("evil.ico"))) << "a name that is no plain extension names no file";
    EXPECT_EQ(TypeAssociations::MimeTypeOf("../../evil"), "");
}

TEST(DesktopEntryExec, PathsAreQuotedOnlyWhenTheyNeedIt)
{
    // Each pair is a program path and the Exec value expected for it. Paths without spaces or
    // reserved characters stay bare, and "%" is doubled without quotes. Otherwise the path is put
    // in double quotes; "$", a double quote and a backslash get a backslash that is itself doubled
    // for the entry's string escaping, and a newline is written as an escape inside the quotes.
    const std::pair<const char*, const char*> cases[] = {
        {"/opt/ovantis/ovplayer", "/opt/ovantis/ovplayer"},
        {"/opt/ovantis player/ovplayer", "\"/opt/ovantis player/ovplayer\""},
        {"/a$b/\"c\"", "\"/a\\\\$b/\\\\\"c\\\\\"\""},
        {"/a\\b", "\"/a\\\\\\\\b\""},
        {"/100%/p", "/100%%/p"},
        {"/a\nExec=x", "\"/a\\nExec=x\""},
    };
    for (const auto& [path, exec] : cases)
        EXPECT_EQ(QuotedForExec(path), exec) << path;
}

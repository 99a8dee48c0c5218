/*
 * Drives the packet and group editor windows with direct calls rather than timed keys, then hands
 * each result file to a MainWindow through OpenEditorResult and checks the playlist it builds. The
 * fixture keeps one MediaComponent built on two GStreamer fakesink outputs and a VideoWindowForm
 * built on it, so a test can make its player after editing. Each test writes its media into a
 * temporary folder whose settings file points the editors at it. The options/as value starts at 1
 * here; the tests that only inspect the playlist set it to 0 after making the player, while the
 * first test keeps it and waits for playback.
 */
#include "editors/EditorResult.h"
#include "editors/GroupEditorWindow.h"
#include "editors/PacketEditorWindow.h"
#include "window/MainWindow.h"

#include "TrackSlider.h"
#include "media/MediaComponent.h"
#include "pickers/FileList.h"
#include "profile/Profile.h"
#include "video/VideoWindowForm.h"

#include "GeneratedMedia.h"
#include "WaitFor.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ovantis;
using namespace ovantis::test;

namespace {

class EditorWindowsTest : public testing::Test {
protected:
    EditorWindowsTest()
    {
        // Same settings as the key tests except options/as, which is 1 here.
        QDir().mkpath(Media());
        PutProfileString(u"main", u"language", u"1", settings);
        PutProfileString(u"options", u"as", u"1", settings);
        PutProfileString(u"types", u"num", u"1", settings);
        PutProfileString(u"types", u"file0", u"wav", settings);
        PutProfileString(u"save", u"open", Media(), settings);
    }
    QString Media() const { return folder.filePath("media"); }
    QString Program() const { return folder.path() + "/"; }

    QTemporaryDir folder;
    QString settings = folder.filePath("ovplayer.ini");
    // Declared after folder and settings, and media before videoWindow, which is built from it.
    MediaComponent media{nullptr, {"fakesink sync=true", "fakesink sync=true"}};
    VideoWindowForm videoWindow{media};
};

} // namespace

TEST_F(EditorWindowsTest, APacketMadeInTheEditorPlaysInThePlayer)
{
    // One-second generated wav files, so the player has something real to run.
    ASSERT_TRUE(MakeWav(Media() + "/first.wav", 1.0));
    ASSERT_TRUE(MakeWav(Media() + "/second.wav", 1.0));
    MainWindow player(media, videoWindow.Logic(), settings, Program(), 1);
    {
        PacketEditorWindow editor(settings, Program(), 1);
        EXPECT_EQ(editor.windowTitle(), "Create packet");
        // The editor is never shown; its file list already holds the two wav files of the
        // remembered folder.
        ASSERT_EQ(editor.ClipFiles()->count(), 2) << "the remembered folder's media files";
        editor.ClickFile(0);
        editor.ClickFile(1);
        EXPECT_EQ(editor.ClipList()->count(), 2);
        // The title box shows the last clicked file's name without its extension.
        EXPECT_EQ(editor.ClipTitleBox()->text(), "second");
        editor.Button(EditorButton::Ok)->click();
    }
    EXPECT_TRUE(EditorResult);
    player.OpenEditorResult(Program() + "temp.ovl");
    EXPECT_FALSE(QFile::exists(Program() + "temp.ovl")) << "the temporary packet is deleted";
    ASSERT_EQ(player.ThePlaylist().packetCount(), 1);
    EXPECT_EQ(player.ThePlaylist().packets[0].clipCount(), 2);
    // WaitFor polls until the media reaches kRunning; the clip loaded is the first in the packet.
    EXPECT_TRUE(WaitFor([&] { return media.CurrentState() == kRunning; }));
    EXPECT_EQ(videoWindow.Logic().CurrentClipFile(), Media() + "/first.wav");
}

TEST_F(EditorWindowsTest, ABrakePacketSavedAndLoadedBackAsThreeParts)
{
    ASSERT_TRUE(MakeWav(Media() + "/long.wav", 2.0));
    PacketEditorWindow editor(settings, Program(), 1);
    // Choosing the brake option shows BrakeOk in place of Ok; isVisibleTo is used because the
    // editor itself is never shown.
    editor.BrakeOption()->click();
    EXPECT_TRUE(editor.Button(EditorButton::BrakeOk)->isVisibleTo(&editor));
    EXPECT_FALSE(editor.Button(EditorButton::Ok)->isVisibleTo(&editor));
    editor.ClickBrakeFile(0);
    // The slider's maximum stays 10 until the preview knows the file's length, then it comes close
    // to 2.0 seconds.
    ASSERT_TRUE(WaitFor([&] { return editor.PositionSlider()->Model().Max() != 10; })) << "the preview tells the length";
    EXPECT_NEAR(editor.PositionSlider()->Model().Max(), 2.0, 0.05);
    // Keys added out of time order; the list sorts them, so row 0 is First at 0.00, written with
    // six integer digits and two decimals.
    for (const auto& [seconds, title] : {std::pair{1.5, "Third"}, {0.0, "First"}, {0.75, "Second"}}) {
        editor.PositionSlider()->Model().SetValue(seconds);
        editor.KeyTitleBox()->setText(QString::fromLatin1(title));
        editor.Button(EditorButton::AddKey)->click();
    }
    ASSERT_EQ(editor.KeyList()->count(), 3);
    EXPECT_EQ(editor.KeyList()->item(0)->text(), "000000.00{}First");
    editor.Button(EditorButton::BrakeOk)->click();
    ASSERT_TRUE(EditorResult);

    MainWindow player(media, videoWindow.Logic(), settings, Program(), 1);
    // Set after the player is made and before the result is opened.
    PutProfileString(u"options", u"as", u"0", settings);
    player.OpenEditorResult(Program() + "temp.ovl");
    ASSERT_EQ(player.ThePlaylist().packetCount(), 1);
    const Packet& packet = player.ThePlaylist().packets[0];
    EXPECT_TRUE(packet.isBrake);
    ASSERT_EQ(packet.clipCount(), 3);
    // The three parts come back sorted by time: 0.00, 0.75, 1.5, so Second is in the middle.
    EXPECT_EQ(packet.clips[1].text, "Second");
    EXPECT_EQ(packet.brakeFile, Media() + "/long.wav");
}

TEST_F(EditorWindowsTest, TheGroupEditorHandsItsGroupOver)
{
    WriteFile(Media() + "/a.ovl", "[main]\nfiles=1\n[file1]\npath=x.wav\ntext=X\n");
    GroupEditorWindow editor(settings, Program(), 2);
    // Language 2 gives the window and its buttons Russian texts.
    EXPECT_EQ(editor.windowTitle(), "Создать группу");
    EXPECT_EQ(editor.Button(EditorButton::Cancel)->text(), "Отмена");
    ASSERT_EQ(editor.PacketFiles()->count(), 1);
    editor.ClickFile(0);
    // A group entry is path{}title{}picture: the title defaults to the file's base name and the
    // picture to {No picture}.
    EXPECT_EQ(editor.EntryList()->item(0)->text(), Media() + "/a.ovl{}a{}{No picture}");
    editor.TitleBox()->setText("My packet");
    // Typing in the title box rewrites the selected entry at once.
    EXPECT_EQ(editor.EntryList()->item(0)->text(), Media() + "/a.ovl{}My packet{}{No picture}");
    editor.Button(EditorButton::Ok)->click();
    ASSERT_TRUE(EditorResult);
    MainWindow player(media, videoWindow.Logic(), settings, Program(), 1);
    PutProfileString(u"options", u"as", u"0", settings);
    // The group editor's result is temp.ovg, not temp.ovl.
    player.OpenEditorResult(Program() + "temp.ovg");
    ASSERT_EQ(player.ThePlaylist().packetCount(), 1);
    EXPECT_EQ(player.ThePlaylist().packets[0].title, "My packet");
    EXPECT_EQ(GetProfileString(u"save", u"open", settings), Media()) << "closing remembers the folder";
}

TEST_F(EditorWindowsTest, OkWithAnEmptyListWritesNothing)
{
    // The fixture does not clear EditorResult, so it is cleared here.
    EditorResult = false;
    PacketEditorWindow editor(settings, Program(), 1);
    editor.Button(EditorButton::Ok)->click();
    EXPECT_FALSE(EditorResult);
    EXPECT_FALSE(QFile::exists(Program() + "temp.ovl"));
}

TEST_F(EditorWindowsTest, KeyTimesFollowTheSliderHoweverItMoved)
{
    PacketEditorWindow editor(settings, Program(), 1);
    editor.BrakeOption()->click();
    slider::SliderModel& slider = editor.PositionSlider()->Model();
    // The model's range and value are set directly, so no file needs to be previewed.
    slider.SetMax(100);
    slider.SetValue(10);
    editor.KeyTitleBox()->setText("A");
    editor.Button(EditorButton::AddKey)->click();
    editor.ClickKey(0);
    // SetValue with no mouse release still retimes the selected key: 10 becomes 40.
    slider.SetValue(40); // moved by the keyboard: no mouse release
    editor.KeyTitleBox()->setText("A moved");
    ASSERT_EQ(editor.KeyList()->count(), 1);
    EXPECT_EQ(editor.KeyList()->item(0)->text(), "000040.00{}A moved");

    // A key beyond the slider's range: the slider shows the key's own time.
    WriteFile(folder.filePath("far.ovl"), "[main]\nfile=/m/x.wav\nbrakes=1\n[brake1]\ntime=000500.00\ntext=far\n");
    ASSERT_TRUE(editor.Logic().LoadBrake(folder.filePath("far.ovl")));
    editor.ClickKey(0);
    // Clicking the key shows its own 500 s instead of a value cut to the slider's range, and
    // retitling it keeps that time.
    EXPECT_EQ(slider.StoredValue(), 500.0);
    editor.KeyTitleBox()->setText("far still");
    EXPECT_EQ(editor.KeyList()->item(0)->text(), "000500.00{}far still") << "the key kept its time";
}

TEST_F(EditorWindowsTest, WithNoFolderEverShownTheRememberedFolderStays)
{
    const QByteArray home = qgetenv("HOME");
    // HOME is pointed at a folder that does not exist, so no default folder can be taken from it;
    // the real value is restored before the checks.
    qputenv("HOME", QFile::encodeName(folder.filePath("no-home")));
    // A settings file as installed, with no save/open value at all.
    WriteFile(settings, "[main]\nlanguage=1\n"); // as installed: no folder remembered
    {
        PacketEditorWindow packets(settings, Program(), 1);
        packets.Button(EditorButton::Cancel)->click();
        GroupEditorWindow groups(settings, Program(), 1);
        groups.Button(EditorButton::Cancel)->click();
    }
    qputenv("HOME", home);
    QFile written(settings);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // After both editors are cancelled, the settings file holds exactly its original bytes.
    EXPECT_EQ(written.readAll(), "[main]\nlanguage=1\n") << "no empty folder stored";
}

TEST_F(EditorWindowsTest, EditorsLeaveTheirResultsBesideTheSettingsNotInTheProgramFolder)
{
    // As in a system-wide install: the settings in the user's folder, the programs elsewhere.
    QTemporaryDir userFolder;
    const QString userSettings = userFolder.filePath("ovplayer.ini");
    // Copied so the editors get the fixture's language, types and folder while reading settings
    // from another folder.
    QFile::copy(settings, userSettings);
    WriteFile(Media() + "/a.ovl", "[main]\nfiles=1\n[file1]\npath=x.wav\ntext=X\n");
    // A media file for the packet editor to list beside the group's packet file.
    WriteFile(Media() + "/b.wav", "RIFF");
    {
        GroupEditorWindow editor(userSettings, Program(), 1);
        ASSERT_EQ(editor.PacketFiles()->count(), 1);
        editor.ClickFile(0);
        editor.Button(EditorButton::Ok)->click();
    }
    {
        PacketEditorWindow editor(userSettings, Program(), 1);
        ASSERT_GE(editor.ClipFiles()->count(), 1);
        editor.ClickFile(0);
        editor.Button(EditorButton::Ok)->click();
    }
    // Each result is written beside the settings file the editor was given, not in Program().
    EXPECT_TRUE(QFile::exists(userFolder.filePath("temp.ovg")));
    EXPECT_TRUE(QFile::exists(userFolder.filePath("temp.ovl")));
    EXPECT_FALSE(QFile::exists(Program() + "temp.ovg"));
    EXPECT_FALSE(QFile::exists(Program() + "temp.ovl"));
}

// The player as a user runs it: real ovplayer processes from a copy of the program folder,
// on an X server with a window manager (the test command starts Xvfb and openbox), with
// media made at test time. The tests read what the player reports on its playback log (an
// item counts as played only once its media component's position moved past the item's
// start, or the clip ended) and what the X server shows, and act through xdotool as a
// user's keys and clicks would.
#include "playlist/PlaylistWriters.h"
#include "profile/Profile.h"

#include "GeneratedMedia.h"
#include "ProgramFolderCopy.h"
#include "RunningPlayer.h"
#include "WaitFor.h"
#include "XDoTool.h"
#include "XWindows.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <map>

using namespace ovantis;
using namespace ovantis::test;

namespace {

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;

// Media of the tests, made once.
class Media {
public:
    Media()
    {
        ok = MakeMidi(Path("tune.mid"), 4) && MakeWav(Path("sound.wav"), 1.0) && MakeVideo(Path("video.avi"), 1.5, 160, 120)
             && MakeVideo(Path("long.avi"), 4.0, 160, 120) && MakeWav(Path("split.wav"), 3.0)
             && MakeWav(Path("eight.wav"), 8.0) && MakeVideo(Path("twelve.avi"), 12.0, 160, 120);
        QImage picture(96, 72, QImage::Format_RGB32);
        picture.fill(Qt::darkMagenta);
        ok = ok && picture.save(Path("picture.png"));
    }
    QString Path(const QString& name) const { return folder.filePath(name); }
    QTemporaryDir folder;
    bool ok = false;
};

const Media& TheMedia()
{
    static Media media;
    return media;
}

// xdotool, as a user's keys and clicks.
bool XDo(const QStringList& arguments)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    return xdotool.waitForFinished(10000) && xdotool.exitCode() == 0;
}

// A key in the main window. xdotool sends it to the window it activated through the X
// server only while that window has the focus; once the player moved the focus (the
// full-screen picture takes it), the key comes up as an event to that window alone and the
// server would hold it down and repeat it into whatever has the focus. A key up of its own
// ends that.
bool KeyInMainWindow(const QString& key)
{
    const bool sent = XDo({"search", "--name", "^!Ovantis!$", "windowactivate", "--sync", "key", key});
    return XDo({"keyup", key}) && sent;
}

// The main window is in view, alone (the splash, which bears the same caption, is gone),
// with the rows it was given, as a user waits for it before a click on a row.
bool MainWindowListsItsRows(Player& player)
{
    return WaitFor([&] { return !player.Reports().filter(QRegularExpression("^listed ")).isEmpty(); }, 15000)
           && WaitFor([&] { return player.Shows(200, 413) && ViewableWindowsOf(player.Pid()) == 1; }, 15000);
}

// The files a process has mapped (its libraries among them), as /proc lists them.
QString MappedFiles(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) ? QString::fromUtf8(maps.readAll()) : QString();
}

class PlayerEndToEndTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != "xcb")
            GTEST_SKIP() << "needs an X server with a window manager";
        ASSERT_TRUE(TheMedia().ok);
    }
    QString Media(const QString& name) const { return TheMedia().Path(name); }
    // The video window at its place shows the test video's colour bars (once the next frame
    // has been drawn there).
    static void ExpectPictureAtItsPlace()
    {
        QColor cyan;
        const bool shown = WaitFor([&] {
            const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0, 3100 / 15, 450 / 15, 160, 120).toImage();
            cyan = shot.pixelColor(160 * 5 / 14, 30);
            return cyan.red() < 100 && cyan.green() > 150 && cyan.blue() > 150;
        }, 5000);
        EXPECT_TRUE(shown) << "cyan bar: " << cyan.name().toStdString();
    }
    // Every window the window manager took over belongs to the player and is one of its two.
    static void ExpectOnlyThePlayersWindows(const ManagedWindowWatcher& watcher, Player& player)
    {
        for (const ManagedWindow& window : watcher.Seen()) {
            EXPECT_EQ(window.pid, player.Pid()) << "a window of another program: " << window.name.toStdString();
            EXPECT_TRUE(window.name == "!Ovantis!" || window.name == "!Ovantis! 3.3") << window.name.toStdString();
        }
    }
    QString Own(const QString& name) const { return files.filePath(name); }
    QTemporaryDir files;
};

} // namespace

TEST_F(PlayerEndToEndTest, AGroupOfEveryKindOfClipPlaysThroughInOrder)
{
    ASSERT_TRUE(WritePacket(Own("tunes.ovl"), {Media("tune.mid") + "|Tune"}));
    ASSERT_TRUE(WritePacket(Own("clips.ovl"), {Media("sound.wav") + "|Sound", Media("video.avi") + "|Video"}));
    ASSERT_TRUE(WritePacket(Own("split.ovl"), {"0|Split one", "1|Split two", "2|Split three"}, Media("split.wav")));
    ASSERT_TRUE(WritePacket(Own("after.ovl"), {Media("sound.wav") + "|After"}));
    const QString group = Own("all.ovg");
    ASSERT_TRUE(WriteGroupFile(group,
                               {{"tunes.ovl", "Tunes", Media("picture.png")}, {"clips.ovl", "Clips", kNoPicture},
                                {"split.ovl", "Split", kNoPicture}, {"after.ovl", "After", kNoPicture}},
                               WriteMode::ReplaceFile));

    Player player;
    ASSERT_TRUE(player.Start({group}));
    ASSERT_TRUE(player.WaitForReport("playing 1 1 Tune"));
    EXPECT_TRUE(WaitFor([&] { return player.Shows(96, 72); }, 5000)) << "the packet's picture shows while the tune plays";
    ASSERT_TRUE(player.WaitForPlayed(7, 60000)) << player.Reports().join(u'\n').toStdString();
    EXPECT_EQ(player.Played(),
              QStringList({"Tune", "Sound", "Video", "Split one", "Split two", "Split three", "After"}));
    EXPECT_TRUE(player.WaitForReport("clip ended 4 1"));
    EXPECT_TRUE(player.WaitForReport("stopped at the end"));
    EXPECT_EQ(player.Played().size(), 7) << "nothing more after the last clip";
}

// The start pays for neither GStreamer nor a network library: the media libraries come
// with the first clip, and the single-instance socket is the system's own.
TEST_F(PlayerEndToEndTest, TheMediaLibrariesAreLoadedWithTheFirstClipNotAtTheStart)
{
    Player player;
    ASSERT_TRUE(player.Start({}));
    ASSERT_TRUE(WaitFor([&] { return player.Shows(200, 413); }, 15000)) << "the main window shows";
    const QString atStart = MappedFiles(player.Pid());
    ASSERT_TRUE(atStart.contains("libQt6Widgets")) << "the process's libraries are listed";
    EXPECT_FALSE(atStart.contains("libgstreamer-1.0"));
    EXPECT_FALSE(atStart.contains("libovmedia.so"));
    EXPECT_FALSE(atStart.contains("libQt6Network"));

    QProcess second; // hands the clip over to the running player
    second.start(player.program.Path("ovplayer"), {Media("sound.wav")});
    ASSERT_TRUE(second.waitForFinished(20000));
    ASSERT_TRUE(player.WaitForPlayed(1)) << player.Reports().join(u'\n').toStdString();
    EXPECT_EQ(player.Played(), QStringList({Media("sound.wav")})) << "titled by its path";
    const QString playing = MappedFiles(player.Pid());
    EXPECT_TRUE(playing.contains("libovmedia.so"));
    EXPECT_TRUE(playing.contains("libgstreamer-1.0"));
}

TEST_F(PlayerEndToEndTest, ALaterPartStartedFirstPlaysFromItsStart)
{
    ASSERT_TRUE(WritePacket(Own("split.ovl"), {"0|First part", "3|Second part", "6|Third part"}, Media("eight.wav")));
    Player player({{"as", "0"}});
    ASSERT_TRUE(player.Start({Own("split.ovl")}));
    // Rows: the title row, the packet's row, then its parts. A double click on the third.
    QListWidget measure;
    measure.addItem(QStringLiteral("x"));
    const int rowHeight = measure.sizeHintForRow(0);
    const int listTop = 960 / 15, listLeft = 120 / 15;
    const int y = listTop + 2 + rowHeight * 4 + rowHeight / 2;
    ASSERT_TRUE(MainWindowListsItsRows(player));
    ASSERT_TRUE(XDo({"search", "--name", "^!Ovantis!$", "windowactivate", "--sync", "mousemove", "--window", "%1",
                     QString::number(listLeft + 40), QString::number(y), "click", "--repeat", "2", "--delay", "80", "1"}));
    ASSERT_TRUE(player.WaitForPlayed(1)) << player.Reports().join(u'\n').toStdString();
    const double at = player.SoundedAt("Third part");
    EXPECT_GE(at, 6.0) << "the stream itself is in the part";
    EXPECT_LT(at, 6.7);
    ASSERT_TRUE(player.WaitForReport("clip ended 1 3", 10000));
    EXPECT_EQ(player.Played(), QStringList({"Third part"})) << "no part before it played";
}

// A split packet over an MP3 of constant bit rate, whose length is not known yet when it
// opens: the first part's seek to the start is no end, and every part is heard.
TEST_F(PlayerEndToEndTest, ASplitPacketOverAConstantBitRateMp3PlaysEveryPart)
{
    const QString mp3 = Own("long.mp3");
    ASSERT_TRUE(MakeWithPipeline(mp3, "audiotestsrc num-buffers=431 samplesperbuffer=1024 ! audio/x-raw,rate=44100,channels=2 "
                                      "! lamemp3enc target=bitrate bitrate=128 cbr=true"));
    QStringList parts, titles;
    for (int part = 0; part < 20; ++part) {
        titles << QStringLiteral("Part %1").arg(part + 1);
        parts << QStringLiteral("%1|%2").arg(part * 0.5).arg(titles.back());
    }
    ASSERT_TRUE(WritePacket(Own("split.ovl"), parts, mp3));
    Player player;
    ASSERT_TRUE(player.Start({Own("split.ovl")}));
    ASSERT_TRUE(player.WaitForPlayed(20, 30000)) << player.Reports().join(u'\n').toStdString();
    EXPECT_EQ(player.Played(), titles);
    EXPECT_TRUE(player.WaitForReport("clip ended 1 20", 10000));
}

TEST_F(PlayerEndToEndTest, ASplitPacketPlaysAgainAfterItsEnd)
{
    ASSERT_TRUE(WritePacket(Own("split.ovl"), {"0|One", "1|Two", "2|Three"}, Media("split.wav")));
    Player player({{"ar", "1"}});
    ASSERT_TRUE(player.Start({Own("split.ovl")}));
    ASSERT_TRUE(player.WaitForPlayed(5, 30000)) << player.Reports().join(u'\n').toStdString();
    EXPECT_EQ(player.Played().mid(0, 5), QStringList({"One", "Two", "Three", "One", "Two"}));
}

TEST_F(PlayerEndToEndTest, FullScreenWhileRunningStaysUntilTheClipEnds)
{
    ASSERT_TRUE(WritePacket(Own("video.ovl"), {Media("long.avi") + "|Long video"}));
    Player player;
    ASSERT_TRUE(player.Start({Own("video.ovl")}));
    ASSERT_TRUE(player.WaitForReport("playing 1 1 Long video"));
    ASSERT_TRUE(WaitFor([&] { return player.Shows(160, 120); }, 5000)) << "the video window";
    ASSERT_TRUE(KeyInMainWindow("f"));
    ASSERT_TRUE(player.WaitForReport("full screen on", 5000));
    EXPECT_TRUE(WaitFor([&] { return player.Shows(kScreenWidth, kScreenHeight); }, 5000)) << "a full-screen picture";
    // It leaves the full screen as the clip ends, in the same breath as it says so.
    ASSERT_TRUE(player.WaitForReport("full screen off", 10000));
    EXPECT_TRUE(player.WaitForReport("clip ended 1 1", 500)) << "the video kept running to its end in the full screen";
    EXPECT_TRUE(WaitFor([&] { return !player.Shows(kScreenWidth, kScreenHeight); }, 5000));
}

TEST_F(PlayerEndToEndTest, TheVideoWindowClosedComesBackWithTheNextPicture)
{
    ASSERT_TRUE(WritePacket(Own("videos.ovl"), {Media("long.avi") + "|First video", Media("video.avi") + "|Second video"}));
    Player player;
    ASSERT_TRUE(player.Start({Own("videos.ovl")}));
    ASSERT_TRUE(player.WaitForReport("playing 1 1 First video"));
    ASSERT_TRUE(WaitFor([&] { return player.Shows(160, 120); }, 5000));
    ASSERT_TRUE(AskToClose(player.Pid(), "!Ovantis! 3.3")) << "the window manager's close button";
    EXPECT_TRUE(WaitFor([&] { return !player.Shows(160, 120); }, 5000)) << "closed";
    EXPECT_EQ(player.process.state(), QProcess::Running) << "the player goes on";
    ASSERT_TRUE(player.WaitForReport("playing 1 2 Second video", 10000));
    EXPECT_TRUE(WaitFor([&] { return player.Shows(160, 120); }, 5000)) << "shown again for the next video";
}

TEST_F(PlayerEndToEndTest, TheOptionsWindowGivesTheFileTypesToThePlayer)
{
    Player player;
    PutProfileString(u"types", u"num", u"1", player.program.Settings());
    PutProfileString(u"types", u"file0", u"mid", player.program.Settings());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", Own("config"));
    environment.insert("XDG_DATA_HOME", Own("data"));
    player.process.setProcessEnvironment(environment);
    ASSERT_TRUE(player.Start({}));
    const QString pid = QString::number(player.Pid());
    ASSERT_TRUE(XDo({"search", "--all", "--sync", "--onlyvisible", "--pid", pid, "--name", "^!Ovantis!$", "mousemove", "--window",
                     "%1", "98", "14", "click", "1"}))
        << "the tools button";
    ASSERT_TRUE(WaitFor([&] { return ShowsPopupMenu(player.Pid()); }, 5000)) << "its menu";
    ASSERT_TRUE(XDo({"mousemove_relative", "10", "10", "click", "1"})) << "the menu's first item, \"&Options\"";
    ASSERT_TRUE(WaitFor([&] { return ActiveWindowName() == "Options"; }, 5000)) << "the window manager gave it the focus";
    ASSERT_TRUE(XDo({"search", "--all", "--onlyvisible", "--pid", pid, "--name", "^Options$", "mousemove", "--window", "%1",
                     "18", "154", "click", "1"}))
        << "the options window's \"Ok\"";
    const QString mimeApps = Own("config/mimeapps.list");
    EXPECT_TRUE(WaitFor([&] {
        return GetProfileString(u"Default Applications", u"audio/midi", mimeApps) == "org.ovantis.ovplayer.desktop;";
    })) << "a type nobody owned goes to the player";
    EXPECT_TRUE(QFile::exists(Own("data/applications/org.ovantis.ovplayer.desktop")));
    EXPECT_TRUE(QFile::exists(Own("data/mime/application/x-ovantis-packet.xml"))) << "packets are known to the desktop";
    EXPECT_EQ(player.process.state(), QProcess::Running);
}

namespace {

// The main window's client area on the screen, and a point of its list's row `row`.
QPoint ListRowPoint(int row)
{
    QListWidget measure;
    measure.addItem(QStringLiteral("x"));
    const int rowHeight = measure.sizeHintForRow(0);
    return {120 / 15 + 40, 960 / 15 + 2 + rowHeight * row + rowHeight / 2};
}

} // namespace

TEST_F(PlayerEndToEndTest, WhatCannotBePlayedIsPassedOver)
{
    // A packet entry without a path between two good clips.
    ASSERT_TRUE(WriteFile(Own("gap.ovl"), "[main]\r\nfiles=3\r\n[file1]\r\npath=" + Media("sound.wav").toUtf8()
                                              + "\r\ntext=Before\r\n[file2]\r\ntext=No path\r\n[file3]\r\npath="
                                              + Media("sound.wav").toUtf8() + "\r\ntext=After\r\n"));
    // A brake packet without its file, followed by a good packet.
    ASSERT_TRUE(WriteFile(Own("nofile.ovl"), "[main]\r\nfiles=1\r\nbrakes=2\r\n[brake1]\r\ntime=0\r\ntext=Lost one\r\n"
                                                 "[brake2]\r\ntime=1\r\ntext=Lost two\r\n"));
    ASSERT_TRUE(WritePacket(Own("good.ovl"), {Media("sound.wav") + "|Good"}));
    ASSERT_TRUE(WriteGroupFile(Own("both.ovg"), {{"nofile.ovl", "No file", kNoPicture}, {"good.ovl", "Good", kNoPicture}},
                               WriteMode::ReplaceFile));
    // Two hundred missing clips, then a good one.
    QStringList entries;
    for (int i = 1; i <= 200; ++i)
        entries << Own(QStringLiteral("gone%1.wav").arg(i)) + QStringLiteral("|Gone %1").arg(i);
    entries << Media("sound.wav") + "|Found";
    ASSERT_TRUE(WritePacket(Own("gone.ovl"), entries));

    const struct {
        const char* what;
        QString file;
        QStringList played;
    } cases[] = {
        {"no path", Own("gap.ovl"), {"Before", "After"}},
        {"a brake packet without its file", Own("both.ovg"), {"Good"}},
        {"two hundred missing clips", Own("gone.ovl"), {"Found"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Player player;
        ASSERT_TRUE(player.Start({c.file}));
        EXPECT_TRUE(player.WaitForPlayed(int(c.played.size()), 20000)) << player.Reports().join(u'\n').toStdString();
        EXPECT_TRUE(player.WaitForReport("stopped at the end", 20000));
        EXPECT_EQ(player.Played(), c.played);
    }
}

TEST_F(PlayerEndToEndTest, CloseWhileAPartWaitsForItsFile)
{
    ASSERT_TRUE(WritePacket(Own("split.ovl"), {"0|First part", "3|Second part", "6|Third part"}, Media("eight.wav")));
    for (const char* nc : {"1", "0"}) {
        SCOPED_TRACE(nc);
        Player player({{"as", "0"}, {"nc", nc}});
        ASSERT_TRUE(player.Start({Own("split.ovl")}));
        ASSERT_TRUE(MainWindowListsItsRows(player));
        const QPoint row = ListRowPoint(4);
        // A double click on the third part and, at once, the Close button: the click comes
        // while the part's file opens.
        ASSERT_TRUE(XDo({"search", "--name", "^!Ovantis!$", "windowactivate", "--sync", "mousemove", "--window", "%1",
                         QString::number(row.x()), QString::number(row.y()), "click", "--repeat", "2", "--delay", "60", "1",
                         "mousemove", "--window", "%1", "186", "14", "click", "1"}));
        ASSERT_TRUE(player.WaitForReport("playing 1 3 Third part"));
        if (nc[0] == '1') {
            EXPECT_TRUE(WaitFor([&] { return ViewableWindowsOf(player.Pid()) == 0; }, 5000)) << "the windows went";
            EXPECT_TRUE(player.WaitForReport("closed to the background", 5000));
            EXPECT_EQ(player.process.state(), QProcess::Running) << "it keeps running in the background";
        } else {
            EXPECT_TRUE(player.process.waitForFinished(5000)) << "the program ended";
            EXPECT_EQ(player.process.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(player.process.exitCode(), 0);
        }
        EXPECT_TRUE(player.Played().isEmpty()) << "nothing sounded after Close: " << player.Reports().join(u'\n').toStdString();
    }
}

TEST_F(PlayerEndToEndTest, APacketPlaysOnWhileAModalEditorIsOpen)
{
    ASSERT_TRUE(WritePacket(Own("three.ovl"), {Media("sound.wav") + "|One", Media("sound.wav") + "|Two", Media("sound.wav") + "|Three"}));
    Player player;
    ASSERT_TRUE(player.Start({Own("three.ovl")}));
    ASSERT_TRUE(player.WaitForPlayed(1)) << player.Reports().join(u'\n').toStdString();
    const QString pid = QString::number(player.Pid());
    ASSERT_TRUE(XDo({"search", "--all", "--sync", "--pid", pid, "--name", "^!Ovantis!$", "windowactivate", "--sync", "mousemove",
                     "--window", "%1", "70", "14", "click", "1"}))
        << "the create button";
    ASSERT_TRUE(WaitFor([&] { return ShowsPopupMenu(player.Pid()); }, 5000)) << "its menu";
    ASSERT_TRUE(XDo({"mousemove_relative", "10", "10", "click", "1"})) << "the menu's first item, the packet editor";
    ASSERT_TRUE(WaitFor([&] { return ViewableWindowsOf(player.Pid()) >= 2 && player.Reports().size() > 0; }, 5000));
    const int openWindows = ViewableWindowsOf(player.Pid());
    ASSERT_TRUE(player.WaitForPlayed(3, 15000)) << "the packet goes on under the modal editor";
    EXPECT_EQ(player.Played(), QStringList({"One", "Two", "Three"}));
    EXPECT_EQ(ViewableWindowsOf(player.Pid()), openWindows) << "the editor is still open";
}

TEST_F(PlayerEndToEndTest, FullScreenAndBackAnyNumberOfTimes)
{
    ManagedWindowWatcher watcher;
    ASSERT_TRUE(WritePacket(Own("videos.ovl"), {Media("twelve.avi") + "|Long video", Media("long.avi") + "|Short video", Media("twelve.avi") + "|Third video",
                                                Media("twelve.avi") + "|Last video"}));
    Player player;
    ASSERT_TRUE(player.Start({Own("videos.ovl")}));
    ASSERT_TRUE(player.WaitForPlayed(1)) << player.Reports().join(u'\n').toStdString();
    ASSERT_TRUE(WaitFor([&] { return player.Shows(160, 120); }, 5000));
    // f in the main window; a key that xdotool sends while the window manager is still
    // moving the focus may go nowhere, so it is pressed again.
    const auto fullScreen = [&] {
        for (int attempt = 0; attempt < 6; ++attempt) {
            KeyInMainWindow("f");
            if (WaitFor([&] { return player.Shows(kScreenWidth, kScreenHeight); }, 2000))
                return true;
        }
        return false;
    };
    const auto back = [&] {
        return WaitFor([&] { return !player.Shows(kScreenWidth, kScreenHeight) && player.Shows(160, 120); }, 5000);
    };
    const struct {
        const char* way;
        std::function<bool()> leave;
    } ways[] = {
        {"n in the video window", [] { return XDo({"key", "n"}); }},
        {"n in the main window", [] { return KeyInMainWindow("n"); }},
        {"a click on the picture", [] { return XDo({"mousemove", "640", "512", "sleep", "0.3", "click", "1"}); }},
        {"N in the video window", [] { return XDo({"key", "shift+n"}); }},
        {"Escape in the video window", [] { return XDo({"key", "Escape"}); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        ASSERT_TRUE(fullScreen()) << player.Reports().join(u'\n').toStdString();
        EXPECT_TRUE(WaitFor([&] { return ActiveWindowName() == "!Ovantis! 3.3"; }, 5000)) << "the picture has the keys";
        // As with f, an input that comes while the focus still moves may go nowhere.
        bool left = false;
        for (int attempt = 0; attempt < 6 && !left; ++attempt)
            left = w.leave() && WaitFor([&] { return !player.Shows(kScreenWidth, kScreenHeight); }, 2000);
        EXPECT_TRUE(left);
        EXPECT_TRUE(back());
        EXPECT_EQ(ViewableWindowsOf(player.Pid()), 2) << "the main window and the video window";
    }
    // The player has said it left the full screen once for every way: nothing is still to come.
    EXPECT_TRUE(WaitFor([&] { return player.Reports().count("full screen off") == int(std::size(ways)); }, 5000));
    EXPECT_EQ(ViewableWindowsOf(player.Pid()), 2);
    ExpectPictureAtItsPlace();
    ExpectOnlyThePlayersWindows(watcher, player);
}

TEST_F(PlayerEndToEndTest, FullScreenLeftByTheClipsEndBeforeAnotherVideo)
{
    ManagedWindowWatcher watcher;
    ASSERT_TRUE(WritePacket(Own("videos.ovl"), {Media("long.avi") + "|First video", Media("long.avi") + "|Second video"}));
    Player player;
    ASSERT_TRUE(player.Start({Own("videos.ovl")}));
    ASSERT_TRUE(player.WaitForPlayed(1)) << player.Reports().join(u'\n').toStdString();
    ASSERT_TRUE(WaitFor([&] { return player.Shows(160, 120); }, 5000));
    ASSERT_TRUE(KeyInMainWindow("f"));
    ASSERT_TRUE(WaitFor([&] { return player.Shows(kScreenWidth, kScreenHeight); }, 5000)) << "a full-screen picture";
    ASSERT_TRUE(player.WaitForPlayed(2, 15000)) << player.Reports().join(u'\n').toStdString();
    EXPECT_TRUE(WaitFor([&] { return player.Shows(160, 120); }, 5000)) << "the next video in the video window";
    // The window manager's answer: the state it keeps on the window no longer says full
    // screen, and a later request to it (the main window activated) has been carried out, so
    // none of the player's requests is still to come.
    EXPECT_TRUE(WaitFor([&] { return !InFullScreenState(player.Pid()); }, 5000));
    EXPECT_TRUE(XDo({"search", "--name", "^!Ovantis!$", "windowactivate", "--sync"}));
    EXPECT_FALSE(player.Shows(kScreenWidth, kScreenHeight)) << "the video window is not full screen";
    EXPECT_TRUE(player.Shows(160, 120)) << player.Reports().join(u'\n').toStdString();
    EXPECT_EQ(ViewableWindowsOf(player.Pid()), 2) << "the main window and the video window";
    ExpectPictureAtItsPlace();
    ExpectOnlyThePlayersWindows(watcher, player);
}

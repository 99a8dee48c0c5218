// The real player controlled from outside, as a desktop's media keys and panels do it:
// playerctl on a private session bus (the test command starts one with dbus-run-session),
// on an X server with a window manager and without a notification area.
#include "playlist/PlaylistWriters.h"

#include "GeneratedMedia.h"
#include "RunningPlayer.h"
#include "WaitFor.h"

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace ovantis;
using namespace ovantis::test;

namespace {

// playerctl addressed to the player; its output without the line end.
QString PlayerCtl(const QStringList& arguments)
{
    QProcess playerctl;
    playerctl.start(QStringLiteral("playerctl"), QStringList{"--player=ovantis"} + arguments);
    if (!playerctl.waitForFinished(10000))
        return QStringLiteral("(no answer)");
    return QString::fromUtf8(playerctl.readAllStandardOutput()).trimmed();
}

bool Says(const QStringList& arguments, const QString& answer, int milliseconds = 5000)
{
    return WaitFor([&] { return PlayerCtl(arguments) == answer; }, milliseconds);
}

class RemoteControlEndToEndTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != "xcb" || qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            GTEST_SKIP() << "needs an X server and a session bus";
        ASSERT_TRUE(MakeWav(Own("one.wav"), 8.0) && MakeWav(Own("two.wav"), 8.0) && MakeWav(Own("three.wav"), 8.0)
                    && MakeWav(Own("short.wav"), 1.0));
    }
    QString Own(const QString& name) const { return files.filePath(name); }
    QTemporaryDir files;
};

} // namespace

TEST_F(RemoteControlEndToEndTest, PlayerctlDrivesThePlayer)
{
    ASSERT_TRUE(WritePacket(Own("three.ovl"), {Own("one.wav") + "|One", Own("two.wav") + "|Two", Own("three.wav") + "|Three"}));
    QImage picture(48, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(Own("cover.png")));
    ASSERT_TRUE(WriteGroupFile(Own("group.ovg"), {{"three.ovl", "Three clips", Own("cover.png")}}, WriteMode::ReplaceFile));
    Player player;
    ASSERT_TRUE(player.Start({Own("group.ovg")}));
    ASSERT_TRUE(player.WaitForReport("playing 1 1 One"));
    ASSERT_TRUE(Says({"status"}, "Playing")) << PlayerCtl({"status"}).toStdString();
    EXPECT_EQ(PlayerCtl({"metadata", "title"}), "One");
    EXPECT_EQ(PlayerCtl({"metadata", "album"}), "Three clips");
    EXPECT_EQ(PlayerCtl({"metadata", "mpris:artUrl"}), QUrl::fromLocalFile(Own("cover.png")).toString());
    EXPECT_EQ(PlayerCtl({"metadata", "xesam:url"}), QUrl::fromLocalFile(Own("one.wav")).toString());
    EXPECT_EQ(PlayerCtl({"metadata", "mpris:trackid"}), "'/org/ovantis/Ovantis/track/1_1'");

    ASSERT_TRUE(PlayerCtl({"pause"}).isEmpty());
    EXPECT_TRUE(Says({"status"}, "Paused"));
    ASSERT_TRUE(PlayerCtl({"play"}).isEmpty());
    EXPECT_TRUE(Says({"status"}, "Playing"));

    PlayerCtl({"next"});
    EXPECT_TRUE(player.WaitForReport("playing 1 2 Two"));
    EXPECT_TRUE(Says({"metadata", "title"}, "Two"));
    PlayerCtl({"previous"});
    EXPECT_TRUE(player.WaitForPlayed(3));
    EXPECT_EQ(player.Played(), QStringList({"One", "Two", "One"}));
    EXPECT_TRUE(Says({"metadata", "title"}, "One"));

    PlayerCtl({"position", "2"});
    EXPECT_TRUE(WaitFor([] {
        const double at = PlayerCtl({"position"}).toDouble();
        return at >= 2.0 && at < 3.5;
    })) << PlayerCtl({"position"}).toStdString();
    PlayerCtl({"position", "5-"});
    EXPECT_TRUE(WaitFor([] { return PlayerCtl({"position"}).toDouble() < 1.5; })) << "a seek back stops at the start";

    PlayerCtl({"volume", "0.5"});
    EXPECT_TRUE(WaitFor([] { return PlayerCtl({"volume"}).toDouble() == 0.5; })) << PlayerCtl({"volume"}).toStdString();

    PlayerCtl({"stop"});
    EXPECT_TRUE(Says({"status"}, "Stopped"));
    EXPECT_EQ(player.Played().size(), 3) << "nothing else started";
    PlayerCtl({"play"});
    EXPECT_TRUE(Says({"status"}, "Playing"));
}

TEST_F(RemoteControlEndToEndTest, AListenerSeesTheTitleChangeWhenTheClipChanges)
{
    ASSERT_TRUE(WritePacket(Own("two.ovl"), {Own("short.wav") + "|First", Own("one.wav") + "|Second"}));
    Player player;
    ASSERT_TRUE(player.Start({Own("two.ovl")}));
    ASSERT_TRUE(player.WaitForReport("playing 1 1 First"));
    ASSERT_TRUE(Says({"status"}, "Playing"));
    QProcess listener;
    listener.start(QStringLiteral("playerctl"), {"--player=ovantis", "--follow", "metadata", "title"});
    ASSERT_TRUE(listener.waitForStarted(5000));
    ASSERT_TRUE(player.WaitForReport("clip ended 1 1"));
    ASSERT_TRUE(player.WaitForReport("playing 1 2 Second"));
    QString heard;
    EXPECT_TRUE(WaitFor([&] {
        heard += QString::fromUtf8(listener.readAllStandardOutput());
        return heard.split(u'\n').contains("Second");
    })) << heard.toStdString();
    listener.kill();
    listener.waitForFinished(3000);
}

TEST_F(RemoteControlEndToEndTest, QuitAndRaise)
{
    ASSERT_TRUE(WritePacket(Own("one.ovl"), {Own("one.wav") + "|One"}));
    Player player({{"si", "1"}});
    ASSERT_TRUE(player.Start({Own("one.ovl")}));
    ASSERT_TRUE(player.WaitForReport("playing 1 1 One")) << "the tray icon's option on a desktop without a tray";
    ASSERT_TRUE(Says({"status"}, "Playing"));
    QProcess raise;
    raise.start(QStringLiteral("dbus-send"), {"--session", "--print-reply", "--dest=org.mpris.MediaPlayer2.ovantis",
                                              "/org/mpris/MediaPlayer2", "org.mpris.MediaPlayer2.Raise"});
    ASSERT_TRUE(raise.waitForFinished(10000));
    EXPECT_EQ(raise.exitCode(), 0) << raise.readAllStandardError().toStdString();
    QProcess quit;
    quit.start(QStringLiteral("dbus-send"), {"--session", "--print-reply", "--dest=org.mpris.MediaPlayer2.ovantis",
                                             "/org/mpris/MediaPlayer2", "org.mpris.MediaPlayer2.Quit"});
    ASSERT_TRUE(quit.waitForFinished(10000));
    EXPECT_TRUE(player.process.waitForFinished(10000)) << "Quit ends the player";
    EXPECT_EQ(player.process.exitCode(), 0);
}

TEST_F(RemoteControlEndToEndTest, WithoutASessionBusThePlayerRunsAsBefore)
{
    ASSERT_TRUE(WritePacket(Own("one.ovl"), {Own("short.wav") + "|Alone"}));
    Player player;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + Own("no-bus"));
    player.process.setProcessEnvironment(environment);
    ASSERT_TRUE(player.Start({Own("one.ovl")}));
    EXPECT_TRUE(player.WaitForReport("playing 1 1 Alone"));
    EXPECT_TRUE(player.WaitForReport("clip ended 1 1"));
    EXPECT_EQ(PlayerCtl({"status"}), "") << "not on the test's bus";
}

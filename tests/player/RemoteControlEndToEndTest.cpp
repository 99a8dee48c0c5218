// The real player controlled from outside, as a desktop's media keys and panels do it:
// playerctl on a private session bus (the test command starts one with dbus-run-session),
// on an X server with a window manager and without a notification area.
#include "playlist/PlaylistWriters.h"

#include "GeneratedMedia.h"
#include "RunningPlayer.h"
#include "WaitFor.h"
#include "XWindows.h"

#include "profile/Profile.h"
#include "queue/HandOverQueue.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QPixmap>
#include <QScreen>
#include <QSet>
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
        // The players' desktop files go into the test's folders, never the user's.
        qputenv("XDG_DATA_HOME", QFile::encodeName(Own("data")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(Own("config")));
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
    static const QRegularExpression firstTrack(QStringLiteral("^'/org/ovantis/Ovantis/track/\\d+_1_1'$"));
    EXPECT_TRUE(firstTrack.match(PlayerCtl({"metadata", "mpris:trackid"})).hasMatch())
        << PlayerCtl({"metadata", "mpris:trackid"}).toStdString();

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

TEST_F(RemoteControlEndToEndTest, OpenUriPlaysTheFileItNamesByItsBytes)
{
    // A Latin-1 name, as the player itself announces it: its byte percent-encoded.
    const QByteArray raw = QFile::encodeName(Own("caf")) + "\xE9.wav";
    ASSERT_EQ(::rename(QFile::encodeName(Own("short.wav")).constData(), raw.constData()), 0);
    const QString uri = QStringLiteral("file://") + QString::fromLatin1(raw.toPercentEncoding("/"));
    Player player;
    ASSERT_TRUE(player.Start({Own("one.wav")}));
    ASSERT_TRUE(player.WaitForPlayed(1));
    PlayerCtl({"open", uri});
    EXPECT_TRUE(Says({"metadata", "xesam:url"}, uri, 10000)) << PlayerCtl({"metadata", "xesam:url"}).toStdString();
    EXPECT_TRUE(WaitFor([] { return PlayerCtl({"position"}).toDouble() > 0.2; })) << "the named file plays";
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
    ASSERT_TRUE(player.Start({"/auto", Own("one.ovl")}));
    ASSERT_TRUE(player.WaitForReport("playing 1 1 One")) << "the tray icon's option on a desktop without a tray";
    ASSERT_TRUE(Says({"status"}, "Playing"));
    EXPECT_FALSE(player.Shows(200, 413)) << "in the background";
    QProcess raise;
    raise.start(QStringLiteral("dbus-send"), {"--session", "--print-reply", "--dest=org.mpris.MediaPlayer2.ovantis",
                                              "/org/mpris/MediaPlayer2", "org.mpris.MediaPlayer2.Raise"});
    ASSERT_TRUE(raise.waitForFinished(10000));
    EXPECT_EQ(raise.exitCode(), 0) << raise.readAllStandardError().toStdString();
    EXPECT_TRUE(WaitFor([&] { return player.Shows(200, 413); })) << "the main window is shown on the screen";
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

namespace {

const QString kPlayerService = QStringLiteral("org.mpris.MediaPlayer2.ovantis");
const QString kMprisPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

// A property of the player's remote control, read over the session bus.
QVariant Property(const QString& interface, const QString& name)
{
    QDBusMessage get = QDBusMessage::createMethodCall(kPlayerService, kMprisPath, "org.freedesktop.DBus.Properties", "Get");
    get << interface << name;
    const QDBusMessage answer = QDBusConnection::sessionBus().call(get, QDBus::Block, 5000);
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty())
        return {};
    return answer.arguments().front().value<QDBusVariant>().variant();
}

QVariantMap Metadata()
{
    return qdbus_cast<QVariantMap>(Property(kPlayerInterface, "Metadata").value<QDBusArgument>());
}

QDBusMessage Call(const QString& method, const QVariantList& arguments = {})
{
    QDBusMessage call = QDBusMessage::createMethodCall(kPlayerService, kMprisPath, kPlayerInterface, method);
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().call(call, QDBus::Block, 5000);
}

// The player's main window ("!Ovantis!", 200 × 413) as xdotool finds it.
QString MainWindowId(qint64 pid)
{
    QString id;
    WaitFor([&] {
        QProcess search;
        search.start("xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid), "--name", "^!Ovantis!$"});
        search.waitForFinished(5000);
        for (const QString& line : QString::fromUtf8(search.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
            QProcess size;
            size.start("xdotool", {"getwindowgeometry", line});
            size.waitForFinished(5000);
            if (size.readAllStandardOutput().contains("200x413"))
                id = line;
        }
        return !id.isEmpty();
    });
    return id;
}

// The main window's position slider where its thumb stands at about two thirds of a clip,
// as the screen shows it.
QImage SliderStrip(const QString& window)
{
    return QGuiApplication::primaryScreen()->grabWindow(window.toULongLong(), 110, 292, 40, 16).toImage();
}

// Waits until the player's playback tick has carried out every remote request made so far:
// a volume request of its own (the volume as it is) comes after them, and the player names
// the requests a tick carried out. Only these waits ask for the volume, and each saw its own
// line, so a line naming it that comes now answers this request.
bool RemoteRequestsCarriedOut(Player& player)
{
    const auto carriedOutWithVolume = [&] {
        return int(player.Reports().filter(QRegularExpression("^remote requests carried out:.* volume")).size());
    };
    const int before = carriedOutWithVolume();
    QDBusMessage set = QDBusMessage::createMethodCall(kPlayerService, kMprisPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Set"));
    set << kPlayerInterface << QStringLiteral("Volume") << QVariant::fromValue(QDBusVariant(Property(kPlayerInterface, "Volume")));
    QDBusConnection::sessionBus().call(set, QDBus::Block, 5000);
    return WaitFor([&] { return carriedOutWithVolume() > before; }, 5000);
}

bool XdoTool(const QStringList& arguments)
{
    QProcess tool;
    tool.start("xdotool", arguments);
    return tool.waitForFinished(10000) && tool.exitCode() == 0;
}

// A folder with a blank and Cyrillic letters in its name.
QString OddFolder(const QTemporaryDir& root)
{
    const QString folder = root.filePath(QStringLiteral("Мои клипы/два слова/"));
    QDir().mkpath(folder);
    return folder;
}

} // namespace

// The interface's rules, property by property, on a group whose packets have a picture in
// a folder named with blanks and Cyrillic, and no picture at all.
TEST_F(RemoteControlEndToEndTest, PropertiesFollowTheInterfacesRules)
{
    const QString odd = OddFolder(files);
    ASSERT_TRUE(MakeWav(odd + "песня один.wav", 8.0) && MakeWav(odd + "song two.wav", 8.0));
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    ASSERT_TRUE(picture.save(odd + "обложка.png"));
    ASSERT_TRUE(WritePacket(odd + "first.ovl", {odd + "песня один.wav|Песня"}));
    ASSERT_TRUE(WritePacket(odd + "second.ovl", {odd + "song two.wav|Song"}));
    ASSERT_TRUE(WriteGroupFile(odd + "group.ovg",
                               {{"first.ovl", "С картинкой", odd + "обложка.png"}, {"second.ovl", "Without", "{No picture}"}},
                               WriteMode::ReplaceFile));
    Player player;
    PutProfileString(u"types", u"num", u"3", player.program.Settings());
    PutProfileString(u"types", u"file0", u"wav", player.program.Settings());
    PutProfileString(u"types", u"file1", u"ogv", player.program.Settings());
    PutProfileString(u"types", u"file2", u"mid", player.program.Settings());
    ASSERT_TRUE(player.Start({odd + "group.ovg"}));
    ASSERT_TRUE(player.WaitForReport("playing 1 1 Песня"));
    ASSERT_TRUE(WaitFor([] { return Metadata().contains("mpris:length"); }));

    const QString root = "org.mpris.MediaPlayer2";
    EXPECT_EQ(Property(root, "DesktopEntry").toString(), "org.ovantis.ovplayer") << "the installed entry's name";
    const QStringList types = Property(root, "SupportedMimeTypes").toStringList();
    for (const char* type : {"application/x-ovantis-packet", "application/x-ovantis-group", "audio/x-wav", "video/ogg", "audio/midi"})
        EXPECT_TRUE(types.contains(type)) << type << " in " << types.join(' ').toStdString();
    EXPECT_EQ(types.size(), QSet<QString>(types.begin(), types.end()).size()) << "each type once";

    const auto fileUrlRule = [](const QString& url) {
        // Fully encoded: plain ASCII only, and back to the same file.
        for (QChar c : url)
            if (c.unicode() > 0x7e || c.unicode() <= 0x20)
                return false;
        return url.startsWith("file:///");
    };
    QVariantMap first = Metadata();
    const QString url = first.value("xesam:url").toString();
    EXPECT_TRUE(fileUrlRule(url)) << url.toStdString();
    EXPECT_EQ(QUrl(url).toLocalFile(), odd + "песня один.wav");
    const QString art = first.value("mpris:artUrl").toString();
    EXPECT_TRUE(fileUrlRule(art)) << art.toStdString();
    EXPECT_TRUE(QFileInfo::exists(QUrl(art).toLocalFile())) << "a picture that exists";
    EXPECT_EQ(first.value("xesam:album").toString(), "С картинкой");
    const qlonglong length = first.value("mpris:length").toLongLong();
    EXPECT_GT(length, 7'000'000);
    EXPECT_LT(length, 9'000'000);

    // SetPosition beyond the length is ignored: the same track, the position not moved on.
    const QDBusObjectPath track = first.value("mpris:trackid").value<QDBusObjectPath>();
    Call("SetPosition", {QVariant::fromValue(track), QVariant::fromValue(qlonglong(length + 5'000'000))});
    ASSERT_TRUE(RemoteRequestsCarriedOut(player));
    EXPECT_EQ(Metadata().value("xesam:title").toString(), "Песня");
    EXPECT_LT(Property(kPlayerInterface, "Position").toLongLong(), 5'000'000);
    EXPECT_EQ(player.Played(), QStringList({"Песня"}));

    // PlayPause acts on the state as it is now: two at once leave the player playing.
    Call("PlayPause");
    Call("PlayPause");
    ASSERT_TRUE(RemoteRequestsCarriedOut(player));
    EXPECT_EQ(Property(kPlayerInterface, "PlaybackStatus").toString(), "Playing");
    Call("PlayPause");
    EXPECT_TRUE(WaitFor([] { return Property(kPlayerInterface, "PlaybackStatus").toString() == "Paused"; }));
    Call("PlayPause");
    EXPECT_TRUE(WaitFor([] { return Property(kPlayerInterface, "PlaybackStatus").toString() == "Playing"; }));

    EXPECT_TRUE(Property(kPlayerInterface, "CanGoNext").toBool());
    EXPECT_FALSE(Property(kPlayerInterface, "CanGoPrevious").toBool()) << "the first clip";
    Call("Next");
    ASSERT_TRUE(player.WaitForReport("playing 2 1 Song"));
    ASSERT_TRUE(WaitFor([] { return Metadata().value("xesam:title") == "Song"; }));
    const QVariantMap second = Metadata();
    EXPECT_FALSE(second.contains("mpris:artUrl")) << "a packet without a picture has none";
    EXPECT_TRUE(fileUrlRule(second.value("xesam:url").toString()));
    EXPECT_FALSE(Property(kPlayerInterface, "CanGoNext").toBool()) << "the last clip, no replay";
    EXPECT_TRUE(Property(kPlayerInterface, "CanGoPrevious").toBool());
}

TEST_F(RemoteControlEndToEndTest, NextIsNotOfferedWhenThePlayerDoesNotGoOn)
{
    ASSERT_TRUE(WritePacket(Own("two.ovl"), {Own("one.wav") + "|One", Own("two.wav") + "|Two"}));
    Player player({{"agnc", "0"}});
    ASSERT_TRUE(player.Start({Own("two.ovl")}));
    ASSERT_TRUE(player.WaitForReport("playing 1 1 One"));
    ASSERT_TRUE(Says({"status"}, "Playing"));
    EXPECT_FALSE(Property(kPlayerInterface, "CanGoNext").toBool());
    PlayerCtl({"next"});
    ASSERT_TRUE(RemoteRequestsCarriedOut(player));
    EXPECT_EQ(player.Played(), QStringList({"One"})) << "Next does nothing here, as CanGoNext said";
}

// Without going on by itself, the player stops at the clip's end, and says so.
TEST_F(RemoteControlEndToEndTest, TheStatusIsStoppedWhenAClipEndsAndThePlayerDoesNotGoOn)
{
    ASSERT_TRUE(WritePacket(Own("two.ovl"), {Own("short.wav") + "|Short", Own("one.wav") + "|One"}));
    Player player({{"agnc", "0"}});
    ASSERT_TRUE(player.Start({Own("two.ovl")}));
    ASSERT_TRUE(player.WaitForReport("clip ended 1 1"));
    EXPECT_TRUE(Says({"status"}, "Stopped")) << PlayerCtl({"status"}).toStdString();
    EXPECT_FALSE(Property(kPlayerInterface, "CanPause").toBool());
    EXPECT_EQ(player.Played(), QStringList({"Short"}));
}

// Stop on a part of a split packet stops it (its file waits at the part's start), and the
// player says Stopped, not Paused; Play plays the part again.
TEST_F(RemoteControlEndToEndTest, StopOnAPartSaysStopped)
{
    ASSERT_TRUE(WritePacket(Own("split.ovl"), {"0|First part", "4|Second part"}, Own("one.wav")));
    Player player;
    ASSERT_TRUE(player.Start({Own("split.ovl")}));
    ASSERT_TRUE(Says({"status"}, "Playing"));
    PlayerCtl({"stop"});
    EXPECT_TRUE(Says({"status"}, "Stopped")) << PlayerCtl({"status"}).toStdString();
    PlayerCtl({"play"});
    EXPECT_TRUE(Says({"status"}, "Playing")) << PlayerCtl({"status"}).toStdString();
}

// A rate of 0 is a pause, as the interface says; the rate itself stays the one speed.
TEST_F(RemoteControlEndToEndTest, ARateOfZeroPauses)
{
    ASSERT_TRUE(WritePacket(Own("one.ovl"), {Own("one.wav") + "|One"}));
    Player player;
    ASSERT_TRUE(player.Start({Own("one.ovl")}));
    ASSERT_TRUE(Says({"status"}, "Playing"));
    QDBusMessage set = QDBusMessage::createMethodCall(kPlayerService, kMprisPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Set"));
    set << kPlayerInterface << QStringLiteral("Rate") << QVariant::fromValue(QDBusVariant(0.0));
    EXPECT_EQ(QDBusConnection::sessionBus().call(set, QDBus::Block, 5000).type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(Says({"status"}, "Paused")) << PlayerCtl({"status"}).toStdString();
    EXPECT_EQ(Property(kPlayerInterface, "Rate").toDouble(), 1.0);
}

// A listener that follows the status and title over a group of short clips hears each
// title once as Playing, and Stopped only at the end.
TEST_F(RemoteControlEndToEndTest, AFollowerSeesNoStopBetweenClips)
{
    ASSERT_TRUE(MakeWav(Own("s1.wav"), 1.5) && MakeWav(Own("s2.wav"), 1.5) && MakeWav(Own("s3.wav"), 1.5));
    ASSERT_TRUE(WritePacket(Own("short.ovl"), {Own("s1.wav") + "|First", Own("s2.wav") + "|Second"}));
    ASSERT_TRUE(WritePacket(Own("last.ovl"), {Own("s3.wav") + "|Third"}));
    ASSERT_TRUE(WriteGroupFile(Own("short.ovg"), {{"short.ovl", "Short", "{No picture}"}, {"last.ovl", "Last", "{No picture}"}},
                               WriteMode::ReplaceFile));
    Player player;
    QProcess follower;
    ASSERT_TRUE(player.Start({}));
    ASSERT_TRUE(WaitFor([] { return !PlayerCtl({"status"}).isEmpty() && PlayerCtl({"status"}) != "(no answer)"; }));
    const auto connections = [] {
        const QStringList names = QDBusConnection::sessionBus().interface()->registeredServiceNames().value();
        return names.filter(QRegularExpression("^:")).size();
    };
    const qsizetype before = connections();
    follower.start("playerctl", {"--player=ovantis", "--follow", "metadata", "--format", "{{status}} {{title}}"});
    ASSERT_TRUE(follower.waitForStarted(5000));
    // The follower is on the bus (it asks to be told of changes as it connects; the player
    // takes the queued group on its next tick, a good while later).
    ASSERT_TRUE(WaitFor([&] { return connections() > before; }, 5000));
    QueueCommandLine(player.program.Settings(), Own("short.ovg"));
    ASSERT_TRUE(player.WaitForPlayed(3));
    ASSERT_TRUE(player.WaitForReport("clip ended 2 1"));
    ASSERT_TRUE(Says({"status"}, "Stopped"));
    // The follower prints what it hears a moment after the player says it (a title of its own
    // for each clip; a stop alone changes no title).
    QByteArray heardSoFar;
    EXPECT_TRUE(WaitFor([&] { return (heardSoFar += follower.readAllStandardOutput()).contains("Playing Third"); }, 5000))
        << heardSoFar.toStdString();
    follower.kill();
    follower.waitForFinished(3000);
    QStringList heard = QString::fromUtf8(heardSoFar + follower.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    while (!heard.isEmpty() && heard.front().startsWith("Stopped"))
        heard.removeFirst(); // before anything played
    EXPECT_EQ(heard.mid(0, 3), QStringList({"Playing First", "Playing Second", "Playing Third"}))
        << heard.join(" | ").toStdString();
    for (const QString& line : heard.mid(3))
        EXPECT_TRUE(line.startsWith("Stopped")) << "only the end of the run stops: " << heard.join(" | ").toStdString();
}

// Seeked comes after every jump of the position, whoever made it: the key m, a click on
// the position slider, a jump to the bookmark.
TEST_F(RemoteControlEndToEndTest, EveryJumpIsAnnounced)
{
    ASSERT_TRUE(MakeWav(Own("long.wav"), 90.0));
    ASSERT_TRUE(WritePacket(Own("long.ovl"), {Own("long.wav") + "|Long"}));
    Player player;
    ASSERT_TRUE(player.Start({Own("long.ovl")}));
    ASSERT_TRUE(player.WaitForReport("playing 1 1 Long"));
    ASSERT_TRUE(Says({"status"}, "Playing"));
    const QString window = MainWindowId(player.Pid());
    ASSERT_FALSE(window.isEmpty());
    QProcess monitor;
    monitor.start("dbus-monitor", {"--session", "type='signal',interface='org.mpris.MediaPlayer2.Player',member='Seeked'"});
    ASSERT_TRUE(monitor.waitForStarted(5000));
    // The monitor says that it became one (the bus's NameLost for its own name) once it listens.
    ASSERT_TRUE(WaitFor([&] { return monitor.peek(1 << 20).contains("NameLost"); }, 5000));
    const auto seeked = [&] {
        static const QRegularExpression value(QStringLiteral("int64 (-?\\d+)"));
        QList<qlonglong> positions;
        for (auto it = value.globalMatch(QString::fromUtf8(monitor.peek(1 << 20))); it.hasNext();)
            positions << it.next().captured(1).toLongLong();
        return positions;
    };
    // After each jump the player is where the signal said (within the time it played on).
    const auto isAtLastSeek = [&] {
        const double said = double(seeked().back()) / 1e6;
        const double at = PlayerCtl({"position"}).toDouble();
        return at >= said - 0.5 && at < said + 3.0;
    };
    ASSERT_TRUE(XdoTool({"windowactivate", "--sync", window}));
    ASSERT_TRUE(WaitFor([] { return PlayerCtl({"position"}).toDouble() > 0.2; })) << "the clip runs";
    // The slider at two thirds while its thumb is still near the start: the track alone, as
    // the active window draws it.
    const QImage thumbNearTheStart = SliderStrip(window);
    ASSERT_TRUE(XdoTool({"key", "k"})); // a bookmark near the start
    ASSERT_TRUE(WaitFor([&] { return !GetProfileString(u"pos", u"Long", player.program.Settings()).isEmpty(); }))
        << "the bookmark is kept";
    ASSERT_TRUE(XdoTool({"key", "m"}));
    ASSERT_TRUE(WaitFor([&] { return seeked().size() == 1; })) << "m";
    EXPECT_GE(seeked()[0], 60'000'000);
    EXPECT_LT(seeked()[0], 66'000'000);
    EXPECT_TRUE(WaitFor(isAtLastSeek)) << PlayerCtl({"position"}).toStdString();
    ASSERT_TRUE(XdoTool({"key", "l"}));
    ASSERT_TRUE(WaitFor([&] { return seeked().size() == 2; })) << "the bookmark";
    EXPECT_LT(seeked()[1], 5'000'000);
    EXPECT_TRUE(WaitFor(isAtLastSeek)) << PlayerCtl({"position"}).toStdString();
    // A drag along the position slider (its track lies at y 288 to 313 of the window),
    // from its thumb at about two thirds back towards the start.
    ASSERT_TRUE(XdoTool({"key", "m"}));
    ASSERT_TRUE(WaitFor([&] { return seeked().size() == 3; })) << "m again";
    ASSERT_TRUE(WaitFor(isAtLastSeek));
    ASSERT_TRUE(WaitFor([&] { return SliderStrip(window) != thumbNearTheStart; })) << "the thumb follows the position";
    ASSERT_TRUE(XdoTool({"mousemove", "--window", window, "130", "300", "mousedown", "1", "mousemove", "--window", window,
                         "90", "300", "mousemove", "--window", window, "40", "300", "mouseup", "1"}));
    ASSERT_TRUE(WaitFor([&] { return seeked().size() == 4; })) << "the position slider";
    EXPECT_LT(seeked()[3], 50'000'000) << "back from about 62 s";
    EXPECT_TRUE(WaitFor(isAtLastSeek)) << PlayerCtl({"position"}).toStdString() << " after a jump to " << seeked()[3];
    monitor.kill();
    monitor.waitForFinished(3000);
}

TEST_F(RemoteControlEndToEndTest, EachFileOfTheCommandLineIsAClip)
{
    // Blanks, Cyrillic and a backslash, which is a character of a name here.
    ASSERT_TRUE(MakeWav(Own("a b.wav"), 1.0) && MakeWav(Own("два.wav"), 1.0) && MakeWav(Own("cd.wav"), 1.0)
                && QFile::rename(Own("cd.wav"), Own("c\\d.wav")));
    Player player;
    ASSERT_TRUE(player.Start({Own("short.wav"), Own("a b.wav"), Own("два.wav"), Own("c\\d.wav")}));
    ASSERT_TRUE(player.WaitForPlayed(4));
    EXPECT_EQ(player.Played(), QStringList({Own("short.wav"), Own("a b.wav"), Own("два.wav"), Own("c\\d.wav")}));
    EXPECT_TRUE(player.WaitForReport("clip ended 1 4")) << "the last one played to its end";
}

TEST_F(RemoteControlEndToEndTest, HelpVersionAndUnknownOptionsEndAtOnceWithoutAWindow)
{
    const struct {
        QString option;
        int exitCode;
        const char* says;
        bool onStandardOutput;
    } cases[] = {
        {"--help", 0, "Usage: ovplayer", true},
        {"--version", 0, "3.3", true},
        {"--bogus", 2, "unknown option '--bogus'", false},
        {"-x", 2, "unknown option '-x'", false},
        {"/f", 2, "/f needs a folder", false},
    };
    for (const auto& c : cases) {
        Player player;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY"); // the answer needs no display at all
        player.process.setProcessEnvironment(environment);
        player.process.setProcessChannelMode(QProcess::SeparateChannels);
        player.process.start(player.program.Path("ovplayer"), {c.option});
        ASSERT_TRUE(player.process.waitForFinished(10000)) << c.option.toStdString();
        EXPECT_EQ(player.process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(player.process.exitCode(), c.exitCode) << c.option.toStdString();
        const QString said = QString::fromLocal8Bit(c.onStandardOutput ? player.process.readAllStandardOutput()
                                                                       : player.process.readAllStandardError());
        EXPECT_TRUE(said.contains(c.says)) << said.toStdString();
        EXPECT_EQ(GetProfileString(u"ftl", u"num", player.program.Settings()), "0") << "nothing queued";
    }
}

// Processes other than `except` whose environment holds `marker`: what a process started
// and left behind.
QStringList ProcessesWith(const QByteArray& marker, qint64 except)
{
    QStringList found;
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs)) {
        if (pid.toLongLong() <= 0 || pid.toLongLong() == except)
            continue;
        QFile environment("/proc/" + pid + "/environ");
        if (!environment.open(QIODevice::ReadOnly) || !environment.readAll().split('\0').contains(marker))
            continue;
        QFile name("/proc/" + pid + "/comm");
        found << (name.open(QIODevice::ReadOnly) ? QString::fromUtf8(name.readAll()).trimmed() : pid);
    }
    return found;
}

TEST_F(RemoteControlEndToEndTest, WithoutABusAddressNoBusIsStarted)
{
    ASSERT_TRUE(WritePacket(Own("one.ovl"), {Own("short.wav") + "|Alone"}));
    QDir().mkpath(Own("home"));
    QDir().mkpath(Own("runtime"));
    QFile::setPermissions(Own("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray marker = "OVANTIS_BUS_TEST=" + QFile::encodeName(files.path());
    Player player;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DBUS_SESSION_BUS_ADDRESS");
    environment.insert("HOME", Own("home"));
    environment.insert("XDG_RUNTIME_DIR", Own("runtime"));
    environment.insert("OVANTIS_BUS_TEST", files.path());
    // The browser the documentation opens in tells what bus address it was given.
    ASSERT_TRUE(QDir().mkpath(Own("bin"))
                && WriteFile(Own("bin/xdg-open"), "#!/bin/sh\nprintf %s \"${DBUS_SESSION_BUS_ADDRESS-unset}\" >\"$OVANTIS_BUS_TEST/browser\"\n")
                && QFile::setPermissions(Own("bin/xdg-open"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    environment.insert("PATH", Own("bin") + ":" + environment.value("PATH"));
    player.process.setProcessEnvironment(environment);
    ASSERT_TRUE(player.Start({Own("one.ovl")}));
    ASSERT_TRUE(player.WaitForReport("playing 1 1 Alone"));
    // A bus would be launched while the player tries to connect to one.
    ASSERT_TRUE(player.WaitForReport("no remote control"));
    EXPECT_EQ(ProcessesWith(marker, player.Pid()), QStringList()) << "nothing started beside the player";
    EXPECT_FALSE(QFileInfo::exists(Own("home/.dbus"))) << "no bus address stored for a launched bus";
    const QString window = MainWindowId(player.Pid());
    ASSERT_FALSE(window.isEmpty());
    ASSERT_TRUE(XdoTool({"mousemove", "--window", window, "126", "14", "click", "1"})); // the help button
    ASSERT_TRUE(WaitFor([&] { return ShowsPopupMenu(player.Pid()); })) << "its menu";
    ASSERT_TRUE(XdoTool({"key", "d"})); // its entry for the documentation
    ASSERT_TRUE(WaitFor([&] { return QFileInfo(Own("browser")).size() > 0; })) << "the browser started";
    QFile browser(Own("browser"));
    ASSERT_TRUE(browser.open(QIODevice::ReadOnly));
    EXPECT_EQ(browser.readAll(), "unset") << "the address the player made up for itself stays its own";
    player.process.kill();
    player.process.waitForFinished(3000);
    EXPECT_TRUE(WaitFor([&] { return ProcessesWith(marker, -1).isEmpty(); }, 5000))
        << "nothing outlives the player: " << ProcessesWith(marker, -1).join(u' ').toStdString();
}

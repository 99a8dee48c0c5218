// A disc as a user gets it: the disc maker builds the layout of a project over media made
// at test time, and the launcher in the layout's root, started as the desktop starts it on
// a mounted disc, starts the real installed player, which plays the disc's packets.
#include "project/ProjectFile.h"
#include "profile/Profile.h"

#include "DiscMakerFolder.h"
#include "GeneratedMedia.h"
#include "ProgramFolderCopy.h"
#include "WaitFor.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

using namespace ovantis;
using namespace ovantis::disc;
using namespace ovantis::test;

namespace {

// The processes whose program is `program`, found by their /proc entries.
QList<qint64> ProcessesOf(const QString& program)
{
    // canonicalFilePath resolves links, so it can be compared with the resolved target of
    // /proc/<pid>/exe.
    const QString wanted = QFileInfo(program).canonicalFilePath();
    QList<qint64> found;
    QDirIterator it(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString entry = it.next();
        bool isNumber = false;
        // Entries whose names are not numbers are skipped, because only numbered entries are
        // processes.
        const qint64 pid = QFileInfo(entry).fileName().toLongLong(&isNumber);
        if (isNumber && QFileInfo(entry + "/exe").symLinkTarget() == wanted)
            found << pid;
    }
    return found;
}

// The titles the player reported playing, in order, from its log.
QStringList PlayedTitles(const QString& logFile)
{
    QFile file(logFile);
    // A log that does not exist yet yields no titles, so WaitFor keeps polling.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The capture is the packet number, clip number and title, as in "1 2 Rain".
    static const QRegularExpression playing(QStringLiteral("^ovantis\\.playback: playing (\\d+ \\d+ .*)$"));
    QStringList played;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n'))
        if (const auto match = playing.match(line); match.hasMatch())
            played << match.captured(1);
    return played;
}

} // namespace

TEST(DiscEndToEndTest, TheLauncherInTheBuiltLayoutStartsThePlayerOnTheDiscsPackets)
{
    // The launcher and player are started on xcb, so without an X server the test is skipped.
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs an X server";
    QTemporaryDir work;
    const auto path = [&](const QString& name) { return work.filePath(name); };

    ProgramFolderCopy player;
    ASSERT_TRUE(player.IsComplete());
    for (const auto& [key, value] : {std::pair{"as", "1"}, {"agnc", "1"}, {"agnp", "1"}, {"ar", "0"}, {"acp", "0"},
                                     {"si", "0"}, {"nc", "0"}})
        PutProfileString(u"options", QString::fromLatin1(key), QString::fromLatin1(value), player.Settings());
    QDir().mkpath(path("config/ovplayer"));
    // This file sits under the folder that is later given to the launcher as XDG_CONFIG_HOME, and
    // it names the copied player.
    PutProfileString(u"path", u"app", player.Path("ovplayer"), path("config/ovplayer/ovplayer.conf"));

    QDir().mkpath(path("media"));
    // The live recording lasts 2.0 s, so both of its brakes, at 0 and at 1 second, fall inside it.
    ASSERT_TRUE(MakeWav(path("media/bird.wav"), 0.6) && MakeWav(path("media/rain.wav"), 0.6)
                && MakeWav(path("media/live.wav"), 2.0));
    DiscProject project;
    project.packets.push_back({"Morning", {}, false, {}, {},
                               {{{}, "Bird", path("media/bird.wav"), 0}, {{}, "Rain", path("media/rain.wav"), 0}}});
    project.packets.push_back({"Evening", {}, true, path("media/live.wav"), {},
                               {{"0", "First part", {}, 0}, {"1", "Second part", {}, 0}}});
    ASSERT_TRUE(SaveProject(path("disc.dmj"), project, path("my disc")));
    // The target folder is created before the disc maker builds into it; its name contains a
    // space.
    QDir().mkpath(path("my disc"));

    DiscMakerFolder discMaker;
    ASSERT_TRUE(discMaker.IsComplete());
    const auto build = discMaker.Run({"--build", path("disc.dmj")});
    ASSERT_EQ(build.exitCode, 0) << build.out.toStdString() << build.errors.toStdString();

    QProcess launcher;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", path("config"));
    // Turning on info output for ovantis.playback writes the "playing" lines that PlayedTitles
    // parses.
    environment.insert("QT_LOGGING_RULES", "ovantis.playback.info=true");
    environment.insert("QT_QPA_PLATFORM", "xcb");
    launcher.setProcessEnvironment(environment);
    // The player inherits the launcher's output, which outlives the launcher in a file.
    launcher.setStandardOutputFile(path("player.log"));
    launcher.setStandardErrorFile(path("player.log"), QIODevice::Append);
    launcher.setWorkingDirectory(path("media"));
    launcher.start(path("my disc/autorun"), {});
    // The launcher has to exit within 10 s, while the player it started keeps running.
    ASSERT_TRUE(launcher.waitForFinished(10000));
    EXPECT_EQ(launcher.exitCode(), 0);

    // The two brakes are counted as clips 1 and 2 of packet 2.
    const QStringList expected{"1 1 Bird", "1 2 Rain", "2 1 First part", "2 2 Second part"};
    const bool playedAll = WaitFor([&] { return PlayedTitles(path("player.log")).size() >= expected.size(); }, 60000);
    const QList<qint64> players = ProcessesOf(player.Path("ovplayer"));
    // The players are stopped before any ASSERT can return early, so a failing test still leaves
    // no player running.
    for (qint64 pid : players)
        ::kill(pid_t(pid), SIGTERM);
    EXPECT_EQ(players.size(), 1);
    ASSERT_TRUE(playedAll) << PlayedTitles(path("player.log")).join(u'\n').toStdString();
    // Only the first four titles are compared, because the player may log more before it is
    // stopped.
    EXPECT_EQ(PlayedTitles(path("player.log")).mid(0, expected.size()), expected);
}

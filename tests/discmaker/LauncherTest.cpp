/*
 * Tests the disc launcher's helpers. They find the installed player from ovplayer/ovplayer.conf in
 * the XDG config folders, place the group file on a disc and start the player. Others find the
 * disc's installer and language, build the no-player message, and open the installer through
 * xdg-open. The fixture points XDG_CONFIG_HOME and XDG_CONFIG_DIRS at temp folders in SetUp and
 * restores them in TearDown, so the lookups never see the real configuration.
 */
#include "Launcher.h"
#include "LauncherTexts.h"

#include "profile/Profile.h"

#include "TempFolder.h"
#include "WaitFor.h"

#include <QFileDevice>

using namespace ovantis;
using namespace ovantis::launcher;

class LauncherTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        savedHome_ = qgetenv("XDG_CONFIG_HOME");
        savedDirs_ = qgetenv("XDG_CONFIG_DIRS");
        // home is the user folder; sys1 is listed before sys2, which sets the order the system
        // folders are searched in.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(PathOf("home")));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(PathOf("sys1") + ":" + PathOf("sys2")));
    }
    void TearDown() override
    {
        qputenv("XDG_CONFIG_HOME", savedHome_);
        qputenv("XDG_CONFIG_DIRS", savedDirs_);
    }
    // Writes the player path as key app of group path in <folder>/ovplayer/ovplayer.conf.
    void SetPlayer(const QString& folder, const QString& player)
    {
        QDir().mkpath(PathOf(folder + "/ovplayer"));
        PutProfileString(u"path", u"app", player, PathOf(folder + "/ovplayer/ovplayer.conf"));
    }

private:
    QByteArray savedHome_, savedDirs_;
};

TEST_F(LauncherTest, ThePlayerSettingIsTheUsersThenTheFirstSystemFolderThatSetsIt)
{
    // No folder sets a player yet, so the path is empty.
    EXPECT_EQ(InstalledPlayerPath(), "");
    SetPlayer("sys2", "/opt/second/ovplayer");
    EXPECT_EQ(InstalledPlayerPath(), "/opt/second/ovplayer");
    SetPlayer("sys1", "/opt/first/ovplayer");
    EXPECT_EQ(InstalledPlayerPath(), "/opt/first/ovplayer");
    SetPlayer("home", "/home/u/ovplayer");
    EXPECT_EQ(InstalledPlayerPath(), "/home/u/ovplayer");
    // An empty value in the user file counts as no setting, so the first system folder's value is
    // used again.
    SetPlayer("home", "");
    EXPECT_EQ(InstalledPlayerPath(), "/opt/first/ovplayer");
}

TEST(LauncherGroupFileTest, TheGroupLiesInClipsBelowTheLaunchersFolder)
{
    // With or without a trailing slash, the group is clips/run.ovg below the folder, and blanks in
    // the folder name are kept.
    const std::pair<const char*, const char*> cases[] = {
        {"/media/cdrom/", "/media/cdrom/clips/run.ovg"}, {"/home/u/out", "/home/u/out/clips/run.ovg"},
        {"/media/my disc", "/media/my disc/clips/run.ovg"}};
    for (const auto& [folder, expected] : cases)
        EXPECT_EQ(DiscGroupFile(folder), expected) << folder;
}

TEST_F(LauncherTest, APlayerWithBlanksInItsPathGetsTheGroupAsOneArgument)
{
    // The script writes its argument count and then each argument, each followed by "|", into the
    // received file. The player's own path contains a blank too.
    const QString player = WriteBytes("my apps/player one", QByteArray("#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"")
                                                               + QFile::encodeName(PathOf("received")) + "\"\n");
    // Owner read, write and execute, so the script can be started.
    QFile::setPermissions(player, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QString problem;
    EXPECT_TRUE(StartPlayer(player, "/media/my disc/clips/run.ovg", &problem)) << problem.toStdString();
    ASSERT_TRUE(test::WaitFor([&] { return !ReadBytes(PathOf("received")).isEmpty(); }));
    // Exactly one argument arrives, passed whole despite its blank.
    EXPECT_EQ(ReadBytes(PathOf("received")), "1|/media/my disc/clips/run.ovg|");
}

TEST_F(LauncherTest, AMissingOrUnstartablePlayerIsNotStartedAndSaysWhy)
{
    // Preset, so the test sees StartPlayer clear it.
    QString problem = "stale";
    EXPECT_FALSE(StartPlayer({}, "/d/clips/run.ovg", &problem));
    EXPECT_EQ(problem, "") << "no player set up: nothing to explain but that";
    // A path that does not exist, and the temp folder itself, both fail with a reason.
    for (const QString& player : {PathOf("no such player"), PathOf("")}) {
        EXPECT_FALSE(StartPlayer(player, "/d/clips/run.ovg", &problem)) << player.toStdString();
        EXPECT_FALSE(problem.isEmpty()) << player.toStdString();
    }
}

TEST_F(LauncherTest, WithoutAPlayerTheMessageNamesTheDiscsInstallerInTheDiscsLanguage)
{
    // The installer is found as setup.deb in the disc folder, with or without a trailing slash; a
    // folder without it gives an empty path.
    WriteBytes("disc/setup.deb", "!<arch>\n");
    const QString installer = DiscInstaller(PathOf("disc"));
    EXPECT_EQ(installer, PathOf("disc/setup.deb"));
    EXPECT_EQ(DiscInstaller(PathOf("disc") + "/"), PathOf("disc/setup.deb"));
    EXPECT_EQ(DiscInstaller(PathOf("elsewhere")), "");

    const struct {
        const char* language;
        std::int16_t speaks;
        const char* notInstalled;
        const char* installerLine;
        const char* install;
    } cases[] = {
        {"1", 1, "The Ovantis player is not installed on this computer.", "Its installer is on this disc:", "Install"},
        {"2", 2, "Плеер Ovantis не установлен на этом компьютере.", "Его установщик находится на этом диске:", "Установить"},
    };
    for (const auto& c : cases) {
        // The language written to the disc's ovplayer.ini decides which texts are used.
        PutProfileString(u"main", u"language", QString::fromLatin1(c.language), PathOf("disc/ovplayer.ini"));
        ASSERT_EQ(DiscLanguage(PathOf("disc")), c.speaks);
        const LauncherTexts& texts = LauncherTextsFor(c.speaks);
        // With an installer, the message gives its path on the line after the introducing text.
        const QString message = NoPlayerMessage(texts, {}, {}, installer);
        EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.notInstalled))) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.installerLine) + "\n" + installer)) << message.toStdString();
        EXPECT_EQ(texts.install, QString::fromUtf8(c.install));
    }
    // With a player that failed to start and no installer, the message names the player and its
    // error and ends by saying the disc has no installer.
    const QString failed = NoPlayerMessage(LauncherTextsFor(1), "/opt/x/ovplayer", "No such file", {});
    EXPECT_EQ(failed, "The Ovantis player (/opt/x/ovplayer) could not be started: No such file.\n\n"
                      "This disc carries no installer.");
}

TEST_F(LauncherTest, TheInstallerOpensWithXdgOpenGivenThePackageAsItsOneArgument)
{
    const QString opener = WriteBytes("bin/xdg-open", QByteArray("#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"")
                                                          + QFile::encodeName(PathOf("opened")) + "\"\n");
    QFile::setPermissions(opener, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray savedPath = qgetenv("PATH");
    // The fake xdg-open is put first on PATH. PATH is restored right after the call, before the
    // script's output is waited for.
    qputenv("PATH", QFile::encodeName(PathOf("bin")) + ":" + savedPath);
    const QString package = WriteBytes("my disc/setup.deb", "!<arch>\n");
    const QString failed = OpenWithPackageInstaller(package);
    qputenv("PATH", savedPath);
    // An empty result means the opener started.
    EXPECT_EQ(failed, "");
    ASSERT_TRUE(test::WaitFor([&] { return !ReadBytes(PathOf("opened")).isEmpty(); }));
    // xdg-open got exactly one argument: the package path, blank included.
    EXPECT_EQ(ReadBytes(PathOf("opened")), "1|" + QFile::encodeName(package) + "|");
}

#include "Launcher.h"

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
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(PathOf("home")));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(PathOf("sys1") + ":" + PathOf("sys2")));
    }
    void TearDown() override
    {
        qputenv("XDG_CONFIG_HOME", savedHome_);
        qputenv("XDG_CONFIG_DIRS", savedDirs_);
    }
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
    EXPECT_EQ(InstalledPlayerPath(), "");
    SetPlayer("sys2", "/opt/second/ovplayer");
    EXPECT_EQ(InstalledPlayerPath(), "/opt/second/ovplayer");
    SetPlayer("sys1", "/opt/first/ovplayer");
    EXPECT_EQ(InstalledPlayerPath(), "/opt/first/ovplayer");
    SetPlayer("home", "/home/u/ovplayer");
    EXPECT_EQ(InstalledPlayerPath(), "/home/u/ovplayer");
    SetPlayer("home", "");
    EXPECT_EQ(InstalledPlayerPath(), "/opt/first/ovplayer");
}

TEST(LauncherGroupFileTest, TheGroupLiesInClipsBelowTheLaunchersFolder)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/media/cdrom/", "/media/cdrom/clips/run.ovg"}, {"/home/u/out", "/home/u/out/clips/run.ovg"},
        {"/media/my disc", "/media/my disc/clips/run.ovg"}};
    for (const auto& [folder, expected] : cases)
        EXPECT_EQ(DiscGroupFile(folder), expected) << folder;
}

TEST_F(LauncherTest, APlayerWithBlanksInItsPathGetsTheGroupAsOneArgument)
{
    const QString player = WriteBytes("my apps/player one", QByteArray("#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"")
                                                               + QFile::encodeName(PathOf("received")) + "\"\n");
    QFile::setPermissions(player, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(StartPlayer(player, "/media/my disc/clips/run.ovg"), "");
    ASSERT_TRUE(test::WaitFor([&] { return !ReadBytes(PathOf("received")).isEmpty(); }));
    EXPECT_EQ(ReadBytes(PathOf("received")), "1|/media/my disc/clips/run.ovg|");
}

TEST_F(LauncherTest, AMissingOrUnstartablePlayerGivesAMessage)
{
    for (const QString& player : {QString(), PathOf("no such player"), PathOf("")}) {
        const QString message = StartPlayer(player, "/d/clips/run.ovg");
        EXPECT_FALSE(message.isEmpty()) << player.toStdString();
        EXPECT_TRUE(message.contains("player")) << message.toStdString();
    }
}

// The real player started from a program folder its user cannot write, as after a
// system-wide install: its settings go to the user's configuration folder. Under Xvfb with
// openbox. The superuser writes every folder, so when the tests run as root the player
// runs as the user "nobody" instead.
#include "profile/Profile.h"

#include "GeneratedMedia.h"
#include "RunningPlayer.h"
#include "WaitFor.h"
#include "XWindows.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

using namespace ovantis;
using namespace ovantis::test;

namespace {

constexpr QFile::Permissions kOpenFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
    | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

QStringList FilesBelow(const QString& folder)
{
    QStringList files;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        files << it.next().mid(folder.size());
    files.sort();
    return files;
}

bool ChangeOwner(const QString& path, uid_t user, gid_t group)
{
    return ::chown(QFile::encodeName(path).constData(), user, group) == 0;
}

// A user of the machine and a home of their own: the test's own user, or "nobody" when
// the tests run as the superuser.
struct UserAccount {
    uid_t uid = ::getuid();
    gid_t gid = ::getgid();
    bool other = false;

    static UserAccount Unprivileged()
    {
        UserAccount account;
        if (::geteuid() == 0) {
            if (const passwd* nobody = ::getpwnam("nobody")) {
                account.uid = nobody->pw_uid;
                account.gid = nobody->pw_gid;
                account.other = true;
            }
        }
        return account;
    }
};

class UserSettingsEndToEndTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != "xcb")
            GTEST_SKIP() << "needs an X server";
        ASSERT_TRUE(home_.isValid());
        // Everyone may look into the temporary folders; only their owners write.
        QFile::setPermissions(home_.path(), kOpenFolder);
    }

    // Makes `player`'s program folder read-only for `user`, as a system-wide install is.
    void InstallReadOnly(Player& player, const UserAccount& user)
    {
        for (const QString& file : FilesBelow(player.program.Folder()))
            QFile::setPermissions(player.program.Path(file), QFileInfo(player.program.Path(file)).isExecutable()
                                      ? kOpenFolder
                                      : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadGroup);
        QFile::setPermissions(player.program.Folder(), user.other ? kOpenFolder : kOpenFolder & ~QFile::WriteOwner);
    }

    // A home for `user` below the test's folder, and `player` set to run as that user there.
    QString PrepareHome(Player& player, const UserAccount& user, const QString& name)
    {
        const QString home = home_.filePath(name);
        QDir().mkpath(home + "/run");
        QFile::setPermissions(home + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (const QString authority = environment.value("XAUTHORITY"); !authority.isEmpty()) {
            QFile::copy(authority, home + "/.Xauthority");
            environment.insert("XAUTHORITY", home + "/.Xauthority");
        }
        environment.insert("HOME", home);
        environment.insert("XDG_CONFIG_HOME", home + "/.config");
        environment.insert("XDG_DATA_HOME", home + "/.local/share");
        environment.insert("XDG_RUNTIME_DIR", home + "/run");
        environment.remove("XDG_CONFIG_DIRS");
        player.process.setProcessEnvironment(environment);
        if (user.other) {
            for (QDirIterator it(home, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
                 it.hasNext();)
                ChangeOwner(it.next(), user.uid, user.gid);
            ChangeOwner(home, user.uid, user.gid);
            const uid_t uid = user.uid;
            const gid_t gid = user.gid;
            player.process.setChildProcessModifier([uid, gid] {
                if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
                    ::_exit(126);
            });
        }
        return home;
    }

    QTemporaryDir home_;
};

TEST_F(UserSettingsEndToEndTest, AReadOnlyProgramFolderKeepsTheUsersSettingsInTheirConfigurationFolder)
{
    Player player;
    // A volume the slider can show (position 50): the player writes the slider's volume back
    // once it has read it, and a hand-typed -1200 would come back as position 45's -1331.
    PutProfileString(u"save", u"volume", u"-1000", player.program.Settings());
    const UserAccount user = UserAccount::Unprivileged();
    InstallReadOnly(player, user);
    const QString home = PrepareHome(player, user, "user");
    const QStringList installed = FilesBelow(player.program.Folder());
    const QString clip = home + "/tune.wav";
    ASSERT_TRUE(MakeWav(clip, 1.0));
    ChangeOwner(clip, user.uid, user.gid);

    ASSERT_TRUE(player.Start({}));
    ASSERT_TRUE(WaitFor([&] { return ViewableWindowsOf(player.Pid()) > 0; }, 15000)) << player.output.toStdString();
    const QString settings = home + "/.config/ovantis/ovplayer.ini";
    ASSERT_TRUE(QFileInfo::exists(settings)) << "the user's settings, seeded from the program folder's";
    EXPECT_EQ(GetProfileString(u"main", u"language", settings), "1") << "no language window: the seed had one";
    EXPECT_EQ(GetProfileString(u"save", u"volume", settings), "-1000");

    // A second start of the same user hands its clip over through the user's settings.
    QProcess second;
    second.setProcessEnvironment(player.process.processEnvironment());
    if (user.other)
        second.setChildProcessModifier([uid = user.uid, gid = user.gid] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
                ::_exit(126);
        });
    second.start(player.program.Path("ovplayer"), {clip});
    ASSERT_TRUE(second.waitForFinished(15000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(player.WaitForReport("playing 1 1 " + clip)) << player.Reports().join(u'\n').toStdString();
    EXPECT_EQ(FilesBelow(player.program.Folder()), installed) << "nothing written into the program folder";

    // The folder verb's desktop entry went to the user's own data folder, and is valid.
    const QString folderVerb = home + "/.local/share/applications/ovplayer-play-clips.desktop";
    ASSERT_TRUE(QFileInfo::exists(folderVerb));
    QProcess validate;
    validate.start("desktop-file-validate", {folderVerb});
    ASSERT_TRUE(validate.waitForFinished(10000));
    EXPECT_EQ(validate.exitCode(), 0) << validate.readAll().toStdString();
}

TEST_F(UserSettingsEndToEndTest, TheDiscBuilderReadsTheUsersSettingsToo)
{
    Player player; // its program folder, with the disc builder added
    const QString dist = QFileInfo(QCoreApplication::applicationDirPath() + "/../dist/discmaker").absoluteFilePath();
    ASSERT_TRUE(QFile::copy(dist, player.program.Path("discmaker")));
    const UserAccount user = UserAccount::Unprivileged();
    InstallReadOnly(player, user);
    const QString home = PrepareHome(player, user, "builder");
    player.process.setProgram(player.program.Path("discmaker"));
    player.process.setArguments({"--help"});
    player.process.start();
    ASSERT_TRUE(player.process.waitForFinished(15000));
    EXPECT_EQ(player.process.exitCode(), 0) << player.process.readAll().toStdString();
    EXPECT_EQ(GetProfileString(u"main", u"language", home + "/.config/ovantis/ovplayer.ini"), "1")
        << "the disc builder's language comes from the user's settings, seeded from the program folder's";
}

TEST_F(UserSettingsEndToEndTest, TwoUsersOfOneProgramFolderEachRunTheirOwnPlayer)
{
    const UserAccount other = UserAccount::Unprivileged();
    if (!other.other)
        GTEST_SKIP() << "needs the superuser to start a player as a second user";
    Player theirs;
    InstallReadOnly(theirs, other);
    PrepareHome(theirs, other, "other");
    ASSERT_TRUE(theirs.Start({}));
    ASSERT_TRUE(WaitFor([&] { return ViewableWindowsOf(theirs.Pid()) > 0; }, 15000)) << theirs.output.toStdString();

    // The superuser's player from the same folder (which it may write).
    QProcess mine;
    mine.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    mine.start(theirs.program.Path("ovplayer"), {});
    ASSERT_TRUE(mine.waitForStarted(5000));
    EXPECT_TRUE(WaitFor([&] { return ViewableWindowsOf(mine.processId()) > 0; }, 15000))
        << "the second user's player shows its own window instead of raising the first user's";
    EXPECT_EQ(mine.state(), QProcess::Running);
    EXPECT_EQ(theirs.process.state(), QProcess::Running);
    mine.kill();
    mine.waitForFinished(3000);
}

TEST_F(UserSettingsEndToEndTest, StartingKeepsTheInstallerCopyThatDiscsReceive)
{
    Player player;
    QDir().mkpath(player.program.Path("setup"));
    ASSERT_TRUE(WriteFile(player.program.Path("setup/ovantis_3.3_amd64.deb"), "PACKAGE"));
    PutProfileString(u"main", u"screxe", u"C:\\Downloads\\ovantis_3.3_amd64.deb", player.program.Settings());
    ASSERT_TRUE(player.Start({}));
    ASSERT_TRUE(WaitFor([&] { return ViewableWindowsOf(player.Pid()) > 0; }, 15000)) << player.output.toStdString();
    QFile copy(player.program.Path("setup/ovantis.deb"));
    ASSERT_TRUE(WaitFor([&] { return copy.exists(); }, 10000)) << "start-up copies the recorded package";
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "PACKAGE");
}

} // namespace

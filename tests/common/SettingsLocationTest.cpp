/*
 * Checks how the settings folder is chosen. A folder counts as writable only when a file can
 * really be created in it. A writable program folder keeps the settings. An unwritable one sends
 * them to the user's folder, which gets a copy of the program's ovplayer.ini only on the first
 * run. Each test starts from a fresh temporary folder holding program/ovplayer.ini and an empty
 * config folder. ChooseWithoutWriteAccess takes write access away around a single call, either
 * through permissions or by running the call in a forked child under another account.
 */
#include "profile/SettingsLocation.h"

#include "TempFolder.h"

#include <QDir>
#include <QFile>

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ovantis;

namespace {

// Runs `choose` as a user who cannot write the program folder: the test's own user with
// the folder made read-only, or, for the superuser (whom permissions do not stop), in a
// child process that became "nobody". The folder it chose, or "" when it could not run.
template <typename Choose>
QString ChooseWithoutWriteAccess(const QString& programFolder, const QString& userBase, Choose choose)
{
    // For an ordinary user, clearing the owner's write bit is enough to make the program folder
    // unwritable.
    if (::geteuid() != 0) {
        QFile::setPermissions(programFolder, QFile::ReadOwner | QFile::ExeOwner);
        const QString chosen = choose();
        // The write bit is restored so that later steps, and removal of the temporary folder, can
        // still write there.
        QFile::setPermissions(programFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return chosen;
    }
    // Without a "nobody" account the helper returns an empty string, and the caller's assertion
    // then fails.
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody)
        return {};
    const QFile::Permissions open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
        | QFile::ExeOther;
    // The child running as nobody must reach and read the program folder, so it and its parent are
    // opened to others for read and search, but not for write.
    QFile::setPermissions(programFolder, open);
    // Program() ends in "/", so QDir drops the separator and gives the program folder; its
    // QFileInfo's absolutePath is the temporary folder itself.
    QFile::setPermissions(QFileInfo(QDir(programFolder).absolutePath()).absolutePath(), open);
    // The config base is handed to nobody so that the child can create the ovantis folder and the
    // seeded file under it.
    if (::chown(QFile::encodeName(userBase).constData(), nobody->pw_uid, nobody->pw_gid) != 0)
        return {};
    // The chosen folder comes back through this pipe, because the child's return value cannot
    // reach the parent.
    int channel[2];
    if (::pipe(channel) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // Groups are dropped before setgid, and setgid comes before setuid, because after setuid
        // the process can no longer change its groups; exit code 2 marks a failed switch.
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
            ::_exit(2);
        const QByteArray chosen = choose().toUtf8();
        // Exit code 3 marks a write that took fewer bytes than the path holds.
        const bool written = ::write(channel[1], chosen.constData(), size_t(chosen.size())) == chosen.size();
        ::_exit(written ? 0 : 3);
    }
    ::close(channel[1]);
    QByteArray chosen;
    char buffer[512];
    // The loop ends at end of file, which arrives only when the child exits; that is why the
    // parent closed its own write end first.
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        chosen.append(buffer, got);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Any nonzero exit, or death by a signal, yields an empty string, so a failed child can never
    // pass on a partial path.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? QString::fromUtf8(chosen) : QString();
}

} // namespace

class SettingsLocationTest : public TempFolderTest {
protected:
    // Program() and User() end with a separator, matching the form ChooseSettingsFolder returns.
    QString Program() const { return PathOf("program") + "/"; }
    QString UserBase() const { return PathOf("config"); }
    QString User() const { return UserBase() + "/ovantis/"; }

    void SetUp() override
    {
        // These default settings are the bytes the read-only test expects to find copied into the
        // user's folder.
        WriteBytes("program/ovplayer.ini", "[main]\nlanguage=2\n[ftl]\nwr=0\nnum=0\n");
        // Only the base exists at the start, so the tests can see whether the ovantis subfolder
        // gets created.
        QDir().mkpath(UserBase());
    }
};

TEST_F(SettingsLocationTest, TellsWritableFoldersByCreatingAFile)
{
    WriteBytes("a-file", "x");
    EXPECT_TRUE(FolderIsWritable(Program()));
    EXPECT_TRUE(FolderIsWritable(PathOf("program"))) << "with or without the separator";
    EXPECT_FALSE(FolderIsWritable(PathOf("missing")));
    EXPECT_FALSE(FolderIsWritable(PathOf("a-file")));
    // /proc refuses file creation whatever the user, which gives an unwritable folder that does
    // not depend on who runs the test.
    EXPECT_FALSE(FolderIsWritable("/proc/")) << "no user, the superuser included, creates files there";
    EXPECT_EQ(QDir(Program()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList({"ovplayer.ini"}))
        << "the probe leaves nothing behind";
}

TEST_F(SettingsLocationTest, AWritableProgramFolderKeepsTheSettings)
{
    EXPECT_EQ(ChooseSettingsFolder(Program(), User()), Program());
    EXPECT_EQ(ChooseSettingsFolder(PathOf("program"), User()), Program());
    EXPECT_FALSE(QFileInfo::exists(User())) << "the user's folder is not made when it is not needed";
}

TEST_F(SettingsLocationTest, AReadOnlyProgramFolderSendsTheSettingsToTheUsersFolderSeededOnce)
{
    const QString chosen = ChooseWithoutWriteAccess(Program(), UserBase(), [&] { return ChooseSettingsFolder(Program(), User()); });
    ASSERT_EQ(chosen, User());
    EXPECT_EQ(ReadBytes(User() + "ovplayer.ini"), ReadBytes(Program() + "ovplayer.ini"));
    // The copy must let its user change settings later; in the superuser's run the copy was made
    // by nobody, so the check is not made there.
    EXPECT_TRUE(QFileInfo(User() + "ovplayer.ini").isWritable() || ::geteuid() == 0);

    // Later starts keep what the user's settings hold.
    WriteBytes("config/ovantis/ovplayer.ini", "[main]\nlanguage=1\n");
    // On the second run the user's file already exists and is not overwritten from the program
    // folder.
    const QString again = ChooseWithoutWriteAccess(Program(), UserBase(), [&] { return ChooseSettingsFolder(Program(), User()); });
    EXPECT_EQ(again, User());
    EXPECT_EQ(ReadBytes(User() + "ovplayer.ini"), "[main]\nlanguage=1\n");
}

TEST_F(SettingsLocationTest, FallsBackToTheProgramFolderWhenNoUserFolderCanBeMade)
{
    WriteBytes("blocker", "a file where the user's folder should be");
    // Because "blocker" is a file, no folder can be made under it, so the choice falls back to the
    // unwritable program folder.
    EXPECT_EQ(ChooseSettingsFolder("/proc/", PathOf("blocker") + "/ovantis/"), "/proc/");
    EXPECT_EQ(ChooseSettingsFolder("/proc/", QString()), "/proc/");
    // Here the user's folder can be made, so it is chosen, but /proc holds no ovplayer.ini to seed
    // it from.
    EXPECT_EQ(ChooseSettingsFolder("/proc/", User()), User()) << "no default settings to seed from: none copied";
    EXPECT_FALSE(QFileInfo::exists(User() + "ovplayer.ini"));
}

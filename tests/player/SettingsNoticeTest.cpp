// Settings that cannot be kept: where the player then reads and writes them, and when it
// says so.
#include "startup/SettingsNotice.h"

#include "profile/SettingsLocation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ovantis;

namespace {

constexpr uid_t kNobody = 65534;

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The child runs as kNobody. It owns the runtime folder, but the config folder belongs to the
// test's user. It calls ChooseSettingsFolder twice, as two starts would.
TEST(SettingsNotice, AFolderThatTakesNoWritesGivesSessionSettingsSeededFromTheDefaultsAndOneNotice)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs a second user, whom the folders refuse";
    QTemporaryDir root;
    const QString program = root.filePath("program") + "/";
    const QString config = root.filePath("config"); // the user's configuration folder, not theirs to write
    const QString session = root.filePath("run");   // the user's private runtime folder
    QDir().mkpath(program);
    QDir().mkpath(config);
    QDir().mkpath(session);
    QFile defaults(program + "ovplayer.ini");
    ASSERT_TRUE(defaults.open(QIODevice::WriteOnly));
    defaults.write("[main]\nlanguage=1\n[types]\nnum=1\nfile0=ogv\n");
    defaults.close();
    ::chmod(QFile::encodeName(root.path()).constData(), 0755);
    // The runtime folder belongs to kNobody with mode 0700, like a user's private runtime folder.
    ASSERT_EQ(::chown(QFile::encodeName(session).constData(), kNobody, kNobody), 0);
    ::chmod(QFile::encodeName(session).constData(), 0700);

    // gtest assertions in a forked child cannot reach the parent, so the child sends its answers
    // back through this pipe.
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(channel[0]);
        // setgroups must run while still privileged, before setuid drops the rights; any failure
        // exits with 2, which fails the status check.
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(2);
        QByteArray answers;
        for (int start = 0; start < 2; ++start) {
            const SettingsFolderChoice choice = ChooseSettingsFolder(program, config + "/ovantis/", session);
            // Each start adds one line, "<folder> " followed by three digits for kept, fresh and
            // notice due, e.g. " 011".
            answers += choice.folder.toUtf8() + ' ' + char('0' + choice.kept) + char('0' + choice.fresh)
                       + char('0' + SettingsNoticeDue(choice)) + '\n';
        }
        ::_exit(::write(channel[1], answers.constData(), size_t(answers.size())) == answers.size() ? 0 : 3);
    }
    ::close(channel[1]);
    QByteArray answers;
    char buffer[512];
    // The parent closed its write end, so read returns 0 once the child exits.
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        answers.append(buffer, got);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const QByteArray folder = (session + "/ovantis-settings/").toUtf8();
    // The first start creates a fresh folder and is due a notice; the second finds that folder
    // already there and stays quiet.
    EXPECT_EQ(answers, folder + " 011\n" + folder + " 000\n") << "not kept; the notice at the first start only";
    EXPECT_EQ(ReadAll(folder + "ovplayer.ini"), ReadAll(program + "ovplayer.ini")) << "the program folder's defaults";
    // The unwritable configuration folder is never touched.
    EXPECT_FALSE(QFile::exists(config + "/ovantis"));
}

TEST(SettingsNotice, IsDueOnlyForSettingsThatAreNotKept)
{
    struct Case {
        SettingsFolderChoice choice;
        bool due;
    };
    const Case cases[] = {
        {{"/opt/ovantis/", true, false}, false},
        {{"/run/user/1/ovantis-settings/", false, true}, true},
        {{"/run/user/1/ovantis-settings/", false, false}, false},
        {{"/opt/ovantis/", false, false}, true}, // no session folder: every start
    };
    // A notice is due only when the settings are not kept and either the folder is fresh or, as
    // the last case shows, no runtime folder was found.
    for (const Case& c : cases)
        EXPECT_EQ(SettingsNoticeDue(c.choice), c.due) << c.choice.folder.toStdString();
    const QString text = SettingsNotKeptText("/home/me/.config/ovantis/");
    EXPECT_TRUE(text.contains("Settings cannot be saved in /home/me/.config/ovantis/")) << text.toStdString();
    // The notice carries both the English and the Russian sentence.
    EXPECT_TRUE(text.contains(QString::fromUtf8("Настройки нельзя сохранить в /home/me/.config/ovantis/")));
}

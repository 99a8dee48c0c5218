// One player per user: where its socket lies, who may talk to it, and what a dead
// player's socket does to the next start.
#include "startup/SingleInstance.h"

#include "platform/UserRuntimeFolder.h"

#include "WaitFor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

#include <map>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ovantis;
using namespace ovantis::test;

namespace {

constexpr uid_t kNobody = 65534;

// The address is zero-initialised, and at most sizeof sun_path - 1 bytes are copied, so the path
// always stays NUL-terminated.
sockaddr_un SocketAddress(const QString& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), std::min<std::size_t>(name.size(), sizeof address.sun_path - 1));
    return address;
}

// A socket file at `path` that nobody listens on, as a killed player leaves it.
bool LeaveStaleSocket(const QString& path)
{
    // bind creates the socket file; closing without listen leaves a file that refuses connections.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = SocketAddress(path);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// A connected socket to the player listening at `path`; -1 when none answers.
int ConnectTo(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = SocketAddress(path);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Points XDG_RUNTIME_DIR and XDG_CACHE_HOME into a temporary root and restores the environment
// afterwards. A variable that was unset (a null value) is unset again.
class SingleInstanceTest : public testing::Test {
protected:
    SingleInstanceTest()
    {
        // TMPDIR is saved too, because one test sets it.
        for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR", "XDG_CACHE_HOME"})
            saved_[name] = qgetenv(name);
        QDir().mkpath(Runtime());
        // Owner-only access makes the folder count as private, so SingleInstance places its socket
        // there.
        QFile::setPermissions(Runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", Runtime().toUtf8());
        qputenv("XDG_CACHE_HOME", root_.filePath("cache").toUtf8());
    }
    ~SingleInstanceTest() override
    {
        for (const auto& [name, value] : saved_)
            value.isNull() ? qunsetenv(name.c_str()) : qputenv(name.c_str(), value);
    }
    QString Runtime() const { return root_.filePath("run"); }

    QTemporaryDir root_;
    std::map<std::string, QByteArray> saved_;
};

} // namespace

TEST_F(SingleInstanceTest, TheSocketLiesInTheUsersPrivateRuntimeFolderAndASecondStartRaisesTheFirst)
{
    SingleInstance first("/opt/ovantis/");
    EXPECT_TRUE(first.SocketPath().startsWith(Runtime() + "/ovplayer-")) << first.SocketPath().toStdString();
    int raises = 0;
    QObject::connect(&first, &SingleInstance::RaiseRequested, [&] { ++raises; });
    ASSERT_TRUE(first.BecomeFirst());
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(first.SocketPath()).constData(), &status), 0);
    // Neither group nor other bits are set on the socket.
    EXPECT_EQ(status.st_mode & 077, 0u) << "only its user may connect";

    SingleInstance second("/opt/ovantis/");
    EXPECT_FALSE(second.BecomeFirst());
    // The refused second start makes the first instance emit RaiseRequested.
    EXPECT_TRUE(WaitFor([&] { return raises == 1; }));
    SingleInstance elsewhere("/home/me/ovantis/");
    EXPECT_TRUE(elsewhere.BecomeFirst()) << "another program folder has a player of its own";
}

// What callers say arrives as it comes: a request in pieces is heard, a caller that says
// nothing or something else is not, and none of them keeps the next start from being heard.
TEST_F(SingleInstanceTest, OnlyACallerThatAsksRaisesItsWordsInAnyPieces)
{
    SingleInstance player("/opt/ovantis/");
    int raises = 0;
    QObject::connect(&player, &SingleInstance::RaiseRequested, [&] { ++raises; });
    ASSERT_TRUE(player.BecomeFirst());
    const struct {
        const char* name;
        std::vector<QByteArray> pieces;
        int raises;
    } callers[] = {
        {"silent", {}, 0},
        {"another word", {"hello\n"}, 0},
        {"a long stream", {QByteArray(4096, 'x')}, 0},
        {"in pieces", {"ra", "is", "e\n"}, 1},
        {"whole", {"raise\n"}, 1},
    };
    // Each caller connects, says its pieces, half-closes and waits for the player to hang up. Only
    // "raise\n", whole or split, counts as a request; silence, another word or 4096 bytes without
    // a newline do not.
    for (const auto& caller : callers) {
        raises = 0;
        const int fd = ConnectTo(player.SocketPath());
        ASSERT_GE(fd, 0) << caller.name;
        for (const QByteArray& piece : caller.pieces) {
            ASSERT_EQ(::write(fd, piece.constData(), piece.size()), piece.size()) << caller.name;
            // Running events between writes lets the player read each piece separately.
            RunEvents(50);
        }
        ::shutdown(fd, SHUT_WR);
        char byte = 0;
        ssize_t got = -1;
        EXPECT_TRUE(WaitFor([&] {
            got = ::recv(fd, &byte, 1, MSG_DONTWAIT);
            // recv returns 0 on an orderly close and fails with an error other than EAGAIN on a
            // reset; EAGAIN alone means the player is still connected.
            return got == 0 || (got < 0 && errno != EAGAIN); // a reset when it left words unread
        })) << caller.name << ": the player hangs up";
        ::close(fd);
        EXPECT_EQ(raises, caller.raises) << caller.name;
    }
    // After all these callers, a real second start must still be heard.
    SingleInstance second("/opt/ovantis/");
    raises = 0;
    EXPECT_FALSE(second.BecomeFirst());
    EXPECT_TRUE(WaitFor([&] { return raises == 1; }));
}

TEST_F(SingleInstanceTest, ADeadPlayersSocketIsTakenOver)
{
    SingleInstance player("/opt/ovantis/");
    // The socket file exists before BecomeFirst, and BecomeFirst still succeeds at that path.
    ASSERT_TRUE(LeaveStaleSocket(player.SocketPath()));
    EXPECT_TRUE(player.BecomeFirst());
    SingleInstance second("/opt/ovantis/");
    EXPECT_FALSE(second.BecomeFirst()) << "the new player answers there";
}

TEST_F(SingleInstanceTest, AFolderThatOthersMayEnterOrOwnIsNotUsed)
{
    // Adding read and execute for others makes the runtime folder count as not private.
    QFile::setPermissions(Runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeOther
                                         | QFile::ReadOther);
    EXPECT_FALSE(IsPrivateFolder(Runtime()));
    // The temporary folder's name is taken by a folder that is open to everybody.
    const QString temporary = root_.filePath("tmp");
    // A folder open to everyone already has the temporary candidate's name, so UserRuntimeFolder
    // falls through to the cache folder.
    QDir().mkpath(temporary + QStringLiteral("/ovantis-%1").arg(::getuid()));
    ::chmod(QFile::encodeName(temporary + QStringLiteral("/ovantis-%1").arg(::getuid())).constData(), 0777);
    qputenv("TMPDIR", temporary.toUtf8());
    const QString folder = UserRuntimeFolder();
    EXPECT_EQ(folder, root_.filePath("cache") + "/ovantis-run/");
    EXPECT_TRUE(IsPrivateFolder(folder));
    SingleInstance player("/opt/ovantis/");
    EXPECT_TRUE(player.SocketPath().startsWith(folder));

    // Once that folder is gone, the temporary candidate is created and chosen.
    QDir().rmdir(temporary + QStringLiteral("/ovantis-%1").arg(::getuid()));
    EXPECT_EQ(UserRuntimeFolder(), temporary + QStringLiteral("/ovantis-%1/").arg(::getuid()))
        << "made for the user, with mode 0700";
}

TEST_F(SingleInstanceTest, APeerOfAnotherUserIsNeitherToldNorHeard)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs a second user";
    // The child binds the player's socket path as root, then drops to kNobody and listens.
    // BecomeFirst must take the path over without treating that listener as a player or sending it
    // anything.
    SingleInstance player("/opt/ovantis/");
    // Another user's process listens where the player would: it bound the name before it
    // gave up the superuser's rights, and listens as that user.
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(report[0]);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(player.SocketPath());
        std::memcpy(address.sun_path, name.constData(), name.size());
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::setgid(kNobody) != 0
            || ::setuid(kNobody) != 0 || ::listen(fd, 4) != 0)
            ::_exit(3);
        char heard = 'n';
        if (const int peer = ::accept(fd, nullptr, nullptr); peer >= 0) {
            char byte = 0;
            if (::read(peer, &byte, 1) == 1)
                heard = 'y';
        }
        (void)!::write(report[1], &heard, 1);
        ::_exit(0);
    }
    ::close(report[1]);
    // Waits up to 100 × 20 ms = 2 s for the child to bind.
    for (int i = 0; i < 100 && !QFile::exists(player.SocketPath()); ++i)
        ::usleep(20000);
    ::usleep(100000); // the child listens after it binds
    EXPECT_TRUE(player.BecomeFirst()) << "a stranger is not a running player";
    char heard = '?';
    // The child writes 'y' only if the player connected and sent at least one byte.
    EXPECT_EQ(::read(report[0], &heard, 1), 1);
    EXPECT_EQ(heard, 'n') << "the stranger received nothing";
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    // Both ends of a socketpair belong to this process, so the peer is the test's own user; an
    // invalid descriptor gives -1.
    EXPECT_EQ(SingleInstance::PeerUserId(pair[0]), long(::getuid()));
    EXPECT_EQ(SingleInstance::PeerUserId(-1), -1);
    ::close(pair[0]);
    ::close(pair[1]);
}

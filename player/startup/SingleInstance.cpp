#include "SingleInstance.h"

#include "platform/UserRuntimeFolder.h"
#include "profile/DirectoryLock.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace ovantis {
namespace {

constexpr int kWaitMilliseconds = 2000;
const QByteArray kRaise = "raise\n";

// The address of the socket file `path`; false when the path is too long for one.
bool AddressOf(const QString& path, sockaddr_un& address)
{
    const QByteArray name = QFile::encodeName(path);
    address = {};
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || std::size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    return true;
}

// A caller of the running player: what it says is read as it arrives, until it has said
// enough or hangs up. Closes its end when it goes.
class Caller : public QObject {
public:
    Caller(int connection, QObject* parent)
        : QObject(parent)
        , connection_(connection)
        , notifier_(connection, QSocketNotifier::Read)
    {
    }
    ~Caller() override { ::close(connection_); }

    QSocketNotifier& Notifier() { return notifier_; }

    // Reads what is there; whether the caller is done (it asked, hung up or said too much).
    bool ReadAvailable()
    {
        char bytes[64];
        for (;;) {
            const ssize_t count = ::read(connection_, bytes, sizeof bytes);
            if (count > 0) {
                heard_.append(bytes, count);
                if (Asked() || heard_.size() > 4 * kRaise.size())
                    return true;
                continue;
            }
            if (count < 0 && errno == EINTR)
                continue;
            return !(count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
        }
    }
    bool Asked() const { return heard_.contains("raise"); }

private:
    int connection_;
    QSocketNotifier notifier_;
    QByteArray heard_;
};

// Waits for at most `milliseconds` are set on the socket itself, so that a player that
// hangs cannot hold a new start up for longer.
void SetWaits(int socket, int milliseconds)
{
    const timeval wait{milliseconds / 1000, (milliseconds % 1000) * 1000};
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
}

} // namespace

QString SingleInstance::NameFor(const QString& programFolder, unsigned userId)
{
    const QByteArray key = QByteArray::number(userId) + '/' + programFolder.toUtf8();
    return QStringLiteral("ovplayer-%1-").arg(userId)
        + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16));
}

long SingleInstance::PeerUserId(qintptr socketDescriptor)
{
    struct ucred credentials {};
    socklen_t length = sizeof credentials;
    if (socketDescriptor < 0
        || ::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0
        || length != sizeof credentials)
        return -1;
    return long(credentials.uid);
}

SingleInstance::SingleInstance(const QString& programFolder, const QString& socketFolder)
{
    QString folder = socketFolder.isEmpty() ? UserRuntimeFolder() : socketFolder;
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    if (!folder.isEmpty() && IsPrivateFolder(folder))
        path_ = folder + NameFor(programFolder, ::getuid());
}

SingleInstance::~SingleInstance()
{
    if (listening_ < 0)
        return;
    callers_.reset();
    ::close(listening_);
    // The next start need not ask a dead player; a socket another player made since is its own.
    struct stat status {};
    const QByteArray path = QFile::encodeName(path_);
    if (::lstat(path.constData(), &status) == 0 && status.st_dev == socketDevice_ && status.st_ino == socketInode_)
        ::unlink(path.constData());
}

SingleInstance::Answer SingleInstance::AskRunningInstanceToRaise() const
{
    sockaddr_un address;
    if (!AddressOf(path_, address))
        return Answer::Nobody;
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return Answer::Nobody;
    SetWaits(socket, kWaitMilliseconds);
    Answer answer = Answer::Nobody;
    int connected;
    do
        connected = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    while (connected != 0 && errno == EINTR);
    if (connected != 0) {
        // A player whose callers wait in a full queue for longer than the wait is busy, not
        // gone (twenty files opened at once start twenty players): what this start has to
        // say is in the hand-over queue, which the player reads on its own.
        if (errno == EAGAIN || errno == ETIMEDOUT)
            answer = Answer::Raised;
    } else if (PeerUserId(socket) != long(::getuid())) {
        answer = Answer::Stranger;
    } else if (::send(socket, kRaise.constData(), std::size_t(kRaise.size()), MSG_NOSIGNAL) == kRaise.size()) {
        // The player hangs up once it heard the request; one still too busy to read it
        // reads it later. A reset is a player that went away meanwhile.
        char ignored[16];
        ssize_t got;
        do
            got = ::read(socket, ignored, sizeof ignored);
        while (got > 0 || (got < 0 && errno == EINTR));
        if (got == 0 || errno == EAGAIN || errno == EWOULDBLOCK)
            answer = Answer::Raised;
    }
    ::close(socket);
    return answer;
}

bool SingleInstance::Listen()
{
    sockaddr_un address;
    if (!AddressOf(path_, address))
        return false;
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socket < 0)
        return false;
    ::fchmod(socket, S_IRUSR | S_IWUSR); // the socket file is made with these rights: only its user connects
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket);
        return false;
    }
    ::chmod(address.sun_path, S_IRUSR | S_IWUSR);
    struct stat status {};
    if (::listen(socket, 64) != 0 || ::lstat(address.sun_path, &status) != 0) {
        ::close(socket);
        ::unlink(address.sun_path);
        return false;
    }
    socketDevice_ = status.st_dev;
    socketInode_ = status.st_ino;
    listening_ = socket;
    callers_ = std::make_unique<QSocketNotifier>(socket, QSocketNotifier::Read);
    connect(callers_.get(), &QSocketNotifier::activated, this, &SingleInstance::AcceptCallers);
    return true;
}

void SingleInstance::AcceptCallers()
{
    for (;;) {
        const int connection = ::accept4(listening_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (connection < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // No descriptor to spare: the callers wait while the player breathes, and
                // the window thread does not spin on a queue it cannot take from.
                callers_->setEnabled(false);
                QTimer::singleShot(1000, this, [this] {
                    if (callers_)
                        callers_->setEnabled(true);
                });
            }
            return;
        }
        if (PeerUserId(connection) != long(::getuid())) {
            ::close(connection); // another user's process is not heard
            continue;
        }
        Hear(connection);
    }
}

void SingleInstance::Hear(int connection)
{
    auto* caller = new Caller(connection, this);
    QTimer::singleShot(kWaitMilliseconds, caller, [caller] { caller->deleteLater(); }); // one that never speaks
    connect(&caller->Notifier(), &QSocketNotifier::activated, caller, [this, caller] {
        if (!caller->ReadAvailable())
            return;
        caller->Notifier().setEnabled(false);
        caller->deleteLater(); // hangs up: the caller's wait ends
        if (caller->Asked())
            emit RaiseRequested();
    });
}

bool SingleInstance::BecomeFirst()
{
    if (path_.isEmpty())
        return true;
    // Starts ask, take a dead player's name over and begin to listen one at a time, so that
    // two of them never both find nobody and listen under the same name. The lock is the
    // socket folder's, as the suite's writers lock theirs: no lock file is left behind.
    const DirectoryLock lock(QFileInfo(path_).absolutePath());
    const Answer answer = AskRunningInstanceToRaise();
    if (answer == Answer::Raised)
        return false;
    if (Listen())
        return true;
    // A dead player left its socket behind (or, in a folder nobody else may write, nothing
    // that is ours answers): ask once more, and take the name over when no player of this
    // user answers.
    if (AskRunningInstanceToRaise() == Answer::Raised)
        return false;
    QFile::remove(path_);
    return Listen() || AskRunningInstanceToRaise() != Answer::Raised;
}

} // namespace ovantis

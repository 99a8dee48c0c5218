#include "SingleInstance.h"

#include "platform/UserRuntimeFolder.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLocalSocket>

#include <sys/socket.h>
#include <unistd.h>

namespace ovantis {
namespace {

constexpr int kWaitMilliseconds = 2000;
const QByteArray kRaise = "raise\n";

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
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            if (PeerUserId(socket->socketDescriptor()) != long(::getuid())) {
                socket->abort(); // another user's process is not heard
                continue;
            }
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().contains("raise"))
                    emit RaiseRequested();
                socket->disconnectFromServer();
            });
        }
    });
}

SingleInstance::Answer SingleInstance::AskRunningInstanceToRaise() const
{
    QLocalSocket socket;
    socket.connectToServer(path_);
    if (!socket.waitForConnected(kWaitMilliseconds))
        return Answer::Nobody;
    if (PeerUserId(socket.socketDescriptor()) != long(::getuid())) {
        socket.abort();
        return Answer::Stranger;
    }
    socket.write(kRaise);
    socket.waitForBytesWritten(kWaitMilliseconds);
    socket.waitForDisconnected(kWaitMilliseconds);
    return Answer::Raised;
}

bool SingleInstance::BecomeFirst()
{
    if (path_.isEmpty())
        return true;
    const Answer answer = AskRunningInstanceToRaise();
    if (answer == Answer::Raised)
        return false;
    if (server_.listen(path_))
        return true;
    // Another instance may have begun listening in the meantime, or a dead one left its
    // socket behind (or, in a folder nobody else may write, nothing that is ours answers):
    // ask once more, and take the name over when no player of this user answers.
    if (AskRunningInstanceToRaise() == Answer::Raised)
        return false;
    QFile::remove(path_);
    return server_.listen(path_) || AskRunningInstanceToRaise() != Answer::Raised;
}

} // namespace ovantis

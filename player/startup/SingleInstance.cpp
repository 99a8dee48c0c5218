#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QLocalSocket>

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

SingleInstance::SingleInstance(const QString& programFolder)
    : name_(NameFor(programFolder, ::getuid()))
{
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().contains("raise"))
                    emit RaiseRequested();
                socket->disconnectFromServer();
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

bool SingleInstance::AskRunningInstanceToRaise() const
{
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(kWaitMilliseconds))
        return false;
    socket.write(kRaise);
    socket.waitForBytesWritten(kWaitMilliseconds);
    socket.waitForDisconnected(kWaitMilliseconds);
    return true;
}

bool SingleInstance::BecomeFirst()
{
    if (AskRunningInstanceToRaise())
        return false;
    if (server_.listen(name_))
        return true;
    // Another instance may have begun listening in the meantime, or a dead one left its
    // socket behind: ask once more, and take the name over when nobody answers.
    if (AskRunningInstanceToRaise())
        return false;
    QLocalServer::removeServer(name_);
    return server_.listen(name_) || !AskRunningInstanceToRaise();
}

} // namespace ovantis

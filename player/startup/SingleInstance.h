#pragma once

#include <QObject>
#include <QString>

#include <memory>

#include <sys/types.h>

class QSocketNotifier;

namespace ovantis {

// One running player per program folder and user. The first instance listens on a local
// socket in the user's private runtime folder; a later one of the same user finds it there
// and asks it to come to the front. Both ends check that the other is a process of the
// same user, so other users' players are never reached and cannot answer in its place.
// A socket that nobody answers on any more (a player that was killed) is taken over.
// The socket is the system's own, watched by the event loop: the player's start does not
// load a network library for it.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `socketFolder` "" means the user's runtime folder (UserRuntimeFolder).
    explicit SingleInstance(const QString& programFolder, const QString& socketFolder = {});
    ~SingleInstance() override;

    // Whether this is the first instance; otherwise the first one has been asked to show
    // its main window. Without a private folder for the socket every instance is first.
    bool BecomeFirst();

    // The socket's file name for `programFolder` and the user `userId`.
    static QString NameFor(const QString& programFolder, unsigned userId);
    // The socket's path; "" when there is no private folder for it.
    QString SocketPath() const { return path_; }

    // The user id of the process at the other end of a connected local socket, or -1.
    static long PeerUserId(qintptr socketDescriptor);

signals:
    // Another instance started: show the main window and bring it to the front.
    void RaiseRequested();

private:
    enum class Answer { Raised, Nobody, Stranger };
    Answer AskRunningInstanceToRaise() const;
    bool Listen();
    void AcceptCallers();
    void Hear(int connection);

    QString path_;
    int listening_ = -1;
    dev_t socketDevice_ = 0; // the socket file this player made
    ino_t socketInode_ = 0;
    std::unique_ptr<QSocketNotifier> callers_;
};

} // namespace ovantis

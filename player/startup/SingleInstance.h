#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace ovantis {

// One running player per program folder and user. The first instance listens on a local
// socket named after its folder and its user; a later one of the same user finds it there
// and asks it to come to the front. Other users' players are never reached.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& programFolder);

    // Whether this is the first instance; otherwise the first one has been asked to show
    // its main window.
    bool BecomeFirst();

    // The socket's name for `programFolder` and the user `userId`.
    static QString NameFor(const QString& programFolder, unsigned userId);

signals:
    // Another instance started: show the main window and bring it to the front.
    void RaiseRequested();

private:
    bool AskRunningInstanceToRaise() const;

    QString name_;
    QLocalServer server_;
};

} // namespace ovantis

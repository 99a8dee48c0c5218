#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace ovantis {

// One running player per program folder. The first instance listens on a local socket
// named after its folder; a later one finds it there and asks it to come to the front.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& programFolder);

    // Whether this is the first instance; otherwise the first one has been asked to show
    // its main window.
    bool BecomeFirst();

signals:
    // Another instance started: show the main window and bring it to the front.
    void RaiseRequested();

private:
    bool AskRunningInstanceToRaise() const;

    QString name_;
    QLocalServer server_;
};

} // namespace ovantis

#pragma once

#include <QObject>
#include <QTimer>

namespace ovantis {

// Keeps the screen saver off while inhibited: through the desktop's ScreenSaver service
// on the session bus where there is one, otherwise by resetting the X server's screen
// saver timer every 30 seconds.
class ScreenSaverInhibitor : public QObject {
    Q_OBJECT
public:
    ScreenSaverInhibitor();
    ~ScreenSaverInhibitor() override;

    void SetInhibited(bool on);

private:
    void ResetXScreenSaver();

    bool inhibited_ = false;
    quint32 cookie_ = 0;
    bool viaBus_ = false;
    QTimer resetTimer_;
};

} // namespace ovantis

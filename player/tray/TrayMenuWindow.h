#pragma once

#include "engine/TrayRequests.h"

#include "TrayShell.h"

#include <QWidget>

#include <memory>

class QAction;
class QMenu;

namespace ovantis {

namespace tray {
class TrayNote;
} // namespace tray

// The never-shown window that keeps the player's icon in the notification area and owns
// its playback menu. It does not play anything itself: each choice raises a request that
// the playback timer carries out.
class TrayMenuWindow : public QWidget {
    Q_OBJECT
public:
    // The desktop's notification area unless a shell is given.
    TrayMenuWindow(TrayRequests& requests, const QString& settingsFile, std::unique_ptr<tray::TrayShell> shell = {});
    ~TrayMenuWindow() override;

    static QString TipText() { return QStringLiteral("!ovantis! 3.3"); }

    tray::TrayNote* TrayIcon() const { return trayIcon_; }
    QMenu* Menu() const { return trayMenu_; }

private:
    void OnTrayButton(short button);
    void OnTrayDoubleClick(short button);
    void AddItem(QAction*& item, const QString& english, const QString& russian, bool russianMenu, bool TrayRequests::*flag);

    TrayRequests& requests_;
    tray::TrayNote* trayIcon_;
    QMenu* trayMenu_;
    QAction *stopItem_ = nullptr, *pauseItem_ = nullptr, *playItem_ = nullptr, *nextItem_ = nullptr,
            *previousItem_ = nullptr, *exitItem_ = nullptr;
};

} // namespace ovantis

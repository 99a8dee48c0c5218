/*
 * Keeps the player's icon in the notification area and turns menu choices and clicks into request
 * flags. The constructor draws the icon, sets its tip and paints it, then adds six actions. Each
 * action's triggered signal sets one bool member of the shared TrayRequests through a member
 * pointer, and nothing here clears those flags. Clicks on the icon pop the menu up, and a
 * double-click can also ask for the main window to be shown.
 */
#include "TrayMenuWindow.h"
#include "PlayerIcon.h"

#include "numbers/Numbers.h"
#include "profile/Profile.h"
#include "profile/SettingKeys.h"
#include "TrayNote.h"

#include <QCursor>
#include <QMenu>

namespace ovantis {

TrayMenuWindow::TrayMenuWindow(TrayRequests& requests, const QString& settingsFile, std::unique_ptr<tray::TrayShell> shell)
    : requests_(requests)
    , trayIcon_(new tray::TrayNote(this, std::move(shell)))
    , trayMenu_(new QMenu(QStringLiteral("tray"), this))
{
    setWindowIcon(PlayerIcon());
    trayIcon_->SetIcon(windowIcon());
    trayIcon_->SetTipText(TipText());
    trayIcon_->Paint();

    // A language setting that reads 2 picks the second label of each item. A missing setting falls
    // back to "0", so the first labels are used.
    const bool russian = LenientNumber(GetSetting(settings::kLanguage, settingsFile, QStringLiteral("0"))) == 2;
    AddItem(stopItem_, QStringLiteral("&Stop"), QStringLiteral("&Стоп"), russian, &TrayRequests::StopRequested);
    AddItem(pauseItem_, QStringLiteral("Paus&e"), QStringLiteral("&Пауза"), russian, &TrayRequests::PauseRequested);
    AddItem(playItem_, QStringLiteral("&Play"), QStringLiteral("&Воспроизведение"), russian, &TrayRequests::PlayRequested);
    trayMenu_->addSeparator();
    AddItem(nextItem_, QStringLiteral("&Next clip"), QStringLiteral("&Следующий клип"), russian, &TrayRequests::NextRequested);
    AddItem(previousItem_, QStringLiteral("&Previous clip"), QStringLiteral("&Предыдущий клип"), russian,
            &TrayRequests::PreviousRequested);
    trayMenu_->addSeparator();
    AddItem(exitItem_, QStringLiteral("&Exit"), QStringLiteral("&Закрыть"), russian, &TrayRequests::ExitRequested);

    // Press and release both reach OnTrayButton. The lambdas take the signal's short by reference
    // but pass a copy on.
    connect(trayIcon_, &tray::TrayNote::MouseDown, this, [this](short& button) { OnTrayButton(button); });
    connect(trayIcon_, &tray::TrayNote::MouseUp, this, [this](short& button) { OnTrayButton(button); });
    connect(trayIcon_, &tray::TrayNote::DblClick, this, [this](short& button) { OnTrayDoubleClick(button); });
}

// This body runs before Qt deletes the child objects, so trayIcon_ is still alive for UnPaint.
TrayMenuWindow::~TrayMenuWindow() { trayIcon_->UnPaint(); }

void TrayMenuWindow::AddItem(QAction*& item, const QString& english, const QString& russian, bool russianMenu,
                             bool TrayRequests::*flag)
{
    item = trayMenu_->addAction(russianMenu ? russian : english);
    // For example, choosing Stop sets requests_.StopRequested to true; the flag stays set until
    // whoever reads TrayRequests clears it.
    connect(item, &QAction::triggered, this, [this, flag] { requests_.*flag = true; });
}

void TrayMenuWindow::OnTrayButton(short button)
{
    if (button == 2)
        trayMenu_->popup(QCursor::pos());
}

void TrayMenuWindow::OnTrayDoubleClick(short button)
{
    // Button 1 asks for the main window; every double-click then goes through OnTrayButton too, so
    // button 2 also pops up the menu.
    if (button == 1)
        requests_.ShowRequested = true;
    OnTrayButton(button);
}

} // namespace ovantis

// Opens the tray menu as a right click on the tray icon would, in the language given, for
// a look at it where the desktop has no notification area to click.
//   tray_menu_shot 1|2 [x y]
#include "profile/Profile.h"
#include "profile/SettingKeys.h"
#include "tray/TrayMenuWindow.h"

#include "TrayNote.h"

#include <QApplication>
#include <QCursor>
#include <QTemporaryDir>
#include <QTimer>

using namespace ovantis;

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    QTemporaryDir folder;
    const QString settings = folder.filePath("ovplayer.ini");
    PutSetting(settings::kLanguage, arguments.value(1, "1"), settings);
    QCursor::setPos(arguments.value(2, "200").toInt(), arguments.value(3, "200").toInt());
    TrayRequests requests;
    TrayMenuWindow window(requests, settings);
    QTimer::singleShot(300, [&window] {
        window.TrayIcon()->ReceiveShellMessage(tray::TrayShell::kRightDown);
        window.TrayIcon()->ReceiveShellMessage(tray::TrayShell::kRightUp);
    });
    QTimer::singleShot(15000, &application, &QApplication::quit);
    return application.exec();
}

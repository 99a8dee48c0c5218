// The tutorial: six lessons that operate the player, its dialogs and the disc builder
// while the user watches.
#include "paths/Paths.h"
#include "platform/AccessibleNames.h"
#include "profile/Profile.h"
#include "window/DesktopSession.h"
#include "window/MeasuredMetrics.h"
#include "window/TutorialWindow.h"
#include "x11/XTestInput.h"

#include <QApplication>

using namespace ovantis;
using namespace ovantis::tutorial;

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    NameControlsFromTooltips(application);
    const QString folder = ProgramFolder();
    XTestInput input;
    DesktopSession desktop(folder);
    TutorialSession session(input, desktop, MeasureControlMetrics(), folder, SettingsPath());
    TutorialWindow window(session);
    window.show();
    return application.exec();
}

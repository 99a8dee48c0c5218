// The tutorial: six lessons that operate the player, its dialogs and the disc builder
// while the user watches.
#include "paths/Paths.h"
#include "platform/AccessibleNames.h"
#include "profile/Profile.h"
#include "window/ClipboardKeeper.h"
#include "window/DesktopSession.h"
#include "window/EndSignals.h"
#include "window/MeasuredMetrics.h"
#include "window/TutorialWindow.h"
#include "x11/XTestInput.h"

#include <QApplication>

#include <cstdlib>

using namespace ovantis;
using namespace ovantis::tutorial;

namespace {

// The session whose files are put back when the program ends without closing its window:
// the toolkit ends the program when the display's connection breaks.
TutorialSession* runningSession = nullptr;

void PutBackAtExit()
{
    if (runningSession)
        runningSession->UnloadWithoutDisplay();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    NameControlsFromTooltips(application);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == QLatin1String(kKeepClipboardArgument))
        return KeepClipboard(arguments[2]);
    const QString folder = ProgramFolder();
    XTestInput input;
    DesktopSession desktop(folder);
    TutorialSession session(input, desktop, MeasureControlMetrics(), folder, SettingsPath());
    TutorialWindow window(session);
    runningSession = &session;
    std::atexit(PutBackAtExit);
    CloseOnEndSignals(&window);
    window.show();
    const int result = application.exec();
    session.Unload();
    runningSession = nullptr;
    return result;
}

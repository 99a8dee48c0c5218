// Disc Maker: the wizard that lays out a data disc of packets, or its build without a window.
#include "cli/HeadlessBuild.h"
#include "paths/Paths.h"
#include "platform/AccessibleNames.h"
#include "platform/WindowPlacement.h"
#include "profile/Profile.h"
#include "wizard/DiscWizard.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    using namespace ovantis;
    if (argc > 1) {
        QCoreApplication application(argc, argv);
        QStringList arguments = application.arguments();
        arguments.removeFirst();
        QTextStream out(stdout);
        QTextStream errors(stderr);
        return disc::RunHeadlessBuild(arguments, out, errors, ProgramFolder(), ReadUiLanguage());
    }
    QApplication application(argc, argv);
    NameControlsFromTooltips(application);
    disc::DiscWizard wizard(SettingsPath(), ProgramFolder());
    wizard.show();
    CentreOnScreen(&wizard);
    return application.exec();
}

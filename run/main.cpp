// The disc launcher: starts the installed player with the disc's group file and ends.
#include "Launcher.h"

#include "paths/Paths.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char* argv[])
{
    using namespace ovantis;
    QApplication application(argc, argv);
    const QString problem =
        launcher::StartPlayer(launcher::InstalledPlayerPath(), launcher::DiscGroupFile(ProgramFolder()));
    if (!problem.isEmpty())
        QMessageBox::critical(nullptr, QStringLiteral("Ovantis"), problem);
    return problem.isEmpty() ? 0 : 1;
}

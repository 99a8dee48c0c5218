// Disc Maker: the wizard that lays out a data disc of packets, or its build without a window.
#include "cli/HeadlessBuild.h"
#include "paths/Paths.h"
#include "profile/Profile.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    using namespace ovantis;
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments();
    arguments.removeFirst();
    QTextStream out(stdout);
    QTextStream errors(stderr);
    return disc::RunHeadlessBuild(arguments, out, errors, ProgramFolder(),
                                  ReadUiLanguage());
}

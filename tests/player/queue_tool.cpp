// Queues one command line into a settings file from its own process, as a starting
// player instance does:  queue_tool SETTINGS COMMANDLINE
#include "queue/HandOverQueue.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3)
        return 2;
    return ovantis::QueueCommandLine(arguments[1], arguments[2]) ? 0 : 1;
}

// The converter: with arguments a command-line tool that needs no display, otherwise two
// windows, the source and then the target.
#include "cli/CommandLine.h"
#include "conversion/ConverterSession.h"
#include "profile/Profile.h"
#include "windows/ConverterSourceWindow.h"
#include "windows/ConverterTargetWindow.h"
#include "windows/MessagePort.h"

#include <QApplication>
#include <QCoreApplication>

using namespace ovantis;
using namespace ovantis::converter;

int main(int argc, char** argv)
{
    if (argc > 1) {
        QCoreApplication application(argc, argv);
        return RunCommandLine(application.arguments().mid(1), stdout, stderr);
    }
    QApplication application(argc, argv);
    ConverterSession session(SettingsPath());
    MessageBoxes messages(session.Russian());
    {
        ConverterSourceWindow source(session, messages);
        if (source.exec() != QDialog::Accepted)
            return 0;
    }
    ConverterTargetWindow target(session, messages);
    target.exec();
    return 0;
}

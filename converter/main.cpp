// The converter: with arguments a command-line tool that needs no display, otherwise two
// windows, the source and then the target (Qt's own options, such as -platform, go to the
// windows).
#include "cli/CommandLine.h"
#include "conversion/ConverterSession.h"
#include "platform/AccessibleNames.h"
#include "profile/Profile.h"
#include "windows/ConverterSourceWindow.h"
#include "windows/ConverterTargetWindow.h"
#include "windows/MessagePort.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>

using namespace ovantis;
using namespace ovantis::converter;

int main(int argc, char** argv)
{
    const QByteArray first = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    const bool qtOption = first.startsWith('-') && !first.startsWith("--") && first != "-h";
    if (argc > 1 && !qtOption) {
        QCoreApplication application(argc, argv);
        return RunCommandLine(application.arguments().mid(1), stdout, stderr);
    }
    QApplication application(argc, argv);
    NameControlsFromTooltips(application);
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

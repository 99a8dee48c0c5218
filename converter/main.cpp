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

#include <memory>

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
    QApplication::setQuitOnLastWindowClosed(false); // between the two windows none is shown
    ConverterSession session(SettingsPath());
    MessageBoxes messages(session.Russian());
    // The source window, then the target window; the program ends when either is done.
    auto source = std::make_unique<ConverterSourceWindow>(session, messages);
    std::unique_ptr<ConverterTargetWindow> target;
    QObject::connect(source.get(), &QDialog::finished, &application, [&](int result) {
        if (result != QDialog::Accepted) {
            QCoreApplication::quit();
            return;
        }
        target = std::make_unique<ConverterTargetWindow>(session, messages);
        QObject::connect(target.get(), &QDialog::finished, &application, [] { QCoreApplication::quit(); });
        target->show();
    });
    source->show();
    const int status = application.exec();
    target.reset();
    source.reset();
    return status;
}

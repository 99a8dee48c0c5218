// The disc launcher: starts the installed player with the disc's group file and ends. Where
// no player can be started it says so, and offers to open the installer the disc carries.
#include "Launcher.h"
#include "LauncherTexts.h"

#include "paths/Paths.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

int main(int argc, char* argv[])
{
    using namespace ovantis;
    using namespace ovantis::launcher;
    QApplication application(argc, argv);
    const QString disc = ProgramFolder();
    const QString player = InstalledPlayerPath();
    QString problem;
    if (StartPlayer(player, DiscGroupFile(disc), &problem))
        return 0;

    const LauncherTexts& texts = LauncherTextsFor(DiscLanguage(disc));
    const QString installer = DiscInstaller(disc);
    QMessageBox box(QMessageBox::Warning, texts.title, NoPlayerMessage(texts, player, problem, installer));
    QPushButton* install = installer.isEmpty() ? nullptr : box.addButton(texts.install, QMessageBox::AcceptRole);
    QPushButton* close = box.addButton(texts.close, QMessageBox::RejectRole);
    box.setDefaultButton(install ? install : close);
    box.setEscapeButton(close);
    box.exec();
    if (install && box.clickedButton() == install) {
        if (const QString failed = OpenWithPackageInstaller(installer); !failed.isEmpty()) {
            QMessageBox::warning(nullptr, texts.title, texts.openerFailed.arg(installer, failed));
            return 1;
        }
        return 0;
    }
    return 1;
}

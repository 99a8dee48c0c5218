// The options window of an installed player, used as a user would: every type ticked, the
// start with the session switched on, "Ok".
//   options_ok PROGRAM_FOLDER SETTINGS_FILE
#include "options/OptionsWindow.h"
#include "window/PictureButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QListWidget>

using namespace ovantis;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3)
        return 2;
    const QString settings = arguments[2];
    const QString program = arguments[1].endsWith(u'/') ? arguments[1] : arguments[1] + u'/';
    OptionsWindow window(settings, program, QFileInfo(settings).absolutePath() + u'/', 1);
    for (int i = 0; i < window.TypeList()->count(); ++i)
        window.TypeList()->item(i)->setCheckState(Qt::Checked);
    window.SwitchBox(u"nc")->setChecked(true);
    window.SwitchBox(u"ws")->setChecked(true);
    emit window.OkButton()->clicked();
    return window.result() == QDialog::Accepted ? 0 : 1;
}

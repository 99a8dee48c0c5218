// The start-up baseline of the player benchmark: a Qt program that shows one window of
// the main window's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("baseline"));
    window.setFixedSize(200, 413);
    window.show();
    return application.exec();
}

/*
 * Checks that OpenDocumentation tells the user, in a message box on the given window, when no
 * program to show the page is found. NoticeText returns the first message box child's text only
 * while that box is visible.
 */
#include "window/DocumentationPage.h"

#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

using namespace ovantis;

namespace {

QString NoticeText(const QWidget& window)
{
    const QMessageBox* box = window.findChild<QMessageBox*>();
    return box && box->isVisible() ? box->text() : QString();
}

} // namespace

TEST(DocumentationPage, WithoutAProgramToShowItTheUserIsTold)
{
    QTemporaryDir home;
    const QString page = home.filePath("help_eng.htm");
    const QByteArray path = qgetenv("PATH");
    // A desktop without the opener.
    QTemporaryDir emptyPath;
    // An empty folder as PATH leaves no opener to find; the old PATH is put back after the window
    // is destroyed.
    qputenv("PATH", QFile::encodeName(emptyPath.path()));
    {
        QWidget window;
        window.show();
        OpenDocumentation(&window, page, false);
        EXPECT_TRUE(NoticeText(window).contains(QString::fromUtf8("Не найдена программа"))) << NoticeText(window).toStdString();
    }
    qputenv("PATH", path);
}

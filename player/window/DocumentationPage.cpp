/*
 * Opens a help page with xdg-open and tells the user, in English or Russian, when that cannot be
 * done. When xdg-open is not found, the notice shows at once; otherwise the process runs as a
 * child of `window`, and its two handlers show the notice on a failed start or on xdg-open's
 * "nothing can show it" exit codes. Each handler deletes the process once it is done with it.
 */
#include "DocumentationPage.h"

#include "pickers/Notice.h"

#include <QDir>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

namespace ovantis {

void OpenDocumentation(QWidget* window, const QString& page, bool english)
{
    const QString text = english ? QStringLiteral("No program to show the documentation was found. The page is %1.")
                                 : QStringLiteral("Не найдена программа для показа документации. Страница: %1.");
    const QString told = text.arg(QDir::toNativeSeparators(page));
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        ShowNotice(window, told);
        return;
    }
    auto* process = new QProcess(window);
    // A guarded pointer, so the notice is skipped when the window is gone by the time the opener
    // ends.
    const QPointer<QWidget> owner(window);
    QObject::connect(process, &QProcess::finished, process, [process, owner, told](int exitCode, QProcess::ExitStatus status) {
        // xdg-open ends with 3 when no program can show the page, 4 when showing it failed.
        if (owner && status == QProcess::NormalExit && (exitCode == 3 || exitCode == 4))
            ShowNotice(owner, told);
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, owner, told](QProcess::ProcessError error) {
        // Only a failed start is handled here: no `finished` signal follows it, so this handler
        // has to delete the process itself.
        if (error != QProcess::FailedToStart)
            return;
        if (owner)
            ShowNotice(owner, told);
        process->deleteLater();
    });
    process->setStandardInputFile(QProcess::nullDevice()); // a console viewer must not wait for input
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // The page is passed as a file URL.
    process->start(opener, {QUrl::fromLocalFile(page).toString()});
}

} // namespace ovantis

/*
 * Builds the warnings that the pickers show: a non-blocking message box and the text for a file
 * that could not be saved, in English or Russian, chosen by a flag.
 */
#include "Notice.h"

#include "platform/NativeFileName.h"

#include <QDir>
#include <QMessageBox>

#include <cerrno>
#include <cstring>

namespace ovantis {

QMessageBox* ShowNotice(QWidget* parent, const QString& text)
{
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("!Ovantis!"), text, QMessageBox::Ok, parent);
    // open() shows the box without a local event loop; with WA_DeleteOnClose it deletes itself
    // once confirmed, so the returned pointer is valid only until then.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return box;
}

QString WriteFailureText(int error, bool russian)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return russian ? QStringLiteral("файл или его папка только для чтения")
                       : QStringLiteral("the file or its folder is read-only");
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return russian ? QStringLiteral("на диске нет места") : QStringLiteral("the disk is full");
    default:
        // Any other errno falls back to the system's own text, decoded from the local 8-bit
        // encoding and not translated.
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

QString CannotSaveText(const QString& file, int error, bool russian)
{
    // For example "/tmp/a.ovl" with ENOSPC in English gives "Cannot save /tmp/a.ovl: the disk is
    // full.".
    return (russian ? QStringLiteral("Не удалось сохранить %1: %2.") : QStringLiteral("Cannot save %1: %2."))
        .arg(ReadableFileName(QDir::toNativeSeparators(file)), WriteFailureText(error, russian));
}

} // namespace ovantis

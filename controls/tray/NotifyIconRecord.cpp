/*
 * Builds the add and delete records for a window's single icon, identifier 1, and reads back the
 * tip text that a shell displays.
 */
#include "NotifyIconRecord.h"

namespace ovantis::tray {

QString NotifyIconRecord::ShownTip() const
{
    const qsizetype zero = tip.indexOf(QChar(0));
    return zero < 0 ? tip : tip.left(zero);
}

NotifyIconRecord RecordToAdd(quintptr window, qint64 icon, const QString& tipText)
{
    NotifyIconRecord record;
    record.window = window;
    record.identifier = 1;
    record.flags = NotifyIconRecord::kMessageValid | NotifyIconRecord::kIconValid | NotifyIconRecord::kTipValid;
    record.callbackMessage = NotifyIconRecord::kMouseMoveMessage;
    record.icon = icon;
    // For example, "Hi" gives H, i, a zero and 61 spaces. A text of 64 or more characters is cut
    // with no zero, and ShownTip then returns all 64.
    const QString field = tipText + QChar(0) + QString(NotifyIconRecord::kTipLength, u' ');
    record.tip = field.left(NotifyIconRecord::kTipLength);
    return record;
}

NotifyIconRecord RecordToDelete(quintptr window)
{
    NotifyIconRecord record;
    record.window = window;
    record.identifier = 1;
    return record;
}

} // namespace ovantis::tray

#include "EditorWindowParts.h"

#include "EditorResult.h"

#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

namespace ovantis {

bool EditorResult = false;

namespace editor_window {

void ShowLines(QListWidget* list, const QStringList& lines, int selected)
{
    const QSignalBlocker blocker(list);
    list->clear();
    list->addItems(lines);
    list->setCurrentRow(selected);
}

void SetBox(QLineEdit* box, const QString& text)
{
    const QSignalBlocker blocker(box);
    if (box->text() != text)
        box->setText(text);
}

QString Caption(bool russian, const char* english, const char* russianText)
{
    return russian ? QString::fromUtf8(russianText) : QString::fromUtf8(english);
}

} // namespace editor_window
} // namespace ovantis

/*
 * Holds the helpers the editor windows share: patching a list widget from recorded ListChanges,
 * shrinking button captions, the messages for full lists and failed hand-overs, and box updates
 * that raise no signal. It also defines the EditorResult flag.
 */
#include "EditorWindowParts.h"

#include "EditorResult.h"
#include "ListChanges.h"

#include "pickers/Notice.h"

#include <QDir>
#include <QFontMetrics>
#include <QPushButton>
#include <QStyle>

#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

namespace ovantis {

bool EditorResult = false;

namespace editor_window {

void ShowLines(QListWidget* list, const QStringList& lines, const std::vector<ListChange>& changes, int selected)
{
    // Signals are blocked so these changes do not reach the editor's row and selection handlers.
    const QSignalBlocker blocker(list);
    // Changes are replayed in recorded order; each row refers to the list as the previous change
    // left it.
    for (const ListChange& change : changes) {
        switch (change.kind) {
        case ListChange::Kind::Reset:
            list->clear();
            list->addItems(lines);
            break;
        case ListChange::Kind::Set:
            // A Set for a row that the widget lacks is ignored.
            if (QListWidgetItem* item = list->item(change.row))
                item->setText(lines.value(change.row));
            break;
        case ListChange::Kind::Insert:
            list->insertItem(change.row, lines.value(change.row));
            break;
        case ListChange::Kind::Remove:
            // takeItem hands the item over to the caller, so it must be deleted here.
            delete list->takeItem(change.row);
            break;
        case ListChange::Kind::Move:
            if (QListWidgetItem* item = list->takeItem(change.row))
                list->insertItem(change.to, item);
            break;
        }
    }
    if (list->count() != lines.size()) { // never expected: show the lines anew
        list->clear();
        list->addItems(lines);
    }
    if (list->currentRow() != selected) {
        if (selected < 0) {
            // Clearing the current row alone can leave a row highlighted, so the selection is
            // cleared as well.
            list->setCurrentRow(-1);
            list->clearSelection();
        } else {
            list->setCurrentRow(selected);
        }
    }
}

void FitCaption(QPushButton* button)
{
    const QStyle* style = button->style();
    // The room for text is the width less the button margin and one frame on each side.
    const int room = button->width() - style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button)
        - 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    QFont font = button->font();
    // Shrinks in half-point steps and stops at 6 points, even if the caption still does not fit.
    while (QFontMetrics(font).horizontalAdvance(button->text()) > room && font.pointSizeF() > 6)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    if (font != button->font())
        button->setFont(font);
}

void NoDefault(QPushButton* button)
{
    // Both flags are cleared, since an auto-default button in a dialog becomes the default one
    // when it takes focus.
    button->setAutoDefault(false);
    button->setDefault(false);
}

QString ListFullText(bool russian, bool group, int left)
{
    QString text = group ? Caption(russian, "A group holds at most 32767 packets.", "Группа вмещает не больше 32767 пакетов.")
                         : Caption(russian, "A packet holds at most 32767 clips.", "Пакет вмещает не больше 32767 клипов.");
    // With left at 5 the English text ends "5 files were not added."
    if (left > 0)
        text += u' ' + Caption(russian, "%1 files were not added.", "Не добавлено файлов: %1.").arg(left);
    return text;
}

QString CannotHandOverText(bool russian, const QString& file, int error)
{
    // The path is shown with the platform's own separators.
    return Caption(russian, "Cannot write %1 for the player: %2. The list stays in the editor.",
                   "Не удалось записать %1 для проигрывателя: %2. Список остаётся в редакторе.")
        .arg(QDir::toNativeSeparators(file), WriteFailureText(error, russian));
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

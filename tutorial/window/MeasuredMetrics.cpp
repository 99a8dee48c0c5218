#include "MeasuredMetrics.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

#include <memory>

namespace ovantis::tutorial {

ControlMetrics MeasureControlMetrics()
{
    ControlMetrics metrics;

    QListWidget list;
    list.addItem(QStringLiteral("1.mid"));
    list.ensurePolished();
    if (const int height = list.sizeHintForRow(0); height > 0)
        metrics.listRowHeight = height;
    metrics.listFrame = list.frameWidth();

    // A picture button's menu: two items, as the player's menus begin.
    QMenu menu;
    menu.addAction(QStringLiteral("&Options"));
    menu.addAction(QStringLiteral("&Disc Maker"));
    menu.ensurePolished();
    menu.adjustSize();
    metrics.menuSize = menu.sizeHint();
    metrics.menuItemCentres.clear();
    for (QAction* action : menu.actions())
        metrics.menuItemCentres.push_back(menu.actionGeometry(action).center().y());

    // A text box's own context menu, its items found by their texts (the toolkit's own,
    // untranslated in every program of the suite).
    QLineEdit box;
    box.setText(QStringLiteral("text"));
    const std::unique_ptr<QMenu> context(box.createStandardContextMenu());
    context->ensurePolished();
    context->adjustSize();
    metrics.contextMenuSize = context->sizeHint();
    for (QAction* action : context->actions()) {
        const QString text = action->text().remove(u'&').section(u'\t', 0, 0);
        if (text == QLatin1String("Select All"))
            metrics.selectAllItem = context->actionGeometry(action).center();
        else if (text == QLatin1String("Paste"))
            metrics.pasteItem = context->actionGeometry(action).center();
    }
    return metrics;
}

} // namespace ovantis::tutorial

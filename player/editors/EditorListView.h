#pragma once

#include <QListWidget>

namespace ovantis {

// The list of an editor: rows of one line each. A changed row is redrawn alone; a plain
// list view would lay out every row again for it, which a list of 32,767 clips feels at
// every key typed into a title.
class EditorListView : public QListWidget {
public:
    explicit EditorListView(QWidget* parent = nullptr)
        : QListWidget(parent)
    {
        setUniformItemSizes(true);
    }

protected:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) override
    {
        // Every row has the first row's size, so only a change of the first row may move others.
        if (topLeft == bottomRight && topLeft.row() > 0)
            QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
        else
            QListWidget::dataChanged(topLeft, bottomRight, roles);
    }
};

} // namespace ovantis

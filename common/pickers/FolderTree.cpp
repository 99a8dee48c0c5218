#include "FolderTree.h"

#include "FolderModel.h"

#include "platform/NativeFiles.h"

#include <QDir>
#include <QHeaderView>
#include <QScrollBar>

namespace ovantis {

FolderTree::FolderTree(QWidget* parent)
    : QTreeView(parent)
    , model_(new FolderModel(this))
{
    setModel(model_);
    header()->hide();
    // One column as wide as its widest name: a long name scrolls sideways, never cut.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setIndentation(12);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (!current.isValid())
            return;
        std::int16_t flag = 0;
        emit FolderSelected(model_->FilePath(current), flag);
    });
}

QString FolderTree::FolderPath() const { return model_->FilePath(currentIndex()); }

void FolderTree::SetFolderPath(const QString& path)
{
    if (path.isEmpty() || !IsFolder(path))
        return;
    const QModelIndex index = model_->IndexOf(QDir(path).absolutePath());
    if (!index.isValid())
        return;
    for (QModelIndex ancestor = index.parent(); ancestor.isValid(); ancestor = ancestor.parent())
        expand(ancestor);
    setCurrentIndex(index);
    ShowCurrent();
}

void FolderTree::showEvent(QShowEvent* event)
{
    QTreeView::showEvent(event);
    ShowCurrent(); // the first layout with the window's real size
}

void FolderTree::ShowCurrent()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    scrollTo(current, QAbstractItemView::PositionAtCenter);
    // Sideways: the folder's icon and name from their start, with its parent's indent.
    const QRect place = visualRect(current);
    QScrollBar* sideways = horizontalScrollBar();
    sideways->setValue(sideways->value() + place.left() - indentation());
}

} // namespace ovantis

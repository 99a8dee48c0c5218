/*
 * Serves the shared rows to a list view as display text, read from the rows on each request, and
 * wraps every change to those rows in a model reset.
 */
#include "PlaylistModel.h"

#include "platform/NativeFileName.h"
#include "playlist/PlaylistRows.h"

namespace ovantis {

PlaylistModel::PlaylistModel(PlaylistRows& rows, QObject* parent)
    : QAbstractListModel(parent)
    , rows_(rows)
{
}

int PlaylistModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : int(rows_.Rows().size());
}

QVariant PlaylistModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    return ReadableFileName(rows_.Rows()[std::size_t(index.row())].text); // a loose clip's title is its file's name
}

void PlaylistModel::Rebuild(const std::function<void()>& change)
{
    beginResetModel();
    change();
    endResetModel();
}

} // namespace ovantis

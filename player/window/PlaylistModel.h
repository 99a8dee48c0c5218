#pragma once

#include <QAbstractListModel>

#include <functional>

namespace ovantis {

class PlaylistRows;

// The main window's list as the view reads it: one line of text per row of the rows the
// player keeps, made only for the rows on screen. The rows stay the player's; the model
// holds nothing of its own.
class PlaylistModel : public QAbstractListModel {
public:
    PlaylistModel(PlaylistRows& rows, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Runs `change`, which rebuilds or clears the rows, telling the view that every row is new.
    void Rebuild(const std::function<void()>& change);

private:
    PlaylistRows& rows_;
};

} // namespace ovantis

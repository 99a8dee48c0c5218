#pragma once

#include <QTreeView>

namespace ovantis {

class FolderModel;

// The folder tree of the windows that choose files or folders: the disk's folders,
// a selected folder that can be set and read, and an event when the selection changes.
// It opens at the folder it is given at once, and the folder's name shows whole: the
// tree scrolls sideways rather than cutting names short.
class FolderTree : public QTreeView {
    Q_OBJECT
public:
    explicit FolderTree(QWidget* parent = nullptr);

    QString FolderPath() const;
    // Selects and shows the folder; a folder that does not exist, or "", selects nothing
    // and is no error.
    void SetFolderPath(const QString& path);

signals:
    // The selection changed; handlers act only when `flag` is 0.
    void FolderSelected(const QString& path, std::int16_t& flag);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Brings the selected folder into view, its name from its start.
    void ShowCurrent();

    FolderModel* model_;
};

} // namespace ovantis

#pragma once

#include <QAbstractItemModel>
#include <QIcon>

#include <memory>
#include <vector>

namespace ovantis {

// The disk's folders as a tree, from "/". A folder's subfolders are listed when it is
// first expanded, or when a path below it is looked up, at once and in the window's own
// thread: listing names only is quick even in a folder of many thousand files, and a
// tree that fills in later would move under the user's pointer. A folder that cannot be
// read has no subfolders.
class FolderModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit FolderModel(QObject* parent = nullptr);
    ~FolderModel() override;

    // The index of a folder given by its absolute path, its ancestors listed on the way;
    // invalid when the path names no folder of the tree.
    QModelIndex IndexOf(const QString& path);
    QString FilePath(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    struct Node {
        QString name;
        QString path;
        Node* parent = nullptr;
        int row = 0;
        bool listed = false;
        std::vector<std::unique_ptr<Node>> children;
    };

    Node* NodeOf(const QModelIndex& index) const;
    QModelIndex IndexOfNode(Node* node) const;
    void List(Node* node);

    Node root_; // holds "/" as its one child
    QIcon folderIcon_;
};

} // namespace ovantis

/*
 * Lists the disk's folders as a lazily filled tree model for a QTreeView. Every folder is a Node
 * that owns its children, knows its parent and its own row, and carries a listed flag; an index's
 * internal pointer is its Node. A folder is read from disk once, by List, either when a view calls
 * fetchMore on expansion or when IndexOf walks a path through it. IndexOf also appends folders
 * that the listing left out, so a hidden folder can still be reached by its path.
 */
#include "FolderModel.h"

#include "platform/NativeFileName.h"
#include "platform/NativeFiles.h"

#include <QDir>
#include <QFileIconProvider>

namespace ovantis {

FolderModel::FolderModel(QObject* parent)
    : QAbstractItemModel(parent)
    , folderIcon_(QFileIconProvider().icon(QFileIconProvider::Folder))
{
    // root_ is the invisible top of the tree; its one child is the root folder, and root_ is
    // marked listed so that it is never read from disk.
    auto top = std::make_unique<Node>();
    top->name = top->path = QDir::rootPath();
    top->parent = &root_;
    root_.children.push_back(std::move(top));
    root_.listed = true;
}

FolderModel::~FolderModel() = default;

FolderModel::Node* FolderModel::NodeOf(const QModelIndex& index) const
{
    // An invalid index stands for root_, so rowCount and index on the top level look at root_'s
    // children.
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : const_cast<Node*>(&root_);
}

QModelIndex FolderModel::IndexOfNode(Node* node) const
{
    // The row kept in each node is its place in its parent's children, which is what index() hands
    // out, so the two stay equal.
    return node == &root_ ? QModelIndex() : createIndex(node->row, 0, node);
}

void FolderModel::List(Node* node)
{
    if (node->listed)
        return;
    // Marked before reading, so a folder that cannot be read, and so gives no names, is not read
    // again on every expansion.
    node->listed = true;
    // Names only, sorted as the file list sorts them; hidden folders are left out.
    const QStringList names = ListFolder(node->path, {FolderListing::Kind::Folders, {}});
    // hasChildren claimed children while the folder was unread; the dataChanged signal makes the
    // view redraw the row without its arrow.
    if (names.isEmpty()) {
        // The folder showed an arrow until now: it goes.
        const QModelIndex index = IndexOfNode(node);
        emit dataChanged(index, index);
        return;
    }
    // The node had no children before, since IndexOf lists a node before adding to it, so the new
    // rows are 0 to n-1.
    beginInsertRows(IndexOfNode(node), 0, int(names.size()) - 1);
    node->children.reserve(std::size_t(names.size()));
    // The root folder already ends in "/"; without this check its children would get paths such as
    // "//home".
    const QString prefix = node->path.endsWith(u'/') ? node->path : node->path + u'/';
    for (const QString& name : names) {
        auto child = std::make_unique<Node>();
        child->name = name;
        child->path = prefix + name;
        child->parent = node;
        child->row = int(node->children.size());
        node->children.push_back(std::move(child));
    }
    endInsertRows();
}

QModelIndex FolderModel::IndexOf(const QString& path)
{
    if (path.isEmpty())
        return {};
    // The path is made absolute and cleaned, for example "/home/u/../v/" becomes "/home/v", so
    // that each part is a plain folder name.
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    Node* node = root_.children.front().get();
    // Empty parts are skipped, so "/" alone ends at the root folder's node.
    for (const QString& part : clean.split(u'/', Qt::SkipEmptyParts)) {
        List(node);
        Node* next = nullptr;
        for (const auto& child : node->children)
            if (child->name == part) {
                next = child.get();
                break;
            }
        // A part missing from the listing is appended after the sorted names, at the next free
        // row.
        if (!next) {
            // Not listed (a hidden folder, or one made since): taken into the tree when it
            // is a folder, so that it can be shown and chosen.
            const QString childPath = (node->path.endsWith(u'/') ? node->path : node->path + u'/') + part;
            if (!IsFolder(childPath))
                return {};
            const int row = int(node->children.size());
            beginInsertRows(IndexOfNode(node), row, row);
            auto child = std::make_unique<Node>();
            child->name = part;
            child->path = childPath;
            child->parent = node;
            child->row = row;
            next = child.get();
            node->children.push_back(std::move(child));
            endInsertRows();
        }
        node = next;
    }
    return IndexOfNode(node);
}

QString FolderModel::FilePath(const QModelIndex& index) const
{
    return index.isValid() ? NodeOf(index)->path : QString();
}

QModelIndex FolderModel::index(int row, int column, const QModelIndex& parent) const
{
    const Node* node = NodeOf(parent);
    // Only column 0 exists; any other column or a row out of range gives an invalid index.
    if (column != 0 || row < 0 || row >= int(node->children.size()))
        return {};
    return createIndex(row, 0, node->children[std::size_t(row)].get());
}

QModelIndex FolderModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return {};
    // The root folder's parent is root_, which maps to an invalid index, as Qt expects for a
    // top-level row.
    return IndexOfNode(NodeOf(child)->parent);
}

int FolderModel::rowCount(const QModelIndex& parent) const
{
    // By Qt's convention only column 0 has children.
    if (parent.column() > 0)
        return 0;
    return int(NodeOf(parent)->children.size());
}

int FolderModel::columnCount(const QModelIndex&) const { return 1; }

bool FolderModel::hasChildren(const QModelIndex& parent) const
{
    const Node* node = NodeOf(parent);
    // An unread folder shows an expansion arrow until it is read and found empty.
    return !node->listed || !node->children.empty();
}

bool FolderModel::canFetchMore(const QModelIndex& parent) const { return !NodeOf(parent)->listed; }

void FolderModel::fetchMore(const QModelIndex& parent) { List(NodeOf(parent)); }

QVariant FolderModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // The name is kept as the folder holds it; only the shown text is made readable.
        return ReadableFileName(NodeOf(index)->name);
    case Qt::DecorationRole:
        return folderIcon_;
    default:
        return {};
    }
}

} // namespace ovantis

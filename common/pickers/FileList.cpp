#include "FileList.h"

#include "platform/NativeFileName.h"
#include "platform/NativeFiles.h"

#include <QDir>

#include <dirent.h>

namespace ovantis {

FileList::FileList(QWidget* parent)
    : QListWidget(parent)
{
    setUniformItemSizes(true);
}

void FileList::SetPattern(const QString& pattern)
{
    pattern_ = pattern;
    if (!path_.isEmpty())
        SetPath(path_);
}

bool FileList::SetPath(const QString& folder)
{
    // Opened to see whether it can be listed: the permission bits alone do not tell.
    DIR* listing = ::opendir(EncodeFileName(folder).constData());
    if (!listing)
        return false;
    ::closedir(listing);
    path_ = QDir(folder).absolutePath();
    clear();
    // Each name kept whole beside the text shown, which cannot show a byte that is not UTF-8.
    for (const QString& name : ListFolder(path_, {FolderListing::Kind::Files, pattern_.split(u';', Qt::SkipEmptyParts)})) {
        auto* line = new QListWidgetItem(ReadableFileName(name), this);
        line->setData(kNameRole, name);
    }
    return true;
}

QString FileList::NameAt(int row) const
{
    const QListWidgetItem* line = item(row);
    return line ? line->data(kNameRole).toString() : QString();
}

QString FileList::NameOf(const QListWidgetItem* line)
{
    return line ? line->data(kNameRole).toString() : QString();
}

QStringList FileList::Names() const
{
    QStringList names;
    for (int row = 0; row < count(); ++row)
        names << NameAt(row);
    return names;
}

QString FileList::FolderWithSeparator() const
{
    return path_.endsWith(u'/') ? path_ : path_ + u'/';
}

} // namespace ovantis

#include "FileList.h"

#include <QDir>
#include <QFile>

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
    QDir directory(folder);
    // Opened to see whether it can be listed: the permission bits alone do not tell.
    DIR* listing = ::opendir(QFile::encodeName(folder).constData());
    if (!listing)
        return false;
    ::closedir(listing);
    directory.setNameFilters(pattern_.split(u';', Qt::SkipEmptyParts));
    directory.setFilter(QDir::Files);
    directory.setSorting(QDir::Name | QDir::IgnoreCase);
    path_ = directory.absolutePath();
    clear();
    addItems(directory.entryList());
    return true;
}

QStringList FileList::Names() const
{
    QStringList names;
    for (int row = 0; row < count(); ++row)
        names << item(row)->text();
    return names;
}

QString FileList::FolderWithSeparator() const
{
    return path_.endsWith(u'/') ? path_ : path_ + u'/';
}

} // namespace ovantis

#include "SafeRename.h"

#include "paths/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ovantis::converter {

QString NameFromTitle(QStringView title)
{
    qsizetype last = title.size() - 1;
    while (last >= 0 && !IsPathSeparator(title[last]))
        --last;
    const QString name = title.sliced(last + 1).trimmed().toString();
    return name == u"." || name == u".." ? QString() : name;
}

std::optional<QString> RenameByTitle(const QString& file, const QString& folder, QStringView title)
{
    const QString name = NameFromTitle(title);
    const QFileInfo source(file);
    const QString home = QFileInfo(folder).canonicalFilePath();
    if (name.isEmpty() || home.isEmpty() || !source.isFile())
        return std::nullopt;
    const QString sourceFolder = QFileInfo(source.absolutePath()).canonicalFilePath();
    if (sourceFolder != home && !sourceFolder.startsWith(home + u'/'))
        return std::nullopt;
    const QString target = QDir(home).filePath(name);
    if (sourceFolder == home && source.fileName() == name)
        return name; // it has that name already
    // Qt renames without replacing: an existing target makes the rename fail.
    if (QFileInfo::exists(target) || !QFile::rename(source.absoluteFilePath(), target))
        return std::nullopt;
    return name;
}

} // namespace ovantis::converter

#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace ovantis {

// The file system asked about paths held as NativeFileName.h holds them, so that a name
// whose bytes are not UTF-8 is found, listed and opened like any other. Links are
// followed.

bool PathExists(QStringView path);
bool IsFolder(QStringView path);
bool IsRegularFile(QStringView path);

// The process's current folder.
QString CurrentFolder();

// Opens `path` into `file` (reading unless `mode` says otherwise); `file` closes it.
bool OpenFile(QFile& file, QStringView path, QIODevice::OpenMode mode = QIODevice::ReadOnly);

struct FolderListing {
    enum class Kind { Files, Folders };
    Kind kind = Kind::Files;
    // Patterns such as "*.ogg", letter case ignored; none lists every name.
    QStringList patterns;
    // Only names this process may read.
    bool readableOnly = false;
};

// The names in `folder` of the kind asked for, hidden ones (a leading '.') left out,
// sorted by name with letter case ignored. A folder that cannot be read gives none.
QStringList ListFolder(QStringView folder, const FolderListing& listing);

} // namespace ovantis

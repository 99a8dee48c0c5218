#pragma once

#include "MimeAppsList.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace ovantis {

// What the desktop opens a MIME type with, found the way xdg-mime and GIO find it: the
// [Default Applications] of every mimeapps.list in their order (the user's before the
// system's, each desktop's own list before the common one), then their [Added
// Associations], then the applications folders' MIME caches, last the desktop entries that
// say they open the type; an entry counts only when its desktop file is there, not
// hidden, and its TryExec program is. The XDG folders come from the environment. The lists are
// read once, when the object is made.
class DesktopDefaults {
public:
    DesktopDefaults();
    ~DesktopDefaults();

    // The desktop entry ("vlc.desktop") that opens `mimeType`; "" when nothing does.
    QString DefaultFor(const QString& mimeType) const;

    // The type's name and its aliases, as lists may name it.
    static QStringList NamesOf(const QString& mimeType);

    // Every mimeapps.list in the order the desktop consults them.
    static QStringList MimeAppsLists();
    // The user's own lists among them (the configuration folder's and the data folder's),
    // the common list of the configuration folder first, then the desktop's own ones.
    static QStringList UserMimeAppsLists();
    // The folders that hold desktop entries, the user's first.
    static QStringList ApplicationFolders();
    // Whether the desktop entry `id` is in one of those folders and may be used.
    static bool IsInstalled(const QString& id);

private:
    // Every usable desktop entry's MIME types, in the folders' order.
    std::vector<std::pair<QString, QStringList>> entryTypes_;
    std::vector<std::unique_ptr<MimeAppsList>> lists_;
    std::vector<std::unique_ptr<MimeAppsList>> caches_;
};

} // namespace ovantis

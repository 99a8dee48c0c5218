/*
 * Finds the application a desktop opens a MIME type with, as a desktop file id such as
 * "kde-okular.desktop". The constructor loads, once, the existing mimeapps.list files, the
 * mimeinfo.cache of each application folder and the MIME types of every usable .desktop file.
 * DefaultFor then asks them in turn: default applications, added associations minus removed ones,
 * the caches, and finally any desktop file that claims the type. Each candidate must still be
 * installed and usable.
 */
#include "DesktopDefaults.h"

#include "DesktopEntryFile.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStandardPaths>

namespace ovantis {
namespace {

QStringList DesktopPrefixes()
{
    QStringList prefixes;
    // XDG_CURRENT_DESKTOP "GNOME:Unity" gives the prefixes "gnome-" and "unity-".
    for (const QString& desktop : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts))
        prefixes << desktop.toLower() + u'-';
    return prefixes;
}

// The lists of one folder: the desktops' own, then the common one.
QStringList ListsOf(const QString& folder)
{
    QStringList lists;
    // For folder "/etc/xdg" and desktop "KDE": "/etc/xdg/kde-mimeapps.list", then
    // "/etc/xdg/mimeapps.list".
    for (const QString& prefix : DesktopPrefixes())
        lists << folder + u'/' + prefix + QStringLiteral("mimeapps.list");
    lists << folder + QStringLiteral("/mimeapps.list");
    return lists;
}

// The value of `key` in the [Desktop Entry] group of a desktop file's text.
QString EntryValue(const QByteArray& text, const QByteArray& key)
{
    bool inEntry = false;
    for (const QByteArray& raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        // Any group header ends the entry group, so keys of later groups such as actions are not
        // read.
        if (line.startsWith('[')) {
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        // The key must be followed by "=" after spaces, so "Hidden" does not match "HiddenX=true"
        // or a localized "Hidden[de]=..."; the first matching line wins.
        if (inEntry && line.startsWith(key)) {
            const QByteArray rest = line.mid(key.size()).trimmed();
            if (rest.startsWith('='))
                return QString::fromUtf8(rest.mid(1).trimmed());
        }
    }
    return {};
}

// Whether the desktop uses the entry: not hidden, and its TryExec program there.
bool UsableEntry(const QByteArray& text)
{
    if (EntryValue(text, "Hidden") == u"true")
        return false;
    // The escapes "\s" and "\\" are turned back into a space and a backslash before the program is
    // looked up.
    const QString tryExec = EntryValue(text, "TryExec").replace(QLatin1String("\\s"), QLatin1String(" "))
                                .replace(QLatin1String("\\\\"), QLatin1String("\\"));
    if (tryExec.isEmpty())
        return true;
    // An absolute TryExec must be an executable file; a bare name is searched for on PATH.
    if (tryExec.startsWith(u'/'))
        return QFileInfo(tryExec).isExecutable();
    return !QStandardPaths::findExecutable(tryExec).isEmpty();
}

QByteArray ReadSmallFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened or is larger than 1 MiB (1 << 20 bytes) gives empty text.
    if (!file.open(QIODevice::ReadOnly) || file.size() > (1 << 20))
        return {};
    return file.readAll();
}

std::unique_ptr<MimeAppsList> Loaded(const QString& path)
{
    auto list = std::make_unique<MimeAppsList>(path);
    list->Load();
    return list;
}

} // namespace

DesktopDefaults::DesktopDefaults()
{
    // Only lists that exist are loaded, in the order MimeAppsLists gives, which is the order
    // DefaultFor asks them in.
    for (const QString& path : MimeAppsLists())
        if (QFileInfo::exists(path))
            lists_.push_back(Loaded(path));
    for (const QString& folder : ApplicationFolders())
        if (const QString cache = folder + QStringLiteral("/mimeinfo.cache"); QFileInfo::exists(cache))
            caches_.push_back(Loaded(cache));
    QStringList seen;
    for (const QString& folder : ApplicationFolders()) {
        QDirIterator entries(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            const QString path = entries.next();
            // The id is the path below the application folder with "/" turned into "-":
            // "kde/okular.desktop" becomes "kde-okular.desktop".
            const QString id = path.mid(folder.size() + 1).replace(u'/', u'-');
            if (seen.contains(id))
                continue; // the first folder's entry of a name hides the others
            seen << id;
            const QByteArray text = ReadSmallFile(path);
            // Only usable entries are kept, each with the MIME types its MimeType key lists.
            if (UsableEntry(text))
                entryTypes_.emplace_back(id, EntryValue(text, "MimeType").split(u';', Qt::SkipEmptyParts));
        }
    }
}

DesktopDefaults::~DesktopDefaults() = default;

QStringList DesktopDefaults::NamesOf(const QString& mimeType)
{
    const QMimeType type = QMimeDatabase().mimeTypeForName(mimeType);
    // The name asked for comes first, then the database's canonical name and its aliases, each
    // once, so lists written with any of them match.
    QStringList names{mimeType};
    if (type.isValid()) {
        if (!names.contains(type.name()))
            names << type.name();
        for (const QString& alias : type.aliases())
            if (!names.contains(alias))
                names << alias;
    }
    return names;
}

QString DesktopDefaults::DefaultFor(const QString& mimeType) const
{
    const QStringList names = NamesOf(mimeType);
    // The first list that has a default for any of the names decides, unless none of its entries
    // is installed; then the next list is tried.
    for (const auto& list : lists_)
        if (const auto entries = list->Entries(QStringLiteral("Default Applications"), names))
            for (const QString& entry : *entries)
                if (IsInstalled(entry))
                    return entry;
    // Associations that a list takes away hold for the lists after it.
    QStringList removed;
    // removed is shared by every call of the lambda, so removals read from the lists also hold for
    // the caches and the desktop-file scan after them.
    const auto firstAdded = [&](const std::vector<std::unique_ptr<MimeAppsList>>& lists, const QString& group,
                                bool takesAway) -> QString {
        for (const auto& list : lists) {
            if (takesAway)
                if (const auto gone = list->Entries(QStringLiteral("Removed Associations"), names))
                    removed << *gone;
            if (const auto entries = list->Entries(group, names))
                for (const QString& entry : *entries)
                    if (!removed.contains(entry) && IsInstalled(entry))
                        return entry;
        }
        return {};
    };
    if (QString added = firstAdded(lists_, QStringLiteral("Added Associations"), true); !added.isEmpty())
        return added;
    if (QString cached = firstAdded(caches_, QStringLiteral("MIME Cache"), false); !cached.isEmpty())
        return cached;
    // Last resort: the first scanned desktop file that claims any of the names and was not
    // removed.
    for (const auto& [id, types] : entryTypes_)
        for (const QString& name : names)
            if (types.contains(name) && !removed.contains(id))
                return id;
    return {};
}

QStringList DesktopDefaults::MimeAppsLists()
{
    QStringList lists;
    // Configuration folders come before application folders, so their lists are asked first.
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        lists << ListsOf(folder);
    for (const QString& folder : ApplicationFolders())
        lists << ListsOf(folder);
    return lists;
}

QStringList DesktopDefaults::UserMimeAppsLists()
{
    // The result of UserMimeAppsList comes first, then the lists of the writable configuration and
    // application folders, without repeats.
    QStringList lists{UserMimeAppsList()};
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    for (const QString& folder : {config, data + QStringLiteral("/applications")})
        for (const QString& list : ListsOf(folder))
            if (!lists.contains(list))
                lists << list;
    return lists;
}

QStringList DesktopDefaults::ApplicationFolders()
{
    QStringList folders;
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << data + QStringLiteral("/applications");
    return folders;
}

bool DesktopDefaults::IsInstalled(const QString& id)
{
    // Only a plain file name ending in ".desktop" and not starting with "." is looked up.
    if (!id.endsWith(QLatin1String(".desktop")) || id.contains(u'/') || id.startsWith(u'.'))
        return false;
    for (const QString& folder : ApplicationFolders()) {
        // The first application folder holding the id decides, whether or not that entry is
        // usable.
        if (QFileInfo(folder + u'/' + id).isFile())
            return UsableEntry(ReadSmallFile(folder + u'/' + id));
        // "kde-okular.desktop" may stand for kde/okular.desktop.
        QString path = id;
        // Dashes become slashes one by one from the left, keeping earlier ones: "a-b-c.desktop"
        // tries "a/b-c.desktop", then "a/b/c.desktop".
        for (qsizetype dash = path.indexOf(u'-'); dash > 0; dash = path.indexOf(u'-', dash + 1)) {
            path[dash] = u'/';
            if (QFileInfo(folder + u'/' + path).isFile())
                return UsableEntry(ReadSmallFile(folder + u'/' + path));
        }
    }
    return false;
}

} // namespace ovantis

/*
 * Records the files, links and folders below some roots in a path-keyed map and later makes the
 * disk match it. Read never enters linked folders and keeps bytes and permissions only for files
 * of at most 16 MiB that open; other entries keep just their kind. Since the map sorts a parent
 * before every path below it, PutBack removes newcomers in reverse order and restores kept entries
 * in forward order.
 */
#include "PathSnapshot.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>


namespace ovantis::tutorial {
bool PathSnapshot::Entry::operator==(const Entry& other) const
{
    // Permissions count only for files, the one kind whose permissions Read records.
    return kind == other.kind && bytes == other.bytes && linkTarget == other.linkTarget
           && (kind != Kind::File || permissions == other.permissions);
}

PathSnapshot::Entries PathSnapshot::Read(const QStringList& roots)
{
    Entries entries;
    const auto add = [&](const QFileInfo& info) {
        Entry entry;
        if (info.isSymLink()) {
            entry.kind = Entry::Kind::Link;
            entry.linkTarget = info.symLinkTarget();
        } else if (info.isDir()) {
            entry.kind = Entry::Kind::Folder;
        } else if (info.size() > kLargestKeptFile) {
            entry.kind = Entry::Kind::TooLarge;
        } else {
            entry.permissions = info.permissions();
            QFile file(info.filePath());
            if (file.open(QIODevice::ReadOnly))
                entry.bytes = file.readAll();
            else
                entry.kind = Entry::Kind::TooLarge; // unreadable: left alone like a large one
        }
        // A path met twice, as when roots overlap, keeps the last reading.
        entries[info.filePath()] = std::move(entry);
    };
    for (const QString& root : roots) {
        const QFileInfo info(root);
        // A dangling link does not exist, yet it is still recorded so that it can be put back.
        if (!info.exists() && !info.isSymLink())
            continue;
        add(info);
        // A link to a folder is recorded as a link and not walked.
        if (!info.isDir() || info.isSymLink())
            continue;
        QDirIterator below(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                           QDirIterator::Subdirectories); // links to folders are listed, not entered
        while (below.hasNext()) {
            below.next();
            add(below.fileInfo());
        }
    }
    return entries;
}

PathSnapshot PathSnapshot::Take(const QStringList& roots)
{
    PathSnapshot snapshot;
    for (const QString& root : roots)
        snapshot.roots_ << QDir::cleanPath(root);
    snapshot.entries_ = Read(snapshot.roots_);
    return snapshot;
}

bool PathSnapshot::Unchanged() const { return Read(roots_) == entries_; }

void PathSnapshot::Restore(const QString& path, const Entry& entry)
{
    const QFileInfo now(path);
    const bool present = now.exists() || now.isSymLink();
    const auto clear = [&] {
        if (now.isDir() && !now.isSymLink())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    };
    switch (entry.kind) {
    case Entry::Kind::TooLarge:
        return;
    case Entry::Kind::Folder:
        if (present && (!now.isDir() || now.isSymLink()))
            clear();
        QDir().mkpath(path);
        return;
    case Entry::Kind::Link:
        if (present && now.isSymLink() && now.symLinkTarget() == entry.linkTarget)
            return;
        if (present)
            clear();
        QFile::link(entry.linkTarget, path);
        return;
    case Entry::Kind::File: {
        // A folder or link at a file's path is cleared first, so bytes are never written through a
        // link; a recorded file that became a folder goes, with everything in it.
        if (present && (now.isSymLink() || now.isDir()))
            clear();
        QFile current(path);
        // Rewritten only when missing, unreadable or different; an equal file is not written and
        // keeps its modification time.
        if (!current.exists() || !current.open(QIODevice::ReadOnly) || current.readAll() != entry.bytes) {
            current.close();
            QSaveFile file(path); // a new file renamed over the old one
            if (file.open(QIODevice::WriteOnly)) {
                file.write(entry.bytes);
                file.commit();
            }
        }
        if (QFile::permissions(path) != entry.permissions)
            QFile::setPermissions(path, entry.permissions);
        return;
    }
    }
}

void PathSnapshot::PutBack() const
{
    const Entries now = Read(roots_);
    // What came later goes, the deepest first, so that a new folder is empty when its turn
    // comes; a folder that holds anything kept stays.
    for (auto it = now.rbegin(); it != now.rend(); ++it) {
        if (entries_.count(it->first))
            continue;
        // rmdir fails on a folder that is not empty, which leaves that folder standing.
        if (it->second.kind == Entry::Kind::Folder)
            QDir().rmdir(it->first);
        else
            QFile::remove(it->first);
    }
    // Then the rest as it was, parents before their children.
    for (const auto& [path, entry] : entries_) {
        const auto current = now.find(path);
        // Files always go to Restore, which itself skips the write when the bytes already match.
        if (current == now.end() || !(current->second == entry) || entry.kind == Entry::Kind::File)
            Restore(path, entry);
    }
}

} // namespace ovantis::tutorial

#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <QStringList>

#include <map>

namespace ovantis::tutorial {

// Files, links and folders below some roots (each a file or a folder) as they stand now,
// so that they can be put back exactly: what came later goes, what changed gets its bytes
// and permissions back, what went comes back. Links are kept as links, never followed,
// and nothing is written through one. A file too large to be kept is left as it is and
// never removed.
class PathSnapshot {
public:
    static PathSnapshot Take(const QStringList& roots);

    // Puts the roots back as they were taken; failures leave the path as it is.
    void PutBack() const;

    // Whether the roots stand as they were taken.
    bool Unchanged() const;

    static constexpr qint64 kLargestKeptFile = 16 * 1024 * 1024;

private:
    struct Entry {
        enum class Kind { File, Folder, Link, TooLarge } kind = Kind::File;
        QByteArray bytes;
        QString linkTarget;
        QFileDevice::Permissions permissions;
        bool operator==(const Entry& other) const;
    };
    using Entries = std::map<QString, Entry>;

    static Entries Read(const QStringList& roots);
    static void Restore(const QString& path, const Entry& entry);

    QStringList roots_;
    Entries entries_;
};

} // namespace ovantis::tutorial

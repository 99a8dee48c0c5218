#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace ovantis::converter {

// "http://…", "file:///…" and the like: a list entry that is no file path.
bool IsUrl(QStringView path);

// Whether a URL's host is this machine: none, "localhost", the loopback address or the
// machine's own name (also with its domain).
bool IsThisMachine(const QString& host);

// A list entry or clip path as a path of this system: a file: URL of this machine as its
// local file; any other text, a file: URL of another machine included, as it stands.
QString LocalFileOfEntry(QStringView path);

// Rewrites paths so that, taken from `toFolder`, they name the files they name from
// `fromFolder` (both folders absolute). Absolute paths and URLs ("file:name" included)
// stay as they are, and so does every path when the two folders are the same. A path
// written with '\' keeps '\'.
// Made once for the many paths of one conversion.
class PathRebaser {
public:
    PathRebaser(const QString& fromFolder, const QString& toFolder);
    QString operator()(QStringView path) const;

private:
    QString Rewrite(QStringView path, QChar separator) const;

    QStringList from_, to_;
    // A folder as written → as rewritten, for paths written with '/' and with '\\'.
    mutable QHash<QString, QString> folders_[2];
    bool same_;
    qsizetype shared_ = 0; // leading folder names the two have in common
};

// One path rewritten so.
QString RebasePath(QStringView path, const QString& fromFolder, const QString& toFolder);

} // namespace ovantis::converter

#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <utility>
#include <vector>

namespace ovantis::converter {

// The file name a title gives: its last path component (after the last '\' or '/'),
// trimmed; "" for ".", ".." and empty names.
QString NameFromTitle(QStringView title);

// Moves clip files to the names their titles give, inside one folder, for the clips of a
// packet in order. Each file is decided once: every later clip that names the same file
// gets the same answer, however its path is spelled. Only a regular file that lies in the
// folder or below it moves, only into the folder itself, never onto an existing file or
// link, never onto or from one of the `untouchable` files, and never a file that an
// earlier rename put in place (it is not the later clip's). Time and memory grow with the
// number of clips, not with its square.
class ClipFileRenamer {
public:
    ClipFileRenamer(const QString& folder, const QStringList& untouchable);

    // The clip file `file` (an absolute path) for a clip titled `title`: its name in the
    // folder, or nothing when it keeps its place.
    std::optional<QString> NameFor(const QString& file, QStringView title);

    int Renamed() const { return int(done_.size()); }
    // Puts every moved file back, the last one first.
    void Undo();

private:
    std::optional<QString> Decide(const QString& file, QStringView title);
    // A folder's canonical path, "" when it does not exist; each folder looked up once.
    const QString& CanonicalFolder(const QString& folder);

    QString home_; // the folder's canonical path, "" when it does not exist
    QSet<QString> untouchable_;
    QHash<QString, std::optional<QString>> decided_;
    QSet<QString> placed_;
    QHash<QString, QString> canonicalFolders_;
    std::vector<std::pair<QString, QString>> done_;
};

} // namespace ovantis::converter

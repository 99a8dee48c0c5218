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

// Renames clip files to the names their titles give, each in its own folder (beside the
// original, never elsewhere), for the clips of a packet in order. A file is known by its
// real place: its folder's canonical path and its name, so that every clip naming it,
// however its path is spelled (through a linked folder, absolute or relative), gets the
// same answer. Only a regular file that lies in the folder or below it is renamed, never
// onto an existing file or link, never onto or from one of the `untouchable` files, and
// never a file that an earlier rename put in place (it is not the later clip's). Time and
// memory grow with the number of clips, not with its square.
class ClipFileRenamer {
public:
    ClipFileRenamer(const QString& folder, const QStringList& untouchable);

    // Where the file `file` (an absolute path) really is, as the key of Decide and Find;
    // "" when its folder does not exist.
    QString Place(const QString& file);
    // Renames the file at `place` for a clip titled `title`, once: the name it has now,
    // or nothing when it keeps its name.
    std::optional<QString> Decide(const QString& place, QStringView title);
    // The name decided for the file at `place`, when one was.
    std::optional<QString> Find(const QString& place) const;

    int Renamed() const { return int(done_.size()); }
    // Puts every renamed file back, the last one first.
    void Undo();

private:
    std::optional<QString> Rename(const QString& place, QStringView title);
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

#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace ovantis::disc {

// One file of a disc layout: where it goes below the target folder and where it comes from.
struct LayoutFile {
    QString folder; // "" for the target folder itself, else "clips" or "clips/3"
    QString name;   // its name in that folder
    QString source; // the file copied there; "" for a file the build writes itself
};

// Puts the files of a layout into a target folder so that no source is lost and nothing in
// the target is followed. Every file first goes to a staging folder that this object makes
// inside the target, and only when all have been read are they renamed into place, each
// rename replacing whatever entry had the name (a symbolic link is replaced, never written
// through). Sources may lie inside the target, at the names of other files (a disc rebuilt
// over itself): an entry that is the source of a file which could not be read is kept. A
// file that already is its own target stays where it is. Folders of the layout that are
// found as something else (a link, a file) are replaced by real folders; old files at the
// layout's names that are no source are removed before the copies start, so that a full
// file system has their room.
class LayoutStaging {
public:
    LayoutStaging(const QString& targetFolder, std::vector<LayoutFile> files);
    ~LayoutStaging(); // removes the staging folder with whatever is left in it
    LayoutStaging(const LayoutStaging&) = delete;
    LayoutStaging& operator=(const LayoutStaging&) = delete;

    // Whether the target folder could be opened and the staging folder made in it.
    bool IsOpen() const { return staging_ >= 0; }

    // Creates the layout's missing folders and removes its old files that are no source.
    void Prepare();

    enum class Staged { Copied, AlreadyInPlace, Failed };
    // Copies file `index`'s source into the staging folder (see CopyIntoNewFile).
    Staged Stage(std::size_t index, const std::function<void(std::uintmax_t bytes)>& copied);

    // Where the build writes file `index` itself, then tells whether it succeeded.
    QString StagingPath(std::size_t index) const;
    void Written(std::size_t index, bool succeeded);

    // Renames the staged files into place, in the order of the files given; the indexes of
    // staged files that could not be put there (their staged copies removed).
    std::vector<std::size_t> Place();

    // The full path file `index` has below the target folder.
    QString TargetPath(std::size_t index) const;

private:
    using Identity = std::pair<dev_t, ino_t>;
    enum class State { Pending, Staged, InPlace, Failed };
    int Folder(const QString& folder, bool replaceOthers);
    int EnsureFolder(int parent, const QString& name, bool replaceOthers);
    void RememberSource(const QString& source, std::set<Identity>& into) const;

    QString target_;      // ends with '/'
    QString stagingPath_; // "" when it could not be made
    int targetFd_ = -1;
    int staging_ = -1;
    std::vector<LayoutFile> files_;
    std::vector<State> states_;
    std::map<QString, int> folders_; // open folders of the layout, -1 where there is none yet
    std::set<Identity> sources_;     // every source, as its link and as the file it names
    std::set<Identity> unread_;      // the sources of files that did not arrive
};

} // namespace ovantis::disc

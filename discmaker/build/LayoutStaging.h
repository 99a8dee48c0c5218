#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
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
// file that already is its own target stays where it is, and an old file is replaced only
// by a copy that has arrived. A staged copy that cannot be put in place while its source is
// gone (replaced by this build) is kept in a folder "discmaker-kept-XXXXXX" of the target.
// Folders of the layout that are found as something else (a link, a file) are replaced by
// real folders. One build at a time writes into a target: it holds an advisory lock on the
// target folder, and removes the staging folders that interrupted builds left there.
class LayoutStaging {
public:
    LayoutStaging(const QString& targetFolder, std::vector<LayoutFile> files);
    ~LayoutStaging(); // removes the staging folder with whatever is left in it
    LayoutStaging(const LayoutStaging&) = delete;
    LayoutStaging& operator=(const LayoutStaging&) = delete;

    // Whether the target folder could be opened, locked and the staging folder made in it.
    bool IsOpen() const { return staging_ >= 0; }
    // Whether another build holds the target folder.
    bool IsBusy() const { return busy_; }

    // Creates the layout's missing folders.
    void Prepare();

    enum class Staged { Copied, AlreadyInPlace, Failed };
    // Copies file `index`'s source into the staging folder (see CopyIntoNewFile).
    Staged Stage(std::size_t index, const std::function<void(std::uintmax_t bytes)>& copied,
                 const std::function<bool()>& stopped = {});

    // Where the build writes file `index` itself, then tells whether it succeeded.
    QString StagingPath(std::size_t index) const;
    void Written(std::size_t index, bool succeeded);

    // Renames the staged files into place, in the order of the files given; the indexes of
    // staged files that could not be put there (their staged copies removed).
    std::vector<std::size_t> Place();
    // Where the copy of file `index` was kept because it could not be placed and its source
    // is gone; "" when it was not.
    QString KeptPath(std::size_t index) const;

    // The full path file `index` has below the target folder.
    QString TargetPath(std::size_t index) const;

private:
    using Identity = std::pair<dev_t, ino_t>;
    enum class State { Pending, Staged, InPlace, Failed };
    int Folder(const QString& folder, bool replaceOthers);
    int EnsureFolder(int parent, const QString& name, bool replaceOthers);
    void RememberSource(const QString& source, std::set<Identity>& into) const;
    void RemoveStaleStaging();
    bool SourceIsGone(std::size_t index) const;
    bool Keep(std::size_t index);

    QString target_;      // ends with '/'
    QString stagingPath_; // "" when it could not be made
    int targetFd_ = -1;
    int staging_ = -1;
    bool busy_ = false;
    QString keptPath_; // the kept folder, once a copy was kept
    int keptFolder_ = -1;
    std::vector<LayoutFile> files_;
    std::vector<State> states_;
    std::vector<std::optional<Identity>> stagedSources_; // what each staged copy was read from
    std::map<std::size_t, QByteArray> kept_;              // kept copies and their names
    std::map<std::size_t, QByteArray> stuck_;             // the same, where no kept folder could be made
    std::map<QString, int> folders_; // open folders of the layout, -1 where there is none yet
    std::set<Identity> sources_;     // every source, as its link and as the file it names
    std::set<Identity> unread_;      // the sources of files that did not arrive
};

} // namespace ovantis::disc

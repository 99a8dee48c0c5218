/*
 * Stages a disc layout's files inside the target folder, then renames them into place, working
 * through directory descriptors so that a name swapped meanwhile is not followed. The constructor
 * opens and locks the target, clears staging folders that earlier runs left, and makes a fresh
 * one. Prepare creates folders, Stage (or StagingPath plus Written) fills the staging folder, and
 * Place renames each staged file into its layout folder. Per-file states, the identities recorded
 * at staging and the unread_ set carry over between these calls. EnsureFolder and Place leave
 * alone any entry that is the source of a file that did not arrive.
 */
#include "LayoutStaging.h"

#include "FileCopy.h"
#include "platform/NativeFileName.h"

#include <QFile>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ovantis::disc {
namespace {

// Staged copies are named by their layout index, so file 12 stages as "12" and no layout name can
// clash inside the staging folder.
QByteArray StagedName(std::size_t index)
{
    return QByteArray::number(qulonglong(index));
}

// O_NOFOLLOW makes a symbolic link at `name` fail to open instead of leading elsewhere, and
// callers treat the negative result as no folder.
int OpenFolderAt(int parent, const QByteArray& name)
{
    return ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Removes the files of an open folder through its descriptor, so a name changed meanwhile
// leads nowhere else.
void RemoveFilesOf(int folder)
{
    // fdopendir takes over the descriptor it is given and closedir closes it, so a duplicate is
    // passed and `folder` stays open for unlinkat. Subfolders remain, because unlinkat without
    // AT_REMOVEDIR fails on them.
    if (DIR* entries = ::fdopendir(::dup(folder))) {
        while (const dirent* entry = ::readdir(entries))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                ::unlinkat(folder, entry->d_name, 0);
        ::closedir(entries);
    }
}

constexpr char kStagingPrefix[] = ".discmaker-";
constexpr char kKeptPrefix[] = "discmaker-kept-";

// Whether `name` is one that mkdtemp gives a staging folder.
bool IsStagingName(const char* name)
{
    const std::size_t prefix = sizeof kStagingPrefix - 1;
    // mkdtemp replaces the six X of the pattern, so ".discmaker-ab12Cd" matches, while
    // ".discmaker-" or ".discmaker-ab12Cd.x" do not.
    if (std::strncmp(name, kStagingPrefix, prefix) != 0 || std::strlen(name) != prefix + 6)
        return false;
    for (const char* c = name + prefix; *c; ++c)
        if (!std::isalnum(static_cast<unsigned char>(*c)))
            return false;
    return true;
}

} // namespace

// Each step needs the one before it: no lock without the opened target, and no cleanup or staging
// folder without the lock. Any failure leaves staging_ at -1, so IsOpen is false and every later
// call falls through to failure.
LayoutStaging::LayoutStaging(const QString& targetFolder, std::vector<LayoutFile> files)
    : target_(targetFolder.endsWith(u'/') ? targetFolder : targetFolder + u'/')
    , files_(std::move(files))
    , states_(files_.size(), State::Pending)
    , stagedSources_(files_.size())
{
    targetFd_ = ::open(EncodeFileName(target_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (targetFd_ < 0)
        return;
    // Released when the last descriptor of the target folder closes, also when the process ends.
    if (::flock(targetFd_, LOCK_EX | LOCK_NB) != 0) {
        // EWOULDBLOCK means another descriptor holds the lock; any other flock error leaves the
        // object closed but not busy.
        busy_ = errno == EWOULDBLOCK;
        return;
    }
    // Runs before mkdtemp, so the fresh folder is never taken for a stale one.
    RemoveStaleStaging();
    QByteArray pattern = EncodeFileName(target_) + kStagingPrefix + "XXXXXX";
    if (!::mkdtemp(pattern.data()))
        return;
    stagingPath_ = DecodeFileName(pattern);
    staging_ = OpenFolderAt(targetFd_, pattern.mid(pattern.lastIndexOf('/') + 1));
    // The layout's root, folder "", maps to a duplicate of the target descriptor, so the
    // destructor closes every folders_ entry alike without closing targetFd_ twice.
    folders_[QString()] = ::dup(targetFd_);
    for (const LayoutFile& file : files_)
        if (!file.source.isEmpty())
            RememberSource(file.source, sources_);
}

LayoutStaging::~LayoutStaging()
{
    for (const auto& [name, fd] : folders_)
        if (fd >= 0)
            ::close(fd);
    if (keptFolder_ >= 0)
        ::close(keptFolder_);
    // Only files of this build lie in the staging folder.
    if (staging_ >= 0) {
        // While any copy is stuck, the staging folder keeps all its files and is not removed,
        // since KeptPath points at the stuck copy there.
        if (stuck_.empty())
            RemoveFilesOf(staging_);
        ::close(staging_);
    }
    if (!stagingPath_.isEmpty() && targetFd_ >= 0 && stuck_.empty()) {
        const QByteArray path = EncodeFileName(stagingPath_);
        ::unlinkat(targetFd_, path.mid(path.lastIndexOf('/') + 1).constData(), AT_REMOVEDIR);
    }
    if (targetFd_ >= 0)
        ::close(targetFd_);
}

// Records both the entry itself (lstat) and the file it names (stat), so a source that is a
// symbolic link protects the link and its target. For a plain file both give one identity, which
// the set stores once.
void LayoutStaging::RememberSource(const QString& source, std::set<Identity>& into) const
{
    const QByteArray path = EncodeFileName(source);
    struct stat status {};
    if (::lstat(path.constData(), &status) == 0)
        into.insert({status.st_dev, status.st_ino});
    if (::stat(path.constData(), &status) == 0)
        into.insert({status.st_dev, status.st_ino});
}

void LayoutStaging::RemoveStaleStaging()
{
    // The lock on the target is held, so no other build is using what this finds.
    DIR* entries = ::fdopendir(::dup(targetFd_));
    if (!entries)
        return;
    // Names are collected first and removed only after closedir, so the folder is not changed
    // while readdir walks it.
    std::vector<QByteArray> stale;
    while (const dirent* entry = ::readdir(entries))
        if (IsStagingName(entry->d_name))
            stale.emplace_back(entry->d_name);
    ::closedir(entries);
    for (const QByteArray& name : stale) {
        const int folder = OpenFolderAt(targetFd_, name);
        if (folder < 0)
            continue;
        RemoveFilesOf(folder);
        ::close(folder);
        ::unlinkat(targetFd_, name.constData(), AT_REMOVEDIR);
    }
}

// True when no identity was recorded at staging, when the source path no longer resolves, or when
// it now names another file, as after a rename in Place replaced it.
bool LayoutStaging::SourceIsGone(std::size_t index) const
{
    struct stat status {};
    return !stagedSources_[index]
        || ::stat(EncodeFileName(files_[index].source).constData(), &status) != 0
        || Identity{status.st_dev, status.st_ino} != *stagedSources_[index];
}

bool LayoutStaging::Keep(std::size_t index)
{
    if (keptFolder_ < 0) {
        QByteArray pattern = EncodeFileName(target_) + kKeptPrefix + "XXXXXX";
        if (!::mkdtemp(pattern.data()))
            return false;
        keptPath_ = DecodeFileName(pattern);
        keptFolder_ = OpenFolderAt(targetFd_, pattern.mid(pattern.lastIndexOf('/') + 1));
        if (keptFolder_ < 0)
            return false;
    }
    const LayoutFile& file = files_[index];
    // Folder and name are flattened into one entry: folder "clips/3" with name "a.mp4" gives
    // "clips-3-a.mp4", and an empty folder gives "-a.mp4".
    const QByteArray name = EncodeFileName(QString(file.folder + u'/' + file.name).replace(u'/', u'-'));
    if (::renameat(staging_, StagedName(index).constData(), keptFolder_, name.constData()) != 0)
        return false;
    kept_[index] = name;
    return true;
}

QString LayoutStaging::KeptPath(std::size_t index) const
{
    if (const auto kept = kept_.find(index); kept != kept_.end())
        return keptPath_ + u'/' + DecodeFileName(kept->second);
    if (const auto stuck = stuck_.find(index); stuck != stuck_.end())
        return stagingPath_ + u'/' + DecodeFileName(stuck->second);
    return {};
}

// Returns an open descriptor for folder `name` in `parent`, or -1. AT_SYMLINK_NOFOLLOW makes a
// link show as itself. A non-folder entry is removed only with replaceOthers set and when it is
// not the source of an unread file.
int LayoutStaging::EnsureFolder(int parent, const QString& name, bool replaceOthers)
{
    const QByteArray entry = EncodeFileName(name);
    struct stat status {};
    if (::fstatat(parent, entry.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISDIR(status.st_mode)) {
            if (!replaceOthers || unread_.count({status.st_dev, status.st_ino}))
                return -1;
            if (::unlinkat(parent, entry.constData(), 0) != 0)
                return -1;
        }
    } else if (errno != ENOENT) {
        return -1;
    }
    if (::mkdirat(parent, entry.constData(), 0777) != 0 && errno != EEXIST)
        return -1;
    return OpenFolderAt(parent, entry);
}

int LayoutStaging::Folder(const QString& folder, bool replaceOthers)
{
    if (const auto known = folders_.find(folder); known != folders_.end() && known->second >= 0)
        return known->second;
    const qsizetype slash = folder.lastIndexOf(u'/');
    const int parent = Folder(slash < 0 ? QString() : folder.left(slash), replaceOthers);
    const int fd = parent < 0 ? -1 : EnsureFolder(parent, folder.mid(slash + 1), replaceOthers);
    // A failure is stored as -1, which the lookup above passes over, so a later call (such as
    // Place's, with replaceOthers) tries again.
    folders_[folder] = fd;
    return fd;
}

void LayoutStaging::Prepare()
{
    if (!IsOpen())
        return;
    for (const LayoutFile& file : files_)
        Folder(file.folder, false);
}

LayoutStaging::Staged LayoutStaging::Stage(std::size_t index, const std::function<void(std::uintmax_t)>& copied,
                                           const std::function<bool()>& stopped)
{
    const LayoutFile& file = files_[index];
    if (IsOpen()) {
        const auto known = folders_.find(file.folder);
        struct stat source {}, target {};
        // The source (links followed) and the target entry (not followed) share device and inode,
        // so the file already sits at its place and is not copied.
        if (known != folders_.end() && known->second >= 0
            && ::stat(EncodeFileName(file.source).constData(), &source) == 0 && S_ISREG(source.st_mode)
            && ::fstatat(known->second, EncodeFileName(file.name).constData(), &target, AT_SYMLINK_NOFOLLOW) == 0
            && source.st_dev == target.st_dev && source.st_ino == target.st_ino) {
            states_[index] = State::InPlace;
            return Staged::AlreadyInPlace;
        }
        if (CopyIntoNewFile(file.source, staging_, StagedName(index), copied, stopped)) {
            // The identity is read after the copy. If this stat fails, nothing is recorded and
            // SourceIsGone later counts the source as gone.
            if (::stat(EncodeFileName(file.source).constData(), &source) == 0)
                stagedSources_[index] = Identity{source.st_dev, source.st_ino};
            states_[index] = State::Staged;
            return Staged::Copied;
        }
    }
    states_[index] = State::Failed;
    // Protects this source's entry from being replaced by EnsureFolder or Place.
    RememberSource(file.source, unread_);
    return Staged::Failed;
}

QString LayoutStaging::StagingPath(std::size_t index) const
{
    return IsOpen() ? stagingPath_ + u'/' + QString::fromLatin1(StagedName(index)) : QString();
}

void LayoutStaging::Written(std::size_t index, bool succeeded)
{
    states_[index] = succeeded && IsOpen() ? State::Staged : State::Failed;
}

std::vector<std::size_t> LayoutStaging::Place()
{
    std::vector<std::size_t> failed;
    for (std::size_t index = 0; index < files_.size(); ++index) {
        if (states_[index] != State::Staged)
            continue;
        const int folder = Folder(files_[index].folder, true);
        const QByteArray name = EncodeFileName(files_[index].name);
        struct stat status {};
        const bool occupied = folder >= 0 && ::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0;
        // A folder at the name, or the source of an unread file, stays where it is, and the staged
        // copy counts as failed.
        const bool keep = occupied && (S_ISDIR(status.st_mode) || unread_.count({status.st_dev, status.st_ino}));
        if (folder < 0 || keep || ::renameat(staging_, StagedName(index).constData(), folder, name.constData()) != 0) {
            states_[index] = State::Failed;
            failed.push_back(index);
            continue;
        }
        states_[index] = State::InPlace;
    }
    // Only now is it known which sources the renames replaced: a copy whose source is gone
    // is the only one left.
    for (const std::size_t index : failed) {
        // A copy is discarded when its file has no source or the source still exists. Otherwise it
        // is kept, or stays stuck in the staging folder when keeping fails.
        if (files_[index].source.isEmpty() || !SourceIsGone(index))
            ::unlinkat(staging_, StagedName(index).constData(), 0);
        else if (!Keep(index))
            stuck_[index] = StagedName(index); // the staging folder then stays as it is
    }
    return failed;
}

QString LayoutStaging::TargetPath(std::size_t index) const
{
    const LayoutFile& file = files_[index];
    return target_ + (file.folder.isEmpty() ? QString() : file.folder + u'/') + file.name;
}

} // namespace ovantis::disc

/*
 * One process-wide Store, guarded by a recursive mutex, keeps an LRU cache of parsed documents and
 * a table of open batches, both keyed by FileKey. A read returns an open batch's document when
 * there is one, else the cached document when the file's stat version still matches, else a fresh
 * parse. A single write takes the folder's DirectoryLock, parses the file again from disk, changes
 * a private copy of the document, and replaces the file, after which the cache entry is dropped
 * and refilled from a new stat. ProfileBatch gathers changes in memory across nested openings and
 * writes once, when the outermost one commits.
 */
#include "ProfileStore.h"

#include "AtomicFile.h"
#include "DirectoryLock.h"
#include "IniDocument.h"
#include "paths/Paths.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <ctime>
#include <list>
#include <mutex>
#include <unordered_map>

namespace ovantis {
namespace {

struct CachedFile {
    FileVersion version;
    std::shared_ptr<IniDocument> document;
};

// The parsed files read last, the most recently used first; the oldest drop out when
// more than kCachedFiles are kept or they hold more than kCachedBytes. A document larger
// than that is not kept at all.
class FileCache {
public:
    static constexpr std::size_t kCachedFiles = 32;
    static constexpr qsizetype kCachedBytes = qsizetype(32) << 20;

    const CachedFile* Find(const QString& key)
    {
        const auto found = index_.find(key);
        if (found == index_.end())
            return nullptr;
        // splice moves the entry to the front without invalidating iterators, so index_ stays
        // correct.
        order_.splice(order_.begin(), order_, found->second);
        return &found->second->second;
    }

    void Put(const QString& key, CachedFile file)
    {
        // The old entry is erased first so that its bytes are not counted twice. A document too
        // large to keep still removes the stale entry.
        Erase(key);
        const qsizetype bytes = file.document->MemoryUsage();
        if (bytes > kCachedBytes)
            return;
        order_.emplace_front(key, std::move(file));
        index_.emplace(key, order_.begin());
        bytes_ += bytes;
        // The oldest entries are dropped until both limits hold. The new entry always survives,
        // because its own size is at most kCachedBytes.
        while (order_.size() > kCachedFiles || bytes_ > kCachedBytes)
            Erase(order_.back().first);
    }

    void Erase(const QString& key)
    {
        if (const auto found = index_.find(key); found != index_.end()) {
            // This subtracts what Put added, which holds only while a cached document is never
            // changed in place; Writable ensures that by copying shared documents.
            bytes_ -= found->second->second.document->MemoryUsage();
            order_.erase(found->second);
            index_.erase(found);
        }
    }

    qsizetype Bytes() const { return bytes_; }

private:
    using Entry = std::pair<QString, CachedFile>;
    std::list<Entry> order_;
    std::unordered_map<QString, std::list<Entry>::iterator> index_;
    qsizetype bytes_ = 0;
};

// Each thread keeps its own last error, so one thread's write never overwrites the error another
// thread reads.
thread_local int lastWriteError = 0;

} // namespace

struct OpenProfileBatch {
    // depth counts the ProfileBatch objects open on this file; only the last Commit writes.
    int depth = 0;
    bool changed = false;
    bool unreadable = false; // the file exists but could not be read: it is not replaced
    bool empty = false; // started as if the file were deleted
    std::shared_ptr<IniDocument> document;
    std::unique_ptr<DirectoryLock> lock;
};

namespace {

struct Store {
    std::recursive_mutex mutex;
    FileCache cache;
    std::unordered_map<QString, OpenProfileBatch> batches;
};

// A file changed within a clock tick of its last change may change again without its
// time showing it (files rewritten in place keep their inode and may keep their size), so
// such a file is read again until its last change lies safely in the past.
bool ChangedTooRecently(const FileVersion& version)
{
    // A change less than 100 ms old counts as too recent.
    constexpr std::int64_t kMarginNanoseconds = 100'000'000;
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    // Age is measured in nanoseconds. A file modified 0.05 s ago gives 50,000,000, below the
    // margin; a modification time in the future gives a negative age and also counts as too
    // recent.
    const std::int64_t age = (std::int64_t(now.tv_sec) - version.modified.tv_sec) * 1'000'000'000
        + (now.tv_nsec - version.modified.tv_nsec);
    return age < kMarginNanoseconds;
}

void Remember(Store& store, const QString& key, const FileVersion& version, std::shared_ptr<IniDocument> document)
{
    // A too-recent file is dropped from the cache, so the next read parses it again.
    if (ChangedTooRecently(version))
        store.cache.Erase(key);
    else
        store.cache.Put(key, CachedFile{version, std::move(document)});
}

Store& TheStore()
{
    static Store store;
    return store;
}

QString FileKey(const QString& file) { return LocalPath(file); }

QString FolderOf(const QString& key) { return QFileInfo(key).absolutePath(); }

const std::shared_ptr<IniDocument>& EmptyDocument()
{
    // This one shared empty document is never changed, because Writable copies it first.
    static const auto empty = std::make_shared<IniDocument>();
    return empty;
}

// Reads the file from disk, ignoring the cache, and caches what it read. A file that
// cannot be read reads as empty, and `unreadable` tells so, so that it is not replaced by
// a write built on nothing.
std::shared_ptr<IniDocument> ReadFresh(Store& store, const QString& key, bool* unreadable = nullptr)
{
    FileContents contents = ReadWholeFile(key, IniDocument::kMaxFileSize);
    if (unreadable)
        *unreadable = contents.state == FileState::Unreadable;
    // A missing or unreadable file drops any cached entry and reads as empty.
    if (contents.state != FileState::Read) {
        store.cache.Erase(key);
        return EmptyDocument();
    }
    auto document = std::make_shared<IniDocument>(IniDocument::ParseReleasing(std::move(contents.bytes)));
    Remember(store, key, contents.version, document);
    return document;
}

// A document that may be changed in place: copied first when someone holds a snapshot.
IniDocument& Writable(std::shared_ptr<IniDocument>& document)
{
    // The cache keeps its own reference, so a document fresh from ReadFresh is copied here rather
    // than changed under the cache.
    if (document.use_count() > 1 || document == EmptyDocument())
        document = std::make_shared<IniDocument>(*document);
    return *document;
}

bool WriteDocument(Store& store, const QString& key, const std::shared_ptr<IniDocument>& document, bool deleteWhenEmpty)
{
    bool ok;
    errno = 0;
    // Only batches started empty pass deleteWhenEmpty. An empty document then removes the file,
    // and a file that does not exist counts as success.
    if (deleteWhenEmpty && document->IsEmpty())
        ok = !QFileInfo::exists(key) || (WritableInPlace(key) && QFile::remove(key));
    else
        ok = ReplaceFileContents(key, document->Serialize());
    // EIO stands in when a call failed without setting errno, so a failure never reports 0.
    lastWriteError = ok ? 0 : (errno ? errno : EIO);
    // The entry is dropped before re-stat. A file written just now usually falls within
    // ChangedTooRecently's margin, so Remember usually leaves it uncached.
    store.cache.Erase(key);
    if (ok) {
        if (FileVersion version; StatFile(key, &version) == FileState::Read)
            Remember(store, key, version, document);
    }
    return ok;
}

} // namespace

IniSnapshot ReadProfileFile(const QString& file)
{
    Store& store = TheStore();
    const QString key = FileKey(file);
    std::lock_guard guard(store.mutex);
    // An open batch's document is returned with its unwritten changes, so code inside a batch
    // reads what it put.
    if (const auto batch = store.batches.find(key); batch != store.batches.end())
        return batch->second.document;
    FileVersion version;
    if (StatFile(key, &version) != FileState::Read) {
        store.cache.Erase(key);
        return EmptyDocument();
    }
    // A cached document is used only when its version equals the current stat.
    if (const CachedFile* cached = store.cache.Find(key); cached && cached->version == version)
        return cached->document;
    return ReadFresh(store, key);
}

bool WriteProfileValue(const QString& file, QStringView section, QStringView key, QStringView value)
{
    Store& store = TheStore();
    const QString fileKey = FileKey(file);
    std::lock_guard guard(store.mutex);
    if (auto batch = store.batches.find(fileKey); batch != store.batches.end()) {
        // Inside a batch, the change stays in memory and reports success; the file is written at
        // Commit.
        Writable(batch->second.document).SetValue(section, key, value);
        batch->second.changed = true;
        return true;
    }
    DirectoryLock lock(FolderOf(fileKey));
    if (!lock.IsHeld()) {
        lastWriteError = EACCES;
        return false;
    }
    bool unreadable = false;
    // The file is read from disk rather than from the cache, and the change is built on what is
    // there now.
    std::shared_ptr<IniDocument> document = ReadFresh(store, fileKey, &unreadable);
    // A file that exists but cannot be read is refused rather than replaced by a file holding only
    // this key.
    if (unreadable) {
        lastWriteError = EACCES;
        return false;
    }
    Writable(document).SetValue(section, key, value);
    return WriteDocument(store, fileKey, document, false);
}

ProfileBatch::ProfileBatch(const QString& file, Start start)
    : key_(FileKey(file))
{
    Store& store = TheStore();
    std::lock_guard guard(store.mutex);
    // operator[] creates the entry on the first opening.
    OpenProfileBatch& batch = store.batches[key_];
    batch_ = &batch; // nodes of the map stay where they are while the batch is open
    // Only the first opening takes the lock and reads the file. A nested opening with Start::Empty
    // discards the document the outer openings built.
    if (batch.depth == 0) {
        batch.lock = std::make_unique<DirectoryLock>(FolderOf(key_));
        batch.document = start == Start::Empty ? std::make_shared<IniDocument>()
                                               : ReadFresh(store, key_, &batch.unreadable);
    } else if (start == Start::Empty) {
        batch.document = std::make_shared<IniDocument>();
    }
    if (start == Start::Empty) {
        batch.empty = true;
        // changed is set so that Commit writes (or deletes) even when nothing is put.
        batch.changed = true;
    }
    ++batch.depth;
    open_ = true;
}

ProfileBatch::~ProfileBatch()
{
    // The destructor's commit result is lost; callers that need it call Commit first.
    Commit();
}

bool ProfileBatch::Put(QStringView section, QStringView key, QStringView value)
{
    // After Commit, Put falls back to a single locked write.
    if (!open_)
        return WriteProfileValue(key_, section, key, value);
    std::lock_guard guard(TheStore().mutex);
    Writable(batch_->document).SetValue(section, key, value);
    batch_->changed = true;
    return true;
}

void ProfileBatch::Reserve(qsizetype characters, qsizetype lines, qsizetype sections)
{
    if (!open_)
        return;
    std::lock_guard guard(TheStore().mutex);
    Writable(batch_->document).Reserve(characters, lines, sections);
}

bool ProfileBatch::Commit()
{
    if (!open_)
        return false;
    // open_ is cleared first, so a second Commit or the destructor does nothing.
    open_ = false;
    Store& store = TheStore();
    std::lock_guard guard(store.mutex);
    const auto found = store.batches.find(key_);
    if (found == store.batches.end())
        return false;
    // An inner commit only closes its level and reports success.
    if (--found->second.depth > 0)
        return true;
    // The batch leaves the table before writing, so reads from now on go to disk and the cache.
    OpenProfileBatch batch = std::move(found->second);
    store.batches.erase(found);
    // An unchanged batch writes nothing; its lock is released as the moved-out batch goes out of
    // scope.
    if (!batch.changed)
        return true;
    // A batch refuses to write if its lock was never held, or if it started from an unreadable
    // file without Start::Empty.
    if (!batch.lock->IsHeld() || (batch.unreadable && !batch.empty)) {
        lastWriteError = EACCES;
        return false;
    }
    return WriteDocument(store, key_, batch.document, batch.empty);
}

bool ReplaceProfileFile(const QString& file, const QByteArray& bytes)
{
    Store& store = TheStore();
    const QString key = FileKey(file);
    std::lock_guard guard(store.mutex);
    if (auto batch = store.batches.find(key); batch != store.batches.end()) {
        batch->second.document = std::make_shared<IniDocument>(IniDocument::Parse(bytes));
        batch->second.changed = true;
        // The batch is marked empty, so if the bytes parse to an empty document, Commit removes
        // the file.
        batch->second.empty = true;
        return true;
    }
    DirectoryLock lock(FolderOf(key));
    if (!lock.IsHeld()) {
        lastWriteError = EACCES;
        return false;
    }
    errno = 0;
    const bool ok = ReplaceFileContents(key, bytes);
    lastWriteError = ok ? 0 : (errno ? errno : EIO);
    // The cache entry is only dropped, not refilled, so the next read parses the new bytes.
    store.cache.Erase(key);
    return ok;
}

QByteArray ReadProfileBytes(const QString& file)
{
    Store& store = TheStore();
    const QString key = FileKey(file);
    {
        // The mutex is held only for the batch lookup and is released before reading the disk.
        std::lock_guard guard(store.mutex);
        if (const auto batch = store.batches.find(key); batch != store.batches.end())
            return batch->second.document->Serialize();
    }
    FileContents contents = ReadWholeFile(key, IniDocument::kMaxFileSize);
    // A missing or unreadable file gives an empty byte array.
    return contents.state == FileState::Read ? std::move(contents.bytes) : QByteArray();
}

int LastProfileWriteError() { return lastWriteError; }

qsizetype CachedProfileBytes()
{
    std::lock_guard guard(TheStore().mutex);
    return TheStore().cache.Bytes();
}

} // namespace ovantis

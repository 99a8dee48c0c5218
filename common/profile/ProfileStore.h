#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <memory>

namespace ovantis {

class IniDocument;
struct OpenProfileBatch;

using IniSnapshot = std::shared_ptr<const IniDocument>;

// The parsed text of a profile file as it is now: from the cache while the file is
// unchanged on disk, read again when it changed, an empty document when it is missing.
// Inside a batch on the same file, the batch's own state.
IniSnapshot ReadProfileFile(const QString& file);

// Sets one key: under the folder's lock, the file is read afresh, changed and replaced
// in one step. Inside a batch on the same file, only the batch's state changes.
// Returns whether the change was written (or taken into the batch).
bool WriteProfileValue(const QString& file, QStringView section, QStringView key, QStringView value);

// Replaces the whole file with `bytes` made elsewhere (IniFileBuilder), as a batch that
// starts empty and commits would: under the folder's lock, in one step, the file left
// alone on failure. Inside a batch on the same file, the batch takes them as its state.
bool ReplaceProfileFile(const QString& file, const QByteArray& bytes);

// The bytes of the file as the store reads it now, for readers that parse it their own
// way: an open batch's state, else the file's bytes; "" for a missing or unreadable file.
QByteArray ReadProfileBytes(const QString& file);

// Why the last failed write of this thread failed (an errno value: EACCES for a file or
// folder that may not be changed, ENOSPC for a full disk …); 0 after a write that worked.
int LastProfileWriteError();

// How much memory the parsed files kept for later reads hold.
qsizetype CachedProfileBytes();

// Many writes to one file with one replacement of it. While the batch lives, the folder's
// lock is held, every read and write of the file through the store sees the batch's
// state, and the file is replaced once when the batch commits (at the latest when it
// goes). Because the file is read once under the lock, a read-change-write sequence
// inside a batch is one step for every other process. The file ends up exactly as the
// same writes made key by key would leave it.
class ProfileBatch {
public:
    enum class Start {
        FromFile, // the writes go into the file as it is
        Empty     // as if the file were deleted first (an empty batch deletes it)
    };

    explicit ProfileBatch(const QString& file, Start start = Start::FromFile);
    ~ProfileBatch();
    ProfileBatch(const ProfileBatch&) = delete;
    ProfileBatch& operator=(const ProfileBatch&) = delete;

    // Sets a key of the batch's file (the same as WriteProfileValue on it, without
    // looking the file up again).
    bool Put(QStringView section, QStringView key, QStringView value);

    // Makes room for about `characters` more text in `lines` more lines and `sections`
    // more sections.
    void Reserve(qsizetype characters, qsizetype lines, qsizetype sections);

    // Writes the file now and ends the batch; whether the file is as the batch left it.
    bool Commit();

private:
    QString key_;
    OpenProfileBatch* batch_ = nullptr;
    bool open_ = false;
};

} // namespace ovantis

#include "PlaylistWriters.h"

#include "profile/Profile.h"

namespace ovantis {
namespace {

ProfileBatch::Start BatchStart(WriteMode mode)
{
    return mode == WriteMode::ReplaceFile ? ProfileBatch::Start::Empty : ProfileBatch::Start::FromFile;
}

QString Numbered(const char16_t* name, std::size_t number)
{
    return QString::fromUtf16(name) + QString::number(number);
}

} // namespace

bool WritePacketFile(const QString& file, const std::vector<Clip>& clips, WriteMode mode)
{
    ProfileBatch batch(file, BatchStart(mode));
    bool ok = batch.Put(u"main", u"files", QString::number(clips.size()));
    for (std::size_t i = 1; ok && i <= clips.size(); ++i) {
        const QString section = Numbered(u"file", i);
        ok = batch.Put(section, u"path", clips[i - 1].path)
            && batch.Put(section, u"text", clips[i - 1].text);
    }
    return batch.Commit() && ok;
}

bool WriteBrakePacketFile(const QString& file, const QString& mediaFile, const QString& shownTitle,
                          const std::vector<Clip>& parts, WriteMode mode)
{
    ProfileBatch batch(file, BatchStart(mode));
    bool ok = batch.Put(u"main", u"files", u"1")
        && batch.Put(u"file1", u"path", mediaFile)
        && batch.Put(u"file1", u"text", shownTitle)
        && batch.Put(u"main", u"file", mediaFile)
        && batch.Put(u"main", u"brakes", QString::number(parts.size()));
    for (std::size_t k = 1; ok && k <= parts.size(); ++k) {
        const QString section = Numbered(u"brake", k);
        ok = batch.Put(section, u"time", parts[k - 1].time)
            && batch.Put(section, u"text", parts[k - 1].text);
    }
    return batch.Commit() && ok;
}

bool WriteGroupFile(const QString& file, const std::vector<GroupEntry>& entries, WriteMode mode)
{
    ProfileBatch batch(file, BatchStart(mode));
    bool ok = batch.Put(u"main", u"files", QString::number(entries.size()));
    for (std::size_t i = 1; ok && i <= entries.size(); ++i) {
        const QString section = Numbered(u"file", i);
        const GroupEntry& entry = entries[i - 1];
        ok = batch.Put(section, u"path", entry.path)
            && batch.Put(section, u"text", entry.text)
            && batch.Put(section, u"picture", entry.picture);
    }
    return batch.Commit() && ok;
}

} // namespace ovantis

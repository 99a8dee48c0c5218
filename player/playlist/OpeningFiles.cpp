/*
 * Turns dropped files and queued command lines into playlist changes. The media pattern and the
 * extension list come from [types] of the settings file, which is read anew on each call. The
 * pattern filters a folder's listing for "/f" entries. OpenQueuedCommandLines applies its entries
 * in order, so each entry works on what the earlier ones left.
 */
#include "OpeningFiles.h"

#include "startup/CommandLine.h"

#include "numbers/Numbers.h"
#include "paths/Paths.h"
#include "platform/NativeFiles.h"
#include "playlist/PlaylistFiles.h"
#include "profile/Profile.h"
#include "profile/SettingKeys.h"

#include <QDir>

#include <algorithm>

namespace ovantis {
namespace {

bool HasExtension(const QString& path, QLatin1String extension)
{
    // Only the last three characters count, with letter case ignored, so "Song.OVL" is read as a
    // packet.
    return path.right(3).compare(extension, Qt::CaseInsensitive) == 0;
}

} // namespace

namespace {

// The first type always counts, whatever [types] num says.
int MediaTypeCount(const ProfileReader& settings)
{
    return std::max(1, CountWithin(LenientNumber(settings.Get(settings::kTypeCount.section, settings::kTypeCount.key)), 10000));
}

} // namespace

QString BuildMediaPattern(const QString& settingsFile)
{
    // A reader is made for each call, so nothing is kept between calls.
    const ProfileReader settings(settingsFile);
    return MediaTypesPattern(settings, MediaTypeCount(settings));
}

QStringList HandledMediaExtensions(const QString& settingsFile)
{
    const ProfileReader settings(settingsFile);
    return MediaTypes(settings, MediaTypeCount(settings));
}

QStringList FolderMediaFiles(const QString& folder, const QString& pattern)
{
    return ListFolder(LocalPath(folder), {FolderListing::Kind::Files, pattern.split(u';', Qt::SkipEmptyParts), true});
}

bool AddToPlaylist(Playlist& playlist, const QString& path)
{
    if (HasExtension(path, QLatin1String("ovg")))
        return LoadGroupFile(playlist, path);
    if (HasExtension(path, QLatin1String("ovl"))) {
        // At 32767 packets, a further packet is not read at all.
        if (playlist.packets.size() >= std::size_t(INT16_MAX))
            return false;
        if (std::optional<Packet> packet = ReadPacketFile(path))
            playlist.packets.push_back(std::move(*packet));
        // This returns false even when a packet was appended, because only a group counts as
        // replacing the playlist.
        return false;
    }
    if (playlist.packets.empty())
        playlist.packets.push_back(Packet{kLoosePacketTitle, {}, false, {}, {}, {}});
    Packet& last = playlist.packets.back();
    // A clip beyond the 32767th in the last packet is dropped without notice.
    if (last.clips.size() < std::size_t(INT16_MAX))
        last.clips.push_back(Clip{{}, path, path});
    return false;
}

bool OpenQueuedCommandLines(Playlist& playlist, const QStringList& entries, const QString& mediaPattern)
{
    bool replaced = false;
    for (const QString& entry : entries) {
        if (IsFolderCommand(entry)) {
            QString folder = FolderOfCommand(entry);
            // A separator is added so that the names join into paths: "/music" and "a.mid" give
            // "/music/a.mid".
            if (!folder.isEmpty() && !IsPathSeparator(folder.back()))
                folder += u'/';
            QStringList files;
            for (const QString& name : FolderMediaFiles(folder, mediaPattern))
                files << folder + name;
            LoadLooseFiles(playlist, files);
            // This counts as replaced even when the folder holds no media files.
            replaced = true;
        } else if (AddToPlaylist(playlist, entry)) {
            replaced = true;
        }
    }
    return replaced;
}

} // namespace ovantis

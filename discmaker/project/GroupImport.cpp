#include "GroupImport.h"

#include "numbers/Numbers.h"
#include "paths/Paths.h"
#include "playlist/NumberedName.h"
#include "playlist/PlaylistFiles.h"
#include "playlist/PlaylistWriters.h"
#include "profile/Profile.h"

#include <QFileInfo>

#include <algorithm>

namespace ovantis::disc {
namespace {

// The whole path of `path` as read from a file in `folder`; "" stays "".
QString Resolved(const QString& folder, const QString& path)
{
    return path.isEmpty() ? path : LocalPath(JoinPath(folder, path));
}

// The message for a media file that cannot be opened: which of the file or its folder is missing.
QString MissingFileMessage(const QString& path)
{
    const bool folderExists = QFileInfo(QFileInfo(path).absolutePath()).isDir();
    return (folderExists ? QStringLiteral("File not found: ") : QStringLiteral("Path not found: ")) + path;
}

// A built disc names a packet without picture by its bare number, the suite's editors by
// "{No picture}"; neither is a file.
bool IsNoPicture(const QString& picture)
{
    return picture == kNoPicture
        || (!picture.isEmpty()
            && std::all_of(picture.cbegin(), picture.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }));
}

} // namespace

QStringList ImportGroup(const QString& groupFile, DiscProject& project,
                        const std::function<void(const QString& message)>& reportMissing)
{
    QStringList names;
    const QString groupPath = LocalPath(groupFile);
    const QString groupFolder = ExtractFolder(groupPath);
    const ProfileReader group(groupPath);
    const auto packetCount = StrictInteger16(group.Get(u"main", u"files"));
    if (!packetCount || *packetCount < 0)
        return names;
    project.packets.clear();
    project.usedSize = kEmptyProjectSize;
    std::size_t clipsImported = 0;
    for (std::size_t i = 1; i <= std::size_t(*packetCount); ++i) {
        const NumberedName entry(u"file", i);
        DiscPacket packet;
        packet.name = group.Get(entry, u"text");
        if (const QString picture = group.Get(entry, u"picture"); !IsNoPicture(picture))
            packet.picture = Resolved(groupFolder, picture);
        const auto read = ReadPacketFile(Resolved(groupFolder, group.Get(entry, u"path")), PacketView::Plain);
        if (!read || clipsImported + read->clips.size() > kMaxClipsInOneLoad)
            break;
        clipsImported += read->clips.size();
        for (const Clip& clip : read->clips) {
            DiscClip imported{{}, clip.text, Resolved(groupFolder, clip.path), 0};
            const QFileInfo media(imported.file);
            if (media.isFile())
                imported.size = MegabytesOf(std::uintmax_t(media.size()));
            else
                reportMissing(MissingFileMessage(imported.file));
            project.AddToUsedSize(imported.size);
            packet.clips.push_back(std::move(imported));
        }
        names << packet.name;
        project.packets.push_back(std::move(packet));
    }
    return names;
}

} // namespace ovantis::disc

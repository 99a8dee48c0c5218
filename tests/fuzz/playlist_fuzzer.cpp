// The packet and group loaders on any pair of files: the input is split at its first NUL
// into a group file and a packet file that the group may name as p.ovl.
#include "playlist/PlaylistFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

using namespace ovantis;

namespace {

void WriteFile(const QString& path, QByteArrayView bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes.data(), bytes.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir folder;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = bytes.indexOf('\0');
    const QString group = folder.filePath("g.ovg"), packet = folder.filePath("p.ovl");
    WriteFile(group, split < 0 ? bytes : bytes.first(split));
    WriteFile(packet, split < 0 ? QByteArrayView() : bytes.sliced(split + 1));

    Playlist playlist;
    if (LoadPacketFile(playlist, packet)) {
        if (playlist.packetCount() != 1 || playlist.packets[0].clipCount() < 0)
            std::abort();
    }
    if (const auto packets = ReadGroupFile(group)) {
        std::size_t clips = 0;
        for (const Packet& p : *packets) {
            clips += p.clips.size();
            ResolvePacketPath(folder.path() + '/', p.folder, p.isBrake ? p.brakeFile : QString());
        }
        if (clips > kMaxClipsInOneLoad)
            std::abort();
    }
    return 0;
}

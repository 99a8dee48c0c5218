// Times the packet and group files against plain file access measured in the same run:
//   loading a 10,000-clip packet     vs reading the file and splitting it into lines
//   writing that packet (20,001 keys) vs writing the same bytes in one write, both flushed
//                                        to the disk
//   loading a group of 100 packets of 100 clips vs reading and splitting its 101 files
// Each figure is the median of many runs, the work and its baseline taking turns, in time
// passed and in the process's processor time, which waits for the disk and other
// processes on a busy machine do not stretch; loads start from a file the store has not
// cached, as when the player opens it.
#include "playlist/PlaylistFiles.h"
#include "playlist/PlaylistWriters.h"
#include "platform/MemoryTuning.h"

#include "BenchTiming.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace ovantis;
using namespace ovantis::bench;

namespace {

std::vector<Clip> Clips(int count, const QString& prefix)
{
    std::vector<Clip> clips;
    for (int i = 1; i <= count; ++i)
        clips.push_back({{}, QStringLiteral("%1 clip number %2").arg(prefix).arg(i),
                         QStringLiteral("media/%1/clip%2.mid").arg(prefix).arg(i)});
    return clips;
}

} // namespace

int main(int argc, char** argv)
{
    KeepFreedMemoryForReuse();
    QCoreApplication application(argc, argv);
    QTemporaryDir folder;
    const QString packetFile = folder.filePath("big.ovl");
    const std::vector<Clip> clips = Clips(10000, "big");

    WritePacketFile(packetFile, clips, WriteMode::ReplaceFile);
    const QByteArray bytes = ReadWhole(packetFile);
    const QString plainFile = folder.filePath("plain.ovl");
    Playlist playlist;
    const PairedTimes load = MedianPaired([&] { MakeUncached(packetFile); }, [&] { LoadPacketFile(playlist, packetFile); },
                                          [] {}, [&] { ReadAndSplit(packetFile); });
    if (playlist.packets.at(0).clipCount() != 10000)
        return 1;
    // Writing: the writer against the same bytes in one write.
    const PairedTimes write = MedianPaired([] {}, [&] { WritePacketFile(packetFile, clips, WriteMode::ReplaceFile); },
                                           [] {}, [&] { WriteInOneGo(plainFile, bytes); });
    Report("load packet of 10,000 clips", load, 2);
    Report("write packet of 10,000 clips", write, 5);

    // Loading a group of 100 packets of 100 clips.
    std::vector<GroupEntry> entries;
    QStringList files;
    for (int p = 1; p <= 100; ++p) {
        const QString name = QStringLiteral("packet%1.ovl").arg(p);
        WritePacketFile(folder.filePath(name), Clips(100, name), WriteMode::ReplaceFile);
        entries.push_back({name, QStringLiteral("Packet %1").arg(p), QStringLiteral("%1.bmp").arg(p)});
        files << folder.filePath(name);
    }
    const QString groupFile = folder.filePath("big.ovg");
    WriteGroupFile(groupFile, entries, WriteMode::ReplaceFile);
    files << groupFile;
    const PairedTimes group = MedianPaired([&] { for (const QString& f : files) MakeUncached(f); },
                                           [&] { LoadGroupFile(playlist, groupFile); }, [] {},
                                           [&] { for (const QString& f : files) ReadAndSplit(f); });
    if (playlist.packetCount() != 100)
        return 1;
    Report("load group of 100 x 100 clips", group, 3);
    return 0;
}

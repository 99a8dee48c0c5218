// Times the converter against plain file access measured in the same run:
//   exporting a 10,000-clip packet to an m3u list vs reading the packet (its bytes, split
//                                                    into lines) and writing the list's bytes
//   importing that list as a packet               vs reading the list so and writing the
//                                                    packet's bytes
// The list goes to another folder than the packet, so that every relative path is
// rewritten. Each figure is the median of several runs, in time passed and again in the
// process's processor time (steady on a busy machine); the packet is read uncached, as
// when the converter starts.
#include "conversion/Conversions.h"
#include "platform/MemoryTuning.h"
#include "playlist/PlaylistWriters.h"

#include "BenchTiming.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

using namespace ovantis;
using namespace ovantis::bench;
using namespace ovantis::converter;

int main(int argc, char** argv)
{
    KeepFreedMemoryForReuse();
    QCoreApplication application(argc, argv);
    QTemporaryDir folder;
    QDir(folder.path()).mkpath("lists");
    const QString packetFile = folder.filePath("big.ovl"), listFile = folder.filePath("lists/big.m3u");
    const QString importedFile = folder.filePath("imported.ovl");
    std::vector<Clip> clips;
    for (int i = 1; i <= 10000; ++i)
        clips.push_back({{}, QStringLiteral("Clip number %1").arg(i), QStringLiteral("media\\part%1\\clip%2.mid").arg(i % 10).arg(i)});
    if (!WritePacketFile(packetFile, clips, WriteMode::ReplaceFile))
        return 1;

    const ExportOptions options;
    const QString plainList = folder.filePath("lists/plain.m3u"), plainPacket = folder.filePath("plain.ovl");
    QByteArray packetBytes, listBytes, importedBytes;
    for (const Clock clock : {Clock::Wall, Clock::Cpu}) {
        const double exportTime = MedianMilliseconds([&] { MakeUncached(packetFile); },
                                                     [&] { ExportPacketToM3u(packetFile, listFile, options); }, clock);
        packetBytes = ReadWhole(packetFile);
        listBytes = ReadWhole(listFile);
        const double exportBaseline = MedianMilliseconds([] {}, [&] {
            ReadAndSplit(packetFile);
            WriteInOneGo(plainList, listBytes);
        }, clock);

        const double importTime = MedianMilliseconds([] {}, [&] { ImportM3uToPacket(listFile, importedFile); }, clock);
        importedBytes = ReadWhole(importedFile);
        const double importBaseline = MedianMilliseconds([] {}, [&] {
            ReadAndSplit(listFile);
            WriteInOneGo(plainPacket, importedBytes);
        }, clock);

        const bool wall = clock == Clock::Wall;
        Report(wall ? "export 10,000 clips to m3u" : "  the same in processor time", exportTime, exportBaseline, 3);
        Report(wall ? "import 10,000 clips from m3u" : "  the same in processor time", importTime, importBaseline, 3);
    }
    if (importedBytes.size() < packetBytes.size() || !listBytes.contains("..\\media\\part1\\clip1.mid"))
        return 1; // the conversions did not do their work
    return 0;
}

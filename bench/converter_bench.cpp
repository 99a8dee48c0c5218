// Times the converter against plain file access measured in the same run:
//   exporting a 10,000-clip packet to an m3u list vs reading the packet (its bytes, split
//                                                    into lines) and writing the list's bytes
//   importing that list as a packet               vs reading the list so and writing the
//                                                    packet's bytes
//   renaming the clip files of packets of 10,000 and 32,767 clips after their titles
//                                                 vs renaming the same files in a plain loop
// The list goes to another folder than the packet, so that every relative path is
// rewritten. Each figure is the median of many runs, the work and its baseline taking
// turns, in time passed and in the process's processor time (steadier on a busy machine);
// the packet is read uncached, as when the converter starts.
#include "conversion/Conversions.h"
#include "platform/MemoryTuning.h"
#include "playlist/PlaylistWriters.h"

#include "BenchTiming.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace ovantis;
using namespace ovantis::bench;
using namespace ovantis::converter;

namespace {

// Exports a packet of `count` clips, each its own file in a subfolder, with renaming after
// the titles, against a loop that renames the same files to the same names. Once each
// (a rename cannot be repeated on the same files), in time passed.
bool ReportRenames(const QString& root, int count)
{
    QDir().mkpath(root + "/clips");
    QDir().mkpath(root + "/plain");
    std::vector<Clip> clips;
    clips.reserve(std::size_t(count));
    for (int i = 1; i <= count; ++i) {
        const QString name = QStringLiteral("%1.mid").arg(i);
        for (const QString& folder : {QStringLiteral("/clips/"), QStringLiteral("/plain/")}) {
            QFile file(root + folder + name);
            if (!file.open(QIODevice::WriteOnly))
                return false;
        }
        // Every tenth clip names the file of the clip before it again.
        const int named = i % 10 == 0 ? i - 1 : i;
        clips.push_back({{}, QStringLiteral("Title %1.mid").arg(named), QStringLiteral("clips/%1.mid").arg(named)});
    }
    const QString packetFile = root + "/p.ovl";
    if (!WritePacketFile(packetFile, clips, WriteMode::ReplaceFile))
        return false;

    double wall = NowMilliseconds(Clock::Wall), cpu = NowMilliseconds(Clock::Cpu);
    const Outcome outcome = ExportPacketToM3u(packetFile, root + "/renamed.m3u", ExportOptions{true, M3uForm::Extended});
    const double renamingWall = NowMilliseconds(Clock::Wall) - wall, renamingCpu = NowMilliseconds(Clock::Cpu) - cpu;
    wall = NowMilliseconds(Clock::Wall);
    cpu = NowMilliseconds(Clock::Cpu);
    for (int i = 1; i <= count; ++i)
        if (i % 10 != 0)
            QFile::rename(root + QStringLiteral("/plain/%1.mid").arg(i), root + QStringLiteral("/plain/Title %1.mid").arg(i));
    const double plainWall = NowMilliseconds(Clock::Wall) - wall, plainCpu = NowMilliseconds(Clock::Cpu) - cpu;

    const int distinct = count - count / 10;
    char what[64];
    std::snprintf(what, sizeof what, "export %d clips renaming %d files", count, distinct);
    Report(what, renamingWall, plainWall, 3);
    Report("  the same in processor time", renamingCpu, plainCpu, 3);
    return outcome.Succeeded() && outcome.renamed == distinct && QFileInfo::exists(root + "/clips/Title 1.mid");
}

} // namespace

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
    // A first run of each makes the files the baselines copy.
    ExportPacketToM3u(packetFile, listFile, options);
    ImportM3uToPacket(listFile, importedFile);
    const QByteArray packetBytes = ReadWhole(packetFile), listBytes = ReadWhole(listFile);
    const QByteArray importedBytes = ReadWhole(importedFile);
    const PairedTimes exporting = MedianPaired([&] { MakeUncached(packetFile); },
                                               [&] { ExportPacketToM3u(packetFile, listFile, options); }, [] {}, [&] {
                                                   ReadAndSplit(packetFile);
                                                   WriteInOneGo(plainList, listBytes);
                                               });
    const PairedTimes importing = MedianPaired([] {}, [&] { ImportM3uToPacket(listFile, importedFile); }, [] {}, [&] {
        ReadAndSplit(listFile);
        WriteInOneGo(plainPacket, importedBytes);
    });
    // Each measure in time passed, then in processor time, one line each.
    Report("export 10,000 clips to m3u", exporting, 3);
    Report("import 10,000 clips from m3u", importing, 3);

    for (const int count : {10000, 32767})
        if (!ReportRenames(folder.filePath(QStringLiteral("renames%1").arg(count)), count))
            return 1;
    if (importedBytes.size() < packetBytes.size() || !listBytes.contains("..\\media\\part1\\clip1.mid"))
        return 1; // the conversions did not do their work
    return 0;
}

/*
 * Builds a disc layout in two phases: PlanLayout lists every file of the disc by index, copies
 * with a source and written files without, and Run copies the sourced entries through
 * LayoutStaging and writes each packet file and the group file into staging paths before Place
 * puts them in the target. Progress counts the bytes of sourced files, measured before copying.
 * Files that fail to copy, to be written or to be placed all end up in the report's skipped list.
 */
#include "DiscBuild.h"

#include "InstallerPackage.h"
#include "LayoutStaging.h"
#include "paths/Paths.h"
#include "playlist/PlaylistWriters.h"
#include "platform/NativeFileName.h"

#include <QFile>

#include <filesystem>
#include <system_error>

namespace ovantis::disc {
namespace {

const QString kBrakeClipText = QStringLiteral("brake (Use !Ovantis! 3.1 and later)");

std::uintmax_t SizeOf(const QString& path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(EncodeFileName(path).toStdString(), error);
    // A missing or unreadable source counts as 0 bytes and adds nothing to the total; its failure
    // shows when it is staged.
    return error ? 0 : size;
}

// A source as this system opens it: written with '\' or '/', relative ones taken as they come.
QString SourcePath(const QString& path)
{
    // An empty path, the mark of a file to be written, stays empty instead of going through
    // LocalPath.
    return path.isEmpty() ? path : LocalPath(path);
}

// Where each file of the layout lies in the list handed to the staging.
struct PacketPlan {
    // firstCopy to endOfCopies is a half-open range into LayoutPlan::files, the picture included;
    // packetFile equals endOfCopies, since the packet file is added right after the copies.
    std::size_t firstCopy = 0;
    std::size_t endOfCopies = 0;
    std::size_t packetFile = 0;
    QStringList storedNames; // the media copies as the packet file names them ("2\3.mp3")
};

struct LayoutPlan {
    std::vector<LayoutFile> files;
    std::size_t endOfSystemFiles = 0;
    std::vector<PacketPlan> packets;
    std::size_t groupFile = 0;
};

LayoutPlan PlanLayout(const DiscProject& project, const QString& program, const QString& installer)
{
    LayoutPlan plan;
    const QString autorun = program + QStringLiteral("autorun/");
    plan.files = {{{}, QStringLiteral("autorun.ico"), autorun + QStringLiteral("autorun.ico")},
                  {{}, QStringLiteral("autorun.inf"), autorun + QStringLiteral("autorun.inf")},
                  {{}, QStringLiteral("run"), autorun + QStringLiteral("run")},
                  {{}, QStringLiteral("autorun"), autorun + QStringLiteral("run")}};
    if (!installer.isEmpty())
        plan.files.push_back({{}, QStringLiteral("setup.deb"), installer});
    // With an installer the system files are 0 to 4 and endOfSystemFiles is 5; a first packet with
    // a picture and three clips then takes 5 for clips/1.png, 6 to 8 for its copies in clips/1 and
    // 9 for clips/1.ovl, so firstCopy is 5 and endOfCopies and packetFile are 9.
    plan.endOfSystemFiles = plan.files.size();
    const QString clips = QStringLiteral("clips");
    for (std::size_t i = 1; i <= project.packets.size(); ++i) {
        const DiscPacket& packet = project.packets[i - 1];
        const QString n = QString::number(i);
        const QString folder = clips + u'/' + n;
        PacketPlan packetPlan;
        packetPlan.firstCopy = plan.files.size();
        if (!packet.picture.isEmpty())
            plan.files.push_back({clips, n + FileExtension(packet.picture), SourcePath(packet.picture)});
        // A brake packet has one media copy, clips/n/brake plus the extension, shared by all its
        // parts; other packets get one copy per clip, numbered from 1.
        if (packet.brake) {
            const QString name = QStringLiteral("brake") + FileExtension(packet.file);
            plan.files.push_back({folder, name, SourcePath(packet.file)});
            packetPlan.storedNames << n + u'\\' + name;
        } else {
            for (std::size_t j = 1; j <= packet.clips.size(); ++j) {
                const QString name = QString::number(j) + FileExtension(packet.clips[j - 1].file);
                plan.files.push_back({folder, name, SourcePath(packet.clips[j - 1].file)});
                packetPlan.storedNames << n + u'\\' + name;
            }
        }
        packetPlan.endOfCopies = plan.files.size();
        packetPlan.packetFile = plan.files.size();
        // Packet and group files have no source: Run writes them instead of copying.
        plan.files.push_back({clips, n + QStringLiteral(".ovl"), {}});
        plan.packets.push_back(std::move(packetPlan));
    }
    plan.groupFile = plan.files.size();
    plan.files.push_back({clips, QStringLiteral("run.ovg"), {}});
    return plan;
}

bool WritePacket(const DiscPacket& packet, const PacketPlan& plan, const QString& file)
{
    if (packet.brake) {
        // The single brake copy's stored name, which PlanLayout always adds.
        const QString media = plan.storedNames.value(0);
        std::vector<Clip> parts;
        for (const DiscClip& part : packet.clips)
            parts.push_back({part.time, part.name, {}});
        return WriteBrakePacketFile(file, {media, media, kBrakeClipText}, parts, WriteMode::ReplaceFile);
    }
    std::vector<Clip> clips;
    for (std::size_t j = 0; j < packet.clips.size(); ++j)
        clips.push_back({{}, packet.clips[j].name, plan.storedNames.value(qsizetype(j))});
    return WritePacketFile(file, clips, WriteMode::ReplaceFile);
}

} // namespace

QString WithTrailingSeparator(const QString& path)
{
    if (!path.isEmpty() && IsPathSeparator(path.back()))
        return path;
    // Worked: D:\out becomes D:\out\, a\b/c becomes a\b/c/, and an empty path becomes /.
    const bool windowsStyle = path.contains(u'\\') && !path.contains(u'/');
    return path + (windowsStyle ? u'\\' : u'/');
}

QString FileExtension(const QString& path)
{
    qsizetype nameStart = path.size();
    while (nameStart > 0 && !IsPathSeparator(path[nameStart - 1]))
        --nameStart;
    // The dot is looked for only in the last name: for dir.v2/file the dot lies before nameStart
    // and the result is empty; for .hidden the dot at nameStart gives .hidden.
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot >= nameStart ? path.mid(dot) : QString();
}

DiscBuild::DiscBuild(DiscProject project, const QString& targetFolder, const QString& programFolder,
                     std::int16_t uiLanguage)
    : project_(std::move(project))
    , target_(WithTrailingSeparator(LocalPath(WithTrailingSeparator(targetFolder))))
    , program_(WithTrailingSeparator(programFolder))
    , texts_(BuildTextsFor(uiLanguage))
{
}

void DiscBuild::Log(const QString& line)
{
    if (events_.log)
        events_.log(line);
}

void DiscBuild::Advance(std::uintmax_t bytes)
{
    if (bytes == 0)
        return;
    bytesDone_ += bytes;
    if (events_.progress)
        events_.progress(bytesDone_, bytesInAll_);
}

BuildReport DiscBuild::Run(const BuildEvents& events)
{
    events_ = events;
    report_ = {};
    const QString installer = FindInstallerPackage(program_);
    report_.installerMissing = installer.isEmpty();
    const LayoutPlan plan = PlanLayout(project_, program_, installer);
    bytesDone_ = 0;
    bytesInAll_ = 0;
    // Written files add nothing; the launcher is counted twice because it is copied twice.
    for (const LayoutFile& file : plan.files)
        bytesInAll_ += file.source.isEmpty() ? 0 : SizeOf(file.source);
    if (events_.progress)
        events_.progress(0, bytesInAll_);

    std::vector<std::uintmax_t> arrivedBytes(plan.files.size(), 0);
    LayoutStaging staging(target_, plan.files);
    // A busy target is refused before Prepare, so nothing in it is created or changed.
    if (staging.IsBusy()) {
        report_.targetBusy = true;
        Log(texts_.targetBusy + target_);
        return report_;
    }
    const auto stopped = [this] { return events_.stopped && events_.stopped(); };
    staging.Prepare();
    Log(texts_.createDirectory);

    const auto copy = [&](std::size_t index) {
        const LayoutFile& file = plan.files[index];
        const std::uintmax_t size = SizeOf(file.source);
        std::uintmax_t arrived = 0;
        // A stop before staging leaves the file neither counted nor listed as skipped.
        if (stopped())
            return;
        const auto result = staging.Stage(
            index,
            [&](std::uintmax_t bytes) {
                arrived += bytes;
                Advance(bytes);
            },
            stopped);
        if (result == LayoutStaging::Staged::Failed) {
            report_.skipped << (file.source.isEmpty() ? staging.TargetPath(index) : file.source);
            // Bytes that never arrived are still advanced so progress reaches the total: 40 of 100
            // arrived gives 60 more.
            Advance(size > arrived ? size - arrived : 0);
            return;
        }
        // A file already in place counts as copied at its full size without bytes moving.
        if (result == LayoutStaging::Staged::AlreadyInPlace) {
            arrived = size;
            Advance(size);
        }
        ++report_.filesCopied;
        report_.bytesCopied += arrived;
        arrivedBytes[index] = arrived;
    };
    const auto write = [&](std::size_t index, const std::function<bool(const QString&)>& writer) {
        const QString path = staging.StagingPath(index);
        // No staging path counts as a failed write; Written hears the outcome either way.
        const bool written = !path.isEmpty() && writer(path);
        staging.Written(index, written);
        if (!written)
            report_.skipped << staging.TargetPath(index);
    };

    for (std::size_t index = 0; index < plan.endOfSystemFiles; ++index)
        copy(index);
    Log(texts_.copySystemFiles);

    std::vector<GroupEntry> entries;
    for (std::size_t i = 1; i <= project_.packets.size(); ++i) {
        const DiscPacket& packet = project_.packets[i - 1];
        const PacketPlan& packetPlan = plan.packets[i - 1];
        entries.push_back({QStringLiteral("..\\clips\\") + QString::number(i) + QStringLiteral(".ovl"), packet.name,
                           QString::number(i) + FileExtension(packet.picture)});
        for (std::size_t index = packetPlan.firstCopy; index < packetPlan.endOfCopies; ++index)
            copy(index);
        // The packet file is written after its copies, from the stored names the plan gave them.
        write(packetPlan.packetFile, [&](const QString& path) { return WritePacket(packet, packetPlan, path); });
        Log(texts_.copyPacket + QString::number(i));
    }
    // The group file goes last, once every packet's entry is collected.
    write(plan.groupFile, [&](const QString& path) { return WriteGroupFile(path, entries, WriteMode::ReplaceFile); });

    // A stop anywhere before this returns without calling Place, so nothing is put in place.
    if (stopped()) {
        report_.stopped = true;
        Log(texts_.stopped);
        return report_;
    }
    QStringList kept;
    // Place returns the indices it could not put in place; a copied one is taken back out of the
    // counts, while written files were never counted.
    for (const std::size_t index : staging.Place()) {
        report_.skipped << staging.TargetPath(index);
        if (const QString path = staging.KeptPath(index); !path.isEmpty())
            kept << path;
        if (!plan.files[index].source.isEmpty()) {
            --report_.filesCopied;
            report_.bytesCopied -= arrivedBytes[index];
        }
    }

    Log(texts_.done);
    if (report_.installerMissing)
        Log(texts_.noInstaller);
    for (const QString& file : report_.skipped)
        Log(texts_.notCopied + file);
    for (const QString& file : kept)
        Log(texts_.keptAt + file);
    return report_;
}

} // namespace ovantis::disc

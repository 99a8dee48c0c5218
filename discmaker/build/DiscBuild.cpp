#include "DiscBuild.h"

#include "paths/Paths.h"
#include "playlist/PlaylistWriters.h"

#include <QDir>
#include <QFile>

#include <filesystem>
#include <system_error>

namespace ovantis::disc {
namespace {

const QString kBrakeClipText = QStringLiteral("brake (Use !Ovantis! 3.1 and later)");

std::filesystem::path FsPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

std::uintmax_t SizeOf(const QString& path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(FsPath(path), error);
    return error ? 0 : size;
}

// The media copies of packet `number` (1-based) with the names the packet file gives them.
struct PacketLayout {
    std::vector<std::pair<QString, QString>> copies; // source, name inside clips/
    QString pictureName;                             // the group's picture value
};

PacketLayout LayoutOf(const DiscPacket& packet, std::size_t number)
{
    PacketLayout layout;
    const QString n = QString::number(number);
    const QString pictureExtension = FileExtension(packet.picture);
    layout.pictureName = n + pictureExtension;
    if (!packet.picture.isEmpty())
        layout.copies.emplace_back(packet.picture, layout.pictureName);
    if (packet.brake) {
        layout.copies.emplace_back(packet.file, n + QStringLiteral("/brake") + FileExtension(packet.file));
    } else {
        for (std::size_t j = 1; j <= packet.clips.size(); ++j) {
            const DiscClip& clip = packet.clips[j - 1];
            layout.copies.emplace_back(clip.file, n + u'/' + QString::number(j) + FileExtension(clip.file));
        }
    }
    return layout;
}

// A name inside clips/ as the suite's files write it, with '\' between folder and file.
QString StoredName(QString name)
{
    return name.replace(u'/', u'\\');
}

} // namespace

QString WithTrailingSeparator(const QString& path)
{
    if (!path.isEmpty() && IsPathSeparator(path.back()))
        return path;
    const bool windowsStyle = path.contains(u'\\') && !path.contains(u'/');
    return path + (windowsStyle ? u'\\' : u'/');
}

QString FileExtension(const QString& path)
{
    qsizetype nameStart = path.size();
    while (nameStart > 0 && !IsPathSeparator(path[nameStart - 1]))
        --nameStart;
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot >= nameStart ? path.mid(dot) : QString();
}

DiscBuild::DiscBuild(const DiscProject& project, const QString& targetFolder, const QString& programFolder,
                     std::int16_t uiLanguage)
    : project_(project)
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

void DiscBuild::CopyFiles(const std::vector<Copy>& copies)
{
    for (const Copy& copy : copies) {
        const std::uintmax_t size = SizeOf(copy.source);
        std::error_code error;
        const bool copied = !copy.source.isEmpty()
            && std::filesystem::copy_file(FsPath(copy.source), FsPath(copy.target),
                                          std::filesystem::copy_options::overwrite_existing, error)
            && !error;
        if (copied) {
            ++report_.filesCopied;
            report_.bytesCopied += size;
            if (events_.progress)
                events_.progress(report_.bytesCopied, bytesInAll_);
        } else {
            report_.skipped << (copy.source.isEmpty() ? copy.target : copy.source);
        }
    }
}

void DiscBuild::WritePacket(std::size_t number)
{
    const DiscPacket& packet = project_.packets[number - 1];
    const PacketLayout layout = LayoutOf(packet, number);
    std::vector<Copy> copies;
    for (const auto& [source, name] : layout.copies)
        copies.push_back({source, target_ + QStringLiteral("clips/") + name});
    CopyFiles(copies);

    const QString packetFile = target_ + QStringLiteral("clips/") + QString::number(number) + QStringLiteral(".ovl");
    bool written = false;
    if (packet.brake) {
        const QString media = StoredName(layout.copies.back().second);
        std::vector<Clip> parts;
        for (const DiscClip& part : packet.clips)
            parts.push_back({part.time, part.name, {}});
        written = WriteBrakePacketFile(packetFile, {media, media, kBrakeClipText}, parts, WriteMode::ReplaceFile);
    } else {
        std::vector<Clip> clips;
        const std::size_t firstClip = layout.copies.size() - packet.clips.size();
        for (std::size_t j = 0; j < packet.clips.size(); ++j)
            clips.push_back({{}, packet.clips[j].name, StoredName(layout.copies[firstClip + j].second)});
        written = WritePacketFile(packetFile, clips, WriteMode::ReplaceFile);
    }
    if (!written)
        report_.skipped << packetFile;
}

BuildReport DiscBuild::Run(const BuildEvents& events)
{
    events_ = events;
    report_ = {};
    const QString clips = target_ + QStringLiteral("clips/");
    const std::vector<Copy> systemFiles{
        {program_ + QStringLiteral("autorun/autorun.ico"), target_ + QStringLiteral("autorun.ico")},
        {program_ + QStringLiteral("autorun/autorun.inf"), target_ + QStringLiteral("autorun.inf")},
        {program_ + QStringLiteral("autorun/run"), target_ + QStringLiteral("run")},
        {program_ + QStringLiteral("autorun/run"), target_ + QStringLiteral("autorun")},
        {program_ + QStringLiteral("setup/ovantis.deb"), target_ + QStringLiteral("setup.deb")},
    };
    bytesInAll_ = 0;
    for (const Copy& copy : systemFiles)
        bytesInAll_ += SizeOf(copy.source);
    for (std::size_t i = 1; i <= project_.packets.size(); ++i)
        for (const auto& copy : LayoutOf(project_.packets[i - 1], i).copies)
            bytesInAll_ += SizeOf(copy.first);
    if (events_.progress)
        events_.progress(0, bytesInAll_);

    QDir().mkpath(clips);
    for (std::size_t i = 1; i <= project_.packets.size(); ++i)
        QDir().mkpath(clips + QString::number(i));
    Log(texts_.createDirectory);

    CopyFiles(systemFiles);
    Log(texts_.copySystemFiles);

    std::vector<GroupEntry> entries;
    for (std::size_t i = 1; i <= project_.packets.size(); ++i) {
        const DiscPacket& packet = project_.packets[i - 1];
        entries.push_back({QStringLiteral("..\\clips\\") + QString::number(i) + QStringLiteral(".ovl"), packet.name,
                           QString::number(i) + FileExtension(packet.picture)});
        WritePacket(i);
        Log(texts_.copyPacket + QString::number(i));
    }
    if (!WriteGroupFile(clips + QStringLiteral("run.ovg"), entries, WriteMode::ReplaceFile))
        report_.skipped << clips + QStringLiteral("run.ovg");

    Log(texts_.done);
    for (const QString& file : report_.skipped)
        Log(texts_.notCopied + file);
    return report_;
}

} // namespace ovantis::disc

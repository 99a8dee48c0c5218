/*
 * Carries out the contents page's edits on a DiscProject and provides the helpers the page uses
 * around them. Each method checks its packet and clip indices first and does nothing, returns
 * false or returns nothing when they are out of range, so the page can pass its list rows
 * directly. Adding or removing a plain clip changes usedSize by the size stored in the clip. A
 * split packet's media file is measured again from disk both when the packet is added and when it
 * is removed.
 */
#include "ContentsEditor.h"

#include "numbers/Numbers.h"

#include <QFileInfo>

#include <utility>

namespace ovantis::disc {
namespace {

template <typename Items>
std::optional<std::size_t> Swap(Items& items, std::size_t index, int direction)
{
    // This refuses an index past the end, moving the first item up (-1) and moving the last item
    // down (+1). For items {a,b,c}, index 1 with +1 gives {a,c,b} and returns 2.
    if (index >= items.size() || (direction < 0 && index == 0) || (direction > 0 && index + 1 >= items.size()))
        return std::nullopt;
    const std::size_t other = direction < 0 ? index - 1 : index + 1;
    std::swap(items[index], items[other]);
    return other;
}

} // namespace

std::optional<double> ReadPosition(const QString& text)
{
    QString normalised = text.trimmed();
    normalised.replace(u',', u'.');
    bool isNumber = false;
    const double position = normalised.toDouble(&isNumber);
    return isNumber ? std::optional(position) : std::nullopt;
}

std::optional<PreviewClip> PreviewOf(const DiscProject& project, std::size_t packet, std::size_t clip)
{
    if (packet >= project.packets.size() || clip >= project.packets[packet].clips.size())
        return std::nullopt;
    const DiscPacket& owner = project.packets[packet];
    // A split packet's parts have no file of their own, and their time text holds the position
    // typed in AddPart, so the preview opens the packet's file at that position.
    if (owner.brake)
        return PreviewClip{owner.file, LenientNumber(owner.clips[clip].time)};
    return PreviewClip{owner.clips[clip].file, 0};
}

double FileMegabytes(const QString& file)
{
    const QFileInfo info(file);
    // MegabytesOf converts the byte count; a missing path or a folder counts as 0.
    return info.isFile() ? MegabytesOf(std::uintmax_t(info.size())) : 0.0;
}

bool ContentsEditor::AddPacket(const QString& name, bool split, const QString& mediaFile)
{
    // These checks come before anything is counted, so a refused packet leaves usedSize untouched.
    if (name.isEmpty() || (split && mediaFile.isEmpty()))
        return false;
    DiscPacket packet;
    packet.name = name;
    if (split) {
        packet.brake = true;
        packet.file = mediaFile;
        // The whole media file is counted once here, and the parts added to it later count
        // nothing.
        project_.AddToUsedSize(FileMegabytes(mediaFile));
    }
    project_.packets.push_back(std::move(packet));
    return true;
}

void ContentsEditor::RemovePacket(std::size_t packet)
{
    if (packet >= project_.packets.size())
        return;
    const DiscPacket& removed = project_.packets[packet];
    // The sizes come off before the erase, while removed still refers to the packet.
    for (const DiscClip& clip : removed.clips)
        project_.AddToUsedSize(-clip.size);
    if (removed.brake)
        project_.AddToUsedSize(-FileMegabytes(removed.file));
    project_.packets.erase(project_.packets.begin() + std::ptrdiff_t(packet));
}

std::optional<std::size_t> ContentsEditor::MovePacket(std::size_t packet, int direction)
{
    return Swap(project_.packets, packet, direction);
}

bool ContentsEditor::AddClip(std::size_t packet, const QString& file, const QString& name)
{
    // Split packets take their entries through AddPart instead.
    if (packet >= project_.packets.size() || project_.packets[packet].brake || file.isEmpty() || name.isEmpty())
        return false;
    const double size = FileMegabytes(file);
    // The first field, the time, stays empty for a plain clip.
    project_.packets[packet].clips.push_back({{}, name, file, size});
    project_.AddToUsedSize(size);
    return true;
}

bool ContentsEditor::AddPart(std::size_t packet, const QString& position, const QString& name)
{
    const auto at = ReadPosition(position);
    // A position of exactly 0 is refused, as is text that is not a number.
    if (packet >= project_.packets.size() || !project_.packets[packet].brake || !at || *at == 0 || name.isEmpty())
        return false;
    // The position is stored as text in NumberToText's form, and the size as 0.
    project_.packets[packet].clips.push_back({NumberToText(*at), name, {}, 0});
    return true;
}

void ContentsEditor::RemoveClip(std::size_t packet, std::size_t clip)
{
    if (packet >= project_.packets.size() || clip >= project_.packets[packet].clips.size())
        return;
    auto& clips = project_.packets[packet].clips;
    // Only the clip's own recorded size comes off, which is 0 for a part.
    project_.AddToUsedSize(-clips[clip].size);
    clips.erase(clips.begin() + std::ptrdiff_t(clip));
}

std::optional<std::size_t> ContentsEditor::MoveClip(std::size_t packet, std::size_t clip, int direction)
{
    // The parts of a split packet keep their order; moving them is refused.
    if (packet >= project_.packets.size() || project_.packets[packet].brake)
        return std::nullopt;
    return Swap(project_.packets[packet].clips, clip, direction);
}

QString ContentsEditor::LastPartTime(std::size_t packet) const
{
    if (packet >= project_.packets.size() || project_.packets[packet].clips.empty())
        return {};
    // This is the last part in list order; an empty packet gives empty text.
    return project_.packets[packet].clips.back().time;
}

} // namespace ovantis::disc

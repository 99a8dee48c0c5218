#pragma once

#include "project/DiscProject.h"

#include <QString>

#include <optional>

namespace ovantis::disc {

// The edits of the contents page on a project, keeping its used size in step. Packets and
// clips are numbered from 0 here, as the page's lists number them.
class ContentsEditor {
public:
    explicit ContentsEditor(DiscProject& project) : project_(project) {}

    // A packet at the end. A split packet divides `mediaFile`, whose length is counted once;
    // without a name, or a split packet without its file, nothing is added.
    bool AddPacket(const QString& name, bool split, const QString& mediaFile = {});
    // Takes the packet's clips (and a split packet's file) off the used size, then the packet.
    void RemovePacket(std::size_t packet);
    // Swaps the packet with the one above (-1) or below (+1); its new place, or nothing
    // when it is first or last already.
    std::optional<std::size_t> MovePacket(std::size_t packet, int direction);

    // A clip of `file` named `name` at the end of a plain packet, its length counted; a
    // cancelled file or an empty name adds nothing.
    bool AddClip(std::size_t packet, const QString& file, const QString& name);
    // A part of a split packet starting at the position typed as `position` (a decimal
    // number, 0 and non-numbers refused); parts record no size of their own.
    bool AddPart(std::size_t packet, const QString& position, const QString& name);
    void RemoveClip(std::size_t packet, std::size_t clip);
    std::optional<std::size_t> MoveClip(std::size_t packet, std::size_t clip, int direction);

    // The time of a split packet's last part, the bound its next position prompt shows.
    QString LastPartTime(std::size_t packet) const;

private:
    DiscProject& project_;
};

// What the preview plays for a clip of the project: its file from the start, or for a
// part of a split packet the packet's file from the part's position. Nothing when the
// numbers name no clip.
struct PreviewClip {
    QString file;
    double start = 0;
};
std::optional<PreviewClip> PreviewOf(const DiscProject& project, std::size_t packet, std::size_t clip);

// A position typed by the user: a decimal number with a point or a comma.
std::optional<double> ReadPosition(const QString& text);

// The megabytes a file accounts for now; 0 when it cannot be read.
double FileMegabytes(const QString& file);

} // namespace ovantis::disc

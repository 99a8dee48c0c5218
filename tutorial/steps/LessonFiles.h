#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace ovantis::tutorial {

// The folder into which the disc builder lesson builds its disc, "temp" of `folder`.
QString DiscLessonFolder(const QString& folder);

// Creates that folder; an existing folder or a failure is ignored.
void CreateDiscLessonFolder(const QString& folder);

// The title of the second clip of the first packet that the build wrote ("" while none).
QString SecondTitleOfBuiltPacket(const QString& folder);

// Removes the files and folders that the lesson's build makes, by name and in order; every
// failure is ignored, so a folder still holding anything else stays.
void CleanUpDiscLessonFolder(const QString& folder);

// The user's file-type defaults as they stand before the options lesson, whose "Ok" gives
// the listed types to the player: put back at the lesson's end, so that a lesson changes
// no association of the user's.
class FileTypeDefaults {
public:
    static FileTypeDefaults Take();
    void PutBack() const;

private:
    std::optional<QByteArray> text_; // nothing: the user had no list
};

} // namespace ovantis::tutorial

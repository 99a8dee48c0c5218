#pragma once

#include <QString>

namespace ovantis::tutorial {

// The folder below the program folder into which the disc builder lesson builds its disc.
QString DiscLessonFolder(const QString& programFolder);

// Creates that folder; an existing folder or a failure is ignored.
void CreateDiscLessonFolder(const QString& programFolder);

// The title of the second clip of the first packet that the build wrote ("" while none).
QString SecondTitleOfBuiltPacket(const QString& programFolder);

// Removes the files and folders that the lesson's build makes, by name and in order; every
// failure is ignored, so a folder still holding anything else stays.
void CleanUpDiscLessonFolder(const QString& programFolder);

} // namespace ovantis::tutorial

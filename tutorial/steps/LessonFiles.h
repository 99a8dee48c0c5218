#pragma once

#include <QString>

namespace ovantis::tutorial {

// The folder into which the disc builder lesson builds its disc, "temp" of `folder`.
QString DiscLessonFolder(const QString& folder);

// Creates that folder; an existing folder or a failure is ignored.
void CreateDiscLessonFolder(const QString& folder);

// The title of the second clip of the first packet that the build wrote ("" while none).
QString SecondTitleOfBuiltPacket(const QString& folder);

} // namespace ovantis::tutorial

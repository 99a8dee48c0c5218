#pragma once

#include "Playlist.h"

#include <QString>

#include <vector>

namespace ovantis {

enum class WriteMode {
    ReplaceFile, // an existing file of that name is deleted first (the editors)
    IntoExisting // the keys go into the file as found (the disc builder, the converter)
};

// [main] files, then [file i] path and text for each clip.
bool WritePacketFile(const QString& file, const std::vector<Clip>& clips, WriteMode mode);
// The same from views of text that the caller keeps (an editor's "path{}title" lines).
struct ClipView {
    QStringView path;
    QStringView text;
};
bool WritePacketFile(const QString& file, const std::vector<ClipView>& clips, WriteMode mode);

// [main] files = 1, [file1] path and text (the one-clip view that plain readers list),
// [main] file (the file that is split) and brakes, then [brake k] time and text.
struct BrakeHeader {
    QString mediaFile; // [main] file
    QString file1Path;
    QString file1Text;
};
bool WriteBrakePacketFile(const QString& file, const BrakeHeader& header, const std::vector<Clip>& parts,
                          WriteMode mode);

struct GroupEntry {
    QString path;
    QString text;
    QString picture;
};

// [main] files, then [file i] path, text and picture for each entry.
bool WriteGroupFile(const QString& file, const std::vector<GroupEntry>& entries, WriteMode mode);

// The picture value of a group entry without a picture.
inline const QString kNoPicture = QStringLiteral("{No picture}");

} // namespace ovantis

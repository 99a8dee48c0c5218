#pragma once

#include "BuildTexts.h"
#include "project/DiscProject.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace ovantis::disc {

// `path` ending in a separator: the one it already uses ('\' for "D:\out"), else '/'.
QString WithTrailingSeparator(const QString& path);

// The extension of a file's name, dot included (".mp3"); "" when the name has no dot.
QString FileExtension(const QString& path);

struct BuildReport {
    std::uintmax_t filesCopied = 0;
    std::uintmax_t bytesCopied = 0;
    QStringList skipped; // files that could not be copied or written, in build order
    bool Complete() const { return skipped.isEmpty(); }
};

struct BuildEvents {
    std::function<void(const QString& line)> log;
    std::function<void(std::uintmax_t bytesCopied, std::uintmax_t bytesInAll)> progress;
};

// Writes the disc layout of a project into a target folder: the folders clips and
// clips/i, the installation's autorun files, launcher (as run and autorun) and installer,
// then for each packet its picture, its media copies and its packet file, and last the
// group file clips/run.ovg. Media are copied by the kernel; group and packet files are
// written whole, replacing files of an earlier build. A step that fails is passed over and
// its file named after the last log line.
class DiscBuild {
public:
    DiscBuild(const DiscProject& project, const QString& targetFolder, const QString& programFolder,
              std::int16_t uiLanguage);
    BuildReport Run(const BuildEvents& events);

private:
    struct Copy {
        QString source;
        QString target;
    };
    void CopyFiles(const std::vector<Copy>& copies);
    void WritePacket(std::size_t number);
    void Log(const QString& line);

    const DiscProject& project_;
    QString target_;  // ends with '/'
    QString program_; // ends with '/'
    const BuildTexts& texts_;
    BuildEvents events_;
    BuildReport report_;
    std::uintmax_t bytesInAll_ = 0;
};

} // namespace ovantis::disc

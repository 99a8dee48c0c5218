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
    std::uintmax_t filesCopied = 0; // files of the layout that arrived, written ones not counted
    std::uintmax_t bytesCopied = 0;
    QStringList skipped; // files that could not be copied or written, in build order
    bool installerMissing = false; // the disc was built without the suite's installer
    bool targetBusy = false;       // another build held the target: nothing was done
    bool stopped = false;          // interrupted: nothing was put in place
    bool Complete() const { return skipped.isEmpty() && !targetBusy && !stopped; }
};

struct BuildEvents {
    std::function<void(const QString& line)> log;
    std::function<void(std::uintmax_t bytesDone, std::uintmax_t bytesInAll)> progress;
    // Asked between and during copies; once true, the build ends without touching the
    // layout's old files and removes what it staged.
    std::function<bool()> stopped;
};

// Writes the disc layout of a project into a target folder: the folders clips and
// clips/i, the installation's autorun files, launcher (as run and autorun) and installer
// package (as setup.deb, when the installation has one), then for each packet its picture,
// its media copies and its packet file, and last the group file clips/run.ovg. The build
// works on its own copy of the project. Files arrive through a staging folder inside the
// target (see LayoutStaging), so a target that holds the sources is rebuilt without losing
// one and nothing found in the target is written through. A step that fails is passed over
// and its file named after the last log line; a missing installer is a warning there. A
// target that another build is writing into is refused with a log line, and a build that
// is stopped puts nothing in place.
class DiscBuild {
public:
    DiscBuild(DiscProject project, const QString& targetFolder, const QString& programFolder,
              std::int16_t uiLanguage);
    BuildReport Run(const BuildEvents& events);

private:
    void Log(const QString& line);
    void Advance(std::uintmax_t bytes);

    const DiscProject project_;
    QString target_;  // ends with '/'
    QString program_; // ends with '/'
    const BuildTexts& texts_;
    BuildEvents events_;
    BuildReport report_;
    std::uintmax_t bytesDone_ = 0;
    std::uintmax_t bytesInAll_ = 0;
};

} // namespace ovantis::disc

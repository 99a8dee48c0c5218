#include "HeadlessBuild.h"

#include "build/DiscBuild.h"
#include "paths/Paths.h"
#include "project/ProjectFile.h"

#include <QFileInfo>

namespace ovantis::disc {
namespace {

constexpr int kIncomplete = 1;
constexpr int kUnusable = 2;

const char* const kUsage =
    "Usage: discmaker [--build PROJECT.dmj [TARGET]]\n"
    "\n"
    "Without arguments, opens the Disc Maker wizard.\n"
    "\n"
    "  --build PROJECT.dmj [TARGET]  builds the disc layout of the project file without a\n"
    "                                window, into TARGET or the folder saved in the project,\n"
    "                                printing the build log and the number of files and bytes\n"
    "                                copied. Exits with 0 when every file of the project arrived\n"
    "                                (a missing installer package is only a warning), 1 when\n"
    "                                some could not be copied (they are listed), 2 when the\n"
    "                                project or the target cannot be used.\n"
    "  --help                        shows this text.\n";

} // namespace

int RunHeadlessBuild(const QStringList& arguments, QTextStream& out, QTextStream& errors,
                     const QString& programFolder, std::int16_t uiLanguage)
{
    if (arguments.value(0) == u"--help") {
        out << kUsage;
        return 0;
    }
    if (arguments.value(0) != u"--build" || arguments.size() < 2 || arguments.size() > 3) {
        errors << kUsage;
        return kUnusable;
    }
    const QString projectFile = arguments[1];
    const QFileInfo projectInfo(projectFile);
    if (!projectInfo.isFile() || !projectInfo.isReadable()) {
        errors << "discmaker: cannot read the project file " << projectFile << "\n";
        return kUnusable;
    }
    DiscProject project;
    const LoadedProject loaded = LoadProject(projectFile, project);
    if (loaded.countsBroken) {
        errors << "discmaker: the counts of packets or clips in " << projectFile
               << " are missing or not numbers\n";
        return kUnusable;
    }
    const QString target = arguments.size() == 3 ? arguments[2] : loaded.targetPath;
    if (target.isEmpty() || !QFileInfo(LocalPath(target)).isDir()) {
        errors << "discmaker: the target " << (target.isEmpty() ? QStringLiteral("(none)") : target)
               << " is not a folder\n";
        return kUnusable;
    }
    DiscBuild build(project, target, programFolder, uiLanguage);
    const BuildReport report = build.Run({[&](const QString& line) { out << line << "\n" << Qt::flush; }, {}});
    out << report.filesCopied << " files, " << report.bytesCopied << " bytes\n";
    if (report.installerMissing)
        errors << "discmaker: warning: no installer package in " << programFolder
               << "setup/ (neither the one [main] screxe names nor ovantis.deb); the disc has no setup.deb\n";
    return report.Complete() ? 0 : kIncomplete;
}

} // namespace ovantis::disc

/*
 * Runs a build from the command line without a window. It checks the arguments, the project file
 * and the target, runs the disc build with its log sent to standard output, and turns the report
 * into an exit code. While the build runs, SIGTERM and SIGINT only set a flag that the build's
 * stop callback polls. After a stopped build, the same signal is raised again with its default
 * action.
 */
#include "HeadlessBuild.h"

#include "build/DiscBuild.h"
#include "paths/Paths.h"
#include "project/ProjectFile.h"

#include <QFileInfo>

#include <csignal>

namespace ovantis::disc {
namespace {

// Holds the number of the last stop signal, or 0 while none has arrived. volatile sig_atomic_t
// lets the handler write it and the stop check read it.
volatile std::sig_atomic_t interruption = 0; // the signal that asks the build to stop

extern "C" void OnInterruption(int signal)
{
    interruption = signal;
}

// Asks the running build to stop on SIGTERM and SIGINT; the build checks between pieces of
// its copies and removes what it staged.
class InterruptionWatch {
public:
    InterruptionWatch()
    {
        // Reset so that a signal from an earlier build does not stop this one.
        interruption = 0;
        struct sigaction action {};
        action.sa_handler = OnInterruption;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGTERM, &action, &oldTerm_);
        ::sigaction(SIGINT, &action, &oldInt_);
    }
    // The previous handlers come back, so after the build the signals act as they did before.
    ~InterruptionWatch()
    {
        ::sigaction(SIGTERM, &oldTerm_, nullptr);
        ::sigaction(SIGINT, &oldInt_, nullptr);
    }
    InterruptionWatch(const InterruptionWatch&) = delete;
    InterruptionWatch& operator=(const InterruptionWatch&) = delete;
    static int Signal() { return interruption; }

private:
    struct sigaction oldTerm_ {};
    struct sigaction oldInt_ {};
};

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
    "                                project or the target cannot be used, or another build\n"
    "                                is writing into the target. SIGTERM or SIGINT stops the\n"
    "                                build and removes its unfinished copies.\n"
    "  --help                        shows this text.\n";

} // namespace

int RunHeadlessBuild(const QStringList& arguments, QTextStream& out, QTextStream& errors,
                     const QString& programFolder, std::int16_t uiLanguage)
{
    if (arguments.value(0) == u"--help") {
        out << kUsage;
        return 0;
    }
    // Anything other than --build with a project and an optional target prints the usage and
    // counts as unusable.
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
    // A TARGET given on the command line wins over the path saved in the project.
    const QString target = arguments.size() == 3 ? arguments[2] : loaded.targetPath;
    if (target.isEmpty() || !QFileInfo(LocalPath(target)).isDir()) {
        errors << "discmaker: the target " << (target.isEmpty() ? QStringLiteral("(none)") : target)
               << " is not a folder\n";
        return kUnusable;
    }
    DiscBuild build(project, target, programFolder, uiLanguage);
    BuildReport report;
    int signal = 0;
    {
        // The handlers are active only inside this block, around Run.
        const InterruptionWatch watch;
        // Log lines are flushed one by one so progress shows as it happens, and the stop callback
        // turns a received signal into a stop request.
        report = build.Run({[&](const QString& line) { out << line << "\n" << Qt::flush; }, {},
                            [] { return InterruptionWatch::Signal() != 0; }});
        signal = InterruptionWatch::Signal();
    }
    // A busy target is reported before anything else, with the unusable code.
    if (report.targetBusy) {
        errors << "discmaker: another build is writing into " << target << "\n";
        return kUnusable;
    }
    if (report.stopped) {
        out << Qt::flush;
        errors << "discmaker: interrupted, the staged copies were removed\n" << Qt::flush;
        // Ends as the signal would have ended it, now that the target is clean.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return kIncomplete;
    }
    out << report.filesCopied << " files, " << report.bytesCopied << " bytes\n";
    if (report.installerMissing)
        errors << "discmaker: warning: no installer package in " << programFolder
               << "setup/ (neither the one [main] screxe names nor ovantis.deb); the disc has no setup.deb\n";
    // Complete decides between 0 and 1.
    return report.Complete() ? 0 : kIncomplete;
}

} // namespace ovantis::disc

/*
 * Turns the program's arguments into one of four conversions and reports the result as text and an
 * exit status. RunCommandLine reads the arguments into a Command, checks them against a table of
 * modes, then calls the conversion that the table pairs with the chosen mode. On failure it names
 * either the source or the target, depending on which one the problem concerns. On success it
 * prints the count that the mode's WrittenKind selects.
 */
#include "CommandLine.h"

#include "conversion/Conversions.h"
#include "conversion/DoneTexts.h"
#include "conversion/ProblemTexts.h"

#include <algorithm>
#include <functional>

namespace ovantis::converter {
namespace {

// Shown both by --help on `out` and after every usage error on `errors`.
constexpr const char* kUsage =
    "Usage:\n"
    "  converter                                  choose the files in windows\n"
    "  converter --export PACKET.ovl OUT.m3u [--rename] [--plain]   (or OUT.m3u8)\n"
    "                                             a packet as an m3u list; --rename renames each clip\n"
    "                                             file below OUT's folder after its title, in its own\n"
    "                                             folder, --plain writes no #EXTM3U and #EXTINF lines\n"
    "  converter --import LIST.m3u OUT.ovl        an m3u or m3u8 list as a packet\n"
    "  converter --export-cue BRAKEPACKET.ovl OUT.cue\n"
    "                                             a brake packet as a CUE sheet\n"
    "  converter --import-cue SHEET.cue OUT.ovl   a CUE sheet as a packet (one FILE: a brake packet)\n"
    "  converter --help                           this text\n"
    "Exit status: 0 done, 2 refused (a wrong command line, a source that cannot be\n"
    "converted, a target that is the source or has the wrong extension), 1 the target\n"
    "could not be written; nothing is written unless the status is 0.\n";

// `mode` stays empty until the first mode option is met; `files` keeps the non-option arguments in
// order, source first.
struct Command {
    QString mode;
    QStringList files;
    ExportOptions options;
};

// Converts the text to the local 8-bit encoding before writing it to the C stream.
void Print(std::FILE* stream, const QString& text) { std::fputs(text.toLocal8Bit().constData(), stream); }

// Every usage error returns kExitRefused, so a wrong command line never writes a file.
int UsageError(std::FILE* errors, const QString& what)
{
    Print(errors, QStringLiteral("converter: %1\n").arg(what));
    std::fputs(kUsage, errors);
    return kExitRefused;
}

} // namespace

int RunCommandLine(const QStringList& arguments, std::FILE* out, std::FILE* errors)
{
    // An argument of "--help" or "-h" anywhere wins over everything else, even after a mode and
    // its files.
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        std::fputs(kUsage, out);
        return kExitDone;
    }
    struct Mode {
        QString option;
        WrittenKind written; // what the count of written entries counts
        std::function<Outcome(const Command&)> convert;
    };
    // A table rather than a chain of ifs: the same entries answer whether an argument is a mode,
    // and later which conversion to run and what its count counts.
    const Mode modes[] = {
        {"--export", WrittenKind::ListClips, [](const Command& c) { return ExportPacketToM3u(c.files[0], c.files[1], c.options); }},
        {"--import", WrittenKind::ListClips, [](const Command& c) { return ImportM3uToPacket(c.files[0], c.files[1]); }},
        {"--export-cue", WrittenKind::SheetTracks, [](const Command& c) { return ExportBrakePacketToCue(c.files[0], c.files[1]); }},
        {"--import-cue", WrittenKind::PacketClips, [](const Command& c) { return ImportCueToPacket(c.files[0], c.files[1]); }},
    };

    Command command;
    for (const QString& argument : arguments) {
        const bool isMode = std::any_of(std::begin(modes), std::end(modes), [&](const auto& m) { return m.option == argument; });
        // A second mode option falls through to the refusal below, so "--export --import" is
        // refused as a repeated option.
        if (isMode && command.mode.isEmpty())
            command.mode = argument;
        else if (argument == u"--rename")
            command.options.renameByTitle = true;
        else if (argument == u"--plain")
            command.options.form = M3uForm::Plain;
        else if (argument.startsWith(u"--") || isMode)
            return UsageError(errors, QStringLiteral("unknown or repeated option %1").arg(argument));
        else
            command.files << argument;
    }
    if (command.mode.isEmpty())
        return UsageError(errors, QStringLiteral("say what to do: --export, --import, --export-cue or --import-cue"));
    // --rename and --plain are only meaningful when writing an m3u list.
    if (command.mode != u"--export" && (command.options.renameByTitle || command.options.form == M3uForm::Plain))
        return UsageError(errors, QStringLiteral("--rename and --plain go with --export only"));
    if (command.files.size() != 2)
        return UsageError(errors, QStringLiteral("%1 takes a source file and a target file").arg(command.mode));
    for (const QString& file : command.files)
        if (file.isEmpty())
            return UsageError(errors, QStringLiteral("an empty file name"));

    // The search always finds an entry, because `command.mode` was only set from an argument that
    // matched one.
    const auto& mode = *std::find_if(std::begin(modes), std::end(modes), [&](const auto& m) { return m.option == command.mode; });
    const Outcome outcome = mode.convert(command);
    if (!outcome.Succeeded()) {
        const QString where = outcome.problem.line > 0 ? QStringLiteral(", line %1").arg(outcome.problem.line) : QString();
        const Problem problem = outcome.problem.problem;
        // These four problems concern the target, so the message names files[1]; every other
        // problem names the source.
        const bool aboutTarget = problem == Problem::TargetUnwritable || problem == Problem::TargetExtension
                                 || problem == Problem::SameSourceAndTarget || problem == Problem::TargetNotRegularFile;
        Print(errors, QStringLiteral("converter: %1%2: %3 Nothing was written.\n")
                          .arg(command.files[aboutTarget ? 1 : 0], where, ProblemText(problem, false)));
        // Only an unwritable target gives status 1; every other refusal gives 2.
        return problem == Problem::TargetUnwritable ? kExitFailed : kExitRefused;
    }
    Print(out, DoneText(mode.written, command.files[1], outcome, command.options.renameByTitle, false) + u'\n');
    return kExitDone;
}

} // namespace ovantis::converter

/*
 * Turns the player's arguments and queued command lines into absolute queue entries.
 * ParseCommandLine first looks for "--help" and "--version" anywhere before "--". It then walks
 * the arguments, collecting files, "/f" folders and "/auto", and refuses dash options that name no
 * existing path. Each file is made absolute through AbsoluteCommandLine, and each "/f" folder
 * through Absolute. WithoutToolkitOptions is meant to run on the raw arguments before
 * ParseCommandLine, so the toolkit's own options are not refused as unknown.
 */
#include "CommandLine.h"

#include "platform/NativeFiles.h"

#include <QDir>

#include <algorithm>

namespace ovantis {
namespace {

QString Absolute(const QString& path, const QString& currentFolder)
{
    // Empty and absolute paths come back unchanged; a relative one is joined to currentFolder and
    // cleaned, so "../a.ogg" from "/home/u/films" gives "/home/u/a.ogg".
    if (path.isEmpty() || !QDir::isRelativePath(path))
        return path;
    return QDir::cleanPath(QDir(currentFolder).absoluteFilePath(path));
}

} // namespace

bool IsFolderCommand(const QString& commandLine)
{
    if (IsFolder(commandLine))
        return true; // a folder given by itself plays as with "/f"
    // "/f" matches in either case, and the raw line is checked as a path, so "/F/tmp" is a folder
    // command only while nothing exists at "/F/tmp".
    return commandLine.left(2).compare(QLatin1String("/f"), Qt::CaseInsensitive) == 0 && !PathExists(commandLine);
}

QString FolderOfCommand(const QString& commandLine)
{
    // Drops the two characters of "/f" and trims the rest, so "/f  /media/clips" gives
    // "/media/clips" and "/f/media" gives "/media".
    return IsFolder(commandLine) ? commandLine : commandLine.mid(2).trimmed();
}

QString AbsoluteCommandLine(const QString& commandLine, const QString& currentFolder)
{
    if (commandLine.isEmpty() || commandLine.compare(QLatin1String("/auto"), Qt::CaseInsensitive) == 0)
        return commandLine;
    // What the starting folder holds comes first: a folder plays as with "/f".
    const QString named = Absolute(commandLine, currentFolder);
    if (IsFolder(named))
        return QStringLiteral("/f ") + named;
    // The "/f" reading is tried only when the absolute form names nothing, so an existing file
    // such as "/films/a.ogg" stays a file.
    if (!PathExists(named) && IsFolderCommand(commandLine))
        return QStringLiteral("/f ") + Absolute(FolderOfCommand(commandLine), currentFolder);
    // A path that names nothing is still returned, made absolute.
    return named;
}

namespace {

bool IsFolderSwitch(const QString& argument) { return argument.compare(QLatin1String("/f"), Qt::CaseInsensitive) == 0; }

bool IsBackgroundSwitch(const QString& argument)
{
    return argument.compare(QLatin1String("/auto"), Qt::CaseInsensitive) == 0;
}

// A lone "-" is not an option and is taken as a file name.
bool IsOption(const QString& argument) { return argument.size() > 1 && argument.front() == u'-'; }

// Lets an argument such as "-clip.ogg" count as a file when it exists relative to the starting
// folder.
bool Names(const QString& path, const QString& currentFolder)
{
    return PathExists(Absolute(path, currentFolder));
}

} // namespace

PlayerCommandLine ParseCommandLine(const QStringList& arguments, const QString& currentFolder)
{
    PlayerCommandLine parsed;
    // The answers that end the program come first, wherever they stand.
    for (const QString& argument : arguments) {
        // Stopping here means "-- --help" plays a file called "--help" instead of printing the
        // usage.
        if (argument == QLatin1String("--"))
            break;
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            parsed.action = PlayerCommandLine::Action::ShowHelp;
            return parsed;
        }
        if (argument == QLatin1String("--version")) {
            parsed.action = PlayerCommandLine::Action::ShowVersion;
            return parsed;
        }
    }
    QStringList files;         // the arguments that name files, in order
    QList<qsizetype> folderAt; // where in `files` a folder given with "/f" stands
    bool optionsEnd = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (!optionsEnd && argument == QLatin1String("--")) {
            optionsEnd = true;
        } else if (!optionsEnd && IsBackgroundSwitch(argument)) {
            parsed.background = true;
        } else if (!optionsEnd && IsFolderSwitch(argument)) {
            // "/f" as the last argument has no folder to take and refuses the whole command line.
            if (i + 1 >= arguments.size()) {
                parsed.action = PlayerCommandLine::Action::Refuse;
                parsed.refusal = QStringLiteral("ovplayer: /f needs a folder after it");
                return parsed;
            }
            // The index is recorded before the folder is appended, so it is that folder's position
            // in files. The argument after "/f" is consumed as is, even when it begins with '-' or
            // is "--".
            folderAt << files.size();
            files << arguments[++i];
        } else if (!optionsEnd && IsOption(argument) && !Names(argument, currentFolder)) {
            parsed.action = PlayerCommandLine::Action::Refuse;
            parsed.refusal = QStringLiteral("ovplayer: unknown option '%1'\nTry 'ovplayer --help' for more information.")
                                 .arg(argument);
            return parsed;
        } else {
            files << argument;
        }
    }
    // The words are joined only when there are several, no "/f" was given, and none exists alone.
    // For example, "My" and "Clip.ogg" both name nothing, but "My Clip.ogg" exists, so they become
    // one entry.
    const bool eachNamesNothing = files.size() > 1 && folderAt.isEmpty()
                               && std::none_of(files.begin(), files.end(), [&](const QString& file) {
                                      return Names(file, currentFolder);
                                  });
    if (eachNamesNothing && Names(files.join(u' '), currentFolder))
        files = QStringList{files.join(u' ')};
    // Positions recorded for "/f" get the prefix directly. Every other file goes through
    // AbsoluteCommandLine, which can still turn an existing folder into a "/f" entry.
    for (qsizetype i = 0; i < files.size(); ++i)
        parsed.entries << (folderAt.contains(i) ? QStringLiteral("/f ") + Absolute(files[i], currentFolder)
                                                : AbsoluteCommandLine(files[i], currentFolder));
    return parsed;
}

QStringList WithoutToolkitOptions(const QStringList& arguments)
{
    // Options that take a value, written either "-name value" or "-name=value"; the name is
    // matched after one or two dashes.
    static const QStringList withValue = {
        QStringLiteral("platform"),     QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
        QStringLiteral("plugin"),       QStringLiteral("qwindowgeometry"),    QStringLiteral("qwindowicon"),
        QStringLiteral("qwindowtitle"), QStringLiteral("display"),            QStringLiteral("geometry"),
        QStringLiteral("title"),        QStringLiteral("icon"),               QStringLiteral("name"),
        QStringLiteral("style"),        QStringLiteral("stylesheet"),         QStringLiteral("session"),
        QStringLiteral("qmljsdebugger"),
    };
    static const QStringList flags = {
        QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("nograb"),
        QStringLiteral("dograb"),  QStringLiteral("sync"),        QStringLiteral("testability"),
    };
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // "--" and every argument after it are kept untouched.
        if (argument == QLatin1String("--")) {
            kept << arguments.mid(i);
            break;
        }
        if (!IsOption(argument)) {
            kept << argument;
            continue;
        }
        // "--style" and "-style" yield the same name "style".
        const QString option = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        const qsizetype equals = option.indexOf(u'=');
        const QString name = equals < 0 ? option : option.left(equals);
        if (withValue.contains(name)) {
            // Skips the separate value; when the option is last, i passes the end and the loop
            // stops.
            if (equals < 0)
                ++i; // the value follows
        } else if (!flags.contains(name) || equals >= 0) {
            kept << argument;
        }
    }
    return kept;
}

QString UsageText()
{
    return QStringLiteral(
        "Usage: ovplayer [/auto] [FILE...] [/f FOLDER]\n"
        "Plays media clips, packets (.ovl) and groups (.ovg) of the Ovantis suite.\n"
        "\n"
        "  FILE        a media file, a packet or a group; each one is added in turn\n"
        "  /f FOLDER   plays every media file of FOLDER\n"
        "  /auto       starts in the background, without the main window\n"
        "  --help      shows this text and ends\n"
        "  --version   shows the version and ends\n"
        "  --          every argument after it is a file, even one that begins with '-'\n"
        "\n"
        "When the player already runs, it takes the files and comes to the front.\n");
}

QString VersionText() { return QStringLiteral("ovplayer (Ovantis) 3.3\n"); }

} // namespace ovantis

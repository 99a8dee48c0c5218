#pragma once

#include <QString>
#include <QStringList>

namespace ovantis {

// Whether a queued command line asks for a folder: "/f" followed by the folder, with or
// without a blank, or an existing folder by itself. A path that exists is what it names,
// even when it begins with "/f" ("/films/a.ogg", "/films").
bool IsFolderCommand(const QString& commandLine);

// The folder a folder command names, as written after "/f".
QString FolderOfCommand(const QString& commandLine);

// The command line as the running player must read it: a relative file or folder is made
// absolute against `currentFolder`, the folder the starting instance was started in.
// Empty command lines and "/auto" stay as they are.
QString AbsoluteCommandLine(const QString& commandLine, const QString& currentFolder);

// What the player's arguments ask for.
struct PlayerCommandLine {
    enum class Action {
        Start,       // start (or hand the entries to the player that runs)
        ShowHelp,    // print the usage and end
        ShowVersion, // print the version and end
        Refuse,      // an unknown option: print `refusal` and end
    };
    Action action = Action::Start;
    // "/auto": the main window stays hidden.
    bool background = false;
    // One queue entry per file ("/f " and the folder for a folder), each absolute.
    QStringList entries;
    QString refusal;
};

// Reads the arguments after the program's name: each file or folder its own entry, "/f"
// with the folder after it (or joined to it), "/auto", "--help", "--version", and "--"
// after which every argument is a file. Anything else that begins with '-' is refused.
// Where several words name no file one by one but do so joined by blanks (a path with
// blanks typed without quotes), they are one entry.
PlayerCommandLine ParseCommandLine(const QStringList& arguments, const QString& currentFolder);

// The arguments without the options the toolkit takes for itself ("-display :1",
// "-platform xcb", "-style=fusion", "-reverse" …), so that the player's own can be read
// before the toolkit starts.
QStringList WithoutToolkitOptions(const QStringList& arguments);

// The texts printed for "--help" and "--version".
QString UsageText();
QString VersionText();

} // namespace ovantis

#pragma once

#include "ProgramFolderCopy.h"

#include <QProcess>
#include <QStringList>

#include <initializer_list>
#include <utility>

namespace ovantis::test {

// A packet of clips ("file|title" each), or of parts ("time|title" each) over `brakeFile`.
bool WritePacket(const QString& path, const QStringList& entries, const QString& brakeFile = {});

// A real player running from a copy of the program folder, with the options given (the
// rest as the tests expect them), and what it reported on its playback log.
class Player {
public:
    explicit Player(std::initializer_list<std::pair<QString, QString>> options = {});
    ~Player();
    // Runs the player with the process environment set so far (the test's own when none was set).
    // Runs the player with the environment set on `process`, or the test's own.
    bool Start(const QStringList& arguments);
    qint64 Pid() const { return process.processId(); }

    // The lines the player reported so far that begin with "ovantis.playback: ".
    QStringList Reports();
    // The titles played, in order: those whose playing the player proved from its media
    // component (the stream's position moved past the item's start, or the clip reached
    // its end), not those it only set out to play.
    QStringList Played();
    // Where in its file the stream was when the item titled `title` was proved to play;
    // -1 when it was not.
    double SoundedAt(const QString& title);
    bool WaitForReport(const QString& report, int milliseconds = 15000);
    bool WaitForPlayed(int count, int milliseconds = 30000);
    bool Shows(int width, int height);

    ProgramFolderCopy program;
    QProcess process;
    QString output;
};

} // namespace ovantis::test

/*
 * Drives a real player for end-to-end tests. It writes packet files for the player to open and
 * stores option values in the copied program folder's settings. It then runs the player as a child
 * process and parses the playback log lines from its output. The constructor must store the
 * options before Start launches the player. Reports, Played and SoundedAt all re-read the output
 * gathered so far, so the WaitFor helpers can poll them until a report appears.
 */
#include "RunningPlayer.h"

#include "playlist/PlaylistWriters.h"
#include "profile/Profile.h"

#include "WaitFor.h"
#include "XWindows.h"

#include <QRegularExpression>

#include <map>

namespace ovantis::test {

bool WritePacket(const QString& path, const QStringList& entries, const QString& brakeFile)
{
    std::vector<Clip> clips;
    for (const QString& entry : entries) {
        const QStringList fields = entry.split(u'|');
        // Each entry needs at least one '|'. For example, "a.ogv|Intro" becomes Clip{{}, "Intro",
        // "a.ogv"} for a plain packet, and "12.5|Intro" becomes Clip{"12.5", "Intro", {}} when a
        // brake file is given.
        clips.push_back(brakeFile.isEmpty() ? Clip{{}, fields[1], fields[0]} : Clip{fields[0], fields[1], {}});
    }
    if (brakeFile.isEmpty())
        return WritePacketFile(path, clips, WriteMode::ReplaceFile);
    // With a brake file, entries must not be empty, because the header takes the first clip's
    // text.
    return WriteBrakePacketFile(path, {brakeFile, brakeFile, clips.front().text}, clips, WriteMode::ReplaceFile);
}

Player::Player(std::initializer_list<std::pair<QString, QString>> options)
{
    // These are the values the tests rely on; a key passed to the constructor overwrites its entry
    // here, and the std::map then writes the keys in sorted order.
    std::map<QString, QString> all{{"as", "1"}, {"agnc", "1"}, {"agnp", "1"}, {"ar", "0"},
                                   {"acp", "0"}, {"si", "0"},   {"nc", "0"}};
    for (const auto& [key, value] : options)
        all[key] = value;
    for (const auto& [key, value] : all)
        PutProfileString(u"options", key, value, program.Settings());
}

Player::~Player()
{
    // Waiting after the kill reaps the child, so no player outlives the test's program folder
    // copy.
    process.kill();
    process.waitForFinished(3000);
}

bool Player::Start(const QStringList& arguments)
{
    QProcessEnvironment environment = process.processEnvironment();
    // An empty environment means none was set on `process`, so the test's own environment is used.
    if (environment.isEmpty())
        environment = QProcessEnvironment::systemEnvironment();
    // Enables the info messages of the playback category; Reports reads only those lines.
    environment.insert("QT_LOGGING_RULES", "ovantis.playback.info=true");
    environment.insert("QT_QPA_PLATFORM", "xcb");
    process.setProcessEnvironment(environment);
    // Merges stderr into stdout so the log lines are returned by readAll.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program.Path("ovplayer"), arguments);
    return process.waitForStarted(5000);
}

QStringList Player::Reports()
{
    // readAll consumes what it returns, so `output` keeps everything read so far, and every call
    // scans the whole log from the start.
    output += QString::fromUtf8(process.readAll());
    QStringList reports;
    for (const QString& line : output.split(u'\n'))
        if (line.startsWith(QLatin1String("ovantis.playback: ")))
            reports << line.mid(18);
    return reports;
}

namespace {

const QRegularExpression& SoundingReport()
{
    // For "sounding 3 0 Intro at 12.5", group 1 is "Intro" and group 2 is "12.5". The greedy (.*)
    // means a title containing " at " still ends at the last " at ".
    static const QRegularExpression sounding(QStringLiteral("^sounding \\d+ \\d+ (.*) at ([0-9.]+)$"));
    return sounding;
}

} // namespace

QStringList Player::Played()
{
    QStringList titles;
    for (const QString& report : Reports())
        if (const auto match = SoundingReport().match(report); match.hasMatch())
            titles << match.captured(1);
    return titles;
}

double Player::SoundedAt(const QString& title)
{
    for (const QString& report : Reports())
        if (const auto match = SoundingReport().match(report); match.hasMatch() && match.captured(1) == title)
            return match.captured(2).toDouble();
    return -1;
}

bool Player::WaitForReport(const QString& report, int milliseconds)
{
    // Each check calls Reports, which first reads any new output from the process.
    return WaitFor([&] { return Reports().contains(report); }, milliseconds);
}

bool Player::WaitForPlayed(int count, int milliseconds)
{
    // Repeated titles are counted separately, so a clip replayed once counts as two.
    return WaitFor([&] { return Played().size() >= count; }, milliseconds);
}

bool Player::Shows(int width, int height) { return ShowsWindowOfSize(Pid(), width, height); }

} // namespace ovantis::test

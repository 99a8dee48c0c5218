// The player over a long run: a packet of 100 short clips, half of them video, replayed
// (ar) for a while. Prints the clips played and how the player's memory, threads and open
// files grew per 1,000 clips; flat means nothing leaks per clip.
//   player_soak [seconds]   (default 600; under an X server, see scripts/bench.sh)
#include "playlist/PlaylistWriters.h"
#include "profile/Profile.h"
#include "profile/SettingKeys.h"

#include "GeneratedMedia.h"
#include "ProcessUsage.h"
#include "ProgramFolderCopy.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

using namespace ovantis;

namespace {

using bench::UsageOf;
using Usage = bench::ProcessUsage;

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 600;

    QTemporaryDir media;
    std::vector<Clip> clips;
    if (!test::MakeWav(media.filePath("sound.wav"), 0.4) || !test::MakeVideo(media.filePath("video.avi"), 0.4, 160, 120)) {
        std::puts("player soak: the test media could not be made");
        return 1;
    }
    for (int i = 1; i <= 100; ++i)
        clips.push_back(Clip{{}, QStringLiteral("Clip %1").arg(i), media.filePath(i % 2 ? "video.avi" : "sound.wav")});
    const QString packet = media.filePath("soak.ovl");
    WritePacketFile(packet, clips, WriteMode::ReplaceFile);

    test::ProgramFolderCopy program;
    for (const char* key : {"as", "agnc", "agnp", "ar"})
        PutProfileString(settings::kOptions, QString::fromLatin1(key), u"1", program.Settings());
    QProcess player;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_LOGGING_RULES", "ovantis.playback.info=true");
    player.setProcessEnvironment(environment);
    player.setProcessChannelMode(QProcess::MergedChannels);
    player.start(program.Path("ovplayer"), {packet});
    if (!player.waitForStarted(5000)) {
        std::puts("player soak: the player did not start");
        return 1;
    }

    // Measured each time the packet starts again, so every sample is taken at the same step
    // of a round (the last clip closed, the first opening); the first round warms up.
    qint64 played = 0, playedAtFirst = -1, playedAtLast = -1;
    Usage first, last;
    QElapsedTimer clock;
    clock.start();
    QByteArray pending;
    while (clock.elapsed() < qint64(seconds) * 1000 && player.state() == QProcess::Running) {
        player.waitForReadyRead(1000);
        pending += player.readAll();
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(end);
            pending.remove(0, end + 1);
            // Played: the player proved it from its component (the stream moved past the
            // clip's start, or the clip ended), not merely set out to play it.
            if (!line.startsWith("ovantis.playback: sounding "))
                continue;
            ++played;
            if (line.contains(" Clip 1 at ") && played > 1) {
                (playedAtFirst < 0 ? first : last) = UsageOf(player.processId());
                (playedAtFirst < 0 ? playedAtFirst : playedAtLast) = played;
            }
        }
    }
    const bool running = player.state() == QProcess::Running;
    player.kill();
    player.waitForFinished(3000);
    if (!running || playedAtLast < 0) {
        std::printf("player soak: %lld clips in %d s, too few to measure%s\n", played, seconds,
                    running ? "" : " (the player ended)");
        return 1;
    }
    const double per1000 = 1000.0 / double(playedAtLast - playedAtFirst);
    std::printf("player soak: %lld clips in %d s; per 1,000 clips, measured over %lld after the first 100: memory %+.0f KiB (now %.0f KiB), "
                "threads %+.1f (now %d), open files %+.1f (now %d)\n",
                played, seconds, playedAtLast - playedAtFirst, (last.residentKiB - first.residentKiB) * per1000, last.residentKiB,
                (last.threads - first.threads) * per1000, last.threads, (last.openFiles - first.openFiles) * per1000,
                last.openFiles);
    return 0;
}

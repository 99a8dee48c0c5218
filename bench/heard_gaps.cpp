// What a listener hears between clips: the player, mpv (gapless audio) and gst-play-1.0
// (--gapless) each play the same lists of tone clips into a private PulseAudio server's null
// sink, whose monitor is recorded with parec. Silence inside the recording is found in 1 ms
// windows; every run of it is a gap heard. Printed per player and list: the gaps' count,
// median and worst, and how long the whole list took against the clips' own length; for the
// long list of short clips also the processor time and the growth of resident memory.
//   heard_gaps [short clips]   (default 2,000 clips of 0.3 s for the span)
// Needs pulseaudio, parec, and where installed mpv and gst-play-1.0; the player is the
// built one (run from the build folder, under an X server: see scripts/bench.sh).
#include "playlist/PlaylistWriters.h"
#include "profile/Profile.h"
#include "profile/SettingKeys.h"

#include "GeneratedMedia.h"
#include "ProcessUsage.h"
#include "ProgramFolderCopy.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace ovantis;

namespace {

constexpr int kRate = 44100;
constexpr int kWindow = kRate / 1000; // 1 ms
constexpr int kSilence = 64;          // of 32767: below it a window is silent

struct Heard {
    std::vector<double> gaps; // ms
    double spanSeconds = 0;   // from the first sound to the last
};

Heard Analyse(const QByteArray& recording)
{
    const auto* samples = reinterpret_cast<const qint16*>(recording.constData());
    const qsizetype count = recording.size() / 2;
    std::vector<bool> sounding;
    for (qsizetype start = 0; start + kWindow <= count; start += kWindow) {
        int peak = 0;
        for (qsizetype i = start; i < start + kWindow; ++i)
            peak = std::max(peak, std::abs(int(samples[i])));
        sounding.push_back(peak >= kSilence);
    }
    Heard heard;
    const auto first = std::find(sounding.begin(), sounding.end(), true);
    const auto last = std::find(sounding.rbegin(), sounding.rend(), true).base();
    if (first >= last)
        return heard;
    heard.spanSeconds = double(last - first) / 1000.0;
    int run = 0;
    for (auto it = first; it != last; ++it) {
        if (!*it) {
            ++run;
        } else if (run > 0) {
            heard.gaps.push_back(run);
            if (qEnvironmentVariableIsSet("OVANTIS_HEARD_GAPS_VERBOSE"))
                std::fprintf(stderr, "gap of %d ms at %.3f s\n", run, double(it - first - run) / 1000.0);
            run = 0;
        }
    }
    return heard;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

class PrivatePulse {
public:
    PrivatePulse()
    {
        server_.setProgram(QStringLiteral("pulseaudio"));
        server_.setArguments({"-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit", "--use-pid-file=no",
                              "--system=no", "-L", "module-null-sink sink_name=heard rate=44100 channels=1",
                              "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + folder_.filePath("native"),
                              "-L", "module-always-sink"});
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", folder_.path());
        environment.insert("XDG_RUNTIME_DIR", folder_.path());
        environment.insert("XDG_CONFIG_HOME", folder_.filePath("config"));
        server_.setProcessEnvironment(environment);
        server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server_.start();
        server_.waitForStarted(5000);
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 10000 && server_.state() == QProcess::Running && !QFile::exists(folder_.filePath("native")))
            QThread::msleep(20);
    }
    ~PrivatePulse()
    {
        server_.kill();
        server_.waitForFinished(3000);
    }
    bool Running() const { return server_.state() == QProcess::Running && QFile::exists(folder_.filePath("native")); }
    QString Address() const { return "unix:" + folder_.filePath("native"); }

private:
    QTemporaryDir folder_;
    QProcess server_;
};

using bench::UsageOf;
using Usage = bench::ProcessUsage;

struct Run {
    QByteArray recording;
    double seconds = 0;  // the player's whole run
    Usage early, atEnd;  // a tenth into the list, and at its end
};

// Records the null sink while `player` runs to its end (or `limitMs`).
Run Record(const PrivatePulse& pulse, QProcess& player, const QString& program, const QStringList& arguments, int listMs,
           const QByteArray& endLine = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PULSE_SERVER", pulse.Address());
    QProcess recorder;
    recorder.setProcessEnvironment(environment);
    recorder.start("parec", {"--device=heard.monitor", "--format=s16le", "--rate=44100", "--channels=1", "--raw",
                             "--latency-msec=10"});
    recorder.waitForStarted(5000);
    QThread::msleep(300); // the recorder is listening before anything sounds
    player.setProcessEnvironment(environment);
    player.setProcessChannelMode(QProcess::MergedChannels);
    player.start(program, arguments);
    player.waitForStarted(5000);
    QElapsedTimer clock;
    clock.start();
    QByteArray output;
    Run run;
    bool earlyTaken = false;
    while (clock.elapsed() < listMs * 3 + 20000 && player.state() == QProcess::Running) {
        player.waitForReadyRead(100);
        output += player.readAll();
        // Read while the player still runs: a peer ends by itself after the last clip.
        if (const Usage now = UsageOf(player.processId()); now.residentKiB > 0) {
            run.atEnd = now;
            run.seconds = double(clock.elapsed()) / 1000.0;
            if (!earlyTaken && clock.elapsed() >= listMs / 10) {
                run.early = now;
                earlyTaken = true;
            }
        }
        if (!endLine.isEmpty() && output.contains(endLine))
            break;
    }
    QThread::msleep(500); // the last samples reach the monitor
    if (qEnvironmentVariableIsSet("OVANTIS_HEARD_GAPS_VERBOSE"))
        std::fputs((output + player.readAll()).constData(), stderr);
    player.kill();
    player.waitForFinished(3000);
    recorder.terminate();
    recorder.waitForFinished(3000);
    run.recording = recorder.readAllStandardOutput();
    return run;
}

void Print(const char* who, const char* list, const Run& run, double clipsSeconds, int clips)
{
    const Heard heard = Analyse(run.recording);
    std::printf("  %-14s %-24s gaps %4zu, median %5.1f ms, worst %6.1f ms; heard for %.2f s of %.2f s of clips\n", who,
                list, heard.gaps.size(), Median(heard.gaps),
                heard.gaps.empty() ? 0.0 : *std::max_element(heard.gaps.begin(), heard.gaps.end()), heard.spanSeconds,
                clipsSeconds);
    if (clips >= 100 && run.seconds > 0)
        std::printf("  %-14s %-24s processor %.1f %% of a core; memory %+.0f KiB per 1,000 clips after the first tenth "
                    "(%.0f KiB at the end)\n",
                    who, "", 100.0 * run.atEnd.processorSeconds / run.seconds,
                    (run.atEnd.residentKiB - run.early.residentKiB) / (clips * 0.9) * 1000.0, run.atEnd.residentKiB);
}

struct List {
    const char* name;
    QStringList files;
    double seconds = 0;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int shortClips = argc > 1 ? std::max(2, std::atoi(argv[1])) : 2000;
    PrivatePulse pulse;
    if (!pulse.Running()) {
        std::puts("heard gaps: pulseaudio did not start (install pulseaudio and pulseaudio-utils)");
        return 1;
    }
    QTemporaryDir media;
    // Buffers of a hundredth of a second at the clip's own rate, so that every clip lasts
    // the seconds asked for.
    const QString tone = "audiotestsrc wave=sine freq=440 volume=0.5 num-buffers=%1 samplesperbuffer=%2 ! ";
    bool made = true;
    auto make = [&](const QString& name, double seconds, const QString& rest) {
        const int rate = QRegularExpression("rate=([0-9]+)").match(rest).captured(1).toInt();
        made = test::MakeWithPipeline(media.filePath(name), tone.arg(int(seconds * 100)).arg(rate / 100) + rest) && made;
    };
    List same{"8 x 1 s WAV, one format", {}, 8};
    for (int i = 1; i <= 8; ++i) {
        const QString name = QStringLiteral("same%1.wav").arg(i);
        make(name, 1, "audio/x-raw,rate=44100,channels=2 ! wavenc");
        same.files << media.filePath(name);
    }
    List mixed{"6 x 1 s, mixed formats", {}, 6};
    const std::pair<const char*, const char*> kinds[] = {
        {"m1.wav", "audio/x-raw,rate=44100,channels=2 ! wavenc"},
        {"m2.flac", "audio/x-raw,rate=44100,channels=2 ! flacenc"},
        {"m3.wav", "audio/x-raw,rate=22050,channels=1 ! wavenc"},
        {"m4.ogg", "audio/x-raw,rate=44100,channels=2 ! audioconvert ! vorbisenc ! oggmux"},
        {"m5.wav", "audio/x-raw,rate=48000,channels=2 ! wavenc"},
        {"m6.flac", "audio/x-raw,rate=48000,channels=1 ! flacenc"},
    };
    for (const auto& [name, encoders] : kinds) {
        make(name, 1, encoders);
        mixed.files << media.filePath(name);
    }
    List many{"short clips of 0.3 s", {}, shortClips * 0.3};
    make("short.wav", 0.3, "audio/x-raw,rate=44100,channels=2 ! wavenc");
    for (int i = 0; i < shortClips; ++i)
        many.files << media.filePath("short.wav");

    if (!made) {
        std::puts("heard gaps: the clips could not be made");
        return 1;
    }
    const bool haveMpv = !QStandardPaths::findExecutable("mpv").isEmpty();
    const bool haveGstPlay = !QStandardPaths::findExecutable("gst-play-1.0").isEmpty();
    std::puts("heard gaps (silence of 1 ms or more between the first sound and the last):");
    for (const List* list : {&same, &mixed, &many}) {
        const int listMs = int(list->seconds * 1000);
        const int clipCount = int(list->files.size());
        {
            test::ProgramFolderCopy program;
            for (const char* key : {"as", "agnc"})
                PutProfileString(settings::kOptions, QString::fromLatin1(key), u"1", program.Settings());
            std::vector<Clip> clips;
            for (int i = 0; i < list->files.size(); ++i)
                clips.push_back(Clip{{}, QStringLiteral("Clip %1").arg(i + 1), list->files[i]});
            const QString packet = media.filePath("list.ovl");
            WritePacketFile(packet, clips, WriteMode::ReplaceFile);
            QProcess player;
            qputenv("QT_LOGGING_RULES", "ovantis.playback.info=true");
            Print("ovplayer", list->name,
                  Record(pulse, player, program.Path("ovplayer"), {packet}, listMs, "stopped at the end"), list->seconds,
                  clipCount);
        }
        if (haveMpv) {
            QProcess player;
            Print("mpv", list->name,
                  Record(pulse, player, "mpv",
                         QStringList{"--no-config", "--no-video", "--ao=pulse", "--gapless-audio=yes", "--really-quiet"}
                             + list->files,
                         listMs),
                  list->seconds, clipCount);
        }
        if (haveGstPlay) {
            QProcess player;
            Print("gst-play-1.0", list->name,
                  Record(pulse, player, "gst-play-1.0",
                         QStringList{"--gapless", "--no-interactive", "-q", "--audiosink=pulsesink"} + list->files, listMs),
                  list->seconds, clipCount);
        }
    }
    return 0;
}

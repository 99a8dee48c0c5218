// The playback engine's figures, with the real media component and video window:
//   the gap between two clips of a packet: from the last sample of one to the first of
//     the next, as the audio sink played them (median of 19), against the time a bare
//     component takes from its FileName to its first sample (the least a player that
//     opens the next clip only at the end can reach);
//   a run of 2,000 clips that cannot be opened, then a good one: from ListClick to the
//     good clip's first sample, against the good clip alone;
//   the CPU time of 5 s in which a part waits for a file that never answers, against 5 s
//     of the same ticks with nothing to wait for (aim: the same, idle).
#include "engine/PlaybackEngine.h"

#include "media/MediaComponent.h"
#include "profile/Profile.h"
#include "profile/SettingKeys.h"
#include "video/VideoWindow.h"

#include "GeneratedMedia.h"
#include "QuietEngineView.h"
#include "Ratios.h"
#include "RenderedAudio.h"
#include "WaitFor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

#include <glib.h>
#include <sys/resource.h>

using namespace ovantis;
using namespace ovantis::test;

namespace {

using QuietView = QuietEngineView;

// A video window whose clips never answer.
class NeverOpening : public VideoWindow {
public:
    using VideoWindow::VideoWindow;
    void OpenClip(const QString&) override {}
};

// The engine over the real component and video window, with its ticks and events, as the
// main window runs it.
struct Player {
    explicit Player(const QString& settings, bool neverOpening = false)
        : media(nullptr, {RenderedAudio::SinkDescription(), "fakesink sync=true"})
        , video(neverOpening ? std::unique_ptr<VideoWindow>(std::make_unique<NeverOpening>(media, window))
                             : std::make_unique<VideoWindow>(media, window))
        , engine(playlist, rows, *video, view, settings, QString())
    {
        FollowMediaEvents(media, *video, &media);
        for (auto signal : {&MediaComponent::OpenComplete, &MediaComponent::OpenFailed})
            QObject::connect(&media, signal, &media, [this] { engine.OnVideoEvent(); }, Qt::QueuedConnection);
        QObject::connect(&media, &MediaComponent::PositionChange, &media, [this] { engine.OnVideoEvent(); }, Qt::QueuedConnection);
        QObject::connect(&ticks, &QTimer::timeout, [this] { engine.Tick(); });
        ticks.start(300);
    }
    void Load(const std::vector<Clip>& clips, bool brake = false, const QString& brakeFile = {})
    {
        Packet packet{"Bench", {}, brake, brakeFile, {}, clips};
        playlist.packets = {packet};
        rows.ShowPlaylist(playlist);
    }
    void Start()
    {
        std::int16_t packet = 1, item = 1;
        engine.ListClick(packet, item);
    }

    MediaComponent media;
    QuietWindow window;
    std::unique_ptr<VideoWindow> video;
    QuietView view;
    Playlist playlist;
    PlaylistRows rows;
    PlaybackEngine engine;
    QTimer ticks;
};

double Milliseconds(std::int64_t microseconds) { return double(microseconds) / 1000.0; }

// From FileName to the first sample, for a bare component.
double BareOpenToSound(const QString& clip, RenderedAudio& recorder)
{
    std::vector<double> times;
    for (int run = 0; run < 7; ++run) {
        MediaComponent media(nullptr, {RenderedAudio::SinkDescription(), "fakesink sync=true"});
        QObject::connect(&media, &MediaComponent::OpenComplete, [&] { media.Run(); });
        recorder.Take();
        const std::int64_t start = g_get_monotonic_time();
        media.SetFileName(clip);
        std::vector<RenderedAudio::Buffer> played;
        WaitFor([&] {
            auto more = recorder.Take();
            played.insert(played.end(), more.begin(), more.end());
            return !played.empty();
        }, 5000);
        if (!played.empty())
            times.push_back(Milliseconds(played.front().playedAtUs - start));
    }
    return times.empty() ? -1 : bench::Median(times);
}

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    QTemporaryDir folder;
    const QString clip = folder.filePath("half.wav"), settings = folder.filePath("ovplayer.ini");
    if (!MakeWav(clip, 0.5)) {
        std::puts("engine bench: the test media could not be made");
        return 1;
    }
    for (const char* key : {"agnc", "agnp"})
        PutProfileString(settings::kOptions, QString::fromLatin1(key), u"1", settings);
    RenderedAudio recorder;

    // The gap between clips.
    constexpr int kClips = 20;
    const std::size_t clipSamples = std::size_t(RenderedAudio::kRate / 2 / 1024 * 1024); // as MakeWav cuts it
    {
        Player player(settings);
        std::vector<Clip> clips;
        for (int i = 1; i <= kClips; ++i)
            clips.push_back(Clip{{}, QString::number(i), clip});
        player.Load(clips);
        recorder.Take();
        player.Start();
        std::vector<RenderedAudio::Buffer> played;
        std::size_t total = 0;
        WaitFor([&] {
            for (RenderedAudio::Buffer& buffer : recorder.Take()) {
                total += buffer.samples.size();
                played.push_back(std::move(buffer));
            }
            return total >= clipSamples * kClips;
        }, 60000);
        // The buffer that crosses a multiple of a clip's samples begins the next clip.
        std::vector<double> gaps;
        std::size_t samples = 0;
        for (std::size_t i = 0; i < played.size(); ++i) {
            if (i > 0 && samples % clipSamples == 0 && samples > 0)
                gaps.push_back(Milliseconds(played[i].playedAtUs - (played[i - 1].playedAtUs + played[i - 1].DurationUs())));
            samples += played[i].samples.size();
        }
        const double baseline = BareOpenToSound(clip, recorder);
        if (gaps.empty() || baseline <= 0) {
            std::printf("engine bench: the clips did not play through (%zu samples)\n", samples);
            return 1;
        }
        std::printf("gap between clips: median %.1f ms, shortest %.1f ms, longest %.1f ms over %zu gaps\n", bench::Median(gaps),
                    *std::min_element(gaps.begin(), gaps.end()), *std::max_element(gaps.begin(), gaps.end()), gaps.size());
        bench::ReportRatio("gap between clips / bare open to sound", bench::Median(gaps), baseline, 1, "ms");
    }

    // 2,000 clips that cannot be opened, then a good one.
    {
        const auto toSound = [&](int missing) {
            Player player(settings);
            std::vector<Clip> clips;
            for (int i = 1; i <= missing; ++i)
                clips.push_back(Clip{{}, QString::number(i), folder.filePath(QStringLiteral("gone%1.wav").arg(i))});
            clips.push_back(Clip{{}, "good", clip});
            player.Load(clips);
            recorder.Take();
            const std::int64_t start = g_get_monotonic_time();
            player.Start();
            std::vector<RenderedAudio::Buffer> played;
            WaitFor([&] {
                played = recorder.Take();
                return !played.empty();
            }, 60000);
            return played.empty() ? -1.0 : Milliseconds(played.front().playedAtUs - start);
        };
        const double alone = toSound(0), afterRun = toSound(2000);
        bench::ReportRatio("2,000 unopenable clips, then sound", afterRun, alone, 2000 / std::max(alone, 1.0), "ms"); // aim: within 2 s
    }

    // The CPU of a wait.
    {
        const auto cpuOver5s = [&](bool waiting) {
            Player player(settings, true);
            player.engine.waitBoundTicks = 1000;
            player.Load({Clip{"0", "Part", {}}}, true, clip);
            if (waiting)
                player.Start();
            const double before = CpuSeconds();
            RunEvents(5000);
            const bool waited = player.engine.WaitsForOpen();
            return waited == waiting ? CpuSeconds() - before : -1.0;
        };
        const double idle = cpuOver5s(false), waiting = cpuOver5s(true);
        bench::ReportRatio("CPU of a 5 s wait / 5 s idle", waiting * 1000, std::max(idle * 1000, 0.1), 2, "ms");
    }
    return 0;
}

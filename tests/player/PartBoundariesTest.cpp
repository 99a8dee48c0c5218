// A split clip of three parts, each a tone of its own, played by the engine through the
// real media component and video window, and recorded as the sink played it: each part
// follows the one before with no stretch heard twice and none lost. (When the sink
// played each buffer depends on how busy the machine is; what it played does not.)
#include "engine/PlaybackEngine.h"

#include "media/MediaComponent.h"
#include "video/VideoWindow.h"

#include "GeneratedMedia.h"
#include "QuietEngineView.h"
#include "RenderedAudio.h"
#include "WaitFor.h"

#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

using namespace ovantis;
using namespace ovantis::test;

namespace {

class TitleView : public QuietEngineView {
public:
    void SetTitleBox(const QString& text) override { titles << text; }
    void ShowCannotOpen(const QString& title) override { titles << "cannot open " + title; }
    QStringList titles;
};

// The tone of a block of samples: the frequency among `tones` with the most power.
int ToneOf(const std::int16_t* samples, int count, const std::vector<double>& tones)
{
    int best = -1;
    double bestPower = 0;
    for (int t = 0; t < int(tones.size()); ++t) {
        const double w = 2 * M_PI * tones[std::size_t(t)] / RenderedAudio::kRate;
        double re = 0, im = 0;
        for (int i = 0; i < count; ++i) {
            re += samples[i] * std::cos(w * i);
            im += samples[i] * std::sin(w * i);
        }
        const double power = re * re + im * im;
        if (power > bestPower)
            bestPower = power, best = t;
    }
    return best;
}

} // namespace

TEST(PartBoundaries, EachPartFollowsTheOneBeforeWithoutRepeatOrGap)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("tones.wav");
    const QString tone = "audiotestsrc freq=%1 volume=0.5 num-buffers=100 samplesperbuffer=441 "
                         "! audio/x-raw,rate=44100,channels=1,format=S16LE ! c. ";
    ASSERT_TRUE(MakeWithPipeline(file, tone.arg(440) + tone.arg(1000) + tone.arg(2200) + "concat name=c ! wavenc"));
    const std::vector<double> tones{440, 1000, 2200};

    RenderedAudio recorder;
    MediaComponent media(nullptr, {RenderedAudio::SinkDescription(), "fakesink sync=true"});
    QuietWindow window;
    VideoWindow video(media, window);
    FollowMediaEvents(media, video, &media);

    Playlist playlist;
    Packet packet{"Tones", {}, true, file, {}, {}};
    packet.clips = {Clip{"000000.00", "Low", {}}, Clip{"000001.00", "Middle", {}}, Clip{"000002.00", "High", {}}};
    playlist.packets.push_back(packet);
    PlaylistRows rows;
    rows.ShowPlaylist(playlist);
    TitleView view;
    PlaybackEngine engine(playlist, rows, video, view, folder.filePath("ovplayer.ini"), folder.path() + "/");
    QObject::connect(&media, &MediaComponent::OpenComplete, [&] { engine.OnVideoEvent(); });
    QObject::connect(&media, &MediaComponent::PositionChange, [&] { engine.OnVideoEvent(); });
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] { engine.Tick(); });
    ticks.start(300);

    std::int16_t first = 1, item = 1;
    engine.ListClick(first, item);
    ASSERT_TRUE(WaitFor([&] { return video.ClipOpened(); }));
    ASSERT_TRUE(WaitFor([&] { return !video.ClipOpened() || media.CurrentState() == kNotLoaded; }, 8000)) << "the file's end";
    RunEvents(300);

    const std::vector<RenderedAudio::Buffer> played = recorder.Take();
    ASSERT_FALSE(played.empty());
    std::vector<std::int16_t> samples;
    for (const RenderedAudio::Buffer& buffer : played)
        samples.insert(samples.end(), buffer.samples.begin(), buffer.samples.end());
    EXPECT_EQ(view.titles, QStringList({"Low", "Middle", "High"})) << "each part became current";
    // 3 s in all: a stretch heard twice would make it longer, a stretch lost shorter.
    EXPECT_NEAR(double(samples.size()) / RenderedAudio::kRate, 3.0, 0.02);
    // The tone of each 10 ms block, and where it changes.
    constexpr int kBlock = RenderedAudio::kRate / 100;
    std::vector<double> changes;
    int last = -1;
    for (std::size_t at = 0; at + kBlock <= samples.size(); at += kBlock) {
        const int now = ToneOf(&samples[at], kBlock, tones);
        if (now != last && last >= 0) {
            EXPECT_EQ(now, last + 1) << "at " << double(at) / RenderedAudio::kRate << " s";
            changes.push_back(double(at) / RenderedAudio::kRate);
        }
        last = now;
    }
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_NEAR(changes[0], 1.0, 0.02);
    EXPECT_NEAR(changes[1], 2.0, 0.02);
}

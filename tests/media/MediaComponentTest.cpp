/*
 * Tests MediaComponent, which plays clips through GStreamer pipelines, with fake sinks in place of
 * real output. Opening is asynchronous: SetFileName starts it and the OpenComplete signal ends it,
 * so the tests spin the event loop with WaitFor and RunEvents. A Recorder connected to every
 * signal keeps counts and histories that the tests compare with expected sequences. The media
 * files are generated once into a shared temporary folder; the tests only read them.
 */
#include "media/MediaComponent.h"

#include "GeneratedMedia.h"
#include "WaitFor.h"

#include <QTemporaryDir>

#include <cmath>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace ovantis;
using namespace ovantis::test;

namespace {

// Both outputs are fakesinks with sync=true. Playback therefore runs at real speed without sound
// or a window, so positions, timers and ends arrive when they would in use.
MediaComponent::Sinks SilentSinks() { return {"fakesink sync=true", "fakesink sync=true"}; }

// Generated once for all tests: they are read only.
class Media {
public:
    // Makes WAVs of 2 and 1 seconds, a 2-second 160x120 video and a MIDI file. It then makes three
    // files that must fail to open: the first 600 bytes of the video, an empty .mp3 and a text
    // file named .mp3. ok is true only if every file was written, and SetUp asserts it.
    Media()
    {
        ok = MakeWav(Path("two.wav"), 2.0) && MakeWav(Path("one.wav"), 1.0) && MakeVideo(Path("video.avi"), 2.0, 160, 120)
            && MakeMidi(Path("four.mid"), 4);
        QFile video(Path("video.avi"));
        video.open(QIODevice::ReadOnly);
        ok = ok && WriteFile(Path("truncated.avi"), video.read(600)) && WriteFile(Path("empty.mp3"), {})
            && WriteFile(Path("text.mp3"), "This is a text file and no sound at all.\n");
    }
    QString Path(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
    bool ok = false;
};

// As a function-local static, the media is built on the first call, so the files are made once per
// process and live until exit.
const Media& TheMedia()
{
    static Media media;
    return media;
}

// Records every signal of one component. Tests clear or reset single fields between phases, so
// they compare only what happened after that point.
struct Recorder {
    explicit Recorder(MediaComponent& media)
    {
        QObject::connect(&media, &MediaComponent::OpenComplete, [this] { ++openCompletes; });
        QObject::connect(&media, &MediaComponent::StateChange,
                         [this](int oldState, int newState) { states.push_back({oldState, newState}); });
        QObject::connect(&media, &MediaComponent::PositionChange,
                         [this](double oldPosition, double newPosition) { positions.push_back({oldPosition, newPosition}); });
        QObject::connect(&media, &MediaComponent::Timer, [this, &media] {
            ++timers;
            // The largest position seen by the periodic Timer shows how far a clip really played,
            // even after a rewind has reset the position to 0.
            furthest = std::max(furthest, media.CurrentPosition());
        });
        QObject::connect(&media, &MediaComponent::EndReached, [this] { ++ends; });
        // The name is read when ClipFollowed fires, so it is the name of the clip that just took
        // over.
        QObject::connect(&media, &MediaComponent::ClipFollowed, [this, &media] { followed << media.FileName(); });
    }
    int openCompletes = 0;
    int ends = 0;
    double furthest = 0; // the furthest position the timer saw
    QStringList followed;
    int timers = 0;
    std::vector<std::pair<int, int>> states;
    std::vector<std::pair<double, double>> positions;
};

// Counting from the value before the call lets one Recorder serve many opens. The function returns
// false if no OpenComplete arrives within WaitFor's timeout.
bool Open(MediaComponent& media, Recorder& recorder, const QString& path)
{
    const int before = recorder.openCompletes;
    media.SetFileName(path);
    return WaitFor([&] { return recorder.openCompletes > before; });
}

class MediaComponentTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(TheMedia().ok) << "the test media could not be made"; }
    QString Path(const QString& name) const { return TheMedia().Path(name); }

    // The component is declared before the recorder because members are built in declaration
    // order, and the Recorder connects to an existing component.
    MediaComponent media{nullptr, SilentSinks()};
    Recorder recorder{media};
};

} // namespace

// The MIDI file is expected to last 2 seconds. Audio-only clips report no picture and an empty
// QSize.
TEST_F(MediaComponentTest, OpensClipsAndKnowsTheirLengthAndPicture)
{
    const struct {
        const char* file;
        double length;
        bool picture;
        QSize size;
    } cases[] = {
        {"two.wav", 2.0, false, {}},
        {"video.avi", 2.0, true, {160, 120}},
        {"four.mid", 2.0, false, {}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Open(media, recorder, Path(c.file))) << c.file;
        EXPECT_EQ(media.CurrentState(), kStopped) << c.file;
        EXPECT_NEAR(media.SelectionEnd(), c.length, c.length * 0.01) << c.file;
        EXPECT_EQ(media.HasPicture(), c.picture) << c.file;
        EXPECT_EQ(media.NaturalSize(), c.size) << c.file;
        EXPECT_EQ(media.FileName(), Path(c.file));
    }
}

TEST_F(MediaComponentTest, PlaysTheUsualFormats)
{
    // 43 buffers of 1024 samples at 44100 Hz are 44032 samples, about 0.998 s. 25 frames at 25 fps
    // are 1 s. Each clip is therefore checked against a length of 1.0 within 0.05.
    const QString audio = "audiotestsrc num-buffers=43 samplesperbuffer=1024 ! audio/x-raw,rate=44100 ! audioconvert";
    const QString video = "videotestsrc num-buffers=25 ! video/x-raw,width=176,height=144,framerate=25/1";
    const struct {
        const char* file;
        QString pipeline;
        bool picture;
    } cases[] = {
        {"clip.mp3", audio + " ! lamemp3enc", false},
        {"clip.ogg", audio + " ! vorbisenc ! oggmux", false},
        {"clip.flac", audio + " ! flacenc", false},
        {"clip.mkv", video + " ! vp8enc ! matroskamux", true},
        {"clip.webm", video + " ! vp8enc ! webmmux", true},
        {"clip.mov", video + " ! jpegenc ! qtmux", true}, // read by the same demuxer as MP4
    };
    QTemporaryDir folder;
    for (const auto& c : cases) {
        const QString path = folder.filePath(c.file);
        ASSERT_TRUE(MakeWithPipeline(path, c.pipeline)) << c.file;
        ASSERT_TRUE(Open(media, recorder, path)) << c.file;
        // An MP3 without a header of its length may tell it only once some of it was read.
        EXPECT_TRUE(WaitFor([&] { return std::abs(media.SelectionEnd() - 1.0) < 0.05; }, 5000))
            << c.file << " lasts " << media.SelectionEnd();
        EXPECT_EQ(media.HasPicture(), c.picture) << c.file;
        if (c.picture) {
            EXPECT_EQ(media.NaturalSize(), QSize(176, 144)) << c.file;
        }
    }
}

// The state pairs are (old, new) as ints. Opening gives -1 to 0, Run gives 0 to 2, Pause gives 2
// to 1, and Stop gives 1 to 0.
TEST_F(MediaComponentTest, StatesFollowRunPauseAndStop)
{
    ASSERT_TRUE(Open(media, recorder, Path("two.wav")));
    EXPECT_EQ(recorder.states, (std::vector<std::pair<int, int>>{{-1, 0}}));
    media.Run();
    EXPECT_EQ(media.CurrentState(), kRunning);
    ASSERT_TRUE(WaitFor([&] { return media.CurrentPosition() > 0.3; }));
    EXPECT_GT(recorder.timers, 0) << "the periodic event reports while a clip is open";
    media.Pause();
    EXPECT_EQ(media.CurrentState(), kPaused);
    const double pausedAt = media.CurrentPosition();
    RunEvents(300);
    EXPECT_NEAR(media.CurrentPosition(), pausedAt, 0.05) << "a paused clip stands still";
    media.Stop();
    EXPECT_EQ(media.CurrentState(), kStopped);
    EXPECT_TRUE(WaitFor([&] { return media.CurrentPosition() < 0.01; })) << "Stop goes back to the start";
    EXPECT_EQ(media.FileName(), Path("two.wav")) << "Stop keeps the clip open";
    EXPECT_EQ(recorder.states, (std::vector<std::pair<int, int>>{{-1, 0}, {0, 2}, {2, 1}, {1, 0}}));

    // An empty name unloads the clip, after which Run has nothing to start.
    media.SetFileName("");
    EXPECT_EQ(media.CurrentState(), kNotLoaded);
    media.Run();
    EXPECT_EQ(media.CurrentState(), kNotLoaded) << "nothing runs without a clip";
}

// Seeks are checked both stopped and running, on audio and on video. The last PositionChange
// carries exactly the requested 0.5, not the position where playback landed.
TEST_F(MediaComponentTest, SeeksLandWhereAsked)
{
    for (const char* file : {"two.wav", "video.avi"}) {
        ASSERT_TRUE(Open(media, recorder, Path(file)));
        ASSERT_TRUE(media.SetCurrentPosition(1.25));
        EXPECT_TRUE(WaitFor([&] { return std::abs(media.CurrentPosition() - 1.25) < 0.1; }, 3000)) << file;
        media.Run();
        ASSERT_TRUE(media.SetCurrentPosition(0.5));
        EXPECT_TRUE(WaitFor([&] { return std::abs(media.CurrentPosition() - 0.5) < 0.1; }, 3000)) << file;
        ASSERT_FALSE(recorder.positions.empty());
        EXPECT_DOUBLE_EQ(recorder.positions.back().second, 0.5);
    }
    media.SetFileName("");
    EXPECT_FALSE(media.SetCurrentPosition(1.0));
}

// Reaching the end reports a position change from the clip's length to 0 and the states running
// then stopped, so the clip is rewound rather than left at its end.
TEST_F(MediaComponentTest, TheEndOfAClipIsARewindToTheStart)
{
    ASSERT_TRUE(Open(media, recorder, Path("one.wav")));
    recorder.states.clear();
    media.Run();
    ASSERT_TRUE(WaitFor([&] { return !recorder.positions.empty(); }, 5000));
    EXPECT_NEAR(recorder.positions.back().first, media.SelectionEnd(), 1e-9);
    EXPECT_EQ(recorder.positions.back().second, 0);
    EXPECT_EQ(media.CurrentState(), kStopped);
    EXPECT_EQ(recorder.states, (std::vector<std::pair<int, int>>{{0, 2}, {2, 0}}));
    EXPECT_LT(media.CurrentPosition(), 0.01);
}

TEST_F(MediaComponentTest, AFollowingClipPlaysOnInTheEndedOnesPlace)
{
    media.SetFileName(Path("one.wav"));
    // The following file is set right after SetFileName, before OpenComplete.
    media.SetFollowingFiles({Path("two.wav")}); // known before a clip this short has been read while opening
    ASSERT_TRUE(WaitFor([&] { return recorder.openCompletes > 0; }));
    recorder.states.clear();
    media.Run();
    // The switch raises ClipFollowed instead of EndReached. The file name, length and position
    // then all belong to two.wav, and a single end comes after both clips.
    ASSERT_TRUE(WaitFor([&] { return !recorder.followed.isEmpty(); }, 5000));
    EXPECT_EQ(recorder.followed, QStringList({Path("two.wav")}));
    EXPECT_EQ(media.FileName(), Path("two.wav"));
    EXPECT_EQ(recorder.ends, 0) << "no end between the two";
    EXPECT_EQ(media.CurrentState(), kRunning);
    EXPECT_LT(media.CurrentPosition(), 0.5) << "the position counts from the following clip's start";
    ASSERT_TRUE(WaitFor([&] { return recorder.ends > 0; }, 5000));
    EXPECT_NEAR(media.SelectionEnd(), 2.0, 0.05) << "the length is the following clip's";
    EXPECT_EQ(recorder.ends, 1);
    EXPECT_EQ(recorder.states, (std::vector<std::pair<int, int>>{{0, 2}, {2, 0}}));
}

// The pipeline takes the following clip as soon as the open one's data has all been read,
// which for a clip this short is while it opens: a seek, made as the video window makes it
// (paused around it), must still land in the open clip.
TEST_F(MediaComponentTest, ASeekAfterTheFollowingClipWasTakenStaysInTheOpenClip)
{
    // The following file is set before the open completes, so the pipeline may already have taken
    // two.wav when the seek is made.
    media.SetFileName(Path("one.wav"));
    media.SetFollowingFiles({Path("two.wav")});
    ASSERT_TRUE(WaitFor([&] { return recorder.openCompletes > 0; }));
    EXPECT_NEAR(media.SelectionEnd(), 1.0, 0.05) << "the open clip's own length";
    media.Run();
    // The seek goes back from past 0.6 to 0.1 while paused. Resetting furthest afterwards means
    // only play after the seek can push it above 0.6 again.
    ASSERT_TRUE(WaitFor([&] { return media.CurrentPosition() > 0.6; }, 5000));
    media.Pause();
    ASSERT_TRUE(media.SetCurrentPosition(0.1));
    media.Run();
    EXPECT_EQ(media.FileName(), Path("one.wav"));
    recorder.furthest = 0;
    ASSERT_TRUE(WaitFor([&] { return !recorder.followed.isEmpty() || recorder.ends > 0; }, 5000));
    EXPECT_GT(recorder.furthest, 0.6) << "the open clip played on from the position sought";
    EXPECT_TRUE(recorder.followed.isEmpty() || recorder.followed == QStringList({Path("two.wav")}));
}

// Two following files that cannot play are tried in turn: a text file named .mp3 and a missing
// file. The one-second clip must still reach EndReached and Stopped after playing past 0.7, with
// its own name kept.
TEST_F(MediaComponentTest, AFollowingClipThatCannotPlayLetsTheOpenOnePlayToItsEnd)
{
    for (const char* file : {"text.mp3", "missing.wav"}) {
        SCOPED_TRACE(file);
        const int opened = recorder.openCompletes, ends = recorder.ends;
        recorder.furthest = 0;
        media.SetFileName(Path("one.wav"));
        media.SetFollowingFiles({Path(file)});
        ASSERT_TRUE(WaitFor([&] { return recorder.openCompletes > opened; }));
        media.Run();
        ASSERT_TRUE(WaitFor([&] { return recorder.ends > ends; }, 5000));
        EXPECT_EQ(media.CurrentState(), kStopped);
        EXPECT_GT(recorder.furthest, 0.7) << "the open clip played to its end";
        EXPECT_EQ(media.FileName(), Path("one.wav"));
    }
}

// Each bad file gets 700 ms of events, and must produce no OpenComplete and stay not loaded, even
// after Run. A good clip must still open afterwards.
TEST_F(MediaComponentTest, FilesThatCannotPlayOpenNothing)
{
    for (const char* file : {"missing.wav", "empty.mp3", "text.mp3", "truncated.avi"}) {
        media.SetFileName(Path(file));
        RunEvents(700);
        EXPECT_EQ(media.CurrentState(), kNotLoaded) << file;
        EXPECT_EQ(recorder.openCompletes, 0) << file;
        media.Run();
        EXPECT_EQ(media.CurrentState(), kNotLoaded) << file;
    }
    EXPECT_TRUE(Open(media, recorder, Path("one.wav"))) << "a good clip opens after bad ones";
}

TEST_F(MediaComponentTest, VolumeAndBalanceStayInRange)
{
    const struct {
        int set;
        int volume;
        int balance;
    } cases[] = {{0, 0, 0}, {-8000, -8000, -8000}, {500, 0, 500}, {-20000, -10000, -10000}, {20000, 0, 10000}};
    for (const auto& c : cases) {
        media.SetVolume(c.set);
        media.SetBalance(c.set);
        EXPECT_EQ(media.Volume(), c.volume) << c.set;
        EXPECT_EQ(media.Balance(), c.balance) << c.set;
    }
    const struct {
        int balance;
        double panorama;
    } pans[] = {{0, 0}, {2000, 0.9}, {-2000, -0.9}, {10000, 0.99999}, {600, 1 - 0.501187}};
    for (const auto& p : pans)
        EXPECT_NEAR(MediaComponent::PanoramaFor(p.balance), p.panorama, 1e-5) << p.balance;
}

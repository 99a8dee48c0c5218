/*
 * Drives the video window's logic against a fake view that records every placement, size, still
 * picture and flag it is asked for, while a real media component plays generated clips into sinks
 * that only keep time. The clips are made once in a shared temporary folder and reused by every
 * test. Reports such as a clip's end, a failure, a volume change or a pending bookmark become
 * visible only after `PollVideoWindow`, and each `Take...` call returns a report once and clears
 * it. The last test runs the real form and checks its position and size in pixels against the
 * view's numbers divided by fifteen.
 */
#include "video/VideoWindowForm.h"
#include "video/VideoWindow.h"

#include "media/MediaComponent.h"

#include "GeneratedMedia.h"
#include "WaitFor.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ovantis;
using namespace ovantis::test;

namespace {

// Records what the window's logic asks of the window.
class FakeView : public VideoWindowView {
public:
    // Every placement also counts as a showing, so `shownPlacements` tells whether the window ever
    // came into sight.
    void MoveTo(int left, int top) override { this->left = left, this->top = top, inSight = true, ++shownPlacements; }
    void PutOutOfSight() override { inSight = false; }
    void ResizeInside(int width, int height) override { this->width = width, this->height = height; }
    void ShowStillPicture(const QImage& picture) override { still = picture, stillShown = true; }
    void ShowPictureArea() override { stillShown = false; }
    void SetTopMost(bool on) override { topMost = on; }
    void SetCursorVisible(bool visible) override { cursorVisible = visible; }
    void SetShown(bool shown) override { this->shown = shown; }
    // A fixed handle, since no real window exists behind this view.
    quintptr Handle() const override { return 42; }

    int left = 0, top = 0, width = 0, height = 0, shownPlacements = 0;
    QImage still;
    bool inSight = false, stillShown = false, topMost = false, cursorVisible = true, shown = false;
};

class Clips {
public:
    Clips()
    {
        // Each step runs only if the ones before it worked, so `ok` is false after the first file
        // that could not be made.
        ok = MakeWav(Path("sound.wav"), 1.0) && MakeVideo(Path("video.avi"), 1.0, 160, 120)
             && MakeWav(Path("longer.wav"), 1.5);
        QImage picture(80, 60, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ok = ok && picture.save(Path("still.png"));
        // A text file with a picture's name, used to check that a picture that will not load
        // leaves none.
        ok = ok && WriteFile(Path("broken.png"), "not a picture");
    }
    QString Path(const QString& name) const { return folder.filePath(name); }
    QTemporaryDir folder;
    bool ok = false;
};

const Clips& TheClips()
{
    // Built on first use and shared by all tests, so the clips are generated once for the whole
    // run.
    static Clips clips;
    return clips;
}

class VideoWindowTest : public testing::Test {
protected:
    VideoWindowTest()
    {
        // Done before any test opens a clip, so the media's reports about each clip reach `video`.
        FollowMediaEvents(media, video, &media);
    }
    void SetUp() override { ASSERT_TRUE(TheClips().ok); }
    QString Path(const QString& name) const { return TheClips().Path(name); }

    // Opens the clip and waits until OpenComplete has started it.
    bool OpenAndRun(const QString& name)
    {
        video.OpenClip(Path(name));
        return WaitFor([&] { return media.CurrentState() == kRunning; });
    }

    // Both outputs sync to the clock, so clips play in real time with no sound or picture device.
    // `media` and `view` are declared before `video`, which takes both by reference, so they are
    // built before it and outlive it.
    MediaComponent media{nullptr, {"fakesink sync=true", "fakesink sync=true"}};
    FakeView view;
    VideoWindow video{media, view};
};

} // namespace

TEST_F(VideoWindowTest, AVideoIsShownAtItsPlaceInItsOwnSize)
{
    view.inSight = true;
    video.OpenClip(Path("video.avi"));
    // Opening first puts the window out of sight. It comes back only once the clip runs and its
    // size is known.
    EXPECT_FALSE(view.inSight) << "out of sight while opening";
    ASSERT_TRUE(WaitFor([&] { return media.CurrentState() == kRunning; }));
    EXPECT_EQ(view.left, 3100);
    EXPECT_EQ(view.top, 450);
    // The view receives sizes fifteen times the clip's pixels, here 160 × 15 = 2400 wide and 120 ×
    // 15 = 1800 high.
    EXPECT_EQ(view.width, 160 * 15);
    EXPECT_EQ(view.height, 120 * 15);
    EXPECT_FALSE(view.stillShown);
    EXPECT_EQ(video.CurrentClipFile(), Path("video.avi"));
}

TEST_F(VideoWindowTest, SoundWithoutStillPictureNeverComesIntoView)
{
    video.SetVideoPicture(Path("still.png"));
    // "{No picture}" drops the still picture set just before it, so the sound below has nothing to
    // show.
    video.SetVideoPicture("{No picture}"); // the next packet has none
    ASSERT_TRUE(OpenAndRun("sound.wav"));
    EXPECT_FALSE(view.inSight);
    // No placement at all means `MoveTo` was never called, not only that the window was moved away
    // afterwards.
    EXPECT_EQ(view.shownPlacements, 0);
}

TEST_F(VideoWindowTest, SoundWithStillPictureShowsThePictureInItsSize)
{
    video.SetVideoPicture(Path("broken.png"));
    EXPECT_TRUE(video.StillPicture.isNull()) << "a picture that does not load shows none";
    video.SetVideoPicture(Path("still.png"));
    EXPECT_EQ(video.PicturePath(), Path("still.png"));
    ASSERT_TRUE(OpenAndRun("sound.wav"));
    EXPECT_EQ(view.left, 3100);
    EXPECT_EQ(view.top, 450);
    EXPECT_TRUE(view.stillShown);
    EXPECT_EQ(view.still.size(), QSize(80, 60));
    EXPECT_EQ(view.width, 80 * 15);
    EXPECT_EQ(view.height, 60 * 15);
}

// A remote control or the slider may seek to the start within the clip's last second: that
// is a seek, the clip plays on, and only its real end finishes it.
TEST_F(VideoWindowTest, ASeekToTheStartNearTheEndIsNoEnd)
{
    ASSERT_TRUE(OpenAndRun("longer.wav"));
    media.Pause();
    // 1.2 lies between 0.5 and 1.5, the last whole second of this clip. The wait below makes sure
    // the seek has landed before the seek back to the start.
    video.SeekTo("1.2"); // within the last whole second of 1.5
    ASSERT_TRUE(WaitFor([&] { return media.CurrentPosition() > 1.1; }));
    video.SeekTo("0");
    EXPECT_FALSE(video.ClipFinished);
    video.PollVideoWindow();
    // A position that jumps from near the end back to 0 must not be taken for the end of the clip.
    EXPECT_FALSE(video.TakeClipEnded());
    EXPECT_TRUE(video.ClipOpened()) << "still open";
    media.Run();
    EXPECT_TRUE(WaitFor([&] { return video.ClipFinished; }, 5000)) << "the real end still ends it";
}

TEST_F(VideoWindowTest, TheEndOfAClipIsTakenByThePoll)
{
    ASSERT_TRUE(OpenAndRun("video.avi"));
    ASSERT_TRUE(WaitFor([&] { return video.ClipFinished; }, 5000));
    video.PollVideoWindow();
    // Taking the end also closes the clip. The media goes back to not loaded with no file name,
    // but the length stays readable.
    EXPECT_TRUE(video.TakeClipEnded());
    EXPECT_FALSE(video.TakeClipEnded()) << "taking clears the flag";
    EXPECT_FALSE(video.ClipFinished);
    EXPECT_EQ(media.CurrentState(), kNotLoaded);
    EXPECT_EQ(media.FileName(), "");
    EXPECT_FALSE(view.inSight);
    EXPECT_FALSE(video.ClipOpened()) << "the clip closed";
    EXPECT_NEAR(video.GetLength().toDouble(), 1.0, 0.05) << "its length is still known";
}

TEST_F(VideoWindowTest, AClipThatCannotOpenIsReportedThroughThePoll)
{
    ASSERT_TRUE(WriteFile(Path("text.wav"), "this is not a sound"));
    // Whatever the reason, the report is the same and comes later, as an event.
    for (const QString& path : {Path("missing.wav"), Path("text.wav"), QString(), TheClips().folder.path()}) {
        SCOPED_TRACE(path.toStdString());
        video.OpenClip(path);
        video.PollVideoWindow();
        // The first poll comes before the failure event has arrived, so there is nothing yet to
        // take.
        EXPECT_FALSE(video.TakeClipFailed()) << "reported later, as an event";
        ASSERT_TRUE(WaitFor([&] { return video.ClipFailed; }));
        video.PollVideoWindow();
        EXPECT_TRUE(video.TakeClipFailed());
        EXPECT_FALSE(video.TakeClipFailed());
        EXPECT_FALSE(video.ClipOpened());
    }
    ASSERT_TRUE(OpenAndRun("sound.wav"));
    EXPECT_TRUE(video.ClipOpened());
    EXPECT_FALSE(video.TakeClipFailed()) << "a good clip after a bad one";
}

TEST_F(VideoWindowTest, AClipHeldWhenOpenedStaysStoppedAndAClosedOneReportsNothing)
{
    video.OpenClip(Path("sound.wav"));
    // Asked for right after `OpenClip`, before the open has finished, so the clip stops at its
    // start instead of running.
    video.HoldWhenOpened();
    ASSERT_TRUE(WaitFor([&] { return video.ClipOpened(); }));
    EXPECT_EQ(media.CurrentState(), kStopped);
    EXPECT_LT(video.StreamPosition(), 0.01);
    video.PlayClip();
    ASSERT_TRUE(WaitFor([&] { return video.StreamPosition() > 0.2; }, 3000)) << "the stream's own position";

    video.OpenClip(Path("missing.wav"));
    // Closing before the failure event arrives means that event reports nothing. The wait below
    // gives it time to come.
    video.CloseClip();
    RunEvents(300);
    video.PollVideoWindow();
    EXPECT_FALSE(video.TakeClipFailed()) << "closed before its report came";
    EXPECT_EQ(video.CurrentClipFile(), "");
    EXPECT_EQ(media.CurrentState(), kNotLoaded);
}

TEST_F(VideoWindowTest, AnEndReportedButNotTakenCanBeForgotten)
{
    ASSERT_TRUE(OpenAndRun("sound.wav"));
    ASSERT_TRUE(WaitFor([&] { return video.ClipFinished; }, 5000));
    // Drops the end before any poll sees it. The clip stays open, unlike when the end is taken.
    video.ForgetClipEnded();
    video.PollVideoWindow();
    EXPECT_FALSE(video.TakeClipEnded());
    EXPECT_TRUE(video.ClipOpened()) << "the file stays open for a part started on it";
}

TEST_F(VideoWindowTest, OpeningAClipForgetsWhatTheClipBeforeReported)
{
    ASSERT_TRUE(OpenAndRun("video.avi"));
    ASSERT_TRUE(WaitFor([&] { return video.ClipFinished; }, 5000));
    ASSERT_TRUE(WaitFor([&] { return video.PositionUpdated; }));
    // Opening the next clip clears the previous one's end and position, so the poll right after it
    // reports neither.
    video.OpenClip(Path("sound.wav"));
    video.PollVideoWindow();
    EXPECT_FALSE(video.TakeClipEnded()) << "the end belonged to the video";
    EXPECT_EQ(video.GetPosition(), "") << "no position of the video";
}

TEST_F(VideoWindowTest, ThePollCarriesStatePositionVolumeAndBookmarks)
{
    ASSERT_TRUE(OpenAndRun("sound.wav"));
    ASSERT_TRUE(WaitFor([&] { return video.PositionUpdated; }));
    video.PollVideoWindow();
    EXPECT_EQ(video.GetPlayState(), kRunning);
    EXPECT_GT(video.GetPosition().toDouble(), 0.0);
    EXPECT_NEAR(video.GetLength().toDouble(), 1.0, 0.01);

    video.OnPictureKeyPress('+');
    video.OnPictureKeyPress('+');
    video.PollVideoWindow();
    EXPECT_TRUE(video.TakeVolumeChanged());
    // Two '+' presses give 10 from the start, so each press adds 5.
    EXPECT_EQ(video.VolumeFromVideo(), 10);
    video.PollVideoWindow();
    EXPECT_FALSE(video.TakeVolumeChanged());

    video.OnPictureKeyPress('k');
    video.PollVideoWindow();
    EXPECT_TRUE(video.TakeBookmarkPending());
    // Acknowledging the bookmark just taken clears the pending report for the next poll.
    video.AcknowledgeBookmark(video.VideoBookmark);
    video.PollVideoWindow();
    EXPECT_FALSE(video.TakeBookmarkPending());
}

TEST_F(VideoWindowTest, KeysOfTheControlAndOfTheWindow)
{
    ASSERT_TRUE(OpenAndRun("sound.wav"));
    const struct {
        int key;
        bool atWindow;
        // `state` is the expected media state after the key. At the window, p, s and r leave the
        // state as it was, so after S has stopped the clip, r at the window keeps it stopped.
        int state;
    } cases[] = {
        {'p', false, kPaused}, {'r', false, kRunning}, {'P', false, kPaused}, {'R', false, kRunning},
        {'p', true, kRunning}, {'s', true, kRunning},  {'S', false, kStopped}, {'r', true, kStopped},
    };
    for (const auto& c : cases) {
        c.atWindow ? video.OnWindowKeyPress(c.key) : video.OnPictureKeyPress(c.key);
        EXPECT_EQ(media.CurrentState(), c.state) << char(c.key) << (c.atWindow ? " at the window" : " at the control");
    }
    video.OnPictureKeyPress('T');
    EXPECT_TRUE(view.topMost);
    video.OnWindowKeyPress('t');
    EXPECT_TRUE(view.topMost) << "t does nothing at the window";
    video.OnPictureKeyPress('t');
    EXPECT_FALSE(view.topMost);
    for (int i = 0; i < 30; ++i)
        video.OnWindowKeyPress('+');
    EXPECT_EQ(video.VideoVolume, 100) << "the volume asked for stays on the slider's scale";
    video.OnWindowKeyPress('-');
    EXPECT_EQ(video.VideoVolume, 95);
}

TEST_F(VideoWindowTest, FullScreenOnlyForPicturesAndLeftByAClick)
{
    ASSERT_TRUE(OpenAndRun("sound.wav"));
    video.OnPictureKeyPress('f');
    // Full screen needs a clip with a picture, so f on a sound-only clip changes nothing.
    EXPECT_FALSE(media.FullScreenMode()) << "f does nothing for a clip without picture";

    ASSERT_TRUE(OpenAndRun("video.avi"));
    media.Pause();
    video.OnWindowKeyPress('F');
    EXPECT_FALSE(media.FullScreenMode()) << "upper-case F does nothing at the window";
    video.OnPictureKeyPress('F');
    EXPECT_TRUE(media.FullScreenMode());
    EXPECT_EQ(media.CurrentState(), kPaused) << "a paused video stays paused";
    EXPECT_FALSE(view.cursorVisible);
    // A mouse press in full screen leaves it and shows the cursor again.
    media.ReportMouseDown(1, 0, 10, 10);
    EXPECT_FALSE(media.FullScreenMode());
    EXPECT_TRUE(view.cursorVisible);

    media.Run();
    // The earlier click has already left full screen, so f here turns it back on.
    video.OnPictureKeyPress('f');
    EXPECT_TRUE(media.FullScreenMode()) << "f while running stays in the full screen";
    EXPECT_EQ(media.CurrentState(), kRunning) << "and keeps running";
    media.ReportKeyPress(27);
    EXPECT_FALSE(media.FullScreenMode()) << "Escape leaves it, as in every desktop player";
    video.OnPictureKeyPress('f');
    ASSERT_TRUE(media.FullScreenMode());
    video.SetFullScreen(false);
    EXPECT_FALSE(media.FullScreenMode());
    EXPECT_TRUE(view.cursorVisible);

    video.SetFullScreen(true);
    // Turned on near the start of a 1-second clip, full screen is left by itself when the clip
    // ends.
    ASSERT_TRUE(WaitFor([&] { return !media.FullScreenMode(); }, 5000)) << "the end of the clip leaves it";
    EXPECT_TRUE(view.cursorVisible);
}

TEST_F(VideoWindowTest, SeeksAndJumpsStayInsideTheClip)
{
    ASSERT_TRUE(OpenAndRun("video.avi"));
    media.Pause();
    video.SeekTo("0.5");
    EXPECT_EQ(video.GetPosition(), "0.5");
    EXPECT_TRUE(WaitFor([&] { return std::abs(media.CurrentPosition() - 0.5) < 0.1; }));
    // From 0.5 in a 1-second clip, both jumps would pass an end, so neither moves the position.
    video.OnPictureKeyPress('b');
    video.OnPictureKeyPress('m');
    RunEvents(100);
    EXPECT_NEAR(media.CurrentPosition(), 0.5, 0.1) << "a jump beyond either end is refused";
    video.VideoBookmark = "0.25";
    // 'l' seeks to the position held in `VideoBookmark`.
    video.OnPictureKeyPress('l');
    EXPECT_TRUE(WaitFor([&] { return std::abs(media.CurrentPosition() - 0.25) < 0.1; }));
}

TEST(VideoWindowForm, PlacesAndSizesTheRealWindow)
{
    ASSERT_TRUE(TheClips().ok);
    MediaComponent media(nullptr, {"fakesink sync=true", "fakesink sync=true"});
    VideoWindowForm window(media);
    EXPECT_EQ(window.windowTitle(), "!Ovantis! 3.3");
    VideoWindow& video = window.Logic();
    video.SetVideoWindowVisible(true);
    // Asking for the window does not show it while there is no clip or picture. `VideoWindowShown`
    // reports the request, not whether the window is visible.
    EXPECT_FALSE(window.isVisible()) << "nothing to show yet";
    EXPECT_TRUE(video.VideoWindowShown());

    video.OpenClip(TheClips().Path("video.avi"));
    ASSERT_TRUE(WaitFor([&] { return media.CurrentState() == kRunning; }));
    // Form positions are the view's numbers divided by fifteen with integer division: 3100 / 15 =
    // 206 and 450 / 15 = 30. The size is the video's own 160 × 120 pixels.
    EXPECT_EQ(window.pos(), QPoint(3100 / 15, 450 / 15));
    EXPECT_EQ(window.size(), QSize(160, 120));

    video.SetVideoPicture(TheClips().Path("still.png"));
    video.OpenClip(TheClips().Path("sound.wav"));
    EXPECT_FALSE(window.isVisible()) << "out of sight while opening";
    ASSERT_TRUE(WaitFor([&] { return media.CurrentState() == kRunning; }));
    EXPECT_EQ(window.pos(), QPoint(3100 / 15, 450 / 15));
    // A sound clip takes the still picture's 80 × 60 size.
    EXPECT_EQ(window.size(), QSize(80, 60));

    video.SetVideoWindowVisible(false);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(video.VideoWindowShown());
    video.SetVideoWindowVisible(true);
    EXPECT_TRUE(window.isVisible()) << "it has a picture to show";

    window.close(); // the window manager's close button
    EXPECT_FALSE(window.isVisible());
    // With the picture cleared, the video clip below is what must bring the closed window back.
    video.SetVideoPicture({});
    video.OpenClip(TheClips().Path("video.avi"));
    ASSERT_TRUE(WaitFor([&] { return media.CurrentState() == kRunning; }));
    EXPECT_TRUE(window.isVisible()) << "the next clip with a picture shows it again";
}

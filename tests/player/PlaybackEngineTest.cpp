/*
 * Drives the playback engine through its public calls against fake view, video and settings
 * objects, and checks what it opens, seeks, shows and reports. Each test loads packets built by
 * Clips or Parts into the playlist and starts an item with ListClick. It then moves time on with
 * Tick, standing for the timer, and with OnVideoEvent, standing for the video component's events,
 * and reads the results back from the fakes. Options writes profile keys that the engine reads on
 * its later calls, so a change made mid-test takes effect at the next Tick. Fixture state carries
 * over between the cases of a table, so each case reloads its playlist before it plays.
 */
#include "engine/PlaybackEngine.h"

#include "EngineFakes.h"

#include "profile/Profile.h"
#include "remote/MprisState.h"

#include <QDBusObjectPath>

#include <QTemporaryDir>

#include <map>

#include <gtest/gtest.h>

using namespace ovantis;
using namespace ovantis::test;

namespace {

// Builds a packet of separate files: each name becomes both a clip's title and its file, name plus
// ".mid". The "/m/" folder is why every expected opened path reads like "/m/a.mid". The false flag
// marks the packet as not split.
Packet Clips(const QString& title, std::initializer_list<const char*> names)
{
    // The empty start time and the fields left blank mean only the title, the flag and the folder
    // take part in these tests.
    Packet packet{title, {}, false, {}, "/m/", {}};
    for (const char* name : names)
        packet.clips.push_back(Clip{{}, QString::fromLatin1(name), QString::fromLatin1(name) + ".mid"});
    return packet;
}

// Builds a split packet: every part lies in the one file "long.ogg" and starts at its given time
// in seconds. The expected lengths below show a part running up to the next part's start. For
// example, with starts at 0, 30 and 75, Middle lasts 45 s, and the last part runs to the 200 s end
// of the fake file.
Packet Parts(const QString& title, std::initializer_list<std::pair<const char*, const char*>> parts)
{
    Packet packet{title, {}, true, "long.ogg", "/m/", {}};
    // A part carries a start time and a title but no file of its own, which is why the third field
    // is empty.
    for (const auto& [time, name] : parts)
        packet.clips.push_back(Clip{QString::fromLatin1(time), QString::fromLatin1(name), {}});
    return packet;
}

class PlaybackEngineTest : public testing::Test, protected EngineOnFakes {
protected:
    // Every test starts with the first two profile options on and the third off. The tables show
    // what these settings do: the ended clip goes on to the next clip and to the next packet, and
    // the playlist is not replayed.
    PlaybackEngineTest()
    {
        Options("1", "1", "0");
        // A short bound lets the tests reach the point where a file that never answers is given
        // up, within a handful of ticks.
        engine.waitBoundTicks = 3;
        // Moving the view's position slider ends a drag through OnPositionSliderChange, the same
        // call that ThePositionSlider makes by hand to free SetValue again.
        view.onSlider1Moved = [this] { engine.OnPositionSliderChange(); };
    }
    // The last two options default to off. In the tests, the fourth gates tray requests and the
    // fifth lets the end of the playlist close the window.
    void Options(const char* agnc, const char* agnp, const char* ar, const char* si = "0", const char* acp = "0")
    {
        PutProfileString(u"options", u"agnc", QString::fromLatin1(agnc), settings);
        PutProfileString(u"options", u"agnp", QString::fromLatin1(agnp), settings);
        PutProfileString(u"options", u"ar", QString::fromLatin1(ar), settings);
        PutProfileString(u"options", u"si", QString::fromLatin1(si), settings);
        PutProfileString(u"options", u"acp", QString::fromLatin1(acp), settings);
    }
    // ShowPlaylist rebuilds the rows from the new packets. Rows unticked in an earlier case are
    // reset only by this call, and only where the rows are rebuilt.
    void Load(std::vector<Packet> packets)
    {
        playlist.packets = std::move(packets);
        rows.ShowPlaylist(playlist);
    }
    // Packet and item are counted from 1, as a double click on a row passes them.
    void Play(std::int16_t packet, std::int16_t item) { engine.ListClick(packet, item); }
    // The clip's end reaches the engine only at its next Tick, not through OnVideoEvent.
    void EndClip()
    {
        video.End();
        engine.Tick();
    }
    // The component's events, as many as come until the engine waits for nothing.
    int EventsUntilSettled()
    {
        int events = 0;
        while (engine.WaitsForOpen() && events < 100000) {
            engine.OnVideoEvent();
            ++events;
        }
        return events;
    }
};

} // namespace

// Packet 1, item 2 is b. The expected row 3 comes from a's row being 2, so each row number is the
// item number plus one within the first packet.
TEST_F(PlaybackEngineTest, ListClickPlaysAnItemAndSelectsItsRow)
{
    Load({Clips("One", {"a", "b"}), Clips("Two", {"c"})});
    // A bookmark is kept in the "pos" section under the clip's title, and the engine hands it to
    // the video window when the clip opens.
    PutProfileString(u"pos", u"b", u"12.5", settings);
    Play(1, 2);
    EXPECT_EQ(video.opened, QStringList({"/m/b.mid"}));
    // The video's states as these tests use them: 0 is stopped, 1 is paused and 2 is playing.
    EXPECT_EQ(video.actual, 2);
    EXPECT_EQ(video.bookmark, "12.5") << "the saved bookmark goes to the video window";
    EXPECT_EQ(engine.CurrentPacket, 1);
    EXPECT_EQ(engine.CurrentItem, 2);
    EXPECT_EQ(view.titleBox, "b");
    EXPECT_EQ(view.currentRow, 3);
    EXPECT_TRUE(engine.PauseEnabled());
    EXPECT_FALSE(engine.PlayEnabled());
}

// Each case plays one item of two two-clip packets, then ends it. Rows 2 and 3 hold a and b, and
// rows 5 and 6 hold c and d. A current row of -1 means the player stopped and deselected, while an
// unchanged row means nothing happened at all.
TEST_F(PlaybackEngineTest, WhatPlaysWhenAClipEnds)
{
    const struct {
        const char* what;
        const char *agnc, *agnp, *ar;
        std::int16_t packet, item;
        std::vector<int> unselectedRows;
        QStringList opened;
        std::int16_t endPacket, endItem;
        int currentRow;
    } cases[] = {
        {"next clip", "1", "1", "0", 1, 1, {}, {"/m/b.mid"}, 1, 2, 3},
        {"next packet", "1", "1", "0", 1, 2, {}, {"/m/c.mid"}, 2, 1, 5},
        {"replay after the last clip", "1", "1", "1", 2, 2, {}, {"/m/a.mid"}, 1, 1, 2},
        {"end without replay", "1", "1", "0", 2, 2, {}, {}, 1, 1, -1},
        {"un-selected rows are skipped", "1", "1", "0", 1, 1, {3}, {"/m/c.mid"}, 2, 1, 5},
        {"only the playing row selected", "1", "1", "1", 2, 1, {2, 3, 6}, {"/m/c.mid"}, 2, 1, 5},
        {"agnc alone: within the packet", "1", "0", "0", 1, 1, {}, {"/m/b.mid"}, 1, 2, 3},
        {"agnc alone: the packet's end stops", "1", "0", "0", 1, 2, {}, {}, 1, 2, -1},
        {"agnc off: nothing", "0", "1", "1", 1, 1, {}, {}, 1, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Options(c.agnc, c.agnp, c.ar);
        Load({Clips("One", {"a", "b"}), Clips("Two", {"c", "d"})});
        Play(c.packet, c.item);
        // Unticking happens after Play, so the engine sees the changed ticks only when it looks
        // for the item that follows the ended clip.
        for (const int row : c.unselectedRows)
            rows.Rows()[std::size_t(row)].selected = false;
        // Clearing the list leaves only what the end of the clip opened.
        video.opened.clear();
        EndClip();
        EXPECT_EQ(video.opened, c.opened);
        EXPECT_EQ(engine.CurrentPacket, c.endPacket);
        EXPECT_EQ(engine.CurrentItem, c.endItem);
        EXPECT_EQ(view.currentRow, c.currentRow);
    }
}

TEST_F(PlaybackEngineTest, ASplitPacketAfterClipsStartsAtItsFirstPart)
{
    // The first packet's last clip ends, so the split packet that follows must start at its first
    // part.
    Load({Clips("One", {"a", "b"}), Parts("Long", {{"0", "Intro"}, {"30", "Middle"}})});
    Play(1, 2);
    // Without the reset the expected item shows, the stale 200 would fall in the last part's range
    // and skip Intro. That is why the first Tick after the open is checked too.
    video.position = "200"; // the clip before ended late: its last position must not count
    video.opened.clear();
    EndClip();
    EXPECT_EQ(engine.CurrentPacket, 2);
    EXPECT_EQ(engine.CurrentItem, 1);
    EXPECT_EQ(video.opened, QStringList({"/m/long.ogg"}));
    EXPECT_EQ(video.seeks.last(), "0");
    engine.Tick();
    EXPECT_EQ(engine.CurrentItem, 1) << "no part is skipped";
    EXPECT_EQ(view.titleBox, "Intro");
}

TEST_F(PlaybackEngineTest, TheEndCanCloseAProgramOpenedFromTheFileManager)
{
    // The fifth option lets the end of the playlist close the window, but the first end checks
    // that this needs OpenedFromCommandLine as well.
    Options("1", "1", "0", "0", "1");
    Load({Clips("One", {"a"})});
    Play(1, 1);
    EndClip();
    EXPECT_EQ(view.closes, 0) << "not opened from the file manager";
    engine.OpenedFromCommandLine = true;
    Play(1, 1);
    EndClip();
    EXPECT_EQ(view.closes, 1);
}

// The expected numbers trace a 200 s clip on a slider of 0 to 100: 25 gives a seek to 50, and 50
// gives the label 100.000.
TEST_F(PlaybackEngineTest, ThePositionSlider)
{
    Load({Clips("One", {"a"})});
    Play(1, 1);
    view.positionSlider = 25;
    engine.changeValue();
    EXPECT_EQ(video.seeks, QStringList({"50"}));
    EXPECT_EQ(view.timeLabel, "50.000");

    // Stopped: changeValue neither seeks nor rewrites the label, and the "kept" text proves the
    // label was left alone.
    video.SetState(0);
    video.seeks.clear();
    view.timeLabel = "kept";
    engine.changeValue();
    EXPECT_TRUE(video.seeks.isEmpty()) << "no seek while stopped";
    EXPECT_EQ(view.timeLabel, "kept");

    // SetValue moves the slider itself, so the Scroll that this move causes is taken as the
    // program's own and shows no time.
    engine.SetValue(10);
    EXPECT_EQ(view.positionSlider, 10);
    engine.OnPositionSliderScroll();
    EXPECT_EQ(view.timeLabel, "kept") << "the first Scroll after SetValue shows nothing";
    view.positionSlider = 50;
    engine.OnPositionSliderScroll();
    EXPECT_EQ(view.timeLabel, "100.000");
    // A real Scroll marks a drag, and while one lasts SetValue must not pull the slider from under
    // the user. OnPositionSliderChange ends the drag, and SetValue works again.
    engine.SetValue(70);
    EXPECT_EQ(view.positionSlider, 50) << "no program moves while the user drags";
    engine.OnPositionSliderChange();
    engine.SetValue(70);
    EXPECT_EQ(view.positionSlider, 70);
}

// Time at 50 s of the 200 s clip: the label shows three decimals, the length two, and the slider
// 50/200 of 100, that is 25.
TEST_F(PlaybackEngineTest, TheTickShowsTimeAndLength)
{
    Load({Clips("One", {"a"})});
    Play(1, 1);
    video.position = "50";
    engine.Tick();
    EXPECT_EQ(view.timeLabel, "50.000");
    EXPECT_EQ(view.lengthLabel, "200.00");
    EXPECT_EQ(view.positionSlider, 25);
}

// The whole split packet opens once and seeks to the first part's start. Later parts are found
// from the position alone.
TEST_F(PlaybackEngineTest, PartsOfASplitClipFollowEachOther)
{
    Load({Parts("Long", {{"0", "Intro"}, {"30", "Middle"}, {"75", "End"}})});
    Play(1, 1);
    EXPECT_EQ(video.opened, QStringList({"/m/long.ogg"}));
    EXPECT_EQ(video.seeks, QStringList({"0"}));
    video.position = "12";
    engine.Tick();
    EXPECT_EQ(view.timeLabel, "12.000");
    // Intro spans 0 to 30, so its length is 30 even though the file is longer.
    EXPECT_EQ(view.lengthLabel, "30.00");
    EXPECT_EQ(engine.CurrentItem, 1);

    // 31 lies past Middle's start at 30, so this Tick makes Middle current and selects its row,
    // which is 3 in this one-packet playlist.
    video.position = "31";
    engine.Tick();
    EXPECT_EQ(engine.CurrentItem, 2);
    EXPECT_EQ(view.titleBox, "Middle");
    EXPECT_EQ(view.currentRow, 3);
    EXPECT_EQ(video.opened.size(), 1) << "the same file goes on";
    video.position = "31";
    engine.Tick();
    // Shown time is position minus the part's start: 31 - 30 = 1, and Middle's length is 75 - 30 =
    // 45.
    EXPECT_EQ(view.timeLabel, "1.000") << "the time counts from the part's start";
    EXPECT_EQ(view.lengthLabel, "45.00");
}

// Tray requests are flags that the Tick reads. With the fourth option off they stay set and are
// taken only once that option is on.
TEST_F(PlaybackEngineTest, TrayRequests)
{
    Load({Clips("One", {"a", "b"})});
    Play(1, 1);
    engine.Tray.PreviousRequested = true;
    engine.Tick();
    EXPECT_TRUE(engine.Tray.PreviousRequested) << "pending while the tray icon is off";
    Options("1", "1", "0", "1");
    engine.Tick();
    EXPECT_FALSE(engine.Tray.PreviousRequested);
    EXPECT_EQ(engine.CurrentPacket, 1);
    EXPECT_EQ(engine.CurrentItem, 1);
    // Previous on item 1 has nothing before it, so it stops the video and clears the row instead
    // of wrapping round.
    EXPECT_EQ(video.actual, 0) << "Previous at the first item stops";
    EXPECT_EQ(view.currentRow, -1);

    Play(1, 2);
    engine.Tray.PreviousRequested = true;
    engine.Tick();
    EXPECT_EQ(engine.CurrentItem, 1);
    EXPECT_EQ(video.opened.last(), "/m/a.mid");

    // Several flags set together are all taken in one Tick: the step to item 2 and the window's
    // show.
    engine.Tray.NextRequested = true;
    engine.Tray.ShowRequested = true;
    engine.Tick();
    EXPECT_EQ(engine.CurrentItem, 2);
    EXPECT_EQ(view.shows, 1);

    engine.Tray.PauseRequested = true;
    engine.Tick();
    EXPECT_EQ(video.actual, 1);
    engine.Tray.ExitRequested = true;
    engine.Tick();
    EXPECT_EQ(view.exits, 1);
}

// Each case sets several flags at once from a given video state and checks the state left after
// one Tick. The results show Pause taken before Play, Play before Stop, and every one of the three
// flags cleared.
TEST_F(PlaybackEngineTest, RequestsSetTogetherAreCarriedOutInTheTimersOrder)
{
    struct Case {
        const char* what;
        // Pointers to members let one table set any mix of the tray's flags through the same loop.
        std::vector<bool TrayRequests::*> flags;
        int startState;
        int endState;
    };
    const Case cases[] = {
        {"pause, then play", {&TrayRequests::PlayRequested, &TrayRequests::PauseRequested}, 2, 2},
        {"play, then stop", {&TrayRequests::StopRequested, &TrayRequests::PlayRequested}, 1, 0},
        {"stop alone", {&TrayRequests::StopRequested}, 2, 0},
        {"play twice is one play", {&TrayRequests::PlayRequested, &TrayRequests::PlayRequested}, 1, 2},
    };
    Options("1", "1", "0", "1");
    Load({Clips("One", {"a", "b"})});
    for (const Case& c : cases) {
        // Every case restarts item 1 before forcing its starting state, so no case inherits the
        // last one's paused or stopped video.
        Play(1, 1);
        video.SetState(c.startState);
        for (bool TrayRequests::*flag : c.flags)
            engine.Tray.*flag = true;
        engine.Tick();
        EXPECT_EQ(video.actual, c.endState) << c.what;
        EXPECT_FALSE(engine.Tray.PlayRequested || engine.Tray.PauseRequested || engine.Tray.StopRequested) << c.what;
    }
    // Next comes before Pause: the next clip starts and is then paused.
    Play(1, 1);
    // If Pause came first, the freshly opened next clip would start playing and the expected
    // paused state would fail.
    engine.Tray.PauseRequested = engine.Tray.NextRequested = true;
    engine.Tick();
    EXPECT_EQ(engine.CurrentItem, 2);
    EXPECT_EQ(video.actual, 1);
}

// The fourth option stays off here. Remote requests are taken anyway, while a tray request set
// beside them stays pending.
TEST_F(PlaybackEngineTest, RemoteRequestsAreCarriedOutWhateverTheTrayOption)
{
    Load({Clips("One", {"a", "b"})});
    Play(1, 1);
    engine.Remote.NextRequested = true;
    engine.Tray.NextRequested = true;
    // Both Next flags are set, but the item moves by one, showing that only the remote's is taken.
    engine.Tick();
    EXPECT_EQ(engine.CurrentItem, 2) << "one step: the remote's";
    EXPECT_FALSE(engine.Remote.NextRequested);
    EXPECT_TRUE(engine.Tray.NextRequested) << "the tray's waits for its icon";
    engine.Remote.PauseRequested = true;
    engine.Tick();
    EXPECT_EQ(video.actual, 1);
    engine.Remote.PlayRequested = true;
    engine.Tick();
    EXPECT_EQ(video.actual, 2);
    engine.Remote.PreviousRequested = true;
    engine.Tick();
    EXPECT_EQ(engine.CurrentItem, 1);
    EXPECT_EQ(video.opened.last(), "/m/a.mid");
    engine.Remote.ExitRequested = true;
    engine.Tick();
    EXPECT_EQ(view.exits, 1);
}

// Remote positions are in seconds within the current clip or part, and offsets are added to the
// time shown. In split cases Middle is current at file position 40, so its time is 10: an absolute
// 5 seeks to 30 + 5 = 35, and an offset of -2 seeks to 38. In clip cases the time is 10, so +5
// gives 15, and -30 is held at 0.
TEST_F(PlaybackEngineTest, RemotePositionsAndVolume)
{
    struct Case {
        const char* what;
        bool split;
        std::optional<double> position, offset;
        QString seekedTo; // "" when nothing is sought
        bool goesOn;
    };
    const Case cases[] = {
        {"a position in a clip", false, 20.0, {}, "20", false},
        {"a position in the second part", true, 5.0, {}, "35", false},
        {"forwards from 10 s", false, {}, 5.0, "15", false},
        {"backwards past the start", false, {}, -30.0, "0", false},
        {"backwards within a part", true, {}, -2.0, "38", false},
        {"beyond the clip's end", false, 250.0, {}, "", true},
        {"beyond the part's end", true, {}, 40.0, "", true},
    };
    for (const Case& c : cases) {
        video.seeks.clear();
        if (c.split) {
            Load({Parts("Long", {{"0", "Intro"}, {"30", "Middle"}, {"75", "End"}})});
            Play(1, 2);
            video.position = "40";
        } else {
            Load({Clips("One", {"a", "b"})});
            Play(1, 1);
            video.position = "10";
        }
        // Seeks from the Play above are dropped, so only the remote's seek is compared.
        video.seeks.clear();
        // RemoteJumps counts only the seeks that a remote request made, one per seek in this
        // table.
        const int jumps = engine.RemoteJumps;
        engine.Remote.PositionRequested = c.position;
        engine.Remote.SeekRequested = c.offset;
        engine.Tick();
        EXPECT_EQ(video.seeks, c.seekedTo.isEmpty() ? QStringList() : QStringList({c.seekedTo})) << c.what;
        EXPECT_EQ(engine.RemoteJumps, jumps + (c.seekedTo.isEmpty() ? 0 : 1)) << c.what;
        EXPECT_EQ(engine.Remote.NextRequested, c.goesOn) << c.what;
        // Clearing Next keeps it from carrying into the next case's Tick.
        engine.Remote.NextRequested = false;
    }
    // A volume above the slider's top is held at 100, and the request is then cleared.
    engine.Remote.VolumeRequested = 150;
    engine.Tick();
    EXPECT_EQ(view.volumeSlider, 100);
    EXPECT_FALSE(engine.Remote.VolumeRequested);
}

// ReadMprisState turns the engine, the video and a volume of 0 to 100 into what the remote-control
// interface reports. Lengths are in microseconds and the volume in 0 to 1, so 40 becomes 0.4 and a
// 200 s clip 200000000.
TEST_F(PlaybackEngineTest, WhatRemoteControlsAreTold)
{
    MprisState nothing = ReadMprisState(engine, video, 40);
    EXPECT_EQ(nothing.playbackStatus, "Stopped");
    EXPECT_TRUE(nothing.metadata.isEmpty());
    EXPECT_FALSE(nothing.canGoNext || nothing.canPlay || nothing.canSeek);
    EXPECT_DOUBLE_EQ(nothing.volume, 0.4);

    Packet split = Parts("Long", {{"0", "Intro"}, {"30", "Middle"}});
    split.picture = "cover.png";
    Load({Clips("One", {"a", "b"}), split});
    Play(1, 2);
    const MprisState playing = ReadMprisState(engine, video, 40);
    EXPECT_EQ(playing.playbackStatus, "Playing");
    EXPECT_TRUE(playing.canGoNext && playing.canGoPrevious && playing.canPlay && playing.canPause && playing.canSeek);
    // The track id is built from the rows' generation and the packet and item, so it changes when
    // the playlist is rebuilt.
    EXPECT_EQ(playing.metadata.value("mpris:trackid").value<QDBusObjectPath>().path(), TrackId(engine.Rows().Generation(), 1, 2));
    EXPECT_EQ(playing.metadata.value("xesam:title"), "b");
    EXPECT_EQ(playing.metadata.value("xesam:album"), "One");
    EXPECT_EQ(playing.metadata.value("xesam:url"), "file:///m/b.mid");
    EXPECT_EQ(playing.metadata.value("mpris:length"), qlonglong(200'000'000));
    // The packet has no picture set, so no art is reported.
    EXPECT_FALSE(playing.metadata.contains("mpris:artUrl"));

    const QVariantMap sameAgain = ChangedProperties(playing, ReadMprisState(engine, video, 40));
    EXPECT_TRUE(sameAgain.isEmpty()) << "nothing changed, nothing told";

    // Play(2, 2) is Middle, the last part of the last packet, which is why CanGoNext changes
    // below. The state of 1 set in the video reaches the report only through the Tick.
    Play(2, 2);
    video.SetState(1); // paused in the video window: the tick sees it
    engine.Tick();
    const MprisState part = ReadMprisState(engine, video, 55);
    EXPECT_EQ(part.metadata.value("xesam:title"), "Middle");
    EXPECT_EQ(part.metadata.value("xesam:album"), "Long");
    EXPECT_EQ(part.metadata.value("xesam:url"), "file:///m/long.ogg");
    // Middle is the last part, so it runs from 30 to the 200 s end: 170 s, or 170000000 µs.
    EXPECT_EQ(part.metadata.value("mpris:length"), qlonglong(170'000'000)) << "the part's length";
    EXPECT_FALSE(part.metadata.contains("mpris:artUrl")) << "no picture file of that name";
    const QVariantMap changed = ChangedProperties(playing, part);
    // ChangedProperties compares two reports and keeps only the names whose values differ. Title
    // and album changes appear together under Metadata.
    EXPECT_EQ(changed.keys(), QStringList({"CanGoNext", "Metadata", "PlaybackStatus", "Volume"})) << "the last part";
    EXPECT_EQ(changed.value("PlaybackStatus"), "Paused");
    EXPECT_DOUBLE_EQ(changed.value("Volume").toDouble(), 0.55);
}

// One Tick polls the video and passes on every result: the changed volume, a bookmark saved under
// the clip's title with its indicator, and the hiding of the video window because the main window
// is minimised. The "ftl" profile entry is what the expected queue open rests on.
TEST_F(PlaybackEngineTest, PollResultsReachTheWindow)
{
    Load({Clips("One", {"a"})});
    Play(1, 1);
    video.volumeChanged = true;
    video.volume = 35;
    video.bookmarkPending = true;
    video.position = "42.5";
    PutProfileString(u"ftl", u"num", u"2", settings);
    view.state = EngineView::WindowState::Minimised;
    video.shown = true;
    engine.Tick();
    EXPECT_EQ(view.volumeSlider, 35);
    EXPECT_EQ(GetProfileString(u"pos", u"a", settings), "42.5");
    EXPECT_EQ(view.bookmarkIndicators, 1);
    EXPECT_EQ(video.bookmark, "42.5");
    EXPECT_EQ(view.queueOpens, 1);
    EXPECT_FALSE(video.shown) << "a minimised main window hides the video window";
}

// After the split file closes at its end, a click on its first part must open it again, not seek
// in a file that is no longer open.
TEST_F(PlaybackEngineTest, ASplitPacketPlaysAgainAfterItsEnd)
{
    Load({Parts("Long", {{"0", "Intro"}, {"30", "Middle"}})});
    Play(1, 2);
    video.End(); // the file closed at its end; the window still names it
    engine.Tick();
    Play(1, 1);
    EXPECT_EQ(video.opened, QStringList({"/m/long.ogg", "/m/long.ogg"})) << "opened again";
    EXPECT_EQ(video.seeks.last(), "0");
    EXPECT_EQ(video.actual, 2);
}

TEST_F(PlaybackEngineTest, TheEndOfASplitFileGoesOnToTheNextPacket)
{
    Load({Parts("Long", {{"0", "Intro"}, {"30", "Middle"}}), Clips("Two", {"c"})});
    Play(1, 2);
    video.opened.clear();
    EndClip();
    EXPECT_EQ(video.opened, QStringList({"/m/c.mid"}));
    EXPECT_EQ(engine.CurrentPacket, 2);
    EXPECT_EQ(engine.CurrentItem, 1);
}

// The packet holds INT16_MAX clips, the largest 16-bit item number, so stepping past the last item
// cannot be done by adding one. Both with and without replay, the position must come back to 1, 1;
// only replay opens anything.
TEST_F(PlaybackEngineTest, APacketOfTheLargestSizeEndsWithoutOverflow)
{
    Packet big = Clips("Big", {});
    // All clips share one file name, since only their count matters here.
    for (int i = 1; i <= INT16_MAX; ++i)
        big.clips.push_back(Clip{{}, QString::number(i), QStringLiteral("c.mid")});
    for (const char* ar : {"0", "1"}) {
        SCOPED_TRACE(ar);
        Options("1", "1", ar);
        Load({big});
        Play(1, INT16_MAX);
        video.opened.clear();
        EndClip();
        EXPECT_EQ(engine.CurrentPacket, 1);
        EXPECT_EQ(engine.CurrentItem, 1);
        // Replay opens item 1 once. Without replay nothing opens.
        EXPECT_EQ(video.opened.size(), ar[0] == '1' ? 1 : 0);
    }
}

// Waits are states: a part's file that answers late, never or twice.
TEST_F(PlaybackEngineTest, APartWaitsForItsFileAsAStateThatEventsMoveOn)
{
    // Each case holds a file open until a number of events has passed. "Twice" sends three times
    // as many events, so later answers arrive for an open already done. "Never" is given up after
    // the tick bound and is then treated like a clip that failed.
    const struct {
        const char* what;
        FakeVideo::Opening answer;
        int answerAfterPolls;
        int repeatedEvents;
        QStringList events;
        QString title;
    } cases[] = {
        {"late", FakeVideo::Opening::Later, 3, 1, {"open /m/long.ogg", "opened", "seek 75"}, "End"},
        {"twice", FakeVideo::Opening::Later, 1, 3, {"open /m/long.ogg", "opened", "seek 75"}, "End"},
        {"never: after the bound it counts as a clip that cannot be opened", FakeVideo::Opening::Never, 1, 1,
         {"open /m/long.ogg", "close", "open /m/c.mid"}, "c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Load({Parts("Long", {{"0", "Intro"}, {"30", "Middle"}, {"75", "End"}}), Clips("Two", {"c"})});
        // Closing the video and resetting the engine clears what the previous case left, including
        // a wait still running.
        video.CloseClip();
        engine.Reset();
        video.opening = FakeVideo::Opening::Later;
        video.byPath = {{"/m/long.ogg", c.answer}};
        video.answerAfterPolls = c.answerAfterPolls;
        video.events.clear();
        Play(1, 3);
        // ListClick must return after only asking for the open. The seek to End's start at 75
        // comes from the events that follow.
        EXPECT_EQ(video.events, QStringList({"open /m/long.ogg"})) << "ListClick returned without waiting";
        EXPECT_EQ(engine.CurrentItem, 3);
        EXPECT_TRUE(engine.WaitsForOpen());
        for (int poll = 0; poll < c.answerAfterPolls * c.repeatedEvents; ++poll)
            engine.OnVideoEvent();
        // Up to 2 × 3 + 2 = 8 ticks are given, more than the bound of 3, and the loop stops once
        // nothing is awaited.
        for (int tick = 0; tick <= 2 * engine.waitBoundTicks + 2 && engine.WaitsForOpen(); ++tick)
            engine.Tick();
        // "Opened" is dropped from both lists, so only the order of open, seek and close is
        // compared.
        video.events.removeAll("opened"); // the next packet's clip, opened after the bound
        QStringList expected = c.events;
        expected.removeAll("opened");
        EXPECT_EQ(video.events.mid(0, expected.size()), expected);
        EXPECT_EQ(view.titleBox, c.answer == FakeVideo::Opening::Never ? "c" : c.title);
    }
}

// Every path that cannot be played gives the same later report, and the player goes on
// at once, without a tick per clip.
TEST_F(PlaybackEngineTest, EveryUnplayablePathIsPassedOverByItsReport)
{
    // Each case has one path that cannot play: an empty file name in a split packet, a clip with
    // no path, or a file whose open fails. After the first clip plays to its end, the engine must
    // pass over the bad path in exactly two events and play the next one.
    Packet noFile = Parts("No file", {{"0", "Part"}});
    // With the file name cleared, the split packet's open is asked for with an empty path, which
    // is why "" appears in the expected list.
    noFile.brakeFile.clear();
    Packet noPath = Clips("No path", {"a"});
    noPath.clips.push_back(Clip{{}, "empty", {}});
    noPath.clips.push_back(Clip{{}, "b", "b.mid"});
    const struct {
        const char* what;
        std::vector<Packet> packets;
        QStringList opened;
        QString title;
    } cases[] = {
        {"a clip without a path", {noPath}, {"/m/a.mid", "", "/m/b.mid"}, "b"},
        {"a split packet without its file", {Clips("One", {"a"}), noFile, Clips("Two", {"c"})}, {"/m/a.mid", "", "/m/c.mid"}, "c"},
        {"a missing clip", {Clips("One", {"a", "missing", "c"})}, {"/m/a.mid", "/m/missing.mid", "/m/c.mid"}, "c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        video.opening = FakeVideo::Opening::Later;
        video.byPath = {{"/m/missing.mid", FakeVideo::Opening::Fails}};
        Load(c.packets);
        video.opened.clear();
        Play(1, 1);
        // Settling here runs the first clip's open, so the events counted later belong only to the
        // step past the bad path.
        EventsUntilSettled();
        // End alone, then an event, rather than EndClip: the end is picked up here by OnVideoEvent
        // without any Tick.
        video.End(); // a played to its end
        engine.OnVideoEvent();
        const int events = EventsUntilSettled();
        EXPECT_EQ(video.opened, c.opened);
        EXPECT_EQ(events, 2) << "the report, then the next clip's open";
        EXPECT_EQ(view.titleBox, c.title);
        EXPECT_EQ(video.actual, 2);
    }
}

// 2000 files that fail, then one that opens. Each failure must take exactly one event, 2001 polls
// in all, and the message and title change must show once for the whole run, not once per clip.
TEST_F(PlaybackEngineTest, ARunOfClipsThatCannotOpenShowsOneMessageAndNoTicks)
{
    Packet many = Clips("Many", {});
    for (int i = 1; i <= 2000; ++i)
        many.clips.push_back(Clip{{}, QString::number(i), QStringLiteral("gone%1.mid").arg(i)});
    many.clips.push_back(Clip{{}, "good", "good.mid"});
    video.opening = FakeVideo::Opening::Fails;
    video.byPath = {{"/m/good.mid", FakeVideo::Opening::Later}};
    Load({many});
    Play(1, 1);
    const int titlesBefore = view.titleChanges;
    EventsUntilSettled();
    EXPECT_EQ(video.opened.size(), 2001);
    EXPECT_EQ(video.polls, 2001) << "one event for each clip, no tick";
    EXPECT_EQ(view.cannotOpenMessages, 1) << "the message shows once for the run";
    EXPECT_EQ(view.titleChanges - titlesBefore, 1) << "then the title of the clip that opened";
    EXPECT_EQ(view.titleBox, "good");
    // The good clip is item 2001, so its row is 2002, one more than the item.
    EXPECT_EQ(view.currentRow, 2002);
    EXPECT_EQ(video.actual, 2);
}

TEST_F(PlaybackEngineTest, ClipsThatCannotOpenArePassedOverOnce)
{
    // Every clip fails, so with replay on, only the run count stops the loop. The title keeps the
    // first failure's name, and the row is cleared.
    Options("1", "1", "1"); // replay on: a playlist of which nothing opens must still stop
    Load({Clips("One", {"a", "b", "c"})});
    video.opening = FakeVideo::Opening::Fails;
    Play(1, 1);
    EventsUntilSettled();
    // Ticks after settling must not start a second round.
    for (int tick = 0; tick < 6; ++tick)
        engine.Tick();
    EXPECT_EQ(video.opened, QStringList({"/m/a.mid", "/m/b.mid", "/m/c.mid"})) << "one pass, no endless round";
    EXPECT_EQ(view.titleBox, "cannot open a");
    EXPECT_EQ(view.currentRow, -1);
}

// The run is counted from the last clip that opened: with replay on, a missing clip, a
// good one and the missing one again play on for ever.
TEST_F(PlaybackEngineTest, TheRunOfFailuresCountsFromTheLastClipThatOpened)
{
    Options("1", "1", "1");
    Load({Clips("One", {"missing", "good"})});
    video.opening = FakeVideo::Opening::Later;
    video.byPath = {{"/m/missing.mid", FakeVideo::Opening::Fails}};
    Play(1, 1);
    for (int round = 0; round < 3; ++round) {
        EventsUntilSettled();
        ASSERT_EQ(video.opened.last(), "/m/good.mid") << round;
        EXPECT_EQ(video.actual, 2) << round;
        EndClip();
    }
    EXPECT_EQ(video.opened.size(), 7) << "and the missing clip is tried again";
}

TEST_F(PlaybackEngineTest, ARowDoubleClickedAfterAFailurePlays)
{
    // With all three options off, only the click can start c. The two Ticks check that nothing
    // moves off it.
    Options("0", "0", "0"); // nothing goes on by itself
    Load({Clips("One", {"missing", "b", "c"})});
    video.opening = FakeVideo::Opening::Later;
    video.byPath = {{"/m/missing.mid", FakeVideo::Opening::Fails}};
    Play(1, 1);
    EventsUntilSettled();
    EXPECT_EQ(view.titleBox, "cannot open missing");
    Play(1, 3);
    EventsUntilSettled();
    engine.Tick();
    engine.Tick();
    EXPECT_EQ(engine.CurrentItem, 3);
    EXPECT_EQ(video.opened.last(), "/m/c.mid");
    EXPECT_EQ(view.titleBox, "c");
}

// Every open fails, so without Stop the engine would try c and d too. The one event lets a fail
// and b be asked for.
TEST_F(PlaybackEngineTest, StopEndsARunOfFailuresAtOnce)
{
    Load({Clips("One", {"a", "b", "c", "d"})});
    video.opening = FakeVideo::Opening::Fails;
    Play(1, 1);
    engine.OnVideoEvent(); // a cannot open: b is tried
    engine.PressStop();
    EventsUntilSettled();
    engine.Tick();
    EXPECT_EQ(video.opened, QStringList({"/m/a.mid", "/m/b.mid"}));
    EXPECT_FALSE(engine.WaitsForOpen());
}

// The open still completes after Stop, but the clip must stay stopped, not start when its answer
// comes.
TEST_F(PlaybackEngineTest, StopWhileAClipOpensLeavesItStopped)
{
    Load({Clips("One", {"a"})});
    video.opening = FakeVideo::Opening::Later;
    Play(1, 1);
    engine.PressStop();
    EventsUntilSettled();
    EXPECT_TRUE(video.clipOpened);
    EXPECT_EQ(video.actual, 0);
}

// What ends a part's wait: Close, a replaced playlist and a new ListClick. The old item
// then does nothing more when its file opens.
TEST_F(PlaybackEngineTest, WhatEndsAPartsWait)
{
    const struct {
        const char* what;
        std::function<void()> during;
        std::int16_t packet, item;
        QString title;
    } cases[] = {
        {"Close with nc",
         [this] {
             playlist.packets.clear();
             rows.ShowPlaylist(playlist);
             // Emptying the playlist and resetting brings the position to 0, 0.
             engine.Reset();
         },
         0, 0, "before"},
        {"a dropped group",
         [this] {
             Load({Clips("Dropped", {"x"})});
             // The new playlist keeps the position 1, 2, but that position no longer names the
             // awaited part.
             engine.PlaylistReplaced();
         },
         1, 2, "before"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Load({Parts("Long", {{"0", "Intro"}, {"30", "Middle"}})});
        video.opening = FakeVideo::Opening::Later;
        video.answerAfterPolls = 2;
        video.seeks.clear();
        view.titleBox = "before";
        Options("1", "1", "0");
        Play(1, 2);
        // Set again after Play, because Play itself writes the part's title.
        view.titleBox = "before";
        c.during();
        engine.OnVideoEvent();
        engine.OnVideoEvent();
        engine.Tick();
        EXPECT_TRUE(video.clipOpened);
        EXPECT_TRUE(video.seeks.isEmpty()) << "no part is sought to";
        EXPECT_NE(video.actual, 2) << "nothing runs";
        EXPECT_EQ(engine.CurrentPacket, c.packet);
        EXPECT_EQ(engine.CurrentItem, c.item);
        EXPECT_EQ(view.titleBox, c.title);
    }
    // A new ListClick: only the item asked for last starts.
    Load({Parts("Long", {{"0", "Intro"}, {"30", "Middle"}}), Clips("Two", {"c"})});
    video.CloseClip();
    video.seeks.clear();
    // The second click, on a clip, takes over while the first still waits. Middle's answer must
    // then neither seek nor change the title.
    Play(1, 2);
    Play(2, 1);
    EventsUntilSettled();
    engine.Tick();
    EXPECT_TRUE(video.seeks.isEmpty());
    EXPECT_EQ(video.opened.last(), "/m/c.mid");
    EXPECT_EQ(view.titleBox, "c");
}

// Part boundaries come from the stream's own position, and the file plays on into the
// next part: nothing is sought, so nothing is heard twice.
TEST_F(PlaybackEngineTest, APartFollowsTheStreamWithoutASeek)
{
    Load({Parts("Long", {{"0", "Intro"}, {"30", "Middle"}, {"75", "End"}})});
    Play(1, 1);
    engine.Tick(); // the tick after the seek
    video.position = "29.75"; // the position text lags the stream
    video.stream = 30.004;
    engine.Tick();
    EXPECT_EQ(engine.CurrentItem, 2);
    EXPECT_EQ(view.titleBox, "Middle");
    EXPECT_EQ(video.seeks, QStringList({"0"})) << "the part went on without a seek";
    EXPECT_EQ(video.actual, 2);
    // 140 lies past End's start at 75, so the engine moves straight to End without stepping
    // through the parts or seeking.
    video.stream = 140; // a jump of a minute and more lands in the last part
    engine.Tick();
    EXPECT_EQ(engine.CurrentItem, 3);
    EXPECT_EQ(video.seeks, QStringList({"0"}));
}

// An end flagged before the click on Intro would, if kept, end the packet at the next Tick. The
// two Ticks show it was dropped, and the file was not opened again.
TEST_F(PlaybackEngineTest, APartStartedOnTheOpenFileForgetsAnEarlierEnd)
{
    Load({Parts("Long", {{"0", "Intro"}, {"30", "Middle"}}), Clips("Two", {"c"})});
    Play(1, 2);
    video.clipEnded = true; // the file's end, reported but not yet taken by a tick
    Play(1, 1);
    engine.Tick();
    engine.Tick();
    EXPECT_EQ(engine.CurrentPacket, 1);
    EXPECT_EQ(engine.CurrentItem, 1);
    EXPECT_EQ(video.opened, QStringList({"/m/long.ogg"}));
    EXPECT_EQ(video.actual, 2);
}

// A stop made outside the engine's own buttons is seen at the Tick, which resets the time, the
// slider and the buttons.
TEST_F(PlaybackEngineTest, TheTimeLabelFollowsAStopMadeByAKey)
{
    Load({Clips("One", {"a"})});
    Play(1, 1);
    video.position = "50";
    engine.Tick();
    EXPECT_EQ(view.timeLabel, "50.000");
    video.SetState(0); // s in the main window or the video window
    engine.Tick();
    EXPECT_EQ(view.timeLabel, "0.00");
    EXPECT_EQ(view.positionSlider, 0);
    EXPECT_TRUE(engine.PlayEnabled());
    EXPECT_FALSE(engine.PauseEnabled());
}

// "Following" is the list of files the engine gives the video to read ahead behind the current
// clip. The cases show it keeps to the same packet, skips unticked rows, repeats the packet under
// replay up to eight clips, and stops short of a video file or a split packet.
TEST_F(PlaybackEngineTest, WhatIsPreparedToFollowTheClipThatPlays)
{
    // The lambda replaces the first files' names in order, so it must be given no more names than
    // the packet has clips.
    auto withNames = [](Packet packet, std::initializer_list<const char*> files) {
        std::size_t i = 0;
        for (const char* file : files)
            packet.clips[i++].path = QString::fromLatin1(file);
        return packet;
    };
    const struct {
        const char* what;
        const char *agnc, *agnp, *ar;
        std::vector<Packet> packets;
        std::int16_t packet, item;
        std::vector<int> unselectedRows;
        QStringList following;
    } cases[] = {
        {"the next sounds of the packet", "1", "1", "0", {Clips("One", {"a", "b", "c", "d"})}, 1, 1, {}, {"/m/b.mid", "/m/c.mid", "/m/d.mid"}},
        {"an excluded item is passed over", "1", "1", "0", {Clips("One", {"a", "b", "c"})}, 1, 1, {3}, {"/m/c.mid"}},
        {"a replay of the packet starts it again, eight clips ahead", "1", "0", "1", {Clips("One", {"a", "b"})}, 1, 2, {},
         {"/m/a.mid", "/m/b.mid", "/m/a.mid", "/m/b.mid", "/m/a.mid", "/m/b.mid", "/m/a.mid", "/m/b.mid"}},
        {"the player does not go on", "0", "1", "1", {Clips("One", {"a", "b"})}, 1, 1, {}, {}},
        {"the packet's last clip: the next packet may show another picture", "1", "1", "0",
         {Clips("One", {"a"}), Clips("Two", {"b"})}, 1, 1, {}, {}},
        {"the end of the playlist", "1", "1", "0", {Clips("One", {"a", "b"})}, 1, 2, {}, {}},
        {"a video comes next", "1", "1", "0", {withNames(Clips("One", {"a", "b"}), {"a.mid", "b.avi"})}, 1, 1, {}, {}},
        {"a video after the next one", "1", "1", "0", {withNames(Clips("One", {"a", "b", "c"}), {"a.mid", "b.mid", "c.avi"})}, 1, 1, {},
         {"/m/b.mid"}},
        {"a video plays", "1", "1", "0", {withNames(Clips("One", {"a", "b"}), {"a.ogv", "b.mid"})}, 1, 1, {}, {}},
        {"parts of one file", "1", "1", "0", {Parts("Split", {{"0", "one"}, {"10", "two"}})}, 1, 1, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Options(c.agnc, c.agnp, c.ar);
        Load(c.packets);
        for (const int row : c.unselectedRows)
            rows.Rows()[std::size_t(row)].selected = false;
        Play(c.packet, c.item);
        EXPECT_EQ(video.following, c.following);
    }
}

// Follow makes the video go on by itself into the first following clip. One event must then make
// that clip current, with its title, row, bookmark and a new following list, and nothing stopped
// or opened.
TEST_F(PlaybackEngineTest, AFollowingClipBecomesTheItemThatPlaysWithoutAStop)
{
    Load({Clips("One", {"a", "b", "c"})});
    PutProfileString(u"pos", u"b", u"7.5", settings);
    Play(1, 1);
    video.events.clear();
    video.Follow();
    engine.OnVideoEvent();
    EXPECT_EQ(engine.CurrentItem, 2);
    EXPECT_EQ(view.titleBox, "b");
    EXPECT_EQ(view.currentRow, 3);
    EXPECT_EQ(video.bookmark, "7.5") << "the bookmark of the clip that now plays";
    EXPECT_EQ(video.events, QStringList({"followed /m/b.mid"})) << "nothing stopped or opened";
    EXPECT_EQ(video.following, QStringList({"/m/c.mid"}));
    EXPECT_TRUE(engine.PauseEnabled());

    video.Follow();
    // A Tick takes a follow as well as an event does.
    engine.Tick();
    EXPECT_EQ(engine.CurrentItem, 3);
    EXPECT_EQ(video.following, QStringList()) << "the last clip is followed by nothing";
    video.End();
    engine.Tick();
    EXPECT_FALSE(engine.PauseEnabled()) << "the end of the last clip stops as before";
}

// The list is rebuilt on each Tick, so unticking c's row (3) or turning the first option off
// changes it without any new click.
TEST_F(PlaybackEngineTest, WhatFollowsChangesWithTheOptionsAndTheTickedItems)
{
    Load({Clips("One", {"a", "b", "c", "d"})});
    Play(1, 1);
    ASSERT_EQ(video.following, QStringList({"/m/b.mid", "/m/c.mid", "/m/d.mid"}));
    rows.Rows()[3].selected = false;
    engine.Tick();
    EXPECT_EQ(video.following, QStringList({"/m/c.mid", "/m/d.mid"}));
    Options("0", "1", "0");
    engine.Tick();
    EXPECT_EQ(video.following, QStringList());
}

// A clip the video has already taken up stays in the list even after the playlist is replaced.
// When it plays, it counts as the end of the old item, and the new playlist's next item, y, opens
// in its place.
TEST_F(PlaybackEngineTest, AClipTakenUpBeforeThePlaylistChangedGoesOnAsAnEnd)
{
    Load({Clips("One", {"a", "b", "c"})});
    Play(1, 1);
    video.Take(); // b, read while a opened
    Load({Clips("New", {"x", "y", "z"})});
    engine.PlaylistReplaced();
    EXPECT_EQ(video.following, QStringList({"/m/b.mid"})) << "a clip taken up follows in any case";
    video.Follow();
    video.opened.clear();
    engine.OnVideoEvent();
    EXPECT_EQ(video.opened, QStringList({"/m/y.mid"})) << "the new playlist's next item opens in its place";
    EXPECT_EQ(engine.CurrentItem, 2);
    EXPECT_EQ(view.titleBox, "y");
}

// Turning the first option off after b was taken up leaves b in the list. When b follows, the
// engine closes it, keeps item 1 current and shows a stopped player.
TEST_F(PlaybackEngineTest, AClipTakenUpBeforeGoingOnWasTurnedOffStops)
{
    Load({Clips("One", {"a", "b", "c"})});
    Play(1, 1);
    engine.Tick();
    video.Take();
    Options("0", "1", "0");
    engine.Tick();
    EXPECT_EQ(video.following, QStringList({"/m/b.mid"}));
    video.Follow();
    video.events.clear();
    engine.OnVideoEvent();
    engine.Tick();
    EXPECT_EQ(video.events, QStringList({"close"})) << "nothing opens after it";
    EXPECT_EQ(engine.CurrentItem, 1) << "b never became the item that plays";
    EXPECT_EQ(view.titleBox, "a");
    EXPECT_FALSE(engine.PauseEnabled()) << "the player shows it stopped";
}

// Two follows before the engine looked are two steps, a to c. Nothing is opened again, and d is
// what follows next.
TEST_F(PlaybackEngineTest, ClipsThatFollowedBeforeTheEngineLookedCountOnePerClip)
{
    Load({Clips("One", {"a", "b", "c", "d"})});
    Play(1, 1);
    video.Follow();
    video.Follow();
    video.events.clear();
    engine.OnVideoEvent();
    EXPECT_EQ(engine.CurrentItem, 3);
    EXPECT_EQ(view.titleBox, "c");
    EXPECT_EQ(video.events.filter("open"), QStringList()) << "nothing played again";
    EXPECT_EQ(video.following, QStringList({"/m/d.mid"}));
}

// A bookmark asked for in the video window is shown and acknowledged even with no item to
// keep it under, so that it is not asked for again at every poll.
TEST_F(PlaybackEngineTest, ABookmarkAskedForWithoutAnItemIsAcknowledged)
{
    // No item has been played, so no title is there to save the bookmark under. The second Tick
    // checks that the request was cleared the first time.
    video.position = "12.5";
    video.bookmarkPending = true;
    engine.Tick();
    EXPECT_EQ(view.bookmarkIndicators, 1);
    EXPECT_EQ(video.bookmark, "12.5");
    engine.Tick();
    EXPECT_EQ(view.bookmarkIndicators, 1) << "asked for once, shown once";
}

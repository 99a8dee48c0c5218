// What remote controls are told about the player, checked against the rules of the media
// player interface they read, with a real playback engine over a video window of the test.
#include "engine/PlaybackEngine.h"
#include "profile/Profile.h"
#include "engine/ClipOrder.h"
#include "remote/MprisService.h"
#include "remote/MprisState.h"
#include "remote/SessionBusAddress.h"

#include "EngineFakes.h"
#include "GeneratedMedia.h"
#include "QuietEngineView.h"

#include <QDBusObjectPath>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace ovantis;

namespace {

// A clip opens at once and runs; the test sets the state and position.
class OpenAtOnceVideo : public VideoProcedures {
public:
    // When opensAtOnce is false the clip stays unopened (state -1) until the test calls Opened,
    // which exposes the moment between one clip closing and the next opening.
    void OpenClip(const QString& path) override
    {
        current = path;
        if (opensAtOnce)
            Opened();
        else
            state = -1, opened = false;
    }
    // A pending HoldWhenOpened leaves the clip stopped (0) instead of running (2), and the hold is
    // used up, so the next open runs again.
    void Opened() { state = hold ? 0 : 2, opened = true, hold = false; }
    void CloseClip() override { current.clear(), state = -1, opened = false; }
    void HoldWhenOpened() override { hold = true; }
    void PrepareFollowingClips(const QStringList&) override {}
    int TakeClipsFollowed() override { return 0; }
    // Position is kept as text; StreamPosition parses it, so "42" reads as 42, which the service
    // test then expects as 42'000'000.
    void SeekTo(const QString& text) override { position = text; }
    QString GetPosition() const override { return position; }
    double StreamPosition() const override { return position.toDouble(); }
    QString GetLength() override { return length; }
    int GetPlayState() const override { return state; }
    QString CurrentClipFile() const override { return current; }
    // In this fake 2 is running, 1 paused, 0 stopped and -1 no clip open; each transition below
    // fires only from the states it tests, so a stray call leaves the state alone.
    void StopIfRunning() override
    {
        if (state == 2)
            state = 0;
    }
    void StopClip() override
    {
        // Stopping from a pause also rewinds the position to "0", which
        // StopWhilePausedStopsAtTheStart relies on.
        if (state == 1 || state == 2)
            state = 0, position = "0";
    }
    void PauseIfRunning() override
    {
        if (state == 2)
            state = 1;
    }
    void PlayClip() override
    {
        if (state == 0 || state == 1)
            state = 2;
    }
    void SetVideoPicture(const QString&) override {}
    void AcknowledgeBookmark(const QString&) override {}
    // std::exchange returns the flag and clears it, so one End is seen by exactly one
    // TakeClipEnded.
    bool TakeClipEnded() override { return std::exchange(ended, false); }
    void ForgetClipEnded() override { ended = false; }
    bool TakeClipFailed() override { return false; }
    bool ClipOpened() const override { return opened; }
    bool TakeVolumeChanged() override { return false; }
    bool TakeBookmarkPending() override { return false; }
    std::int16_t VolumeFromVideo() const override { return 0; }
    void PollVideoWindow() override {}
    void SetVideoWindowVisible(bool visible) override { shown = visible; }
    bool VideoWindowShown() const override { return shown; }

    // The clip plays to its end and closes, as the component reports it.
    void End() { ended = true, opened = false, state = -1; }

    // A length of "200" is what gives the 200'000'000 the metadata tests expect for mpris:length.
    QString current, position = "0", length = "200";
    int state = -1;
    // Tests clear opensAtOnce to hold a clip unopened after OpenClip, and set opened by hand to
    // read the state of a clip that is not open.
    bool opened = false, ended = false, shown = false, opensAtOnce = true, hold = false;
};

using QuietView = ovantis::test::QuietEngineView;

// Builds a packet titled title in folder with one clip per name, each named name and stored in
// name + ".wav"; the other Packet fields stay empty or false.
Packet Clips(const QString& title, const QString& folder, const QStringList& names)
{
    Packet packet{title, {}, false, {}, folder, {}};
    for (const QString& name : names)
        packet.clips.push_back(Clip{{}, name, name + ".wav"});
    return packet;
}

// Runs a real engine over the OpenAtOnceVideo fake and a QuietView, so the remote state read by
// each test comes from the engine's own decisions.
class RemoteStateTest : public testing::Test, protected test::EngineOn<OpenAtOnceVideo, QuietView> {
protected:
    // Starts every test with both going-on flags set and replay off, unless the test sets others.
    RemoteStateTest() { SetOptions(true, true, false); }
    // Each flag is written as "1" or "0" into the options section of settings; the first test's
    // cases pair agnc with going on, agnp with crossing packets and ar with replay.
    void SetOptions(bool agnc, bool agnp, bool ar)
    {
        PutProfileString(u"options", u"agnc", agnc ? u"1" : u"0", settings);
        PutProfileString(u"options", u"agnp", agnp ? u"1" : u"0", settings);
        PutProfileString(u"options", u"ar", ar ? u"1" : u"0", settings);
    }
    // Showing the list rebuilds the rows, so Unselect only lasts until the next Load.
    void Load(std::vector<Packet> packets)
    {
        playlist.packets = std::move(packets);
        rows.ShowPlaylist(playlist);
    }
    // Packet and item are numbered from 1 as the tests pass them; RowOf turns them into the row
    // whose selected flag is cleared.
    void Unselect(int packet, int item) { rows.Rows()[std::size_t(rows.RowOf(packet, item))].selected = false; }
    // ListClick takes 16-bit numbers, hence the narrowing.
    void Play(int packet, int item)
    {
        std::int16_t p = std::int16_t(packet), i = std::int16_t(item);
        engine.ListClick(p, i);
    }
    // Reads a fresh state on each call, straight from the engine and video, without any
    // MprisService.
    MprisState Now() { return ReadMprisState(engine, video, 50); }
};

} // namespace

// CanGoNext and CanGoPrevious say whether Next and Previous would change the track: the
// prediction is checked against what the engine then does.
TEST_F(RemoteStateTest, NextAndPreviousAreOfferedExactlyWhereTheyChangeTheTrack)
{
    // Each case gives the options, the item started, the items unselected before it, and the
    // expected CanGoNext and CanGoPrevious.
    struct Case {
        const char* what;
        bool agnc, agnp, ar;
        int packet, item;
        std::vector<std::pair<int, int>> unselected;
        bool canGoNext, canGoPrevious;
    };
    // For example, b2 is the last row, so without replay Next has no target, while with ar set it
    // is offered; with a1 playing and every other item unselected, neither way has a target.
    const Case cases[] = {
        {"the middle of the list", true, true, false, 1, 2, {}, true, true},
        {"going on is off", false, true, false, 1, 2, {}, false, true},
        {"the last item without replay", true, true, false, 2, 2, {}, false, true},
        {"the last item with replay", true, true, true, 2, 2, {}, true, true},
        {"the packet's end, packets not crossed", true, false, false, 1, 3, {}, false, true},
        {"the packet's end, packets not crossed, replay", true, false, true, 1, 3, {}, true, true},
        {"the first item", true, true, false, 1, 1, {}, true, false},
        {"the rest unselected", true, true, false, 1, 1, {{1, 2}, {1, 3}, {2, 1}, {2, 2}}, false, false},
        {"the items before unselected", true, true, false, 1, 3, {{1, 1}, {1, 2}}, true, false},
        {"the first item of the second packet", true, true, false, 2, 1, {}, true, true},
    };
    // Options and list are reset for each case, so one case's unselected rows do not carry into
    // the next.
    for (const Case& c : cases) {
        SetOptions(c.agnc, c.agnp, c.ar);
        Load({Clips("A", "/m/", {"a1", "a2", "a3"}), Clips("B", "/m/", {"b1", "b2"})});
        for (const auto& [packet, item] : c.unselected)
            Unselect(packet, item);
        Play(c.packet, c.item);
        const MprisState told = Now();
        EXPECT_EQ(told.canGoNext, c.canGoNext) << c.what;
        EXPECT_EQ(told.canGoPrevious, c.canGoPrevious) << c.what;

        // Another item counts only when the video is running and the engine's packet and item
        // differ from the one started.
        const auto playsAnother = [&] {
            return video.state == 2 && std::pair<int, int>(engine.CurrentPacket, engine.CurrentItem) != std::pair(c.packet, c.item);
        };
        // Next is asked for the way a remote asks, by a flag that the engine acts on in Tick.
        engine.Remote.NextRequested = true;
        engine.Tick();
        EXPECT_EQ(playsAnother(), c.canGoNext) << c.what << ": Next plays another item exactly where it was offered";

        // The start item is played again first, since Next may have moved the engine elsewhere.
        Play(c.packet, c.item);
        engine.Remote.PreviousRequested = true;
        engine.Tick();
        EXPECT_EQ(playsAnother(), c.canGoPrevious) << c.what << ": Previous plays another item exactly where it was offered";
    }
}

TEST_F(RemoteStateTest, TheWalksMatchTheEnginesTargets)
{
    // The empty middle packet checks that both walks pass over a packet with no clips.
    Load({Clips("A", "/m/", {"a1", "a2"}), Clips("Empty", "/m/", {}), Clips("B", "/m/", {"b1"})});
    // The flags follow the order of SetOptions: acrossPackets goes on across packets without
    // replay, packetAgain stays in the packet and replays.
    const GoingOn acrossPackets{true, true, false}, packetAgain{true, false, true};
    // From a2, the end of packet 1, the empty packet 2 is skipped and the walk lands on b1 at (3,
    // 1).
    EXPECT_EQ(NextClipTarget(playlist, rows, acrossPackets, 1, 2), std::pair(3, 1)) << "an empty packet is passed";
    // (0, 0) stands for nothing played yet, and the walk starts at the first item.
    EXPECT_EQ(NextClipTarget(playlist, rows, acrossPackets, 0, 0), std::pair(1, 1)) << "nothing played yet";
    EXPECT_EQ(NextClipTarget(playlist, rows, packetAgain, 1, 2), std::pair(1, 1)) << "the packet again";
    // From b1, Previous skips the empty packet and lands on a1, the first item of packet 1, not on
    // its last item a2.
    EXPECT_EQ(PreviousClipTarget(rows, 3, 1), std::pair(1, 1)) << "back into a packet at its first item";
    EXPECT_EQ(PreviousClipTarget(rows, 0, 0), std::nullopt);
    // The engine's own Previous must land where PreviousClipTarget says.
    Play(3, 1);
    engine.Remote.PreviousRequested = true;
    engine.Tick();
    EXPECT_EQ((std::pair<int, int>(engine.CurrentPacket, engine.CurrentItem)), std::pair(1, 1));
}

// Playing from one clip to the next: no moment reads Stopped; the end of the run does.
TEST_F(RemoteStateTest, TheStatusStaysPlayingBetweenClipsThatFollowEachOther)
{
    Load({Clips("A", "/m/", {"a1", "a2"})});
    EXPECT_EQ(Now().playbackStatus, "Stopped") << "nothing played yet";
    Play(1, 1);
    EXPECT_EQ(Now().playbackStatus, "Playing");
    // End closes the clip (state -1), yet the status must still read Playing because the engine
    // has not yet ticked on to a2.
    video.End();
    EXPECT_EQ(Now().playbackStatus, "Playing") << "the clip ended, the next is on its way";
    // Tick takes the ended flag and starts a2, which opens at once and runs.
    engine.Tick();
    EXPECT_EQ(engine.CurrentItem, 2);
    EXPECT_EQ(Now().playbackStatus, "Playing");
    engine.PressPause();
    EXPECT_EQ(Now().playbackStatus, "Paused");
    engine.PressPlay();
    // a2 is the last item and replay is off, so this end finishes the run.
    video.End();
    engine.Tick();
    EXPECT_EQ(Now().playbackStatus, "Stopped") << "the end of the run";
    Play(1, 1);
    engine.PressStop();
    EXPECT_EQ(Now().playbackStatus, "Stopped") << "the Stop button";
}

// The metadata's rules: a track id that is an object path, URLs percent-encoded beyond
// plain ASCII, a picture only where its file exists, a length in microseconds once known.
TEST_F(RemoteStateTest, MetadataFollowsTheInterfacesRules)
{
    // One folder in plain ASCII and one with Cyrillic letters and blanks, each with a picture
    // file, so the URLs and the check for an existing picture are both tried.
    const QString plain = folder.filePath("clips/");
    const QString odd = folder.filePath("Мои клипы/с пробелом/");
    ASSERT_TRUE(QDir().mkpath(plain) && QDir().mkpath(odd));
    ASSERT_TRUE(test::WriteFile(plain + "cover.png", "png") && test::WriteFile(odd + "обложка 1.png", "png"));
    // Percent-encodes the UTF-8 bytes of the path, leaving "/" as it is, so a blank becomes %20
    // and each Cyrillic letter becomes two %XX pairs.
    const auto encoded = [](const QString& path) {
        return "file://" + QString::fromLatin1(path.toUtf8().toPercentEncoding("/"));
    };
    struct Case {
        const char* what;
        QString packetFolder, clipName, picture;
        QString url, artUrl; // artUrl "" when there must be none
    };
    // The deleted, unnamed and "{No picture}" cases must give no artUrl at all, while named
    // pictures that exist give their encoded path.
    const Case cases[] = {
        {"a packet with a picture", plain, "one", "cover.png", encoded(plain + "one.wav"), encoded(plain + "cover.png")},
        {"a group's packet without a picture", plain, "one", "{No picture}", encoded(plain + "one.wav"), ""},
        {"a picture that was deleted", plain, "one", "gone.png", encoded(plain + "one.wav"), ""},
        {"no picture named", plain, "one", "", encoded(plain + "one.wav"), ""},
        {"blanks and Cyrillic", odd, "песня 1", "обложка 1.png", encoded(odd + "песня 1.wav"), encoded(odd + "обложка 1.png")},
    };
    static const QRegularExpression plainAscii(QStringLiteral("^file:///[A-Za-z0-9%/._~!$&'()*+,;=:@-]*$"));
    for (const Case& c : cases) {
        Packet packet = Clips("Packet", c.packetFolder, {c.clipName, "next"});
        packet.picture = c.picture;
        Load({packet});
        Play(1, 1);
        const QVariantMap metadata = Now().metadata;
        EXPECT_TRUE(metadata.value("mpris:trackid").value<QDBusObjectPath>().path().startsWith('/')) << c.what;
        EXPECT_EQ(metadata.value("xesam:title").toString(), c.clipName) << c.what;
        const QString url = metadata.value("xesam:url").toString();
        EXPECT_EQ(url, c.url) << c.what;
        EXPECT_TRUE(plainAscii.match(url).hasMatch()) << c.what << ": " << url.toStdString();
        // Parsing the URL strictly and turning it back into a local file must give the original
        // path, so the encoding can be undone.
        EXPECT_EQ(QUrl(url, QUrl::StrictMode).toLocalFile(), c.packetFolder + c.clipName + ".wav") << c.what;
        EXPECT_EQ(metadata.value("mpris:artUrl").toString(), c.artUrl) << c.what;
        // A missing picture means the key is absent, not present with an empty value.
        EXPECT_EQ(metadata.contains("mpris:artUrl"), !c.artUrl.isEmpty()) << c.what;
        // The length must be a 64-bit integer: 200 becomes 200 × 1'000'000.
        EXPECT_EQ(metadata.value("mpris:length").typeId(), QMetaType::LongLong) << c.what;
        EXPECT_EQ(metadata.value("mpris:length").toLongLong(), 200'000'000) << c.what;
    }
    // With the clip reported as not open, the length is unknown and must be left out.
    video.opened = false;
    EXPECT_FALSE(Now().metadata.contains("mpris:length")) << "no length while the clip is not open";
}

// A track id names one item of one list: after the list is replaced, the old id names
// nothing, though the same packet and item numbers play again.
TEST_F(RemoteStateTest, AnOldTrackIdNeverNamesALaterTrack)
{
    // The service is needed here because SetPosition checks the track id it is given.
    MprisService service(engine, video, [] { return 50; }, settings);
    const auto trackId = [&] { return Now().metadata.value("mpris:trackid").value<QDBusObjectPath>(); };
    Load({Clips("C", "/m/", {"c"})});
    Play(1, 1);
    const QDBusObjectPath first = trackId();
    // The new list plays packet 1, item 1 again, the same numbers as before, yet must get a
    // different id.
    Load({Clips("Group's first", "/g/", {"g1", "g2"})});
    Play(1, 1);
    const QDBusObjectPath second = trackId();
    EXPECT_NE(first.path(), second.path());
    // A stale id must raise no request; the current id turns 3'000'000 into a request for 3.0.
    service.SetPosition(first, 3'000'000);
    EXPECT_FALSE(engine.Remote.PositionRequested) << "the old id is stale";
    service.SetPosition(second, 3'000'000);
    ASSERT_TRUE(engine.Remote.PositionRequested);
    EXPECT_DOUBLE_EQ(*engine.Remote.PositionRequested, 3.0);
}

// With no item to play, Play plays nothing: the player stays stopped and offers nothing.
TEST_F(RemoteStateTest, WithAnEmptyListNothingPlays)
{
    Load({});
    // Both the remote Play flag and the Play button are tried on the empty list.
    engine.Remote.PlayRequested = true;
    engine.Tick();
    engine.PressPlay();
    const MprisState state = Now();
    EXPECT_EQ(state.playbackStatus, "Stopped");
    EXPECT_TRUE(state.metadata.isEmpty());
    EXPECT_FALSE(state.canPlay || state.canPause || state.canSeek);
}

// Stop, also from a pause, stops at the start, and the change is announced.
TEST_F(RemoteStateTest, StopWhilePausedStopsAtTheStart)
{
    MprisService service(engine, video, [] { return 50; }, settings);
    Load({Clips("A", "/m/", {"a1", "a2"})});
    Play(1, 1);
    // "42" is set before the pause, so Position reads 42'000'000 while paused and 0 after the
    // stop.
    video.position = "42";
    engine.PressPause();
    service.Follow();
    EXPECT_EQ(service.State().playbackStatus, "Paused");
    EXPECT_EQ(service.Position(), 42'000'000);
    // A copy of the paused state is kept so the announced changes can be computed against it.
    const MprisState paused = service.State();
    engine.PressStop();
    service.Follow();
    EXPECT_EQ(service.State().playbackStatus, "Stopped");
    EXPECT_EQ(service.Position(), 0);
    EXPECT_EQ(ChangedProperties(paused, service.State()).value("PlaybackStatus"), "Stopped");
}

// From one clip to the next that follows it, what a panel may offer stays on, and the
// next track is told once, with its length.
TEST_F(RemoteStateTest, AClipChangeIsToldOnceItHasSettled)
{
    MprisService service(engine, video, [] { return 50; }, settings);
    Load({Clips("A", "/m/", {"a1", "a2"})});
    Play(1, 1);
    service.Follow();
    const auto offersAll = [](const MprisState& state) { return state.canPlay && state.canPause && state.canSeek; };
    ASSERT_TRUE(offersAll(service.State()));
    // With opening held back, a2 stays unopened after Tick, so the state between the two clips can
    // be read.
    video.opensAtOnce = false;
    video.End();
    service.Follow();
    EXPECT_TRUE(offersAll(service.State())) << "the clip ended, the next is on its way";
    engine.Tick();
    ASSERT_EQ(engine.CurrentItem, 2);
    service.Follow();
    EXPECT_EQ(service.State().playbackStatus, "Playing");
    EXPECT_TRUE(offersAll(service.State())) << "the next clip opens";
    // a2 has no length yet, so the metadata must still show a1.
    EXPECT_EQ(service.State().metadata.value("xesam:title"), "a1") << "not told before its length is known";
    // Opening completes with no hold pending, so a2 runs and its metadata can be told.
    video.Opened();
    service.Follow();
    EXPECT_EQ(service.State().metadata.value("xesam:title"), "a2");
    EXPECT_EQ(service.State().metadata.value("mpris:length").toLongLong(), 200'000'000);
    EXPECT_TRUE(offersAll(service.State()));
}

// The bus address made up for the player's own connection is not handed to the programs
// it starts.
TEST(SessionBusAddress, TheMadeUpAddressIsNotPassedOn)
{
    // Both the value and whether it was set are saved, since an empty value and an unset variable
    // differ and must be restored as they were.
    const QByteArray given = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const bool wasSet = qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    const auto childSees = [] {
        QProcess child;
        // ${VAR-unset} prints "unset" only when the variable is unset, while an empty value prints
        // nothing, so the check tells the two apart.
        child.start("sh", {"-c", "printf %s \"${DBUS_SESSION_BUS_ADDRESS-unset}\""});
        // A child that does not finish within five seconds yields "(no answer)", which fails the
        // comparison.
        return child.waitForFinished(5000) ? QString::fromUtf8(child.readAllStandardOutput()) : QString("(no answer)");
    };
    {
        // With no address set, the guard makes one up for the player's connection; Restore must
        // remove it before any child is started.
        SessionBusAddressGuard address;
        EXPECT_TRUE(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) << "made up for the player's connection";
        address.Restore();
        EXPECT_EQ(childSees(), "unset");
    }
    // An address given from outside must survive Restore unchanged.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/given");
    {
        SessionBusAddressGuard address;
        address.Restore();
        EXPECT_EQ(childSees(), "unix:path=/given") << "an address that was given stays";
    }
    // The environment is put back as it was, so later tests see the same address.
    if (wasSet)
        qputenv("DBUS_SESSION_BUS_ADDRESS", given);
    else
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

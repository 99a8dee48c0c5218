/*
 * Checks that the playback engine moves through its phases as a user's actions and clip events
 * script it, and that its phase table agrees with the project's documentation. Each Script is a
 * list of Steps. RunScripts acts each step on a fresh Rig and then checks the engine's phase, the
 * component's state if the step names one, the status remote controls read, and which of Play and
 * Pause is enabled. FakeRig drives the engine over fake components that answer only after a few
 * polls. RealRig drives it over a MediaComponent with timed fakesinks, playing WAV files made in a
 * temporary folder. Two further tests read kPhaseTransitions directly.
 */
#include "engine/PlaybackEngine.h"
#include "engine/PlaybackPhase.h"
#include "media/MediaComponent.h"
#include "profile/Profile.h"
#include "remote/MprisState.h"
#include "video/VideoWindow.h"

#include "EngineFakes.h"
#include "GeneratedMedia.h"
#include "QuietEngineView.h"
#include "WaitFor.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace ovantis;
using namespace ovantis::test;

namespace {

// The values ComponentState returns and Step::componentState expects; Step::kAnyState (100) lies
// outside this range, so it can never match a real state.
constexpr int kNotLoaded = -1, kStopped = 0, kPaused = 1, kRunning = 2;

// The same scripts of user actions and clip events run against the engine with a fake
// component and with the real one (GStreamer, sinks that keep time without a device):
// after each step the player is in the phase the step names, and remote controls are
// told the same.
class Rig {
public:
    virtual ~Rig() = default;
    virtual PlaybackEngine& Engine() = 0;
    virtual VideoProcedures& Video() = 0;
    // Packets: "a" and "b" (1 s sounds); "long" (3 s) split into parts at 0 and 1.5 s; a
    // clip whose file is missing.
    virtual QString Folder() const = 0;
    // Called once per script, before its first step, with the script's agnc value; agnp is always
    // written as "1".
    virtual void SetOptions(const char* agnc) = 0;
    // Lets the component's events and the ticks come until the engine's phase is `phase`.
    virtual bool Reaches(PlaybackPhase phase) = 0;
    // The clip that plays runs to its end (the fake's ends at once).
    virtual void PlayOn() = 0;
    virtual int ComponentState() = 0;
    // Lets the component's events and the ticks come until the clip has opened.
    virtual bool Opens() = 0;
    // The video window's own key p: the component pauses without the engine.
    virtual void PauseInVideoWindow() = 0;
    // Close with [options] nc: the clip closes and the playlist is forgotten.
    void CloseToTheBackground()
    {
        // The clip is closed on the video side before the engine forgets the playlist, so the step
        // expects Idle at once with the component NotLoaded.
        Video().CloseClip();
        Engine().Reset();
    }
};

// Scripts address these packets and their items from 1, so Play(r, 2, 2) is "Second" of the split
// packet. Play(r, 3, 1) is the clip whose file is never made.
void LoadInto(Playlist& playlist, PlaylistRows& rows, const QString& folder)
{
    Packet sounds{"Sounds", {}, false, {}, folder, {Clip{{}, "A", "a.wav"}, Clip{{}, "B", "b.wav"}}};
    // Unlike the other packets, this one has the true flag and a single file named on the packet.
    // Its clips carry start times "0" and "1.5" and no file of their own.
    Packet split{"Split", {}, true, "long.wav", folder, {Clip{"0", "First", {}}, Clip{"1.5", "Second", {}}}};
    Packet missing{"Gone", {}, false, {}, folder, {Clip{{}, "Gone", "gone.wav"}}};
    playlist.packets = {sounds, split, missing};
    rows.ShowPlaylist(playlist);
}

class FakeRig : public Rig, public EngineOnFakes {
public:
    FakeRig()
    {
        engine.waitBoundTicks = 3;
        LoadInto(playlist, rows, "/m/");
        // Opening is held back for two polls, so a step that acts right after a double click still
        // finds the engine opening. The missing file's path is set to fail outright.
        video.answerAfterPolls = 2;
        video.opening = FakeVideo::Opening::Later;
        video.byPath["/m/gone.wav"] = FakeVideo::Opening::Fails;
    }
    PlaybackEngine& Engine() override { return engine; }
    VideoProcedures& Video() override { return video; }
    QString Folder() const override { return "/m/"; }
    void SetOptions(const char* agnc) override
    {
        PutProfileString(u"options", u"agnc", QString::fromLatin1(agnc), settings);
        PutProfileString(u"options", u"agnp", u"1", settings);
    }
    bool Reaches(PlaybackPhase phase) override
    {
        // Each round feeds one video event, then one tick. After four rounds the rig gives up, so
        // a phase the fake never reaches fails the step rather than hanging.
        for (int i = 0; i < 4 && engine.Phase() != phase; ++i) {
            engine.OnVideoEvent();
            engine.Tick();
        }
        return engine.Phase() == phase;
    }
    void PlayOn() override
    {
        // The fake clip ends at once, and a single event tells the engine so; any phase change
        // after that is left to RunScripts.
        video.End();
        engine.OnVideoEvent();
    }
    int ComponentState() override { return video.actual; }
    bool Opens() override
    {
        for (int i = 0; i < 4 && !video.clipOpened; ++i) {
            engine.OnVideoEvent();
            engine.Tick();
        }
        return video.clipOpened;
    }
    // Sets the fake component's state directly, so the engine hears of the pause only through
    // later events.
    void PauseInVideoWindow() override { video.SetState(kPaused); }
};

class RealRig : public Rig {
public:
    RealRig()
    {
        // If any of the three files is not made, ready stays false. The real-component test
        // reports this but still runs. gone.wav is never made, so that clip really fails to open.
        ready = MakeWav(clips.filePath("a.wav"), 1.0) && MakeWav(clips.filePath("b.wav"), 1.0)
                && MakeWav(clips.filePath("long.wav"), 3.0);
        FollowMediaEvents(media, video, &media);
        // The connections are queued, so the engine handles each component signal on a later turn
        // of the event loop, not inside the emitting call.
        for (auto signal : {&MediaComponent::OpenComplete, &MediaComponent::OpenFailed, &MediaComponent::ClipFollowed})
            QObject::connect(&media, signal, &media, [this] { engine.OnVideoEvent(); }, Qt::QueuedConnection);
        QObject::connect(&media, &MediaComponent::PositionChange, &media, [this] { engine.OnVideoEvent(); },
                         Qt::QueuedConnection);
        engine.waitBoundTicks = 100000; // ticks come faster here than the player's
        LoadInto(playlist, rows, Folder());
    }
    PlaybackEngine& Engine() override { return engine; }
    VideoProcedures& Video() override { return video; }
    QString Folder() const override { return clips.path() + "/"; }
    void SetOptions(const char* agnc) override
    {
        PutProfileString(u"options", u"agnc", QString::fromLatin1(agnc), settings);
        PutProfileString(u"options", u"agnp", u"1", settings);
    }
    bool Reaches(PlaybackPhase phase) override
    {
        // The engine is ticked on every poll. The queued component events arrive between polls.
        // The method returns false once WaitFor gives up.
        return WaitFor([&] {
            engine.Tick();
            return engine.Phase() == phase;
        });
    }
    void PlayOn() override
    {
        // The end counts as reached once the engine has moved to another clip file, or once the
        // component has stopped running, as when nothing follows.
        const QString clip = video.CurrentClipFile();
        WaitFor([&] {
            engine.Tick();
            return video.CurrentClipFile() != clip || media.CurrentState() != kRunning;
        });
    }
    int ComponentState() override { return media.CurrentState(); }
    bool Opens() override
    {
        return WaitFor([&] {
            engine.Tick();
            return video.ClipOpened();
        });
    }
    void PauseInVideoWindow() override { media.Pause(); }

    QTemporaryDir clips;
    bool ready = false;
    QTemporaryDir folder;
    // Members are built in declaration order, so folder exists before this path is taken from it.
    // Likewise media is built before video, and video before engine.
    QString settings = folder.filePath("ovplayer.ini");
    Playlist playlist;
    PlaylistRows rows;
    // Both sinks sync to the clock, so clips take their real length without a sound or video
    // device.
    MediaComponent media{nullptr, {"fakesink sync=true", "fakesink sync=true"}};
    QuietWindow window;
    VideoWindow video{media, window};
    FakeEngineView view;
    // Declared last, because it holds the playlist, rows, video, view and settings declared above.
    // It is therefore also destroyed first.
    PlaybackEngine engine{playlist, rows, video, view, settings, folder.path() + "/"};
};

struct Step {
    const char* what;
    std::function<void(Rig&)> act;
    PlaybackPhase phase;
    // The component's state once the phase is reached, unless it does not matter.
    int componentState = kAnyState;
    // The phase holds as soon as the action returns, before any event or tick.
    bool atOnce = false;
    // Kept out of the range of kNotLoaded to kRunning, so it cannot be mistaken for a state.
    static constexpr int kAnyState = 100;
};

struct Script {
    const char* what;
    const char* agnc;
    std::vector<Step> steps;
};

// Acts as a double click on a row; packet and item are both counted from 1.
void Play(Rig& rig, std::int16_t packet, std::int16_t item) { rig.Engine().ListClick(packet, item); }

// What remote controls are to be told in each phase.
QString Told(PlaybackPhase phase)
{
    // Opening is reported as Playing. Idle, OpeningHeld and Stopped all fall to the default,
    // Stopped.
    switch (phase) {
    case PlaybackPhase::Opening:
    case PlaybackPhase::Playing: return "Playing";
    case PlaybackPhase::Paused: return "Paused";
    default: return "Stopped";
    }
}

const std::vector<Script>& Scripts()
{
    using P = PlaybackPhase;
    constexpr bool kAtOnce = true;
    // Built once on first use and shared by both rigs' tests.
    static const std::vector<Script> scripts{
        {"the buttons",
         "1",
         {
             {"Play and r with nothing open",
              [](Rig& r) {
                  // With nothing loaded, none of the three presses may leave Idle or load the
                  // component.
                  r.Engine().PressPlay();
                  r.Engine().RunKey();
                  r.Engine().PauseKey();
              },
              P::Idle, kNotLoaded, kAtOnce},
             {"a double click", [](Rig& r) { Play(r, 1, 1); }, P::Playing, kRunning},
             {"Pause", [](Rig& r) { r.Engine().PressPause(); }, P::Paused, kPaused, kAtOnce},
             {"Play", [](Rig& r) { r.Engine().PressPlay(); }, P::Playing, kRunning, kAtOnce},
             {"Stop", [](Rig& r) { r.Engine().PressStop(); }, P::Stopped, kStopped, kAtOnce},
             {"Pause while stopped", [](Rig& r) { r.Engine().PressPause(); }, P::Stopped, kStopped, kAtOnce},
             {"Play again", [](Rig& r) { r.Engine().PressPlay(); }, P::Playing, kRunning, kAtOnce},
         }},
        {"the keys",
         "1",
         {
             {"a double click", [](Rig& r) { Play(r, 1, 1); }, P::Playing, kRunning},
             {"p", [](Rig& r) { r.Engine().PauseKey(); }, P::Paused, kPaused, kAtOnce},
             {"s on a paused clip", [](Rig& r) { r.Engine().StopKey(); }, P::Paused, kPaused, kAtOnce},
             {"r", [](Rig& r) { r.Engine().RunKey(); }, P::Playing, kRunning, kAtOnce},
             {"s", [](Rig& r) { r.Engine().StopKey(); }, P::Stopped, kStopped, kAtOnce},
         }},
        {"the video window's own pause, then Close to the background",
         "1",
         {
             {"a double click", [](Rig& r) { Play(r, 1, 1); }, P::Playing, kRunning},
             {"p in the video window", [](Rig& r) { r.PauseInVideoWindow(); }, P::Paused, kPaused},
             {"Close", [](Rig& r) { r.CloseToTheBackground(); }, P::Idle, kNotLoaded, kAtOnce},
         }},
        {"going on turned off",
         "0",
         {
             {"a double click", [](Rig& r) { Play(r, 1, 1); }, P::Playing, kRunning},
             {"the clip ends", [](Rig& r) { r.PlayOn(); }, P::Stopped},
         }},
        {"the end of the playlist, its last clip missing",
         "1",
         {
             {"the last part", [](Rig& r) { Play(r, 2, 2); }, P::Playing, kRunning},
             {"its end", [](Rig& r) { r.PlayOn(); }, P::Stopped, kNotLoaded},
         }},
        {"a part of a split clip",
         "1",
         {
             {"a double click on a part", [](Rig& r) { Play(r, 2, 1); }, P::Playing, kRunning},
             {"Stop: the file stands paused at the part", [](Rig& r) { r.Engine().PressStop(); }, P::Stopped, kPaused,
              kAtOnce},
             {"Play", [](Rig& r) { r.Engine().PressPlay(); }, P::Playing, kRunning, kAtOnce},
             {"the next part on the open file", [](Rig& r) { Play(r, 2, 2); }, P::Playing, kRunning, kAtOnce},
         }},
        {"Stop while the clip opens, then Play",
         "1",
         {
             {"a double click, then Stop at once",
              [](Rig& r) {
                  // Stop comes before the fake's two polls have passed, so the open is held, not
                  // cancelled. The next Play resumes it as Opening.
                  Play(r, 1, 2);
                  r.Engine().PressStop();
              },
              P::OpeningHeld, Step::kAnyState, kAtOnce},
             {"Play before it opened", [](Rig& r) { r.Engine().PressPlay(); }, P::Opening, Step::kAnyState, kAtOnce},
             {"it opens and runs", [](Rig&) {}, P::Playing, kRunning},
         }},
        {"Pause while the clip opens",
         "1",
         {
             {"a double click, then Pause at once",
              [](Rig& r) {
                  Play(r, 1, 1);
                  r.Engine().PressPause();
              },
              P::OpeningHeld, Step::kAnyState, kAtOnce},
             {"it opens and does not run", [](Rig&) {}, P::Stopped, kStopped},
         }},
        {"s while the clip opens",
         "1",
         {
             {"a double click, then s at once",
              [](Rig& r) {
                  Play(r, 1, 1);
                  r.Engine().StopKey();
              },
              P::OpeningHeld, Step::kAnyState, kAtOnce},
             {"it opens and stays stopped", [](Rig&) {}, P::Stopped, kStopped},
         }},
        {"Previous on the first item while it opens",
         "1",
         {
             {"a double click, then Previous",
              [](Rig& r) {
                  Play(r, 1, 1);
                  // The remote flag is only read in a tick. On the first item there is nothing
                  // before it, so the open stays held and ends Stopped.
                  r.Engine().Remote.PreviousRequested = true;
                  r.Engine().Tick();
              },
              P::OpeningHeld, Step::kAnyState, kAtOnce},
             {"it opens and stays stopped", [](Rig&) {}, P::Stopped, kStopped},
         }},
        {"Previous asked for by a remote control while paused",
         "1",
         {
             {"a double click on the second clip", [](Rig& r) { Play(r, 1, 2); }, P::Playing, kRunning},
             {"Pause", [](Rig& r) { r.Engine().PressPause(); }, P::Paused, kPaused, kAtOnce},
             {"Previous",
              [](Rig& r) {
                  // From item 2, paused, Previous goes back to item 1 and plays it.
                  r.Engine().Remote.PreviousRequested = true;
                  r.Engine().Tick();
              },
              P::Playing, kRunning},
         }},
        {"the playlist replaced while a clip opens",
         "1",
         {
             {"a double click, then other files",
              [](Rig& r) {
                  Play(r, 1, 1);
                  // The engine drops to Idle at once. The open already under way still completes,
                  // which is why the next step expects the component Stopped while the phase stays
                  // Idle.
                  r.Engine().PlaylistReplaced();
              },
              P::Idle, Step::kAnyState, kAtOnce},
             {"the clip opens and stays stopped", [](Rig& r) { ASSERT_TRUE(r.Opens()); }, P::Idle, kStopped, kAtOnce},
         }},
        {"a file that cannot be opened",
         "0",
         {
             {"a clip that is missing, going on turned off", [](Rig& r) { Play(r, 3, 1); }, P::Stopped, kNotLoaded},
         }},
    };
    return scripts;
}

// A fresh rig per script keeps one script's phase, settings and playlist from carrying into the
// next.
void RunScripts(const std::function<std::unique_ptr<Rig>()>& makeRig)
{
    for (const Script& script : Scripts()) {
        SCOPED_TRACE(script.what);
        const std::unique_ptr<Rig> rig = makeRig();
        rig->SetOptions(script.agnc);
        for (const Step& step : script.steps) {
            SCOPED_TRACE(step.what);
            step.act(*rig);
            if (step.atOnce) {
                // Phases are compared by name, so a failure prints both names, not enum values.
                ASSERT_EQ(PhaseName(rig->Engine().Phase()), std::string(PhaseName(step.phase)));
            } else {
                ASSERT_TRUE(rig->Reaches(step.phase))
                    << "phase " << PhaseName(rig->Engine().Phase()) << ", wanted " << PhaseName(step.phase);
            }
            if (step.componentState != Step::kAnyState) {
                EXPECT_EQ(rig->ComponentState(), step.componentState);
            }
            // With no current clip, remote controls must read Stopped whatever the phase. This
            // applies, for example, after Close, or when a missing file leaves nothing loaded.
            const bool itemThere = rig->Engine().CurrentClip() != nullptr;
            EXPECT_EQ(ReadMprisState(rig->Engine(), rig->Video(), 50).playbackStatus,
                      itemThere ? Told(step.phase) : QString("Stopped"));
            // The buttons say what the player does: Play is the one to press unless it plays.
            const bool playing = step.phase == PlaybackPhase::Playing || step.phase == PlaybackPhase::Opening;
            // OpeningHeld counts as not playing: Play is enabled and Pause is not.
            EXPECT_EQ(rig->Engine().PlayEnabled(), !playing);
            EXPECT_EQ(rig->Engine().PauseEnabled(), playing);
        }
    }
}

} // namespace

TEST(PlaybackPhaseTest, ScriptsAgainstTheFakeComponent)
{
    RunScripts([] { return std::make_unique<FakeRig>(); });
}

TEST(PlaybackPhaseTest, ScriptsAgainstTheRealComponent)
{
    RunScripts([] {
        auto rig = std::make_unique<RealRig>();
        // A failure to make media is recorded, yet the scripts still run, so their own failures
        // show as well.
        EXPECT_TRUE(rig->ready);
        return rig;
    });
}

// Whatever the player does, starting an item opens it and closing forgets it; every phase
// can be reached.
TEST(PlaybackPhaseTest, EveryPhaseStartsAndClosesAndIsReachable)
{
    using P = PlaybackPhase;
    // Every phase, so each is checked for the two universal events and for a way in.
    const P phases[] = {P::Idle, P::Opening, P::OpeningHeld, P::Playing, P::Paused, P::Stopped};
    for (const P phase : phases) {
        SCOPED_TRACE(PhaseName(phase));
        // From any phase, Opening itself included, starting an open leads to Opening.
        EXPECT_EQ(NextPhase(phase, PlaybackEvent::OpenStarted), P::Opening);
        // Idle is left out here, since closing is checked only from the other phases.
        if (phase != P::Idle) {
            EXPECT_EQ(NextPhase(phase, PlaybackEvent::Closed), P::Idle);
        }
        bool reached = false;
        for (const PhaseTransition& transition : kPhaseTransitions)
            reached = reached || (transition.to == phase && transition.from != phase);
        EXPECT_TRUE(reached);
    }
}

// The table the project's documentation draws is the one the engine applies.
TEST(PlaybackPhaseTest, TheDocumentedTableIsTheOneApplied)
{
    // The documentation is found relative to the test's source folder. If it cannot be opened, the
    // test stops here.
    QFile document(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../../docs/playback-states.md"));
    ASSERT_TRUE(document.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(document.readAll());
    const QStringList lines = text.mid(text.indexOf(u"## Transitions")).split(u'\n');
    QStringList documented;
    for (const QString& line : lines) {
        // SkipEmptyParts drops the empty strings before the first pipe and after the last one, so
        // "| A | B | C |" gives three cells and the row "A B C". The "---" separator and the
        // "From" header row are skipped.
        const QStringList cells = line.split(u'|', Qt::SkipEmptyParts);
        if (cells.size() == 3 && !line.contains(u"---") && cells[0].trimmed() != u"From")
            documented << cells[0].trimmed() + u' ' + cells[1].trimmed() + u' ' + cells[2].trimmed();
    }
    QStringList applied;
    for (const PhaseTransition& transition : kPhaseTransitions)
        applied << QStringLiteral("%1 %2 %3").arg(PhaseName(transition.from), EventName(transition.event), PhaseName(transition.to));
    // Order counts as well as content: the documented rows must list the transitions in the same
    // order as kPhaseTransitions.
    EXPECT_EQ(documented, applied);
}

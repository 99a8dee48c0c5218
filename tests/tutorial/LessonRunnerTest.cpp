/*
 * Drives LessonRunner tick by tick against the recording input and the fake desktop. The tests
 * check the exact input each step sends, how steps wait for windows, pastes and player hand-overs,
 * and how a lesson ends or is stopped. The fixture places the main window and centres the dialogs
 * on a 640 x 480 screen. Each test moves Step() forward with Tick(lesson) and clears input.events
 * before the tick it checks. Tests that change the desktop partway through build their own runner
 * on a copy, so cases do not leak state. File tests work in a temporary program folder and
 * settings file.
 */
#include "FakePorts.h"

#include "steps/LessonRunner.h"
#include "steps/StepPacing.h"

#include "playlist/PlaylistWriters.h"
#include "profile/Profile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace ovantis;
using namespace ovantis::tutorial;
using namespace ovantis::tutorial::test;

namespace {

class LessonRunnerTest : public testing::Test {
protected:
    LessonRunnerTest()
    {
        qunsetenv("OVANTIS_TUTORIAL_STEP_MS"); // the steps and waits as the user has them
        desktop.windows[Place::MainWindow] = QRect(3, 52, 200, 413);
        // The dialogs centred on the 640 x 480 screen.
        for (const Place place : {Place::PacketEditor, Place::OptionsWindow, Place::Picker, Place::DiscWizard}) {
            const QSize size = ClientSizeOf(place);
            // Integer division centres each dialog, so when the leftover is odd the extra pixel
            // falls on the right or bottom.
            desktop.windows[place] = QRect(QPoint((640 - size.width()) / 2, (480 - size.height()) / 2), size);
        }
    }

    // Runs ticks up to and including `step` of `lesson`, then returns the events of that step.
    QStringList EventsOfStep(int lesson, int step)
    {
        // Ticks until Step() reaches step - 1, then clears the log so only the next tick's events
        // are returned. If the runner is already at or past step - 1, just the one tick runs,
        // which lets a test continue a run across calls.
        while (runner.Step() < step - 1)
            runner.Tick(lesson);
        input.events.clear();
        runner.Tick(lesson);
        return input.events;
    }

    QTemporaryDir folder;
    QString programFolder = folder.path() + "/";
    QString settings = programFolder + "ovplayer.ini";
    RecordingInput input;
    FakeDesktop desktop;
    // Declared last because it refers to the ports and paths above, and members initialise in
    // declaration order.
    LessonRunner runner{input, desktop, ControlMetrics{}, programFolder, settings};
};

} // namespace

TEST_F(LessonRunnerTest, AGlideStartsOneShareOfTheWayAndEndsOnItsTarget)
{
    // Lesson 0 glides from the centre (320, 240) to (170, 170) over steps 1 … 30.
    EXPECT_EQ(EventsOfStep(0, 1), QStringList{"move 315 238"});
    // Step 1 goes one thirtieth of the way: 320 - 150/30 = 315, and 240 - 70/30 ≈ 237.7, which
    // rounds to 238. Step 15 is halfway: 320 - 75 = 245 and 240 - 35 = 205.
    EXPECT_EQ(EventsOfStep(0, 15), QStringList{"move 245 205"});
    EXPECT_EQ(EventsOfStep(0, 30), QStringList{"move 170 170"});
}

TEST_F(LessonRunnerTest, TheMainWindowLessonClicksDragsAndTypes)
{
    // The double click at step 35 is two full click sequences, each with its own move to the same
    // point.
    EXPECT_EQ(EventsOfStep(0, 35), (QStringList{"move 170 170", "press 1", "release 1", "move 170 170", "press 1", "release 1"}));
    EXPECT_EQ(EventsOfStep(0, 60), (QStringList{"move 100 370", "press 1", "release 1"}));
    // With thumbCentre unset, the press falls on the design's x of 15. Steps 151 to 160 then
    // press, nudge 3 pixels per step and release, and step 161 holds at 15 + 42 = 57.
    EXPECT_EQ(EventsOfStep(0, 150), QStringList{"move 15 345"}) << "a thumb that cannot be seen: the designed press";
    EXPECT_EQ(EventsOfStep(0, 151), QStringList{"press 1"});
    EXPECT_EQ(EventsOfStep(0, 152), QStringList{"nudge 3 0"});
    EXPECT_EQ(EventsOfStep(0, 160), QStringList{"release 1"});
    EXPECT_EQ(EventsOfStep(0, 161), QStringList{"move 57 345"});
    // Steps 200 and 201 each type a single character as a virtual-key code.
    EXPECT_EQ(EventsOfStep(0, 200), QStringList{"key 73"});
    EXPECT_EQ(EventsOfStep(0, 201), QStringList{"key 68"});
    EXPECT_EQ(EventsOfStep(0, 222), (QStringList{"move 182 100", "press 1", "release 1", "move 182 100"}));
}

TEST_F(LessonRunnerTest, ThePositionIsDraggedByItsThumbWhereverItStands)
{
    // Once PositionThumbCentre has an answer, the press goes to the thumb's reported x rather than
    // the design's 15.
    desktop.thumbCentre = 121;
    EXPECT_EQ(EventsOfStep(0, 150), QStringList{"move 121 345"});
    ASSERT_FALSE(desktop.sliders.isEmpty());
    EXPECT_EQ(desktop.sliders.front(), QRect(3, 340, 193, 25)) << "the slider of the main window at its place";
    desktop.thumbCentre = 145; // the drag moved it: the hold after it is reckoned from the press
    // 121 + 42 = 163 is the same 42 past the press as 15 to 57 in the design, and not 42 past the
    // thumb's new 145.
    EXPECT_EQ(EventsOfStep(0, 161), QStringList{"move 163 345"});
}

// On a screen that the toolkit scales, the windows are found at their device sizes and the
// drag of the position goes as far on the slider as the design's 24 pixels.
TEST_F(LessonRunnerTest, OnAScaledScreenTheDragGoesAsFarAsTheDesigns)
{
    struct Case {
        double ratio;
        QStringList nudges;
    };
    // At ratio 2, the design's 24 pixels are 48 device pixels, sent as eight nudges of 6. At 1.5
    // they are 36, sent as 4 and 5 in turn, whose pairs of 9 match two steps of 4.5.
    const Case cases[] = {
        {2, QStringList(8, "nudge 6 0")},
        {1.5, {"nudge 4 0", "nudge 5 0", "nudge 4 0", "nudge 5 0", "nudge 4 0", "nudge 5 0", "nudge 4 0", "nudge 5 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        RecordingInput scaledInput;
        FakeDesktop scaled;
        scaled.ratio = c.ratio;
        scaled.screen = DeviceSize(QSize(640, 480), c.ratio);
        scaled.windows[Place::MainWindow] = QRect((QPointF(3, 52) * c.ratio).toPoint(), DeviceSize(kMainWindowClient, c.ratio));
        // The thumb's design x of 30 in device pixels, so the press is expected at (30, 345)
        // scaled.
        scaled.thumbCentre = 30 * c.ratio;
        LessonRunner scaledRunner(scaledInput, scaled, ControlMetrics{}, programFolder, settings);
        while (scaledRunner.Step() < 149)
            scaledRunner.Tick(0);
        scaledInput.events.clear();
        scaledRunner.Tick(0);
        ASSERT_FALSE(scaled.sliders.isEmpty());
        EXPECT_EQ(scaled.sliders.front(), PositionSliderOnScreen(scaled.windows[Place::MainWindow], c.ratio));
        const QPoint press = (QPointF(30, 345) * c.ratio).toPoint();
        EXPECT_EQ(scaledInput.events, QStringList{QStringLiteral("move %1 %2").arg(press.x()).arg(press.y())});
        scaledInput.events.clear();
        // Ticks 151 to 160 give one press, eight nudges and one release, the same ten steps as on
        // an unscaled screen.
        for (int step = 151; step <= 160; ++step)
            scaledRunner.Tick(0);
        EXPECT_EQ(scaledInput.events, QStringList{"press 1"} + c.nudges + QStringList{"release 1"});
    }
}

TEST_F(LessonRunnerTest, MainWindowPointsFollowAMainWindowThatStandsElsewhere)
{
    // The window is shifted by (10, 30) from (3, 52), so step 60's click moves from (100, 370) to
    // (110, 400).
    desktop.windows[Place::MainWindow] = QRect(13, 82, 200, 413);
    EXPECT_EQ(EventsOfStep(0, 60), (QStringList{"move 110 400", "press 1", "release 1"}));
}

TEST_F(LessonRunnerTest, TypingSendsOneCharacterPerStep)
{
    QStringList keys;
    // Steps 140 to 145 of lesson 3 type its six-character text, one key per step and nothing else.
    for (int step = 140; step <= 145; ++step)
        keys << EventsOfStep(3, step);
    EXPECT_EQ(keys, (QStringList{"key 77", "key 73", "key 68", "key 73", "key 32", "key 50"}));
}

TEST_F(LessonRunnerTest, APictureButtonsMenuItemIsHeldWhereItWasClicked)
{
    // Step 50 clicks the menu's first item, which closes the menu; the hold after it stays on
    // that point without waiting for a menu.
    const QStringList click = EventsOfStep(3, 50);
    ASSERT_EQ(click.size(), 3);
    desktop.menuOpen = false;
    // Each hold step repeats the click's move alone, even though the menu has closed.
    EXPECT_EQ(EventsOfStep(3, 51), QStringList{click.front()});
    EXPECT_EQ(EventsOfStep(3, 55), QStringList{click.front()});
}

TEST_F(LessonRunnerTest, TheContextMenuIsReachedFromTheRightClick)
{
    ControlMetrics metrics;
    // The select-all item sits at (100, 150) inside a 200 x 160 menu, so the pointer should go to
    // that offset from the right-click point.
    metrics.selectAllItem = QPoint(100, 150);
    metrics.contextMenuSize = QSize(200, 160);
    LessonRunner measured(input, desktop, metrics, programFolder, settings);
    while (measured.Step() < 109)
        measured.Tick(3);
    input.events.clear();
    measured.Tick(3); // 110: right-click where the pointer holds, on the title box
    ASSERT_EQ(input.events, (QStringList{"press 3", "release 3"}));
    // Runs to step 134 without clearing, so the events of steps 111 to 134 are dropped just below.
    while (measured.Step() < 134)
        measured.Tick(3);
    input.events.clear();
    measured.Tick(3); // 135: the item that selects all
    // The title box point (C + (20, 85) on the editor standing at (151, 9): (340, 315)) plus
    // the item's middle.
    EXPECT_EQ(input.events.front(), QStringLiteral("move %1 %2").arg(340 + 100).arg(315 + 150));
}

TEST_F(LessonRunnerTest, TheLessonEndsAfterItsLastStepAndClosesAPlayerThatWasNotRunning)
{
    // Each of lesson 0's 245 steps keeps the run going.
    for (int step = 1; step <= 245; ++step)
        ASSERT_TRUE(runner.Tick(0)) << step;
    input.events.clear();
    // Marks the next process number as still handing over, so the player the runner is about to
    // start counts as running.
    desktop.running.insert(desktop.lastProcess + 1);
    EXPECT_TRUE(runner.Tick(0)); // the player is started, to come to the front
    EXPECT_EQ(desktop.started, QStringList{""});
    EXPECT_TRUE(runner.Tick(0));
    EXPECT_TRUE(input.events.isEmpty()) << "nothing while the started player hands over";
    desktop.running.clear();
    EXPECT_TRUE(runner.Tick(0));
    // Once the hand-over ends, the runner clicks at (185, 65), inside the main window's area, and
    // returns the pointer to the screen centre (320, 240).
    EXPECT_EQ(input.events, (QStringList{"move 185 65", "press 1", "release 1", "move 320 240"}));
    EXPECT_TRUE(runner.Tick(0)) << "waits for the player to close";
    desktop.windows.erase(Place::MainWindow);
    // The lesson ends only once the main window is gone. Tick then returns false and the step
    // count resets to 0.
    EXPECT_FALSE(runner.Tick(0));
    EXPECT_EQ(runner.Step(), 0);
}

TEST_F(LessonRunnerTest, APlayerThatWasRunningIsLeftAsItIs)
{
    // With PlayerWasRunning set, the end of the lesson neither starts nor closes the player.
    runner.PlayerWasRunning = true;
    while (runner.Tick(1)) {
    }
    // A lesson that runs to its end reports no place it stopped for.
    EXPECT_FALSE(runner.StoppedFor());
    input.events.clear();
    EXPECT_EQ(runner.Step(), 0);
    EXPECT_TRUE(desktop.started.isEmpty());
    EXPECT_TRUE(runner.Tick(1)); // the next run starts again at step 1
    EXPECT_EQ(runner.Step(), 1);
}

TEST_F(LessonRunnerTest, NoSelectedRowCountsTheStepAndDoesNothing)
{
    // A row of -1 means no lesson: each tick still advances Step() by one and sends nothing.
    EXPECT_TRUE(runner.Tick(-1));
    EXPECT_TRUE(runner.Tick(-1));
    EXPECT_EQ(runner.Step(), 2);
    EXPECT_TRUE(input.events.isEmpty());
}

TEST_F(LessonRunnerTest, AnotherRowSelectedDuringARunContinuesAtTheCurrentStep)
{
    // Runs lesson 0 up to step 34, then switches rows. The runner keeps its step count and plays
    // step 35 from lesson 1's script.
    EventsOfStep(0, 34);
    // Step 35 of lesson 1 clicks its open button instead of lesson 0's double click.
    EXPECT_EQ(EventsOfStep(1, 35), (QStringList{"move 20 70", "press 1", "release 1"}));
}

TEST_F(LessonRunnerTest, StartsWaitForTheHandOverWithoutHoldingTheWindow)
{
    // Process numbers go 101, 102, 103 in start order. Marking 102, the 1.mid start, as running
    // holds back what is queued after it.
    runner.QueuePlayerStart({});
    runner.QueuePlayerStart({"1.mid"}, true);
    runner.QueuePlayerStart({"2.mid"});
    desktop.running.insert(desktop.lastProcess + 2);
    // A single tick starts the first two queued players.
    EXPECT_TRUE(runner.Tick(0));
    EXPECT_EQ(desktop.started, (QStringList{"", "1.mid"}));
    EXPECT_TRUE(runner.Tick(0));
    EXPECT_EQ(runner.Step(), 0) << "no step while 1.mid is handed over";
    desktop.running.clear();
    EXPECT_TRUE(runner.Tick(0));
    EXPECT_EQ(desktop.started, (QStringList{"", "1.mid", "2.mid"}));
    // With 102 no longer running, this tick both starts 2.mid and takes step 1.
    EXPECT_EQ(runner.Step(), 1);
}

// Each input waits for its window and sends nothing meanwhile; a window that does not come
// within the wait stops the lesson, which then sends nothing more.
TEST_F(LessonRunnerTest, AStepWaitsForItsWindowAndALessonWithoutItStops)
{
    struct Case {
        const char* name;
        int lesson, step;
        std::function<void(FakeDesktop&)> takeAway;
        Place missing;
    };
    const Case cases[] = {
        {"the options window", 4, 80, [](FakeDesktop& d) { d.windows.erase(Place::OptionsWindow); }, Place::OptionsWindow},
        {"the menu", 3, 50, [](FakeDesktop& d) { d.menuOpen = false; }, Place::MenuItem},
        {"the tutorial's own window under the click", 0, 35,
         [](FakeDesktop& d) { d.ownWindow = QRect(150, 150, 50, 50); }, Place::MainWindow},
        {"the focus for typing", 3, 140, [](FakeDesktop& d) { d.focus = {Place::MainWindow}; }, Place::PacketEditor},
        {"the disc builder's prompt", 5, 165, [](FakeDesktop& d) { d.focus = {Place::DiscWizard}; }, Place::Prompt},
        // A click elsewhere (on the tutorial's "Exit", say) closed the context menu that the
        // pointer was on its way to: the pointer stays where it is.
        {"the context menu before its item", 5, 108, [](FakeDesktop& d) { d.menuOpen = false; }, Place::ContextMenuItem},
        {"a picture button's menu before its item", 4, 46, [](FakeDesktop& d) { d.menuOpen = false; }, Place::MenuItem},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingInput caseInput;
        // Each case gets its own copy of the fixture's desktop, so a window taken away in one case
        // does not reach the next.
        FakeDesktop caseDesktop = desktop;
        LessonRunner caseRunner(caseInput, caseDesktop, ControlMetrics{}, programFolder, settings);
        caseRunner.Begin();
        while (caseRunner.Step() < c.step - 1)
            ASSERT_TRUE(caseRunner.Tick(c.lesson));
        c.takeAway(caseDesktop);
        caseInput.events.clear();
        // Ticks exactly LongestWindowWait() times; each tick keeps the lesson running and sends
        // nothing while the step waits.
        for (int tick = 0; tick < LessonRunner::LongestWindowWait(); ++tick)
            ASSERT_TRUE(caseRunner.Tick(c.lesson));
        EXPECT_TRUE(caseInput.events.isEmpty()) << caseInput.events.join(u',').toStdString();
        EXPECT_EQ(caseRunner.Step(), c.step - 1);
        // The next tick gives up: Tick returns false, StoppedFor names the missing place, and the
        // step count resets.
        EXPECT_FALSE(caseRunner.Tick(c.lesson)) << "the lesson stops";
        EXPECT_EQ(caseRunner.StoppedFor(), c.missing);
        EXPECT_EQ(caseRunner.Step(), 0);
        EXPECT_TRUE(caseInput.events.isEmpty());
    }
}

TEST_F(LessonRunnerTest, APasteThatNeverArrivesStopsTheLessonBeforeItClicksOn)
{
    // The user's own clipboard text, which must be back on the clipboard after the stop.
    desktop.clipboard = {{"text/plain", "the user's text"}};
    runner.Begin();
    EventsOfStep(5, 114);
    // From here ClipboardTextReads stops counting up, so no paste follows the click on "Paste".
    desktop.pastes = false;
    EXPECT_EQ(EventsOfStep(5, 115).mid(1), (QStringList{"press 1", "release 1"})) << "the click on \"Paste\"";
    int ticks = 0;
    input.events.clear();
    // Counts ticks until the lesson stops, and fails the test if that takes 100 or more.
    while (runner.Tick(5))
        ASSERT_LT(++ticks, 100);
    EXPECT_EQ(runner.StoppedFor(), Place::PastedText);
    EXPECT_GE(ticks, 40) << "a few seconds for the disc builder to read it";
    EXPECT_TRUE(input.events.isEmpty()) << "nothing sent while the paste is waited for: " << input.events.join(u',').toStdString();
    EXPECT_EQ(desktop.clipboard, (ClipboardContents{{"text/plain", "the user's text"}}));
    // The temporary build folder is removed on a stop as well.
    EXPECT_FALSE(QDir(programFolder + "temp").exists());
}

TEST_F(LessonRunnerTest, APasteThatArrivesLetsTheLessonGoOn)
{
    runner.Begin();
    EventsOfStep(5, 115);
    // With pastes off, two ticks leave the run waiting at step 115.
    desktop.pastes = false;
    EXPECT_TRUE(runner.Tick(5));
    EXPECT_TRUE(runner.Tick(5));
    EXPECT_EQ(runner.Step(), 115) << "waiting for the paste";
    // The next read counts one more paste, which lets step 116 run on this very tick.
    desktop.pastes = true;
    EXPECT_TRUE(runner.Tick(5));
    EXPECT_EQ(runner.Step(), 116);
    EXPECT_TRUE(runner.Tick(5));
    EXPECT_EQ(runner.Step(), 117);
}

TEST_F(LessonRunnerTest, APasteThatCannotBeCountedIsTakenAsMade)
{
    runner.Begin();
    EventsOfStep(5, 115);
    desktop.pastes = false;
    desktop.ownsClipboard = false; // a clipboard manager took the text over and answers the paste
    // With the count unavailable, the runner moves on without waiting.
    EXPECT_TRUE(runner.Tick(5));
    EXPECT_EQ(runner.Step(), 116);
}

TEST(StepPacing, TheIntervalIsTheDesignsUnlessAQuickerOneIsAskedFor)
{
    const struct {
        const char* asked;
        int interval;
        int windowWait;
    } cases[] = {{nullptr, 100, 150}, {"20", 20, 750}, {"1", 10, 1500}, {"400", 100, 150}, {"fast", 100, 150}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked ? c.asked : "unset");
        c.asked ? qputenv("OVANTIS_TUTORIAL_STEP_MS", c.asked) : qunsetenv("OVANTIS_TUTORIAL_STEP_MS");
        EXPECT_EQ(StepIntervalMilliseconds(), c.interval);
        EXPECT_EQ(LessonRunner::LongestWindowWait(), c.windowWait);
    }
    // Unsets the variable again, so later tests get the design's pacing.
    qunsetenv("OVANTIS_TUTORIAL_STEP_MS");
}

TEST_F(LessonRunnerTest, AWindowThatComesWithinTheWaitLetsTheLessonGoOn)
{
    // Runs lesson 4 up to step 79; its step 80 needs the options window.
    EventsOfStep(4, 79);
    desktop.windows.erase(Place::OptionsWindow);
    // 20 ticks is well inside the wait, so the lesson keeps running.
    for (int tick = 0; tick < 20; ++tick)
        EXPECT_TRUE(runner.Tick(4));
    // The window comes back, and the very next tick performs step 80 and clicks in it.
    desktop.windows[Place::OptionsWindow] = QRect(125, 123, 389, 213);
    input.events.clear();
    EXPECT_TRUE(runner.Tick(4));
    EXPECT_EQ(runner.Step(), 80);
    EXPECT_EQ(input.events.mid(1), (QStringList{"press 1", "release 1"}));
}

TEST_F(LessonRunnerTest, TheDiscMakerLessonBuildsInTheTempFolderWaitsForThePacketAndCleansUp)
{
    // A clipboard with two formats, to check that all of them come back.
    const ClipboardContents users{{"text/plain", "the user's text"}, {"image/png", QByteArray("\x89PNG picture", 12)}};
    desktop.clipboard = users;
    runner.Begin();
    EventsOfStep(5, 35);
    // By step 35 the lesson has made the temp folder inside the program folder.
    EXPECT_TRUE(QDir(programFolder + "temp").exists());

    EventsOfStep(5, 100);
    // Step 100 leaves the temp folder's path on the clipboard as its only format.
    EXPECT_EQ(desktop.clipboard, (ClipboardContents{{"text/plain", (programFolder + "temp").toUtf8()}}));
    EventsOfStep(5, 135);
    EXPECT_EQ(desktop.clipboard, users) << "every format given back";

    // While the packet has no second title, step 391 repeats, clicking "Next" each time.
    EventsOfStep(5, 390);
    for (int tick = 0; tick < 3; ++tick) {
        input.events.clear();
        runner.Tick(5);
        EXPECT_EQ(runner.Step(), 390);
        EXPECT_EQ(input.events.mid(1), (QStringList{"press 1", "release 1"}));
    }
    // Writes the files a finished build would leave, and a packet whose two clips give the second
    // title that step 390 waits for.
    QDir().mkpath(programFolder + "temp/clips/1");
    for (const char* name : {"temp/clips/1/1.mid", "temp/clips/1/2.mid", "temp/clips/run.ovg", "temp/autorun", "temp/run",
                             "temp/clips/1.png"})
        QFile(programFolder + name).open(QIODevice::WriteOnly);
    ASSERT_TRUE(WritePacketFile(programFolder + "temp/clips/1.ovl",
                                {Clip{{}, "MY CLIP 001", "1\\1.mid"}, Clip{{}, "MY CLIP 002", "1\\2.mid"}},
                                WriteMode::ReplaceFile));
    // With the packet in place, one tick moves the run on to 391.
    runner.Tick(5);
    EXPECT_EQ(runner.Step(), 391);
    // Runs to the end, removing the main window each tick so the closing step finds the player
    // gone.
    while (runner.Tick(5)) {
        desktop.windows.erase(Place::MainWindow); // the player closes when asked
    }
    EXPECT_FALSE(QDir(programFolder + "temp").exists()) << "everything the build made goes";
}

TEST_F(LessonRunnerTest, ExitDuringTheDiscLessonGivesTheClipboardBackAndRemovesTheFolder)
{
    // A clipboard in a non-text format, which Abandon must restore exactly.
    desktop.clipboard = {{"text/uri-list", "file:///home/user/a.ogg\r\n"}};
    runner.Begin();
    EventsOfStep(5, 110);
    // A subfolder made under the lesson's temp folder, which must be removed along with it.
    QDir().mkpath(programFolder + "temp/clips");
    runner.Abandon(&desktop);
    EXPECT_EQ(desktop.clipboard, (ClipboardContents{{"text/uri-list", "file:///home/user/a.ogg\r\n"}}));
    EXPECT_FALSE(QDir(programFolder + "temp").exists());
}

TEST_F(LessonRunnerTest, ABuildThatNeverEndsStopsTheLessonWithoutAnotherClick)
{
    runner.Begin();
    EventsOfStep(5, 390);
    int ticks = 0;
    // Bounded at 1000 ticks, so a lesson that never stops fails rather than hangs.
    while (runner.Tick(5) && ++ticks < 1000) {
    }
    EXPECT_EQ(runner.StoppedFor(), Place::DiscWizard);
    input.events.clear();
    // After the stop, a tick with no row keeps running and sends nothing.
    EXPECT_TRUE(runner.Tick(-1));
    EXPECT_TRUE(input.events.isEmpty());
    EXPECT_FALSE(QDir(programFolder + "temp").exists());
}

// The options' "Ok" writes the default applications, the desktop entry, type icons, the
// MIME database and autostart; the lesson's end, a stop and "Exit" put every file back as
// it was, the user's own included.
TEST_F(LessonRunnerTest, WhatTheOptionsWriteIsPutBackHoweverTheLessonEnds)
{
    QTemporaryDir home;
    // Points XDG_CONFIG_HOME and XDG_DATA_HOME at a temporary home, keeping the old values to
    // restore at the end.
    const QByteArray config = qgetenv("XDG_CONFIG_HOME"), data = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(home.filePath(name)).absolutePath());
        QFile file(home.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    // Lists every entry under the home, hidden ones included, as its path relative to the home
    // plus its bytes in hex, sorted. Two listings match only when both names and contents match;
    // folders give empty contents.
    const auto listing = [&] {
        QStringList lines;
        QDirIterator files(home.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            lines << path.mid(home.path().size()) + " " + (file.open(QIODevice::ReadOnly) ? file.readAll().toHex() : "");
        }
        lines.sort();
        return lines;
    };
    // The user's own files: the options write over the first, remove the second and leave the
    // third alone.
    write("config/mimeapps.list", "[Default Applications]\naudio/midi=timidity.desktop;\n");
    write("data/icons/hicolor/48x48/mimetypes/application-x-ovantis-packet.png", "the user's own icon");
    write("data/applications/mine.desktop", "[Desktop Entry]\nName=Mine\n");
    // A setting of the user's own, so the settings file exists before any lesson runs.
    PutProfileString(u"types", u"num", u"2", settings);
    const QStringList before = listing();
    const auto whatOkDoes = [&] {
        write("config/mimeapps.list", "[Default Applications]\naudio/midi=org.ovantis.ovplayer.desktop;\n");
        QFile::remove(home.filePath("data/icons/hicolor/48x48/mimetypes/application-x-ovantis-packet.png"));
        write("data/icons/hicolor/48x48/mimetypes/audio-midi.png", "the player's icon");
        write("data/applications/org.ovantis.ovplayer.desktop", "[Desktop Entry]\n");
        write("data/mime/packages/ovantis.xml", "<mime-info/>");
        write("data/mime/mime.cache", "cache");
        write("config/autostart/ovplayer.desktop", "[Desktop Entry]\n");
        PutProfileString(u"types", u"file2", u"QRT", settings);
    };
    const QByteArray settingsBefore = [&] {
        QFile file(settings);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const auto settingsNow = [&] {
        QFile file(settings);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    struct Ending {
        const char* name;
        std::function<void(LessonRunner&, FakeDesktop&)> end;
    };
    const Ending endings[] = {
        {"the lesson's end",
         [](LessonRunner& r, FakeDesktop& d) {
             d.windows.erase(Place::MainWindow);
             d.windows[Place::MainWindow] = QRect(3, 52, 200, 413);
             r.PlayerWasRunning = true;
             while (r.Tick(4)) {
             }
         }},
        {"Exit", [](LessonRunner& r, FakeDesktop& d) { r.Abandon(&d); }},
        {"the display gone", [](LessonRunner& r, FakeDesktop&) { r.Abandon(nullptr); }},
        {"a window that did not come",
         [](LessonRunner& r, FakeDesktop& d) {
             d.windows.erase(Place::OptionsWindow);
             while (r.Tick(4)) {
             }
             EXPECT_EQ(r.StoppedFor(), Place::OptionsWindow);
         }},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        RecordingInput caseInput;
        FakeDesktop caseDesktop = desktop;
        LessonRunner caseRunner(caseInput, caseDesktop, ControlMetrics{}, programFolder, settings);
        caseRunner.Begin();
        // The first tick of lesson 4 begins the lesson; whatOkDoes then writes as if the options'
        // "Ok" had been pressed.
        EXPECT_TRUE(caseRunner.Tick(4));
        whatOkDoes();
        // Confirms the simulated "Ok" did change the home, so the equality checked after the
        // ending is meaningful.
        ASSERT_NE(listing(), before);
        ending.end(caseRunner, caseDesktop);
        EXPECT_EQ(listing(), before);
        EXPECT_EQ(settingsNow(), settingsBefore);
    }
    // Puts the XDG variables back, unsetting any that were not set before.
    config.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", config);
    data.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", data);
}

TEST_F(LessonRunnerTest, ARunningPlayerIsAskedToKeepItsPlaylistUntilTheLessonIsOver)
{
    runner.PlayerWasRunning = true;
    runner.Begin();
    // The entry is "/lesson " followed by a file path, and mid(8) drops those eight characters.
    const QString keeper = GetProfileString(u"ftl", u"1", settings);
    ASSERT_TRUE(keeper.startsWith("/lesson ")) << keeper.toStdString();
    EXPECT_TRUE(QFile::exists(keeper.mid(8))) << "the file exists while the lesson runs";
    EXPECT_EQ(GetProfileString(u"ftl", u"num", settings), "1");
    runner.Abandon(&desktop);
    EXPECT_FALSE(QFile::exists(keeper.mid(8))) << "and goes with it";
    EXPECT_EQ(GetProfileString(u"ftl", u"num", settings), "") << "the settings as before the lesson";
}

TEST_F(LessonRunnerTest, ARunningPlayersPlaylistComesBackOnceItsDialogHasTakenTheLastClick)
{
    runner.PlayerWasRunning = true;
    runner.Begin();
    const QString keeper = GetProfileString(u"ftl", u"1", settings).mid(8);
    // Runs lesson 1 to its last step while the player counts as running.
    while (runner.Step() < LastStep(1))
        runner.Tick(1);
    // A busy player has not yet acted on the picker's "Ok": its playlist is not put back.
    for (int tick = 0; tick < 20; ++tick)
        EXPECT_TRUE(runner.Tick(1));
    EXPECT_TRUE(QFile::exists(keeper));
    // Once the picker, packet editor and options window are all closed, the next tick ends the
    // lesson and removes the keeper file.
    desktop.windows.erase(Place::Picker);
    desktop.windows.erase(Place::PacketEditor);
    desktop.windows.erase(Place::OptionsWindow);
    EXPECT_FALSE(runner.Tick(1));
    EXPECT_FALSE(QFile::exists(keeper));
}

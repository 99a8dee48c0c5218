#include "FakePorts.h"

#include "steps/LessonFiles.h"
#include "steps/LessonRunner.h"

#include "playlist/PlaylistWriters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ovantis;
using namespace ovantis::tutorial;
using namespace ovantis::tutorial::test;

namespace {

class LessonRunnerTest : public testing::Test {
protected:
    LessonRunnerTest() { desktop.windows[Place::MainWindow] = QRect(3, 52, 200, 413); }

    // Runs ticks up to and including `step` of `lesson`, then returns the events of that step.
    QStringList EventsOfStep(int lesson, int step)
    {
        while (runner.Step() < step - 1)
            runner.Tick(lesson);
        input.events.clear();
        runner.Tick(lesson);
        return input.events;
    }

    QTemporaryDir folder;
    QString programFolder = folder.path() + "/";
    RecordingInput input;
    FakeDesktop desktop;
    LessonRunner runner{input, desktop, ControlMetrics{}, programFolder};
};

} // namespace

TEST_F(LessonRunnerTest, AGlideStartsOneShareOfTheWayAndEndsOnItsTarget)
{
    // Lesson 0 glides from the centre (320, 240) to (170, 170) over steps 1 … 30.
    EXPECT_EQ(EventsOfStep(0, 1), QStringList{"move 315 238"});
    EXPECT_EQ(EventsOfStep(0, 15), QStringList{"move 245 205"});
    EXPECT_EQ(EventsOfStep(0, 30), QStringList{"move 170 170"});
}

TEST_F(LessonRunnerTest, TheMainWindowLessonClicksDragsAndTypes)
{
    EXPECT_EQ(EventsOfStep(0, 35), (QStringList{"move 170 170", "press 1", "release 1", "move 170 170", "press 1", "release 1"}));
    EXPECT_EQ(EventsOfStep(0, 60), (QStringList{"move 100 370", "press 1", "release 1"}));
    EXPECT_EQ(EventsOfStep(0, 150), QStringList{"move 15 345"});
    EXPECT_EQ(EventsOfStep(0, 151), QStringList{"press 1"});
    EXPECT_EQ(EventsOfStep(0, 152), QStringList{"nudge 3 0"});
    EXPECT_EQ(EventsOfStep(0, 160), QStringList{"release 1"});
    EXPECT_EQ(EventsOfStep(0, 200), QStringList{"key 73"});
    EXPECT_EQ(EventsOfStep(0, 201), QStringList{"key 68"});
    EXPECT_EQ(EventsOfStep(0, 222), (QStringList{"move 182 100", "press 1", "release 1", "move 182 100"}));
}

TEST_F(LessonRunnerTest, MainWindowPointsFollowAMainWindowThatStandsElsewhere)
{
    desktop.windows[Place::MainWindow] = QRect(13, 82, 200, 413);
    EXPECT_EQ(EventsOfStep(0, 60), (QStringList{"move 110 400", "press 1", "release 1"}));
}

TEST_F(LessonRunnerTest, TypingSendsOneCharacterPerStep)
{
    QStringList keys;
    for (int step = 140; step <= 145; ++step)
        keys << EventsOfStep(3, step);
    EXPECT_EQ(keys, (QStringList{"key 77", "key 73", "key 68", "key 73", "key 32", "key 50"}));
}

TEST_F(LessonRunnerTest, TheContextMenuIsReachedFromTheRightClick)
{
    ControlMetrics metrics;
    metrics.selectAllItem = QPoint(100, 150);
    metrics.contextMenuSize = QSize(200, 160);
    LessonRunner measured(input, desktop, metrics, programFolder);
    while (measured.Step() < 109)
        measured.Tick(3);
    input.events.clear();
    measured.Tick(3); // 110: right-click where the pointer holds, on the title box
    ASSERT_EQ(input.events, (QStringList{"press 3", "release 3"}));
    while (measured.Step() < 134)
        measured.Tick(3);
    input.events.clear();
    measured.Tick(3); // 135: the item that selects all
    // The title box point (C + (20, 85) on the editor centred on 640 x 480: (340, 315.5), held
    // at (340, 316)) plus the item's middle.
    EXPECT_EQ(input.events.front(), QStringLiteral("move %1 %2").arg(340 + 100).arg(316 + 150));
}

TEST_F(LessonRunnerTest, TheLessonEndsAfterItsLastStepAndClosesAPlayerThatWasNotRunning)
{
    for (int step = 1; step <= 245; ++step)
        ASSERT_TRUE(runner.Tick(0)) << step;
    input.events.clear();
    EXPECT_FALSE(runner.Tick(0));
    EXPECT_EQ(runner.Step(), 0);
    EXPECT_EQ(desktop.started, QStringList{" (handed over)"});
    EXPECT_EQ(input.events, (QStringList{"move 185 65", "press 1", "release 1", "move 320 240"}));
}

TEST_F(LessonRunnerTest, APlayerThatWasRunningIsLeftAsItIs)
{
    runner.PlayerWasRunning = true;
    while (runner.Tick(1)) {
    }
    input.events.clear();
    EXPECT_EQ(runner.Step(), 0);
    EXPECT_TRUE(desktop.started.isEmpty());
    EXPECT_TRUE(runner.Tick(1)); // the next run starts again at step 1
    EXPECT_EQ(runner.Step(), 1);
}

TEST_F(LessonRunnerTest, NoSelectedRowCountsTheStepAndDoesNothing)
{
    EXPECT_TRUE(runner.Tick(-1));
    EXPECT_TRUE(runner.Tick(-1));
    EXPECT_EQ(runner.Step(), 2);
    EXPECT_TRUE(input.events.isEmpty());
}

TEST_F(LessonRunnerTest, AnotherRowSelectedDuringARunContinuesAtTheCurrentStep)
{
    EventsOfStep(0, 34);
    // Step 35 of lesson 1 clicks its open button instead of lesson 0's double click.
    EXPECT_EQ(EventsOfStep(1, 35), (QStringList{"move 20 70", "press 1", "release 1"}));
}

TEST_F(LessonRunnerTest, TheDiscMakerLessonBuildsInTheTempFolderWaitsForThePacketAndCleansUp)
{
    desktop.windows[Place::DiscWizard] = QRect(120, 58, 560, 364);
    desktop.clipboard = QStringLiteral("the user's text");
    EventsOfStep(5, 35);
    EXPECT_TRUE(QDir(programFolder + "temp").exists());

    EventsOfStep(5, 100);
    EXPECT_EQ(desktop.clipboard, programFolder + "temp");
    EventsOfStep(5, 135);
    EXPECT_EQ(desktop.clipboard, QStringLiteral("the user's text"));

    // While the packet has no second title, step 391 repeats, clicking "Next" each time.
    EventsOfStep(5, 390);
    for (int tick = 0; tick < 3; ++tick) {
        input.events.clear();
        runner.Tick(5);
        EXPECT_EQ(runner.Step(), 390);
        EXPECT_EQ(input.events.mid(1), (QStringList{"press 1", "release 1"}));
    }
    QDir().mkpath(programFolder + "temp/clips/1");
    for (const char* name : {"temp/clips/1/1.mid", "temp/clips/1/2.mid", "temp/clips/run.ovg", "temp/autorun", "temp/run"})
        QFile(programFolder + name).open(QIODevice::WriteOnly);
    ASSERT_TRUE(WritePacketFile(programFolder + "temp/clips/1.ovl",
                                {Clip{{}, "MY CLIP 001", "1\\1.mid"}, Clip{{}, "MY CLIP 002", "1\\2.mid"}},
                                WriteMode::ReplaceFile));
    runner.Tick(5);
    EXPECT_EQ(runner.Step(), 391);
    while (runner.Tick(5)) {
    }
    EXPECT_FALSE(QDir(programFolder + "temp").exists());
}

TEST_F(LessonRunnerTest, TheDiscMakerLessonEndsWhenTheDiscBuilderIsGoneBeforeItsPacket)
{
    desktop.windows[Place::DiscWizard] = QRect(120, 58, 560, 364);
    EventsOfStep(5, 390);
    runner.Tick(5);
    EXPECT_EQ(runner.Step(), 390) << "waiting";
    desktop.windows.erase(Place::DiscWizard);
    runner.Tick(5);
    EXPECT_EQ(runner.Step(), LastStep(5)) << "no more clicks on whatever lies there";
    EXPECT_FALSE(runner.Tick(5));
    EXPECT_FALSE(QDir(programFolder + "temp").exists());
}

TEST_F(LessonRunnerTest, TheOptionsLessonLeavesTheUsersFileTypeDefaultsAsTheyWere)
{
    QTemporaryDir config;
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    const QString list = config.filePath("mimeapps.list");
    const auto write = [&](const QByteArray& text) {
        QFile file(list);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    const auto read = [&] {
        QFile file(list);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    };
    for (const QByteArray& before : {QByteArray("[Default Applications]\naudio/midi=timidity.desktop;\n"), QByteArray()}) {
        QFile::remove(list);
        if (!before.isEmpty())
            write(before);
        runner.Tick(4);
        write("[Default Applications]\naudio/midi=org.ovantis.ovplayer.desktop;\n"); // what "Ok" did
        while (runner.Tick(4)) {
        }
        EXPECT_EQ(read(), before.isEmpty() ? QByteArray("<none>") : before);
    }
    saved.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", saved);
}

TEST(LessonFiles, TheCleanUpRemovesOnlyWhatTheBuildMade)
{
    QTemporaryDir folder;
    const QString program = folder.path() + "/";
    CreateDiscLessonFolder(program);
    CreateDiscLessonFolder(program); // an existing folder is no failure
    QDir().mkpath(program + "temp/clips/1");
    QDir().mkpath(program + "temp/data");
    for (const char* name : {"temp/clips/1/1.mid", "temp/clips/1/2.mid", "temp/clips/1.ovl", "temp/clips/1.png",
                             "temp/data/page0.amb", "temp/autorun.inf", "temp/autorun.ico", "temp/setup.deb",
                             "temp/notes.txt"})
        ASSERT_TRUE(QFile(program + name).open(QIODevice::WriteOnly)) << name;
    CleanUpDiscLessonFolder(program);
    // A picture the build copied, and a file of the user's, stay with the folders holding them.
    EXPECT_TRUE(QFile::exists(program + "temp/clips/1.png"));
    EXPECT_TRUE(QFile::exists(program + "temp/notes.txt"));
    EXPECT_FALSE(QFile::exists(program + "temp/clips/1.ovl"));
    EXPECT_FALSE(QDir(program + "temp/clips/1").exists());
    EXPECT_FALSE(QDir(program + "temp/data").exists());
    EXPECT_FALSE(QFile::exists(program + "temp/setup.deb"));
    CleanUpDiscLessonFolder(program); // everything missing: nothing fails
    EXPECT_TRUE(QFile::exists(program + "temp/notes.txt"));
}

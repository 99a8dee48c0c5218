/*
 * Exercises the queue that hands command lines over through the [ftl] section of a settings file.
 * QueueCommandLine appends numbered entries and raises num. TakeQueuedCommandLines returns them in
 * order and resets num to 0. The wr key is a flag that a caller waits on before taking it over.
 * The last test starts twenty queue_tool processes at once to check that concurrent writers lose
 * no entry.
 */
#include "queue/HandOverQueue.h"

#include "paths/Paths.h"
#include "profile/Profile.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace ovantis;

namespace {

class HandOverQueueTest : public testing::Test {
protected:
    QString Settings() const { return folder.filePath("ovplayer.ini"); }
    // Replaces the whole settings file, so each test starts from exactly the section it writes.
    void Write(const QByteArray& text) const
    {
        QFile file(Settings());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    QTemporaryDir folder;
};

} // namespace

TEST_F(HandOverQueueTest, QueuesInOrderAndTakesEverything)
{
    Write("[ftl]\nwr=0\nnum=0\n");
    // An empty command line and "/AUTO" are both refused, and the queue stays empty.
    EXPECT_FALSE(QueueCommandLine(Settings(), ""));
    EXPECT_FALSE(QueueCommandLine(Settings(), "/AUTO"));
    EXPECT_FALSE(QueueHasEntries(Settings()));
    EXPECT_TRUE(QueueCommandLine(Settings(), "/home/u/One.mid"));
    EXPECT_TRUE(QueueCommandLine(Settings(), "/f /home/u/music"));
    EXPECT_TRUE(QueueCommandLine(Settings(), "C:\\Clips\\Three.OVL"));
    EXPECT_EQ(GetProfileString(u"ftl", u"num", Settings()), "3");
    EXPECT_EQ(GetProfileString(u"ftl", u"wr", Settings()), "0");
    EXPECT_TRUE(QueueHasEntries(Settings()));

    EXPECT_EQ(TakeQueuedCommandLines(Settings()),
              QStringList({"/home/u/One.mid", "/f /home/u/music", "C:\\Clips\\Three.OVL"}));
    EXPECT_EQ(GetProfileString(u"ftl", u"num", Settings()), "0");
    EXPECT_FALSE(QueueHasEntries(Settings()));
    EXPECT_TRUE(QueueCommandLine(Settings(), "/next.wav"));
    EXPECT_EQ(TakeQueuedCommandLines(Settings()), QStringList({"/next.wav"})) << "numbering starts again at 1";
}

TEST_F(HandOverQueueTest, AMissingSectionIsFreeAndAStuckFlagIsTakenOver)
{
    // With no settings file at all the section is treated as free, and the first entry lands under
    // key 1.
    EXPECT_TRUE(QueueCommandLine(Settings(), "/a.mid")) << "no settings file at all";
    EXPECT_EQ(GetProfileString(u"ftl", u"1", Settings()), "/a.mid");

    // Here wr is left at 1 with nothing writing. QueueCommandLine waits out the 300 ms it is
    // given, then takes the flag over and clears it; the upper bound checks that it does not wait
    // much longer than that.
    Write("[ftl]\nwr=1\nnum=0\n");
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(QueueCommandLine(Settings(), "/b.mid", std::chrono::milliseconds(300)));
    EXPECT_GE(timer.elapsed(), 300);
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_EQ(GetProfileString(u"ftl", u"wr", Settings()), "0");
    EXPECT_EQ(TakeQueuedCommandLines(Settings()), QStringList({"/b.mid"}));
}

TEST_F(HandOverQueueTest, TwentyInstancesAtOnceLoseNoEntry)
{
    Write("[ftl]\nwr=0\nnum=0\n");
    std::vector<std::unique_ptr<QProcess>> instances;
    // Each queue_tool process queues its one command line into the same settings file. All twenty
    // start before any is waited on, so their writes overlap.
    for (int i = 0; i < 20; ++i) {
        instances.push_back(std::make_unique<QProcess>());
        instances.back()->start(ProgramFolder() + "queue_tool", {Settings(), QStringLiteral("/clips/%1.mid").arg(i)});
    }
    for (auto& instance : instances) {
        ASSERT_TRUE(instance->waitForFinished(60000));
        EXPECT_EQ(instance->exitCode(), 0);
    }
    QStringList entries = TakeQueuedCommandLines(Settings());
    // The processes finish in no fixed order, so both lists are sorted before they are compared.
    entries.sort();
    QStringList expected;
    for (int i = 0; i < 20; ++i)
        expected << QStringLiteral("/clips/%1.mid").arg(i);
    expected.sort();
    EXPECT_EQ(entries, expected);
}

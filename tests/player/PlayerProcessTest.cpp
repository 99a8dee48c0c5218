// The player as separate processes on a real X server (xvfb-run starts one): a first
// instance in this test process, second instances as real ovplayer processes.
#include "window/MainWindow.h"

#include "media/MediaComponent.h"
#include "paths/Paths.h"
#include "profile/Profile.h"
#include "startup/SingleInstance.h"
#include "video/VideoWindowForm.h"

#include "ProgramFolderCopy.h"
#include "WaitFor.h"
#include "XWindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace ovantis;
using namespace ovantis::test;

namespace {

// The fixture's test process plays the first instance; the second instances are ovplayer processes
// run from the copied folder.
class PlayerProcessTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Any other platform skips the test, because the started players and the window checks
        // need X.
        if (QGuiApplication::platformName() != "xcb")
            GTEST_SKIP() << "needs an X server";
        // Without the copied executable, every QProcess started by Start would fail to run.
        ASSERT_TRUE(QFileInfo(program.Path("ovplayer")).isExecutable());
    }
    // This process as the running player.
    void StartFirstInstance()
    {
        // The copy's folder is given to SingleInstance, the same folder the ovplayer processes run
        // from.
        instance = std::make_unique<SingleInstance>(program.Folder());
        // This must succeed before any second process starts; otherwise those processes would not
        // hand their files to this test process.
        ASSERT_TRUE(instance->BecomeFirst());
        // Each raise request that arrives adds one to raises, so a test can count hand-overs that
        // asked for the window.
        QObject::connect(instance.get(), &SingleInstance::RaiseRequested, [this] { ++raises; });
        window = std::make_unique<MainWindow>(media, videoWindow.Logic(), program.Settings(), program.Folder(), 1);
    }
    // With `logging`, the player's logging rules, and what it says merged into its output.
    std::unique_ptr<QProcess> Start(const QStringList& arguments, const QString& logging = {})
    {
        auto process = std::make_unique<QProcess>();
        process->setProgram(program.Path("ovplayer"));
        process->setArguments(arguments);
        // Without logging, the inherited environment and separate channels stay as they are.
        if (!logging.isEmpty()) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("QT_LOGGING_RULES", logging);
            process->setProcessEnvironment(environment);
            // Both channels are merged so that one readAll sees the player's log lines as well as
            // its ordinary output.
            process->setProcessChannelMode(QProcess::MergedChannels);
        }
        // The start is asynchronous; callers wait on state() or waitForStarted themselves.
        process->start();
        return process;
    }

    ProgramFolderCopy program;
    // Both pipelines end in fakesink with sync=true, so media plays against the clock without
    // sound or picture.
    MediaComponent media{nullptr, {"fakesink sync=true", "fakesink sync=true"}};
    VideoWindowForm videoWindow{media};
    std::unique_ptr<SingleInstance> instance;
    std::unique_ptr<MainWindow> window;
    // Only the RaiseRequested connection made in StartFirstInstance changes this counter.
    int raises = 0;
};

} // namespace

TEST_F(PlayerProcessTest, ASecondInstanceHandsItsFileOverAndEnds)
{
    StartFirstInstance();
    auto second = Start({"/clips/one.mid"});
    // The second process exits on its own once its file is handed over, so NotRunning with code 0
    // means the hand-over finished.
    ASSERT_TRUE(WaitFor([&] { return second->state() == QProcess::NotRunning; }, 20000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(WaitFor([&] { return raises == 1; }));
    EXPECT_TRUE(WaitFor([&] { return window->ThePlaylist().packetCount() == 1; })) << "the next tick opens it";
    EXPECT_EQ(window->ThePlaylist().packets[0].clips[0].path, "/clips/one.mid");
    // The "ftl"/"num" count starts at "0" in ProgramFolderCopy, so "0" here means the handed-over
    // entry was taken off again.
    EXPECT_EQ(GetProfileString(u"ftl", u"num", program.Settings()), "0");
}

TEST_F(PlayerProcessTest, TwentyInstancesAtOnceLoseNoFile)
{
    StartFirstInstance();
    std::vector<std::unique_ptr<QProcess>> instances;
    for (int i = 0; i < 20; ++i)
        instances.push_back(Start({QStringLiteral("/clips/%1.mid").arg(i, 2, 10, QChar('0'))}));
    ASSERT_TRUE(WaitFor([&] {
        return std::all_of(instances.begin(), instances.end(), [](const auto& p) { return p->state() == QProcess::NotRunning; });
    }, 60000));
    // All twenty files must end up as clips of a single packet; a lost hand-over would leave fewer
    // than twenty.
    ASSERT_TRUE(WaitFor([&] {
        return window->ThePlaylist().packetCount() == 1 && window->ThePlaylist().packets[0].clipCount() == 20;
    }, 10000));
    QStringList paths;
    for (const Clip& clip : window->ThePlaylist().packets[0].clips)
        paths << clip.path;
    paths.sort();
    EXPECT_EQ(paths.first(), "/clips/00.mid");
    EXPECT_EQ(paths.last(), "/clips/19.mid");
    // The first and last paths plus zero duplicates among twenty prove each file arrived exactly
    // once.
    EXPECT_EQ(paths.removeDuplicates(), 0);
}

TEST_F(PlayerProcessTest, AStuckFlagDoesNotHangAStart)
{
    StartFirstInstance();
    // Setting "ftl"/"wr" to "1" before the second start leaves the flag as if a writer never
    // cleared it.
    PutProfileString(u"ftl", u"wr", u"1", program.Settings());
    QElapsedTimer timer;
    timer.start();
    auto second = Start({"/clips/late.mid"});
    ASSERT_TRUE(WaitFor([&] { return second->state() == QProcess::NotRunning; }, 20000));
    // The limit sits well under the 20000 ms wait, so a start that waits out the flag for too long
    // still fails.
    EXPECT_LT(timer.elapsed(), 15000);
    EXPECT_TRUE(WaitFor([&] { return window->ThePlaylist().packetCount() == 1; }));
}

TEST_F(PlayerProcessTest, AutoKeepsTheMainWindowHidden)
{
    // No first instance is made here, so this player is the first one, and its info log line
    // reports the background start.
    auto player = Start({"/AUTO"}, "ovantis.playback.info=true");
    ASSERT_TRUE(player->waitForStarted());
    QByteArray said;
    ASSERT_TRUE(WaitFor([&] { return (said += player->readAll()).contains("started in the background"); }, 15000)) << said.data();
    EXPECT_EQ(player->state(), QProcess::Running);
    EXPECT_EQ(ViewableWindowsOf(player->processId()), 0) << "no window in view";
    // A start with no arguments still reaches the first player, which must then bring its window
    // into view.
    auto second = Start({});
    ASSERT_TRUE(WaitFor([&] { return second->state() == QProcess::NotRunning; }, 20000));
    EXPECT_TRUE(WaitFor([&] { return ViewableWindowsOf(player->processId()) >= 1; }, 5000))
        << "a second start brings the main window";
    // Under /AUTO the player would keep running, so it is killed here.
    player->kill();
    player->waitForFinished();
}

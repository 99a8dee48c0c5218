// The tutorial's lessons against the real player, its dialogs and the disc builder, run from
// a copy of the program folder under Xvfb with openbox. Each lesson is its own test; the
// screen size comes from the X server, OVANTIS_TUTORIAL_PLAYER_RUNNING=1 starts the player
// before the tutorial and OVANTIS_TUTORIAL_LANGUAGE=2 chooses the Russian texts.
#include "x11/X11Windows.h"

#include "paths/Paths.h"
#include "profile/Profile.h"

#include "WaitFor.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <signal.h>

using namespace ovantis;
using namespace ovantis::tutorial;
using ovantis::test::RunEvents;
using ovantis::test::WaitFor;

namespace {

constexpr QSize kMainWindowClient{200, 413};

bool CopyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator files(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString target = to + path.mid(from.size());
        if (files.fileInfo().isDir()) {
            if (!QDir().mkpath(target))
                return false;
        } else if (!QFile::copy(path, target)) {
            return false;
        }
    }
    return true;
}

// The program folder's files, relative to it, sorted.
QStringList FilesBelow(const QString& folder)
{
    QStringList names;
    QDirIterator files(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (files.hasNext())
        names << files.next().mid(folder.size());
    names.sort();
    return names;
}

// Runs an xdotool command; its output.
QString XDoTool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    tool.waitForFinished(10000);
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// The process that shows a window, by its _NET_WM_PID.
qint64 PidOfWindow(unsigned long window)
{
    return XDoTool({"getwindowpid", QString::number(window)}).toLongLong();
}

// A copy of the whole program folder with settings of its own and a private desktop
// configuration, the tutorial running from it, and what its programs report.
class TutorialEndToEnd : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid() && desktopHome_.isValid() && userFolder_.isValid());
        const QString dist = QDir(ProgramFolder() + "../dist").absolutePath();
        ASSERT_TRUE(CopyFolder(dist, program_.chopped(1)));
        ASSERT_TRUE(QFileInfo(program_ + "tutorial").isExecutable());
        const std::pair<const char*, const char*> options[] = {{"as", "1"}, {"agnc", "1"}, {"agnp", "1"}, {"ar", "0"},
                                                               {"acp", "0"}, {"si", "0"},  {"nc", "0"}};
        for (const auto& [key, value] : options)
            PutProfileString(u"options", QString::fromLatin1(key), QString::fromLatin1(value), Settings());
        // OVANTIS_TUTORIAL_LANGUAGE=2 runs the programs with their Russian texts.
        PutProfileString(u"main", u"language", qgetenv("OVANTIS_TUTORIAL_LANGUAGE") == "2" ? u"2" : u"1", Settings());
        PutProfileString(u"ftl", u"wr", u"0", Settings());
        PutProfileString(u"ftl", u"num", u"0", Settings());
        PutProfileString(u"save", u"open", UserFolder(), Settings());

        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert("QT_QPA_PLATFORM", "xcb");
        environment_.insert("QT_LOGGING_RULES", "ovantis.playback*=true\novantis.tutorial.info=true");
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            environment_.insert(name, desktopHome_.path() + "/" + name);
        environment_.remove("DBUS_SESSION_BUS_ADDRESS");
        playerWasRunning_ = qgetenv("OVANTIS_TUTORIAL_PLAYER_RUNNING") == "1";
        ASSERT_TRUE(windows_.IsAvailable());
        if (playerWasRunning_)
            StartPlayerFirst();
        filesBefore_ = FilesBelow(program_);
        StartTutorial();
    }

    void TearDown() override
    {
        // A player that a failed lesson left open is ended by its own id.
        if (const auto main = MainWindow(); main && !playerWasRunning_)
            if (const qint64 pid = PidOfWindow(main->id); pid > 0)
                ::kill(pid_t(pid), SIGTERM);
        tutorial_.kill();
        tutorial_.waitForFinished(3000);
        player_.kill();
        player_.waitForFinished(3000);
    }

    QString Settings() const { return program_ + "ovplayer.ini"; }
    QString UserFolder() const { return userFolder_.path() + "/"; }

    std::optional<FoundWindow> MainWindow() const { return windows_.Find({"!Ovantis!"}, kMainWindowClient); }

    void StartPlayerFirst()
    {
        player_.setProcessEnvironment(environment_);
        player_.setProcessChannelMode(QProcess::MergedChannels);
        player_.setWorkingDirectory(program_);
        player_.start(program_ + "ovplayer", {});
        ASSERT_TRUE(player_.waitForStarted(5000));
        ASSERT_TRUE(WaitFor([&] { return MainWindow().has_value(); }, 20000));
        // Moved away by the user: the tutorial puts it back at its place.
        windows_.MoveClientArea(MainWindow()->id, QPoint(300, 200), kMainWindowClient);
        ASSERT_TRUE(WaitFor([&] { return MainWindow()->clientArea.topLeft() == QPoint(300, 200); }, 5000));
    }

    void StartTutorial()
    {
        tutorial_.setProcessEnvironment(environment_);
        tutorial_.setProcessChannelMode(QProcess::MergedChannels);
        tutorial_.setWorkingDirectory(program_);
        tutorial_.start(program_ + "tutorial", {});
        ASSERT_TRUE(tutorial_.waitForStarted(5000));
        ASSERT_TRUE(WaitFor([&] { return !(window_ = XDoTool({"search", "--onlyvisible", "--name", "^Tutorial$"})).isEmpty(); },
                            20000));
        window_ = window_.section(u'\n', 0, 0);
        // While the tutorial is open, the pickers list the program folder.
        EXPECT_EQ(GetProfileString(u"save", u"open", Settings()).toStdString(), program_.toStdString());
        if (playerWasRunning_) {
            EXPECT_TRUE(WaitFor([&] { return MainWindow()->clientArea.topLeft() == QPoint(3, 52); }, 5000));
        }
    }

    // Selects the lesson's row (the first row clicked, then Down) and presses "Start".
    void StartLesson(int lesson)
    {
        XDoTool({"mousemove", "--window", window_, "40", "32", "click", "1"});
        for (int i = 0; i < lesson; ++i)
            XDoTool({"key", "--window", window_, "Down"});
        XDoTool({"mousemove", "--window", window_, "216", "100", "click", "1"});
    }

    // Everything the tutorial and the players it started reported so far, prefixes kept.
    QStringList Reports()
    {
        output_ += QString::fromUtf8(tutorial_.readAll());
        if (player_.state() != QProcess::NotRunning)
            output_ += QString::fromUtf8(player_.readAll());
        return output_.split(u'\n');
    }
    QStringList PlaybackReports()
    {
        QStringList reports;
        for (const QString& line : Reports())
            if (line.startsWith(QLatin1String("ovantis.playback: ")))
                reports << line.mid(18);
        return reports;
    }

    // Runs the lesson to its end; `during` is called while it runs.
    template <typename During>
    void RunLesson(int lesson, During during)
    {
        StartLesson(lesson);
        const QString end = QStringLiteral("ovantis.tutorial: lesson %1 ended").arg(lesson);
        ASSERT_TRUE(WaitFor(
            [&] {
                during();
                return Reports().contains(end);
            },
            120000))
            << output_.right(3000).toStdString();
    }
    void RunLesson(int lesson)
    {
        RunLesson(lesson, [] {});
    }

    // After the lesson: the player left open when it was running before, closed otherwise;
    // "Exit" then gives the pickers their folder back.
    void ExpectThePlayerAsBeforeAndExit()
    {
        if (playerWasRunning_) {
            EXPECT_EQ(player_.state(), QProcess::Running);
            const auto main = MainWindow();
            ASSERT_TRUE(main.has_value());
            EXPECT_EQ(main->clientArea.topLeft(), QPoint(3, 52));
        } else {
            EXPECT_TRUE(WaitFor([&] { return !MainWindow().has_value(); }, 15000)) << "the player was not closed";
        }
        XDoTool({"mousemove", "--window", window_, "288", "100", "click", "1"}); // "Exit"
        EXPECT_TRUE(tutorial_.waitForFinished(10000));
        EXPECT_EQ(GetProfileString(u"save", u"open", Settings()).toStdString(), UserFolder().toStdString());
        if (playerWasRunning_) {
            RunEvents(1000);
            EXPECT_EQ(player_.state(), QProcess::Running);
            EXPECT_TRUE(MainWindow().has_value());
        }
    }

    // The index of the first report at or after `from` that matches, or -1.
    static int IndexOf(const QStringList& reports, const QString& pattern, int from)
    {
        const QRegularExpression expression(pattern);
        for (int i = std::max(from, 0); i < reports.size(); ++i)
            if (expression.match(reports[i]).hasMatch())
                return i;
        return -1;
    }

    QTemporaryDir folder_;
    QTemporaryDir desktopHome_;
    QTemporaryDir userFolder_;
    QString program_ = folder_.path() + "/";
    QProcessEnvironment environment_;
    QProcess tutorial_;
    QProcess player_;
    QString output_;
    QString window_;
    QStringList filesBefore_;
    bool playerWasRunning_ = false;
    X11Windows windows_;
};

} // namespace

TEST_F(TutorialEndToEnd, Lesson0PlaysTwoRowsPausesPlaysStopsDragsThePositionAndFinds)
{
    RunLesson(0);
    const QStringList reports = PlaybackReports();
    // The double click on the fourth row plays 2.mid; Pause, Play, Stop act on it.
    const int second = IndexOf(reports, "^playing 1 2 .*/2\\.mid$", 0);
    ASSERT_GE(second, 0) << reports.join(u'\n').toStdString();
    const int paused = IndexOf(reports, "^state 2 -> 1$", second);
    const int played = IndexOf(reports, "^state 1 -> 2$", paused);
    const int stopped = IndexOf(reports, "^state 2 -> 0$", played);
    EXPECT_GE(paused, 0);
    EXPECT_GE(played, 0);
    EXPECT_GE(stopped, 0);
    // The double click on the third row plays 1.mid; paused, the position is dragged, then it plays.
    const int first = IndexOf(reports, "^playing 1 1 .*/1\\.mid$", stopped);
    ASSERT_GE(first, 0) << reports.join(u'\n').toStdString();
    const int pausedAgain = IndexOf(reports, "^state 2 -> 1$", first);
    const int dragged = IndexOf(reports, "^position ", pausedAgain);
    const int playedAgain = IndexOf(reports, "^state 1 -> 2$", pausedAgain);
    EXPECT_GE(pausedAgain, 0);
    EXPECT_GT(dragged, pausedAgain);
    EXPECT_GT(playedAgain, dragged);
    // "ID" typed into the find box is found (in the rows of the .mid files).
    EXPECT_GE(IndexOf(reports, "^found ID in row [23]$", playedAgain), 0);
    ExpectThePlayerAsBeforeAndExit();
}

TEST_F(TutorialEndToEnd, Lesson1OpensTwoMediaFiles)
{
    RunLesson(1);
    EXPECT_GE(IndexOf(PlaybackReports(), "^listed 1 \\| 2$", 0), 0) << PlaybackReports().join(u'\n').toStdString();
    ExpectThePlayerAsBeforeAndExit();
}

TEST_F(TutorialEndToEnd, Lesson2OpensAPacket)
{
    RunLesson(2);
    EXPECT_GE(IndexOf(PlaybackReports(), "^listed First tune \\| Second tune$", 0), 0)
        << PlaybackReports().join(u'\n').toStdString();
    ExpectThePlayerAsBeforeAndExit();
}

TEST_F(TutorialEndToEnd, Lesson3HandsThePlayerATwoClipPacket)
{
    RunLesson(3);
    EXPECT_GE(IndexOf(PlaybackReports(), "^editor handed over MIDI 1 \\| MIDI 2$", 0), 0)
        << PlaybackReports().join(u'\n').toStdString();
    ExpectThePlayerAsBeforeAndExit();
}

TEST_F(TutorialEndToEnd, Lesson4AddsATypeAndRemovesItAgain)
{
    auto types = [this] {
        QStringList list;
        const int count = GetProfileString(u"types", u"num", Settings()).toInt();
        for (int i = 0; i < count; ++i)
            list << GetProfileString(u"types", QStringLiteral("file%1").arg(i), Settings());
        return list;
    };
    const QStringList before = types();
    ASSERT_FALSE(before.isEmpty());
    const QString added = QStringLiteral("file%1").arg(before.size());
    // The user's own file-type defaults: the options' "Ok" changes them, the lesson's end
    // puts them back.
    const QString mimeApps = environment_.value("XDG_CONFIG_HOME") + "/mimeapps.list";
    const QByteArray userDefaults = "[Default Applications]\naudio/midi=timidity.desktop;\n";
    QDir().mkpath(QFileInfo(mimeApps).absolutePath());
    QFile list(mimeApps);
    ASSERT_TRUE(list.open(QIODevice::WriteOnly) && list.write(userDefaults) == userDefaults.size());
    list.close();
    const auto defaults = [&] {
        QFile file(mimeApps);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    bool sawOptions = false, sawAdded = false, sawDefaultsChanged = false;
    RunLesson(4, [&] {
        sawOptions = sawOptions || windows_.Find({"Options"}, QSize(389, 213)).has_value();
        sawAdded = sawAdded || types().contains(QStringLiteral("QRT"));
        sawDefaultsChanged = sawDefaultsChanged || defaults() != userDefaults;
    });
    EXPECT_TRUE(sawOptions);
    EXPECT_TRUE(sawAdded);
    EXPECT_TRUE(sawDefaultsChanged) << "\"Ok\" gave the types to the player";
    EXPECT_EQ(defaults(), userDefaults) << "and the lesson's end gave them back";
    EXPECT_EQ(types(), before);
    // The removed type's key stays behind, unused, as removing leaves higher keys.
    EXPECT_EQ(GetProfileString(u"types", added, Settings()), QStringLiteral("QRT"));
    EXPECT_FALSE(windows_.Find({"Options"}, QSize(389, 213)).has_value());
    ExpectThePlayerAsBeforeAndExit();
}

TEST_F(TutorialEndToEnd, Lesson5BuildsADiscLayoutAndRemovesWhatItMade)
{
    const QString packet = program_ + "temp/clips/1.ovl";
    QStringList titles;
    QString album;
    RunLesson(5, [&] {
        // Seen while the lesson waits at its step 391 for this very file, and the group
        // written after it.
        if (titles.isEmpty() && !GetProfileString(u"file2", u"text", packet).isEmpty())
            titles << GetProfileString(u"main", u"files", packet) << GetProfileString(u"file1", u"text", packet)
                   << GetProfileString(u"file2", u"text", packet);
        if (album.isEmpty())
            album = GetProfileString(u"file1", u"text", program_ + "temp/clips/run.ovg");
    });
    EXPECT_EQ(titles, (QStringList{"2", "MY CLIP 001", "MY CLIP 002"}));
    EXPECT_EQ(album.toStdString(), "MY ALBUM 01");
    const QStringList reports = Reports();
    const qsizetype found = reports.indexOf("ovantis.tutorial: lesson 5 found the built packet");
    EXPECT_GE(found, 0) << "the lesson waited for its packet";
    EXPECT_LT(found, reports.indexOf("ovantis.tutorial: lesson 5 ended"));
    EXPECT_FALSE(QFileInfo::exists(program_ + "temp"));
    EXPECT_FALSE(windows_.Find({"Disc Maker"}, QSize(560, 364)).has_value());
    // The settings change, and a player started by the lesson keeps its installer copy
    // where the program folder names an installer.
    QStringList after = FilesBelow(program_);
    QStringList before = filesBefore_;
    for (QStringList* files : {&after, &before}) {
        files->removeAll(QStringLiteral("ovplayer.ini"));
        files->removeAll(QStringLiteral("setup/ovantis.deb"));
    }
    EXPECT_EQ(after, before);
    ExpectThePlayerAsBeforeAndExit();
}

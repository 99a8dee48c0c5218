// The tutorial's lessons against the real player, its dialogs and the disc builder, run from
// a copy of the program folder under Xvfb with openbox. Each lesson is its own test; the
// screen size comes from the X server, OVANTIS_TUTORIAL_PLAYER_RUNNING=1 starts the player
// before the tutorial and OVANTIS_TUTORIAL_LANGUAGE=2 chooses the Russian texts. On a scaled
// screen (OVANTIS_TUTORIAL_PIXEL_RATIO names the ratio the X server's resources give) every
// window and point is that many device pixels per pixel of the design.
#include "steps/PointPlacement.h"
#include "x11/X11Windows.h"

#include "paths/Paths.h"
#include "profile/Profile.h"

#include "WaitFor.h"

#include <QBuffer>
#include <QClipboard>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>

#include <signal.h>

using namespace ovantis;
using namespace ovantis::tutorial;
using ovantis::test::RunEvents;
using ovantis::test::WaitFor;

namespace {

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

// The bytes of a file, or a mark for none.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// A small picture as PNG.
QByteArray Picture()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(qRgb(200, 40, 40));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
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
        environment_.insert("QT_LOGGING_RULES", "ovantis.playback*=true\novantis.tutorial*=true");
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            environment_.insert(name, desktopHome_.path() + "/" + name);
        environment_.remove("DBUS_SESSION_BUS_ADDRESS");
        ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
        ratio_ = QGuiApplication::primaryScreen()->devicePixelRatio();
        if (const QByteArray wanted = qgetenv("OVANTIS_TUTORIAL_PIXEL_RATIO"); !wanted.isEmpty()) {
            ASSERT_EQ(ratio_, wanted.toDouble()) << "the screen is not scaled as the run asks";
        }
        playerWasRunning_ = qgetenv("OVANTIS_TUTORIAL_PLAYER_RUNNING") == "1";
        ASSERT_TRUE(windows_.IsAvailable());
        SeedTheUsersDesktop();
        if (playerWasRunning_)
            StartPlayerFirst();
        filesBefore_ = FilesBelow(program_);
        listingBeforeTheTutorial_ = Listing();
        StartTutorial();
        listingBeforeTheLesson_ = Listing();
    }

    QString ConfigHome() const { return environment_.value("XDG_CONFIG_HOME"); }
    QString DataHome() const { return environment_.value("XDG_DATA_HOME"); }

    void Write(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }

    // A user who gave packets to an earlier player (with an icon and an entry of the user's
    // own) and chose another program for MIDI files, with a text and a picture copied.
    void SeedTheUsersDesktop()
    {
        Write(ConfigHome() + "/mimeapps.list",
              "[Default Applications]\naudio/midi=timidity.desktop;\napplication/x-ovantis-packet=org.ovantis.ovplayer.desktop;\n");
        Write(DataHome() + "/icons/hicolor/48x48/mimetypes/application-x-ovantis-packet.png", Picture());
        Write(DataHome() + "/applications/org.ovantis.ovplayer.desktop", "[Desktop Entry]\nType=Application\nName=my own\n");
        auto* data = new QMimeData;
        data->setText(QStringLiteral("the user's text"));
        data->setData("image/png", Picture());
        QGuiApplication::clipboard()->setMimeData(data);
    }

    // What a lesson may change, as a user would list it: every file of the XDG configuration
    // and data folders with its bytes, the settings file, and the clipboard's text and picture.
    QStringList Listing()
    {
        QStringList lines;
        for (const QString& folder : {ConfigHome(), DataHome()}) {
            QDirIterator files(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                               QDirIterator::Subdirectories);
            while (files.hasNext()) {
                const QString path = files.next();
                if (path.startsWith(ConfigHome() + "/pulse"))
                    continue; // the sound server's client keeps its own files there for any program that plays
                lines << path.mid(desktopHome_.path().size()) + " "
                             + (files.fileInfo().isDir() ? QByteArray("folder")
                                                         : QCryptographicHash::hash(Bytes(path), QCryptographicHash::Sha1).toHex());
            }
        }
        lines.sort();
        lines << "settings: " + QString::fromUtf8(Bytes(Settings()));
        lines << "clipboard: " + ClipboardListing();
        return lines;
    }

    // The clipboard's text and picture, read from whichever program holds it (a moment after
    // a lesson hands it back, the keeper may still be taking it, and this process may not yet
    // have heard which formats the new owner offers).
    QString ClipboardListing()
    {
        QString listing;
        WaitFor(
            [&] {
                const QMimeData* data = QGuiApplication::clipboard()->mimeData();
                const QByteArray picture = data ? data->data("image/png") : QByteArray();
                listing = data ? data->text() + " | png " + QCryptographicHash::hash(picture, QCryptographicHash::Sha1).toHex()
                               : QStringLiteral("<empty>");
                return listing.startsWith(QLatin1String("the user's text")) && !picture.isEmpty();
            },
            10000);
        return listing;
    }

    // Everything the lesson may have changed, as before it.
    void ExpectTheDesktopAsBefore(const QStringList& before)
    {
        const QStringList after = Listing();
        QStringList differences;
        for (const QString& line : before)
            if (!after.contains(line))
                differences << "- " + line;
        for (const QString& line : after)
            if (!before.contains(line))
                differences << "+ " + line;
        EXPECT_TRUE(differences.isEmpty()) << differences.join(u'\n').toStdString();
    }

    void TearDown() override
    {
        if (HasFailure()) // what the lesson did, for the reader of a failed run
            for (const QString& line : Reports())
                if (line.startsWith(QLatin1String("ovantis.tutorial: ")) && !line.contains(QLatin1String(" step ")))
                    std::cerr << line.toStdString() << '\n';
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

    std::optional<FoundWindow> MainWindow() const { return windows_.Find({"!Ovantis!"}, Device(kMainWindowClient)); }

    // Sizes and points of the design in the X server's device pixels; the arguments of xdotool.
    QSize Device(QSize designed) const { return DeviceSize(designed, ratio_); }
    QPoint Device(QPoint designed) const { return (QPointF(designed) * ratio_).toPoint(); }
    QStringList Device(int x, int y) const
    {
        const QPoint point = Device(QPoint(x, y));
        return {QString::number(point.x()), QString::number(point.y())};
    }

    void StartPlayerFirst()
    {
        player_.setProcessEnvironment(environment_);
        player_.setProcessChannelMode(QProcess::MergedChannels);
        player_.setWorkingDirectory(program_);
        if (!UsersPlaylist()) {
            player_.start(program_ + "ovplayer", {});
            ASSERT_TRUE(player_.waitForStarted(5000));
            ASSERT_TRUE(WaitFor([&] { return MainWindow().has_value(); }, 20000));
            windows_.MoveClientArea(MainWindow()->id, Device(QPoint(300, 200)), Device(kMainWindowClient));
            ASSERT_TRUE(WaitFor([&] { return MainWindow()->clientArea.topLeft() == Device(QPoint(300, 200)); }, 5000));
            return;
        }
        // The user's own packet in the list and a word in the find box.
        const QString packet = UserFolder() + "mine.ovl";
        Write(packet, ("[main]\nfiles=2\n[file1]\npath=" + program_ + "1.mid\ntext=User one\n[file2]\npath=" + program_
                       + "2.mid\ntext=User two\n")
                          .toUtf8());
        player_.start(program_ + "ovplayer", {packet});
        ASSERT_TRUE(player_.waitForStarted(5000));
        ASSERT_TRUE(WaitFor([&] { return MainWindow().has_value(); }, 20000));
        ASSERT_TRUE(WaitFor([&] { return PlaybackReports().contains("playing 1 1 User one"); }, 20000));
        // Moved away by the user: the tutorial puts it back at its place.
        windows_.MoveClientArea(MainWindow()->id, Device(QPoint(300, 200)), Device(kMainWindowClient));
        ASSERT_TRUE(WaitFor([&] { return MainWindow()->clientArea.topLeft() == Device(QPoint(300, 200)); }, 5000));
        const QString main = QString::number(MainWindow()->id);
        XDoTool(QStringList{"mousemove", "--window", main} + Device(79, 48) + QStringList{"click", "1"}); // the find box
        XDoTool({"type", "--window", main, "two"});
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
            EXPECT_TRUE(WaitFor([&] { return MainWindow()->clientArea.topLeft() == Device(QPoint(3, 52)); }, 5000));
        }
    }

    // Selects the lesson's row (the first row clicked, then Down) and presses "Start".
    void StartLesson(int lesson)
    {
        XDoTool(QStringList{"mousemove", "--window", window_} + Device(40, 32) + QStringList{"click", "1"});
        for (int i = 0; i < lesson; ++i)
            XDoTool({"key", "--window", window_, "Down"});
        XDoTool(QStringList{"mousemove", "--window", window_} + Device(216, 100) + QStringList{"click", "1"});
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
        ExpectTheDesktopAsBefore(listingBeforeTheLesson_);
        ExpectTheUsersPlaylist();
        if (playerWasRunning_) {
            EXPECT_EQ(player_.state(), QProcess::Running);
            const auto main = MainWindow();
            ASSERT_TRUE(main.has_value());
            EXPECT_EQ(main->clientArea.topLeft(), Device(QPoint(3, 52)));
        } else {
            EXPECT_TRUE(WaitFor([&] { return !MainWindow().has_value(); }, 15000)) << "the player was not closed";
        }
        XDoTool(QStringList{"mousemove", "--window", window_} + Device(288, 100) + QStringList{"click", "1"}); // "Exit"
        EXPECT_TRUE(tutorial_.waitForFinished(10000));
        EXPECT_EQ(GetProfileString(u"save", u"open", Settings()).toStdString(), UserFolder().toStdString());
        if (!playerWasRunning_)
            ExpectTheDesktopAsBefore(listingBeforeTheTutorial_);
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

    // After a lesson that a running player took part in: its playlist and find box as the
    // user left them (Find looks for the user's word in the user's rows).
    // Lesson 0 plays the rows of the tunes it hands over, so its player starts with an empty list.
    static bool UsersPlaylist()
    {
        return !QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name()).startsWith("Lesson0");
    }

    void ExpectTheUsersPlaylist()
    {
        if (!playerWasRunning_ || !UsersPlaylist())
            return;
        const int ended = int(Reports().size()) - 1; // the next line completes the last, empty one
        EXPECT_TRUE(WaitFor([&] { return PlaybackReports().endsWith("listed User one | User two"); }, 5000))
            << PlaybackReports().join(u'\n').toStdString();
        XDoTool(QStringList{"mousemove"} + Device(182, 100) + QStringList{"click", "1"}); // Find
        EXPECT_TRUE(WaitFor([&] { return IndexOf(Reports(), "^ovantis.playback: found two in row 3$", ended) >= 0; }, 5000))
            << PlaybackReports().join(u'\n').toStdString();
    }

    // The lesson's message, in a window of its own beside the tutorial's, in front of every
    // window the lesson opened, where the user sees it.
    void ExpectTheStopMessageInFront()
    {
        const qint64 tutorial = tutorial_.processId();
        EXPECT_TRUE(WaitFor(
            [&] {
                QRect message;
                for (const QString& id : XDoTool({"search", "--onlyvisible", "--name", "^Tutorial$"}).split(u'\n', Qt::SkipEmptyParts))
                    if (id != window_)
                        message = WindowPlace(id);
                if (message.isEmpty())
                    return false;
                const auto top = windows_.TopWindowAt(message.center());
                return top && windows_.ProcessOf(*top) == tutorial;
            },
            5000))
            << "the message is on the screen in front";
    }

    // After a stopped lesson: nothing of the disc lesson's folder, the desktop as before the
    // lesson. The player the lesson started stays open (it is ended here).
    void ExpectAStoppedLessonPutEverythingBack()
    {
        EXPECT_FALSE(QFileInfo::exists(program_ + "temp"));
        ExpectTheDesktopAsBefore(listingBeforeTheLesson_);
        if (!playerWasRunning_)
            if (const auto main = MainWindow())
                if (const qint64 pid = PidOfWindow(main->id); pid > 0)
                    ::kill(pid_t(pid), SIGTERM);
    }

    // Where a window stands on the screen, as xdotool finds it.
    static QRect WindowPlace(const QString& id)
    {
        const QString geometry = XDoTool({"getwindowgeometry", "--shell", id});
        const QRegularExpressionMatch x = QRegularExpression("X=(-?\\d+)").match(geometry),
                                      y = QRegularExpression("Y=(-?\\d+)").match(geometry),
                                      w = QRegularExpression("WIDTH=(\\d+)").match(geometry),
                                      h = QRegularExpression("HEIGHT=(\\d+)").match(geometry);
        return QRect(x.captured(1).toInt(), y.captured(1).toInt(), w.captured(1).toInt(), h.captured(1).toInt());
    }

    // Whether the lesson's last input opened a text box's menu (a right-click after its last
    // click), which then stands or is about to.
    bool LessonsMenuIsUp()
    {
        int rightClick = -1, click = -1;
        const QStringList reports = Reports();
        for (int i = 0; i < reports.size(); ++i) {
            if (reports[i].startsWith(QLatin1String("ovantis.tutorial: right-click")))
                rightClick = i;
            else if (reports[i].startsWith(QLatin1String("ovantis.tutorial: click at")))
                click = i;
        }
        return rightClick > click;
    }

    // Presses "Exit" as a person does: a click that the lesson's open menu took (a menu closes
    // at the first click anywhere, and the click goes no further) is followed by one more.
    // How many clicks it took; 0 when the tutorial did not end.
    int PressExitUntilTheTutorialEnds()
    {
        for (int click = 1; click <= 2; ++click) {
            XDoTool(QStringList{"mousemove", "--window", window_} + Device(288, 100) + QStringList{"click", "1"});
            if (WaitFor([&] { return tutorial_.state() == QProcess::NotRunning; }, 5000))
                return click;
            if (!LessonsMenuIsUp())
                break; // nothing took the click but "Exit" itself
        }
        return 0;
    }

    // Presses "Exit" once `now` holds during the lesson; then everything is as before the tutorial.
    template <typename Now>
    void ExitDuringLesson(int lesson, Now now)
    {
        // The user keeps the tutorial's window in the corner, where no dialog covers "Exit".
        XDoTool(QStringList{"windowmove", "--sync", window_} + Device(470, 480));
        StartLesson(lesson);
        ASSERT_TRUE(WaitFor(now, 120000)) << output_.right(3000).toStdString();
        const int clicks = PressExitUntilTheTutorialEnds();
        ASSERT_GT(clicks, 0) << "the tutorial did not end: " << output_.right(3000).toStdString();
        std::cerr << "\"Exit\" ended the tutorial at click " << clicks << '\n';
        EXPECT_FALSE(QFileInfo::exists(program_ + "temp"));
        EXPECT_FALSE(QFileInfo::exists(program_ + "tutorial-lesson"));
        ExpectTheDesktopAsBefore(listingBeforeTheTutorial_);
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
    QStringList listingBeforeTheTutorial_;
    QStringList listingBeforeTheLesson_;
    bool playerWasRunning_ = false;
    double ratio_ = 1;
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
    const int held = IndexOf(reports, "^position slider dragged from ", pausedAgain);
    const int dragged = IndexOf(reports, "^position [0-9]", held);
    const int playedAgain = IndexOf(reports, "^state 1 -> 2$", pausedAgain);
    EXPECT_GE(pausedAgain, 0);
    ASSERT_GT(held, pausedAgain) << reports.join(u'\n').toStdString();
    ASSERT_GT(dragged, held);
    EXPECT_GT(playedAgain, dragged);
    // A drag: the thumb pressed where it stood (the paused clip's last shown value, which
    // may lag the pause by a tick or two) and moved 24 pixels to the right takes the slider
    // forward by about 24 of its 181 pixels for 100 (13 %); a press beside the thumb would
    // page by the slider's large change (1 %), back or forward, so anything beyond 1.5 %
    // forward of the shown value is a drag.
    const double shownBefore = reports[held].section(u' ', -1).toDouble();
    const QRegularExpressionMatch moved =
        QRegularExpression("^position ([0-9.]+) -> ([0-9.]+) of ([0-9.]+)$").match(reports[dragged]);
    ASSERT_TRUE(moved.hasMatch()) << reports[dragged].toStdString();
    const double share = moved.captured(2).toDouble() / moved.captured(3).toDouble() * 100 - shownBefore;
    EXPECT_GT(share, 1.5) << reports[held].toStdString() << ", " << reports[dragged].toStdString();
    EXPECT_LT(share, 20) << reports[held].toStdString() << ", " << reports[dragged].toStdString();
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
    // The user's own file-type defaults, icon and entry: the options' "Ok" changes them, the
    // lesson's end puts them back (compared with everything else after the lesson).
    const QString mimeApps = ConfigHome() + "/mimeapps.list";
    const QByteArray userDefaults = Bytes(mimeApps);
    bool sawOptions = false, sawAdded = false, sawDefaultsChanged = false;
    RunLesson(4, [&] {
        sawOptions = sawOptions || windows_.Find({"Options"}, Device(kOptionsWindowClient)).has_value();
        sawAdded = sawAdded || types().contains(QStringLiteral("QRT"));
        sawDefaultsChanged = sawDefaultsChanged || Bytes(mimeApps) != userDefaults;
    });
    EXPECT_TRUE(sawOptions);
    EXPECT_TRUE(sawAdded);
    EXPECT_TRUE(sawDefaultsChanged) << "\"Ok\" gave the types to the player";
    EXPECT_EQ(types(), before);
    EXPECT_FALSE(windows_.Find({"Options"}, Device(kOptionsWindowClient)).has_value());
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
    EXPECT_TRUE(WaitFor([&] { return !windows_.Find({"Disc Maker"}, Device(kDiscWizardClient)).has_value(); }, 10000));
    // A player started by the lesson keeps its installer copy where the program folder
    // names an installer.
    QStringList after = FilesBelow(program_);
    QStringList before = filesBefore_;
    for (QStringList* files : {&after, &before})
        files->removeAll(QStringLiteral("setup/ovantis.deb"));
    EXPECT_EQ(after, before);
    ExpectThePlayerAsBeforeAndExit();
}

TEST_F(TutorialEndToEnd, Lesson4ExitAfterTheOptionsOkPutsEverythingBack)
{
    const QByteArray defaults = Bytes(ConfigHome() + "/mimeapps.list");
    ExitDuringLesson(4, [&] { return Bytes(ConfigHome() + "/mimeapps.list") != defaults; });
}

TEST_F(TutorialEndToEnd, Lesson4EndedBySigtermPutsEverythingBack)
{
    const QByteArray defaults = Bytes(ConfigHome() + "/mimeapps.list");
    StartLesson(4);
    ASSERT_TRUE(WaitFor([&] { return Bytes(ConfigHome() + "/mimeapps.list") != defaults; }, 120000))
        << output_.right(3000).toStdString();
    ::kill(pid_t(tutorial_.processId()), SIGTERM);
    ASSERT_TRUE(tutorial_.waitForFinished(10000));
    ExpectTheDesktopAsBefore(listingBeforeTheTutorial_);
}

TEST_F(TutorialEndToEnd, Lesson5ExitWhileThePathIsOnTheClipboardPutsEverythingBack)
{
    ExitDuringLesson(5, [&] { return QGuiApplication::clipboard()->text() == program_ + "temp"; });
}

// The user closes the lesson's context menu before the lesson has clicked its item: the
// lesson waits for it without moving the pointer, then stops with its message and puts
// everything back.
TEST_F(TutorialEndToEnd, Lesson5WhoseMenuTheUserClosedStopsWithAMessage)
{
    const qint64 tutorial = tutorial_.processId();
    StartLesson(5);
    ASSERT_TRUE(WaitFor([&] { return QGuiApplication::clipboard()->text() == program_ + "temp"; }, 120000))
        << output_.right(3000).toStdString();
    ASSERT_TRUE(WaitFor([&] { return windows_.MenuIsOpen(tutorial); }, 10000)) << "the path box's context menu";
    // The user is quicker than the lesson's next click: the lesson is held while the key
    // closes the menu.
    ::kill(pid_t(tutorial), SIGSTOP);
    XDoTool({"key", "Escape"});
    const bool closed = WaitFor([&] { return !windows_.MenuIsOpen(tutorial); }, 5000);
    ::kill(pid_t(tutorial), SIGCONT);
    ASSERT_TRUE(closed);
    ASSERT_TRUE(WaitFor([&] { return IndexOf(Reports(), "^ovantis.tutorial: lesson 5 stopped at step", 0) >= 0; }, 30000))
        << output_.right(3000).toStdString();
    EXPECT_EQ(IndexOf(Reports(), "^ovantis.tutorial: (click|right-click)", IndexOf(Reports(), "^ovantis.tutorial: lesson 5 step 101$", 0)), -1)
        << "nothing clicked after the menu went";
    ExpectTheStopMessageInFront();
    ExpectAStoppedLessonPutEverythingBack();
}

TEST_F(TutorialEndToEnd, Lesson5WithoutTheDiscBuilderStopsWithAMessageAndSendsNothingMore)
{
    ASSERT_TRUE(QFile::remove(program_ + "discmaker"));
    StartLesson(5);
    ASSERT_TRUE(WaitFor([&] { return IndexOf(Reports(), "^ovantis.tutorial: lesson 5 stopped at step", 0) >= 0; }, 120000))
        << output_.right(3000).toStdString();
    ExpectTheStopMessageInFront();
    // Nothing moves the pointer or clicks any more.
    const QString pointer = XDoTool({"getmouselocation"});
    RunEvents(3000);
    EXPECT_EQ(XDoTool({"getmouselocation"}), pointer);
    const int stopped = IndexOf(Reports(), "^ovantis.tutorial: lesson 5 stopped", 0);
    EXPECT_EQ(IndexOf(Reports(), "^ovantis.tutorial: (lesson 5 (step|ended)|click|right-click)", stopped), -1);
    ExpectAStoppedLessonPutEverythingBack();
}

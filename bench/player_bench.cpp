// The player's figures, on an X server (scripts/bench.sh starts one with xvfb-run):
//   start to main window shown, against a minimal Qt program showing one window;
//   ShowPlaylist of a 10,000-clip packet, against filling a plain QListWidget;
//   one tick of the playback engine with that playlist loaded.
#include "Ratios.h"
#include "editors/PacketEditor.h"
#include "window/MainWindow.h"

#include "media/MediaComponent.h"
#include "platform/MemoryTuning.h"
#include "profile/Profile.h"
#include "video/VideoWindowForm.h"

#include "ProgramFolderCopy.h"
#include "XWindows.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ovantis;

namespace {

using bench::Median;

struct StartCost {
    double wall = -1; // milliseconds from the start until the window shows
    double cpu = -1;  // milliseconds of processor time (user and system) spent until then
};

// What the start of `program` costs until it shows a 200 × 413 window. The program is
// ended there; its processor time comes from the kernel's account of the ended child.
StartCost CostToWindow(const QString& program)
{
    const QByteArray path = QFile::encodeName(program);
    QElapsedTimer timer;
    timer.start();
    const pid_t child = fork();
    if (child == 0) {
        execl(path.constData(), path.constData(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (child < 0)
        return {};
    double elapsed = -1;
    while (timer.elapsed() < 20000) {
        if (ShowsWindowOfSize(child, 200, 413)) {
            elapsed = double(timer.nsecsElapsed()) / 1e6;
            break;
        }
        QThread::usleep(500);
    }
    kill(child, SIGKILL);
    int status = 0;
    struct rusage usage {};
    if (wait4(child, &status, 0, &usage) != child || elapsed < 0)
        return {};
    return {elapsed, double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
                         + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3};
}

constexpr int kStartRuns = 21;

double TimedMilliseconds(const std::function<void()>& work, int runs)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return Median(times);
}

} // namespace

int main(int argc, char** argv)
{
    KeepFreedMemoryForReuse();
    QApplication application(argc, argv);
    const QString bin = QCoreApplication::applicationDirPath();

    if (QGuiApplication::platformName() == "xcb") {
        const test::ProgramFolderCopy copy;
        // The two take turns, so that a busy moment of the machine falls on both alike.
        std::vector<double> playerWall, playerCpu, baselineWall, baselineCpu;
        for (int run = 0; run < kStartRuns; ++run) {
            const StartCost player = CostToWindow(copy.Path("ovplayer"));
            const StartCost baseline = CostToWindow(bin + "/minimal_window");
            if (player.wall < 0 || baseline.wall < 0) {
                std::puts("start to main window: a window did not show");
                return 1;
            }
            playerWall.push_back(player.wall);
            playerCpu.push_back(player.cpu);
            baselineWall.push_back(baseline.wall);
            baselineCpu.push_back(baseline.cpu);
        }
        std::printf("start to main window, wall:      %6.1f ms, minimal Qt window %6.1f ms, ratio %.2f (aim: at most 1.5, median of %d)\n",
                    Median(playerWall), Median(baselineWall), Median(playerWall) / Median(baselineWall), kStartRuns);
        std::printf("start to main window, processor: %6.1f ms, minimal Qt window %6.1f ms, ratio %.2f\n",
                    Median(playerCpu), Median(baselineCpu), Median(playerCpu) / Median(baselineCpu));
    } else {
        std::puts("start to main window: needs an X server (run under xvfb-run)");
    }

    QTemporaryDir folder;
    const QString settings = folder.filePath("ovplayer.ini");
    MediaComponent media(nullptr, {"fakesink sync=true", "fakesink sync=true"});
    VideoWindowForm videoWindow(media);
    MainWindow window(media, videoWindow.Logic(), settings, folder.path() + "/", 1);
    Packet packet{"Ten thousand", {}, false, {}, "/m/", {}};
    QStringList texts{"!Ovantis!", "|-- Ten thousand"};
    for (int i = 1; i <= 10000; ++i) {
        packet.clips.push_back(Clip{{}, QStringLiteral("Clip number %1").arg(i), QStringLiteral("%1.mid").arg(i)});
        texts << QStringLiteral("   |- Clip number %1").arg(i);
    }
    window.ThePlaylist().packets.push_back(packet);
    QListWidget plain; // the same rows, all selected, as the player's list holds them
    plain.setSelectionMode(QAbstractItemView::MultiSelection);
    const double ours = TimedMilliseconds([&] { window.ShowPlaylist(); }, 9);
    const double list = TimedMilliseconds([&] {
        plain.clear();
        plain.addItems(texts);
        plain.selectAll();
    }, 9);
    std::printf("ShowPlaylist of 10,000 clips: %.1f ms, plain QListWidget %.1f ms, ratio %.2f (aim: at most 1.5)\n",
                ours, list, ours / list);
    std::int16_t packetNumber = 1, item = 5000;
    window.Engine().ListClick(packetNumber, item); // an item in the middle is the current one
    const double tick = TimedMilliseconds([&] { window.Engine().Tick(); }, 101);
    std::printf("one engine tick with that playlist: %.3f ms\n", tick);

    // Saving a 10,000-clip packet from the packet editor, against the same bytes in one write.
    PacketEditor editor;
    for (int i = 1; i <= 10000; ++i)
        editor.clips.Append(QStringLiteral("/music/clips/clip%1.mid{}Clip number %1").arg(i));
    const QString saved = folder.filePath("saved.ovl"), plainFile = folder.filePath("plain.ovl");
    editor.SavePacket(saved);
    QFile written(saved);
    written.open(QIODevice::ReadOnly);
    const QByteArray bytes = written.readAll();
    const double save = TimedMilliseconds([&] { editor.SavePacket(saved); }, 9);
    const double oneWrite = TimedMilliseconds([&] {
        QFile file(plainFile);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
    }, 9);
    std::printf("editor saves 10,000 clips: %.2f ms, one write %.2f ms, ratio %.2f (aim: at most 5)\n", save, oneWrite,
                save / oneWrite);
    return 0;
}

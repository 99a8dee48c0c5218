// The player's figures, on an X server (scripts/bench.sh starts one with xvfb-run):
//   start to main window shown, against a minimal Qt program showing one window;
//   ShowPlaylist of a 10,000-clip packet and of a 32,767-clip one, and the find box's search
//   for the last of 32,767 rows, against the same on a plain QListWidget (processor and wall
//   time, medians of runs taken in turns);
//   one tick of the playback engine with that playlist loaded.
#include "BenchTiming.h"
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
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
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

// Processor time and wall time of one run, in milliseconds.
struct Cost {
    double cpu = 0, wall = 0;
};
struct CostPair {
    Cost measured, baseline;
    Cost ratio; // the median of the ratios of runs taken side by side
};

// Runs `measured` and `baseline` in turns, `runs` times each, so that a busy machine
// stretches both alike; the medians of each.
CostPair MedianCostsInTurns(const std::function<void()>& measured, const std::function<void()>& baseline, int runs)
{
    using bench::Clock;
    using bench::NowMilliseconds;
    std::vector<double> cpu[2], wall[2], cpuRatios, wallRatios;
    for (int run = 0; run < runs; ++run) {
        for (int which = 0; which < 2; ++which) {
            const double cpuStart = NowMilliseconds(Clock::Cpu), wallStart = NowMilliseconds(Clock::Wall);
            (which == 0 ? measured : baseline)();
            wall[which].push_back(NowMilliseconds(Clock::Wall) - wallStart);
            cpu[which].push_back(NowMilliseconds(Clock::Cpu) - cpuStart);
        }
        cpuRatios.push_back(cpu[0].back() / cpu[1].back());
        wallRatios.push_back(wall[0].back() / wall[1].back());
    }
    return {{Median(cpu[0]), Median(wall[0])}, {Median(cpu[1]), Median(wall[1])}, {Median(cpuRatios), Median(wallRatios)}};
}

// Three lines, always in this order: the measure, its baseline, their ratios.
void PrintCosts(const char* what, const char* baselineName, const CostPair& costs, double aim)
{
    std::printf("%-36s processor %8.2f ms  wall %8.2f ms\n", what, costs.measured.cpu, costs.measured.wall);
    std::printf("  %-34s processor %8.2f ms  wall %8.2f ms\n", baselineName, costs.baseline.cpu, costs.baseline.wall);
    std::printf("  %-34s processor %8.2f     wall %8.2f     (aim: at most %.1f)\n", "ratio",
                costs.ratio.cpu, costs.ratio.wall, aim);
}

// The rows of a one-packet playlist as the player's list shows them.
QStringList ListTexts(const Packet& packet)
{
    QStringList texts{"!Ovantis!", "|-- " + packet.title};
    texts.reserve(qsizetype(packet.clips.size()) + 2);
    for (const Clip& clip : packet.clips)
        texts << "   |- " + clip.text;
    return texts;
}

void FillPlainList(QListWidget& list, const QStringList& texts)
{
    list.clear();
    list.addItems(texts);
    list.selectAll();
}

// What the user sees of a list: its layout and one paint of its visible rows.
void Paint(QWidget* list)
{
    QImage canvas(list->size(), QImage::Format_ARGB32_Premultiplied);
    list->render(&canvas);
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
    for (int i = 1; i <= 10000; ++i)
        packet.clips.push_back(Clip{{}, QStringLiteral("Clip number %1").arg(i), QStringLiteral("%1.mid").arg(i)});
    window.ThePlaylist().packets.push_back(packet);
    QAbstractItemView* view = window.PlaylistView();
    QListWidget plain; // the same rows, all selected, as the player's list holds them
    plain.setSelectionMode(QAbstractItemView::MultiSelection);
    plain.setUniformItemSizes(true);
    plain.resize(view->size());
    const QStringList texts = ListTexts(packet);
    const CostPair show = MedianCostsInTurns([&] { window.ShowPlaylist(), Paint(view); },
                                             [&] { FillPlainList(plain, texts), Paint(&plain); }, 101);
    PrintCosts("ShowPlaylist of 10,000 clips", "plain QListWidget fill", show, 1.2);
    std::int16_t packetNumber = 1, item = 5000;
    window.Engine().ListClick(packetNumber, item); // an item in the middle is the current one
    const double tick = TimedMilliseconds([&] { window.Engine().Tick(); }, 101);
    std::printf("one engine tick with that playlist: %.3f ms\n", tick);

    // The largest playlist a packet holds: showing it, then the find box's search for its
    // last row, as the user's Return in the box does, against a plain list's findItems.
    Packet largest{"Largest", {}, false, {}, "/m/", {}};
    for (int i = 1; i <= 32767; ++i)
        largest.clips.push_back(Clip{{}, QStringLiteral("Clip number %1").arg(i), QStringLiteral("%1.mid").arg(i)});
    window.ThePlaylist().packets = {largest};
    const QStringList largestTexts = ListTexts(largest);
    const CostPair showLargest = MedianCostsInTurns([&] { window.ShowPlaylist(), Paint(view); },
                                                    [&] { FillPlainList(plain, largestTexts), Paint(&plain); }, 41);
    PrintCosts("ShowPlaylist of 32,767 clips", "plain QListWidget fill", showLargest, 1.2);
    // The find goes on after its last match for the same text, so each run asks in another
    // letter case: every run searches from the top.
    bool upper[2] = {false, false};
    const auto lastRowText = [&upper](int side) {
        upper[side] = !upper[side];
        return upper[side] ? QStringLiteral("CLIP NUMBER 32767") : QStringLiteral("clip number 32767");
    };
    QLineEdit* findBox = window.FindBox();
    const CostPair find = MedianCostsInTurns(
        [&] {
            findBox->setText(lastRowText(0));
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(findBox, &press);
            Paint(view);
        },
        [&] {
            const QList<QListWidgetItem*> found = plain.findItems(lastRowText(1), Qt::MatchContains);
            if (!found.isEmpty()) {
                plain.setCurrentItem(found.front(), QItemSelectionModel::Select);
                plain.scrollToItem(found.front());
            }
            Paint(&plain);
        },
        41);
    PrintCosts("Find the last of 32,767 rows", "plain QListWidget findItems", find, 1.2);
    if (view->currentIndex().row() != int(largestTexts.size()) - 1)
        std::puts("the find box did not reach the last row");

    // Saving a 10,000-clip packet from the packet editor, against the same bytes in one
    // write, and in one write flushed to the disk as the save flushes what it wrote.
    PacketEditor editor;
    for (int i = 1; i <= 10000; ++i)
        editor.clips.Append(QStringLiteral("/music/clips/clip%1.mid{}Clip number %1").arg(i));
    const QString saved = folder.filePath("saved.ovl"), plainFile = folder.filePath("plain.ovl");
    editor.SavePacket(saved);
    QFile written(saved);
    written.open(QIODevice::ReadOnly);
    const QByteArray bytes = written.readAll();
    const auto writeOnce = [&](bool flush) {
        QFile file(plainFile);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && flush
            && file.flush())
            fsync(file.handle());
    };
    PrintCosts("editor saves 10,000 clips", "one write",
               MedianCostsInTurns([&] { editor.SavePacket(saved); }, [&] { writeOnce(false); }, 41), 3);
    PrintCosts("editor saves 10,000 clips", "one write, flushed",
               MedianCostsInTurns([&] { editor.SavePacket(saved); }, [&] { writeOnce(true); }, 41), 3);
    return 0;
}

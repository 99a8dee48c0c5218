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
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace ovantis;

namespace {

using bench::Median;

// Milliseconds from the start of `program` until it shows a 200 × 413 window.
double MillisecondsToWindow(const QString& program, const QStringList& arguments)
{
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    process.waitForStarted();
    double elapsed = -1;
    while (timer.elapsed() < 20000) {
        if (ShowsWindowOfSize(process.processId(), 200, 413)) {
            elapsed = double(timer.nsecsElapsed()) / 1e6;
            break;
        }
        QThread::usleep(500);
    }
    process.kill();
    process.waitForFinished();
    return elapsed;
}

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
        std::vector<double> player, baseline;
        for (int run = 0; run < 5; ++run) {
            player.push_back(MillisecondsToWindow(copy.Path("ovplayer"), {}));
            baseline.push_back(MillisecondsToWindow(bin + "/minimal_window", {}));
        }
        std::printf("start to main window: %.0f ms, minimal Qt window %.0f ms, ratio %.2f (aim: at most 1.5)\n",
                    Median(player), Median(baseline), Median(player) / Median(baseline));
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

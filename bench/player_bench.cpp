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

// The playback component's figures:
//   the time from setting FileName to OpenComplete, for a 10 s WAV and a 10 s video;
//   the CPU time that 10 s of 1280 x 720 video take through the video window, against
//   gst-launch-1.0 playbin showing the same file on the same X server in the same run.
// Run it on an X server: scripts/bench.sh starts one with xvfb-run.
#include "media/MediaComponent.h"
#include "platform/MemoryTuning.h"

#include "GeneratedMedia.h"
#include "WaitFor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ovantis;
using namespace ovantis::test;

namespace {

double MedianOpenMilliseconds(const QString& path)
{
    std::vector<double> times;
    for (int run = 0; run < 7; ++run) {
        MediaComponent media(nullptr, {"fakesink sync=true", "fakesink sync=true"});
        bool opened = false;
        QObject::connect(&media, &MediaComponent::OpenComplete, [&] { opened = true; });
        QElapsedTimer timer;
        timer.start();
        media.SetFileName(path);
        if (!WaitFor([&] { return opened; }, 10000))
            return -1;
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Runs a program to its end; the CPU seconds (user and system) it used, -1 on failure.
double ChildCpuSeconds(const std::vector<QByteArray>& arguments)
{
    std::vector<char*> argv;
    for (const QByteArray& argument : arguments)
        argv.push_back(const_cast<char*>(argument.constData()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    KeepFreedMemoryForReuse();
    QApplication application(argc, argv);
    QTemporaryDir folder;
    const QString wav = folder.filePath("ten.wav"), video = folder.filePath("ten.avi"), hd = folder.filePath("hd.avi");
    if (!MakeWav(wav, 10) || !MakeVideo(video, 10, 640, 360) || !MakeVideo(hd, 10, 1280, 720)) {
        std::fputs("could not make the media\n", stderr);
        return 1;
    }
    std::printf("open 10 s WAV:   %7.1f ms (FileName to OpenComplete, median of 7)\n", MedianOpenMilliseconds(wav));
    std::printf("open 10 s video: %7.1f ms\n", MedianOpenMilliseconds(video));

    if (QGuiApplication::platformName() != "xcb") {
        std::puts("CPU of playback: needs an X server (run under xvfb-run)");
        return 0;
    }
    const QByteArray demo = (QCoreApplication::applicationDirPath() + "/video_window_shot").toUtf8();
    const double ours = ChildCpuSeconds({demo, hd.toUtf8()});
    const double baseline = ChildCpuSeconds({"gst-launch-1.0", "-q", "playbin", "uri=" + QUrl::fromLocalFile(hd).toEncoded()});
    std::printf("CPU of 10 s 1280x720: video window %.2f s, gst-launch-1.0 playbin %.2f s, ratio %.2f (aim: at most 1.5)\n",
                ours, baseline, baseline > 0 ? ours / baseline : 0.0);
    return 0;
}

// The playback component's figures:
//   the time from setting FileName to OpenComplete, for a 10 s WAV and a 10 s video;
//   the CPU time that 10 s of 1280 x 720 video take through the video window, against
//   gst-launch-1.0 playbin showing the same file on the same X server in the same run:
//   the two take turns, and each line gives the median of its runs (processor and wall
//   time), so that a busy moment of the machine falls on both alike.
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
#include <ctime>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ovantis;
using namespace ovantis::test;

namespace {

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double ProcessCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The median wall and processor milliseconds from FileName to OpenComplete.
std::pair<double, double> MedianOpenMilliseconds(const QString& path)
{
    std::vector<double> times, cpuTimes;
    for (int run = 0; run < 7; ++run) {
        MediaComponent media(nullptr, {"fakesink sync=true", "fakesink sync=true"});
        bool opened = false;
        QObject::connect(&media, &MediaComponent::OpenComplete, [&] { opened = true; });
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = ProcessCpuMilliseconds();
        media.SetFileName(path);
        if (!WaitFor([&] { return opened; }, 10000))
            return {-1, -1};
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        cpuTimes.push_back(ProcessCpuMilliseconds() - cpuStart);
    }
    return {Median(times), Median(cpuTimes)};
}

struct Cost {
    double cpu = -1;  // seconds of processor time, user and system
    double wall = -1; // seconds passed
};

// Runs a program to its end; what it cost, -1 on failure.
Cost ChildCost(const std::vector<QByteArray>& arguments)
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
    QElapsedTimer timer;
    timer.start();
    int status = 0;
    struct rusage usage {};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    return {double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
                + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6,
            double(timer.nsecsElapsed()) / 1e9};
}

constexpr int kPlaybackRuns = 5;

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
    const auto [wavWall, wavCpu] = MedianOpenMilliseconds(wav);
    const auto [videoWall, videoCpu] = MedianOpenMilliseconds(video);
    std::printf("open 10 s WAV:   wall %7.1f ms  processor %7.1f ms (FileName to OpenComplete, median of 7)\n", wavWall, wavCpu);
    std::printf("open 10 s video: wall %7.1f ms  processor %7.1f ms\n", videoWall, videoCpu);

    if (QGuiApplication::platformName() != "xcb") {
        std::puts("CPU of playback: needs an X server (run under xvfb-run)");
        return 0;
    }
    const QByteArray demo = (QCoreApplication::applicationDirPath() + "/video_window_shot").toUtf8();
    std::vector<double> oursCpu, oursWall, baselineCpu, baselineWall;
    for (int run = 0; run < kPlaybackRuns; ++run) {
        const Cost ours = ChildCost({demo, hd.toUtf8()});
        const Cost baseline = ChildCost({"gst-launch-1.0", "-q", "playbin", "uri=" + QUrl::fromLocalFile(hd).toEncoded()});
        if (ours.cpu < 0 || baseline.cpu < 0) {
            std::fputs("CPU of playback: a player failed\n", stderr);
            return 1;
        }
        oursCpu.push_back(ours.cpu);
        oursWall.push_back(ours.wall);
        baselineCpu.push_back(baseline.cpu);
        baselineWall.push_back(baseline.wall);
    }
    const double cpu = Median(oursCpu), cpuBaseline = Median(baselineCpu);
    const double wall = Median(oursWall), wallBaseline = Median(baselineWall);
    std::printf("10 s 1280x720, processor: video window %6.2f s  gst-launch-1.0 playbin %6.2f s  ratio %5.2f  (aim: at most 1.1, median of %d)\n",
                cpu, cpuBaseline, cpu / cpuBaseline, kPlaybackRuns);
    std::printf("10 s 1280x720, wall:      video window %6.2f s  gst-launch-1.0 playbin %6.2f s  ratio %5.2f\n",
                wall, wallBaseline, wall / wallBaseline);
    return 0;
}

// Times the disc maker's build without a window against `cp -r` of the same media, in the
// same run: a project of generated sound files (about 1 GB unless a size in megabytes is
// given as the first argument) built by the real program into a fresh target, and the
// media folder copied by cp into another. Each figure is the median of three runs, the
// targets removed between runs outside the timing.
#include "project/ProjectFile.h"

#include "Ratios.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

using namespace ovantis;
using namespace ovantis::disc;

namespace {

constexpr int kRuns = 3;
constexpr int kFileMegabytes = 32;

// A mono 16-bit sound file of `megabytes` of a slowly rising tone.
bool WriteSoundFile(const QString& path, int megabytes, int seed)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const quint32 dataBytes = quint32(megabytes) * 1048576u - 44u;
    QByteArray header("RIFF", 4);
    const auto put32 = [&header](quint32 v) { header.append(reinterpret_cast<const char*>(&v), 4); };
    const auto put16 = [&header](quint16 v) { header.append(reinterpret_cast<const char*>(&v), 2); };
    put32(36 + dataBytes);
    header += "WAVEfmt ";
    put32(16), put16(1), put16(1), put32(44100), put32(88200), put16(2), put16(16);
    header += "data";
    put32(dataBytes);
    file.write(header);
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (quint32 written = 0, sample = 0; written < dataBytes;) {
        auto* samples = reinterpret_cast<qint16*>(block.data());
        for (int i = 0; i < block.size() / 2; ++i, ++sample)
            samples[i] = qint16(8000 * std::sin(double(sample) * (0.01 + seed * 0.001)));
        const qint64 chunk = std::min<qint64>(block.size(), dataBytes - written);
        if (file.write(block.constData(), chunk) != chunk)
            return false;
        written += quint32(chunk);
    }
    return true;
}

double Median(std::vector<double> values)
{
    return bench::Median(std::move(values));
}

double TimeMilliseconds(const std::function<bool()>& work)
{
    QElapsedTimer timer;
    timer.start();
    if (!work())
        std::fprintf(stderr, "disc_bench: a run failed\n");
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int megabytes = argc > 1 ? std::max(kFileMegabytes, QString(argv[1]).toInt()) : 1024;
    const QString discMaker = QCoreApplication::applicationDirPath() + "/../dist/discmaker";
    QTemporaryDir work;
    QDir(work.path()).mkpath("media");

    DiscProject project;
    const int files = megabytes / kFileMegabytes;
    for (int i = 0; i < files; ++i) {
        if (i % 8 == 0)
            project.packets.push_back({QStringLiteral("Packet %1").arg(i / 8 + 1), {}, false, {}, {}, {}});
        const QString path = work.filePath(QStringLiteral("media/sound%1.wav").arg(i));
        if (!WriteSoundFile(path, kFileMegabytes, i))
            return 1;
        project.packets.back().clips.push_back({{}, QStringLiteral("Sound %1").arg(i), path, double(kFileMegabytes)});
    }
    const QString projectFile = work.filePath("bench.dmj");
    if (!SaveProject(projectFile, project, work.filePath("disc")))
        return 1;

    std::vector<double> build, copy;
    for (int run = 0; run < kRuns; ++run) {
        QDir(work.filePath("disc")).removeRecursively();
        QDir(work.filePath("copy")).removeRecursively();
        QDir(work.path()).mkpath("disc");
        build.push_back(TimeMilliseconds([&] {
            QProcess process;
            process.start(discMaker, {"--build", projectFile});
            // The program folder may hold no installer package: then the build warns and still succeeds.
            return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit;
        }));
        copy.push_back(TimeMilliseconds([&] {
            return QProcess::execute("cp", {"-r", work.filePath("media"), work.filePath("copy")}) == 0;
        }));
    }
    const double buildTime = Median(build), copyTime = Median(copy);
    std::printf("%-40s %8.0f ms  baseline %7.0f ms  ratio %5.2f  (aim: at most 1.1)\n",
                qPrintable(QStringLiteral("disc build of %1 MB vs cp -r").arg(files * kFileMegabytes)), buildTime,
                copyTime, buildTime / copyTime);
    return 0;
}

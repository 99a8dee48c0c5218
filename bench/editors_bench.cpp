// The editors and the loaders against baselines measured in the same run:
//   a key typed into the title box of a 32,767-clip packet vs the same key on a one-clip
//     packet (aim: about the same, and under a millisecond)
//   the peak memory of loading a 200 MB file that is no packet, beyond the process's
//     peak before it (aim: under 1 MB), and of loading a 15 MB settings-like file that
//     passes every check, against its size (aim: under 3 times)
// Times are medians in the process's processor time, each key shown by the event loop
// before the next, as a user's keys are.
#include "editors/PacketEditorWindow.h"
#include "playlist/PlaylistFiles.h"
#include "profile/Profile.h"
#include "profile/SettingKeys.h"

#include "BenchTiming.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <functional>
#include <fstream>
#include <string>

using namespace ovantis;
using namespace ovantis::bench;

namespace {

// Milliseconds of processor time per key typed into the title box of a list of `clips`.
double MillisecondsPerKey(const QString& settings, const QString& program, int clips)
{
    PacketEditorWindow editor(settings, program, 1);
    editor.show();
    QStringList names;
    for (int i = 0; i < clips; ++i)
        names << QStringLiteral("clip number %1.ogg").arg(i);
    editor.Logic().AddAll(QStringLiteral("/media/music"), names);
    editor.ClickLine(clips / 2);
    QCoreApplication::processEvents();
    std::vector<double> times;
    QString typed = editor.ClipTitleBox()->text();
    for (int key = 0; key < 60; ++key) {
        typed += QChar(u'a' + key % 26);
        const double start = NowMilliseconds(Clock::Cpu);
        editor.ClipTitleBox()->setText(typed);
        QCoreApplication::processEvents();
        times.push_back(NowMilliseconds(Clock::Cpu) - start);
    }
    if (editor.ClipList()->item(clips / 2)->text() != editor.Logic().clips.Lines()[clips / 2]
        || !editor.Logic().clips.Lines()[clips / 2].endsWith(typed))
        std::exit(1);
    return Median(times);
}

long KilobytesOf(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::strlen(field)));
    return -1;
}

// The peak resident memory while `work` runs, beyond the memory resident before it, in
// kilobytes.
long PeakBeyondIdle(const std::function<void()>& work)
{
    std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts again from now
    const long idle = KilobytesOf("VmRSS:");
    work();
    return KilobytesOf("VmHWM:") - idle;
}

void WriteLines(const QString& path, qint64 size, const QByteArray& head, const QByteArray& line)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        std::exit(1);
    file.write(head);
    QByteArray block;
    while (block.size() < (1 << 20))
        block += line;
    for (qint64 written = head.size(); written < size; written += block.size())
        file.write(block);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir folder;
    const QString settings = folder.filePath("ovplayer.ini");
    PutSetting(settings::kLanguage, u"1", settings);

    const double big = MillisecondsPerKey(settings, folder.path() + "/", 32767);
    const double small = MillisecondsPerKey(settings, folder.path() + "/", 1);
    ReportRatio("title key, 32,767 clips vs 1 clip", big, small, 2, "ms");
    std::printf("%-40s %8.3f ms  (aim: under 1)\n", "  a key on 32,767 clips", big);

    // A 200 MB file named as a packet and as a group's entry: text without NUL bytes, so
    // that only its size tells it from a packet.
    const QString film = folder.filePath("film.ovl");
    WriteLines(film, qint64(200) << 20, "[main]\nfiles=1\n", "[file1]\npath=a.ogg\ntext=A\n");
    const QString group = folder.filePath("g.ovg");
    {
        QFile file(group);
        file.open(QIODevice::WriteOnly);
        file.write("[main]\nfiles=1\n[file1]\npath=film.ovl\ntext=Film\n");
    }
    Playlist playlist;
    bool loaded = true;
    const long packetPeak = PeakBeyondIdle([&] { loaded = LoadPacketFile(playlist, film) || LoadGroupFile(playlist, group); });
    if (loaded)
        return 1;
    std::printf("%-40s %8ld kB beyond idle  (aim: under 1024)\n", "peak loading a 200 MB non-packet", packetPeak);

    // A 15 MB file of long values that passes every check: its text is all that is kept.
    const QString large = folder.filePath("large.ovl");
    WriteLines(large, qint64(15) << 20, "[main]\nfiles=0\n", "[x]\nvalue=" + QByteArray(200, 'v') + "\n");
    const long largePeak = PeakBeyondIdle([&] { LoadPacketFile(playlist, large); });
    std::printf("%-40s %8.2f times its size  (aim: under 3)\n", "peak loading a 15 MB document", double(largePeak) / (15 << 10));
    return 0;
}

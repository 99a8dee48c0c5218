// Plays one clip in the video window:
//   video_window_shot CLIP [--picture STILL] [--screenshot PNG] [--after MS]
// With --screenshot the whole screen is saved after MS milliseconds (default 2000) and
// the program ends; without it the program ends when the clip has played.
#include "video/VideoWindowForm.h"
#include "media/MediaComponent.h"
#include "platform/MemoryTuning.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>
#include <QTimer>

using namespace ovantis;

int main(int argc, char** argv)
{
    KeepFreedMemoryForReuse();
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addPositionalArgument("clip", "the clip to play");
    parser.addOption({"picture", "still picture for a clip without picture", "file"});
    parser.addOption({"screenshot", "save the screen to this PNG and end", "file"});
    parser.addOption({"after", "milliseconds before the screenshot", "ms", "2000"});
    parser.process(application);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    MediaComponent media;
    VideoWindowForm window(media);
    VideoWindow& video = window.Logic();
    video.SetVideoWindowVisible(true);
    if (parser.isSet("picture"))
        video.SetVideoPicture(parser.value("picture"));
    video.OpenClip(parser.positionalArguments().front());

    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        video.PollVideoWindow();
        if (video.TakeClipEnded() && !parser.isSet("screenshot"))
            application.quit();
    });
    poll.start(300);

    if (parser.isSet("screenshot")) {
        QTimer::singleShot(parser.value("after").toInt(), [&] {
            const bool saved = application.primaryScreen()->grabWindow(0).save(parser.value("screenshot"), "PNG");
            application.exit(saved ? 0 : 1);
        });
    }
    return application.exec();
}

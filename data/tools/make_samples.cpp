// Writes the sample clips, packets and group that ship in the program folder:
//   make_samples DIST_FOLDER
// 1.mid and 2.mid go into the folder itself (the tutorial uses them), the rest into
// samples/: a short generated video, a picture, two packets, a brake packet and a group.
#include "GeneratedMedia.h"
#include "playlist/PlaylistWriters.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

using namespace ovantis;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2)
        return 2;
    const QString dist = QString::fromLocal8Bit(argv[1]);
    const QString samples = dist + "/samples";
    QDir().mkpath(samples);

    bool ok = test::MakeMidi(dist + "/1.mid", 8) && test::MakeMidi(dist + "/2.mid", 12);
    ok = ok && test::MakeWithPipeline(samples + "/ball.ogv",
                                      "videotestsrc pattern=ball num-buffers=100 ! "
                                      "video/x-raw,width=320,height=240,framerate=25/1 ! theoraenc ! oggmux");
    QImage picture(160, 120, QImage::Format_RGB32);
    picture.fill(QColor(30, 60, 110));
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    painter.setFont(QFont("Sans", 16, QFont::Bold));
    painter.drawText(picture.rect(), Qt::AlignCenter, "!Ovantis!");
    painter.end();
    ok = ok && picture.save(samples + "/music.png");

    ok = ok && WritePacketFile(samples + "/music.ovl", {{{}, "First tune", "..\\1.mid"}, {{}, "Second tune", "..\\2.mid"}},
                               WriteMode::ReplaceFile);
    ok = ok && WritePacketFile(samples + "/video.ovl", {{{}, "Bouncing ball", "ball.ogv"}}, WriteMode::ReplaceFile);
    ok = ok && WriteBrakePacketFile(samples + "/parts.ovl", {"ball.ogv", "ball.ogv", "ball.ogv"},
                                    {{"000000.00", "Part one", {}}, {"000001.50", "Part two", {}}, {"000003.00", "Part three", {}}},
                                    WriteMode::ReplaceFile);
    ok = ok && WriteGroupFile(samples + "/sample.ovg",
                              {{"music.ovl", "Sample music", "music.png"},
                               {"video.ovl", "Sample video", kNoPicture},
                               {"parts.ovl", "Sample video in parts", kNoPicture}},
                              WriteMode::ReplaceFile);
    return ok ? 0 : 1;
}

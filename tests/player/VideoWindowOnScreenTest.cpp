// Runs on a real X server (the test command starts one with xvfb-run): the picture of a
// video is drawn into the video window, and a still picture shows where it belongs.
#include "video/VideoWindowForm.h"

#include "media/MediaComponent.h"

#include "GeneratedMedia.h"
#include "WaitFor.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ovantis;
using namespace ovantis::test;

namespace {

QImage Screen() { return QGuiApplication::primaryScreen()->grabWindow(0).toImage(); }

class VideoWindowOnScreen : public testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != "xcb")
            GTEST_SKIP() << "needs an X server";
        ASSERT_TRUE(MakeVideo(folder.filePath("bars.avi"), 3.0, 320, 240));
        ASSERT_TRUE(MakeWav(folder.filePath("sound.wav"), 3.0));
    }
    QTemporaryDir folder;
    // The desktop's own video output; sound goes nowhere.
    MediaComponent media{nullptr, {"fakesink sync=true", {}}};
    VideoWindowForm window{media};
};

} // namespace

TEST_F(VideoWindowOnScreen, TheVideoIsDrawnInTheWindow)
{
    window.Logic().SetVideoWindowVisible(true);
    window.Logic().OpenClip(folder.filePath("bars.avi"));
    ASSERT_TRUE(WaitFor([&] { return media.CurrentState() == kRunning; }));
    RunEvents(800);
    const QPoint inside = window.mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(inside, QPoint(3100 / 15, 450 / 15) + (window.geometry().topLeft() - window.pos()));
    const QImage screen = Screen();
    // The colour bars: the third of seven is cyan, the sixth red.
    const QColor cyan = screen.pixelColor(inside + QPoint(320 * 5 / 14, 60));
    const QColor red = screen.pixelColor(inside + QPoint(320 * 11 / 14, 60));
    EXPECT_LT(cyan.red(), 80);
    EXPECT_GT(cyan.green(), 150);
    EXPECT_GT(cyan.blue(), 150);
    EXPECT_GT(red.red(), 150);
    EXPECT_LT(red.green(), 80);
}

TEST_F(VideoWindowOnScreen, AStillPictureShowsForSound)
{
    QImage still(120, 90, QImage::Format_RGB32);
    still.fill(QColor(250, 160, 20));
    ASSERT_TRUE(still.save(folder.filePath("still.png")));
    window.Logic().SetVideoWindowVisible(true);
    window.Logic().SetVideoPicture(folder.filePath("still.png"));
    window.Logic().OpenClip(folder.filePath("sound.wav"));
    ASSERT_TRUE(WaitFor([&] { return media.CurrentState() == kRunning; }));
    RunEvents(500);
    const QPoint inside = window.mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(window.size(), QSize(120, 90));
    EXPECT_EQ(Screen().pixelColor(inside + QPoint(60, 45)), QColor(250, 160, 20));
}

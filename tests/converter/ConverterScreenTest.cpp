// The converter's windows driven as a user drives them: the real program on a real X
// server (xvfb-run starts one), clicked and typed at with synthetic input.
#include "ConverterFiles.h"

#include "profile/Profile.h"

#include "WaitFor.h"
#include "XWindows.h"

#include <QGuiApplication>
#include <QProcess>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <algorithm>

using namespace ovantis;
using namespace ovantis::test;

namespace {

// Synthetic pointer and key input on the X server.
class SyntheticInput {
public:
    // XOpenDisplay(nullptr) connects to the server named by DISPLAY. It yields null when there is
    // none, which Ready() reports.
    SyntheticInput() : display_(XOpenDisplay(nullptr)) {}
    ~SyntheticInput()
    {
        if (display_)
            XCloseDisplay(display_);
    }
    bool Ready() const { return display_ != nullptr; }
    // The pointer moves to absolute screen coordinates, then button 1 is pressed and released.
    // XFlush sends the events at once, because nothing else flushes this connection.
    void Click(QPoint at)
    {
        XTestFakeMotionEvent(display_, -1, at.x(), at.y(), CurrentTime);
        XTestFakeButtonEvent(display_, 1, True, CurrentTime);
        XTestFakeButtonEvent(display_, 1, False, CurrentTime);
        XFlush(display_);
    }
    // Moves the pointer over the given point, then presses and releases the key bound to Return.
    void PressReturnAt(QPoint at)
    {
        XTestFakeMotionEvent(display_, -1, at.x(), at.y(), CurrentTime);
        const KeyCode key = XKeysymToKeycode(display_, XK_Return);
        XTestFakeKeyEvent(display_, key, True, CurrentTime);
        XTestFakeKeyEvent(display_, key, False, CurrentTime);
        XFlush(display_);
    }

private:
    Display* display_;
};

// Both converter windows have this size; the tests use it to tell them from message boxes.
constexpr QSize kConverterWindow(356, 213);

// The converter window on screen other than `other` (0: any).
std::optional<TopLevelWindow> ConverterWindowOf(qint64 pid, unsigned long other = 0)
{
    // Returns the first window of the process with the converter's size whose id differs from
    // `other`.
    for (const TopLevelWindow& window : WindowsOf(pid))
        if (window.place.size() == kConverterWindow && window.id != other)
            return window;
    return std::nullopt;
}

} // namespace

TEST(ConverterScreenTest, APacketExportedThroughBothWindows)
{
    // Synthetic X input only works on the xcb platform.
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs an X server";
    SyntheticInput input;
    ASSERT_TRUE(input.Ready());

    ConverterFolder folder;
    ASSERT_TRUE(QDir().mkpath(folder.Path("program")));
    // The program is copied into program/ so that the ovplayer.ini written next to it holds its
    // settings: language 1 and the music folder as the folder to open.
    ASSERT_TRUE(QFile::copy(QStringLiteral(CONVERTER_PROGRAM), folder.Path("program/converter")));
    const QString settings = folder.Path("program/ovplayer.ini");
    PutProfileString(u"main", u"language", u"1", settings);
    PutProfileString(u"save", u"open", folder.Path("music"), settings);
    folder.Write("music/1/1.mid", "one");
    folder.Write("music/1/2.mid", "two");
    folder.Write("music/songs.ovl", PacketBytes({"1\\1.mid{}Morning", "1\\2.mid{}Evening"}));

    QProcess converter;
    converter.start(folder.Path("program/converter"), QStringList());
    ASSERT_TRUE(converter.waitForStarted());
    std::optional<TopLevelWindow> source;
    ASSERT_TRUE(WaitFor([&] { return (source = ConverterWindowOf(converter.processId())).has_value(); }, 20000));
    // The test expects a 1280×1024 screen.
    EXPECT_EQ(source->place.center(), QRect(0, 0, 1280, 1024).center()) << "centred on the screen";
    RunEvents(500); // the file list fills

    // The only file of the remembered folder, then "Next...".
    const QPoint origin = source->place.topLeft();
    // The offsets match the source window's layout: (240, 24) is in the file list at x 200–353, y
    // 16–178, and (236, 196) is on the Next button at (200, 184, 73, 25).
    input.Click(origin + QPoint(240, 24));
    input.Click(origin + QPoint(236, 196));

    // The rename question: Return answers its default, "Yes".
    std::optional<TopLevelWindow> question;
    // The question is the first window of the process that does not have the converter's size.
    ASSERT_TRUE(WaitFor([&] {
        const std::vector<TopLevelWindow> windows = WindowsOf(converter.processId());
        const auto box = std::find_if(windows.begin(), windows.end(), [](const TopLevelWindow& w) { return w.place.size() != kConverterWindow; });
        if (box != windows.end())
            question = *box;
        return question.has_value();
    }));
    // The pause gives the box time to show before Return is sent.
    RunEvents(300);
    input.PressReturnAt(question->place.center());

    // The target window, with its name box's "filename": "Ok".
    std::optional<TopLevelWindow> target;
    // The target window has the converter's size but is not the source window.
    ASSERT_TRUE(WaitFor([&] { return (target = ConverterWindowOf(converter.processId(), source->id)).has_value(); }));
    RunEvents(500);
    // Ok accepts the default name "filename".
    input.Click(target->place.topLeft() + QPoint(236, 196));

    // The message that tells what was written: Return closes it, and the program ends.
    std::optional<TopLevelWindow> done;
    // The done message is a box other than the question.
    ASSERT_TRUE(WaitFor([&] {
        const std::vector<TopLevelWindow> windows = WindowsOf(converter.processId());
        const auto box = std::find_if(windows.begin(), windows.end(), [&](const TopLevelWindow& w) {
            return w.place.size() != kConverterWindow && w.id != question->id;
        });
        if (box != windows.end())
            done = *box;
        return done.has_value();
    }));
    EXPECT_TRUE(folder.Exists("music/filename.m3u")) << "written before it is told";
    RunEvents(300);
    input.PressReturnAt(done->place.center());

    ASSERT_TRUE(converter.waitForFinished(20000)) << "the program ends after the message";
    EXPECT_EQ(converter.exitCode(), 0);
    // Renaming gives each clip file its title as its name, without extension, and list paths stay
    // relative to the music folder.
    EXPECT_EQ(folder.Read("music/filename.m3u"), "#EXTM3U\r\n#EXTINF:-1,Morning\r\n1\\Morning\r\n#EXTINF:-1,Evening\r\n1\\Evening\r\n");
    EXPECT_EQ(folder.Read("music/1/Morning"), "one");
    EXPECT_EQ(folder.Read("music/1/Evening"), "two");
}

// Synthetic input and window search on a real X server with openbox.
#include "x11/X11Windows.h"
#include "x11/XTestInput.h"

#include "WaitFor.h"

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

using namespace ovantis::tutorial;
using ovantis::test::WaitFor;

namespace {

// Needs a real X server. SetUp shows a fixed 389x213 window with a Cyrillic title and waits up to
// ten seconds for the window search to see it.
class X11InputTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(input.IsAvailable());
        ASSERT_TRUE(windows.IsAvailable());
        window.setWindowTitle(QStringLiteral("Опции"));
        window.setFixedSize(389, 213);
        box = new QLineEdit(&window);
        box->setGeometry(20, 20, 200, 24);
        button = new QPushButton(QStringLiteral("Add"), &window);
        button->setGeometry(240, 20, 80, 24);
        window.move(100, 100);
        window.show();
        ASSERT_TRUE(WaitFor([&] { return Found().has_value(); }, 10000));
    }

    // A window matches if its caption is either string in the list and its client area has this
    // size.
    std::optional<FoundWindow> Found() const { return windows.Find({"Options", QByteArray("Опции")}, QSize(389, 213)); }

    XTestInput input;
    X11Windows windows;
    QWidget window;
    QLineEdit* box = nullptr;
    QPushButton* button = nullptr;
};

} // namespace

TEST_F(X11InputTest, TheWindowIsFoundByCaptionAndSizeAndMovedByItsClientArea)
{
    // One pixel too wide: the size must match exactly.
    EXPECT_FALSE(windows.Find({"Options"}, QSize(390, 213)).has_value());
    EXPECT_EQ(Found()->clientArea.size(), QSize(389, 213));
    // Places the client area, not the frame, so the Qt geometry checked afterwards should match
    // the point given.
    windows.MoveClientArea(Found()->id, QPoint(200, 150), QSize(389, 213));
    EXPECT_TRUE(WaitFor([&] { return Found()->clientArea.topLeft() == QPoint(200, 150); }, 5000))
        << Found()->clientArea.x() << "," << Found()->clientArea.y();
    EXPECT_TRUE(WaitFor([&] { return window.geometry().topLeft() == QPoint(200, 150); }, 5000));
    // The screen size depends on the X server the test runs on.
    EXPECT_EQ(windows.ScreenSize(), QSize(800, 600));
}

TEST_F(X11InputTest, ClicksAndTypedTextArriveAsWritten)
{
    const QRect client = Found()->clientArea;
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    // (280, 32) lies inside the button, which spans 240–320 by 20–44.
    input.MovePointer(client.topLeft() + QPoint(280, 32));
    EXPECT_TRUE(WaitFor([&] { return QCursor::pos() == client.topLeft() + QPoint(280, 32); }, 5000));
    input.Button(1, true);
    input.Button(1, false);
    EXPECT_TRUE(WaitFor([&] { return clicks == 1; }, 5000));

    // (100, 32) lies inside the line edit.
    input.MovePointer(client.topLeft() + QPoint(100, 32));
    input.Button(1, true);
    input.Button(1, false);
    ASSERT_TRUE(WaitFor([&] { return box->hasFocus(); }, 5000));
    for (const char c : QByteArray("MY CLIP 001"))
        input.Key(c);
    EXPECT_TRUE(WaitFor([&] { return box->text() == QStringLiteral("MY CLIP 001"); }, 5000)) << box->text().toStdString();
    input.Key(35); // End, a key without text
    input.Key('m'); // no virtual key: nothing
    // Gives any stray key events time to arrive before the text is checked again.
    ovantis::test::RunEvents(200);
    EXPECT_EQ(box->text(), QStringLiteral("MY CLIP 001"));

    input.MovePointer(QPoint(10, 10));
    // A relative move: (10, 10) plus (3, 4) gives (13, 14).
    input.NudgePointer(3, 4);
    EXPECT_TRUE(WaitFor([&] { return QCursor::pos() == QPoint(13, 14); }, 5000));
}

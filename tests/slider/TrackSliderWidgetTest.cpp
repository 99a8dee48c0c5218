/*
 * Widget tests of TrackSlider that drive a shown window with QTest mouse and key input and check
 * the events, the model's value, the focus mark, orientation, the enabled state, painting and the
 * window handle. RecordEvents ties every event signal to a heap-allocated list of names that lives
 * as long as the slider, so a test can compare the order in which events arrive. The painting
 * tests grab the widget, which runs a paint request at that moment, and some also read Rendered().
 * Properties are loaded through a MemoryPropertyBag keyed by property name.
 */
#include "PropertyBag.h"
#include "TrackSlider.h"

#include <QApplication>
#include <QPalette>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace ovantis::slider;

namespace {

// Connects every event signal of the widget to a list of names, in order.
QStringList* RecordEvents(TrackSlider& slider)
{
    // The list is deleted when the slider emits destroyed, so callers never free it, and the
    // pointer is valid only while the slider lives.
    auto* events = new QStringList;
    QObject::connect(&slider, &TrackSlider::destroyed, [events] { delete events; });
    QObject::connect(&slider, &TrackSlider::Change, [events] { *events << "Change"; });
    QObject::connect(&slider, &TrackSlider::Click, [events] { *events << "Click"; });
    QObject::connect(&slider, &TrackSlider::Scroll, [events] { *events << "Scroll"; });
    // Signals with reference parameters need lambdas whose signatures match; the arguments are
    // ignored and only the name is recorded.
    QObject::connect(&slider, &TrackSlider::KeyDown, [events](std::int16_t&, std::int16_t&) { *events << "KeyDown"; });
    QObject::connect(&slider, &TrackSlider::MouseDown, [events](std::int16_t&, std::int16_t&, float&, float&) { *events << "MouseDown"; });
    QObject::connect(&slider, &TrackSlider::MouseMove, [events](std::int16_t&, std::int16_t&, float&, float&) { *events << "MouseMove"; });
    QObject::connect(&slider, &TrackSlider::MouseUp, [events](std::int16_t&, std::int16_t&, float&, float&) { *events << "MouseUp"; });
    return events;
}

} // namespace

TEST(TrackSliderWidget, AClickOnTheThumbReportsInOrder)
{
    TrackSlider slider;
    slider.show();
    // The click points depend on this default size of 200 by 25: (10, 12) is near the left end on
    // the vertical middle, where the test expects the thumb to be at value 0.
    ASSERT_EQ(slider.size(), QSize(200, 25));
    QStringList* events = RecordEvents(slider);
    QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(10, 12));
    // A press and release without movement gives the mouse pair first, then Change and then Click.
    EXPECT_EQ(*events, QStringList({"MouseDown", "MouseUp", "Change", "Click"}));

    events->clear();
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(10, 12));
    // The drag goes from x 10 to x 100, about half of the 200-pixel track, so the value must end
    // above 4. Only the first event and the last two are fixed, because the drag may raise other
    // events in between.
    QTest::mouseMove(&slider, QPoint(100, 12));
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(100, 12));
    EXPECT_GT(slider.Model().Value(), 4);
    EXPECT_EQ(events->first(), "MouseDown");
    EXPECT_EQ(events->last(2), QStringList({"Change", "Click"}));
}

TEST(TrackSliderWidget, KeysFocusAndTheHost)
{
    TrackSlider slider;
    slider.show();
    // Activating the window and processing events lets the focus arrive before HasFocusMark is
    // read.
    slider.activateWindow();
    slider.setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(slider.HasFocusMark());
    // Ctrl+Right moves the value from 0 to 1.
    QTest::keyClick(&slider, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(slider.Model().Value(), 1);

    // The handler writes 0 into KeyCode through the reference, and the slider then ignores the
    // key, so the value stays at 1.
    QObject::connect(&slider, &TrackSlider::KeyDown, [](std::int16_t& keyCode, std::int16_t&) { keyCode = 0; });
    QTest::keyClick(&slider, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(slider.Model().Value(), 1) << "a host that zeroes KeyCode stops the key";
}

TEST(TrackSliderWidget, OrientationAndEnabledReachTheWindow)
{
    TrackSlider slider;
    // Setting the orientation on the model swaps the window size to 25 by 200, and the rendered
    // picture follows before the window is ever shown.
    slider.Model().SetOrientation(tsVertical);
    EXPECT_EQ(slider.size(), QSize(25, 200));
    EXPECT_EQ(slider.Rendered().size(), QSize(25, 200));

    QSignalSpy changes(&slider, &TrackSlider::Change);
    // Disabling through the model also disables the window, so the click at (12, 100) emits no
    // Change, but a value set in code still emits one.
    slider.Model().SetEnabled(false);
    EXPECT_FALSE(slider.isEnabled());
    slider.show();
    QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(12, 100));
    EXPECT_EQ(changes.count(), 0) << "a disabled control receives no input";
    slider.Model().SetValue(3);
    EXPECT_EQ(changes.count(), 1);
}

namespace {

// The colour the widget shows at a point, as a paint request draws it now.
Colour ShownAt(TrackSlider& slider, int x, int y) { return FromRgb(slider.grab().toImage().pixel(x, y)); }

} // namespace

TEST(TrackSliderWidget, APaintRequestDrawsWhatLoadingLeft)
{
    TrackSlider slider;
    slider.show();
    // Before anything is loaded, the pixel at (100, 2) shows the system button face colour.
    ASSERT_EQ(ShownAt(slider, 100, 2), TranslateColor(kButtonFace));
    MemoryPropertyBag bag;
    bag.values.insert("BackColor", qint64(0x0000FF));
    // BackColor is given as the number 0x0000FF. The grab that follows must show it, and the same
    // value converted with ToRgb must be in Rendered().
    slider.ReadProperties(bag); // loading draws nothing itself
    EXPECT_EQ(ShownAt(slider, 100, 2), 0x0000FF) << "the paint request runs the repaint";
    EXPECT_EQ(slider.Rendered().pixel(100, 2), ToRgb(0x0000FF));
}

TEST(TrackSliderWidget, APaintRequestFollowsTheSystemColours)
{
    TrackSlider slider;
    slider.show();
    // The palette is restored before the assertion so that a failing check does not leave the
    // changed Button colour for later tests.
    const QPalette saved = QApplication::palette();
    QPalette changed = saved;
    changed.setColor(QPalette::Button, QColor(10, 200, 30));
    QApplication::setPalette(changed);
    const Colour shown = ShownAt(slider, 100, 2);
    QApplication::setPalette(saved);
    EXPECT_EQ(shown, FromRgb(qRgb(10, 200, 30))) << "the button face is looked up when drawn";
}

TEST(TrackSliderWidget, ALoadedDisabledControlTakesNoInput)
{
    TrackSlider slider;
    MemoryPropertyBag bag;
    // Loading Enabled as false disables the window before it is shown, so neither the click nor
    // the key reaches the control: no events fire and the value stays 0.
    bag.values.insert("Enabled", false);
    slider.ReadProperties(bag);
    slider.show();
    EXPECT_FALSE(slider.isEnabled());
    QStringList* events = RecordEvents(slider);
    QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(10, 12));
    QTest::keyClick(&slider, Qt::Key_Right);
    EXPECT_TRUE(events->isEmpty());
    EXPECT_EQ(slider.Model().Value(), 0);
}

TEST(TrackSliderWidget, AParentsEnabledStateLeavesTheControlsOwn)
{
    // Both values of the control's own Enabled property are tried. A disabled parent makes the
    // window refuse input but leaves the model's value alone and emits no PropertyChanged.
    // Enabling the parent again restores the control's own state.
    for (const bool own : {true, false}) {
        QWidget parent;
        // The parent owns the slider and deletes it at the end of each pass of the loop.
        auto* slider = new TrackSlider(&parent);
        slider->Model().SetEnabled(own);
        parent.show();
        QSignalSpy notified(slider, &TrackSlider::PropertyChanged);
        parent.setEnabled(false);
        EXPECT_FALSE(slider->isEnabled()) << "no input while the parent is disabled";
        EXPECT_EQ(slider->Model().Enabled(), own);
        parent.setEnabled(true);
        EXPECT_EQ(slider->Model().Enabled(), own);
        EXPECT_EQ(slider->isEnabled(), own);
        EXPECT_EQ(notified.count(), 0) << "the parent's state is not the control's property";
    }
    TrackSlider slider;
    // Unlike a change made on the parent, disabling the slider's own window writes through to the
    // model's property.
    slider.setEnabled(false); // a host disabling the window itself
    EXPECT_FALSE(slider.Model().Enabled());
}

TEST(TrackSliderWidget, MouseMoveWithoutAButton)
{
    TrackSlider slider;
    slider.show();
    QStringList* events = RecordEvents(slider);
    // The -1 starting values show whether the handler ran and what it was passed.
    std::int16_t button = -1;
    float x = -1;
    QObject::connect(&slider, &TrackSlider::MouseMove, [&](std::int16_t& b, std::int16_t&, float& px, float&) {
        button = b;
        x = px;
    });
    // A move with no button held raises only MouseMove, with button 0 and x given in widget
    // pixels.
    QTest::mouseMove(&slider, QPoint(50, 12));
    EXPECT_EQ(*events, QStringList({"MouseMove"})) << "no Scroll without the left button";
    EXPECT_EQ(button, 0);
    EXPECT_EQ(x, 50);
}

TEST(TrackSliderWidget, TheWindowHandleIsReadable)
{
    TrackSlider slider;
    // hwnd() must equal winId() converted to int, and the same value is exposed as the Qt property
    // "hwnd"; setProperty returns false for it.
    const int handle = slider.hwnd();
    EXPECT_NE(handle, 0);
    EXPECT_EQ(handle, int(slider.winId()));
    EXPECT_EQ(slider.property("hwnd").toInt(), handle);
    EXPECT_FALSE(slider.setProperty("hwnd", 5)) << "read-only";
}

#include "TrackSlider.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace ovantis::slider;

namespace {

// Connects every event signal of the widget to a list of names, in order.
QStringList* RecordEvents(TrackSlider& slider)
{
    auto* events = new QStringList;
    QObject::connect(&slider, &TrackSlider::destroyed, [events] { delete events; });
    QObject::connect(&slider, &TrackSlider::Change, [events] { *events << "Change"; });
    QObject::connect(&slider, &TrackSlider::Click, [events] { *events << "Click"; });
    QObject::connect(&slider, &TrackSlider::Scroll, [events] { *events << "Scroll"; });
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
    ASSERT_EQ(slider.size(), QSize(200, 25));
    QStringList* events = RecordEvents(slider);
    QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(10, 12));
    EXPECT_EQ(*events, QStringList({"MouseDown", "MouseUp", "Change", "Click"}));

    events->clear();
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(10, 12));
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
    slider.activateWindow();
    slider.setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(slider.HasFocusMark());
    QTest::keyClick(&slider, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(slider.Model().Value(), 1);

    QObject::connect(&slider, &TrackSlider::KeyDown, [](std::int16_t& keyCode, std::int16_t&) { keyCode = 0; });
    QTest::keyClick(&slider, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(slider.Model().Value(), 1) << "a host that zeroes KeyCode stops the key";
}

TEST(TrackSliderWidget, OrientationAndEnabledReachTheWindow)
{
    TrackSlider slider;
    slider.Model().SetOrientation(tsVertical);
    EXPECT_EQ(slider.size(), QSize(25, 200));
    EXPECT_EQ(slider.Rendered().size(), QSize(25, 200));

    QSignalSpy changes(&slider, &TrackSlider::Change);
    slider.Model().SetEnabled(false);
    EXPECT_FALSE(slider.isEnabled());
    slider.show();
    QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(12, 100));
    EXPECT_EQ(changes.count(), 0) << "a disabled control receives no input";
    slider.Model().SetValue(3);
    EXPECT_EQ(changes.count(), 1);
}

/*
 * Checks how SliderInput turns mouse and key input into value changes and events on a SliderModel.
 * Presses are hit-tested against the thumb and track positions that SliderPainter writes into a
 * SliderLayout. The fixture wires the recorder's repaint hook to SliderPainter::Repaint, so each
 * repaint keeps the layout current for later presses and drags. Events are recorded by name and in
 * order. This lets the tests show that Change waits for a release or a key, while Scroll comes
 * with left-button moves.
 */
#include "SliderInput.h"
#include "SliderModel.h"
#include "SliderPainter.h"

#include "SliderRecorder.h"

#include <gtest/gtest.h>

#include "PropertyBag.h"

#include <cmath>
#include <functional>

using namespace ovantis::slider;

namespace {

class SliderInputTest : public testing::Test {
protected:
    SliderInputTest()
    {
        // The hook reads width and height when it runs, so a test that changes them gets the new
        // size at the next repaint. The call right after fills the layout before any input
        // arrives.
        events.onRepaint = [this] { SliderPainter::Repaint(model, layout, width, height, false); };
        events.onRepaint();
    }
    void Press(std::int16_t button, float x, float y) { input.MouseDown(button, 0, x, y); }
    void Move(std::int16_t buttons, float x, float y) { input.MouseMove(buttons, 0, x, y); }
    void Release(std::int16_t button, float x, float y) { input.MouseUp(button, 0, x, y); }
    void Key(std::int16_t code, std::int16_t shift = 0) { input.KeyDown(code, shift); }
    void Clear() { events.events.clear(); }

    int width = 200, height = 25;
    SliderRecorder events;
    SliderModel model{events};
    SliderLayout layout;
    SliderInput input{model, layout};
};

} // namespace

TEST_F(SliderInputTest, AClickOnTheThumb)
{
    // The default layout puts the 11 by 21 thumb at left 5, top 2, so a press at (10, 12) lands on
    // it and starts a drag.
    Press(kLeftButton, 10, 12);
    EXPECT_TRUE(input.Dragging());
    Release(kLeftButton, 10, 12);
    input.Click();
    EXPECT_FALSE(input.Dragging());
    EXPECT_EQ(events.events, QStringList({"MouseDown", "MouseUp", "Change", "Click"}));
    EXPECT_EQ(model.StoredValue(), 0);
}

TEST_F(SliderInputTest, PressesOnTheTrackPage)
{
    model.SetValue(5);
    Clear();
    Press(kLeftButton, 20, 12); // left of the thumb
    // The press pages down at once by LargeChange 1, from 5 to 4.
    EXPECT_EQ(model.StoredValue(), 4);
    EXPECT_EQ(events.events, QStringList({"MouseDown"})) << "Change waits for the release";
    Release(kLeftButton, 20, 12);
    EXPECT_EQ(events.events, QStringList({"MouseDown", "MouseUp", "Change"}));
    // With the value at 4 the thumb lies well left of 190, so this press pages up to 5.
    Press(kLeftButton, 190, 12);
    EXPECT_EQ(model.StoredValue(), 5);
    model.SetValue(9.5);
    // 9.5 plus LargeChange 1 would pass Max, so this page stops at 10.
    Press(kLeftButton, 193, 12);
    EXPECT_EQ(model.StoredValue(), 10) << "paging stops at Max";

    model.SetValue(5);
    Clear();
    // Rows 0 and 24 lie outside the thumb's rows 2 to 22, so neither press pages.
    Press(kLeftButton, 20, 0); // above the thumb's rows
    Press(kLeftButton, 20, 24); // below them
    EXPECT_EQ(model.StoredValue(), 5);
    EXPECT_EQ(events.events, QStringList({"MouseDown", "MouseDown"}));
}

TEST_F(SliderInputTest, VerticalSlidersPageAboveAndBelow)
{
    width = 25, height = 200;
    // The new size is used by the next repaint the model requests, so the layout read below is
    // that of a 25 by 200 slider.
    model.SetOrientation(tsVertical);
    model.SetValue(5);
    const int left = layout.m_ThumbLeft, top = layout.m_ThumbTop;
    Press(kLeftButton, left + 5, top - 20);
    EXPECT_EQ(model.StoredValue(), 6) << "above the thumb raises the value";
    Press(kLeftButton, left + 5, layout.m_ThumbTop + 40);
    EXPECT_EQ(model.StoredValue(), 5);
    const int repaints = events.repaints;
    // x 0 is beside the thumb but within its rows. The press neither pages nor moves the value,
    // and it costs one repaint.
    Press(kLeftButton, 0, layout.m_ThumbTop + 2); // beside the thumb, within its rows
    EXPECT_EQ(model.StoredValue(), 5);
    EXPECT_EQ(events.repaints, repaints + 1) << "only repaints";
}

TEST_F(SliderInputTest, DraggingFollowsThePointerInWholeSteps)
{
    Press(kLeftButton, 10, 12);
    Clear();
    Move(kLeftButton, 100, 12);
    // Take the pointer at 100, less TrackStart 5 and half the 11-pixel thumb, and divide by
    // StepPixels 179/189. That gives about 94.5 steps. The value is that count rounded to a whole
    // step, times StepValue 10/189.
    const double t = (100 - 5 - 5.5) / (179.0 / 189);
    EXPECT_DOUBLE_EQ(model.StoredValue(), std::nearbyint(t) * (10.0 / 189));
    EXPECT_EQ(events.events, QStringList({"Scroll", "MouseMove"})) << "no Change while dragging";
    // Far past either end, the drag clamps to Max and then to Min.
    Move(kLeftButton, 400, 12);
    EXPECT_EQ(model.StoredValue(), 10);
    Move(kLeftButton, -50, 12);
    EXPECT_EQ(model.StoredValue(), 0);
    Release(kLeftButton, -50, 12);
    EXPECT_EQ(events.events.last(), "Change");

    Clear();
    Move(kRightButton, 100, 12);
    Move(kLeftButton | kRightButton, 100, 12);
    EXPECT_EQ(events.events, QStringList({"MouseMove", "MouseMove"})) << "no Scroll unless the left button alone";
    Move(kLeftButton, 100, 12);
    EXPECT_EQ(events.events.last(2), QStringList({"Scroll", "MouseMove"})) << "Scroll also without a drag";
    EXPECT_EQ(model.StoredValue(), 0) << "without a drag the value stays";
}

TEST_F(SliderInputTest, KeysStepJumpAndReport)
{
    // Right alone moves one StepValue, 10/189 in this 200-wide layout.
    Key(kKeyRight);
    EXPECT_DOUBLE_EQ(model.StoredValue(), 10.0 / 189);
    EXPECT_EQ(events.events, QStringList({"KeyDown", "Change"}));
    model.StoreValue(0);

    // Ctrl with an arrow jumps to the next whole tick, here every 1 across 0..10, so 1.5 goes down
    // to 1. Adding Shift falls back to one StepValue. Change follows only when the value moves,
    // except for Home and End, which reach the ends without it. An unknown key does nothing.
    const struct {
        double from;
        std::int16_t key, shift;
        double to;
        bool change;
    } cases[] = {
        {0, kKeyRight, kCtrlMask, 1, true},
        {1, kKeyRight, kCtrlMask, 2, true},
        {1.5, kKeyLeft, kCtrlMask, 1, true},
        {0, kKeyLeft, kCtrlMask, 0, false},
        {0, kKeyRight, kCtrlMask | kShiftMask, 10.0 / 189, true},
        {5, kKeyPageUp, 0, 6, true},
        {9.5, kKeyPageUp, 0, 10, true},
        {10, kKeyUp, 0, 10, false},
        {0.5, kKeyPageDown, 0, 0, true},
        {5, kKeyHome, 0, 0, false},
        {5, kKeyEnd, 0, 10, false},
        {5, kKeyDown, kCtrlMask, 4, true},
        {5, 'A', 0, 5, false},
    };
    for (const auto& c : cases) {
        model.StoreValue(c.from);
        Clear();
        Key(c.key, c.shift);
        EXPECT_NEAR(model.StoredValue(), c.to, 1e-9) << c.from << " key " << c.key << " shift " << c.shift;
        EXPECT_EQ(events.events.contains("Change"), c.change) << c.from << " key " << c.key;
    }

    model.StoreValue(5);
    Key(kKeyHome);
    Clear();
    // After a silent Home, the release still reports Change, even at (0, 0) with no press before
    // it.
    Release(kLeftButton, 0, 0);
    EXPECT_EQ(events.events, QStringList({"MouseUp", "Change"})) << "a release still reports Change after Home";
}

TEST_F(SliderInputTest, AHostCanSwallowAKey)
{
    // The host hook gets the key code and shift by reference. A code of 0 leaves the slider
    // nothing to act on.
    events.onKeyDown = [](std::int16_t& keyCode, std::int16_t&) { keyCode = 0; };
    model.StoreValue(5);
    Key(kKeyRight);
    EXPECT_EQ(model.StoredValue(), 5);
    events.onKeyDown = [](std::int16_t& keyCode, std::int16_t& shift) { keyCode = kKeyRight, shift = kCtrlMask; };
    // The host turns Left into Ctrl+Right, so the value jumps from 5 to the next tick, 6.
    Key(kKeyLeft);
    EXPECT_EQ(model.StoredValue(), 6) << "the slider acts on what the host leaves";
}

TEST(SliderInputDegenerate, InputStepsKeepTheValueInRange)
{
    for (const double max : {0.4, 2.0, 1000.0}) {
        SliderRecorder events;
        SliderModel model(events);
        SliderLayout layout;
        events.onRepaint = [&] { SliderPainter::Repaint(model, layout, 120, 25, false); };
        // LargeChange 0.2 fits every Max tried: 0.4, a range below one; 2; and 1000, far longer
        // than the 120-pixel track.
        model.SetLargeChange(0.2);
        model.SetMax(max);
        SliderInput input(model, layout);
        for (const std::int16_t key : {kKeyRight, kKeyLeft, kKeyUp, kKeyDown, kKeyPageUp, kKeyPageDown}) {
            for (const std::int16_t shift : {std::int16_t(0), kCtrlMask}) {
                input.KeyDown(key, shift);
                EXPECT_GE(model.StoredValue(), model.Min()) << max;
                EXPECT_LE(model.StoredValue(), model.Max()) << max;
            }
        }
        input.MouseDown(kLeftButton, 0, float(layout.m_ThumbLeft), float(layout.m_ThumbTop));
        input.MouseMove(kLeftButton, 0, 60, 12);
        input.MouseUp(kLeftButton, 0, 60, 12);
        EXPECT_GE(model.StoredValue(), model.Min()) << max;
        EXPECT_LE(model.StoredValue(), model.Max()) << max;
    }
}

// A stored layout may hold a Min above its Max (loading runs no checks): each page step
// stops at its own end, as the rules say, and nothing fails.
TEST(SliderInputDegenerate, PagingALoadedCrossedRange)
{
    const struct {
        const char* what;
        std::function<void(SliderInput&, const SliderLayout&)> step;
        double expected;
    } cases[] = {
        {"Page Down stops at Min", [](SliderInput& in, const SliderLayout&) { in.KeyDown(kKeyPageDown, 0); }, 10},
        {"Page Up stops at Max", [](SliderInput& in, const SliderLayout&) { in.KeyDown(kKeyPageUp, 0); }, 0},
        {"a press left of the thumb pages down", [](SliderInput& in, const SliderLayout& l) {
             in.MouseDown(kLeftButton, 0, float(l.m_ThumbLeft - 2), float(l.m_ThumbTop + 3));
         }, 10},
        {"a press right of the thumb pages up", [](SliderInput& in, const SliderLayout& l) {
             in.MouseDown(kLeftButton, 0, float(l.m_ThumbLeft + 40), float(l.m_ThumbTop + 3));
         }, 0},
    };
    for (const auto& c : cases) {
        SliderRecorder events;
        SliderModel model(events);
        MemoryPropertyBag bag;
        // Loading takes Min 10 above Max 0 as it stands, with the value 5 between them.
        bag.values = {{"Min", 10.0}, {"Max", 0.0}, {"Value", 5.0}, {"LargeChange", 1.0}};
        model.ReadProperties(bag, QFont());
        SliderLayout layout;
        SliderPainter::Repaint(model, layout, 200, 25, false);
        SliderInput input(model, layout);
        c.step(input, layout);
        EXPECT_EQ(model.StoredValue(), c.expected) << c.what;
    }
}

TEST_F(SliderInputTest, TickJumpsEndWhereAStepCannotMoveALargeValue)
{
    // A step of 1.6 at 1e17, where doubles lie 16 apart: adding steps never passes the value.
    model.SetMax(1e17 + 16);
    // Max is raised first, since Min 1e17 would otherwise meet the old Max of 10 and be refused.
    model.SetMin(1e17);
    model.SetTickCount(11);
    for (const std::int16_t key : {kKeyRight, kKeyLeft}) {
        model.StoreValue(1e17 + 8);
        Key(key, kCtrlMask); // a hang here fails by the test's time-out
        EXPECT_GE(model.StoredValue(), 1e17);
        EXPECT_LE(model.StoredValue(), 1e17 + 16);
    }
}

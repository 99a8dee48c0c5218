/*
 * Tests PlacePoint, which turns a ScriptPoint into a screen position from a ScreenLayout and
 * ControlMetrics. Such a point is designed relative to the screen centre, the main window, a
 * dialog, a list row or a menu. RoundToPixel, DeviceSize and PositionSliderOnScreen are tested
 * alongside it. Layout fields left unset mean the window was not found, and points then fall back
 * to their designed place or a centred window. With layout.ratio above 1, offsets, metrics and
 * window sizes are taken as that many device pixels per designed pixel.
 */
#include "platform/WindowPlacement.h"
#include "steps/PointPlacement.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ovantis;
using namespace ovantis::tutorial;

namespace {

// Places the point and rounds it, with empty metrics unless a test gives its own.
QPoint At(const ScriptPoint& point, const ScreenLayout& layout, const ControlMetrics& metrics = {})
{
    return RoundToPixel(PlacePoint(point, layout, metrics));
}

// Only the screen size is set; every window and click field keeps its default, which counts as not
// found.
ScreenLayout Screen(int width, int height)
{
    ScreenLayout layout;
    layout.screen = QSize(width, height);
    return layout;
}

} // namespace

TEST(PointPlacement, TheCentreIsTheActualScreenCentre)
{
    // The centre is half the screen size: 640 x 480 gives (320, 240).
    EXPECT_EQ(At(Centre(), Screen(640, 480)), QPoint(320, 240));
    EXPECT_EQ(At(Centre(), Screen(800, 600)), QPoint(400, 300));
    EXPECT_EQ(At(Centre(), Screen(1280, 1024)), QPoint(640, 512));
    // Offsets are added to the centre: (400 + 10, 300 - 20).
    EXPECT_EQ(At(Centre(10, -20), Screen(800, 600)), QPoint(410, 280));
}

TEST(PointPlacement, MainWindowPointsFollowTheMainWindowsClientArea)
{
    ScreenLayout layout = Screen(800, 600);
    // With no main window, the designed point is used as it stands.
    EXPECT_EQ(At(Main(185, 65), layout), QPoint(185, 65)); // not found: at its own place
    layout.mainWindow = QRect(3, 52, 200, 413);
    // A client area at (3, 52) is the designed place, so the point does not move.
    EXPECT_EQ(At(Main(185, 65), layout), QPoint(185, 65));
    layout.mainWindow = QRect(10, 70, 200, 413);
    // Moved by (7, 18) from (3, 52), the point moves with it: (185 + 7, 65 + 18).
    EXPECT_EQ(At(Main(185, 65), layout), QPoint(192, 83));
}

// The designed points of the packet editor and the options window land on the control their
// row names, in the control's designed place (twips) inside the dialog's client area.
TEST(PointPlacement, DialogPointsLandOnTheirControls)
{
    struct Case {
        ScriptPoint point;
        QRect control; // twips, in the client area
        const char* name;
    };
    const Case cases[] = {
        {Editor(20, 85), TwipsRect(2760, 4440, 2175, 285), "title box"},
        {Editor(50, 106), TwipsRect(2400, 4800, 1215, 375), "Move up"},
        {Editor(-100, 216), TwipsRect(480, 6480, 1215, 375), "Ok"},
        {Editor(-120, 50), TwipsRect(120, 3720 + 210, 2175, 210), "second file row"},
        {Editor(-120, 36), TwipsRect(120, 3720, 2175, 210), "first file row"},
        {Options(-170, -80), TwipsRect(0, 120, 540, 540), "playing page"},
        {Options(-170, -38), TwipsRect(0, 720, 540, 540), "program page"},
        {Options(-170, 4), TwipsRect(0, 1320, 540, 540), "file page"},
        {Options(-170, 54), TwipsRect(0, 2040, 540, 540), "Ok"},
        {Options(30, -66), TwipsRect(3240, 240, 1095, 285), "extension box"},
        {Options(110, -66), TwipsRect(4440, 240, 1215, 255), "Add"},
        {Options(110, -46), TwipsRect(3240, 600, 2415, 255), "Remove selected"},
        // The list's first row, below its 1-pixel frame, 14 pixels high.
        {Options(-40, -72), TwipsRect(720, 255, 2415, 210), "first row of the type list"},
    };
    // Wherever the dialog is, on any screen, and on screens that the toolkit scales (the
    // dialog and its controls then that many device pixels per pixel).
    for (const double ratio : {1.0, 1.5, 2.0}) {
        // Only the top-left of these rects is used; the dialog's size comes from its place's
        // client size, scaled by the ratio.
        for (const QRect dialogAt : {QRect(151, 10, 0, 0), QRect(400, 300, 0, 0), QRect(471, 310, 0, 0)}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(c.name);
                SCOPED_TRACE(ratio);
                ScreenLayout layout = Screen(1280, 1024);
                layout.ratio = ratio;
                layout.dialog = QRect(dialogAt.topLeft(), DeviceSize(ClientSizeOf(c.point.place), ratio));
                // Made relative to the client area's top-left, so it can be compared with the
                // control's rect.
                const QPoint inClient = At(c.point, layout) - dialogAt.topLeft();
                // The case's rect, as TwipsRect gives it, is scaled by the ratio like the dialog
                // around it.
                const QRectF control(QPointF(c.control.topLeft()) * ratio, QSizeF(c.control.size()) * ratio);
                EXPECT_TRUE(control.contains(inClient)) << inClient.x() << "," << inClient.y();
            }
        }
    }
}

TEST(PointPlacement, ADialogNotFoundIsTakenCentredOnTheActualScreen)
{
    // On 1280 x 1024 a centred dialog's client area has its middle at (640, 512): the points
    // follow it instead of landing 32 pixels above.
    for (const QSize screen : {QSize(640, 480), QSize(1280, 1024)}) {
        ScreenLayout found = Screen(screen.width(), screen.height());
        // The found dialog is placed explicitly, and the other layout has none. The two results
        // must agree to within one pixel of rounding.
        found.dialog = QRect(QPoint(screen.width() / 2 - 194, screen.height() / 2 - 106), kOptionsWindowClient);
        ScreenLayout centred = Screen(screen.width(), screen.height());
        const QPoint a = At(Options(-170, 54), found), b = At(Options(-170, 54), centred);
        EXPECT_LE(std::abs(a.x() - b.x()), 1);
        EXPECT_LE(std::abs(a.y() - b.y()), 1);
    }
}

TEST(PointPlacement, ListRowsFollowTheMeasuredRowHeight)
{
    ScreenLayout layout = Screen(800, 600);
    layout.dialog = QRect(170, 155, 460, 330);
    ControlMetrics metrics;
    metrics.listFrame = 1;
    metrics.listRowHeight = 14;
    // x = 170 + 296 = 466. The y is the dialog's 155, plus 8, plus the 1-pixel frame, plus 0.5
    // rows of 14: 155 + 8 + 1 + 7 = 171.
    EXPECT_EQ(At(ListRow(Place::Picker, 296, 8, 0.5), layout, metrics), QPoint(466, 171));
    // Row 1 with -4: 164 + 14 - 4 = 174.
    EXPECT_EQ(At(ListRow(Place::Picker, 296, 8, 1, -4), layout, metrics), QPoint(466, 174));
    metrics.listRowHeight = 20;
    // With rows 20 high: 164 + 1.5 * 20 = 194.
    EXPECT_EQ(At(ListRow(Place::Picker, 296, 8, 1.5), layout, metrics), QPoint(466, 194));
}

TEST(PointPlacement, MenuItemsAreReachedFromTheClickThatOpenedTheirMenu)
{
    ScreenLayout layout = Screen(800, 600);
    ControlMetrics metrics;
    metrics.menuItemCentres = {10, 32};
    metrics.menuSize = QSize(120, 44);
    metrics.contextMenuSize = QSize(261, 158);
    metrics.selectAllItem = QPoint(130, 146);
    metrics.pasteItem = QPoint(130, 100);
    layout.lastClick = QPointF(100, 70);
    // The item is reached from the last click: x is 100 + 10, and y is 70 plus the centre of item
    // 0, 10, giving (110, 80). On the next line item 1's centre, 32, gives 70 + 32 = 102.
    EXPECT_EQ(At(MenuItem(10, 0), layout, metrics), QPoint(110, 80));
    EXPECT_EQ(At(MenuItem(12, 1), layout, metrics), QPoint(112, 102));
    layout.lastRightClick = QPointF(420, 395);
    // The context menu opens at the right-click, so the item lies at (420 + 130, 395 + 146).
    EXPECT_EQ(At(ContextMenu(kSelectAllItem), layout, metrics), QPoint(550, 541));
    EXPECT_EQ(At(ContextMenu(kPasteItem), layout, metrics), QPoint(550, 495));
    // A menu that would leave the screen opens above and left of the pointer.
    layout.lastRightClick = QPointF(700, 500);
    // Opening at (700, 500), the 261 x 158 menu would reach (961, 658), past 800 x 600, so it is
    // shifted back by its own size.
    EXPECT_EQ(At(ContextMenu(kSelectAllItem), layout, metrics), QPoint(700 - 261 + 130, 500 - 158 + 146));
}

// On a scaled screen the X server and the synthetic input count device pixels: the windows
// stand, and the points are reached, at `ratio` device pixels per pixel of the design.
TEST(PointPlacement, OnAScaledScreenThePointsAreDevicePixels)
{
    ControlMetrics metrics;
    metrics.listFrame = 1;
    metrics.listRowHeight = 14;
    metrics.menuItemCentres = {10, 32};
    metrics.menuSize = QSize(120, 44);
    metrics.contextMenuSize = QSize(261, 158);
    metrics.selectAllItem = QPoint(130, 146);
    struct Case {
        const char* name;
        double ratio;
        ScriptPoint point;
        std::function<void(ScreenLayout&)> arrange;
        QPoint expected;
    };
    // Leaves the layout as Screen made it, with no window found.
    const auto none = [](ScreenLayout&) {};
    // Offsets and metrics are multiplied by the ratio. The centre at ratio 2 is (1280 + 20, 1024 -
    // 40). The picker row at ratio 2 is 820 + 2 * 296 = 1412 across and 694 + 2 * (8 + 1 + 7) =
    // 726 down. The menu item at ratio 2 is (200 + 2 * 10, 140 + 2 * 32). The corner menu is
    // flipped because 2400 + 2 * 261 passes 2560.
    const Case cases[] = {
        {"the screen centre", 2, Centre(10, -20), none, {1300, 984}},
        {"the screen centre", 1.5, Centre(10, -20), none, {975, 738}},
        {"the main window at its place, not found", 2, Main(185, 65), none, {370, 130}},
        {"the main window at its place", 2, Main(185, 65), [](ScreenLayout& l) { l.mainWindow = QRect(6, 104, 400, 826); },
         {370, 130}},
        {"the main window elsewhere", 2, Main(185, 65), [](ScreenLayout& l) { l.mainWindow = QRect(20, 140, 400, 826); },
         {384, 166}},
        {"the main window", 1.5, Main(185, 65), [](ScreenLayout& l) { l.mainWindow = QRect(5, 78, 300, 620); }, {278, 98}},
        {"the position's thumb", 2, OnThumb(42, 345),
         [](ScreenLayout& l) {
             l.mainWindow = QRect(6, 104, 400, 826);
             // The thumb's centre is set only with the main window found; the case below, without
             // it, expects another x for the same offsets.
             l.thumbCentre = 242;
         },
         {326, 690}},
        {"the position's thumb unseen", 2, OnThumb(0, 345), none, {30, 690}},
        {"a picker's first row", 2, ListRow(Place::Picker, 296, 8, 0.5),
         [](ScreenLayout& l) { l.dialog = QRect(820, 694, 920, 660); }, {1412, 726}},
        {"a picker's first row", 1.5, ListRow(Place::Picker, 296, 8, 0.5),
         [](ScreenLayout& l) { l.dialog = QRect(615, 521, 690, 495); }, {1059, 545}},
        {"a picker not found, centred", 2, Picker(288, 308), none, {1396, 1310}},
        {"a wizard's button", 2, Wizard(366, 340), [](ScreenLayout& l) { l.dialog = QRect(720, 660, 1120, 728); },
         {1452, 1340}},
        {"a picture button's menu item", 2, MenuItem(10, 1), [](ScreenLayout& l) { l.lastClick = QPointF(200, 140); },
         {220, 204}},
        {"a picture button's menu item", 1.5, MenuItem(12, 1), [](ScreenLayout& l) { l.lastClick = QPointF(150, 105); },
         {168, 153}},
        {"a text box's menu item", 2, ContextMenu(kSelectAllItem),
         [](ScreenLayout& l) { l.lastRightClick = QPointF(840, 790); }, {1100, 1082}},
        // Opened above and left of the pointer where the doubled menu would leave the screen.
        {"a text box's menu item near the corner", 2, ContextMenu(kSelectAllItem),
         [](ScreenLayout& l) { l.lastRightClick = QPointF(2400, 1900); }, {2400 - 522 + 260, 1900 - 316 + 292}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(c.ratio);
        // Screens are 1280 x 1024 scaled by the ratio: 2560 x 2048 at 2, 1920 x 1536 at 1.5.
        ScreenLayout layout = Screen(int(1280 * c.ratio), int(1024 * c.ratio));
        layout.ratio = c.ratio;
        c.arrange(layout);
        EXPECT_EQ(At(c.point, layout, metrics), c.expected);
    }
}

TEST(PointPlacement, ScaledWindowsAndTheSliderAreWholeDevicePixels)
{
    // Sizes are whole device pixels: 413 * 1.5 = 619.5 gives 620.
    EXPECT_EQ(DeviceSize(kMainWindowClient, 1), QSize(200, 413));
    EXPECT_EQ(DeviceSize(kMainWindowClient, 2), QSize(400, 826));
    EXPECT_EQ(DeviceSize(kMainWindowClient, 1.5), QSize(300, 620));
    // At ratio 1.5, 193 * 1.5 = 289.5 gives 290 and 25 * 1.5 = 37.5 gives 38. The top, 340 * 1.5 =
    // 510, is exact.
    EXPECT_EQ(PositionSliderOnScreen(QRect(3, 52, 200, 413)), QRect(3, 340, 193, 25));
    EXPECT_EQ(PositionSliderOnScreen(QRect(6, 104, 400, 826), 2), QRect(6, 680, 386, 50));
    EXPECT_EQ(PositionSliderOnScreen(QRect(5, 78, 300, 620), 1.5), QRect(5, 510, 290, 38));
}

TEST(PointPlacement, HalvesRoundToTheEvenNeighbour)
{
    // A half goes to the even neighbour: 100.5 gives 100, 101.5 gives 102, 2.5 gives 2 and -0.5
    // gives 0. 3.49 is below the half and gives 3.
    EXPECT_EQ(RoundToPixel(QPointF(100.5, 370)), QPoint(100, 370));
    EXPECT_EQ(RoundToPixel(QPointF(101.5, 2.5)), QPoint(102, 2));
    EXPECT_EQ(RoundToPixel(QPointF(-0.5, 3.49)), QPoint(0, 3));
}

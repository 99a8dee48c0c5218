#pragma once

#include "lessons/ScriptRow.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <optional>
#include <vector>

namespace ovantis::tutorial {

// Sizes of the look of the controls that the scripts reach by rows and menu items; they are
// measured from the toolkit at run time, because fonts and styles set them (pixels of the
// design, as the toolkit lays them out before a scaled screen multiplies them).
struct ControlMetrics {
    int listRowHeight = 14;                // one text row of a list box
    int listFrame = 1;                     // a list box's frame above its first row
    std::vector<int> menuItemCentres{12, 35}; // a picture button's menu: each item's middle, from the menu's top
    QSize menuSize{140, 70};
    QPoint selectAllItem{40, 190};         // a text box's context menu: middles of its items, from its top left
    QPoint pasteItem{40, 100};
    QSize contextMenuSize{180, 210};
};

// The designed geometry that the scripts' numbers refer to.
inline constexpr QPoint kDesignedMainClientOrigin{3, 52};
inline constexpr QPointF kDesignedScreenCentre{320, 240};
inline constexpr int kDesignedBorder = 3;
inline constexpr int kDesignedCaption = 19;
inline constexpr QSize kMainWindowClient{200, 413};
inline constexpr QSize kPacketEditorClient{337, 461};
inline constexpr QSize kOptionsWindowClient{389, 213};
inline constexpr QSize kPickerClient{460, 330};
inline constexpr QSize kDiscWizardClient{560, 364};
// The main window's position slider, in its client area.
inline constexpr QRect kPositionSliderInClient{0, 288, 193, 25};
// The designed place of the press on its thumb near the slider's start, on the screen.
inline constexpr double kDesignedThumbPressX = 15;

// The size in device pixels that a size of the design takes on a screen of `ratio` device
// pixels per pixel, rounded as the toolkit rounds a window's size.
QSize DeviceSize(QSize designed, double ratio);

// The position slider on the screen, for a main window whose client area stands at
// `mainClient`; device pixels.
QRect PositionSliderOnScreen(const QRect& mainClient, double ratio = 1);

// The client size of the window a place names (an empty size for places on no window), in
// pixels of the design.
QSize ClientSizeOf(Place place);

// Where the windows are now, and where the last clicks were: device pixels of the X server,
// as the windows are found and as the synthetic input reaches them. The scripts' numbers are
// pixels of the design, which the toolkit draws `ratio` device pixels wide on a scaled screen.
struct ScreenLayout {
    double ratio = 1;
    QSize screen{640, 480};
    std::optional<QRect> mainWindow;   // client areas, as found on the screen
    std::optional<QRect> dialog;       // of the window that the point's place names
    QPointF lastClick;                 // the last left click (a picture button's menu opens there)
    QPointF lastRightClick;            // the last right-click (a context menu opens there)
    std::optional<double> thumbCentre; // screen x of the position slider's thumb, when found
};

// The screen point of `point`, in device pixels: on the window it names, wherever that window
// actually is; a dialog not (yet) found is taken as centred on the actual screen.
QPointF PlacePoint(const ScriptPoint& point, const ScreenLayout& layout, const ControlMetrics& metrics);

// Whole pixels, halves to the even neighbour.
QPoint RoundToPixel(QPointF point);

} // namespace ovantis::tutorial

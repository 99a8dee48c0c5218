/*
 * Turns script points, given in design pixels, into device pixels on the screen. PlacePoint picks
 * an origin for each Place, such as the screen centre, the main window's client area, a dialog's
 * client area or the point where a menu opened. It uses the area found in ScreenLayout, or else
 * the designed one scaled, and adds the point scaled by the ratio. RoundToPixel then gives the
 * whole pixel that input is sent to.
 */
#include "PointPlacement.h"

#include <cmath>

namespace ovantis::tutorial {
namespace {

// For example, 1920×1080 gives (960, 540).
QPointF ScreenCentre(QSize screen) { return {screen.width() / 2.0, screen.height() / 2.0}; }

// The client area of a dialog: as found, or centred on the screen as the dialogs centre
// themselves.
QRectF DialogArea(Place place, const ScreenLayout& layout)
{
    if (layout.dialog)
        return QRectF(*layout.dialog);
    // When no area was found, the designed size is scaled and centred: 400×300 at ratio 1.5 on
    // 1920×1080 gives a 600×450 area at (660, 315).
    const QSizeF size = QSizeF(ClientSizeOf(place)) * layout.ratio;
    const QPointF centre = ScreenCentre(layout.screen);
    return QRectF(centre.x() - size.width() / 2.0, centre.y() - size.height() / 2.0, size.width(), size.height());
}

// A menu opens with its top left at `at`, moved to the other side of `at` where it would
// leave the screen.
QPointF MenuTopLeft(QPointF at, QSizeF menu, QSize screen)
{
    QPointF topLeft = at;
    // Only the right and bottom edges are checked, with no clamping: at x 1800, a menu 200 wide on
    // a screen 1920 wide opens at 1600.
    if (at.x() + menu.width() > screen.width())
        topLeft.setX(at.x() - menu.width());
    if (at.y() + menu.height() > screen.height())
        topLeft.setY(at.y() - menu.height());
    return topLeft;
}

} // namespace

QSize ClientSizeOf(Place place)
{
    switch (place) {
    case Place::PacketEditor: return kPacketEditorClient;
    case Place::OptionsWindow: return kOptionsWindowClient;
    case Place::Picker: return kPickerClient;
    case Place::DiscWizard: return kDiscWizardClient;
    // An empty size marks a place that is not a dialog with a fixed client size.
    default: return {};
    }
}

QSize DeviceSize(QSize designed, double ratio)
{
    return {qRound(designed.width() * ratio), qRound(designed.height() * ratio)};
}

QRect PositionSliderOnScreen(const QRect& mainClient, double ratio)
{
    const QPoint topLeft = mainClient.topLeft() + (QPointF(kPositionSliderInClient.topLeft()) * ratio).toPoint();
    return {topLeft, DeviceSize(kPositionSliderInClient.size(), ratio)};
}

QPointF PlacePoint(const ScriptPoint& point, const ScreenLayout& layout, const ControlMetrics& metrics)
{
    const double ratio = layout.ratio;
    const QPointF designed(point.x, point.y);
    const QPointF mainOrigin =
        layout.mainWindow ? QPointF(layout.mainWindow->topLeft()) : QPointF(kDesignedMainClientOrigin) * ratio;
    switch (point.place) {
    case Place::ScreenCentre:
        return ScreenCentre(layout.screen) + designed * ratio;
    case Place::MainWindow:
        // Main window points are in the design's screen coordinates, so the designed client origin
        // is taken off first.
        return mainOrigin + (designed - QPointF(kDesignedMainClientOrigin)) * ratio;
    case Place::PositionThumb: {
        const double designedX = mainOrigin.x() + (kDesignedThumbPressX - kDesignedMainClientOrigin.x()) * ratio;
        // Once found, the thumb's centre replaces only x; y follows the main window.
        return {layout.thumbCentre.value_or(designedX) + point.x * ratio,
                mainOrigin.y() + (point.y - kDesignedMainClientOrigin.y()) * ratio};
    }
    case Place::Prompt:
    case Place::PastedText:
        return {};
    case Place::PacketEditor:
    case Place::OptionsWindow: {
        // The point's offset from the design's screen centre, taken to the client area of the
        // dialog whose frame is centred there, then put on the actual dialog.
        const QSize size = ClientSizeOf(point.place);
        // This is the top of the client area of a frame centred on the design's screen centre: a
        // client 300 high with caption 20, border 4 and centre y 384 gives 384 − 164 + 24 = 244.
        const double designedTop = kDesignedScreenCentre.y() - (size.height() + kDesignedCaption + 2 * kDesignedBorder) / 2.0
                                   + kDesignedBorder + kDesignedCaption;
        const double designedLeft = kDesignedScreenCentre.x() - size.width() / 2.0;
        const QPointF inClient(kDesignedScreenCentre.x() + point.x - designedLeft, kDesignedScreenCentre.y() + point.y - designedTop);
        return DialogArea(point.place, layout).topLeft() + inClient * ratio;
    }
    case Place::Picker:
    case Place::DiscWizard: {
        double y = point.y;
        // A negative row means no list row; otherwise y 40, frame 2, row 2 of rows 17 high and
        // below 3 give 79.
        if (point.row >= 0)
            y += metrics.listFrame + point.row * metrics.listRowHeight + point.below;
        return DialogArea(point.place, layout).topLeft() + QPointF(point.x, y) * ratio;
    }
    case Place::MenuItem: {
        const int item = int(point.row);
        // An item outside the metrics' list falls back to centre 0, the menu's top.
        const int centre = item >= 0 && item < int(metrics.menuItemCentres.size()) ? metrics.menuItemCentres[std::size_t(item)] : 0;
        const QPointF topLeft = MenuTopLeft(layout.lastClick, QSizeF(metrics.menuSize) * ratio, layout.screen);
        return {layout.lastClick.x() + point.x * ratio, topLeft.y() + centre * ratio};
    }
    case Place::ContextMenuItem: {
        const QPointF topLeft = MenuTopLeft(layout.lastRightClick, QSizeF(metrics.contextMenuSize) * ratio, layout.screen);
        return topLeft + QPointF(int(point.row) == kPasteItem ? metrics.pasteItem : metrics.selectAllItem) * ratio;
    }
    }
    return {};
}

QPoint RoundToPixel(QPointF point)
{
    // nearbyint rounds halves to even in the default mode: 2.5 gives 2 and 3.5 gives 4.
    return {int(std::nearbyint(point.x())), int(std::nearbyint(point.y()))};
}

} // namespace ovantis::tutorial

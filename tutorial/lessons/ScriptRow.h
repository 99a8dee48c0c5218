#pragma once

#include <QString>

#include <vector>

namespace ovantis::tutorial {

// The window a scripted point lies on. The point's numbers mean different things per place:
// - ScreenCentre: pixels from the centre of the screen.
// - MainWindow: the screen point where the player's main window stands at its own place
//   (client area at (3, 52)); it follows the main window wherever it actually is.
// - PacketEditor, OptionsWindow: pixels from the screen centre of a 640 x 480 screen on which
//   the dialog's frame (3-pixel border, 19-pixel caption) is centred; they follow the dialog.
// - Picker, DiscWizard: pixels from the top left of the window's client area.
// - MenuItem: x pixels right of the click that opened a picture button's menu, on the item
//   whose index (from 0) is `row`.
// - ContextMenuItem: on the item `row` (see ContextItem) of a text box's own context menu
//   opened by the last right-click.
// - PositionThumb: x pixels right of the middle of the main window's position slider's thumb
//   where it stood when the lesson first looked, y as on MainWindow.
// - Prompt: no point; the disc builder's one-line prompts, which take typed names.
// - PastedText: no point; the text a lesson put on the clipboard, which a paste takes.
enum class Place {
    ScreenCentre,
    MainWindow,
    PacketEditor,
    OptionsWindow,
    Picker,
    DiscWizard,
    MenuItem,
    ContextMenuItem,
    PositionThumb,
    Prompt,
    PastedText
};

// The items of a text box's context menu that the scripts use.
enum ContextItem { kSelectAllItem = 0, kPasteItem = 1 };

// A point of a script. With `row` >= 0 on a Picker or DiscWizard, y is the top of a list
// box's frame and the point lies `row` rows (a fraction: 0.5 is the middle of the first)
// plus `below` pixels under the top of the list's first row.
struct ScriptPoint {
    Place place = Place::ScreenCentre;
    double x = 0;
    double y = 0;
    double row = -1;
    double below = 0;
};

inline ScriptPoint Centre(double dx = 0, double dy = 0) { return {Place::ScreenCentre, dx, dy}; }
inline ScriptPoint Main(double x, double y) { return {Place::MainWindow, x, y}; }
inline ScriptPoint Editor(double dx, double dy) { return {Place::PacketEditor, dx, dy}; }
inline ScriptPoint Options(double dx, double dy) { return {Place::OptionsWindow, dx, dy}; }
inline ScriptPoint Picker(double x, double y) { return {Place::Picker, x, y}; }
inline ScriptPoint Wizard(double x, double y) { return {Place::DiscWizard, x, y}; }
inline ScriptPoint MenuItem(double dx, int item) { return {Place::MenuItem, dx, 0, double(item)}; }
inline ScriptPoint ContextMenu(ContextItem item) { return {Place::ContextMenuItem, 0, 0, double(item)}; }
inline ScriptPoint OnThumb(double dx, double y) { return {Place::PositionThumb, dx, y}; }
// A point at x in a list box whose frame's top is y on the window `place`.
inline ScriptPoint ListRow(Place place, double x, double y, double row, double below = 0)
{
    return {place, x, y, row, below};
}

// One action of a step. Kinds that need a place use `a` (and `b` for glides).
enum class Op {
    Hold,             // the pointer put at a
    Glide,            // the pointer put on the line from a to b, by the step's share of the range
    Click,            // the pointer put at a, left press and release
    DoubleClick,      // two clicks at a
    Press,            // left press where the pointer is
    Release,          // left release where the pointer is
    RightClick,       // right press and release where the pointer is
    Nudge,            // relative pointer motion by (a.x, a.y)
    Type,             // the character of `text` for this step of the range
    Key,              // the virtual key `key`
    CreateTempFolder, // the folder "temp" in the program folder, failures ignored
    SwapClipboardIn,  // the clipboard's text kept, and the temp folder's path put there
    RestoreClipboard, // the kept text put back
    WaitForPacket,    // the step taken back while the disc's first packet has no second title
    WaitForPaste,     // the step taken back until another program took the clipboard's text
                      // after the last click
};

struct Action {
    Op op;
    ScriptPoint a{};
    ScriptPoint b{};
    QString text{};
    int key = 0;
    Place window = Place::ScreenCentre; // for Type and Key: the window that is to take the keys
};

// The steps first … last (inclusive) of a lesson carry out `actions` in order.
struct ScriptRow {
    int first;
    int last;
    std::vector<Action> actions;
};

using Script = std::vector<ScriptRow>;

// Builders that read like the lesson tables.
inline Action HoldAt(ScriptPoint p) { return {Op::Hold, p}; }
inline Action GlideFromTo(ScriptPoint a, ScriptPoint b) { return {Op::Glide, a, b}; }
inline Action ClickAt(ScriptPoint p) { return {Op::Click, p}; }
inline Action DoubleClickAt(ScriptPoint p) { return {Op::DoubleClick, p}; }
inline Action PressLeft() { return {Op::Press}; }
inline Action ReleaseLeft() { return {Op::Release}; }
inline Action RightClick() { return {Op::RightClick}; }
inline Action NudgeBy(int dx, int dy) { return {Op::Nudge, {Place::ScreenCentre, double(dx), double(dy)}}; }
inline Action TypeText(const char* text, Place window) { return {Op::Type, {}, {}, QString::fromLatin1(text), 0, window}; }
inline Action PressKey(int virtualKey, Place window) { return {Op::Key, {}, {}, {}, virtualKey, window}; }
inline Action Do(Op op) { return {op}; }

// Virtual-key codes of the keys the scripts press besides letters, digits and the blank.
inline constexpr int kEnterKey = 13;
inline constexpr int kEndKey = 35;

} // namespace ovantis::tutorial

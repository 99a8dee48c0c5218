#include "LessonRunner.h"

#include "LessonFiles.h"
#include "StepPacing.h"
#include "TutorialLog.h"

namespace ovantis::tutorial {
namespace {

constexpr int kLeftButton = 1;
constexpr int kRightButton = 3;

// The player's own Close button on its main window.
const ScriptPoint kPlayerCloseButton = Main(185, 65);

// The waits, in milliseconds; counted in steps of whatever pace the timer has.
constexpr int kLongestWindowWaitMs = 15000;
// How long the disc lesson waits for its packet before it gives up (a build takes a few seconds).
constexpr int kLongestPacketWaitMs = 60000;
// How long the disc builder may take to read the pasted text after the click on "Paste".
constexpr int kLongestPasteWaitMs = 5000;
// How long a started player may take to hand over and end, and a closed one to go.
constexpr int kLongestHandOverMs = 5000;
constexpr int kLongestCloseMs = 3000;
// How long a running player may take to act on the last click in one of its dialogs.
constexpr int kLongestDialogCloseMs = 10000;

bool IsMenu(Place place) { return place == Place::MenuItem || place == Place::ContextMenuItem; }

} // namespace

LessonRunner::LessonRunner(InputPort& input, DesktopPort& desktop, ControlMetrics metrics, QString workFolder,
                           QString settingsFile)
    : input_(input)
    , desktop_(desktop)
    , metrics_(std::move(metrics))
    , workFolder_(std::move(workFolder))
    , settingsFile_(std::move(settingsFile))
{
    qCDebug(lcTutorial) << "list rows" << metrics_.listRowHeight << "menu" << metrics_.menuSize << metrics_.menuItemCentres
                        << "context menu" << metrics_.contextMenuSize << metrics_.selectAllItem << metrics_.pasteItem;
}

int LessonRunner::LongestWindowWait() { return StepsLasting(kLongestWindowWaitMs); }

void LessonRunner::Begin()
{
    if (ending_ != Ending::None || undo_.IsRecorded())
        return; // a lesson runs already: it goes on where it is
    stoppedFor_.reset();
    thumbCentre_.reset();
    windowWaits_ = 0;
    packetWaits_ = 0;
    pasteWaits_ = 0;
    menuItemClicked_ = false;
    undo_.Record(settingsFile_, workFolder_, PlayerWasRunning);
}

void LessonRunner::QueuePlayerStart(const QStringList& arguments, bool untilHandedOver)
{
    starts_.push_back({arguments, untilHandedOver});
}

bool LessonRunner::Launching()
{
    if (handingOver_ > 0 && desktop_.IsRunning(handingOver_) && ++handOverTicks_ < StepsLasting(kLongestHandOverMs))
        return true;
    handingOver_ = 0;
    handOverTicks_ = 0;
    while (!starts_.empty()) {
        const PlayerStart start = starts_.front();
        starts_.pop_front();
        const qint64 process = desktop_.StartPlayer(start.arguments);
        if (start.untilHandedOver && process > 0) {
            handingOver_ = process;
            return true;
        }
    }
    return false;
}

bool LessonRunner::Tick(int selectedLesson)
{
    if (ending_ != Ending::None)
        return !Ended();
    if (Launching())
        return true;
    const Script& script = LessonScript(selectedLesson);
    if (script.empty()) {
        ++step_;
        return true;
    }
    const int next = step_ + 1;
    if (next > LastStep(selectedLesson)) {
        step_ = 0;
        endingLesson_ = selectedLesson;
        BeginEnding(!PlayerWasRunning);
        return !Ended();
    }
    const ScriptRow* row = RowOfStep(script, next);
    if (row) {
        if (const std::optional<Place> missing = MissingWindow(*row, next)) {
            if (++windowWaits_ <= LongestWindowWait())
                return true; // nothing is sent while the window is not there
            Stop(*missing, selectedLesson, next);
            return false;
        }
    }
    windowWaits_ = 0;
    step_ = next;
    if (row) {
        qCDebug(lcTutorial) << "lesson" << selectedLesson << "step" << step_;
        for (const Action& action : row->actions) {
            Carry(action, *row, selectedLesson);
            if (const std::optional<Place> missing = std::exchange(gaveUpOn_, std::nullopt)) {
                Stop(*missing, selectedLesson, next);
                return false;
            }
        }
    }
    return true;
}

void LessonRunner::Stop(Place missing, int lesson, int step)
{
    qCInfo(lcTutorial) << "lesson" << lesson << "stopped at step" << step << "without its window";
    stoppedFor_ = missing;
    step_ = 0;
    starts_.clear();
    handingOver_ = 0;
    windowWaits_ = 0;
    packetWaits_ = 0;
    pasteWaits_ = 0;
    menuItemClicked_ = false;
    undo_.PutBack(&desktop_);
}

void LessonRunner::Abandon(DesktopPort* desktop)
{
    if (desktop && leftButtonDown_)
        input_.Button(kLeftButton, false); // a drag cut short lets go of what it holds
    leftButtonDown_ = false;
    step_ = 0;
    starts_.clear();
    handingOver_ = 0;
    ending_ = Ending::None;
    undo_.PutBack(desktop);
}

void LessonRunner::BeginEnding(bool closePlayer)
{
    endingTicks_ = 0;
    if (closePlayer) {
        // The running player is brought to the front; the click waits until it has been.
        QueuePlayerStart({}, true);
        ending_ = Ending::ClosingPlayer;
    } else {
        ending_ = Ending::PuttingBack;
    }
}

bool LessonRunner::Ended()
{
    switch (ending_) {
    case Ending::None:
        return true;
    case Ending::ClosingPlayer: {
        if (Launching())
            return false;
        const QPoint close = Resolve(kPlayerCloseButton);
        if (WindowIsThere(Place::MainWindow) && !desktop_.IsOwnWindowAt(close))
            Click(kPlayerCloseButton);
        Put(Centre());
        ending_ = Ending::WaitingForClose;
        return false;
    }
    case Ending::WaitingForClose:
        // What the player writes as it closes is put back too.
        if (WindowIsThere(Place::MainWindow) && ++endingTicks_ < StepsLasting(kLongestCloseMs))
            return false;
        break;
    case Ending::PuttingBack:
        // A player that was running puts its user's playlist back when the lesson's undo
        // runs; it must first have taken what the lesson's last click in its dialog gave it,
        // or that would arrive over the user's playlist. A busy player is waited for.
        if (PlayerDialogIsOpen() && ++endingTicks_ < StepsLasting(kLongestDialogCloseMs))
            return false;
        break;
    }
    ending_ = Ending::None;
    undo_.PutBack(&desktop_);
    qCInfo(lcTutorial) << "lesson" << endingLesson_ << "ended";
    return true;
}

bool LessonRunner::WindowIsThere(Place place)
{
    switch (place) {
    case Place::ScreenCentre:
        return true;
    case Place::MenuItem:
    case Place::ContextMenuItem:
        return desktop_.MenuIsOpen();
    case Place::PositionThumb:
        return desktop_.ClientArea(Place::MainWindow).has_value();
    case Place::Prompt:
        return desktop_.HasFocus(Place::Prompt);
    default:
        return desktop_.ClientArea(place).has_value();
    }
}

bool LessonRunner::PlayerDialogIsOpen()
{
    return WindowIsThere(Place::Picker) || WindowIsThere(Place::PacketEditor) || WindowIsThere(Place::OptionsWindow);
}

// A menu is needed by the pointer's way to one of its items until an item has been clicked:
// a menu that closed before then was taken away (by the user's click elsewhere, say), and
// the lesson waits for it rather than move on.
bool LessonRunner::MenuIsNeededFor(Place place) const { return IsMenu(place) && !menuItemClicked_; }

std::optional<Place> LessonRunner::MissingWindow(const ScriptRow& row, int step)
{
    for (const Action& action : row.actions) {
        switch (action.op) {
        case Op::Hold:
            if (MenuIsNeededFor(action.a.place) && !desktop_.MenuIsOpen())
                return action.a.place;
            break;
        case Op::Glide:
            if (MenuIsNeededFor(action.b.place) && !desktop_.MenuIsOpen())
                return action.b.place;
            break;
        case Op::Click:
        case Op::DoubleClick:
            if (!WindowIsThere(action.a.place) || desktop_.IsOwnWindowAt(Resolve(action.a)))
                return action.a.place;
            break;
        case Op::Press:
        case Op::RightClick:
            if (!WindowIsThere(pointerPlace_) || desktop_.IsOwnWindowAt(pointer_))
                return pointerPlace_;
            break;
        case Op::Type:
            if (step - row.first >= action.text.size())
                break;
            [[fallthrough]];
        case Op::Key:
            if (!desktop_.HasFocus(action.window))
                return action.window;
            break;
        default:
            break;
        }
    }
    return std::nullopt;
}

QPoint LessonRunner::Resolve(const ScriptPoint& point)
{
    ScreenLayout layout;
    layout.ratio = desktop_.PixelRatio();
    layout.screen = desktop_.ScreenSize();
    layout.lastClick = menuAnchor_;
    layout.lastRightClick = lastRightClick_;
    if (point.place == Place::MainWindow || point.place == Place::PositionThumb)
        layout.mainWindow = desktop_.ClientArea(Place::MainWindow);
    else if (!ClientSizeOf(point.place).isEmpty())
        layout.dialog = desktop_.ClientArea(point.place);
    if (point.place == Place::PositionThumb) {
        // Found once, where the paused clip left it; the drag then moves it.
        if (!thumbCentre_ && layout.mainWindow) {
            thumbCentre_ = desktop_.PositionThumbCentre(PositionSliderOnScreen(*layout.mainWindow, layout.ratio));
            qCDebug(lcTutorial) << "the position's thumb at" << thumbCentre_.value_or(-1);
        }
        layout.thumbCentre = thumbCentre_;
    }
    return RoundToPixel(PlacePoint(point, layout, metrics_));
}

void LessonRunner::Put(const ScriptPoint& point)
{
    pointer_ = Resolve(point);
    pointerPlace_ = point.place;
    input_.MovePointer(pointer_);
}

void LessonRunner::Click(const ScriptPoint& point)
{
    Put(point);
    // A picture button's menu opens where its button was clicked; a click on one of its items
    // does not move it.
    if (!IsMenu(point.place))
        menuAnchor_ = pointer_;
    menuItemClicked_ = IsMenu(point.place);
    clipboardReadsAtClick_ = desktop_.ClipboardTextReads();
    qCDebug(lcTutorial) << "click at" << pointer_;
    input_.Button(kLeftButton, true);
    input_.Button(kLeftButton, false);
}

void LessonRunner::Carry(const Action& action, const ScriptRow& row, int lesson)
{
    switch (action.op) {
    case Op::Hold:
        Put(action.a);
        break;
    case Op::Glide: {
        const QPoint from = Resolve(action.a), to = Resolve(action.b);
        // Placed in floating point between the two ends' pixels.
        const double share = double(step_ - row.first + 1) / double(row.last - row.first + 1);
        pointer_ = RoundToPixel(QPointF(from) + (QPointF(to) - QPointF(from)) * share);
        pointerPlace_ = action.b.place;
        input_.MovePointer(pointer_);
        break;
    }
    case Op::Click:
        Click(action.a);
        break;
    case Op::DoubleClick:
        Click(action.a);
        Click(action.a);
        break;
    case Op::Press:
        nudgeCarry_ = {};
        leftButtonDown_ = true;
        input_.Button(kLeftButton, true);
        break;
    case Op::Release:
        leftButtonDown_ = false;
        input_.Button(kLeftButton, false);
        break;
    case Op::RightClick:
        lastRightClick_ = pointer_;
        menuItemClicked_ = false;
        qCDebug(lcTutorial) << "right-click at" << pointer_;
        input_.Button(kRightButton, true);
        input_.Button(kRightButton, false);
        break;
    case Op::Nudge: {
        // Pixels of the design, in whole device pixels; what a fractional ratio leaves over is
        // carried to the next nudge, so that a drag ends as far as the design's.
        const QPointF wanted = QPointF(action.a.x, action.a.y) * desktop_.PixelRatio() + nudgeCarry_;
        const QPoint moved = RoundToPixel(wanted);
        nudgeCarry_ = wanted - QPointF(moved);
        pointer_ += moved;
        input_.NudgePointer(moved.x(), moved.y());
        break;
    }
    case Op::Type: {
        const int index = step_ - row.first;
        if (index >= 0 && index < action.text.size())
            input_.Key(action.text.at(index).unicode());
        break;
    }
    case Op::Key:
        input_.Key(action.key);
        break;
    case Op::CreateTempFolder:
        CreateDiscLessonFolder(workFolder_);
        break;
    case Op::SwapClipboardIn:
        if (!undo_.Clipboard())
            undo_.RecordClipboard(desktop_.Clipboard());
        desktop_.SetClipboardText(workFolder_ + QStringLiteral("temp"));
        break;
    case Op::RestoreClipboard:
        if (undo_.Clipboard()) {
            desktop_.PutClipboardBack(*undo_.Clipboard());
            undo_.ClipboardGivenBack();
        }
        break;
    case Op::WaitForPacket:
        if (!SecondTitleOfBuiltPacket(workFolder_).isEmpty()) {
            packetWaits_ = 0;
            qCInfo(lcTutorial) << "lesson" << lesson << "found the built packet";
        } else if (++packetWaits_ > StepsLasting(kLongestPacketWaitMs)) {
            packetWaits_ = 0;
            gaveUpOn_ = Place::DiscWizard; // the build never ends
        } else {
            --step_;
        }
        break;
    case Op::WaitForPaste: {
        // A paste that cannot be counted (the text is no longer ours) is taken as made.
        const std::optional<int> reads = desktop_.ClipboardTextReads();
        if (!reads || !clipboardReadsAtClick_ || *reads > *clipboardReadsAtClick_) {
            pasteWaits_ = 0;
        } else if (++pasteWaits_ > StepsLasting(kLongestPasteWaitMs)) {
            pasteWaits_ = 0;
            gaveUpOn_ = Place::PastedText;
        } else {
            --step_;
        }
        break;
    }
    }
}

} // namespace ovantis::tutorial

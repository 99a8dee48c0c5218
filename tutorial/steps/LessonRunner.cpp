#include "LessonRunner.h"

#include "LessonFiles.h"
#include "TutorialLog.h"

namespace ovantis::tutorial {
namespace {

constexpr int kLeftButton = 1;
constexpr int kRightButton = 3;

// The player's own Close button on its main window.
const ScriptPoint kPlayerCloseButton = Main(185, 65);

// How long the disc lesson waits for its packet, in steps, before it gives up (a build
// takes a few seconds).
constexpr int kLongestPacketWait = 600;

} // namespace

LessonRunner::LessonRunner(InputPort& input, DesktopPort& desktop, ControlMetrics metrics, QString workFolder)
    : input_(input)
    , desktop_(desktop)
    , metrics_(std::move(metrics))
    , workFolder_(std::move(workFolder))
{
    qCDebug(lcTutorial) << "list rows" << metrics_.listRowHeight << "menu" << metrics_.menuSize << metrics_.menuItemCentres
                        << "context menu" << metrics_.contextMenuSize << metrics_.selectAllItem << metrics_.pasteItem;
}

bool LessonRunner::Tick(int selectedLesson)
{
    ++step_;
    const Script& script = LessonScript(selectedLesson);
    if (script.empty())
        return true;
    if (step_ > LastStep(selectedLesson)) {
        EndLesson(selectedLesson);
        return false;
    }
    if (selectedLesson == kOptionsLesson && step_ == 1)
        savedDefaults_ = FileTypeDefaults::Take();
    if (const ScriptRow* row = RowOfStep(script, step_)) {
        qCDebug(lcTutorial) << "lesson" << selectedLesson << "step" << step_;
        for (const Action& action : row->actions)
            Carry(action, *row, selectedLesson);
    }
    return true;
}

QPoint LessonRunner::Resolve(const ScriptPoint& point)
{
    ScreenLayout layout;
    layout.screen = desktop_.ScreenSize();
    layout.lastClick = lastClick_;
    layout.lastRightClick = lastRightClick_;
    if (point.place == Place::MainWindow)
        layout.mainWindow = desktop_.ClientArea(Place::MainWindow);
    else if (!ClientSizeOf(point.place).isEmpty())
        layout.dialog = desktop_.ClientArea(point.place);
    return RoundToPixel(PlacePoint(point, layout, metrics_));
}

void LessonRunner::Put(const ScriptPoint& point)
{
    pointer_ = Resolve(point);
    input_.MovePointer(pointer_);
}

void LessonRunner::Click(const ScriptPoint& point)
{
    Put(point);
    lastClick_ = pointer_;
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
        input_.Button(kLeftButton, true);
        break;
    case Op::Release:
        input_.Button(kLeftButton, false);
        break;
    case Op::RightClick:
        lastRightClick_ = pointer_;
        qCDebug(lcTutorial) << "right-click at" << pointer_;
        input_.Button(kRightButton, true);
        input_.Button(kRightButton, false);
        break;
    case Op::Nudge:
        pointer_ += QPoint(int(action.a.x), int(action.a.y));
        input_.NudgePointer(int(action.a.x), int(action.a.y));
        break;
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
        savedClipboardText_ = desktop_.ClipboardText();
        desktop_.SetClipboardText(workFolder_ + QStringLiteral("temp"));
        break;
    case Op::RestoreClipboard:
        desktop_.SetClipboardText(savedClipboardText_);
        break;
    case Op::WaitForPacket:
        if (!SecondTitleOfBuiltPacket(workFolder_).isEmpty()) {
            packetWaits_ = 0;
            qCInfo(lcTutorial) << "lesson" << lesson << "found the built packet";
        } else if (++packetWaits_ > kLongestPacketWait || !desktop_.ClientArea(Place::DiscWizard)) {
            // The disc builder is gone or its build never ends: the clicks would land on
            // whatever lies there, so the lesson ends.
            packetWaits_ = 0;
            step_ = LastStep(lesson);
            qCInfo(lcTutorial) << "lesson" << lesson << "gave up waiting for the built packet";
        } else {
            --step_;
        }
        break;
    }
}

void LessonRunner::EndLesson(int lesson)
{
    step_ = 0;
    if (lesson == kDiscMakerLesson)
        CleanUpDiscLessonFolder(workFolder_);
    if (lesson == kOptionsLesson && savedDefaults_) {
        savedDefaults_->PutBack();
        savedDefaults_.reset();
    }
    qCInfo(lcTutorial) << "lesson" << lesson << "ended";
    if (PlayerWasRunning)
        return;
    // The running player is brought to the front; the click waits until it has been.
    desktop_.StartPlayer({}, true);
    Click(kPlayerCloseButton);
    Put(Centre());
}

} // namespace ovantis::tutorial

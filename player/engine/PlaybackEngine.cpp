#include "PlaybackEngine.h"
#include "PlaybackLog.h"

#include "numbers/Numbers.h"
#include "options/Switches.h"
#include "platform/NativeFileName.h"
#include "playlist/PlaylistFiles.h"
#include "profile/Profile.h"
#include "profile/SettingKeys.h"

#include <QFile>
#include <QMimeDatabase>

#include <algorithm>
#include <cmath>
#include <utility>

namespace ovantis {
namespace {

constexpr int kNotLoaded = -1, kStopped = 0, kPaused = 1, kRunning = 2;

QString PositionFormat(double seconds) { return FormatNumber(seconds, u"#####0.000"); }
QString LengthFormat(double seconds) { return FormatNumber(seconds, u"#####0.00"); }

std::int16_t Percent(double part, double whole) { return std::int16_t(RoundHalfEven(part * 100 / whole)); }

// Sound without a picture, by the file's name and first bytes.
bool IsSound(const QString& path)
{
    static const QMimeDatabase types;
    return types.mimeTypeForFile(path).name().startsWith(u"audio/");
}

} // namespace

PlaybackEngine::PlaybackEngine(Playlist& playlist, PlaylistRows& rows, VideoProcedures& video, EngineView& view,
                               QString settingsFile, QString programFolder)
    : playlist_(playlist)
    , rows_(rows)
    , video_(video)
    , view_(view)
    , settingsFile_(std::move(settingsFile))
    , programFolder_(std::move(programFolder))
{
}

const Packet* PlaybackEngine::PacketAt(int packet) const
{
    return packet >= 1 && packet <= int(playlist_.packets.size()) ? &playlist_.packets[std::size_t(packet - 1)] : nullptr;
}

QString PlaybackEngine::ResolvedPath(const Packet& packet, const QString& path) const
{
    return ResolvePacketPath(playlist_.baseFolder, packet.folder, path);
}

const Clip* PlaybackEngine::CurrentClip() const
{
    const Packet* packet = PacketAt(CurrentPacket);
    return packet && CurrentItem >= 1 && CurrentItem <= int(packet->clips.size())
        ? &packet->clips[std::size_t(CurrentItem - 1)]
        : nullptr;
}

double PlaybackEngine::PartStart(const Packet& packet, int item) const
{
    return item >= 1 && item <= int(packet.clips.size()) ? LenientNumber(packet.clips[std::size_t(item - 1)].time) : 0;
}

double PlaybackEngine::NextStart(const Packet& packet, int item, double atLast) const
{
    return item < int(packet.clips.size()) ? PartStart(packet, item + 1) : atLast;
}

double PlaybackEngine::PositionNow() const { return LenientNumber(video_.GetPosition()); }

void PlaybackEngine::SetButtons(bool play, bool pause, bool stop)
{
    if (play == playEnabled_ && pause == pauseEnabled_ && stop == stopEnabled_)
        return;
    playEnabled_ = play;
    pauseEnabled_ = pause;
    stopEnabled_ = stop;
    view_.ButtonsChanged();
}

void PlaybackEngine::ClearCurrentRow()
{
    rows_.SetCurrentRow(-1);
    view_.ShowCurrentRow(-1);
}

void PlaybackEngine::ListClick(std::int16_t& packetNumber, std::int16_t& itemNumber)
{
    failuresInARow_ = 0;
    StartItem(packetNumber, itemNumber);
}

void PlaybackEngine::Apply(PlaybackEvent event)
{
    const PlaybackPhase next = NextPhase(phase_, event);
    if (next == phase_)
        return;
    qCDebug(lcPlayback) << "phase" << PhaseName(phase_) << "->" << PhaseName(next) << "on" << EventName(event);
    phase_ = next;
}

void PlaybackEngine::StartItem(std::int16_t packet, std::int16_t item)
{
    const Packet* target = PacketAt(packet);
    if (!target || item < 1 || item > int(target->clips.size()))
        return;
    const Clip& clip = target->clips[std::size_t(item - 1)];
    const bool brake = target->isBrake;
    const QString file = ResolvedPath(*target, brake ? target->brakeFile : clip.path);
    // Within a run of clips that cannot be opened, the title box keeps its message and
    // the list its row until a clip opens: the run is passed over without flicker.
    const bool announceWhenOpen = failuresInARow_ > 0;

    if (video_.GetPlayState() != kNotLoaded)
        StopPlayback();
    SetButtons(false, true, true);
    video_.SetVideoPicture(ResolvedPath(*target, target->picture));
    video_.AcknowledgeBookmark(GetProfileString(settings::kBookmarks, clip.text, settingsFile_));

    opening_ = {};
    following_ = {};
    if (!brake) {
        video_.OpenClip(file);
        video_.PlayClip();
        opening_ = {packet, item, file, false, 0, announceWhenOpen, 0};
        Apply(PlaybackEvent::OpenStarted);
    } else {
        const double start = LenientNumber(clip.time);
        if (video_.CurrentClipFile() != file || packet != CurrentPacket || !video_.ClipOpened() || file.isEmpty()) {
            video_.OpenClip(file);
            video_.HoldWhenOpened(); // the part runs from its start, once sought to
            opening_ = {packet, item, file, true, start, announceWhenOpen, 0};
            Apply(PlaybackEvent::OpenStarted);
        } else {
            video_.ForgetClipEnded(); // an end reported before belongs to the part before
            StartPart(start, true);
            Apply(PlaybackEvent::PartStarted);
        }
    }

    CurrentItem = item;
    CurrentPacket = packet;
    qCInfo(lcPlayback).noquote() << "playing" << packet << item << ReadableFileName(clip.text);
    if (!announceWhenOpen)
        Announce(packet, item);
    if (!brake)
        PrepareFollower(); // before it opens: a short clip is read to its end while it opens
    Settle(); // a clip may have answered already
}

void PlaybackEngine::PrepareFollower()
{
    // Several ahead: the pipeline reads ahead of what is heard, and takes up the next clip's
    // follower as soon as it has read the next clip, which for short clips is seconds before
    // the switch to it is heard and seen here.
    constexpr int kPreparedAhead = 8;
    const Packet* packet = PacketAt(CurrentPacket);
    const Clip* clip = CurrentClip();
    Following follower{CurrentPacket, CurrentItem, {}, {}};
    if (packet && clip && !packet->isBrake && video_.CurrentClipFile() == ResolvedPath(*packet, clip->path)) {
        int p = CurrentPacket, i = CurrentItem;
        for (int n = 0; n < kPreparedAhead; ++n) {
            const std::optional<ClipStep> step = NextInOrder(p, i);
            if (!step || step->end || step->packet != CurrentPacket)
                break;
            p = step->packet;
            i = step->item;
            follower.items.emplace_back(p, i);
        }
    }
    if (follower.fromPacket == following_.fromPacket && follower.fromItem == following_.fromItem
        && follower.items == following_.items)
        return;
    if (!follower.items.empty() && IsSound(ResolvedPath(*packet, clip->path))) {
        for (const auto& [p, i] : follower.items) {
            const QString file = ResolvedPath(*packet, packet->clips[std::size_t(i - 1)].path);
            if (!IsSound(file))
                break;
            follower.files << file;
        }
    }
    const bool changed = follower.files != following_.files;
    following_ = std::move(follower);
    if (changed)
        video_.PrepareFollowingClips(following_.files);
}

void PlaybackEngine::ForgetFollower()
{
    if (following_.files.isEmpty())
        return;
    following_ = {};
    video_.PrepareFollowingClips({});
}

void PlaybackEngine::OnClipsFollowed(int count)
{
    qCInfo(lcPlayback) << "clip ended" << CurrentPacket << CurrentItem;
    ReportSounding(soundingFrom_);
    failuresInARow_ = 0;
    following_ = {};
    // What plays now is the item `count` steps on, as the playlist, the ticked items and the
    // options have it now; clips that went by in between were heard without being shown.
    int packet = CurrentPacket, item = CurrentItem;
    bool asNow = true;
    for (int n = 0; n < count && asNow; ++n) {
        const std::optional<ClipStep> step = NextInOrder(packet, item);
        asNow = step && !step->end && step->packet == CurrentPacket;
        if (asNow)
            item = step->item;
    }
    const Packet* target = PacketAt(packet);
    if (!asNow || !target || target->isBrake
        || ResolvedPath(*target, target->clips[std::size_t(item - 1)].path) != video_.CurrentClipFile()) {
        // It was taken up before they changed: the player does what it does at an end.
        video_.CloseClip();
        NextClip();
        return;
    }
    GoOnTo(*target, item, 0);
    PrepareFollower();
}

void PlaybackEngine::GoOnTo(const Packet& packet, int item, double soundingFrom)
{
    CurrentItem = std::int16_t(item);
    const Clip& clip = packet.clips[std::size_t(item - 1)];
    video_.AcknowledgeBookmark(GetProfileString(settings::kBookmarks, clip.text, settingsFile_));
    qCInfo(lcPlayback).noquote() << "playing" << CurrentPacket << CurrentItem << ReadableFileName(clip.text);
    Announce(CurrentPacket, CurrentItem);
    ExpectSounding(soundingFrom);
}

void PlaybackEngine::Announce(std::int16_t packet, std::int16_t item)
{
    const Packet* target = PacketAt(packet);
    if (!target || item < 1 || item > int(target->clips.size()))
        return;
    view_.SetTitleBox(target->clips[std::size_t(item - 1)].text);
    const int row = rows_.RowOf(packet, item);
    if (row >= 0) {
        rows_.SetCurrentRow(row);
        rows_.Rows()[std::size_t(row)].selected = true;
        view_.ShowCurrentRow(row);
        reselectRow_ = row;
        view_.StartReselectTimer();
    }
}

void PlaybackEngine::StartPart(double start, bool run)
{
    video_.SeekTo(NumberToText(start));
    if (run)
        video_.PlayClip();
    suppressBrakeCheck_ = true;
    ExpectSounding(start);
}

void PlaybackEngine::ExpectSounding(double from)
{
    soundingFrom_ = from;
    soundingReported_ = false;
}

// What the end-to-end tests and the soak take as proof that an item played: the stream's
// own position moved past where the item began (or the clip reached its end).
void PlaybackEngine::ReportSounding(double position)
{
    if (soundingReported_)
        return;
    soundingReported_ = true;
    const Clip* clip = CurrentClip();
    qCInfo(lcPlayback).noquote() << "sounding" << CurrentPacket << CurrentItem << (clip ? ReadableFileName(clip->text) : QString())
                                 << "at" << NumberToText(std::round(position * 1000) / 1000);
}

void PlaybackEngine::EnterPartAt(double position)
{
    const Packet* packet = PacketAt(CurrentPacket);
    if (!packet)
        return;
    int item = CurrentItem;
    while (item < int(packet->clips.size()) && position >= PartStart(*packet, item + 1))
        ++item;
    if (item != CurrentItem)
        GoOnTo(*packet, item, PartStart(*packet, item));
}

void PlaybackEngine::OnVideoEvent()
{
    video_.PollVideoWindow();
    Settle();
}

void PlaybackEngine::Settle()
{
    if (WaitsForOpen()) {
        if (video_.ClipOpened() && video_.CurrentClipFile() == opening_.file)
            OnOpened();
        else if (video_.TakeClipFailed())
            OnCannotOpen();
    } else {
        video_.TakeClipFailed(); // of a clip no longer waited for
    }
    if (const int followed = video_.TakeClipsFollowed(); followed > 0 && !WaitsForOpen())
        OnClipsFollowed(followed);
    if (!WaitsForOpen() && video_.TakeClipEnded())
        OnClipEnded();
}

void PlaybackEngine::OnOpened()
{
    const Opening opened = std::exchange(opening_, {});
    const bool run = phase_ == PlaybackPhase::Opening;
    Apply(PlaybackEvent::Opened);
    failuresInARow_ = 0;
    if (opened.part) {
        StartPart(opened.start, run);
    } else {
        if (run)
            video_.PlayClip(); // held while it opened, then played after all
        ExpectSounding(0);
    }
    if (!run)
        ShowStopped();
    if (opened.announce && opened.packet == CurrentPacket && opened.item == CurrentItem)
        Announce(opened.packet, opened.item);
}

void PlaybackEngine::OnCannotOpen()
{
    const Opening failed = std::exchange(opening_, {});
    const bool run = phase_ == PlaybackPhase::Opening;
    Apply(PlaybackEvent::OpenFailed);
    const Packet* packet = PacketAt(failed.packet);
    const Clip* clip = packet && failed.item >= 1 && failed.item <= int(packet->clips.size())
        ? &packet->clips[std::size_t(failed.item - 1)]
        : nullptr;
    qCInfo(lcPlayback).noquote() << "not opened" << failed.packet << failed.item << (clip ? ReadableFileName(clip->text) : QString());
    if (failuresInARow_ == 0)
        view_.ShowCannotOpen(clip ? clip->text : QString());
    ++failuresInARow_;
    if (!run) { // stopped: the run ends here
        failuresInARow_ = 0;
        ShowStopped();
        return;
    }
    if (packet && packet->isBrake)
        CurrentItem = std::int16_t(packet->clips.size()); // none of its parts can play
    if (failuresInARow_ >= PlayableCount()) {
        // Nothing of the playlist opens: one pass, not an endless round.
        failuresInARow_ = 0;
        StopAtTheEnd();
        return;
    }
    if (packet)
        NextClip();
    if (phase_ == PlaybackPhase::Stopped)
        ShowStopped(); // nothing goes on after it
}

void PlaybackEngine::OnClipEnded()
{
    qCInfo(lcPlayback) << "clip ended" << CurrentPacket << CurrentItem;
    ReportSounding(LenientNumber(video_.GetLength()));
    failuresInARow_ = 0;
    const Packet* packet = PacketAt(CurrentPacket);
    if (packet && packet->isBrake)
        CurrentItem = std::int16_t(packet->clips.size()); // a split file ends after its last part
    if (packet)
        NextClip();
}

void PlaybackEngine::PlaylistReplaced()
{
    ForgetFollower();
    if (WaitsForOpen()) {
        HoldOpeningClip();
        SetButtons(true, false, stopEnabled_); // it opens and stays stopped, unless started again
    }
    Apply(PlaybackEvent::Forgotten);
    opening_ = {};
    failuresInARow_ = 0;
}

void PlaybackEngine::HoldOpeningClip()
{
    if (!WaitsForOpen())
        return;
    Apply(PlaybackEvent::Held);
    video_.HoldWhenOpened();
}

void PlaybackEngine::EndFailureRun()
{
    failuresInARow_ = 0;
    HoldOpeningClip();
}

void PlaybackEngine::OnReselectTimer()
{
    if (reselectRow_ < 0 || reselectRow_ >= int(rows_.Rows().size()))
        return;
    rows_.SetCurrentRow(reselectRow_);
    rows_.Rows()[std::size_t(reselectRow_)].selected = true;
    view_.ShowCurrentRow(reselectRow_);
}

void PlaybackEngine::SetValue(std::int16_t value)
{
    if (sliderDragging_)
        return;
    sliderValue_ = value;
    sliderSetByProgram_ = true;
    view_.MovePositionSlider(value);
}

void PlaybackEngine::changeValue()
{
    const Packet* packet = PacketAt(CurrentPacket);
    if (!packet)
        return;
    const double v = view_.PositionSliderValue();
    const double length = LenientNumber(video_.GetLength());
    double target, shown;
    if (!packet->isBrake) {
        target = shown = v / 100 * length;
    } else {
        const double start = PartStart(*packet, CurrentItem);
        const double partLength = NextStart(*packet, CurrentItem, length) - start;
        shown = v / 100 * partLength;
        target = start + shown;
    }
    const int state = video_.GetPlayState();
    if (state == kRunning) {
        if (PositionNow() != target) {
            video_.SeekTo(NumberToText(target));
            ReportJump(target);
        }
    } else if (state == kPaused) {
        video_.SeekTo(NumberToText(target));
        ReportJump(target);
    } else {
        return;
    }
    view_.SetTimeLabel(PositionFormat(shown));
}

void PlaybackEngine::OnPositionSliderScroll()
{
    if (!std::exchange(sliderDragging_, true))
        qCDebug(lcPlayback) << "position slider dragged from" << sliderValue_;
    if (sliderSetByProgram_) {
        sliderSetByProgram_ = false;
        return;
    }
    const Packet* packet = PacketAt(CurrentPacket);
    if (!packet)
        return;
    const double v = view_.PositionSliderValue();
    const double length = LenientNumber(video_.GetLength());
    if (!packet->isBrake) {
        view_.SetTimeLabel(PositionFormat(v / 100 * length));
        return;
    }
    const double start = PartStart(*packet, CurrentItem);
    view_.SetTimeLabel(PositionFormat(v / 100 * (NextStart(*packet, CurrentItem, length) - start)));
}

void PlaybackEngine::PressPlay()
{
    if (WaitsForOpen()) {
        Apply(PlaybackEvent::Ran); // a clip stopped while it opens runs once open after all
    } else if (video_.GetPlayState() != kNotLoaded) {
        video_.PlayClip();
        if (video_.ClipOpened())
            Apply(PlaybackEvent::Ran);
    }
    // With nothing to play, Play plays nothing and the buttons stay as they are.
    if (phase_ == PlaybackPhase::Playing || phase_ == PlaybackPhase::Opening)
        SetButtons(false, true, stopEnabled_);
}

void PlaybackEngine::PressPause()
{
    if (WaitsForOpen()) {
        HoldOpeningClip(); // it opens and stays where it is, at its start
    } else if (video_.GetPlayState() != kNotLoaded) {
        video_.PauseIfRunning();
        if (video_.ClipOpened())
            Apply(PlaybackEvent::Paused);
    }
    SetButtons(true, false, stopEnabled_);
}

void PlaybackEngine::PressStop()
{
    EndFailureRun();
    StopPlayback();
}

void PlaybackEngine::PauseKey()
{
    video_.PollVideoWindow(); // a key may come before the tick has seen the last change
    if (video_.GetPlayState() == kRunning)
        PressPause();
}

void PlaybackEngine::RunKey()
{
    video_.PollVideoWindow();
    if (const int state = video_.GetPlayState(); state == kPaused || state == kStopped)
        PressPlay();
}

void PlaybackEngine::StopKey()
{
    EndFailureRun(); // a clip that opens stays stopped
    video_.PollVideoWindow();
    if (WaitsForOpen()) {
        ShowStopped();
        return;
    }
    if (video_.GetPlayState() != kRunning)
        return;
    video_.StopIfRunning();
    ClipStopped();
}

void PlaybackEngine::SeekBy(double seconds)
{
    const double target = PositionNow() + seconds;
    if (target >= 0 && target <= LenientNumber(video_.GetLength())) {
        video_.SeekTo(NumberToText(target));
        ReportJump(target);
    }
}

void PlaybackEngine::SaveBookmark()
{
    if (CurrentClip())
        MarkBookmark();
}

void PlaybackEngine::MarkBookmark()
{
    const QString position = video_.GetPosition();
    if (const Clip* clip = CurrentClip())
        PutProfileString(settings::kBookmarks, clip->text, position, settingsFile_);
    view_.ShowBookmarkIndicator();
    video_.AcknowledgeBookmark(position);
}

void PlaybackEngine::GoToBookmark()
{
    const Clip* clip = CurrentClip();
    if (!clip)
        return;
    const QString bookmark = GetProfileString(settings::kBookmarks, clip->text, settingsFile_);
    if (bookmark.isEmpty())
        return;
    if (video_.GetPlayState() == kRunning) {
        video_.PauseIfRunning();
        video_.SeekTo(bookmark);
        video_.PlayClip();
    } else {
        video_.SeekTo(bookmark);
    }
    ReportJump(LenientNumber(bookmark));
}

void PlaybackEngine::StopPlayback()
{
    HoldOpeningClip(); // a clip that opens stays stopped
    if (video_.GetPlayState() != kNotLoaded) {
        const Packet* packet = PacketAt(CurrentPacket);
        if (packet && packet->isBrake) {
            video_.PauseIfRunning();
            video_.SeekTo(NumberToText(PartStart(*packet, CurrentItem)));
        } else {
            video_.StopClip(); // also a paused clip, as the time label's 0 says
        }
    }
    Apply(PlaybackEvent::Stopped);
    ShowStopped();
}

void PlaybackEngine::ClipStopped()
{
    Apply(PlaybackEvent::Stopped);
    ShowStopped();
}

void PlaybackEngine::ShowStopped()
{
    SetValue(0);
    view_.SetTimeLabel(QStringLiteral("0.00"));
    SetButtons(true, false, stopEnabled_);
}

void PlaybackEngine::Reset()
{
    Apply(PlaybackEvent::Closed);
    SetButtons(true, false, stopEnabled_);
    opening_ = {};
    failuresInARow_ = 0;
    CurrentPacket = 0;
    CurrentItem = 0;
    OpenedFromCommandLine = false;
}

// What the player can try to open in one pass: each selected clip, and each split packet
// once (its parts share one file). One walk over the rows.
int PlaybackEngine::PlayableCount() const
{
    int count = 0, countedPacket = 0;
    const std::vector<ListRow>& rows = rows_.Rows();
    for (std::size_t row = 1; row < rows.size(); ++row) {
        const int p = rows[row].data;
        const bool packetRow = rows[row - 1].data != p;
        const Packet* packet = PacketAt(p);
        if (packetRow || !packet || !rows[row].selected)
            continue;
        if (packet->isBrake && countedPacket == p)
            continue;
        countedPacket = p;
        ++count;
    }
    return count;
}

bool PlaybackEngine::StopAtTheEnd()
{
    StopPlayback();
    ClearCurrentRow();
    qCInfo(lcPlayback) << "stopped at the end";
    if (ReadSwitches(settingsFile_)(Switch::CloseAfterPlaying) && OpenedFromCommandLine) {
        view_.PressClose();
        return true;
    }
    return false;
}

std::optional<ClipStep> PlaybackEngine::NextInOrder(int packet, int item) const
{
    return NextClipStep(playlist_, rows_, GoingOnOf(ReadSwitches(settingsFile_)), packet, item);
}

bool PlaybackEngine::NextClip()
{
    const std::optional<ClipStep> step = NextInOrder(CurrentPacket, CurrentItem);
    if (!step)
        return false;
    CurrentPacket = std::int16_t(step->packet);
    CurrentItem = std::int16_t(step->item);
    if (step->end)
        return StopAtTheEnd();
    // A split packet starts at its first part too: the next tick would otherwise take
    // the position of the clip before for its own and begin with a later part.
    StartItem(CurrentPacket, CurrentItem);
    return false;
}

void PlaybackEngine::PlayPrevious()
{
    const std::optional<std::pair<int, int>> previous = PreviousClipTarget(rows_, CurrentPacket, CurrentItem);
    CurrentPacket = std::int16_t(previous ? previous->first : 1);
    CurrentItem = std::int16_t(previous ? previous->second : 1);
    if (!previous)
        StopAtTheEnd();
    else
        StartItem(CurrentPacket, CurrentItem); // a part starts as NextClip's does
}

void PlaybackEngine::ExitSequence()
{
    Apply(PlaybackEvent::Closed);
    opening_ = {};
    video_.StopIfRunning(); // a direct stop: the same end as pressing Play and then Stop
    video_.PollVideoWindow();
    QFile::remove(programFolder_ + QStringLiteral("temp.ovc"));
    view_.ExitProgram();
}

bool PlaybackEngine::CarryOut(TrayRequests& requests)
{
    if (TrayRequests::Take(requests.ShowRequested))
        view_.ShowMainWindow();
    if (requests.NextRequested || requests.PreviousRequested)
        failuresInARow_ = 0; // the user's step starts a run afresh
    if (TrayRequests::Take(requests.NextRequested) && NextClip())
        return true;
    if (TrayRequests::Take(requests.PauseRequested))
        PressPause();
    if (TrayRequests::Take(requests.PlayRequested))
        PressPlay();
    if (TrayRequests::Take(requests.StopRequested))
        PressStop();
    video_.PollVideoWindow();
    if (TrayRequests::Take(requests.ExitRequested)) {
        ExitSequence();
        return true;
    }
    if (TrayRequests::Take(requests.PreviousRequested)) {
        PlayPrevious();
        video_.PollVideoWindow(); // the state the tick goes on with is the one Previous left
    }
    return false;
}

double PlaybackEngine::ItemStart() const
{
    const Packet* packet = PacketAt(CurrentPacket);
    return packet && packet->isBrake ? PartStart(*packet, CurrentItem) : 0;
}

double PlaybackEngine::ItemLength()
{
    const double length = LenientNumber(video_.GetLength());
    const Packet* packet = PacketAt(CurrentPacket);
    return packet && packet->isBrake ? NextStart(*packet, CurrentItem, length) - PartStart(*packet, CurrentItem) : length;
}

void PlaybackEngine::CarryOutRemoteOnly()
{
    if (const auto volume = RemoteRequests::Take(Remote.VolumeRequested))
        view_.MoveVolumeSlider(std::clamp(*volume, 0, 100));
    std::optional<double> within = RemoteRequests::Take(Remote.PositionRequested);
    if (const auto offset = RemoteRequests::Take(Remote.SeekRequested))
        within = PositionNow() - ItemStart() + *offset;
    if (!within || video_.GetPlayState() == kNotLoaded)
        return;
    // A target beyond the item's end goes on to the next item, as the end of the item would.
    const double length = ItemLength();
    if (*within >= length && length > 0) {
        Remote.NextRequested = true;
        return;
    }
    const double target = ItemStart() + std::max(0.0, *within);
    video_.SeekTo(NumberToText(target));
    ++RemoteJumps;
    ReportJump(target);
}

void PlaybackEngine::Tick()
{
    // 1. The video window follows the main window.
    const EngineView::WindowState windowState = view_.State();
    if (windowState == EngineView::WindowState::Normal && !video_.VideoWindowShown())
        video_.SetVideoWindowVisible(true);
    else if (windowState != EngineView::WindowState::Normal && video_.VideoWindowShown())
        video_.SetVideoWindowVisible(false);

    // 2. Poll; a volume asked for in the video window moves the volume slider.
    video_.PollVideoWindow();
    if (video_.TakeVolumeChanged())
        view_.MoveVolumeSlider(video_.VolumeFromVideo());

    // 3, 5. Part boundaries, from the stream's own position: the file plays on into the
    // next part, which becomes current without a seek, so nothing is heard twice or lost.
    const Packet* packet = PacketAt(CurrentPacket);
    if (packet && packet->isBrake && !WaitsForOpen() && !std::exchange(suppressBrakeCheck_, false)
        && CurrentItem >= 1 && CurrentItem < int(packet->clips.size()) && video_.GetPlayState() != kNotLoaded) {
        const double position = video_.StreamPosition();
        if (position >= NextStart(*packet, CurrentItem, 0))
            EnterPartAt(position);
    }

    // 4. Display.
    packet = PacketAt(CurrentPacket);
    if (packet && video_.GetPlayState() == kRunning && !sliderDragging_) {
        const QString positionText = video_.GetPosition();
        const double position = LenientNumber(positionText);
        const double length = LenientNumber(video_.GetLength());
        if (!packet->isBrake) {
            view_.SetTimeLabel(PositionFormat(position));
            if (!positionText.isEmpty() && length > 0)
                SetValue(Percent(position, length));
            view_.SetLengthLabel(LengthFormat(length));
        } else {
            const double start = PartStart(*packet, CurrentItem);
            const double partLength = NextStart(*packet, CurrentItem, length) - start;
            view_.SetTimeLabel(PositionFormat(CurrentItem == 1 ? position : position - start));
            if (!positionText.isEmpty() && partLength > 0)
                SetValue(Percent(position - start, partLength));
            view_.SetLengthLabel(LengthFormat(partLength));
        }
    }
    if (!soundingReported_ && !WaitsForOpen() && video_.GetPlayState() == kRunning) {
        const double position = video_.StreamPosition();
        if (position > soundingFrom_ + 0.02)
            ReportSounding(position);
    }

    // 6. Bookmark asked for in the video window.
    if (video_.TakeBookmarkPending())
        MarkBookmark();

    // 7. What the component reported and no event brought yet: an open, a clip that cannot
    // be opened, the end of a clip. A clip that does not answer within the bound counts as
    // one that cannot be opened.
    Settle();
    if (WaitsForOpen() && ++opening_.ticks > waitBoundTicks) {
        video_.CloseClip();
        OnCannotOpen();
    }
    // The options or the items ticked may have changed what comes next.
    if (!WaitsForOpen() && video_.ClipOpened())
        PrepareFollower();

    // 8. The tray menu's requests, only while the tray icon is on; a remote control's
    // always.
    if (ReadSwitches(settingsFile_)(Switch::TrayIcon) && CarryOut(Tray))
        return;
    const QStringList remoteAsked = Remote.Pending();
    if (CarryOut(Remote))
        return;
    CarryOutRemoteOnly();
    // What a remote control asked for has had its effect (or none), unless a part of it was
    // put off to the next tick (a position past the end goes on to the next item).
    if (!remoteAsked.isEmpty() && Remote.Pending().isEmpty())
        qCInfo(lcPlayback).noquote() << "remote requests carried out:" << remoteAsked.join(u' ');

    // 9. The buttons agree with the state, and so do the labels after a stop made in the
    // video window or by a key.
    // While a clip opens, the state read is the clip's before it.
    const int state = video_.GetPlayState();
    if (playEnabled_ && state == kRunning && !WaitsForOpen())
        PressPlay();
    if (pauseEnabled_ && state == kPaused && !WaitsForOpen())
        PressPause();
    if (stopEnabled_ && state == kStopped && video_.TakeClipEnded())
        StopPlayback();
    // A clip stopped elsewhere (a key, the video window), or one that ended or closed without
    // another one opening (the player does not go on by itself), stops the player as well:
    // the buttons, the tray and remote controls say so.
    if (!WaitsForOpen() && state == kRunning)
        Apply(PlaybackEvent::Ran); // a clip run in the video window, or one no longer waited for
    else if (!WaitsForOpen() && state == kPaused)
        Apply(PlaybackEvent::Paused);
    const bool closedAtItsEnd = state == kNotLoaded && !WaitsForOpen();
    if ((state == kStopped || closedAtItsEnd)
        && (phase_ == PlaybackPhase::Playing || phase_ == PlaybackPhase::Paused))
        ClipStopped();

    // 10. The hand-over queue.
    if (GetSetting(settings::kQueueCount, settingsFile_, QStringLiteral("0")) != QLatin1String("0"))
        view_.OpenHandOverQueue();
}

} // namespace ovantis

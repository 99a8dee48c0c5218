#include "PlaybackEngine.h"
#include "PlaybackLog.h"

#include "numbers/Numbers.h"
#include "playlist/PlaylistFiles.h"
#include "profile/Profile.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <utility>

namespace ovantis {
namespace {

constexpr int kNotLoaded = -1, kStopped = 0, kPaused = 1, kRunning = 2;

QString PositionFormat(double seconds) { return FormatNumber(seconds, u"#####0.000"); }
QString LengthFormat(double seconds) { return FormatNumber(seconds, u"#####0.00"); }

std::int16_t Percent(double part, double whole) { return std::int16_t(RoundHalfEven(part * 100 / whole)); }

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

bool PlaybackEngine::Option(const char16_t* key) const
{
    return OptionIsOn(settingsFile_, key);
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

template <typename Condition>
void PlaybackEngine::WaitWhile(Condition condition)
{
    QElapsedTimer waited;
    waited.start();
    while (condition() && waited.elapsed() < waitBound.count()) {
        view_.LetEventsRun();
        video_.PollVideoWindow();
    }
}

void PlaybackEngine::ListClick(std::int16_t& packetNumber, std::int16_t& itemNumber)
{
    // Everything is copied before the first wait: the numbers may be the engine's own, and
    // while events run a drop, a hand-over or Close may replace the playlist.
    const std::int16_t packet = packetNumber, item = itemNumber;
    const Packet* target = PacketAt(packet);
    if (!target || item < 1 || item > int(target->clips.size()))
        return;
    const Clip clip = target->clips[std::size_t(item - 1)];
    const bool brake = target->isBrake;
    const QString picture = ResolvedPath(*target, target->picture);
    const QString file = ResolvedPath(*target, brake ? target->brakeFile : clip.path);
    target = nullptr;
    // Events run in the waits below: another ListClick, or Close emptying the playlist, then
    // decides what plays, and this one leaves the engine's state alone.
    const quint64 serial = ++listClickSerial_;

    if (video_.GetPlayState() != kNotLoaded)
        PressStop();
    if (serial != listClickSerial_)
        return;
    SetButtons(false, true, true);
    video_.SetVideoPicture(picture);
    video_.AcknowledgeBookmark(GetProfileString(u"pos", clip.text, settingsFile_));

    if (!brake) {
        video_.OpenClip(file);
        video_.PlayClip();
    } else {
        if (video_.CurrentClipFile() != file || packet != CurrentPacket || !video_.ClipOpened())
            video_.OpenClip(file);
        // The part starts once the file has opened: the wait ends on that event (or on
        // the report that it cannot open), not on a state read before it came.
        WaitWhile([&] { return !video_.ClipOpened() && !video_.ClipFailedToOpen() && serial == listClickSerial_; });
        if (serial != listClickSerial_)
            return;
        if (video_.ClipOpened()) {
            video_.SeekTo(NumberToText(LenientNumber(clip.time)));
            video_.PlayClip();
            qCInfo(lcPlayback).noquote() << "part starts at" << video_.GetPosition();
        }
        suppressBrakeCheck_ = true;
    }

    CurrentItem = item;
    CurrentPacket = packet;
    view_.SetTitleBox(clip.text);
    qCInfo(lcPlayback).noquote() << "playing" << packet << item << clip.text;

    const int row = rows_.RowOf(packet, item);
    if (row >= 0) {
        rows_.SetCurrentRow(row);
        rows_.Rows()[std::size_t(row)].selected = true;
        view_.ShowCurrentRow(row);
        reselectRow_ = row;
        view_.StartReselectTimer();
    }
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
    sliderDragging_ = true;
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
    if (video_.GetPlayState() != kNotLoaded)
        video_.PlayClip();
    SetButtons(false, true, stopEnabled_);
}

void PlaybackEngine::PressPause()
{
    if (video_.GetPlayState() != kNotLoaded)
        video_.PauseIfRunning();
    SetButtons(true, false, stopEnabled_);
}

void PlaybackEngine::PressStop()
{
    if (video_.GetPlayState() != kNotLoaded) {
        const Packet* packet = PacketAt(CurrentPacket);
        if (packet && packet->isBrake) {
            video_.PauseIfRunning();
            video_.SeekTo(NumberToText(PartStart(*packet, CurrentItem)));
        } else {
            video_.StopClip(); // also a paused clip, as the time label's 0 says
        }
    }
    SetValue(0);
    view_.LetEventsRun();
    view_.SetTimeLabel(QStringLiteral("0.00"));
    SetButtons(true, false, stopEnabled_);
}

void PlaybackEngine::Reset()
{
    ++listClickSerial_; // a ListClick waiting now no longer decides what plays
    CurrentPacket = 0;
    CurrentItem = 0;
    OpenedFromCommandLine = false;
}

// What the player can try to open in one pass: each selected clip, and each split packet
// once (its parts share one file).
int PlaybackEngine::PlayableCount() const
{
    int count = 0;
    for (int p = 1; p <= playlist_.packetCount(); ++p) {
        const Packet& packet = playlist_.packets[std::size_t(p - 1)];
        for (int item = 1; item <= int(packet.clips.size()); ++item) {
            const int row = rows_.RowOf(p, item);
            if (row >= 0 && rows_.Rows()[std::size_t(row)].selected) {
                ++count;
                if (packet.isBrake)
                    break;
            }
        }
    }
    return count;
}

bool PlaybackEngine::StopAtTheEnd()
{
    PressStop();
    ClearCurrentRow();
    if (Option(u"acp") && OpenedFromCommandLine) {
        view_.PressClose();
        return true;
    }
    return false;
}

bool PlaybackEngine::NextClip()
{
    if (!Option(u"agnc") || playlist_.packets.empty())
        return false;
    // With agnp off the player goes on within the packet only: the packet's end is the
    // end, and a replay starts the packet again.
    const bool acrossPackets = Option(u"agnp");
    const bool replay = Option(u"ar");
    bool restarted = false;
    int packetNumber = CurrentPacket, itemNumber = CurrentItem; // wide: a packet may hold 32,767 items
    for (;;) {
        ++itemNumber;
        const Packet* packet = PacketAt(packetNumber);
        if (!packet || itemNumber > int(packet->clips.size())) {
            if (!acrossPackets && packet) {
                if (replay && !restarted) {
                    restarted = true;
                    itemNumber = 0;
                    continue;
                }
                CurrentItem = std::int16_t(packet->clips.size());
                return StopAtTheEnd();
            }
            itemNumber = 1;
            ++packetNumber;
            if (packetNumber > playlist_.packetCount()) {
                packetNumber = 1;
                if (replay && !restarted) {
                    restarted = true;
                    itemNumber = 0;
                    continue;
                }
                CurrentPacket = 1;
                CurrentItem = 1;
                return StopAtTheEnd();
            }
        }
        const int row = rows_.RowOf(packetNumber, itemNumber);
        if (row < 0 || !rows_.Rows()[std::size_t(row)].selected)
            continue; // excluded by the user: try the next item
        CurrentPacket = std::int16_t(packetNumber);
        CurrentItem = std::int16_t(itemNumber);
        // A split packet starts at its first part too: the next tick would otherwise take
        // the position of the clip before for its own and begin with a later part.
        std::int16_t startPacket = CurrentPacket, startItem = CurrentItem;
        ListClick(startPacket, startItem);
        return false;
    }
}

void PlaybackEngine::PlayPrevious()
{
    for (;;) {
        --CurrentItem;
        if (CurrentItem < 1) {
            CurrentItem = 1;
            --CurrentPacket;
            if (CurrentPacket < 1) {
                CurrentPacket = 1;
                StopAtTheEnd();
                return;
            }
        }
        const int row = rows_.RowOf(CurrentPacket, CurrentItem);
        if (row < 0 || !rows_.Rows()[std::size_t(row)].selected)
            continue;
        std::int16_t packetNumber = CurrentPacket, itemNumber = CurrentItem; // a part starts as NextClip's does
        ListClick(packetNumber, itemNumber);
        return;
    }
}

void PlaybackEngine::ExitSequence()
{
    view_.LetEventsRun();
    video_.StopIfRunning(); // a direct stop: the same end as pressing Play and then Stop
    video_.PollVideoWindow();
    QFile::remove(programFolder_ + QStringLiteral("temp.ovc"));
    view_.ExitProgram();
}

bool PlaybackEngine::CarryOut(TrayRequests& requests)
{
    if (TrayRequests::Take(requests.ShowRequested))
        view_.ShowMainWindow();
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
    if (TrayRequests::Take(requests.PreviousRequested))
        PlayPrevious();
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

    const Packet* packet = PacketAt(CurrentPacket);
    const bool brake = packet && packet->isBrake;
    const bool lastItem = packet && CurrentItem >= int(packet->clips.size());

    // 3. First part-boundary check.
    if (brake && !video_.GetPosition().isEmpty() && PositionNow() >= NextStart(*packet, CurrentItem, 0)
        && !suppressBrakeCheck_ && !lastItem) {
        std::int16_t packetNumber = CurrentPacket, itemNumber = std::int16_t(CurrentItem + 1);
        ListClick(packetNumber, itemNumber);
    }
    suppressBrakeCheck_ = false;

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

    // 5. Second part-boundary check. The last part ends with the clip (step 7), which
    // goes on as the options say.
    if (packet && packet->isBrake && !suppressBrakeCheck_ && CurrentItem < int(packet->clips.size())) {
        const double nextStart = NextStart(*packet, CurrentItem, 0);
        if (PositionNow() > nextStart) {
            // A seek may not have been reported yet: wait for a new position.
            const QString before = video_.GetPosition();
            WaitWhile([&] { return video_.GetPlayState() == kRunning && video_.GetPosition() == before; });
        }
        packet = PacketAt(CurrentPacket); // events ran: the playlist or the part may have changed
        if (packet && packet->isBrake && CurrentItem < int(packet->clips.size())
            && PositionNow() >= NextStart(*packet, CurrentItem, 0)) {
            std::int16_t packetNumber = CurrentPacket, itemNumber = std::int16_t(CurrentItem + 1);
            ListClick(packetNumber, itemNumber);
        }
    }
    suppressBrakeCheck_ = true;

    // 6. Bookmark asked for in the video window.
    if (video_.TakeBookmarkPending()) {
        if (const Clip* clip = CurrentClip())
            PutProfileString(u"pos", clip->text, video_.GetPosition(), settingsFile_);
        view_.ShowBookmarkIndicator();
        video_.AcknowledgeBookmark(video_.GetPosition());
    }

    // 7. The clip ended, or could not be opened: either way the player goes on. A split
    // packet's file ends after its last part. A clip that cannot be opened is named in the
    // title box for one tick before the player goes on, so the message can be read.
    const bool ended = video_.TakeClipEnded();
    if (ended) {
        qCInfo(lcPlayback) << "clip ended" << CurrentPacket << CurrentItem;
        failuresInARow_ = 0;
    }
    bool goOn = ended || std::exchange(goOnAfterFailure_, false);
    if (!ended && video_.TakeClipFailed()) {
        if (const Clip* clip = CurrentClip())
            view_.ShowCannotOpen(clip->text);
        ++failuresInARow_;
        goOnAfterFailure_ = true;
        goOn = false;
    }
    if (goOn) {
        packet = PacketAt(CurrentPacket);
        if (packet && packet->isBrake)
            CurrentItem = std::int16_t(packet->clips.size());
        if (failuresInARow_ > 0 && failuresInARow_ >= PlayableCount()) {
            // Nothing of the playlist opens: one pass, not an endless round.
            failuresInARow_ = 0;
            if (StopAtTheEnd())
                return;
        } else if (packet && NextClip()) {
            return;
        }
    }

    // 8. The tray menu's requests, only while the tray icon is on; a remote control's
    // always.
    if (Option(u"si") && CarryOut(Tray))
        return;
    if (CarryOut(Remote))
        return;
    CarryOutRemoteOnly();

    // 9. The buttons agree with the state.
    const int state = video_.GetPlayState();
    if (playEnabled_ && state == kRunning)
        PressPlay();
    if (pauseEnabled_ && state == kPaused)
        PressPause();
    if (stopEnabled_ && state == kStopped && video_.TakeClipEnded())
        PressStop();

    // 10. The hand-over queue.
    if (GetProfileString(u"ftl", u"num", settingsFile_, QStringLiteral("0")) != QLatin1String("0"))
        view_.OpenHandOverQueue();
}

} // namespace ovantis
